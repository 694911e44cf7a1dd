// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "juxpos-fiscal/fiscal_driver.h"
#include "support/bill_data.h"
#include "support/db_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <array>

using namespace jux;
using jux::test::DbFixture;
using jux::test::countOf;

namespace {

// A receipt of `rows` rows for the bill, as the hand-off writes it, with the
// driver's answer so far.
void writeReceipt(Database &db, qint64 adsno, int rows, bool onay = false, const QString &hatakodu = QString())
{
    // Each of the `rows` rows is a separate INSERT with the same department, zero TUTAR, cash
    // payment and fistutar 145. onay and hatakodu take the given values, so a receipt can be
    // written already answered (onay true) or already refused (non-empty hatakodu).
    for (int i = 0; i < rows; ++i) {
        Query(db, QStringLiteral("INSERT INTO Q_Yazarkasa_total (DEPARTMENT, TUTAR, adsno, Adet, odemetipi, fistutar, onay, hatakodu) "
                                 "VALUES ('01', 0, :adsno, 1, 'PAYMENT_CASH_TL', 145, :onay, :hata)"))
            .bind(QStringLiteral("adsno"), double(adsno))
            .bind(QStringLiteral("onay"), onay)
            .bind(QStringLiteral("hata"), hatakodu)
            .exec();
    }
}

// One bill's rows, summed up the way the tests check them.
struct BillState
{
    int rows = 0;
    // Rows whose onay flag is set; a bill that is fully answered has printed equal to rows.
    int printed = 0;
    QStringList errors;   // the distinct error texts on the bill's rows
};

// Reads every row of the bill in K_ID order and tallies them. A bill with no rows gives zero
// counts and an empty list. Error texts keep their first-seen order, so three rows refused with
// one text give a one-element list, which is what the QStringList comparisons expect.
BillState state(Database &db, qint64 adsno)
{
    Query q(db, QStringLiteral("SELECT onay, hatakodu FROM Q_Yazarkasa_total WHERE adsno = :a ORDER BY K_ID"));
    q.bind(QStringLiteral("a"), double(adsno)).exec();
    BillState s;
    while (q.next()) {
        ++s.rows;
        if (q.flag(QStringLiteral("onay")))
            ++s.printed;
        const QString e = q.text(QStringLiteral("hatakodu"));
        // Empty texts are skipped and repeats dropped, so one refusal on all rows still gives a
        // single entry.
        if (!e.isEmpty() && !s.errors.contains(e))
            s.errors << e;
    }
    return s;
}

// The start-up file that names the fixture's database, as the program's
// working folder would hold it.
void writeStartupFile(const DbFixture &f)
{
    // The file goes into the fixture's folder, which the program tests use as the tool's working
    // directory or pass to it with --dir.
    QFile ini(f.path(QStringLiteral("ayar.INI")));
    // On failure QVERIFY records it and returns from this helper only; the calling test keeps
    // running and fails later on what the tool does.
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const ConnectionTarget &t = f.target();
    // The layout is two lines per engine. SQLite gets an empty first line and "test" on the
    // second. PostgreSQL gets host:port on the first line and the database name on the second.
    if (t.engine == Engine::Sqlite)
        ini.write("\ntest\n");   // the fixture's file is test.db
    else
        ini.write(QStringLiteral("%1:%2\n%3\n").arg(t.host).arg(t.port).arg(t.database).toUtf8());
}

} // namespace

// Exercises the simulator in stages. First fiscal::answerPending is called directly. Then the
// JUXPOS_FISCAL_TOOL program runs as a child process in three ways: one --once pass, a run tied to
// a watched pid, and two copies racing over the same receipts.
class TstFiscalSimulator : public QObject
{
    Q_OBJECT

private slots:
    void answersEveryPendingBillOnAllRows();
    void refusesWithTheErrorText();
    void receiptRewrittenAfterAnErrorIsPendingAgain();
    void program_data();
    void program();
    void programEndsWithTheWatchedProcess();
    void twoSimulatorsPrintEachReceiptOnce();
};

