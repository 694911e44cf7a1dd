// JUX_DB_TEST: runs on PostgreSQL; an SQLite database serves one terminal.
// Two terminals each settle 25 parts of tables of their own at the same
// moment, one line at a time until the tables are free: every part gets a
// bill number of its own, booked on its own cash-book row, register row,
// journal row and stock rows, and the money adds up. Once without a fiscal
// register (the number taken in the booking's transaction), once with one
// (the number reserved before the receipt goes to the register).
#include "core/db/query.h"
#include "domain/table_load.h"
#include "orders/split_settle.h"
#include "support/billed_table.h"
#include "support/printer_files.h"
#include "support/terminals.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");
constexpr int kTerminals = 2;
constexpr int kTablesEach = 5;
constexpr int kLinesEach = 5;   // the parts of a table: one line each

QString tableCode(int terminal, int n)
{
    return QStringLiteral("B%1-%2").arg(terminal).arg(n);
}

} // namespace

class TestSplitBillConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void twoTerminalsSettleAtOnce_data();
    void twoTerminalsSettleAtOnce();
};

void TestSplitBillConcurrency::twoTerminalsSettleAtOnce_data()
{
    QTest::addColumn<bool>("withRegister");
    QTest::newRow("no register") << false;
    QTest::newRow("fiscal register") << true;
}

void TestSplitBillConcurrency::twoTerminalsSettleAtOnce()
{
    QFETCH(bool, withRegister);
    SessionFixture f;
    Database &db = f.db();
    if (db.engine() == Engine::Sqlite)
        QSKIP("one terminal per SQLite database: there is no second terminal to settle at the same moment");
    if (withRegister)
        configureRegister(db);
    setHallValue(db, QStringLiteral("which_port"), printerFile(f.dbf, QStringLiteral("adisyon.prn")));
    double expectedTotal = 0;
    for (int t = 0; t < kTerminals; ++t) {
        for (int n = 0; n < kTablesEach; ++n)
            expectedTotal += occupyTable(db, kHall, tableCode(t, n), kLinesEach);
    }

    QList<QList<CloseOutcome>> outcomes(kTerminals);
    const TerminalRun run = runTerminals(f.dbf, kTerminals, [&](Session &s, int t) {
        FiscalRegisterClock clock(QDateTime(QDate(2026, 12, 12), QTime(20, 0)), s.db());
        s.clock = &clock;
        s.ctx.pos_ed = kHall;
        s.ctx.cash_ed = QStringLiteral("Kasiyer %1").arg(t);
        // Round the tables, one line of each at a time.
        for (int part = 0; part < kLinesEach; ++part) {
            for (int n = 0; n < kTablesEach; ++n) {
                s.ctx.masano = tableCode(t, n);
                masa_yenile(s);
                const OrderLine line = s.ctx.masadetay.first();
                SplitSettle split;
                split.rows = {splitRowOf(line, line.adet)};
                split.odemetipi = part % 2 ? QStringLiteral("KREDI KARTI") : QStringLiteral("NAKIT");
                outcomes[t] << settleSplit(s, split).outcome;
            }
        }
    });
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));
    for (int t = 0; t < kTerminals; ++t) {
        QCOMPARE(outcomes.at(t), QList<CloseOutcome>(kTablesEach * kLinesEach, CloseOutcome::Closed));
        QCOMPARE(toldBy(run.prompts.at(t)), QStringList{});
    }

    const int parts = kTerminals * kTablesEach * kLinesEach;
    const auto count = [&](const QString &sql) { return countOf(db, sql); };
    QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE islem IS NOT NULL")), parts);
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT adisyon) AS n FROM Q_adisyon WHERE islem IS NOT NULL")), parts);
    QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE islem IS NULL")), 0);
    // Each number on a cash-book row of its own, with its register row's
    // type and amount.
    QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), parts);
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT ADEGIS) AS n FROM Q_kasa_detay")), parts);
    QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay k JOIN Q_adisyon a ON a.adisyon = k.ADEGIS "
                                  "WHERE a.islem = k.Q_odemetipi AND a.tutar = k.Alacak")),
             parts);
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT ads) AS n FROM Q_Customer_details")), parts);
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT adisyon) AS n FROM Q_bugs WHERE sebep = 'HESAP BÖLME'")), parts);
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT adsno) AS n FROM Q_Items_mov WHERE urun = 1")), parts);
    QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov m WHERE NOT EXISTS "
                                  "(SELECT 1 FROM Q_kasa_detay k WHERE k.ADEGIS = m.adsno)")), 0);
    Query sums(db, QStringLiteral("SELECT (SELECT coalesce(sum(Alacak), 0) FROM Q_kasa_detay) AS kasa, "
                                  "(SELECT coalesce(sum(tutar), 0) FROM Q_adisyon) AS kapanan"));
    sums.exec().next();
    QCOMPARE(sums.num(QStringLiteral("kasa")), expectedTotal);
    QCOMPARE(sums.num(QStringLiteral("kapanan")), expectedTotal);
    // Every table settled line by line to its end, and freed.
    QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE waiter <> '' OR subtotal <> 0")), 0);
    if (withRegister) {
        // One receipt per part, under its number, booked.
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT adsno) AS n FROM Q_Yazarkasa_total")), parts);
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE islendi = 0")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total y JOIN Q_kasa_detay k "
                                      "ON k.ADEGIS = y.adsno WHERE coalesce(y.StokAdi, '') = '' "
                                      "AND y.TUTAR = k.Alacak")),
                 parts);
    }
}

QTEST_GUILESS_MAIN(TestSplitBillConcurrency)
#include "tst_split_bill_concurrency.moc"
