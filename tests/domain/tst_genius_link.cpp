// JUX_DB_TEST: the Genius3 link on both engines, the stand-in on the same
// engine as the program's database.
#include "core/db/query.h"
#include "core/db/text_columns.h"
#include "domain/genius_link.h"
#include "juxpos-db/genius3_standin.h"
#include "support/genius_stand_in.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::GeniusStandIn;
using jux::test::SessionFixture;

class TestGeniusLink : public QObject
{
    Q_OBJECT

private slots:
    // What Q_IBM_ENT.FK_IP_NUM names.
    void targetFromTheServerColumn_data()
    {
        QTest::addColumn<QString>("fkIpNum");
        QTest::addColumn<QString>("target");
        // A relative file name is joined to the working folder given as the second argument (/work
        // here); an absolute path is kept as it is.
        QTest::newRow("a file in the working folder") << "genius3.db" << "sqlite /work/genius3.db";
        QTest::newRow("a file elsewhere") << "/data/G3.DB" << "sqlite /data/G3.DB";
        // Spaces around the value are trimmed. A bare host gets port 5432, database Genius3 and
        // user jux.
        QTest::newRow("a server") << " 10.0.0.5 " << "postgres 10.0.0.5:5432/Genius3 jux";
        QTest::newRow("a server and port") << "10.0.0.5:5433" << "postgres 10.0.0.5:5433/Genius3 jux";
        // Host, port and database are each taken as written; the user is still jux.
        QTest::newRow("a server, port and database") << "g3host:6000/merkez" << "postgres g3host:6000/merkez jux";
        // An empty name after the slash falls back to Genius3, and the port still defaults to
        // 5432.
        QTest::newRow("an empty database name") << "g3host/" << "postgres g3host:5432/Genius3 jux";
    }

    void targetFromTheServerColumn()
    {
        QFETCH(QString, fkIpNum);
        QFETCH(QString, target);
        const ConnectionTarget t = geniusTarget(fkIpNum, QStringLiteral("/work"));
        // Renders either engine's target as one string, so each data row needs a single QCOMPARE.
        const QString shown = t.engine == Engine::Sqlite
            ? QStringLiteral("sqlite %1").arg(t.sqliteFile)
            : QStringLiteral("postgres %1:%2/%3 %4").arg(t.host).arg(t.port).arg(t.database, t.user);
        QCOMPARE(shown, target);
    }

    // The link follows the first Q_IBM_ENT row, and is closed when that
    // names nothing or nothing reachable.
    void connectsWhereTheFirstRowPoints()
    {
        SessionFixture f;
        GeniusStandIn genius(f.dbf, &f.s, true);
        // With no Q_IBM_ENT row at all, the link does not open.
        QVERIFY(!connectGeniusLink(f.s)); // no row at all
        genius.linkFrom(f.db());
        Query(f.db(), QStringLiteral("INSERT INTO Q_IBM_ENT (FK_IP_NUM) VALUES ('')")).exec();
        QVERIFY(connectGeniusLink(f.s));
        Query cards(*f.s.ibmdata, QStringLiteral("SELECT count(*) AS n FROM STOCK_CARD"));
        QVERIFY(cards.exec().next());
        QCOMPARE(cards.integer(QStringLiteral("n")), 28);

        for (const QString &server : {QString(), QStringLiteral("yok.db")}) {
            // Changes only the row with the lowest Q_I, the one treated as first. A null value and
            // a missing file named yok.db must each leave the link closed.
            Query(f.db(), QStringLiteral("UPDATE Q_IBM_ENT SET FK_IP_NUM = :s WHERE Q_I = (SELECT min(Q_I) FROM Q_IBM_ENT)"))
                .bind(QStringLiteral("s"), server)
                .exec();
            QVERIFY(!connectGeniusLink(f.s));
            // A failed connect also closes ibmdata; it does not keep the connection from the
            // previous step.
            QVERIFY(!f.s.ibmdata->isOpen());
        }
    }

