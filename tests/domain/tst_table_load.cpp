// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "domain/table_load.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Hall code shared by the helpers and checks. The header tests only UPDATE, never INSERT, and
// still expect a loaded header, so they rely on the fixture's database already holding a
// Q_master_table row for SALON table 3.
const QString kHall = QStringLiteral("SALON");

// One order line to insert. The defaults (one unit, table "3" in SALON) let a test give only the
// name, or name, adet, total and mal in that order. Designated initializers override masa or hall
// when a line must belong elsewhere.
struct NewLine
{
    QString name;
    double adet = 1;
    double total = 0;
    double mal = 0;
    QString masa = QStringLiteral("3");
    QString hall = QStringLiteral("SALON");
};

qint64 addLine(Database &db, const NewLine &l)
{
    // RETURNING hands back the generated QD_ID in the same statement, so no second query is needed
    // on either backend.
    Query q(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, adet, bfiyat, total, mal) "
                               "VALUES (:hall, :masa, :adi, :adet, :fiyat, :total, :mal) RETURNING QD_ID"));
    // The unit price bfiyat is derived as total / adet: Çay with adet 2 and total 30 gets 15, and
    // a refund of -1 at -15 also gets 15. An adet of 0 binds 0.0 instead of dividing by zero.
    q.bind(QStringLiteral("hall"), l.hall)
        .bind(QStringLiteral("masa"), l.masa)
        .bind(QStringLiteral("adi"), l.name)
        .bind(QStringLiteral("adet"), l.adet)
        .bind(QStringLiteral("fiyat"), l.adet != 0 ? l.total / l.adet : 0.0)
        .bind(QStringLiteral("total"), l.total)
        .bind(QStringLiteral("mal"), l.mal)
        .exec()
        .next();
    // The key lets tests compare the load order against insertion order.
    return q.key(QStringLiteral("QD_ID"));
}

// Adds a row to this hall's Q_master_delete queue for the given table. With iade 0 it is an order
// row with gndr "gonder"; with iade 1 it is a refund row carrying an empty gndr.
void addQueueRow(Database &db, const QString &masa, int iade)
{
    Query(db, QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteKodu, ReceteAdi, adet, gndr, iade) "
                             "VALUES (:hall, :masa, 'I002', 'Köfte', 1, :gndr, :iade)"))
        .bind(QStringLiteral("hall"), kHall)
        .bind(QStringLiteral("masa"), masa)
        .bind(QStringLiteral("gndr"), iade ? QString() : QStringLiteral("gonder"))
        .bind(QStringLiteral("iade"), iade)
        .exec();
}

// Fills the header fields that the button and context tests read. Adsno 1042 and HESADI end up in
// adi_ed and cari_ed. subtotal 230 and total 200 are deliberately unequal, so a check can tell
// which one a value came from.
void setHeader(Database &db, const QString &masa, bool adisyaz, double servpercent = 0)
{
    Query(db, QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1', adisyaz = :adisyaz, Adsno = 1042, "
                             "HESADI = 'Deniz Yılmaz', subtotal = 230, total = 200, servpercent = :servpercent "
                             "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("adisyaz"), adisyaz)
        .bind(QStringLiteral("servpercent"), servpercent)
        .bind(QStringLiteral("hall"), kHall)
        .bind(QStringLiteral("masa"), masa)
        .exec();
}

// Flattens lines to their ReceteAdi so the order can be compared in one QCOMPARE.
QStringList names(const QList<OrderLine> &lines)
{
    QStringList out;
    for (const OrderLine &l : lines)
        out << l.ReceteAdi;
    return out;
}

} // namespace

