// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Four cashiers pay 25 tables each with "GENIUS" at the same moment, the
// Genius3 stand-in on the same server: every bill becomes one check, no
// two checks share a table number, no two lines an id, and kasano has
// grown by exactly the lines handed over.
#include "core/db/query.h"
#include "orders/genius_test_support.h"
#include "support/terminals.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");
constexpr int kTerminals = 4;
constexpr int kTablesEach = 25;

// Gives each terminal its own table codes, for example terminal 2 and table 7 give "G2-7", so no
// two cashiers pay the same table.
QString tableCode(int terminal, int n)
{
    return QStringLiteral("G%1-%2").arg(terminal).arg(n);
}

} // namespace

class TestGeniusConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void fourCashiersExportAtOnce();
};

void TestGeniusConcurrency::fourCashiersExportAtOnce()
{
    SessionFixture f;
    Database &db = f.db();
    if (db.engine() == Engine::Sqlite)
        QSKIP("one terminal per SQLite database: there is no second terminal to export at the same moment");
    GeniusStandIn genius(f.dbf);
    linkToGenius(db, genius);
    offerGenius(db);

    QHash<QString, double> payable;
    QHash<QString, qint64> bill;
    int lines = 0;
    for (int t = 0; t < kTerminals; ++t) {
        for (int n = 0; n < kTablesEach; ++n) {
            const QString code = tableCode(t, n);
            // Bills get one to three lines in turn, for example t = 1 and n = 1 gives 3. Across 25
            // tables a terminal adds 49 + t % 3 lines, so the four terminals add 199 in all.
            const int count = 1 + (t + n) % 3;
            lines += count;
            payable.insert(code, occupyTable(db, kHall, code, count));
            bill.insert(code, billTable(db, kHall, code));
        }
    }

    QList<QList<CloseOutcome>> outcomes(kTerminals);
    // Each of the four terminals runs this with its own session. Each writes only outcomes[t], so
    // the shared list is not written at the same index by two threads.
    const TerminalRun run = runTerminals(f.dbf, kTerminals, [&](Session &s, int t) {
        // The link lives on this worker's stack. It is cleared from the session at the end of the
        // worker, so the session never keeps a pointer to it after it is gone.
        Database link;
        s.ibmdata = &link;
        s.ctx.pos_ed = kHall;
        s.ctx.cash_ed = QStringLiteral("Kasiyer %1").arg(t);
        for (int n = 0; n < kTablesEach; ++n) {
            s.ctx.masano = tableCode(t, n);
            s.ctx.adi_ed = bill.value(s.ctx.masano);
            const PaymentRows rows = openPaymentRows(s.db(), kHall, s.ctx.masano, s.ctx.lblpcadi);
            // Puts the whole amount owed on the last payment row, so a single GENIUS payment
            // settles the table.
            setPaymentAmount(s.db(), rows.rows.last().sanal_id, payable.value(s.ctx.masano));
            outcomes[t] << hesapAl(s, rows.odeme_no, payable.value(s.ctx.masano)).outcome;
        }
        s.ibmdata = nullptr;
    });
    // Errors raised inside the terminals are collected and printed together, one per line.
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));
    for (const QList<CloseOutcome> &each : outcomes)
        QCOMPARE(int(each.count(CloseOutcome::Closed)), kTablesEach);

    const int checks = kTerminals * kTablesEach;
    Database &g = genius.db();
    QCOMPARE(countOf(g, QStringLiteral("SELECT count(*) AS n FROM CHECK_HEADER")), checks);
    QCOMPARE(countOf(g, QStringLiteral("SELECT count(DISTINCT ID) AS n FROM CHECK_HEADER")), checks);
    QCOMPARE(countOf(g, QStringLiteral("SELECT count(DISTINCT TABLE_NUM) AS n FROM CHECK_HEADER")), checks);
    // There are 100 distinct table numbers and their highest is 100, so if numbers start at 1 they
    // run from 1 to 100 with no gaps.
    QCOMPARE(countOf(g, QStringLiteral("SELECT max(TABLE_NUM) AS n FROM CHECK_HEADER")), checks);
    QCOMPARE(countOf(g, QStringLiteral("SELECT count(*) AS n FROM CHECK_LINE")), lines);
    QCOMPARE(countOf(g, QStringLiteral("SELECT count(DISTINCT ID) AS n FROM CHECK_LINE")), lines);
    // Line ids start just after the kasano of 40, so the highest should be 239 and kasano must
    // have moved to 40 + 199 = 239.
    QCOMPARE(countOf(g, QStringLiteral("SELECT min(ID) AS n FROM CHECK_LINE")), 41);
    QCOMPARE(countOf(db, QStringLiteral("SELECT kasano AS n FROM Q_IBM_ENT")), 40 + lines);
    // Each bill's check carries its own lines and amount.
    QCOMPARE(countOf(g, QStringLiteral("SELECT count(*) AS n FROM CHECK_LINE l WHERE NOT EXISTS "
                                       "(SELECT 1 FROM CHECK_HEADER h WHERE h.ID = l.FK_CHECK_HEADER)")), 0);
    for (auto it = bill.begin(); it != bill.end(); ++it) {
        Query q(g, QStringLiteral("SELECT GROSS_TOTAL FROM CHECK_HEADER WHERE ID = :id"));
        q.bind(QStringLiteral("id"), it.value()).exec();
        QVERIFY(q.next());
        QCOMPARE(q.num(QStringLiteral("GROSS_TOTAL")), payable.value(it.key()));
    }
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE Q_odemetipi = 'GENIUS'")), checks);
    // No order detail rows may be left over, so every table was released.
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 0);
}

QTEST_GUILESS_MAIN(TestGeniusConcurrency)
#include "tst_genius_concurrency.moc"
