#include "mainscreen/official_bill_text.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;
using Formats::money;

namespace {

void emptyLines(QStringList &b, qint64 n)
{
    for (qint64 i = 0; i < n; ++i)
        b << QString();
}

} // namespace

QStringList IncrementalOfficialBill(const BillSnapshot &bill, const OfficialBillForm &form, const BillMoment &moment)
{
    const TableHeader &h = bill.masahar;
    QStringList b;
    emptyLines(b, 4);
    // The heading keeps its eight lines on every print, so that what
    // follows lands on lines of its own whether or not the table has a
    // customer.
    if (form.ma_baslik) {
        emptyLines(b, 8);
    } else {
        const QString indent(10, u' ');
        emptyLines(b, 3);
        b << indent + Formats::shortDate(moment.at.date()) + QStringLiteral("   ") + h.gelissaat;
        b << indent + bill.pos_ed + QStringLiteral("   ") + bill.masano;
        b << indent + tr_harf_cevir(h.waiter) + QStringLiteral(" Kvr  ") + Formats::fieldText(h.pax);
        b << indent + tr_harf_cevir(moment.cash_ed);
        b << (h.HESADI.isEmpty() ? QString() : QStringLiteral("Cari Hesap:") + tr_harf_cevir(h.HESADI));
    }
    emptyLines(b, 2);

    emptyLines(b, form.basilanSatir + 1);
    for (const OfficialLine &l : form.satirlar)
        b << sheetItem(QString(), l.ReceteAdi, 19, l.adet, l.total);
    emptyLines(b, form.basilanIade + 1);
    for (const OfficialLine &l : form.iadeler)
        b << sheetItem(QStringLiteral("IADE-"), l.ReceteAdi, 14, l.adet, l.total);

    if (h.adisyaz) {
        if (h.subtotal != h.total)
            b << field(QStringLiteral("  Ara Toplam  :  "), money(h.total), 14) << kSeparator35;
        if (h.indtotal > 0)
            b << fields(QStringLiteral("  Indirim %"), Formats::picture(h.indpercent, u"#0.00"), money(h.indtotal), 14)
              << kSeparator35;
        if (h.servpercent > 0)
            b << field(QStringLiteral("  Servis %    :  "), Formats::fieldText(h.servpercent), 14) << kSeparator35;
        b << PrintMode(0x11) << field(QStringLiteral("GENEL   TOPLAM : "), money(h.subtotal), 20) << PrintMode(0x0E)
          << PrintMode(0x08) << QStringLiteral("Kdv Dahildir.") << Feed5() << EscBare();
    }
    b << Feed5() << EscBare();
    return b;
}

const BillLayout &officialBillLayout()
{
    static const BillLayout layout = [] {
        BillLayout l;
        l.routine = QStringLiteral("btnresmiadisyonClick");
        l.spoolFile = QStringLiteral("mayaz.txt");
        l.refusal = kKitchenWaitingText;
        l.printer = BillPrinter::Sheet;
        l.officialPrinter = true;
        l.heading = [](const BillSnapshot &bill, const BillMoment &m) {
            return QStringList{QString(),
                               QString(),
                               PrintMode(0x08),
                               QStringLiteral("P.O.S. : ") + bill.pos_ed + u' ' + bill.masano,
                               QString(),
                               Formats::shortDate(m.at.date()) + QStringLiteral("   ") + Formats::timeText(m.at.time()),
                               QStringLiteral("Garson : ") + tr_harf_cevir(bill.masahar.waiter)
                                   + QStringLiteral("Kuver: ") + Formats::fieldText(bill.masahar.pax)};
        };
        l.address = false;
        l.item = [](const BillLineGroup &g) { return sheetItem(QString(), g.ReceteAdi, 19, g.Miktar, g.Tutar); };
        SheetPaging paging;
        paging.breakAt = 25;
        paging.fillTo = 25;
        paging.blanksAfterMarker = 2;
        paging.secondSheet = [](const BillSnapshot &bill, const BillMoment &m) {
            const TableHeader &h = bill.masahar;
            return QStringList{
                Formats::shortDate(m.at.date()) + QStringLiteral("  / ") + Formats::timeText(m.at.time()),
                QStringLiteral("Kasiyer :") + tr_harf_cevir(m.cash_ed),
                QStringLiteral("Garson :") + tr_harf_cevir(h.waiter) + QStringLiteral("P.O.S:") + bill.pos_ed,
                QStringLiteral("Masa:") + bill.masano + QStringLiteral("--") + h.masaadi, QString()};
        };
        l.paging = paging;
        l.totals = [](const BillSnapshot &bill, const BillMoment &) {
            const TableHeader &h = bill.masahar;
            QStringList t;
            if (h.subtotal != h.total)
                t << field(QStringLiteral("Ara  Toplam:  "), money(h.total), 14) << kSeparator35;
            if (h.indtotal > 0)
                t << fields(QStringLiteral("Indirim %"), Formats::picture(h.indpercent, u"#0.00"), money(h.indtotal), 14)
                  << kSeparator35;
            if (h.servpercent > 0)
                t << field(QStringLiteral("Servis % :  "), Formats::fieldText(h.servpercent), 14) << kSeparator42;
            t << PrintMode(0x0A) << field(QStringLiteral("   GENEL   TOPLAM  : "), money(h.subtotal), 20)
              << PrintMode(0x08) << Feed5() << EscBare() << QString();
            return t;
        };
        return l;
    }();
    return layout;
}

} // namespace jux