class TestTableLoad : public QObject
{
    Q_OBJECT

private slots:
    // Sets every header column to a distinct value through one UPDATE and checks each field of
    // TableHeader against it, so a wrong column mapping shows up as a single failing compare.
    void readsEveryHeaderField()
    {
        SessionFixture f;
        Query(f.db(), QStringLiteral(
            "UPDATE Q_master_table SET masaadi = 'Pencere', pax = 4, adisyaz = 1, Adsno = 1042, servpercent = 10, "
            "servtotal = 2.5, waiter = 'Garson 1', waipwd = '2222', HESADI = 'Deniz Yılmaz', indpercent = 5, "
            "indtotal = 11.5, gelissaat = '11:05:00', today = :today, total = 200, subtotal = 230.25, RNK = '255', "
            "manser = 7, manindyuz = 1.5, kuv_tut = 20, ma_baslik = 1, on_odeme = 50, harici_kuv_tut = 5 "
            "WHERE hall_name = 'SALON' AND Masa = '3'"))
            .bind(QStringLiteral("today"), QDateTime(QDate(2026, 12, 12), QTime(11, 5)))
            .exec();
        Query id(f.db(), QStringLiteral("SELECT Q_ID FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '3'"));
        id.exec().next();

        // The table code is passed as "3 " with a trailing blank, yet the header loads and reports
        // Masa as "3". This shows the lookup tolerates surrounding blanks.
        const TableHeader h = readTableHeader(f.db(), kHall, QStringLiteral("3 "));

        QVERIFY(h.loaded);
        QCOMPARE(h.Q_ID, id.key(QStringLiteral("Q_ID")));
        QCOMPARE(h.hall_name, kHall);
        QCOMPARE(h.Masa, QStringLiteral("3"));
        QCOMPARE(h.masaadi, QStringLiteral("Pencere"));
        QCOMPARE(h.pax, 4.0);
        QCOMPARE(h.adisyaz, true);
        QCOMPARE(h.Adsno, 1042);
        QCOMPARE(h.servpercent, 10.0);
        QCOMPARE(h.servtotal, 2.5);
        QCOMPARE(h.waiter, QStringLiteral("Garson 1"));
        QCOMPARE(h.waipwd, QStringLiteral("2222"));
        QCOMPARE(h.HESADI, QStringLiteral("Deniz Yılmaz"));
        QCOMPARE(h.indpercent, 5.0);
        QCOMPARE(h.indtotal, 11.5);
        QCOMPARE(h.gelissaat, QStringLiteral("11:05:00"));
        // today is stored as a date-time at 11:05, but only its date part comes back.
        QCOMPARE(h.today, QDate(2026, 12, 12));
        QCOMPARE(h.total, 200.0);
        QCOMPARE(h.subtotal, 230.25);
        QCOMPARE(h.RNK, QStringLiteral("255"));
        QCOMPARE(h.manser, 7.0);
        QCOMPARE(h.manindyuz, 1.5);
        // sira is not touched by the UPDATE; for this table it is expected to read 3.
        QCOMPARE(h.sira, 3);
        QCOMPARE(h.kuv_tut, 20.0);
        QCOMPARE(h.ma_baslik, true);
        QCOMPARE(h.on_odeme, 50.0);
        QCOMPARE(h.harici_kuv_tut, 5.0);

        // A table with no header row, and the same table code in another hall, both give an
        // unloaded header instead of a failure.
        QVERIFY(!readTableHeader(f.db(), kHall, QStringLiteral("77")).loaded);
        QVERIFY(!readTableHeader(f.db(), QStringLiteral("BAHÇE"), QStringLiteral("3")).loaded);
    }

