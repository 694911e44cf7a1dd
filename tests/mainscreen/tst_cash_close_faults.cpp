// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// A terminal that bills and closes table after table is killed at random
// moments, twenty times, and started again: every table is always either
// fully closed or untouched, and once the last run has finished every
// bill is closed once, booked once and printed once by the register.
//
// The terminal is this test program started again with "--close-child";
// the fiscal register answers inside it, while its hand-off waits.
#include "core/db/query.h"
#include "domain/table_load.h"
#include "juxpos-fiscal/fiscal_driver.h"
#include "mainscreen/bill_command.h"
#include "mainscreen/cash_close.h"
#include "support/bill_data.h"
#include "support/open_tables.h"
#include "support/printout.h"
#include "support/scripted_prompts.h"
#include "support/session_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <cstdio>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");
const char *const kChildFlag = "--close-child";
constexpr int kTables = 80;
constexpr int kKills = 20;

// A register that answers at every wait and notes each receipt it printed
// in a file, so that a receipt printed twice shows across the runs.
class LoggingRegisterClock : public SetClock
{
public:
    LoggingRegisterClock(Database &db, const QString &logPath)
        : SetClock(QDateTime(QDate(2026, 12, 12), QTime(20, 0))), m_db(db), m_log(logPath)
    {
        m_log.open(QIODevice::Append | QIODevice::Text);
    }

    void wait(qint64 ms) override
    {
        SetClock::wait(ms);
        for (const fiscal::AnsweredReceipt &r : fiscal::answerPending(m_db)) {
            m_log.write(QByteArray::number(r.adsno) + '\n');
            m_log.flush();
        }
    }

private:
    Database &m_db;
    QFile m_log;
};

// The killed terminal: bills and closes the hall's occupied tables in map
// order until none is left.
int runTerminal(const QStringList &args)
{
    ConnectionTarget target;
    const QString spoolDir = args.value(0);
    const QString logPath = args.value(1);
    if (args.value(2) == QLatin1String("sqlite")) {
        target.sqliteFile = args.value(3);
    } else {
        target.engine = Engine::Postgres;
        target.host = args.value(3);
        target.port = args.value(4).toInt();
        target.database = args.value(5);
    }
    Database db;
    if (!db.open(target)) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(db.lastError()));
        return 2;
    }
    LoggingRegisterClock clock(db, logPath);
    ScriptedPrompts prompts;
    Session s;
    s.data = &db;
    s.clock = &clock;
    s.prompts = &prompts;
    s.devices.spoolDir = spoolDir;
    s.ctx.pos_ed = kHall;
    s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
    s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;) {
        Query next(db, QStringLiteral("SELECT Masa FROM Q_master_table WHERE hall_name = :h AND waiter <> '' "
                                      "ORDER BY sira, Masa"));
        next.bind(QStringLiteral("h"), kHall).exec();
        if (!next.next())
            return 0;
        s.ctx.masano = next.text(QStringLiteral("Masa"));
        masa_yenile(s);
        if (!s.ctx.masahar.adisyaz && btnFisClick(s).outcome != BillOutcome::Printed) {
            std::fprintf(stderr, "table %s not billed\n", qPrintable(s.ctx.masano));
            return 3;
        }
        const QString masa = s.ctx.masano;
        const CloseOutcome closed = btn1Click(s, QStringLiteral("NAKIT")).outcome;
        if (closed != CloseOutcome::Closed) {
            std::fprintf(stderr, "table %s not closed: %d\n", qPrintable(masa), int(closed));
            return 3;
        }
        std::fputs("closed\n", stdout);
        std::fflush(stdout);
    }
}

// What a table holds when it was set up.
struct Expected
{
    int lines = 0;
    double amount = 0;
    int stockRows = 0;   // its products and their recipe components
};

QString tableCode(int n)
{
    return QStringLiteral("F%1").arg(n, 3, 10, QLatin1Char('0'));
}

} // namespace

class TestCashCloseFaults : public QObject
{
    Q_OBJECT

private slots:
    void killedTerminalLeavesNoTableHalfClosed();

private:
    QProcess *startTerminal();
    // What is wrong with any table: neither fully closed nor untouched.
    QStringList checkTables(int *closedTables);

    std::unique_ptr<SessionFixture> m_f;
    QMap<QString, Expected> m_tables;
    QString m_log;
    QStringList m_args;
};

QProcess *TestCashCloseFaults::startTerminal()
{
    auto *p = new QProcess(this);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(kChildFlag)} + m_args);
    return p;
}

// Counts per key ("k") from a grouped statement.
QHash<QString, qint64> countsBy(Database &db, const QString &sql)
{
    Query q(db, sql);
    q.exec();
    QHash<QString, qint64> out;
    while (q.next())
        out.insert(q.text(QStringLiteral("k")), q.key(QStringLiteral("n")));
    return out;
}