// Bills 7 and 8 are pending, 9 was answered before and 10 refused before. Only the pending two
// come back, in adsno order, and every row of each is marked.
void TstFiscalSimulator::answersEveryPendingBillOnAllRows()
{
    DbFixture f;
    writeReceipt(f.db(), 7, 3);
    writeReceipt(f.db(), 8, 2);
    writeReceipt(f.db(), 9, 2, true);                                // answered before
    writeReceipt(f.db(), 10, 2, false, QStringLiteral("KAGIT YOK")); // refused before

    // Without an error text the call prints. Each answered receipt reports its adsno, its row
    // count, its rows' fistutar and whether it printed.
    const QList<fiscal::AnsweredReceipt> answered = fiscal::answerPending(f.db());
    QCOMPARE(answered.size(), 2);
    QCOMPARE(answered.at(0).adsno, qint64(7));
    QCOMPARE(answered.at(0).rows, 3);
    QCOMPARE(answered.at(0).fistutar, 145.0);
    QVERIFY(answered.at(0).printed);
    QCOMPARE(answered.at(1).adsno, qint64(8));

    // All three rows of bill 7 are marked, not just one, and bills 9 and 10 keep the state they
    // had.
    QCOMPARE(state(f.db(), 7).printed, 3);
    QCOMPARE(state(f.db(), 8).printed, 2);
    QCOMPARE(state(f.db(), 9).printed, 2);
    QCOMPARE(state(f.db(), 10).printed, 0);
    QCOMPARE(state(f.db(), 10).errors, QStringList{QStringLiteral("KAGIT YOK")});
    // Nothing is answered twice.
    QVERIFY(fiscal::answerPending(f.db()).isEmpty());
}

// Given an error text the call refuses instead. The receipt is reported unprinted, its rows keep
// onay false and each row carries the text.
void TstFiscalSimulator::refusesWithTheErrorText()
{
    DbFixture f;
    writeReceipt(f.db(), 7, 3);
    const QList<fiscal::AnsweredReceipt> answered = fiscal::answerPending(f.db(), QStringLiteral("KAGIT YOK"));
    QCOMPARE(answered.size(), 1);
    QVERIFY(!answered.first().printed);
    const BillState s = state(f.db(), 7);
    QCOMPARE(s.rows, 3);
    QCOMPARE(s.printed, 0);
    QCOMPARE(s.errors, QStringList{QStringLiteral("KAGIT YOK")});
    // A refused bill is no longer pending even though onay stays false, so a stored hatakodu alone
    // takes it out of the queue.
    QVERIFY(fiscal::answerPending(f.db(), QStringLiteral("KAGIT YOK")).isEmpty());
}

// After a refusal the bill's rows are deleted and written again with no error text. The rewritten
// rows are pending again and print.
void TstFiscalSimulator::receiptRewrittenAfterAnErrorIsPendingAgain()
{
    DbFixture f;
    writeReceipt(f.db(), 7, 2);
    fiscal::answerPending(f.db(), QStringLiteral("KAGIT YOK"));
    Query(f.db(), QStringLiteral("DELETE FROM Q_Yazarkasa_total WHERE adsno = 7")).exec();
    writeReceipt(f.db(), 7, 2);
    QCOMPARE(fiscal::answerPending(f.db()).size(), 1);
    // Two printed rows shows that only the rewritten rows count; the deleted refused rows are
    // gone.
    QCOMPARE(state(f.db(), 7).printed, 2);
}

