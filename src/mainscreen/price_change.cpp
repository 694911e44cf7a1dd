/*
 * Changes the unit price of one line on the current table. The order is: hall permission, then the
 * pad, then inside one transaction the claimed header and the line are read. The change is checked
 * in cents, then the line and header totals are written, a journal row is added, and the totals
 * are recomputed. refusedPayable can still stop before the commit.
 */
#include "mainscreen/price_change.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "domain/gunluk.h"
#include "domain/hall_settings.h"
#include "domain/pad_answer.h"
#include "domain/servis_auto.h"

#include <cmath>

namespace jux {

Adjustment btn9Click(Session &s, qint64 qdId)
{
    WorkingContext &c = s.ctx;
    // No current table, or a key of 0 or below, changes nothing.
    if (c.masano.trimmed().isEmpty() || qdId <= 0)
        return Adjustment::None;
    // If the hall settings cannot be read, the defaults apply.
    const HallSettings hall = readHallSettings(s.db(), c.pos_ed).value_or(HallSettings{});
    if (!hall.fiyat_degisim)
        return Adjustment::None;
    const QString answer = s.prompts->passwordPad(hall.fiyat_degisim_askpwd ? 1200 : 1201);
    // A pad answer that gives no number, or one that is 0 or below, stops here.
    const std::optional<double> typed = padAnswer(s, answer, NumberKind::Amount);
    if (!typed || *typed <= 0)
        return Adjustment::None;
    const double price = *typed;

    Transaction tx(s.db());
    // The header and the line are read inside the transaction, so the checks below see the rows as
    // they will be written.
    const TableHeader h = claimCurrentHeader(s);
    const std::optional<OrderLine> line = h.loaded ? readCurrentTableLine(s, qdId) : std::nullopt;
    if (!line)
        return Adjustment::None;
    // The same unit price again is no change.
    if (cents(price) == cents(line->bfiyat))
        return Adjustment::None;
    // Example: adet 2 at price 7.5 gives 15; if the line total is already 15, nothing changes.
    const double newTotal = line->adet * price;
    if (cents(newTotal) == cents(line->total))
        return Adjustment::None;
    // The change keeps its sign. Example: a line total of 10 that becomes 15 gives +5, moving a
    // header total of 40 to 45 and a payable of 36 to 41.
    const double change = newTotal - line->total;
    const double headerTotal = h.total + change;
    const double headerSubtotal = h.subtotal + change;
    // This is checked before any write, so the refusal leaves the rows untouched.
    if (cents(headerTotal) <= 0 || cents(headerSubtotal) <= 0)
        return Adjustment::None;

    Query(s.db(), QStringLiteral("UPDATE Q_master_detay SET bfiyat = :price, total = :total WHERE QD_ID = :id"))
        .bind(QStringLiteral("price"), price)
        .bind(QStringLiteral("total"), newTotal)
        .bind(QStringLiteral("id"), qdId)
        .exec();
    writeHeaderTotals(s, headerTotal, headerSubtotal);

    c.gun_sebep = QStringLiteral("Fiyat Değişim");
    // Long names are cut to the journal column rather than failing the change.
    c.gun_urun_adi = line->ReceteAdi + QStringLiteral(" F: ") + Formats::fieldText(line->bfiyat);
    c.gun_adet = price;
    c.gun_deta = QStringLiteral("Önceki:") + Formats::fieldText(h.subtotal) + QStringLiteral(" Fark:")
                 + Formats::fieldText(std::fabs(change)) + QStringLiteral(" Yeni:")
                 + Formats::fieldText(headerSubtotal);
    gunluk(s);
    // On a refusal the function returns without committing.
    if (refusedPayable(s, tx, servis_auto(s).subtotal))
        return Adjustment::None;
    tx.commit();
    return Adjustment::Applied;
}

} // namespace jux
