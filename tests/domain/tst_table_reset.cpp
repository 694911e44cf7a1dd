// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/table_reset.h"
#include "support/db_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::DbFixture;

namespace {

// Every helper and check in this file filters on this hall, so rows of another hall are never
// counted or touched.
const QString kHall = QStringLiteral("SALON");

// The working rows a table gathers while it is open, and a header that is
// anything but free.
void occupy(Database &db, const QString &masa)
{
    // occupy fills the table's header row with non-free values. The header row must already exist,
    // because an UPDATE on a missing row changes nothing. The later checks expect one header row
    // each for tables 1 and 2.
    Query(db, QStringLiteral("UPDATE Q_master_table SET masaadi = 'Pencere', pax = 4, adisyaz = 1, Adsno = 41, "
                             "servpercent = 10, servtotal = 5, waiter = 'Garson 1', waipwd = '2222', HESADI = 'Ahmet', "
                             "indpercent = 5, indtotal = 12, gelissaat = '19:05:00', today = '2026-12-12', total = 240, "
                             "subtotal = 250, RNK = '255', manser = 3, manindyuz = 2, kuv_tut = 30, ma_baslik = 1, "
                             "on_odeme = 7, harici_kuv_tut = 15 WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("hall"), kHall)
        .bind(QStringLiteral("masa"), masa)
        .exec();
    // Each of the first four working tables gets one row, and Q_disc_bqo and Q_sanal get two each.
    // The neighbour checks below expect exactly these counts.
    const QStringList inserts{
        QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, total) "
                       "VALUES (:hall, :masa, 'C001', 'Mercimek Çorbası', 2, 120)"),
        QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteKodu, ReceteAdi, adet, iade) "
                       "VALUES (:hall, :masa, 'C001', 'Mercimek Çorbası', 1, 1)"),
        QStringLiteral("INSERT INTO Q_master_detay_MA (hall_name, masa, ReceteKodu, ReceteAdi, adet, total) "
                       "VALUES (:hall, :masa, 'C001', 'Mercimek Çorbası', 1, 60)"),
        QStringLiteral("INSERT INTO Q_mars (MADI, YAZ, hall_name, Masa, adet) VALUES ('Künefe', 'TATLI', :hall, :masa, 1)"),
        // Two terminals changed the discount: two markers.
        QStringLiteral("INSERT INTO Q_disc_bqo (waiter, hall_name, masa) VALUES ('Yönetici', :hall, :masa)"),
        QStringLiteral("INSERT INTO Q_disc_bqo (waiter, hall_name, masa) VALUES ('Kasiyer 1', :hall, :masa)"),
        // Two terminals had the payment dialog open.
        QStringLiteral("INSERT INTO Q_sanal (odeme_no, clnum, odeme, tutar, hall_name, Masa) "
                       "VALUES (1, 'TERMINAL-1', 'NAKIT', 100, :hall, :masa)"),
        QStringLiteral("INSERT INTO Q_sanal (odeme_no, clnum, odeme, tutar, hall_name, Masa) "
                       "VALUES (2, 'TERMINAL-2', 'NAKIT', 250, :hall, :masa)"),
    };
    // Every statement binds the same two names. A statement that lacked either placeholder would
    // fail to bind.
    for (const QString &sql : inserts)
        Query(db, sql).bind(QStringLiteral("hall"), kHall).bind(QStringLiteral("masa"), masa).exec();
}

// Table names are spliced into the text with arg, so only the fixed names from this file go in.
// Only the values are bound.
qint64 rowsOf(Database &db, const QString &table, const QString &masa)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM %1 WHERE hall_name = :hall AND masa = :masa").arg(table));
    q.bind(QStringLiteral("hall"), kHall).bind(QStringLiteral("masa"), masa).exec();
    // count(*) always yields exactly one row, so next() reaches it without a check.
    q.next();
    return q.key(QStringLiteral("n"));
}

// The order matters: the first four tables hold one row per table, which the neighbour check takes
// with mid(0, 4).
const QStringList kWorkingTables{QStringLiteral("Q_master_detay"), QStringLiteral("Q_master_delete"),
                                 QStringLiteral("Q_master_detay_MA"), QStringLiteral("Q_mars"),
                                 QStringLiteral("Q_disc_bqo"), QStringLiteral("Q_sanal")};

} // namespace

class TstTableReset : public QObject
{
    Q_OBJECT

private slots:
    void freesTheTable_data();
    void freesTheTable();
    void headerBecomesAFreeTable();
    void undoneWithTheCallersTransaction();
};

// The refund flag drives both keep flags. Tracing the rows: in "close" the header stays and the
// queue goes. In an ad-hoc hall (masaac on) the header row is deleted as well. With a refund
// cancellation the queue and header are both kept, whatever masaac says.
void TstTableReset::freesTheTable_data()
{
    QTest::addColumn<bool>("masaac");
    QTest::addColumn<bool>("refundCancel");
    QTest::addColumn<bool>("headerLeft");
    QTest::addColumn<bool>("queueLeft");

    QTest::newRow("close") << false << false << true << false;
    QTest::newRow("close in an ad-hoc hall: the header goes") << true << false << false << false;
    QTest::newRow("refund cancellation: queue and header stay") << false << true << true << true;
    QTest::newRow("refund cancellation in an ad-hoc hall") << true << true << true << true;
}

