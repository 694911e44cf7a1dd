// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The grids' sources on a real database: a statement read with its values
// bound, a table's rows edited and saved, and the lists of drop-down
// columns.
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "widgets/bound_query_model.h"
#include "widgets/bound_table_model.h"
#include "widgets/grid_lookup.h"
#include "support/bill_data.h"
#include "support/connection_cut.h"
#include "support/db_fixture.h"
#include "support/printout.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

void run(Database &db, const QString &sql)
{
    Query(db, sql).exec();
}

// Bill-register rows across three days, one of them late in the evening.
void registerRows(Database &db)
{
    run(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tarih, saat, tutar) VALUES "
                           "(1, 'NAKIT', '2026-12-11 23:59:00', '23:59:00', 10), "
                           "(2, 'NAKIT', '2026-12-12 00:00:00', '00:00:00', 20), "
                           "(3, 'KREDI KARTI', '2026-12-12 21:30:05', '21:30:05', 30.5), "
                           "(4, 'NAKIT', '2026-12-13 00:00:00', '00:00:00', 40)"));
}

QStringList column(const QAbstractItemModel &m, const QString &field)
{
    const auto *sql = qobject_cast<const QSqlQueryModel *>(&m);
    const int c = sql->record().indexOf(field);
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.data(m.index(r, c)).toString();
    return out;
}

} // namespace

class TestBoundModels : public QObject
{
    Q_OBJECT

private slots:
    // A day is chosen by bound dates, whatever time its rows carry; new
    // values for the same statement give another day's rows.
    void statementWithBoundDates()
    {
        DbFixture db;
        registerRows(db.db());
        BoundQueryModel rows(db.db());
        const QDate day(2026, 12, 12);
        rows.setStatement(QStringLiteral("SELECT * FROM Q_adisyon WHERE tarih >= :gun AND tarih < :ertesi "
                                         "AND islem <> :k ORDER BY adisyon DESC"),
                          {{QStringLiteral("gun"), day}, {QStringLiteral("ertesi"), day.addDays(1)},
                           {QStringLiteral("k"), QStringLiteral("KREDI")}});
        rows.select();
        QCOMPARE(column(rows, QStringLiteral("adisyon")), (QStringList{"3", "2"}));
        QCOMPARE(rows.data(rows.index(0, rows.record().indexOf(QStringLiteral("tutar")))).toDouble(), 30.5);

        rows.setBinds({{QStringLiteral("gun"), day.addDays(1)}, {QStringLiteral("ertesi"), day.addDays(2)},
                       {QStringLiteral("k"), QStringLiteral("KREDI")}});
        rows.select();
        QCOMPARE(column(rows, QStringLiteral("adisyon")), QStringList{"4"});
    }

