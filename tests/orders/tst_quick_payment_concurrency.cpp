// JUX_DB_TEST: runs on PostgreSQL; an SQLite database serves one terminal.
// Two terminals have the same printed bills on their panels and quick-pay
// each of them at the same moment, with the fiscal register answering:
// every table is closed exactly once, by one of them, on one receipt, and
// the other is told that the bill is being closed, or has been closed,
// elsewhere.
#include "core/db/query.h"
#include "domain/table_load.h"
#include "orders/quick_payment.h"
#include "support/bill_data.h"
#include "support/fiscal_clock.h"
#include "support/open_tables.h"
#include "support/session_fixture.h"

#include <QDir>
#include <QtTest>
#include <barrier>
#include <mutex>
#include <thread>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");
constexpr int kTables = 40;
const QStringList kTypes = {QStringLiteral("NAKIT"), QStringLiteral("KREDI KARTI")};

QString tableCode(int n)
{
    return QStringLiteral("Q%1").arg(n);
}

} // namespace

class TestQuickPaymentConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void twoTerminalsPayTheSameTables();
};

void TestQuickPaymentConcurrency::twoTerminalsPayTheSameTables()
{
    SessionFixture f;
    Database &db = f.db();
    if (db.engine() == Engine::Sqlite)
        QSKIP("one terminal per SQLite database: there is no second terminal to pay at the same moment");
    configureRegister(db);
    double expectedTotal = 0;
    QHash<QString, qint64> billOf;
    for (int n = 0; n < kTables; ++n) {
        expectedTotal += occupyTable(db, kHall, tableCode(n), 1 + n % 3);
        billOf.insert(tableCode(n), billTable(db, kHall, tableCode(n)));
    }

    const int terminalCount = int(kTypes.size());
    // Both terminals have the table on the panel before either touches a card.
    std::barrier onThePanel(terminalCount);
    std::mutex lock;
    QStringList failures;
    QList<QList<CloseOutcome>> outcomes(terminalCount);
    QList<QStringList> told(terminalCount);
    std::vector<std::thread> terminals;
    for (int t = 0; t < terminalCount; ++t) {
        terminals.emplace_back([&, t] {
            Database own;
            const bool opened = own.open(f.dbf.target());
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
            for (int n = 0; n < kTables; ++n) {
                CloseOutcome outcome = CloseOutcome::NoTable;
                try {
                    if (!opened)
                        throw std::runtime_error(own.lastError().toStdString());
                    s.ctx.masano = tableCode(n);
                    masa_yenile(s);
                    onThePanel.arrive_and_wait();
                    outcome = quickPay(s, kTypes.at(t)).outcome;
                } catch (const std::exception &e) {
                    std::lock_guard<std::mutex> g(lock);
                    failures << QStringLiteral("terminal %1, %2: %3").arg(t).arg(tableCode(n), QString::fromStdString(e.what()));
                    // The other terminal must not wait for this one forever.
                    onThePanel.arrive_and_drop();
                    return;
                }
                outcomes[t] << outcome;
            }
            told[t] = prompts.messages;
            for (const TaskDialog &d : prompts.taskDialogs)
                told[t] << d.instruction;
        });
    }
    for (std::thread &t : terminals)
        t.join();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));

    // Each table closed by exactly one terminal; the other was told.
    QStringList refusals;
    for (int n = 0; n < kTables; ++n) {
        int closed = 0;
        for (int t = 0; t < terminalCount; ++t) {
            const CloseOutcome o = outcomes.at(t).at(n);
            const qint64 bill = billOf.value(tableCode(n));
            if (o == CloseOutcome::Closed)
                ++closed;
            else if (o == CloseOutcome::AlreadyClosed)
                refusals << QStringLiteral("%1 Nolu adisyon başka bir terminalde kapatılmış  !").arg(bill);
            else if (o == CloseOutcome::BeingClosed)
                refusals << QStringLiteral("%1 Nolu adisyon başka bir terminalde kapatılıyor  !").arg(bill);
            else
                QFAIL(qPrintable(QStringLiteral("%1: outcome %2").arg(tableCode(n)).arg(int(o))));
        }
        QVERIFY2(closed == 1, qPrintable(tableCode(n)));
    }
    QStringList allTold = told.at(0) + told.at(1);
    allTold.sort();
    refusals.sort();
    QCOMPARE(allTold, refusals);

    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE islem IS NOT NULL")), kTables);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), kTables);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(DISTINCT ADEGIS) AS n FROM Q_kasa_detay")), kTables);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")), kTables);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'HESAP ODEME'")), kTables);
    Query sums(db, QStringLiteral("SELECT (SELECT coalesce(sum(Alacak), 0) FROM Q_kasa_detay) AS kasa, "
                                  "(SELECT coalesce(sum(tutar), 0) FROM Q_adisyon WHERE islem IS NOT NULL) AS kapanan"));
    sums.exec().next();
    QCOMPARE(sums.num(QStringLiteral("kasa")), expectedTotal);
    QCOMPARE(sums.num(QStringLiteral("kapanan")), expectedTotal);
    // The register's book and the cash book name the same type per bill.
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay k JOIN Q_adisyon a ON a.adisyon = k.ADEGIS "
                                        "WHERE a.islem = k.Q_odemetipi")), kTables);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 0);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE waiter <> ''")), 0);
    // One receipt per bill, printed: the register never got a bill twice.
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total "
                                        "WHERE coalesce(StokAdi, '') = '' AND onay = 1")), kTables);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(DISTINCT adsno) AS n FROM Q_Yazarkasa_total")), kTables);
}

QTEST_GUILESS_MAIN(TestQuickPaymentConcurrency)
#include "tst_quick_payment_concurrency.moc"