    void readsTheTablesLinesInEntryOrder()
    {
        SessionFixture f;
        Query(f.db(), QStringLiteral(
            "INSERT INTO Q_master_detay (hall_name, masa, ozellik, ReceteKodu, ReceteAdi, categori, department, mal, "
            "bfiyat, adet, total, yaz, sip_time, sil, fatura, waiter, Adsno) VALUES "
            "('SALON', '3', 'Acılı, soğansız', 'I001', 'Adana Kebap 1.5', 'Yiyecek', 'MUTFAK', 165, 390, 2, 780, 1, "
            "'11:05:07', 17, 'KDV10', 'Garson 1', 1042)"))
            .exec();
        // Keys of the second and third lines, inserted after the raw row, for checking that lines
        // come back in QD_ID order.
        const qint64 second = addLine(f.db(), {QStringLiteral("Ayran")});
        const qint64 third = addLine(f.db(), {QStringLiteral("Adana Kebap 1.5")});
        // Table "30" and hall BAHÇE must both be excluded; "30" catches a match on a code prefix.
        addLine(f.db(), {.name = QStringLiteral("Su"), .masa = QStringLiteral("30")});
        addLine(f.db(), {.name = QStringLiteral("Çay"), .hall = QStringLiteral("BAHÇE")});

        const TableLoad t = loadTable(f.db(), kHall, QStringLiteral("3"));

        QCOMPARE(names(t.masadetay), (QStringList{QStringLiteral("Adana Kebap 1.5"), QStringLiteral("Ayran"),
                                                  QStringLiteral("Adana Kebap 1.5")}));
        // The raw INSERT ran first, so its key is only known to be smaller than the next one.
        QVERIFY(t.masadetay.at(0).QD_ID < second);
        QCOMPARE(t.masadetay.at(1).QD_ID, second);
        QCOMPARE(t.masadetay.at(2).QD_ID, third);

        const OrderLine &l = t.masadetay.at(0);
        QCOMPARE(l.ReceteKodu, QStringLiteral("I001"));
        QCOMPARE(l.ozellik, QStringLiteral("Acılı, soğansız"));
        QCOMPARE(l.adet, 2.0);
        QCOMPARE(l.bfiyat, 390.0);
        QCOMPARE(l.total, 780.0);
        QCOMPARE(l.mal, 165.0);
        QCOMPARE(l.sip_time, QStringLiteral("11:05:07"));
        QCOMPARE(l.yaz, true);
        QCOMPARE(l.waiter, QStringLiteral("Garson 1"));
        QCOMPARE(l.sil, 17);
        QCOMPARE(l.department, QStringLiteral("MUTFAK"));
        QCOMPARE(l.categori, QStringLiteral("Yiyecek"));
        QCOMPARE(l.fatura, QStringLiteral("KDV10"));
        QCOMPARE(l.Adsno, 1042);
        // addLine never sets yaz, so the second line reads false, while the first was written with
        // 1.
        QCOMPARE(t.masadetay.at(1).yaz, false);
    }

    void groupsLinesByNameInTurkishOrder()
    {
        SessionFixture f;
        const QList<NewLine> lines = {
            {QStringLiteral("Su"), 1, 10, 3},
            {QStringLiteral("Çay"), 1, 15, 3},
            {QStringLiteral("İskender"), 1, 320, 140},
            {QStringLiteral("Izgara Köfte"), 1, 230, 95},
            {QStringLiteral("Cacık"), 1, 60, 20},
            {QStringLiteral("Çay"), 2, 30, 6},
            {QStringLiteral("Dondurma"), 1, 80, 25},
            {QStringLiteral("Adana Kebap"), 1, 260, 110},
            {QStringLiteral("Çay"), -1, -15, -3}, // a refunded glass
        };
        // Çay appears three times: 1 + 2 - 1 units, 15 + 30 - 15 total and 3 + 6 - 3 mal. The
        // group therefore sums to adet 2, total 30 and mal 6, with the refund netted in.
        for (const NewLine &l : lines)
            addLine(f.db(), l);

        const TableLoad t = loadTable(f.db(), kHall, QStringLiteral("3"));

        QStringList order;
        for (const OrderLineGroup &g : t.detaytop)
            order << g.ReceteAdi;
        QCOMPARE(order, (QStringList{QStringLiteral("Adana Kebap"), QStringLiteral("Cacık"), QStringLiteral("Çay"),
                                     QStringLiteral("Dondurma"), QStringLiteral("Izgara Köfte"),
                                     QStringLiteral("İskender"), QStringLiteral("Su")}));
        const OrderLineGroup &cay = t.detaytop.at(2);
        QCOMPARE(cay.adet, 2.0);
        QCOMPARE(cay.total, 30.0);
        QCOMPARE(cay.mal, 6.0);
        // Grouping leaves masadetay untouched: all nine rows, refund included.
        QCOMPARE(t.masadetay.size(), lines.size());
    }

