/*
 * Sets or removes the current table's bill discount, by amount or by percentage. discount asks for
 * the number and then calls applyDiscount or removeDiscount. Each of these runs in one transaction
 * that first claims the table header through claimCurrentHeader, and returns before commit when
 * the header is not loaded. Applying writes the discount columns, a Q_bugs journal row and a
 * Q_disc_bqo marker naming the granting user, then recomputes the totals through servis_auto.
 * Removing zeroes the columns, journals through gunluk and drops the marker. Both reset adisyaz.
 */
#include "mainscreen/discounts.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/yarim_yuvarla.h"
#include "domain/gunluk.h"
#include "domain/hall_settings.h"
#include "domain/servis_auto.h"

namespace jux {

namespace {

enum class DiscountKind { Amount, Percentage };

// Deletes every marker row of the table; it runs before each new marker, so a repeated discount
// leaves no earlier user's marker behind.
void deleteMarker(Session &s)
{
    Query(s.db(), QStringLiteral("DELETE FROM Q_disc_bqo WHERE hall_name = :hall AND masa = :masa"))
        .bind(QStringLiteral("hall"), s.ctx.pos_ed)
        .bind(QStringLiteral("masa"), s.ctx.masano.trimmed())
        .exec();
}

// The discount's own journal row: who granted it, the number typed, the
// payable total before it and, in `servis`, that total plus the discount.
void insertDiscountJournal(Session &s, const QString &user, const QString &sebep, double typed, double servis,
                           double subtotalBefore, const QString &detail)
{
    // Besides stamping the row, this moves the session's working date to today.
    const QDateTime now = s.clock->now();
    s.ctx.tarih = now.date();
    Query(s.db(), QStringLiteral(
              "INSERT INTO Q_bugs (GUN, ZAMAN, garson, sebep, servis, ADET, hall_name, masa, username, total, "
              "adisyon, item_trans, bill_trans, deta) "
              "VALUES (:gun, :zaman, :garson, :sebep, :servis, :adet, :hall, :masa, :username, :total, "
              ":adisyon, :itemtrans, :billtrans, :deta)"))
        .bind(QStringLiteral("gun"), now.date())
        .bind(QStringLiteral("zaman"), now.time())
        .bind(QStringLiteral("garson"), user)
        .bind(QStringLiteral("sebep"), sebep)
        .bind(QStringLiteral("servis"), servis)
        .bind(QStringLiteral("adet"), typed)
        .bind(QStringLiteral("hall"), s.ctx.pos_ed)
        .bind(QStringLiteral("masa"), s.ctx.masano)
        .bind(QStringLiteral("username"), user)
        .bind(QStringLiteral("total"), subtotalBefore)
        // This row names no bill and no transfer.
        .bind(QStringLiteral("adisyon"), 0.0)
        .bind(QStringLiteral("itemtrans"), QString())
        .bind(QStringLiteral("billtrans"), QString())
        .bind(QStringLiteral("deta"), detail)
        .exec();
}

// Returns None before commit when the header cannot be claimed or refusedPayable rejects the
// recomputed payable; gun_servis is changed only after a commit.
Adjustment applyDiscount(Session &s, DiscountKind kind, double typed, const QString &user)
{
    WorkingContext &c = s.ctx;
    const QString table = c.masano.trimmed();
    Transaction tx(s.db());
    const TableHeader h = claimCurrentHeader(s);
    if (!h.loaded)
        return Adjustment::None;

    double discount = 0;
    QString sebep;
    if (kind == DiscountKind::Amount) {
        discount = typed;
        sebep = QStringLiteral("Indirim Tut.");
        Query(s.db(), QStringLiteral("UPDATE Q_master_table SET manindyuz = :amount, adisyaz = 0 "
                                     "WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("amount"), typed)
            .bind(QStringLiteral("hall"), c.pos_ed)
            .bind(QStringLiteral("masa"), table)
            .exec();
    } else {
        // Whole money, halves up; the recomputation that follows stores the
        // exact share instead, so the rounded amount lives on only in the
        // journal row.
        discount = yarim_yuvarla((long double)typed * ((long double)h.total / 100));
        sebep = QStringLiteral("indirim yüzde");
        Query(s.db(), QStringLiteral("UPDATE Q_master_table SET adisyaz = 0, indpercent = :percent, indtotal = :amount "
                                     "WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("percent"), typed)
            .bind(QStringLiteral("amount"), discount)
            .bind(QStringLiteral("hall"), c.pos_ed)
            .bind(QStringLiteral("masa"), table)
            .exec();
    }

    // The payable total before the discount plus the discount, e.g. a subtotal of 500 with a
    // discount of 50 gives 550.
    const double servis = h.subtotal + discount;
    insertDiscountJournal(s, user, sebep, typed, servis, h.subtotal, adjustmentDetail(s, h));
    deleteMarker(s);
    Query(s.db(), QStringLiteral("INSERT INTO Q_disc_bqo (waiter, hall_name, masa) VALUES (:waiter, :hall, :masa)"))
        // The marker's column is narrower than a user name may be.
        .bind(QStringLiteral("waiter"), user)
        .bind(QStringLiteral("hall"), c.pos_ed)
        .bind(QStringLiteral("masa"), table)
        .exec();
    // The recomputed payable is checked last; a refusal returns before commit, so the discount
    // columns, journal row and marker are not committed.
    if (refusedPayable(s, tx, servis_auto(s).subtotal))
        return Adjustment::None;
    tx.commit();
    // Later journal rows carry this value in their service column.
    c.gun_servis = servis;
    return Adjustment::Applied;
}

// gunluk journals from the gun_* fields of the context, so they are filled just before the call;
// gun_servis is left as it was.
Adjustment removeDiscount(Session &s)
{
    WorkingContext &c = s.ctx;
    Transaction tx(s.db());
    const TableHeader h = claimCurrentHeader(s);
    if (!h.loaded)
        return Adjustment::None;
    Query(s.db(), QStringLiteral("UPDATE Q_master_table SET manindyuz = 0, adisyaz = 0, indpercent = 0, indtotal = 0 "
                                 "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("hall"), c.pos_ed)
        .bind(QStringLiteral("masa"), c.masano.trimmed())
        .exec();
    c.gun_sebep = QStringLiteral("indirim geri");
    c.gun_urun_adi.clear();
    c.gun_adet = 0;
    c.gun_deta = adjustmentDetail(s, h);
    gunluk(s);
    deleteMarker(s);
    servis_auto(s);
    tx.commit();
    return Adjustment::Removed;
}

Adjustment discount(Session &s, DiscountKind kind, const MapTimer &timer)
{
    if (!tableWithLines(s.ctx))
        return Adjustment::None;
    // A hall with no settings row is treated as HallSettings{}, so its own default decides whether
    // the password pad is shown.
    const bool askDisc = readHallSettings(s.db(), s.ctx.pos_ed).value_or(HallSettings{}).ask_disc;
    const int mode = kind == DiscountKind::Amount ? 10 : 11;
    const NumberRange range = rangeOf(kind == DiscountKind::Amount ? NumberKind::Amount : NumberKind::Percentage);
    const std::optional<double> typed = askAdjustmentNumber(s, mode, range, askDisc, 300, timer);
    // An answer no column holds changes nothing; it does not take the
    // discount off either.
    if (!typed)
        return Adjustment::None;
    // Zero or a negative number takes the discount off rather than applying a negative one.
    if (*typed <= 0)
        return removeDiscount(s);
    // The code the password pad accepted grants the discount; without a
    // password the cashier does.
    const QString user = askDisc ? operatingUser(s.ctx) : s.ctx.cash_ed;
    return applyDiscount(s, kind, *typed, user);
}

} // namespace

Adjustment btn12Click(Session &s, const MapTimer &timer)
{
    return discount(s, DiscountKind::Amount, timer);
}

Adjustment btn13Click(Session &s, const MapTimer &timer)
{
    return discount(s, DiscountKind::Percentage, timer);
}

} // namespace jux
