#include "domain/servis_auto.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/cents.h"
#include "domain/table_load.h"
#include "domain/hall_settings.h"

namespace jux {

namespace {

enum class Caller {
    CurrentTable,    // servis_auto
    TransferSource,  // servis_auto2: the line transfer has already reduced the header
};

// The customer's automatic discount percentage; 0 when the account is
// unknown or has none. Of several accounts of one name the first by
// account number (the table's key) counts.
double customerDiscount(Database &db, const QString &hesadi)
{
    Query q(db, QStringLiteral("SELECT auto_ind FROM Q_Customer WHERE HESADI = :hesadi ORDER BY HESNO, CARIHESAP_ID"));
    q.bind(QStringLiteral("hesadi"), hesadi).exec();
    return q.next() ? q.num(QStringLiteral("auto_ind")) : 0.0;
}

ServisAutoResult recompute(Database &db, const QString &hall, const QString &tableCode, Caller caller)
{
    ServisAutoResult r;
    const QString table = tableCode.trimmed();
    if (table.isEmpty())
        return r;

    // 1. Working values.
    double servPct = 0;   // S%
    double indPct = 0;    // D%
    double ind = 0;       // D
    double servis = 0;    // S
    bool mark = false;    // the header gets the recomputed figures

    Transaction tx(db);

    // Claim the header row before reading anything: another terminal
    // recomputing the same table waits here instead of overwriting our
    // figures with ones computed from an older header.
    Query(db, QStringLiteral("UPDATE Q_master_table SET Masa = Masa WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .exec();

    // 2. Reread the hall row, the header and the line sum.
    const HallSettings salon = readHallSettings(db, hall).value_or(HallSettings{});
    const TableHeader stored = readTableHeader(db, hall, table);
    if (!stored.loaded) {
        tx.commit();
        return r;
    }
    r.found = true;
    Query kontrol(db, QStringLiteral("SELECT count(*) AS satir, coalesce(sum(total), 0) AS toplam "
                                     "FROM Q_master_detay WHERE hall_name = :hall AND masa = :masa"));
    kontrol.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table).exec();
    kontrol.next();
    const bool hasLines = kontrol.key(QStringLiteral("satir")) > 0;
    const double lineSum = kontrol.num(QStringLiteral("toplam"));

    // 3. The line sum becomes both total and subtotal. A table without lines
    // keeps its stored figures. The transfer source computes on from the
    // figures the transfer left, not from the line sum.
    TableHeader h = stored;
    if (hasLines && caller == Caller::CurrentTable) {
        h.total = lineSum;
        h.subtotal = lineSum;
    }
    const double newTotal = hasLines ? lineSum : stored.total;

    // N until step 9 or 10 recomputes it: what the header holds after step 3.
    double payable = hasLines ? lineSum : stored.subtotal;

    // 4. Cover charge.
    const double kuver = h.kuv_tut;

    // 5. Automatic service, once the table passes the hall's threshold.
    if (salon.servisac && h.subtotal > salon.serviskota) {
        servPct = salon.add_service_percent;
        servis = h.total / 100 * servPct;
        mark = true;
    }

    // 6. The customer's own discount, where the hall grants it automatically.
    double custPct = 0;
    if (salon.auto_cust_ind && !h.HESADI.isEmpty()) {
        const double autoInd = customerDiscount(db, h.HESADI);
        if (autoInd > 0) {
            custPct = autoInd;
            mark = true;
        }
    }

    // 7. The customer's percentage overrides the table's.
    indPct = custPct != 0 ? custPct : h.indpercent;

    // 8. A service percentage on the header, typed by hand or left there by an
    // earlier automatic service, replaces the automatic one: it keeps
    // applying when the table drops below the threshold again.
    if (h.servpercent > 0) {
        servPct = h.servpercent;
        servis = h.total / 100 * servPct;
        mark = true;
    }

    // 9. Discount and payable total. The manual amounts are 0 rather than
    // negative on every ordinary header, so this nearly always runs.
    if (indPct != 0 || h.manindyuz >= 0 || h.manser >= 0 || servis != 0 || kuver != 0) {
        // The discount in whole cents, as the bill and the receipt give it,
        // and the payable from that.
        ind = roundedToCents(h.total / 100 * indPct + h.manindyuz);
        payable = h.total - ind + h.manser + kuver + servis;
        mark = true;
    }

    // 10. Per-product discount: the percentage applies only to the lines whose
    // product is not on the non-discount list; listed lines count in full.
    if (salon.urunind) {
        if (ind != 0) {
            Query w(db, QStringLiteral(
                "SELECT coalesce((SELECT total FROM Q_master_detay_w_n "
                "                 WHERE hall_name = :hall AND masa = :masa), 0) AS b, "
                "       (SELECT coalesce(sum(total), 0) FROM Q_master_detay_w_y "
                "        WHERE hall_name = :hall AND masa = :masa) AS y"));
            w.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table).exec();
            w.next();
            const double discountable = w.num(QStringLiteral("b"));
            const double listed = w.num(QStringLiteral("y"));
            ind = roundedToCents(discountable / 100 * indPct + h.manindyuz);
            payable = discountable - ind + listed + h.manser + kuver + servis;
        }
        if (caller == Caller::CurrentTable) {
            mark = true;
            if (roundedToCents(payable) < 0) {
                // A discount larger than the discountable lines: leave the
                // header exactly as it was, line sum included.
                r.refused = true;
                r.total = newTotal;
                r.servpercent = servPct;
                r.servis = servis;
                r.indtotal = ind;
                r.subtotal = roundedToCents(payable);
                tx.commit();
                return r;
            }
        }
    }

    // 11. Store. Line sum and recomputed figures go in one statement, so no
    // reader ever sees a total without its subtotal. The payable is rounded
    // to the cent here, once: the bill, the register's receipt and every book
    // of a close carry it as it is, and with the discount in whole cents the
    // receipt's items less its "INDIRIM" row add up to it.
    r.total = newTotal;
    r.servis = servis;
    r.servpercent = mark ? servPct : stored.servpercent;
    r.indtotal = mark ? ind : stored.indtotal;
    r.subtotal = roundedToCents(payable);
    if (mark || hasLines) {
        Query(db, QStringLiteral("UPDATE Q_master_table SET total = :total, subtotal = :subtotal, "
                                 "servpercent = :servpercent, indtotal = :indtotal "
                                 "WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("total"), r.total)
            .bind(QStringLiteral("subtotal"), r.subtotal)
            .bind(QStringLiteral("servpercent"), r.servpercent)
            .bind(QStringLiteral("indtotal"), r.indtotal)
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), table)
            .exec();
        r.written = true;
    }
    tx.commit();
    return r;
}

} // namespace

void unmarkPrintedIfRepriced(Database &db, const QString &hall, const QString &table, double payableBefore)
{
    const TableHeader now = readTableHeader(db, hall, table);
    if (!now.loaded || !now.adisyaz || cents(now.subtotal) == cents(payableBefore))
        return;
    Query(db, QStringLiteral("UPDATE Q_master_table SET adisyaz = 0 WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table.trimmed())
        .exec();
}

ServisAutoResult servis_auto(Session &s)
{
    return recompute(s.db(), s.ctx.pos_ed, s.ctx.masano, Caller::CurrentTable);
}

ServisAutoResult servis_auto2(Session &s, const QString &hall, const QString &table)
{
    return recompute(s.db(), hall, table, Caller::TransferSource);
}

} // namespace jux
