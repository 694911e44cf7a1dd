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
    const double count = padNumber(s.prompts->passwordPad(200)).value_or(0);
    if (count <= 0)
        return Adjustment::None;

    Transaction tx(s.db());
    const HallSettings hall = readHallSettings(s.db(), c.pos_ed).value_or(HallSettings{});
    const TableHeader h = claimCurrentHeader(s);
    if (!h.loaded)
        return Adjustment::None;
    const double price = hall.kuverfiyat != 0 ? hall.kuverfiyat : h.harici_kuv_tut;
    const double charge = price * count;
    Query(s.db(), QStringLiteral("UPDATE Q_master_table SET subtotal = :subtotal, kuv_tut = :charge, pax = :pax "
                                 "WHERE hall_name = :hall AND Masa = :masa"))
        // The covers work the payable out themselves: in whole cents, as
        // every payable is.
        .bind(QStringLiteral("subtotal"), roundedToCents(h.subtotal - h.kuv_tut + charge))
        .bind(QStringLiteral("charge"), charge)
        .bind(QStringLiteral("pax"), count)
        .bind(QStringLiteral("hall"), c.pos_ed)
        .bind(QStringLiteral("masa"), c.masano.trimmed())
        .exec();
    tx.commit();
    return Adjustment::Applied;
}

Adjustment ktpClick(Session &s)
{
    WorkingContext &c = s.ctx;
    if (c.masano.trimmed().isEmpty())
        return Adjustment::None;
    const QString answer = s.prompts->passwordPad(9991);
    // The pad checks nothing in this mode: an empty answer is 0, a text
    // that is no number changes nothing.
    const std::optional<double> price = answer.isEmpty() ? 0.0 : padNumber(answer);
    if (!price)
        return Adjustment::None;

    Transaction tx(s.db());
    const TableHeader h = claimCurrentHeader(s);
    if (!h.loaded)
        return Adjustment::None;
    Query(s.db(), QStringLiteral("UPDATE Q_master_table SET kuv_tut = :charge, harici_kuv_tut = :price "
                                 "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("charge"), h.pax * *price)
        .bind(QStringLiteral("price"), *price)
        .bind(QStringLiteral("hall"), c.pos_ed)
        .bind(QStringLiteral("masa"), c.masano.trimmed())
        .exec();
    servis_auto(s);
    tx.commit();
    return Adjustment::Applied;
}

} // namespace jux
