/*
 * Builds the closing documents as lists of entries in the order the printer receives them:
 * printer-mode switches, plain text rows and a cut trailer. ClosingTicket lays out the header,
 * product lines and totals from the snapshot, and ClosingFooter is a short payment-and-time block.
 * Neither function prints; the caller hands the list to a printer.
 */
#include "domain/closing_ticket.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_text.h"

namespace jux {

namespace {
using Formats::money;
} // namespace

QStringList ClosingTicket(const BillSnapshot &bill, const QDateTime &at, const QString &odemeTipi)
{
    const QString separator = QStringLiteral("-------------------   ----          ------");
    const TableHeader &h = bill.masahar;
    const HallSettings &salon = bill.salon;
    QStringList b;

    // The caption block gets mode 0x18 and then mode 0x0E, which is the mode the rest of the
    // ticket runs in.
    b << captionBlock(salon, PrintMode(0x18), {PrintMode(0x0E)});
    b << QStringLiteral("Tarih   : ") + Formats::shortDate(at.date()) + QStringLiteral("   ")
             + Formats::timeText(at.time());
    b << QStringLiteral("P.O.S   : ") + bill.pos_ed + QStringLiteral(" Masa: ") + bill.masano + QStringLiteral("  ")
             + h.masaadi + QStringLiteral(" Kuver: ") + Formats::fieldText(h.pax);
    b << QStringLiteral("Garson  : ") + tr_harf_cevir(h.waiter);
    if (salon.adisyonyaz)
        b << QStringLiteral("Adisyon Nosu :  ") + QString::number(bill.adisyon);
    if (bill.cari)
        b << customerBlock(*bill.cari, salon.cariadres, QStringLiteral("Cari Hesap: "), QStringLiteral("Adres: "));

    b << QStringLiteral("URUN ADI              ADET").leftJustified(31, u' ') + u' ' + rightIn(QStringLiteral("TUTAR"), 8);
    b << separator;
    // One rollItem row per grouped product, in the snapshot's order.
    for (const BillLineGroup &g : bill.urunler)
        b << rollItem(g.ReceteAdi, 20, g.Miktar, 3, g.Tutar, 16);
    b << separator;

    // Each totals line brings its own separator, so the totals that do not apply leave no empty
    // rows.
    auto total = [&](const QString &line) { b << line << separator; };
    // This line appears only when the two totals differ, and it shows h.total; the grand total
    // line below shows h.subtotal.
    if (h.subtotal != h.total)
        total(QStringLiteral("  Ara Toplam     :  ") + rightIn(money(h.total), 22));
    if (h.indpercent > 0)
        total(QStringLiteral("  Indirim %") + rightIn(Formats::picture(h.indpercent, u"#0.00"), 5)
              + QStringLiteral(" :  ") + rightIn(money(h.indtotal), 22));
    if (h.manindyuz > 0)
        total(QStringLiteral("  Indirim ") + rightIn(Formats::picture(h.manindyuz, u"#0.00"), 5)
              + QStringLiteral(" :  ") + rightIn(money(h.manindyuz), 22));
    // The service percentage is printed as a plain field value, not formatted as money.
    if (h.servpercent > 0)
        total(QStringLiteral("  Servis %       : ") + u' ' + rightIn(Formats::fieldText(h.servpercent), 22));
    if (h.manser > 0)
        total(QStringLiteral("  Servis     : ") + u' ' + rightIn(money(h.manser), 22));
    // The cover line needs a cover charge; the cover count shows up to two decimals through
    // "#0.##".
    if (h.kuv_tut > 0)
        total(QStringLiteral("  Kuver  :") + rightIn(Formats::picture(h.pax, u"#0.##"), 5) + QStringLiteral(" :  ")
              + rightIn(money(h.kuv_tut), 22));

    // Only the grand total is printed in mode 0x14; the switch back to 0x0E right after keeps the
    // payment line and the trailer in the body mode.
    b << PrintMode(0x14);
    b << QStringLiteral("   GENEL   TOPLAM  : ") + rightIn(money(h.subtotal), 18);
    b << PrintMode(0x0E);
    b << QString();
    // The payment text goes out as handed over, without the tr_harf_cevir conversion the waiter's
    // name gets.
    b << QStringLiteral("Odeme Tipi:...") + odemeTipi;
    b << QString() << QString();
    appendCutTrailer(b);
    b << QString() << QString();
    return b;
}

QStringList ClosingFooter(const QTime &at, const QString &odemeTipi)
{
    QStringList b;
    b << QString() << QString() << QString();
    b << QStringLiteral("Odeme:...") + odemeTipi;
    b << QStringLiteral("Kapanis Saati: ") + Formats::timeText(at);
    b << Feed5();
    b << EscBare();
    return b;
}

} // namespace jux