    // A value that looks like SQL stays a value.
    void valuesAreNeverPasted()
    {
        DbFixture db;
        registerRows(db.db());
        BoundQueryModel rows(db.db());
        rows.setStatement(QStringLiteral("SELECT * FROM Q_adisyon WHERE islem = :i"),
                          {{QStringLiteral("i"), QStringLiteral("NAKIT' OR '1' = '1")}});
        rows.select();
        QCOMPARE(rows.rowCount(), 0);
        QCOMPARE(countOf(db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")), 4);
    }

    // More rows than a driver hands over at once are all there, and no read
    // is left open on the connection.
    void everyRowIsFetched()
    {
        DbFixture db;
        {
            Transaction tx(db.db());
            for (int i = 1; i <= 700; ++i)
                Query(db.db(), QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tutar) VALUES (:a, 'NAKIT', 1)"))
                    .bind(QStringLiteral("a"), i)
                    .exec();
            tx.commit();
        }
        BoundQueryModel rows(db.db());
        rows.setStatement(QStringLiteral("SELECT adisyon FROM Q_adisyon ORDER BY adisyon"));
        rows.select();
        QCOMPARE(rows.rowCount(), 700);
        QVERIFY(!rows.canFetchMore());
        // Another connection writes while the rows are on screen.
        auto other = db.openSecond();
        run(*other, QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem) VALUES (701, 'NAKIT')"));
        QCOMPARE(rows.data(rows.index(699, 0)).toInt(), 700);
    }

    // A statement the database refuses throws the person's text and leaves
    // the model empty; the detail goes to the log.
    void refusedStatementThrows()
    {
        DbFixture db;
        registerRows(db.db());
        BoundQueryModel rows(db.db());
        rows.setStatement(QStringLiteral("SELECT * FROM Q_adisyon"));
        rows.select();
        QCOMPARE(rows.rowCount(), 4);
        rows.setStatement(QStringLiteral("SELECT * FROM Q_nowhere WHERE a = :a"), {{QStringLiteral("a"), 1}});
        bool thrown = false;
        try {
            rows.select();
        } catch (const DbError &e) {
            thrown = true;
            QVERIFY2(e.message().startsWith(QStringLiteral("Veritabanı Hatası")), qPrintable(e.message()));
        }
        QVERIFY(thrown);
        QCOMPARE(rows.rowCount(), 0);
        QVERIFY(fileContents(db.logFile()).contains("Q_nowhere"));
        // A parameter left without a value is the program's fault, said so.
        rows.setStatement(QStringLiteral("SELECT * FROM Q_adisyon WHERE adisyon = :a"));
        QVERIFY_THROWS_EXCEPTION(DbError, rows.select());
    }

    // The first read of a grid after the server dropped every connection
    // (a restart) finds the old connection broken: it is opened again and
    // the read repeated, so the grid shows its rows instead of the
    // person's error and an empty list.
    void gridReadAfterServerRestart()
    {
        if (DbFixture::engineUnderTest() == Engine::Sqlite)
            QSKIP("an SQLite connection is a file handle; no server restarts under it");
        DbFixture db;
        registerRows(db.db());
        BoundQueryModel rows(db.db());
        rows.setStatement(QStringLiteral("SELECT adisyon FROM Q_adisyon WHERE islem = :i ORDER BY adisyon"),
                          {{QStringLiteral("i"), QStringLiteral("NAKIT")}});
        BoundTableModel table(db.db(), QStringLiteral("Q_adisyon"));
        for (int cut = 1; cut <= 2; ++cut) {
            cutServerConnections(db);
            if (cut == 1) {
                rows.select();
                QCOMPARE(column(rows, QStringLiteral("adisyon")), (QStringList{"1", "2", "4"}));
            } else {
                QVERIFY2(table.select(), qPrintable(table.lastError().text()));
                QCOMPARE(table.rowCount(), 4);
            }
            QCOMPARE(db.db().reconnects(), cut);
        }
    }

    // The table's rows under a condition with bound values; changes are held
    // until posted, then read back as the database stores them.
    void tableRowsEditedAndPosted()
    {
        DbFixture db;
        BoundTableModel types(db.db(), QStringLiteral("Q_Odemetipi"));
        types.setCondition(QStringLiteral("POS = :pos AND odemetipi <> :k"),
                           {{QStringLiteral("pos"), 1}, {QStringLiteral("k"), QStringLiteral("KREDI")}});
        types.load();
        QCOMPARE(column(types, QStringLiteral("odemetipi")), (QStringList{"NAKIT", "KREDI KARTI"}));

        const int sira = types.record().indexOf(QStringLiteral("SIRA"));
        const int fis = types.record().indexOf(QStringLiteral("FIS"));
        QVERIFY(types.setData(types.index(1, sira), 7.0));
        QVERIFY(types.setData(types.index(1, fis), 1));
        QVERIFY(types.isPending(1));
        QVERIFY(!types.isPending(0));
        // Held, not written.
        QCOMPARE(countOf(db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Odemetipi WHERE SIRA = 7")), 0);
        QString refusal;
        QVERIFY2(types.post(&refusal), qPrintable(refusal));
        QVERIFY(!types.isDirty());
        QCOMPARE(countOf(db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Odemetipi WHERE SIRA = 7 AND FIS = 1 "
                                                 "AND odemetipi = 'KREDI KARTI'")),
                 1);
        QCOMPARE(column(types, QStringLiteral("SIRA")), (QStringList{"1", "7"}));
    }

    // A new row gets its key from the database and the columns it was not
    // given their defaults.
    void newRowTakesItsKey()
    {
        DbFixture db;
        BoundTableModel types(db.db(), QStringLiteral("Q_Odemetipi"));
        types.load();
        QVERIFY(types.insertRows(0, 1));
        QVERIFY(types.setData(types.index(0, types.record().indexOf(QStringLiteral("odemetipi"))),
                              QStringLiteral("YEMEK KARTI")));
        QString refusal;
        QVERIFY2(types.post(&refusal), qPrintable(refusal));
        QCOMPARE(types.rowCount(), 4);
        QCOMPARE(column(types, QStringLiteral("odemetipi")).last(), QStringLiteral("YEMEK KARTI"));
        QVERIFY(types.data(types.index(3, types.record().indexOf(QStringLiteral("auto_no")))).toLongLong() > 3);
        QCOMPARE(countOf(db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Odemetipi WHERE odemetipi = 'YEMEK KARTI' "
                                                 "AND SIRA = 0 AND POS = 0")),
                 1);
    }

    // What the database refuses is said in its own words; the change stays
    // held for correcting, and cancelling drops it.
    void refusalKeepsTheChange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        // The payment type's name is unique.
        QTest::newRow("duplicate name") << QStringLiteral("odemetipi") << QVariant(QStringLiteral("NAKIT"));
        // An amount column holds a number; none is no value at all.
        QTest::newRow("no number") << QStringLiteral("SIRA") << QVariant();
    }
    void refusalKeepsTheChange()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        DbFixture db;
        BoundTableModel types(db.db(), QStringLiteral("Q_Odemetipi"));
        types.load();
        const int c = types.record().indexOf(field);
        QVERIFY(types.setData(types.index(1, c), value));
        QString refusal;
        QVERIFY(!types.post(&refusal));
        QVERIFY(!refusal.isEmpty());
        QVERIFY(types.isPending(1));
        QCOMPARE(types.data(types.index(1, c)), value.isNull() ? QVariant() : value);
        types.cancel();
        QVERIFY(!types.isDirty());
        QCOMPARE(column(types, QStringLiteral("odemetipi")), (QStringList{"NAKIT", "KREDI KARTI", "KREDI"}));
        QVERIFY(fileContents(db.logFile()).contains("Q_Odemetipi"));
    }