    // Expected buttons: btnGonder is on whenever this table has any queue row, order or refund.
    // btnFis is on only when the queue is empty. odeme simply follows the header's adisyaz flag.
    void buttonsFollowQueueAndBill_data()
    {
        QTest::addColumn<int>("orderRows");
        QTest::addColumn<int>("refundRows");
        QTest::addColumn<bool>("adisyaz");
        QTest::addColumn<bool>("gonder");
        QTest::addColumn<bool>("fis");
        QTest::addColumn<bool>("odeme");
        QTest::newRow("nothing queued, bill not printed") << 0 << 0 << false << false << true << false;
        QTest::newRow("nothing queued, bill printed") << 0 << 0 << true << false << true << true;
        QTest::newRow("lines queued, bill not printed") << 2 << 0 << false << true << false << false;
        QTest::newRow("lines queued, bill printed") << 1 << 0 << true << true << false << true;
        QTest::newRow("only a refund row queued") << 0 << 1 << false << true << false << false;
    }

    void buttonsFollowQueueAndBill()
    {
        QFETCH(int, orderRows);
        QFETCH(int, refundRows);
        QFETCH(bool, adisyaz);
        QFETCH(bool, gonder);
        QFETCH(bool, fis);
        QFETCH(bool, odeme);

        SessionFixture f;
        setHeader(f.db(), QStringLiteral("3"), adisyaz);
        addLine(f.db(), {QStringLiteral("Köfte"), 1, 230});
        for (int i = 0; i < orderRows; ++i)
            addQueueRow(f.db(), QStringLiteral("3"), 0);
        for (int i = 0; i < refundRows; ++i)
            addQueueRow(f.db(), QStringLiteral("3"), 1);
        // A queued row for table 4 must not count toward table 3's kuyruk or buttons.
        addQueueRow(f.db(), QStringLiteral("4"), 0); // another table's queue

        const TableLoad t = loadTable(f.db(), kHall, QStringLiteral("3"));

        // kuyruk counts order and refund rows alike.
        QCOMPARE(t.kuyruk, qint64(orderRows + refundRows));
        QCOMPARE(t.butonlar.btnGonder, gonder);
        QCOMPARE(t.butonlar.btnFis, fis);
        QCOMPARE(t.butonlar.odeme, odeme);
    }

    // The lines sum to 150 + 50 - 25 = 175, and 10 % of that gives 17.5. A percentage of 0 gives
    // 0.
    void serviceAmountFromTheLines_data()
    {
        QTest::addColumn<double>("servpercent");
        QTest::addColumn<double>("servis_yuz");
        QTest::newRow("percentage set") << 10.0 << 17.5;
        QTest::newRow("no percentage") << 0.0 << 0.0;
    }

    void serviceAmountFromTheLines()
    {
        QFETCH(double, servpercent);
        QFETCH(double, servis_yuz);
        SessionFixture f;
        // The header's totals (200/230) differ from the lines' 175 on
        // purpose: the amount is taken from the lines.
        setHeader(f.db(), QStringLiteral("3"), false, servpercent);
        addLine(f.db(), {QStringLiteral("Köfte"), 1, 150});
        addLine(f.db(), {QStringLiteral("Çay"), 2, 50});
        addLine(f.db(), {QStringLiteral("Çay"), -1, -25});
        QCOMPARE(loadTable(f.db(), kHall, QStringLiteral("3")).servis_yuz, servis_yuz);
    }

