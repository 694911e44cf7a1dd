// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Terminals adding lines at the same moment, to one shared table and to
// tables of their own: no line id is handed out twice, no amount is lost.
#include "core/db/query.h"
#include "domain/table_load.h"
#include "orders/add_line.h"
#include "orders/price_lookup.h"
#include "support/session_fixture.h"

#include <QtTest>
#include <atomic>
#include <latch>
#include <thread>

using namespace jux;
using jux::test::SessionFixture;

// Each slot below builds its own SessionFixture and starts eight threads. Each thread opens its
// own Database connection and Session, and a std::latch releases all eight together so their
// writes to the shared store overlap.
class TestAddLineConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void terminalsAddingAtOnce();
    void lastUnitsSoldOnce();
};

void TestAddLineConcurrency::terminalsAddingAtOnce()
{
    constexpr int kTerminals = 8;
    // PostgreSQL is the shared server several terminals use; the embedded
    // SQLite file only shows that waiting writers neither fail nor collide.
    const bool postgres = jux::test::DbFixture::engineUnderTest() == Engine::Postgres;
    // On PostgreSQL this gives 8 × 200 = 1600 lines; on SQLite it gives 8 × 25 = 200 lines.
    const int perTerminal = postgres ? 200 : 25;
    const QString hall = QStringLiteral("SALON");
    const QString shared = QStringLiteral("1");

    SessionFixture f;
    QStringList tables;
    // Each terminal's own table is inserted as K0..K7 with sira 10..17. Terminals 0-3 (i < 4) all
    // use the shared table "1", so K0..K3 stay empty, while terminals 4-7 write to K4..K7. The
    // final header count expects six other SALON headers besides these eight.
    for (int i = 0; i < kTerminals; ++i) {
        const QString own = QStringLiteral("K%1").arg(i);
        Query(f.db(), QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES (:h, :m, :s)"))
            .bind(QStringLiteral("h"), hall)
            .bind(QStringLiteral("m"), own)
            .bind(QStringLiteral("s"), 10 + i)
            .exec();
        tables << (i < kTerminals / 2 ? shared : own);
    }
    // SILME_NO is read before any thread starts, so the end can check that it rose by exactly one
    // per added line.
    const double counterBefore = [&] {
        Query q(f.db(), QStringLiteral("SELECT SILME_NO FROM Q_SETUP"));
        q.exec();
        q.next();
        return q.num(QStringLiteral("SILME_NO"));
    }();

    // Each thread must take the latch down exactly once. A thread that fails to open its
    // connection calls count_down before returning, so the others' arrive_and_wait still reaches
    // zero and does not block forever.
    std::latch start(kTerminals);
    std::atomic<int> added{0};
    std::atomic<int> failures{0};
    // The QStringList is written from several threads, so every append holds errorsLock. The
    // counters beside it are atomics instead.
    QStringList errors;
    std::mutex errorsLock;
    std::vector<std::thread> terminals;
    for (int i = 0; i < kTerminals; ++i) {
        // Everything is captured by reference except i, which is copied, so each thread keeps its
        // own terminal index.
        terminals.emplace_back([&, i] {
            Database db;
            if (!db.open(f.dbf.target())) {
                ++failures;
                start.count_down();
                return;
            }
            jux::test::ScriptedPrompts prompts;
            SetClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0, 0)));
            Session s;
            s.data = &db;
            s.prompts = &prompts;
            s.clock = &clock;
            s.ctx.pos_ed = hall;
            // Terminals 0-3 get table "1"; terminals 4-7 get K4..K7.
            s.ctx.masano = tables.at(i);
            s.ctx.aktif_garson = QStringLiteral("Garson %1").arg(i);
            s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
            AddLineRequest r;
            r.grup = QStringLiteral("Izgaralar");
            r.urun = i % 2 ? QStringLiteral("Adana Kebap") : QStringLiteral("Köfte");
            // The price lookup runs before the latch, so only the adds themselves race.
            r.fiy = lookupPrice(db, hall, r.grup, r.urun, QStringLiteral("0"))->fiy;
            r.quantity = QStringLiteral("1");
            OptionsState options;
            start.arrive_and_wait();
            for (int n = 0; n < perTerminal; ++n) {
                try {
                    // Any outcome other than Added counts as a failure. The test requires every
                    // single add to succeed, even under contention.
                    if (btnBtnEkleClick(s, r, options, {}).outcome == AddOutcome::Added)
                        ++added;
                    else
                        ++failures;
                } catch (const std::exception &e) {
                    ++failures;
                    std::lock_guard<std::mutex> g(errorsLock);
                    errors << QString::fromStdString(e.what());
                }
            }
        });
    }
    for (std::thread &t : terminals)
        t.join();

    // Exceptions are checked first, so a failing run reports the text of the first exception
    // caught.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0)));
    QCOMPARE(failures.load(), 0);
    const int expected = kTerminals * perTerminal;
    QCOMPARE(added.load(), expected);

    Database &db = f.db();
    // count(*) and count(DISTINCT sil) are equal only if no sil value was handed out twice. For
    // example, 200 lines with 199 distinct ids would fail here.
    Query lines(db, QStringLiteral("SELECT count(*) AS n, count(DISTINCT sil) AS ids FROM Q_master_detay"));
    lines.exec();
    QVERIFY(lines.next());
    QCOMPARE(lines.key(QStringLiteral("n")), qint64(expected));
    QCOMPARE(lines.key(QStringLiteral("ids")), qint64(expected));
    // Each added line must also leave exactly one queue row, again with no repeated sil.
    Query queue(db, QStringLiteral("SELECT count(*) AS n, count(DISTINCT sil) AS ids FROM Q_master_delete"));
    queue.exec();
    QVERIFY(queue.next());
    QCOMPARE(queue.key(QStringLiteral("n")), qint64(expected));
    QCOMPARE(queue.key(QStringLiteral("ids")), qint64(expected));
    Query counter(db, QStringLiteral("SELECT SILME_NO FROM Q_SETUP"));
    counter.exec();
    QVERIFY(counter.next());
    // The counter must have advanced by exactly the number of lines. On SQLite that means
    // counterBefore + 200.
    QCOMPARE(counter.num(QStringLiteral("SILME_NO")), counterBefore + expected);
    // Each add writes exactly one Q_bugs row.
    Query journal(db, QStringLiteral("SELECT count(*) AS n FROM Q_bugs"));
    journal.exec();
    QVERIFY(journal.next());
    QCOMPARE(journal.key(QStringLiteral("n")), qint64(expected));

    // Every header holds exactly the sum of its lines.
    Query headers(db, QStringLiteral(
        "SELECT h.Masa, h.total, h.subtotal, "
        "       (SELECT coalesce(sum(d.total), 0) FROM Q_master_detay d "
        "        WHERE d.hall_name = h.hall_name AND d.masa = h.Masa) AS lines, "
        "       (SELECT count(*) FROM Q_master_detay d WHERE d.hall_name = h.hall_name AND d.masa = h.Masa) AS n "
        "FROM Q_master_table h WHERE h.hall_name = 'SALON' ORDER BY h.Masa"));
    headers.exec();
    int checked = 0;
    while (headers.next()) {
        const QString masa = headers.text(QStringLiteral("Masa"));
        const double sum = headers.num(QStringLiteral("lines"));
        // 1 is added to both sides because qFuzzyCompare cannot compare against 0. Without it, the
        // empty tables K0..K3, whose totals and line sums are 0, would fail.
        QVERIFY2(qFuzzyCompare(1 + headers.num(QStringLiteral("total")), 1 + sum), qPrintable(masa));
        QVERIFY2(qFuzzyCompare(1 + headers.num(QStringLiteral("subtotal")), 1 + sum), qPrintable(masa));
        // The shared table holds the lines of four terminals: 4 × 200 = 800 on PostgreSQL.
        if (masa == shared)
            QCOMPARE(headers.key(QStringLiteral("n")), qint64(kTerminals / 2 * perTerminal));
        ++checked;
    }
    // The eight inserted headers plus the six other SALON headers give 14 rows.
    QCOMPARE(checked, 6 + kTerminals);
}

