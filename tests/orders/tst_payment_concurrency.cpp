// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Two cashiers pay the same 50 billed tables at the same moment, each
// table in two payment types, the fiscal register answering both: every
// table is paid exactly once (one receipt, one set of register, cash-book
// and ledger rows), and every other attempt is refused with a message.
#include "core/db/query.h"
#include "orders/payment_close.h"
#include "support/bill_data.h"
#include "support/fiscal_clock.h"
#include "support/open_tables.h"
#include "support/session_fixture.h"
#include "support/terminals.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");
constexpr int kTables = 50;
constexpr int kTerminals = 2;

QString tableCode(int n)
{
    return QStringLiteral("P%1").arg(n);
}

struct Attempt
{
    CloseOutcome outcome = CloseOutcome::NoTable;
    int told = 0;   // messages and dialogs shown for it
};

} // namespace

class TestPaymentConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void twoCashiersPayTheSameTables();
};

void TestPaymentConcurrency::twoCashiersPayTheSameTables()
{
    SessionFixture f;
    Database &db = f.db();
    configureRegister(db);
    QList<double> payable;
    QList<qint64> bill;
    for (int n = 0; n < kTables; ++n) {
        payable << occupyTable(db, kHall, tableCode(n), 1 + n % 3);
        bill << billTable(db, kHall, tableCode(n));
    }

    QList<QList<Attempt>> attempts(kTerminals, QList<Attempt>(kTables));
    // The register answers at a hand-off's first wait: one wait per hand-off.
    qint64 handOffs[kTerminals] = {};
    const TerminalRun run = runTerminals(
        f.dbf, kTerminals,
        [&](Session &s, int t) {
            Database &own = s.db();
            s.ctx.pos_ed = kHall;
            s.ctx.cash_ed = QStringLiteral("Kasiyer %1").arg(t);
            const auto &prompts = *static_cast<ScriptedPrompts *>(s.prompts);
            for (int n = 0; n < kTables; ++n) {
                // The cashier has the table's bill on the panel and opens
                // the payment dialog.
                s.ctx.masano = tableCode(n);
                s.ctx.adi_ed = bill.at(n);
                const PaymentRows rows = openPaymentRows(own, kHall, s.ctx.masano, s.ctx.lblpcadi);
                const double cash = qRound64(payable.at(n) * 40) / 100.0;
                setPaymentAmount(own, rows.rows.at(0).sanal_id, cash);
                setPaymentAmount(own, rows.rows.at(1).sanal_id, payable.at(n) - cash);
                const qint64 toldBefore = prompts.told().size();
                const CloseResult r = hesapAl(s, rows.odeme_no, payable.at(n));
                // Refused: the dialog is left, its rows go.
                if (r.outcome != CloseOutcome::Closed)
                    dropPaymentRows(own, rows.odeme_no);
                attempts[t][n] = Attempt{r.outcome, int(prompts.told().size() - toldBefore)};
            }
            handOffs[t] = static_cast<SetClock *>(s.clock)->waits();
        },
        [](Database &own) {
            return std::make_unique<FiscalRegisterClock>(QDateTime(QDate(2026, 12, 12), QTime(21, 0)), own);
        });
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));

    for (int n = 0; n < kTables; ++n) {
        int closed = 0;
        for (int t = 0; t < kTerminals; ++t) {
            const Attempt &a = attempts.at(t).at(n);
            if (a.outcome == CloseOutcome::Closed) {
                ++closed;
                QCOMPARE(a.told, 0);
                continue;
            }
            QVERIFY2(a.outcome == CloseOutcome::AlreadyClosed || a.outcome == CloseOutcome::BeingPaid,
                     qPrintable(QStringLiteral("%1: outcome %2").arg(tableCode(n)).arg(int(a.outcome))));
            QCOMPARE(a.told, 1);
        }
        QCOMPARE(closed, 1);
    }

    // One hand-off and one receipt per bill, with its two payments.
    QCOMPARE(handOffs[0] + handOffs[1], qint64(kTables));
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(DISTINCT adsno) AS n FROM Q_Yazarkasa_total")), kTables);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = '' "
                                        "AND onay = 1")), 2 * kTables);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE onay = 0")), 0);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM (SELECT adsno FROM Q_Yazarkasa_total "
                                        "WHERE coalesce(StokAdi, '') = '' GROUP BY adsno HAVING count(*) <> 2) x")), 0);
    // One set of books per bill.
    for (const QString &sql :
         {QStringLiteral("SELECT count(*) AS n FROM (SELECT ADEGIS FROM Q_kasa_detay GROUP BY ADEGIS "
                         "HAVING count(*) <> 2) x"),
          QStringLiteral("SELECT count(*) AS n FROM (SELECT ads FROM Q_Customer_details GROUP BY ads "
                         "HAVING count(*) <> 2) x"),
          QStringLiteral("SELECT count(*) AS n FROM (SELECT adisyon FROM Q_adisyon GROUP BY adisyon "
                         "HAVING count(*) <> 2) x"),
          QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE islem IS NULL")})
        QVERIFY2(countOf(db, sql) == 0, qPrintable(sql));
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(DISTINCT ADEGIS) AS n FROM Q_kasa_detay")), kTables);
    double expected = 0;
    for (double p : payable)
        expected += p;
    Query sum(db, QStringLiteral("SELECT coalesce(sum(Alacak), 0) AS kasa FROM Q_kasa_detay"));
    sum.exec().next();
    QCOMPARE(sum.num(QStringLiteral("kasa")), expected);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 0);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE waiter <> '' "
                                        "OR coalesce(odeme_clnum, '') <> ''")), 0);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_sanal")), 0);
}

QTEST_GUILESS_MAIN(TestPaymentConcurrency)
#include "tst_payment_concurrency.moc"
