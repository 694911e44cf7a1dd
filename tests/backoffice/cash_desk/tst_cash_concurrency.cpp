// JUX_DB_TEST: four terminals saving collections and handovers into the
// cash book at the same moment: every ledger row points at its own
// collection, every handover pair shares a link no other pair has; two
// terminals changing the same listed movements never double one.
#include "backoffice/cash_desk/cash_entry.h"
#include "backoffice/cash_desk/cash_handover.h"
#include "core/db/query.h"
#include "support/session_fixture.h"
#include "support/terminals.h"

#include <QtTest>

#include <atomic>

using namespace jux;
using namespace jux::test;

namespace {

constexpr int kTerminals = 4;
constexpr int kCollections = 100;
constexpr int kHandovers = 50;

qint64 count(Database &db, const QString &sql)
{
    Query q(db, sql);
    q.exec().next();
    return q.key(QStringLiteral("n"));
}

} // namespace

class TestCashConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void terminalsBookingAtOnce()
    {
        SessionFixture f;
        Database &db = f.db();
        Query(db, QStringLiteral("INSERT INTO Q_Kasa (KASAADI, KASANO) VALUES ('Kasiyer 2', '2')")).exec();
        for (int t = 0; t < kTerminals; ++t) {
            Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup) VALUES (:no, :ad, 'Firma')"))
                .bind(QStringLiteral("no"), QStringLiteral("C%1").arg(t))
                .bind(QStringLiteral("ad"), QStringLiteral("Firma %1").arg(t))
                .exec();
        }
        const TerminalRun run = runTerminals(f.dbf, kTerminals, [](Session &s, int t) {
            const std::optional<CustomerAccount> customer = findCustomer(s.db(), QStringLiteral("Firma %1").arg(t));
            for (int i = 0; i < kCollections; ++i) {
                CashMovement m;
                m.kasa = QStringLiteral("Kasiyer 1");
                m.customer = *customer;
                m.odemetipi = QStringLiteral("NAKIT");
                m.tarih = s.clock->today();
                m.saat = QStringLiteral("12:00:00");
                m.tutar = 10 + i;
                m.detay = QStringLiteral("T%1").arg(t);
                saveCashEntry(s.db(), m);
                if (i % 2 == 0) {
                    Handover h;
                    h.kasaya = QStringLiteral("Kasiyer 2");
                    h.kasadan = QStringLiteral("Kasiyer 1");
                    h.tarih = s.clock->today();
                    h.saat = QStringLiteral("12:00:00");
                    h.tutar = 1000 * (t + 1) + i;
                    h.detay = QStringLiteral("Kasa Devir");
                    saveHandover(s.db(), h);
                }
            }
        });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));

        const QString collections = QStringLiteral("FROM Q_kasa_detay WHERE DOVIZ_ID IS NULL AND CARIHESAP_ID IS NULL");
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n ") + collections), kTerminals * kCollections);
        // Each collection is pointed at by exactly one ledger row of the same
        // customer and amount.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")), kTerminals * kCollections);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay k JOIN Q_Customer_details c "
                                          "ON c.CARIHESAP_ID = k.KAYIT_NO AND c.HESNO = k.AHESAP AND c.Alacak = k.Alacak")),
                 kTerminals * kCollections);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM (SELECT CARIHESAP_ID FROM Q_Customer_details "
                                          "GROUP BY CARIHESAP_ID HAVING count(*) > 1) x")),
                 0);

        const int pairs = kTerminals * kHandovers;
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE DOVIZ_ID IS NOT NULL")), 2 * pairs);
        QCOMPARE(count(db, QStringLiteral("SELECT count(DISTINCT DOVIZ_ID) AS n FROM Q_kasa_detay")), pairs);
        // Each link on exactly two rows: money in on the receiving box, the
        // same amount out of the giving one, and the link its first row's key.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM (SELECT DOVIZ_ID FROM Q_kasa_detay WHERE DOVIZ_ID IS NOT NULL "
                                          "GROUP BY DOVIZ_ID HAVING count(*) = 2 AND sum(Alacak) = sum(Borc) "
                                          "AND max(Alacak) > 0 AND min(KAYIT_NO) = DOVIZ_ID) x")),
                 pairs);
    }

    // Two terminals change the same 30 listed collections of 100 at once,
    // each into a payment of its own amount: every movement is changed by
    // one of them, the other is told and writes nothing. No movement is
    // doubled, and the cash book agrees with the ledger.
    void twoTerminalsChangingTheSameMovements()
    {
        constexpr int kMovements = 30;
        SessionFixture f;
        Database &db = f.db();
        Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup) VALUES ('C1', 'Firma 1', 'Firma')")).exec();
        const CustomerAccount customer = *findCustomer(db, QStringLiteral("Firma 1"));
        auto movement = [&customer](CashKind kind, double amount) {
            CashMovement m;
            m.kind = kind;
            m.kasa = QStringLiteral("Kasiyer 1");
            m.customer = customer;
            m.odemetipi = QStringLiteral("NAKIT");
            m.tarih = QDate(2026, 12, 12);
            m.saat = QStringLiteral("12:00:00");
            m.tutar = amount;
            return m;
        };
        QList<qint64> listed;
        for (int i = 0; i < kMovements; ++i)
            listed << *saveCashEntry(db, movement(CashKind::Tahsilat, 100));

        std::atomic<int> saved[2] = {0, 0};
        const TerminalRun run = runTerminals(f.dbf, 2, [&](Session &s, int t) {
            for (qint64 kayit : listed) {
                if (saveCashEntry(s.db(), movement(CashKind::Tediye, 200 + t), kayit))
                    ++saved[t];
            }
        });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        QCOMPARE(saved[0] + saved[1], kMovements);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), kMovements);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")), kMovements);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay k JOIN Q_Customer_details c "
                                          "ON c.CARIHESAP_ID = k.KAYIT_NO AND c.Borc = k.Borc AND k.Alacak = 0")),
                 kMovements);
        QCOMPARE(count(db, QStringLiteral("SELECT CAST(sum(Borc) AS BIGINT) AS n FROM Q_kasa_detay")),
                 200 * saved[0] + 201 * saved[1]);
    }
};

QTEST_GUILESS_MAIN(TestCashConcurrency)
#include "tst_cash_concurrency.moc"
