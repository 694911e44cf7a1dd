/*
 * Builds the text of the two official bills. IncrementalOfficialBill fills a preprinted form line
 * by line: empty lines keep each block in its fixed place. Lines already on the form are stepped
 * over with blanks, and only new lines get text. officialBillLayout describes the full bill as a
 * BillLayout, with heading, items, paging onto a second sheet, totals and trailer, for the layout
 * printer to fill.
 */
#include "mainscreen/official_bill_text.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_print.h"
#include "domain/bill_text.h"

namespace jux {

using namespace billLine;

namespace {

void emptyLines(QStringList &b, qint64 n)
{
    // A count of 0 or less adds nothing.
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
        // Three empty lines plus five text lines make eight, the same count as the blank branch.
        const QString indent(10, u' ');
        emptyLines(b, 3);
        b << indent + Formats::shortDate(moment.at.date()) + QStringLiteral("   ") + h.gelissaat;
        b << indent + bill.pos_ed + QStringLiteral("   ") + bill.masano;
        b << indent + tr_harf_cevir(h.waiter) + QStringLiteral(" Kvr  ") + Formats::fieldText(h.pax);
        b << indent + tr_harf_cevir(moment.cash_ed);
        // The customer line has no indent and stays empty without a customer account, so the
        // heading always has eight lines.
        b << (h.HESADI.isEmpty() ? QString() : QStringLiteral("Cari Hesap:") + tr_harf_cevir(h.HESADI));
    }
    emptyLines(b, 2);

    // Example: with basilanSatir 3, four empty lines come before the first new order line; refunds
    // below follow the same rule with basilanIade.
    emptyLines(b, form.basilanSatir + 1);
    for (const OfficialLine &l : form.satirlar)
        b << sheetItem(QString(), l.ReceteAdi, 19, l.adet, l.total);
    emptyLines(b, form.basilanIade + 1);
    for (const OfficialLine &l : form.iadeler)
        b << sheetItem(QStringLiteral("IADE-"), l.ReceteAdi, 14, l.adet, l.total);

    // The totals only once the bill has been printed: they are final then.
    if (h.adisyaz) {
        BillTotals totals;
        totals.subtotal = {QStringLiteral("  Ara Toplam  :  "), 14, kSeparator35};
        totals.discount = {QStringLiteral("  Indirim %"), 14, kSeparator35};
        totals.service = {QStringLiteral("  Servis %    :  "), 14, kSeparator35};
        totals.grandOpen = 0x11;
        totals.grand = {QStringLiteral("GENEL   TOPLAM : "), 20, {}};
        totals.grandClose = 0x0E;
        b << billTotals(totals, h, bill.terminal) << PrintMode(0x08) << QStringLiteral("Kdv Dahildir.") << Feed5()
          << EscBare();
    }
    // Every print ends with this feed and bare escape, including after the totals' own feed.
    b << Feed5() << EscBare();
    return b;
}

const BillLayout &officialBillLayout()
{
    // Built once by a lambda that is called immediately, and shared by every call.
    static const BillLayout layout = [] {
        BillLayout l;
        l.spoolFile = QStringLiteral("mayaz.txt");
        l.refusal = kKitchenWaitingText;
        l.printer = BillPrinter::Sheet;
        l.officialPrinter = true;
        // The heading is built per print from the bill and the print moment.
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
        l.item = sheetBillItem;
        SheetPaging paging;
        paging.breakAt = 25;
        paging.fillTo = 25;
        paging.blanksAfterMarker = 2;
        // The second sheet repeats the date and time, the cashier, the waiter with the hall, the
        // table with its name, and an empty line.
        paging.secondSheet = [](const BillSnapshot &bill, const BillMoment &m) {
            const TableHeader &h = bill.masahar;
            return QStringList{
                Formats::shortDate(m.at.date()) + QStringLiteral("  / ") + Formats::timeText(m.at.time()),
                QStringLiteral("Kasiyer :") + tr_harf_cevir(m.cash_ed),
                QStringLiteral("Garson :") + tr_harf_cevir(h.waiter) + QStringLiteral("P.O.S:") + bill.pos_ed,
                QStringLiteral("Masa:") + bill.masano + QStringLiteral("--") + h.masaadi, QString()};
        };
        l.paging = paging;
        l.totals.subtotal = {QStringLiteral("Ara  Toplam:  "), 14, kSeparator35};
        l.totals.discount = {QStringLiteral("Indirim %"), 14, kSeparator35};
        l.totals.service = {QStringLiteral("Servis % :  "), 14, kSeparator42};
        l.totals.grandOpen = 0x0A;
        l.totals.grand = {QStringLiteral("   GENEL   TOPLAM  : "), 20, {}};
        l.totals.grandClose = 0x08;
        // The document ends with a feed, a bare escape and an empty line.
        l.trailer = [](const BillSnapshot &, const BillMoment &) { return QStringList{Feed5(), EscBare(), QString()}; };
        return l;
    }();
    return layout;
}

} // namespace jux
