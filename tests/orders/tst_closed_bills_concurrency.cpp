// JUX_DB_TEST: runs on PostgreSQL; an SQLite database serves one terminal.
// Two terminals cancel the same closed bills at the same moment: each bill
// is cancelled once, with one journal row and one set of tickets, and
// nothing of it is left in the register, the stock movements, the cash
// book or the customer ledger; the other terminal ends without a word.
#include "orders/closed_bills.h"
#include "domain/bill_number.h"
#include "closed_bills_fixture.h"
#include "support/terminals.h"

#include <QtTest>
#include <barrier>
#include <mutex>

using namespace jux;
using namespace jux::test;

namespace {
constexpr int kBills = 20;
constexpr int kTerminals = 2;
} // namespace

class TestClosedBillsConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void twoTerminalsCancelTheSameBills()
    {
        SessionFixture f;
        Database &db = f.db();
        if (db.engine() == Engine::Sqlite)
            QSKIP("one terminal per SQLite database: there is no second terminal to cancel at the same moment");
        addCustomer(db, QStringLiteral("C0002"), QStringLiteral("Firma A"), QString(), QString());
        Query(db, QStringLiteral("UPDATE Q_Customer SET usedkredi = :k WHERE HESNO = 'C0002'"))
            .bind(QStringLiteral("k"), 10.0 * kBills)
            .exec();
        for (int n = 1; n <= kBills; ++n) {
            BookedBill b = billTwo();
            b.adisyon = 100 + n;
            b.rows = {{QStringLiteral("NAKIT"), 90}, {QStringLiteral("KREDI"), 10}};
            bookBill(db, b);
        }
        departmentPrintersToFiles(f.dbf, {QStringLiteral("MUTFAK"), QStringLiteral("BAR")});

        std::barrier together(kTerminals);
        std::mutex lock;
        QHash<qint64, QList<CancelOutcome>> outcomes;
        QHash<qint64, int> tickets;
        const TerminalRun run = runTerminals(f.dbf, kTerminals, [&](Session &s, int) {
            auto &prompts = static_cast<ScriptedPrompts &>(*s.prompts);
            s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
            for (int n = 1; n <= kBills; ++n) {
                prompts.inputAnswers.enqueue(QString::number(100 + n));
                prompts.taskAnswers.enqueue(100);
                together.arrive_and_wait();
                const BillCancellation done = cancelBill(s);
                std::lock_guard<std::mutex> g(lock);
                outcomes[100 + n] << done.outcome;
                tickets[100 + n] += int(done.tickets.size());
            }
        });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));

        for (int n = 1; n <= kBills; ++n) {
            const qint64 bill = 100 + n;
            const QList<CancelOutcome> both = outcomes.value(bill);
            QCOMPARE(both.size(), kTerminals);
            QCOMPARE(both.count(CancelOutcome::Cancelled), 1);
            // The other found it taken, or gone already when it looked.
            const CancelOutcome other = both.at(both.at(0) == CancelOutcome::Cancelled ? 1 : 0);
            QVERIFY(other == CancelOutcome::Gone || other == CancelOutcome::NotFound);
            QCOMPARE(tickets.value(bill), 2);
            QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'Adisyon Iptal' "
                                                "AND adisyon = %1").arg(bill)),
                     1);
        }
        for (const char *table : {"Q_adisyon", "Q_Items_mov", "Q_kasa_detay", "Q_Customer_details"})
            QVERIFY2(countOf(db, QStringLiteral("SELECT count(*) AS n FROM %1").arg(QLatin1String(table))) == 0, table);
        // Each bill gave its credit back once.
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer WHERE HESNO = 'C0002' AND usedkredi = 0")),
                 1);
        // Nobody was told anything.
        for (const ScriptedPrompts &p : run.prompts)
            QVERIFY(p.messages.isEmpty());
    }

    // One terminal cancels the newest closed bill while the other takes
    // the next bill number, 30 times: the number of a cancelled bill is
    // never handed out again, whichever commits first.
    void cancelledNumbersAreNotGivenAgain()
    {
        SessionFixture f;
        Database &db = f.db();
        if (db.engine() == Engine::Sqlite)
            QSKIP("one terminal per SQLite database: there is no second terminal to take a number at the same moment");
        departmentPrintersToFiles(f.dbf, {QStringLiteral("MUTFAK"), QStringLiteral("BAR")});
        constexpr int kRounds = 30;
        // A number taken and its bill closed at once, as a close leaves it.
        auto closedBill = [](Session &s) {
            const qint64 n = newBillNumber(s.db());
            Query(s.db(), QStringLiteral("UPDATE Q_adisyon SET islem = 'NAKIT', tarih = :t, tutar = 10 "
                                         "WHERE adisyon = :a AND islem IS NULL"))
                .bind(QStringLiteral("t"), QDateTime(closedDay(), QTime(12, 0)))
                .bind(QStringLiteral("a"), double(n))
                .exec();
            return n;
        };
        std::barrier together(kTerminals);
        qint64 newest = 0;
        QList<qint64> given;
        QList<CancelOutcome> outcomes;
        const TerminalRun run = runTerminals(f.dbf, kTerminals, [&](Session &s, int terminal) {
            auto &prompts = static_cast<ScriptedPrompts &>(*s.prompts);
            s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
            if (terminal == 1) {
                newest = closedBill(s);
                given << newest;
            }
            for (int round = 0; round < kRounds; ++round) {
                together.arrive_and_wait();
                qint64 next = 0;
                if (terminal == 0) {
                    prompts.inputAnswers.enqueue(QString::number(newest));
                    prompts.taskAnswers.enqueue(100);
                    outcomes << cancelBill(s).outcome;
                } else {
                    next = closedBill(s);
                    given << next;
                }
                together.arrive_and_wait();
                if (terminal == 1)
                    newest = next;
            }
        });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        QCOMPARE(outcomes.count(CancelOutcome::Cancelled), kRounds);
        QCOMPARE(given.size(), kRounds + 1);
        QCOMPARE(QSet<qint64>(given.begin(), given.end()).size(), kRounds + 1);
        // Only the last number is left in the register.
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")), 1);
    }
};

QTEST_MAIN(TestClosedBillsConcurrency)
#include "tst_closed_bills_concurrency.moc"