void TestAddLineConcurrency::lastUnitsSoldOnce()
{
    // 30 units left (BGNSAT 31); eight terminals each add one unit ten times.
    constexpr int kTerminals = 8;
    constexpr int kTries = 10;
    // BGNSAT starts at 31, so 30 single-unit adds succeed and leave 1.
    constexpr double kLeft = 30;
    SessionFixture f;
    Query(f.db(), QStringLiteral("UPDATE Q_admin_c SET kritik = 1")).exec();
    // The assertions below expect that adding Adana Kebap draws on the BGNSAT of item I001.
    Query(f.db(), QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = :b WHERE KODU = 'I001'"))
        .bind(QStringLiteral("b"), kLeft + 1)
        .exec();

    std::latch start(kTerminals);
    std::atomic<int> added{0};
    std::atomic<int> soldOut{0};
    std::atomic<int> other{0};
    std::vector<std::thread> terminals;
    for (int i = 0; i < kTerminals; ++i) {
        terminals.emplace_back([&, i] {
            Database db;
            // The connection is opened before the latch but checked only after it. A thread whose
            // open fails still arrives, and it then counts all its tries as other.
            const bool opened = db.open(f.dbf.target());
            jux::test::ScriptedPrompts prompts;
            SetClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0, 0)));
            Session s;
            s.data = &db;
            s.prompts = &prompts;
            s.clock = &clock;
            s.ctx.pos_ed = QStringLiteral("SALON");
            // Tables 1..6 are chosen by i % 6, so terminals 0 and 6 share table 1, and terminals 1
            // and 7 share table 2.
            s.ctx.masano = QString::number(1 + i % 6);
            s.ctx.aktif_garson = QStringLiteral("Garson");
            s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
            AddLineRequest r;
            r.grup = QStringLiteral("Izgaralar");
            r.urun = QStringLiteral("Adana Kebap");
            r.fiy = QStringLiteral("260");
            r.quantity = QStringLiteral("1");
            OptionsState options;
            start.arrive_and_wait();
            if (!opened) {
                other += kTries;
                return;
            }
            for (int n = 0; n < kTries; ++n) {
                try {
                    const AddOutcome o = btnBtnEkleClick(s, r, options, {}).outcome;
                    if (o == AddOutcome::Added)
                        ++added;
                    else if (o == AddOutcome::SoldOut)
                        ++soldOut;
                    else
                        ++other;
                } catch (const std::exception &) {
                    ++other;
                }
            }
        });
    }
    for (std::thread &t : terminals)
        t.join();

    // There are 8 × 10 = 80 tries in all. Exactly 30 must be Added and the other 50 SoldOut, with
    // nothing else.
    QCOMPARE(other.load(), 0);
    QCOMPARE(added.load(), int(kLeft));
    QCOMPARE(soldOut.load(), kTerminals * kTries - int(kLeft));
    Query q(f.db(), QStringLiteral("SELECT (SELECT BGNSAT FROM Q_ITEMS WHERE KODU = 'I001') AS left_, "
                                   "(SELECT count(*) FROM Q_master_detay) AS lines"));
    q.exec();
    QVERIFY(q.next());
    // Stock ends at 1, and one line exists per unit sold.
    QCOMPARE(q.num(QStringLiteral("left_")), 1.0);
    QCOMPARE(q.key(QStringLiteral("lines")), qint64(kLeft));
}

QTEST_GUILESS_MAIN(TestAddLineConcurrency)
#include "tst_add_line_concurrency.moc"