    // The stand-in's text columns are cut to their widths by Query, as the
    // program's own; what the grids' editors hold comes from the schema.
    void standInWidthsAndColumnKinds()
    {
        SessionFixture f;
        GeniusStandIn genius(f.dbf, &f.s);
        Database &g = genius.db();
        // The values are 30, 60 and 30 characters long. They come back cut to 24, 50 and 24.
        Query(g, QStringLiteral("INSERT INTO CHECK_LINE (ID, FK_CHECK_HEADER, STOCK_CODE, DESCRIPTION, BARCODE) "
                                "VALUES (1, 7, :code, :d, :b)"))
            .bind(QStringLiteral("code"), QString(30, u'K'))
            .bind(QStringLiteral("d"), QString(60, u'ç'))
            .bind(QStringLiteral("b"), QString(30, u'8'))
            .exec();
        Query line(g, QStringLiteral("SELECT STOCK_CODE, DESCRIPTION, BARCODE FROM CHECK_LINE"));
        QVERIFY(line.exec().next());
        QCOMPARE(line.text(QStringLiteral("STOCK_CODE")), QString(24, u'K'));
        // The width counts characters, not bytes: 60 two-byte ç characters come back as 50
        // characters.
        QCOMPARE(line.text(QStringLiteral("DESCRIPTION")), QString(50, u'ç'));
        QCOMPARE(line.text(QStringLiteral("BARCODE")), QString(24, u'8'));

        // Each entry gives a table, a column and the expected kind. A column the schema lacks,
        // such as nosuch, is Other.
        const QList<std::tuple<const char *, const char *, ColumnKind>> kinds = {
            {"Q_admin_c", "clnum", ColumnKind::Text},       {"Q_admin_c", "kritik", ColumnKind::Flag},
            {"Q_admin_c", "kolon", ColumnKind::Number},     {"Q_admin_c", "ID_MS", ColumnKind::Whole},
            {"Q_IBM_ENT", "FK_POS", ColumnKind::Whole},     {"Q_Sube", "tarih", ColumnKind::DateTime},
            {"CHECK_HEADER", "GROSS_TOTAL", ColumnKind::Number}, {"q_items", "resim", ColumnKind::Other},
            {"Q_admin_c", "nosuch", ColumnKind::Other}};
        for (const auto &[table, column, kind] : kinds)
            QVERIFY2(columnKind(QLatin1String(table), QLatin1String(column)) == kind, column);
        QCOMPARE(columnWidth(QStringLiteral("folioextra"), QStringLiteral("odano")), 10);
        QCOMPARE(columnWidth(QStringLiteral("exchanget"), QStringLiteral("kisa")), 10);
    }

    // Genius3 closes a check by giving it a transaction; its table number is
    // then offered again by the export's query.
    void checksCloseAsGenius3ClosesThem()
    {
        SessionFixture f;
        GeniusStandIn genius(f.dbf, &f.s);
        Database &g = genius.db();
        Query(g, QStringLiteral("INSERT INTO CHECK_HEADER (ID, TABLE_NUM, GROSS_TOTAL) VALUES (501, 3, 120.5), (502, 1, 80)")).exec();
        // Only the first close of an existing check returns a nonzero value, and the values rise:
        // 501 gets 1, a repeat or the unknown 999 gets 0, and 502 then gets 2.
        QCOMPARE(genius3::closeCheck(g, 501), 1);
        QCOMPARE(genius3::closeCheck(g, 501), 0);
        QCOMPARE(genius3::closeCheck(g, 999), 0);
        QCOMPARE(genius3::closeCheck(g, 502), 2);
        // Both checks now have a transaction. Ordered by TABLE_NUM, check 502 on table 1 comes
        // first with its gross total of 80.
        Query closed(g, QStringLiteral("SELECT * FROM CHECK_HEADER WHERE TABLE_NUM <> 0 AND FK_TRANSACTION_HEADER IS NOT NULL "
                                       "ORDER BY TABLE_NUM"));
        QVERIFY(closed.exec().next());
        QCOMPARE(closed.integer(QStringLiteral("TABLE_NUM")), 1);
        QCOMPARE(closed.num(QStringLiteral("GROSS_TOTAL")), 80.0);
    }
};

QTEST_GUILESS_MAIN(TestGeniusLink)
#include "tst_genius_link.moc"