void TstTableReset::freesTheTable()
{
    QFETCH(bool, masaac);
    QFETCH(bool, refundCancel);
    QFETCH(bool, headerLeft);
    QFETCH(bool, queueLeft);

    DbFixture f;
    Query(f.db(), QStringLiteral("UPDATE Q_Admin SET masaac = :masaac WHERE hall_name = :hall"))
        .bind(QStringLiteral("masaac"), masaac)
        .bind(QStringLiteral("hall"), kHall)
        .exec();
    occupy(f.db(), QStringLiteral("1"));
    occupy(f.db(), QStringLiteral("2"));

    TableReset how;
    how.keepKitchenQueue = refundCancel;
    how.keepHeaderRow = refundCancel;
    // The table number carries a trailing space, yet every check reads table "1". The test expects
    // the result to be true exactly when the header row is gone.
    QCOMPARE(temizle(f.db(), kHall, QStringLiteral("1 "), how), !headerLeft);

    QCOMPARE(rowsOf(f.db(), QStringLiteral("Q_master_table"), QStringLiteral("1")), qint64(headerLeft ? 1 : 0));
    for (const QString &table : kWorkingTables) {
        // Only Q_master_delete can keep its row, and only when the queue is kept. Every other
        // working row of table 1 goes in every case.
        const bool kept = table == QLatin1String("Q_master_delete") && queueLeft;
        QCOMPARE(rowsOf(f.db(), table, QStringLiteral("1")), qint64(kept ? 1 : 0));
    }
    // The neighbour table keeps everything.
    QCOMPARE(rowsOf(f.db(), QStringLiteral("Q_master_table"), QStringLiteral("2")), qint64(1));
    // Q_disc_bqo is checked on its own because table 2 has two markers there. Q_sanal, also
    // holding two rows, is not among the four tables checked with a count of one.
    QCOMPARE(rowsOf(f.db(), QStringLiteral("Q_disc_bqo"), QStringLiteral("2")), qint64(2));
    for (const QString &table : kWorkingTables.mid(0, 4))
        QCOMPARE(rowsOf(f.db(), table, QStringLiteral("2")), qint64(1));
}

// With no TableReset argument the header row stays, and its money and count columns are expected
// at zero and its text columns empty.
void TstTableReset::headerBecomesAFreeTable()
{
    DbFixture f;
    occupy(f.db(), QStringLiteral("1"));
    temizle(f.db(), kHall, QStringLiteral("1"));

    Query q(f.db(), QStringLiteral("SELECT * FROM Q_master_table WHERE hall_name = :hall AND Masa = '1'"));
    q.bind(QStringLiteral("hall"), kHall).exec();
    QVERIFY(q.next());
    for (const char *column : {"on_odeme", "harici_kuv_tut", "servtotal", "ma_baslik", "kuv_tut", "manser", "manindyuz",
                               "servpercent", "adisyaz", "pax", "Adsno", "indpercent", "subtotal", "indtotal", "total"})
        QVERIFY2(q.num(QLatin1String(column)) == 0, column);
    for (const char *column : {"gelissaat", "waiter", "waipwd", "HESADI"})
        QVERIFY2(q.text(QLatin1String(column)).isEmpty(), column);
    // What the table is, rather than what it held, stays.
    QCOMPARE(q.text(QStringLiteral("masaadi")), QStringLiteral("Pencere"));
    // occupy never sets sira, so it keeps the value it had before. masaadi and RNK were set by
    // occupy and survive the reset.
    QCOMPARE(q.integer(QStringLiteral("sira")), 1);
    QCOMPARE(q.text(QStringLiteral("RNK")), QStringLiteral("255"));
}

// temizle must work inside the caller's transaction. When tx leaves its block without a commit,
// everything it removed is expected back.
void TstTableReset::undoneWithTheCallersTransaction()
{
    DbFixture f;
    occupy(f.db(), QStringLiteral("1"));
    {
        Transaction tx(f.db());
        temizle(f.db(), kHall, QStringLiteral("1"));
        // The deletion is visible on the same connection before the transaction ends.
        QCOMPARE(rowsOf(f.db(), QStringLiteral("Q_master_detay"), QStringLiteral("1")), qint64(0));
    }
    // Every working table has rows again, and the header's waiter is the one occupy wrote.
    for (const QString &table : kWorkingTables)
        QVERIFY(rowsOf(f.db(), table, QStringLiteral("1")) > 0);
    Query q(f.db(), QStringLiteral("SELECT waiter FROM Q_master_table WHERE hall_name = :hall AND Masa = '1'"));
    q.bind(QStringLiteral("hall"), kHall).exec();
    QVERIFY(q.next());
    QCOMPARE(q.text(QStringLiteral("waiter")), QStringLiteral("Garson 1"));
}

QTEST_GUILESS_MAIN(TstTableReset)
#include "tst_table_reset.moc"
