#include "mainscreen/dashboard.h"

#include "core/db/query.h"

namespace jux {

namespace {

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
    for (const Dashboard::Item &i : d.mybar)
        d.mybarCapacity += i.quantity;
}

} // namespace

TickFigures readTickFigures(Database &db, const QString &hall, bool withDashboard)
{
    TickFigures f;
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
        d.gosterge3 = q.num(QStringLiteral("ortalama"));
        const qint64 all = q.key(QStringLiteral("masalar"));
        const qint64 occupied = q.key(QStringLiteral("acik"));
        d.gosterge = all > 0 ? double(occupied) * 100.0 / double(all) : 0.0;
        f.openTablesInHall = q.integer(QStringLiteral("salonda"));
    }
    readBestSellers(db, f.dashboard);
    return f;
}

} // namespace jux