    // Removing a row is saved like any change.
    void rowRemoved()
    {
        DbFixture db;
        BoundTableModel types(db.db(), QStringLiteral("Q_Odemetipi"));
        types.load();
        QVERIFY(types.removeRows(2, 1));
        QString refusal;
        QVERIFY(types.post(&refusal));
        QCOMPARE(column(types, QStringLiteral("odemetipi")), (QStringList{"NAKIT", "KREDI KARTI"}));
        QCOMPARE(countOf(db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Odemetipi")), 2);
    }

    // The lists of drop-down columns: fixed, or another table's rows read
    // again at each reload with their values bound.
    void lookupLists()
    {
        DbFixture db;
        auto fixed = GridLookup::fixed({QStringLiteral("B"), QStringLiteral("A")});
        fixed->reload(db.db());
        QCOMPARE(fixed->choices().size(), 2);
        QCOMPARE(fixed->textFor(QStringLiteral("A")), QStringLiteral("A"));

        auto types = GridLookup::query(
            QStringLiteral("SELECT auto_no, odemetipi FROM Q_Odemetipi WHERE POS = :pos AND odemetipi <> :k ORDER BY SIRA"),
            QStringLiteral("auto_no"), QStringLiteral("odemetipi"),
            {{QStringLiteral("pos"), 1}, {QStringLiteral("k"), QStringLiteral("KREDI")}});
        types->reload(db.db());
        QCOMPARE(types->choices().size(), 2);
        QCOMPARE(types->textFor(2), QStringLiteral("KREDI KARTI"));
        QCOMPARE(types->indexOf(QVariant(qint64(2))), 1);
        // A value no longer offered shows as it is stored.
        QCOMPARE(types->textFor(99), QStringLiteral("99"));
        run(db.db(), QStringLiteral("INSERT INTO Q_Odemetipi (odemetipi, SIRA, POS) VALUES ('YEMEK KARTI', 0, 1)"));
        types->reload(db.db());
        QCOMPARE(types->choices().first().text, QStringLiteral("YEMEK KARTI"));
    }
};

QTEST_MAIN(TestBoundModels)
#include "tst_bound_models.moc"
