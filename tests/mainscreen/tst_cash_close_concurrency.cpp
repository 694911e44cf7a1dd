// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Four terminals billing and closing tables at the same moment, with the
// fiscal register answering every one: no bill number is handed out twice,
// every bill is closed once, and the cash book holds exactly the closed
// bills' money.
#include "core/db/query.h"
#include "domain/table_load.h"
#include "mainscreen/bill_command.h"
#include "mainscreen/cash_close.h"
#include "support/bill_data.h"
#include "support/fiscal_clock.h"
#include "support/open_tables.h"
#include "support/session_fixture.h"

#include <QDir>
#include <QtTest>
#include <latch>
#include <mutex>
#include <thread>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");
// 4 × 50 = 200 tables. Each terminal owns its own codes, so the threads contend only for bill
// numbers and the shared books.
constexpr int kTerminals = 4;
constexpr int kTablesEach = 50;

// For example terminal 2, table 7 gives "T2-7".
QString tableCode(int terminal, int n)
{
    return QStringLiteral("T%1-%2").arg(terminal).arg(n);
}

} // namespace

class TestCashCloseConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void terminalsBillingAndClosingAtOnce();
};

void TestCashCloseConcurrency::terminalsBillingAndClosingAtOnce()
{
    SessionFixture f;
    Database &db = f.db();
    configureRegister(db);
    const QString printer = f.dbf.path(QStringLiteral("adisyon.prn"));
    QFile(printer).open(QIODevice::WriteOnly);
    setHallValue(db, QStringLiteral("which_port"), printer);
    double expectedTotal = 0;
    for (int t = 0; t < kTerminals; ++t) {
        // Tables get 1 to 3 lines by (t + n) % 3, and the amounts occupyTable returns add up to
        // the cash the books must finally hold.
        for (int n = 0; n < kTablesEach; ++n)
            expectedTotal += occupyTable(db, kHall, tableCode(t, n), 1 + (t + n) % 3);
    }

    // Holds every thread until all have opened their connections, so the billing really overlaps.
    std::latch start(kTerminals);
    std::mutex lock;
    QStringList failures;
    // The threads only collect failures under the mutex; every QTest check runs on the main thread
    // after the join.
    const auto fail = [&](const QString &what) {
        std::lock_guard<std::mutex> g(lock);
        failures << what;
    };
    std::vector<std::thread> terminals;
    for (int t = 0; t < kTerminals; ++t) {
        terminals.emplace_back([&, t] {
            Database own;
            const bool opened = own.open(f.dbf.target());
            // A thread whose open failed still arrives before it returns, or the other threads
            // would wait on the latch forever.
            start.arrive_and_wait();
            if (!opened) {
                fail(own.lastError());
                return;
            }
            // Each terminal has its own register simulator on its own connection, answering that
            // terminal's receipts.
            FiscalRegisterClock clock(QDateTime(QDate(2026, 12, 12), QTime(20, 0)), own);
            ScriptedPrompts prompts;
            Session s;
            s.data = &own;
            s.clock = &clock;
            s.prompts = &prompts;
            s.devices.spoolDir = f.dbf.path(QStringLiteral("terminal%1").arg(t));
            QDir().mkpath(s.devices.spoolDir);
            s.ctx.pos_ed = kHall;
            s.ctx.cash_ed = QStringLiteral("Kasiyer %1").arg(t);
            s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
            for (int n = 0; n < kTablesEach; ++n) {
                const QString code = tableCode(t, n);
                try {
                    s.ctx.masano = code;
                    masa_yenile(s);
                    const BillOutcome bill = btnFisClick(s).outcome;
                    if (bill != BillOutcome::Printed) {
                        fail(QStringLiteral("%1: bill outcome %2").arg(code).arg(int(bill)));
                        // An unbilled table is not closed; the failure is recorded and the
                        // terminal moves on.
                        continue;
                    }
                    const CloseOutcome close = btn1Click(s, QStringLiteral("NAKIT")).outcome;
                    if (close != CloseOutcome::Closed)
                        fail(QStringLiteral("%1: close outcome %2").arg(code).arg(int(close)));
                } catch (const std::exception &e) {
                    fail(code + QStringLiteral(": ") + QString::fromStdString(e.what()));
                }
            }
            // Any message or task dialog means a terminal was stopped to ask something, which no
            // close here should need.
            if (!prompts.messages.isEmpty() || !prompts.taskDialogs.isEmpty())
                fail(QStringLiteral("terminal %1 asked: %2").arg(t).arg(prompts.messages.value(0)));
        });
    }
    for (std::thread &t : terminals)
        t.join();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));

    const int tables = kTerminals * kTablesEach;
    // 200 distinct bill numbers over 200 rows, all NAKIT: no number was handed out twice and each
    // bill closed once.
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(DISTINCT adisyon) AS n FROM Q_adisyon")), tables);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE islem = 'NAKIT'")), tables);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")), tables);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(DISTINCT ADEGIS) AS n FROM Q_kasa_detay")), tables);
    Query sums(db, QStringLiteral("SELECT (SELECT coalesce(sum(Alacak), 0) FROM Q_kasa_detay) AS kasa, "
                                  "(SELECT coalesce(sum(tutar), 0) FROM Q_adisyon WHERE islem = 'NAKIT') AS kapanan"));
    sums.exec().next();
    QCOMPARE(sums.num(QStringLiteral("kasa")), sums.num(QStringLiteral("kapanan")));
    QCOMPARE(sums.num(QStringLiteral("kasa")), expectedTotal);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")), tables);
    // Every receipt printed once, each with its bill's one cash payment.
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total "
                                        "WHERE odemetipi = 'PAYMENT_CASH_TL' AND coalesce(StokAdi, '') = ''")), tables);
    // No receipt is left waiting for the register.
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE onay = 0")), 0);
    // Every table's lines and waiter are cleared, so all tables are free.
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 0);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE waiter <> ''")), 0);
}

QTEST_GUILESS_MAIN(TestCashCloseConcurrency)
#include "tst_cash_close_concurrency.moc"
