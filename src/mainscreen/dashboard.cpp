/*
 * Reads what a main-screen timer tick shows: the number of occupied tables in the current hall
 * and, when asked, the management gauges with the three best-selling items. readTickFigures uses
 * one header query plus a best-seller query. readTick folds the same header figures, this
 * terminal's settings row and the oldest message into one statement, and walks its rows once. Both
 * pad the best sellers to three by repeating the last one, then sum their quantities into
 * mybarCapacity.
 */
#include "mainscreen/dashboard.h"

#include "core/db/query.h"
#include "domain/settings_rows.h"

namespace jux {

namespace {

// Appends to d.mybar and adds to d.mybarCapacity, so it is meant to run once on a fresh Dashboard.
// Equal totals fall back to name order, which keeps the chosen three stable between ticks.
void readBestSellers(Database &db, Dashboard &d)
{
    Query q(db, QStringLiteral("SELECT ReceteAdi, coalesce(sum(adet), 0) AS toplam FROM Q_master_detay "
                               "GROUP BY ReceteAdi ORDER BY toplam DESC, ReceteAdi LIMIT 3"));
    q.exec();
    while (q.next())
        d.mybar << Dashboard::Item{q.text(QStringLiteral("ReceteAdi")), q.num(QStringLiteral("toplam"))};
    // Fewer than three items: the last one fills the remaining places.
    while (!d.mybar.isEmpty() && d.mybar.size() < 3)
        d.mybar << d.mybar.last();
    // The padded copies count too: sales of 5 and 2 give mybar 5, 2, 2 and a capacity of 9.
    for (const Dashboard::Item &i : d.mybar)
        d.mybarCapacity += i.quantity;
}

} // namespace

TickFigures readTickFigures(Database &db, const QString &hall, bool withDashboard)
{
    TickFigures f;
    // Without the dashboard only the hall's count is read; count(waiter) leaves out headers whose
    // waiter is NULL.
    if (!withDashboard) {
        Query q(db, QStringLiteral("SELECT count(waiter) AS acik FROM Q_master_table "
                                   "WHERE subtotal <> 0 AND hall_name = :hall"));
        q.bind(QStringLiteral("hall"), hall).exec();
        if (q.next())
            f.openTablesInHall = q.integer(QStringLiteral("acik"));
        return f;
    }
    // One pass over the headers gives every gauge and the hall's count.
    Query q(db, QStringLiteral(
        "SELECT coalesce(sum(subtotal), 0) AS toplam, "
        "coalesce(avg(CASE WHEN subtotal <> 0 THEN subtotal END), 0) AS ortalama, "
        "count(Masa) AS masalar, "
        "count(CASE WHEN subtotal <> 0 THEN waiter END) AS acik, "
        "count(CASE WHEN subtotal <> 0 AND hall_name = :hall THEN waiter END) AS salonda "
        "FROM Q_master_table"));
    q.bind(QStringLiteral("hall"), hall).exec();
    f.hasDashboard = true;
    if (q.next()) {
        Dashboard &d = f.dashboard;
        d.gosterge2 = q.num(QStringLiteral("toplam"));
        // Only headers with a non-zero subtotal enter the average, so free tables do not pull it
        // down; with none, coalesce gives 0.
        d.gosterge3 = q.num(QStringLiteral("ortalama"));
        const qint64 all = q.key(QStringLiteral("masalar"));
        const qint64 occupied = q.key(QStringLiteral("acik"));
        // For example, 6 occupied of 24 headers gives 25.0; with no headers the result is 0 rather
        // than a division by zero.
        d.gosterge = all > 0 ? double(occupied) * 100.0 / double(all) : 0.0;
        f.openTablesInHall = q.integer(QStringLiteral("salonda"));
    }
    readBestSellers(db, f.dashboard);
    return f;
}

// The figures subquery always yields one row and every join is a LEFT JOIN. So the result has one
// row per best seller, or a single row with NULL tick_adet when no lines exist. The other columns
// repeat on each row and are read from the first only.
TickReads readTick(Database &db, const QString &clnum, const QString &hall)
{
    // The figures of every header make the one row the others join: the
    // terminal's first row and the oldest message on it, and the three
    // best sellers across it (up to three rows, largest first).
    Query q(db, QStringLiteral(
        "SELECT a.*, f.tick_toplam, f.tick_ortalama, f.tick_masalar, f.tick_acik, f.tick_salonda, "
        "m.mesaj_id AS tick_mesaj_id, m.kime AS tick_kime, m.mesaj AS tick_mesaj, "
        "b.tick_urun, b.tick_adet "
        "FROM (SELECT coalesce(sum(subtotal), 0) AS tick_toplam, "
        "coalesce(avg(CASE WHEN subtotal <> 0 THEN subtotal END), 0) AS tick_ortalama, "
        "count(Masa) AS tick_masalar, "
        "count(CASE WHEN subtotal <> 0 THEN waiter END) AS tick_acik, "
        "count(CASE WHEN subtotal <> 0 AND hall_name = :hall THEN waiter END) AS tick_salonda "
        "FROM Q_master_table) f "
        "LEFT JOIN Q_admin_c a ON a.ID_MS = "
        "(SELECT min(c.ID_MS) FROM Q_admin_c c WHERE c.clnum = :sivasl AND c.clnum <> '') "
        "LEFT JOIN (SELECT mesaj_id, kime, mesaj FROM mesaj ORDER BY mesaj_id LIMIT 1) m ON 1 = 1 "
        "LEFT JOIN (SELECT ReceteAdi AS tick_urun, coalesce(sum(adet), 0) AS tick_adet FROM Q_master_detay "
        "GROUP BY ReceteAdi ORDER BY tick_adet DESC, ReceteAdi LIMIT 3) b ON 1 = 1 "
        "ORDER BY b.tick_adet DESC, b.tick_urun"));
    q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("sivasl"), clnum).exec();
    TickReads r;
    bool first = true;
    while (q.next()) {
        if (first) {
            first = false;
            // A NULL ID_MS means no terminal row matched clnum (an empty clnum never matches), so
            // r.terminal keeps its defaults.
            if (!q.isNull(QStringLiteral("ID_MS")))
                r.terminal = terminalSettingsAt(q);
            r.figures.openTablesInHall = q.integer(QStringLiteral("tick_salonda"));
            if (!q.isNull(QStringLiteral("tick_mesaj_id")))
                r.mesaj = Mesaj{q.key(QStringLiteral("tick_mesaj_id")), q.text(QStringLiteral("tick_kime")),
                                q.text(QStringLiteral("tick_mesaj"))};
            // Without the management right the loop ends here: no best sellers are collected,
            // hasDashboard stays false and the padding below finds an empty list.
            if (!r.terminal.yonetim)
                break;
            r.figures.hasDashboard = true;
            Dashboard &d = r.figures.dashboard;
            d.gosterge2 = q.num(QStringLiteral("tick_toplam"));
            d.gosterge3 = q.num(QStringLiteral("tick_ortalama"));
            const qint64 all = q.key(QStringLiteral("tick_masalar"));
            const qint64 occupied = q.key(QStringLiteral("tick_acik"));
            d.gosterge = all > 0 ? double(occupied) * 100.0 / double(all) : 0.0;
        }
        if (!q.isNull(QStringLiteral("tick_adet")))
            r.figures.dashboard.mybar << Dashboard::Item{q.text(QStringLiteral("tick_urun")),
                                                         q.num(QStringLiteral("tick_adet"))};
    }
    Dashboard &d = r.figures.dashboard;
    // Fewer than three items: the last one fills the remaining places.
    while (!d.mybar.isEmpty() && d.mybar.size() < 3)
        d.mybar << d.mybar.last();
    for (const Dashboard::Item &i : d.mybar)
        d.mybarCapacity += i.quantity;
    return r;
}

} // namespace jux