    // Loading a table must run a fixed number of statements. One line and 31 lines plus a queue
    // row cost the same, which rules out a query per line or per group.
    void statementsDoNotGrowWithTheLines()
    {
        SessionFixture f;
        addLine(f.db(), {QStringLiteral("Köfte"), 1, 230});
        qint64 before = f.db().statementCount();
        loadTable(f.db(), kHall, QStringLiteral("3"));
        const qint64 oneLine = f.db().statementCount() - before;

        for (int i = 0; i < 30; ++i)
            addLine(f.db(), {QStringLiteral("Ürün %1").arg(i), 1, 10});
        addQueueRow(f.db(), QStringLiteral("3"), 0);
        before = f.db().statementCount();
        loadTable(f.db(), kHall, QStringLiteral("3"));
        QCOMPARE(f.db().statementCount() - before, oneLine);
    }

    // masa_yenile reads the hall and table from ctx.pos_ed and ctx.masano and writes the loaded
    // table back into the same context.
    void masaYenileFillsTheWorkingContext()
    {
        SessionFixture f;
        setHeader(f.db(), QStringLiteral("3"), true, 10);
        addLine(f.db(), {QStringLiteral("Köfte"), 1, 150});
        addLine(f.db(), {QStringLiteral("Köfte"), 1, 50});
        addQueueRow(f.db(), QStringLiteral("3"), 0);
        WorkingContext &c = f.s.ctx;
        c.pos_ed = kHall;
        c.masano = QStringLiteral("3");

        masa_yenile(f.s);

        QVERIFY(c.masahar.loaded);
        QCOMPARE(c.masahar.Masa, QStringLiteral("3"));
        QCOMPARE(c.adi_ed, 1042);
        QCOMPARE(c.cari_ed, QStringLiteral("Deniz Yılmaz"));
        // toplam_ed takes the header's subtotal (230), not its total (200).
        QCOMPARE(c.toplam_ed, 230.0);
        QCOMPARE(c.masadetay.size(), 2);
        QCOMPARE(c.detaytop.size(), 1);
        // Both Köfte lines fold into one group: 150 + 50 = 200. That sum, not the header, is what
        // the 10 % service amount at the end uses.
        QCOMPARE(c.detaytop.at(0).total, 200.0);
        QVERIFY(c.butonlar.has_value());
        // One order row is queued, so btnGonder is on and btnFis off. odeme is on because adisyaz
        // was set.
        QCOMPARE(c.butonlar->btnGonder, true);
        QCOMPARE(c.butonlar->btnFis, false);
        QCOMPARE(c.butonlar->odeme, true);
        // A reload shows the service amount as a click does, from the
        // lines at the header's percentage: after a service change or a
        // transfer the panel tells the amount at once.
        QCOMPARE(c.servis_yuz, 20.0);
    }

    // With no table code, masa_yenile must touch no database at all. It must still clear every
    // field the previous load filled, including a servis_yuz set by hand afterwards.
    void masaYenileWithoutATableEmptiesThePanel()
    {
        SessionFixture f;
        setHeader(f.db(), QStringLiteral("3"), true);
        addLine(f.db(), {QStringLiteral("Köfte"), 1, 150});
        WorkingContext &c = f.s.ctx;
        c.pos_ed = kHall;
        c.masano = QStringLiteral("3");
        masa_yenile(f.s);
        c.servis_yuz = 15;
        QVERIFY(c.masahar.loaded && c.butonlar.has_value());

        c.masano.clear();
        const qint64 before = f.db().statementCount();
        masa_yenile(f.s);

        // An equal statement count proves the empty-code path issues no query.
        QCOMPARE(f.db().statementCount(), before);
        QVERIFY(!c.masahar.loaded);
        QVERIFY(c.masadetay.isEmpty());
        QVERIFY(c.detaytop.isEmpty());
        QVERIFY(!c.butonlar.has_value());
        QCOMPARE(c.adi_ed, 0);
        QVERIFY(c.cari_ed.isEmpty());
        QCOMPARE(c.toplam_ed, 0.0);
        QCOMPARE(c.servis_yuz, 0.0);
    }
};

QTEST_GUILESS_MAIN(TestTableLoad)
#include "tst_table_load.moc"