// The program in the working folder of a terminal: one pass with --once.
void TstFiscalSimulator::program_data()
{
    // Every row runs the tool once on bill 7 (three rows) and checks the exit code, the printed
    // rows and the error texts.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");   // JUXPOS_FISCAL_ERROR; null: unset
    QTest::addColumn<bool>("startupFile");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("printed");
    QTest::addColumn<QStringList>("errors");

    const QStringList once{QStringLiteral("--once")};
    // Plain pass: exit 0, and all three rows are printed.
    QTest::newRow("prints") << once << QString() << true << 0 << 3 << QStringList();
    QTest::newRow("refuses by the environment")
        << once << QStringLiteral("KAGIT YOK") << true << 0 << 0 << QStringList{QStringLiteral("KAGIT YOK")};
    // The --error flag overrides the variable, so the rows carry the flag's text and not the
    // environment's.
    QTest::newRow("the flag wins over the environment")
        << (once + QStringList{QStringLiteral("--error"), QStringLiteral("KAĞIT SIKIŞTI")}) << QStringLiteral("KAGIT YOK")
        << true << 0 << 0 << QStringList{QStringLiteral("KAĞIT SIKIŞTI")};
    // An empty --error value still overrides the variable, but it means no error, so all three
    // rows print.
    QTest::newRow("an empty flag prints") << (once + QStringList{QStringLiteral("--error"), QString()})
                                          << QStringLiteral("KAGIT YOK") << true << 0 << 3 << QStringList();
    // Without ayar.INI the tool exits with 1 and leaves the bill untouched.
    QTest::newRow("no start-up file") << once << QString() << false << 1 << 0 << QStringList();
    // An --interval of 0 gives exit code 2, and no receipt is answered.
    QTest::newRow("bad interval") << (once + QStringList{QStringLiteral("--interval"), QStringLiteral("0")}) << QString()
                                  << true << 2 << 0 << QStringList();
}

void TstFiscalSimulator::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(bool, startupFile);
    QFETCH(int, exitCode);
    QFETCH(int, printed);
    QFETCH(QStringList, errors);

    DbFixture f;
    writeReceipt(f.db(), 7, 3);
    if (startupFile)
        writeStartupFile(f);

    QProcess p;
    // The child starts from the test's own environment. The error variable is always removed
    // first, so a value set outside the test cannot reach rows that expect it unset.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QLatin1String(fiscal::kErrorVariable));
    // The check is isNull, not isEmpty: a null QString leaves the variable unset, while an empty
    // string would set it to empty.
    if (!environment.isNull())
        env.insert(QLatin1String(fiscal::kErrorVariable), environment);
    p.setProcessEnvironment(env);
    // The tool runs in the fixture's folder, where ayar.INI has been written or is absent for this
    // row.
    p.setWorkingDirectory(f.dir());
    p.start(QStringLiteral(JUXPOS_FISCAL_TOOL), arguments);
    QVERIFY(p.waitForFinished(20000));
    // A crash would report CrashExit, and its exit code would mean nothing, so the normal exit is
    // checked first.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), exitCode);

    // The outcome is read back from the database, not from the tool's output.
    const BillState s = state(f.db(), 7);
    QCOMPARE(s.printed, printed);
    QCOMPARE(s.errors, errors);
}

// The demo starts the simulator beside the program; it ends with it.
void TstFiscalSimulator::programEndsWithTheWatchedProcess()
{
    DbFixture f;
    writeStartupFile(f);
    // A one-second sleep process supplies the pid passed to --watch-pid.
    QProcess program;
    program.start(QStringLiteral("sleep"), {QStringLiteral("1")});
    QVERIFY(program.waitForStarted());

    QProcess p;
    // --dir points the tool at the fixture's folder and --interval sets the pause between passes.
    // Without --once the tool keeps passing until the watched process ends.
    p.start(QStringLiteral(JUXPOS_FISCAL_TOOL),
            {QStringLiteral("--dir"), f.dir(), QStringLiteral("--interval"), QStringLiteral("20"),
             QStringLiteral("--watch-pid"), QString::number(program.processId())});
    QVERIFY(p.waitForStarted());
    // A receipt handed over while the program runs is answered.
    writeReceipt(f.db(), 7, 2);
    // Polls the bill for up to 10 s until both rows are marked.
    QTRY_COMPARE_WITH_TIMEOUT(state(f.db(), 7).printed, 2, 10000);
    QVERIFY(program.waitForFinished(10000));
    // Once the sleep ends, the tool must end by itself and report exit code 0.
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 0);
}

