#pragma once

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "support/db_fixture.h"

#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace jux::bench {

// The engines to measure: SQLite always, PostgreSQL when the test cluster is
// configured (JUXPOS_PG_HOST, JUXPOS_PG_PORT; scripts/test.sh sets them).
inline QList<Engine> engines()
{
    QList<Engine> list{Engine::Sqlite};
    if (!qEnvironmentVariableIsEmpty("JUXPOS_PG_HOST"))
        list << Engine::Postgres;
    else
        std::printf("(PostgreSQL not configured: set JUXPOS_PG_HOST and JUXPOS_PG_PORT)\n");
    return list;
}

inline const char *engineName(Engine e)
{
    return e == Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

// A fresh database on the given engine.
inline std::unique_ptr<test::DbFixture> fixtureFor(Engine e, const QString &dataSet = QStringLiteral("minimal"))
{
    qputenv("JUXPOS_TEST_ENGINE", e == Engine::Postgres ? "postgres" : "sqlite");
    return std::make_unique<test::DbFixture>(dataSet);
}

// Fills a hall with `tables` tables; every other one is occupied with three
// lines, and every third occupied table still waits for the kitchen.
inline void fillHall(Database &db, const QString &hall, int tables)
{
    Transaction t(db);
    Query(db, QStringLiteral("INSERT INTO Q_Admin (hall_name) VALUES (:h)")).bind(QStringLiteral("h"), hall).exec();
    Query header(db, QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira, waiter, subtotal, total) "
                                    "VALUES (:h, :m, :s, :w, :t, :t)"));
    Query line(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, "
                                  "total, sip_time, sil) VALUES (:h, :m, 'K1', 'Adana Kebap', 1, 150, 150, :saat, :sil)"));
    Query queue(db, QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteKodu, ReceteAdi, adet, "
                                   "department, gndr, sil) VALUES (:h, :m, 'K1', 'Adana Kebap', 1, 'MUTFAK', 'gonder', :sil)"));
    int sil = 0;
    for (int i = 1; i <= tables; ++i) {
        const QString masa = QString::number(i);
        const bool occupied = i % 2 == 0;
        header.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).bind(QStringLiteral("s"), i)
            .bind(QStringLiteral("w"), occupied ? QStringLiteral("Garson 1") : QString())
            .bind(QStringLiteral("t"), occupied ? 450.0 : 0.0).exec();
        if (!occupied)
            continue;
        for (int l = 0; l < 3; ++l) {
            line.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa)
                .bind(QStringLiteral("saat"), QStringLiteral("11:%1:00").arg(10 + l)).bind(QStringLiteral("sil"), ++sil).exec();
        }
        if (i % 3 == 0)
            queue.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).bind(QStringLiteral("sil"), sil).exec();
    }
    t.commit();
}

// Gathers the planner's statistics of the database's own tables, as a
// restaurant's server keeps them by itself. On PostgreSQL a plain ANALYZE
// would also try the shared system catalogues, which a role that is no
// superuser may not, and warn about each of them.
inline void analyze(Database &db)
{
    if (db.engine() != Engine::Postgres) {
        db.execute(QStringLiteral("ANALYZE"));
        return;
    }
    Query tables(db, QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema() ORDER BY tablename"));
    tables.exec();
    QStringList names;
    while (tables.next())
        names << u'"' + tables.text(QStringLiteral("tablename")).replace(u'"', QStringLiteral("\"\"")) + u'"';
    if (!names.isEmpty())
        db.execute(QStringLiteral("ANALYZE ") + names.join(QStringLiteral(", ")));
}

// Runs `work` `runs` times, each after an untimed `prepare`; returns the
// median in milliseconds.
inline double medianMs(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        times << t.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Runs `work` `runs` times; returns the median in milliseconds.
inline double medianMs(int runs, const std::function<void()> &work)
{
    return medianMs(runs, [] {}, work);
}

} // namespace jux::bench
