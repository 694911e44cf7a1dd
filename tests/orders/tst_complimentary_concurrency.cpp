// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Two terminals close a complimentary bill of 30 at the same moment, each
// on its own table of one customer whose budget is 100 with 70 used; both
// have passed the budget check when they book. One closes; the other gets
// the budget dialog and books nothing; 100 is used.
#include "core/db/query.h"
#include "domain/table_load.h"
#include "orders/complimentary_close.h"
#include "support/bill_data.h"
#include "support/open_tables.h"
#include "support/terminals.h"

#include <QtTest>
#include <chrono>
#include <condition_variable>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");
const QString kCustomer = QStringLiteral("Deniz Turizm Ltd. Şti.");

// Holds each terminal back until both have reached it, or five seconds.
class Meeting
{
public:
    void arrive()
    {
        std::unique_lock<std::mutex> l(m_lock);
        ++m_arrived;
        m_all.notify_all();
        m_all.wait_for(l, std::chrono::seconds(5), [this] { return m_arrived >= 2; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_all;
    int m_arrived = 0;
};

} // namespace

class TestComplimentaryConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void bothSpendTheLastPartOfOneBudget();
};

void TestComplimentaryConcurrency::bothSpendTheLastPartOfOneBudget()
{
    DbFixture dbf;
    Database &db = dbf.db();
    Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, garson_maxodenmez, garson_maxodenmez1, aktif) "
                             "VALUES ('C0002', :h, 'Firma', 100, 70, 1)"))
        .bind(QStringLiteral("h"), kCustomer)
        .exec();
    for (const QString &table : {QStringLiteral("1"), QStringLiteral("2")}) {
        occupyTable(db, kHall, table, 1);
        Query(db, QStringLiteral("UPDATE Q_master_table SET HESADI = :h, indtotal = 30, subtotal = 30 "
                                 "WHERE hall_name = 'SALON' AND Masa = :m"))
            .bind(QStringLiteral("h"), kCustomer)
            .bind(QStringLiteral("m"), table)
            .exec();
        billTable(db, kHall, table);
    }

    Meeting meeting;
    CloseOutcome outcome[2] = {CloseOutcome::NoTable, CloseOutcome::NoTable};
    const TerminalRun run = runTerminals(dbf, 2, [&](Session &s, int i) {
        s.ctx.pos_ed = kHall;
        s.ctx.masano = QString::number(i + 1);
        s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        masa_yenile(s);
        // The reason is asked after the budget check: both have passed it.
        static_cast<ScriptedPrompts *>(s.prompts)->onOdenmezDetay = [&] { meeting.arrive(); };
        outcome[i] = btn_ikramClick(s).outcome;
    });
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));

    const int winner = outcome[0] == CloseOutcome::Closed ? 0 : 1;
    const int loser = 1 - winner;
    QCOMPARE(int(outcome[winner]), int(CloseOutcome::Closed));
    QCOMPARE(int(outcome[loser]), int(CloseOutcome::LimitExceeded));
    QCOMPARE(run.prompts.at(winner).reasonDialogs, 1);
    QCOMPARE(run.prompts.at(loser).reasonDialogs, 1);
    QVERIFY(run.prompts.at(winner).taskDialogs.isEmpty());
    QCOMPARE(run.prompts.at(loser).taskDialogs.size(), 1);
    QCOMPARE(run.prompts.at(loser).taskDialogs.first().instruction,
             QStringLiteral("Tanımlı Ödenmez-Ikram Kredi Bakiyesi Yetersiz.. işlem Başarısız"));

    Query used(db, QStringLiteral("SELECT garson_maxodenmez1 FROM Q_Customer WHERE HESNO = 'C0002'"));
    used.exec().next();
    QCOMPARE(used.num(QStringLiteral("garson_maxodenmez1")), 100.0);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE islem = 'IKRAM'")), 1);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")), 2);
    const QString open = QString::number(loser + 1);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE masa = '%1'").arg(open)), 1);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 1);
}

QTEST_GUILESS_MAIN(TestComplimentaryConcurrency)
#include "tst_complimentary_concurrency.moc"
