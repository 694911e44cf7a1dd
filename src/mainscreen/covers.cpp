/*
 * Two pad-driven changes to the current table's cover charge, each made in one transaction after
 * claiming the table's header. kuv_edClick sets the number of covers and works out the payable
 * itself. ktpClick sets the price per cover and leaves the payable to servis_auto. Each one backs
 * out through refusedPayable without committing when the discount would exceed what is left to
 * pay.
 */
#include "mainscreen/covers.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/cents.h"
#include "domain/hall_settings.h"
#include "domain/pad_answer.h"
#include "domain/servis_auto.h"

namespace jux {

Adjustment kuv_edClick(Session &s)
{
    WorkingContext &c = s.ctx;
    if (!tableWithLines(c))
        return Adjustment::None;
    // Pad mode 200. A text that is no number, zero or a negative count changes nothing.
    const std::optional<double> typed = padAnswer(s, s.prompts->passwordPad(200), NumberKind::Covers);
    if (!typed || *typed <= 0)
        return Adjustment::None;
    const double count = *typed;

    Transaction tx(s.db());
    const HallSettings hall = readHallSettings(s.db(), c.pos_ed).value_or(HallSettings{});
    const TableHeader h = claimCurrentHeader(s);
    if (!h.loaded)
        return Adjustment::None;
    // The hall's cover price wins, and the table's own price is used only when the hall's is 0.
    // For example, a hall price of 0, a table price of 15 and 4 covers give a charge of 60.
    const double price = hall.kuverfiyat != 0 ? hall.kuverfiyat : h.harici_kuv_tut;
    const double charge = price * count;
    // The covers work the payable out themselves: in whole cents, as every
    // payable is.
    const double subtotal = roundedToCents(h.subtotal - h.kuv_tut + charge);
    // Fewer covers may leave a discount larger than the rest of the bill.
    if (refusedPayable(s, tx, subtotal))
        return Adjustment::None;
    // The old cover charge is swapped for the new one, e.g. a payable of 200 with 40 of covers
    // becomes 200 - 40 + 60 = 220. The count is stored as pax.
    Query(s.db(), QStringLiteral("UPDATE Q_master_table SET subtotal = :subtotal, kuv_tut = :charge, pax = :pax "
                                 "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("subtotal"), subtotal)
        .bind(QStringLiteral("charge"), charge)
        .bind(QStringLiteral("pax"), count)
        .bind(QStringLiteral("hall"), c.pos_ed)
        .bind(QStringLiteral("masa"), c.masano.trimmed())
        .exec();
    // The transaction is committed only here, once the claim and the payable check have both
    // passed.
    tx.commit();
    return Adjustment::Applied;
}

Adjustment ktpClick(Session &s)
{
    WorkingContext &c = s.ctx;
    if (c.masano.trimmed().isEmpty())
        return Adjustment::None;
    // Pad mode 9991.
    const QString answer = s.prompts->passwordPad(9991);
    // An empty answer is 0; a text that is no price changes nothing.
    const std::optional<double> price = answer.isEmpty() ? 0.0 : padAnswer(s, answer, NumberKind::Amount);
    if (!price)
        return Adjustment::None;

    Transaction tx(s.db());
    const TableHeader h = claimCurrentHeader(s);
    if (!h.loaded)
        return Adjustment::None;
    // The charge uses the header's stored pax, e.g. 3 × 12.5 = 37.5. The payable is not written
    // here; servis_auto recomputes it below.
    Query(s.db(), QStringLiteral("UPDATE Q_master_table SET kuv_tut = :charge, harici_kuv_tut = :price "
                                 "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("charge"), h.pax * *price)
        .bind(QStringLiteral("price"), *price)
        .bind(QStringLiteral("hall"), c.pos_ed)
        .bind(QStringLiteral("masa"), c.masano.trimmed())
        .exec();
    // The payable is checked after the update, so a refusal returns without committing the new
    // price.
    if (refusedPayable(s, tx, servis_auto(s).subtotal))
        return Adjustment::None;
    tx.commit();
    return Adjustment::Applied;
}

} // namespace jux
