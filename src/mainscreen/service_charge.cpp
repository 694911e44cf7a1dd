/*
 * Sets the manual service of the current table through one shared routine, chosen by kind: amount
 * into manser, percentage into servpercent. The routine asks the number first, then opens a
 * transaction, claims the table header, writes the value with adisyaz reset, fills the working
 * context and writes a "Servis" journal row with gunluk. It then recomputes the totals with
 * servis_auto. The routine returns before the commit when refusedPayable refuses the result or the
 * header is not loaded.
 */
#include "mainscreen/service_charge.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/gunluk.h"
#include "domain/hall_settings.h"
#include "domain/servis_auto.h"

namespace jux {

namespace {

enum class ServiceKind { Amount, Percentage };

Adjustment service(Session &s, ServiceKind kind, const MapTimer &timer)
{
    WorkingContext &c = s.ctx;
    if (!tableWithLines(c))
        return Adjustment::None;
    const bool askSer = readHallSettings(s.db(), c.pos_ed).value_or(HallSettings{}).ask_ser;
    // Mode 12 goes with the amount range and mode 13 with the percentage range, so the pad and its
    // limits always match the column written below.
    const int mode = kind == ServiceKind::Amount ? 12 : 13;
    const NumberRange range = rangeOf(kind == ServiceKind::Amount ? NumberKind::Amount : NumberKind::Percentage);
    // The pad is answered before the transaction opens, so the header claim is not held while
    // someone types.
    const std::optional<double> answer = askAdjustmentNumber(s, mode, range, askSer, 400, timer);
    if (!answer)
        return Adjustment::None;
    // 0 after "Close" or a refused code is stored too: it takes the
    // service off the bill.
    const double typed = qMax(0.0, *answer);

    Transaction tx(s.db());
    const TableHeader h = claimCurrentHeader(s);
    // The table may have been closed by another terminal while the pad was open; then nothing is
    // written.
    if (!h.loaded)
        return Adjustment::None;
    const QString sql = kind == ServiceKind::Amount
                            ? QStringLiteral("UPDATE Q_master_table SET manser = :value, adisyaz = 0 "
                                             "WHERE hall_name = :hall AND Masa = :masa")
                            : QStringLiteral("UPDATE Q_master_table SET servpercent = :value, adisyaz = 0 "
                                             "WHERE hall_name = :hall AND Masa = :masa");
    // Only the column of this kind changes: a percentage set earlier stays when an amount is
    // typed, and the reverse.
    Query(s.db(), sql)
        .bind(QStringLiteral("value"), typed)
        .bind(QStringLiteral("hall"), c.pos_ed)
        .bind(QStringLiteral("masa"), c.masano.trimmed())
        .exec();
    c.gun_sebep = QStringLiteral("Servis");
    c.gun_urun_adi.clear();
    // The journal quantity holds the typed value itself, for example 10 for 10 percent or for an
    // amount of 10.
    c.gun_adet = typed;
    c.gun_deta = adjustmentDetail(s, h);
    gunluk(s);
    // Service taken off may leave a discount larger than the rest.
    if (refusedPayable(s, tx, servis_auto(s).subtotal))
        return Adjustment::None;
    tx.commit();
    return Adjustment::Applied;
}

} // namespace

Adjustment btn11Click(Session &s, const MapTimer &timer)
{
    return service(s, ServiceKind::Amount, timer);
}

Adjustment btn15Click(Session &s, const MapTimer &timer)
{
    return service(s, ServiceKind::Percentage, timer);
}

} // namespace jux