// The server's connections to the fixture's PostgreSQL database.
qint64 clientConnections(Database &db)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM pg_stat_activity WHERE datname = current_database() "
                               "AND backend_type = 'client backend'"));
    q.exec().next();
    return q.key(QStringLiteral("n"));
}

// A terminal killed as it sent its COMMIT leaves the server finishing that
// transaction after the process is gone: the books are looked at once the
// server has ended the killed terminal's connections, or the check would
// read the cash book before the commit and the register after it.
void waitForKilledConnections(Database &db, qint64 before)
{
    if (db.engine() != Engine::Postgres)
        return;
    QTRY_VERIFY_WITH_TIMEOUT(clientConnections(db) <= before, 10000);
}

QString billKey(double bill)
{
    return QString::number(bill, 'f', 0);
}

QStringList TestCashCloseFaults::checkTables(int *closedTables)
{
    Database &db = m_f->db();
    // Everything read at once, then judged table by table.
    const QHash<QString, qint64> cash = countsBy(db, QStringLiteral("SELECT ADEGIS AS k, count(*) AS n FROM Q_kasa_detay GROUP BY ADEGIS"));
    const QHash<QString, qint64> ledger = countsBy(db, QStringLiteral("SELECT ads AS k, count(*) AS n FROM Q_Customer_details GROUP BY ads"));
    const QHash<QString, qint64> stock = countsBy(db, QStringLiteral("SELECT adsno AS k, count(*) AS n FROM Q_Items_mov GROUP BY adsno"));
    const QHash<QString, qint64> lines = countsBy(db, QStringLiteral("SELECT masa AS k, count(*) AS n FROM Q_master_detay GROUP BY masa"));
    const QHash<QString, qint64> printed = countsBy(db, QStringLiteral(
        "SELECT adsno AS k, count(*) AS n FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = '' AND onay = 1 GROUP BY adsno"));
    struct Closed { double bill = 0; double tutar = 0; int rows = 0; };
    QHash<QString, Closed> register_;
    Query reg(db, QStringLiteral("SELECT masa, adisyon, tutar FROM Q_adisyon WHERE islem IS NOT NULL"));
    reg.exec();
    while (reg.next()) {
        Closed &c = register_[reg.text(QStringLiteral("masa"))];
        c.bill = reg.num(QStringLiteral("adisyon"));
        c.tutar = reg.num(QStringLiteral("tutar"));
        ++c.rows;
    }
    struct Header { QString waiter; double subtotal = 0; bool adisyaz = false; double Adsno = 0; };
    QHash<QString, Header> headers;
    Query h(db, QStringLiteral("SELECT Masa, waiter, subtotal, adisyaz, Adsno FROM Q_master_table"));
    h.exec();
    while (h.next())
        headers.insert(h.text(QStringLiteral("Masa")), Header{h.text(QStringLiteral("waiter")), h.num(QStringLiteral("subtotal")),
                                                               h.flag(QStringLiteral("adisyaz")), h.num(QStringLiteral("Adsno"))});

    QStringList problems;
    int closed = 0;
    qint64 stockRows = 0;
    for (auto it = m_tables.cbegin(); it != m_tables.cend(); ++it) {
        const Expected &e = it.value();
        const auto expect = [&](bool ok, const char *what) {
            if (!ok)
                problems << it.key() + QStringLiteral(": ") + QLatin1String(what);
        };
        const Header header = headers.value(it.key());
        if (register_.contains(it.key())) {
            // Fully closed: every book holds the bill once, the table is free,
            // the register printed the receipt.
            const Closed c = register_.value(it.key());
            const QString bill = billKey(c.bill);
            ++closed;
            stockRows += e.stockRows;
            expect(c.rows == 1 && qFuzzyCompare(c.tutar, e.amount), "register row");
            expect(cash.value(bill) == 1, "cash book");
            expect(ledger.value(bill) == 1, "ledger");
            expect(stock.value(bill) == e.stockRows, "stock movements");
            expect(lines.value(it.key()) == 0, "lines left");
            expect(header.waiter.isEmpty() && header.subtotal == 0 && !header.adisyaz, "header not free");
            expect(printed.value(bill) == 1, "receipt");
            continue;
        }
        // Untouched: the header and the lines as they were; the bill may
        // have its number, but nothing is booked on it.
        expect(header.waiter == QLatin1String("Garson 1") && qFuzzyCompare(header.subtotal, e.amount), "header changed");
        expect(lines.value(it.key()) == e.lines, "lines");
        if (header.Adsno > 0) {
            const QString bill = billKey(header.Adsno);
            expect(!cash.contains(bill) && !ledger.contains(bill) && !stock.contains(bill), "booked but open");
        }
    }
    // No row booked outside a closed table.
    qint64 cashRows = 0, ledgerRows = 0, allStock = 0;
    for (qint64 n : cash)
        cashRows += n;
    for (qint64 n : ledger)
        ledgerRows += n;
    for (qint64 n : stock)
        allStock += n;
    if (cashRows != closed || ledgerRows != closed || allStock != stockRows)
        problems << QStringLiteral("rows booked outside the closed tables");
    *closedTables = closed;
    return problems;
}

