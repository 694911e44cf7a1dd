/*
 * Builds layout 1's 40-column roll bill directly, line by line, without the shared BillLayout
 * assembly. It prints a caption, a heading, and either a customer block or the header's name. Then
 * come the item lines with unit prices, the figure lines for each figure set, and the grand total.
 * Optional currency, VAT, caption3 and transfer blocks follow, then the cut trailer and the drawer
 * kick.
 */
#include "domain/bill_layout1.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_text.h"

namespace jux {

namespace {

using Formats::money;

// "%#,##": a percent sign and the whole number, nothing after it for 0.
QString percent(double v)
{
    return u'%' + Formats::picture(v, u"#,##");
}

} // namespace

QStringList BillLayout1(const BillSnapshot &bill, const QDateTime &at, bool geniusMark)
{
    // 40 dashes, the width of every line below.
    const QString dashes(40, u'-');
    const TableHeader &h = bill.masahar;
    const HallSettings &salon = bill.salon;
    QStringList b;

    b << captionBlock(salon, PrintMode(0x1A));
    b << dashes;
    b << bill.pos_ed + QStringLiteral("   ") + bill.masano;
    if (salon.adisyonyaz)
        b << QStringLiteral("Adisyon: ") + QString::number(bill.adisyon);
    // h.gelissaat is printed as it stands, ahead of the printing date and time.
    b << QStringLiteral("Tarih  : ") + h.gelissaat + u' ' + Formats::shortDate(at.date()) + QStringLiteral("   ")
             + Formats::timeText(at.time());
    b << QStringLiteral("Garson : ") + tr_harf_cevir(h.waiter);

    // The address follows only from the hall's cariadres; without a customer account the header's
    // HESADI is printed instead.
    if (bill.cari)
        b << customerBlock(*bill.cari, salon.cariadres, QStringLiteral("Cari Hesap: "), QStringLiteral("Adres: "));
    else
        b << tr_harf_cevir(h.HESADI);

    b << dashes;
    b << QStringLiteral("URUN ADI          ADET B.FIYAT     TUTAR");
    b << dashes;
    // Each name is cut to 18 characters and padded to 19. The quantity has no width of its own;
    // the unit price is right-aligned in 6 and the amount in 9.
    for (const BillLineGroup &g : bill.urunler)
        b << tr_harf_cevir(g.ReceteAdi.left(18)).leftJustified(19, u' ') + money(g.Miktar) + u' '
                 + rightIn(money(g.bfiyat), 6) + rightIn(money(g.Tutar), 9);

    // Framed by dashes and shown only when h.subtotal and h.total differ.
    if (h.subtotal != h.total) {
        b << dashes;
        b << QStringLiteral("Ara Toplam         :  ") + rightIn(money(h.total), 18);
        b << dashes;
    }
    if (h.indtotal > 0)
        b << QStringLiteral("Indirim (%) ") + rightIn(percent(h.indpercent), 6) + QStringLiteral(" :  ")
                 + rightIn(money(h.indtotal), 18);
    if (h.manindyuz > 0)
        b << QStringLiteral("Indirim (TL)") + rightIn(money(h.manindyuz), 6) + QStringLiteral(" :  ")
                 + rightIn(money(h.manindyuz), 18);
    // The service amount is worked out here from h.total. Example: total 200 and servpercent 10
    // give 20, formatted with fieldText rather than money.
    if (h.servpercent > 0)
        b << QStringLiteral("Servis (%) ") + rightIn(percent(h.servpercent), 7) + QStringLiteral(" :  ")
                 + rightIn(Formats::fieldText(h.total / 100 * h.servpercent), 18);
    if (h.manser > 0)
        b << QStringLiteral("Servis (TL)") + rightIn(money(h.manser), 7) + QStringLiteral(" :  ")
                 + rightIn(money(h.manser), 18);
    if (h.kuv_tut > 0)
        b << QStringLiteral("Kuver (Kisi) ") + rightIn(Formats::picture(h.pax, u"#,##"), 5) + QStringLiteral(" :  ")
                 + rightIn(money(h.kuv_tut), 18);

    // The grand total always prints h.subtotal, right-aligned in 19.
    b << dashes;
    b << QStringLiteral("GENEL TOPLAM       : ") + rightIn(money(h.subtotal), 19);
    b << dashes;
    b << QString();
    b << PrintMode(0x0E);
    b << PrintMode(0x14);

    if (salon.DVZ)
        b << currencyLines(bill);

    if (salon.malifis)
        b << vatLines(bill);

    if (!salon.caption3.isEmpty())
        b << tr_harf_cevir(salon.caption3);

    // The transfer block needs both the mark passed in and the terminal's ibmaktar.
    if (geniusMark && bill.terminal.ibmaktar)
        b << geniusTransferBlock(bill);

    // The cut trailer comes first and the drawer kick last.
    appendCutTrailer(b);
    b << DrawerKick();
    return b;
}

} // namespace jux
