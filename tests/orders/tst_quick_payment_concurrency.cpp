// JUX_DB_TEST: runs on PostgreSQL; an SQLite database serves one terminal.
// Two terminals have the same printed bills on their panels and quick-pay
// each of them at the same moment, with the fiscal register answering:
// every table is closed exactly once, by one of them, on one receipt, and
// the other is told that the bill is being closed, or has been closed,
// elsewhere.
#include "core/db/query.h"
#include "domain/table_load.h"
#include "orders/quick_payment.h"
#include "support/billed_table.h"
#include "support/terminals.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QtTest>
#include <atomic>
#include <thread>
#include <vector>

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
    // Both terminals have the table on the panel before either touches a
    // card; a terminal that has stopped is not waited for long.
    std::vector<std::atomic<int>> onThePanel(kTables);
    const auto bothThere = [&](int n) {
        ++onThePanel[n];
        QDeadlineTimer deadline(10000);
        while (onThePanel[n] < terminalCount && !deadline.hasExpired())
            std::this_thread::yield();
    };
    QList<QList<CloseOutcome>> outcomes(terminalCount);
    const TerminalRun run = runTerminals(f.dbf, terminalCount, [&](Session &s, int t) {
        FiscalRegisterClock clock(QDateTime(QDate(2026, 12, 12), QTime(20, 0)), s.db());
        s.clock = &clock;
        s.ctx.pos_ed = kHall;
        s.ctx.cash_ed = QStringLiteral("Kasiyer %1").arg(t);
        s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL-%1").arg(t);
        for (int n = 0; n < kTables; ++n) {
            s.ctx.masano = tableCode(n);
            masa_yenile(s);
            bothThere(n);
            outcomes[t] << quickPay(s, kTypes.at(t)).outcome;
        }
    });
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));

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
            else if (o == CloseOutcome::BeingPaid)
                refusals << QStringLiteral("%1 Nolu masanın hesabı şu anda başka bir terminalde alınıyor  !").arg(tableCode(n));
            else
                QFAIL(qPrintable(QStringLiteral("%1: outcome %2").arg(tableCode(n)).arg(int(o))));
        }
        QVERIFY2(closed == 1, qPrintable(tableCode(n)));
    }
    QStringList allTold = toldBy(run.prompts.at(0)) + toldBy(run.prompts.at(1));
    // Until when the other terminal holds the table depends on the moment.
    allTold.replaceInStrings(QRegularExpression(QStringLiteral(", en geç \\d\\d:\\d\\d'de serbest kalır")), QString());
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
    // The bill register and the cash book name the same payment type per bill.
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