// Two simulators on one database (two registers, or a driver started
// twice) answer the same waiting receipts at the same moment: each receipt
// is printed by one of them, once.
void TstFiscalSimulator::twoSimulatorsPrintEachReceiptOnce()
{
    DbFixture f;
    writeStartupFile(f);
    // 150 bills of 3 rows are written before the simulators start and 150 bills of 2 rows while
    // they run, 300 bills in all.
    constexpr int kBills = 150;
    {
        // One transaction around all 450 setup rows, committed before any simulator starts.
        Transaction tx(f.db());
        for (int adsno = 1; adsno <= kBills; ++adsno)
            writeReceipt(f.db(), adsno, 3);
        tx.commit();
    }
    QProcess program;
    // The 600 s sleep keeps both simulators running for the whole test; it is killed once every
    // row is answered.
    program.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    QVERIFY(program.waitForStarted());
    // Both copies use the same folder, --interval 1 and the same watched pid, so their passes
    // overlap on the same pending receipts.
    std::array<QProcess, 2> simulators;
    for (QProcess &p : simulators)
        p.start(QStringLiteral(JUXPOS_FISCAL_TOOL),
                {QStringLiteral("--dir"), f.dir(), QStringLiteral("--interval"), QStringLiteral("1"),
                 QStringLiteral("--watch-pid"), QString::number(program.processId())});
    for (QProcess &p : simulators)
        QVERIFY(p.waitForStarted());
    // More receipts while both look, each written whole, as the hand-off does.
    for (int adsno = kBills + 1; adsno <= 2 * kBills; ++adsno) {
        // Each later bill is committed in its own transaction, so a simulator sees none or all of
        // a bill's rows.
        Transaction tx(f.db());
        writeReceipt(f.db(), adsno, 2);
        tx.commit();
    }
    // Waits up to 60 s until no row has onay = 0. Nothing is refused here, so every bill has then
    // been printed by someone.
    QTRY_COMPARE_WITH_TIMEOUT(countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE onay = 0")),
                              qint64(0), 60000);
    // Killing the watched process is what makes both simulators end; their exit codes are checked
    // below.
    program.kill();
    QVERIFY(program.waitForFinished(10000));

    QHash<qint64, int> printedBy;   // bill -> times a simulator said it printed it
    // Matches the tool's line for a printed receipt and captures the adsno and the row count. Any
    // other output does not match and is skipped.
    const QRegularExpression line(QStringLiteral("^receipt (\\d+) \\((\\d+) rows, .*\\): printed$"));
    for (QProcess &p : simulators) {
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        for (const QString &l : lines) {
            const QRegularExpressionMatch m = line.match(l.trimmed());
            if (!m.hasMatch())
                continue;
            const qint64 adsno = m.captured(1).toLongLong();
            // The reported row count must match what was written: 3 for bills 1 to 150 and 2 for
            // bills 151 to 300.
            QCOMPARE(m.captured(2).toInt(), adsno <= kBills ? 3 : 2);
            ++printedBy[adsno];
        }
    }
    // All 300 bills appear across the two outputs, and the loop below requires each exactly once,
    // so no receipt was printed by both simulators or twice by one.
    QCOMPARE(printedBy.size(), 2 * kBills);
    for (auto it = printedBy.cbegin(); it != printedBy.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("receipt %1 printed %2 times").arg(it.key()).arg(it.value())));
}

QTEST_GUILESS_MAIN(TstFiscalSimulator)
#include "tst_fiscal_simulator.moc"