void TestCashCloseFaults::killedTerminalLeavesNoTableHalfClosed()
{
    m_f = std::make_unique<SessionFixture>();
    Database &db = m_f->db();
    configureRegister(db);
    const QString printer = m_f->dbf.path(QStringLiteral("adisyon.prn"));
    QFile(printer).open(QIODevice::WriteOnly);
    setHallValue(db, QStringLiteral("which_port"), printer);
    for (int n = 1; n <= kTables; ++n) {
        Expected e;
        e.lines = 1 + n % 3;
        e.amount = occupyTable(db, kHall, tableCode(n), e.lines);
        // The soup and the grill have a component each, the drink none.
        e.stockRows = e.lines + qMin(e.lines, 2);
        m_tables.insert(tableCode(n), e);
    }
    m_log = m_f->dbf.path(QStringLiteral("receipts.log"));
    const ConnectionTarget &t = m_f->dbf.target();
    m_args = QStringList{m_f->dbf.dir(), m_log};
    if (t.engine == Engine::Sqlite)
        m_args << QStringLiteral("sqlite") << t.sqliteFile;
    else
        m_args << QStringLiteral("postgres") << t.host << QString::number(t.port) << t.database;

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("kill moments from seed %u", seed);
    QRandomGenerator random(seed);
    // How long one table takes the terminal, as last seen: the kills fall
    // anywhere within a table, whatever the engine's pace.
    qint64 tableUs = 20000;
    int closedBefore = 0;
    int waiting = 0;
    int answered = 0;
    for (int round = 1; round <= kKills; ++round) {
        const qint64 connections = db.engine() == Engine::Postgres ? clientConnections(db) : 0;
        QProcess *terminal = startTerminal();
        QVERIFY(terminal->waitForStarted(5000));
        const auto nextLine = [&] {
            while (!terminal->canReadLine()) {
                if (!terminal->waitForReadyRead(5000))
                    return false;
            }
            terminal->readLine();
            return true;
        };
        QVERIFY2(nextLine(), "the terminal did not start working");
        QElapsedTimer table;
        table.start();
        for (int done = random.bounded(3); done > 0; --done) {
            QVERIFY2(nextLine(), "the terminal stopped closing");
            tableUs = table.nsecsElapsed() / 1000;
            table.restart();
        }
        QThread::usleep(random.bounded(quint32(tableUs)));
        terminal->kill();
        QVERIFY(terminal->waitForFinished(5000));
        delete terminal;
        waitForKilledConnections(db, connections);
        int closed = 0;
        const QStringList problems = checkTables(&closed);
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("after kill %1: ").arg(round) + problems.join(", ")));
        QVERIFY2(closed >= closedBefore, "a closed table came back");
        closedBefore = closed;
        // Where the kill fell: the receipt waiting for the register, or
        // printed and the books not yet written; the next run must take
        // either without a second receipt.
        waiting += countOf(db, QStringLiteral("SELECT count(DISTINCT adsno) AS n FROM Q_Yazarkasa_total WHERE onay = 0")) > 0;
        answered += countOf(db, QStringLiteral("SELECT count(DISTINCT t.adsno) AS n FROM Q_Yazarkasa_total t WHERE t.onay = 1 "
                                               "AND NOT EXISTS (SELECT 1 FROM Q_adisyon a WHERE a.adisyon = t.adsno "
                                               "AND a.islem IS NOT NULL)")) > 0;
    }
    qInfo("%d tables closed by the killed runs; %d kills fell while the register printed, %d after its answer",
          closedBefore, waiting, answered);
    QVERIFY2(closedBefore < kTables, "every table was closed before the last kill: the kills came too late");

    // The last run finishes every table, each closed and printed once.
    QProcess *terminal = startTerminal();
    QVERIFY(terminal->waitForFinished(15000));
    QCOMPARE(terminal->exitStatus(), QProcess::NormalExit);
    QCOMPARE(terminal->exitCode(), 0);
    int closed = 0;
    const QStringList problems = checkTables(&closed);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(", ")));
    QCOMPARE(closed, kTables);
    QStringList receipts = QString::fromLatin1(fileContents(m_log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const qsizetype logged = receipts.size();
    receipts.removeDuplicates();
    QCOMPARE(receipts.size(), logged);
    double total = 0;
    for (const Expected &e : std::as_const(m_tables))
        total += e.amount;
    Query cash(db, QStringLiteral("SELECT coalesce(sum(Alacak), 0) AS n FROM Q_kasa_detay"));
    cash.exec().next();
    QCOMPARE(cash.num(QStringLiteral("n")), total);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kChildFlag) == 0)
        return runTerminal(app.arguments().mid(2));
    TestCashCloseFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cash_close_faults.moc"
