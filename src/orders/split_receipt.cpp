/*
 * Builds the split receipt as a list of printer lines: the hall's caption block, the table, date
 * and waiter heading, one rolled row per split row, the payable between print-mode switches and
 * the payment type. Then, when set, the Genius3 table block, and finally the feed, the cut trailer
 * and the drawer kick.
 */
#include "orders/split_receipt.h"

#include "core/printing/control_lines.h"
#include "core/text/formats.h"
#include "core/text/tr_harf_cevir.h"
#include "domain/bill_text.h"

namespace jux {

QStringList SplitReceipt(const SplitReceiptData &d, const QDateTime &at)
{
    QStringList b;
    b << captionBlock(d.salon, PrintMode(0x18), {PrintMode(0x0E)});
    b << QStringLiteral("P.O.S. : ") + d.hall + QStringLiteral(" Masa: ") + d.masa;
    b << QString() << QStringLiteral("HESAP BOLME") << QString();
    b << QStringLiteral("Tarih  : ") + Formats::shortDate(at.date()) + QStringLiteral("   ") + Formats::timeText(at.time());
    b << QStringLiteral("Garson : ") + tr_harf_cevir(d.waiter) + QStringLiteral(" Kuver: ") + Formats::fieldText(d.pax);
    // The header is padded to 31 columns, then a space, then "TUTAR" in an 8-wide field, so the
    // amount heading ends at column 40.
    b << QStringLiteral("URUN ADI              ADET").leftJustified(31, u' ') + u' ' + rightIn(QStringLiteral("TUTAR"), 8);
    b << QStringLiteral("-------------------   ----          ------");
    for (const SplitRow &r : d.rows)
        b << rollItem(r.urun, 20, Formats::money(r.adet), 3, r.toplam, 18);
    b << PrintMode(0x14);
    b << QStringLiteral("   GENEL   TOPLAM  : ") + rightIn(Formats::money(d.payable), 18);
    b << PrintMode(0x0E) << PrintMode(0x0E);
    b << QString() << QStringLiteral("Odeme Tipi:...") + d.odemetipi << QString();
    // Only set when a Genius3 export produced a table number.
    if (d.geniusMasa)
        b << geniusTransferBlock(*d.geniusMasa);
    b << FeedBare();
    appendCutTrailer(b);
    b << QString() << QString();
    b << DrawerKick();
    return b;
}

} // namespace jux
