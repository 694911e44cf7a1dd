// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "mainscreen/favourites.h"
#include "mainscreen/repeat_line.h"
#include "mainscreen/shortcut_line.h"
#include "mainscreen/timed_game.h"
#include "kitchen_queue_fixture.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// One Q_master_detay row as linesOfTable1 reads it and insertLine writes it. Defaults are zero,
// empty and false, so builders such as adanaKebap set only what a test needs. QD_ID is filled only
// on reading: insertLine ignores it and returns the id the database gave.
struct StoredLine
{
    qint64 QD_ID = 0;
    // insertLine binds sil as given. A repeat or favourite gives its new rows the line counter's
    // next value, as when repeatLine starts the counter at 41 and then finds 42 on both new rows.
    qint64 sil = 0;
    QString ReceteKodu, ReceteAdi, ozellik, categori, department, fatura, waiter, sip_time;
    double mal = 0, bfiyat = 0, adet = 0, total = 0;
    bool yaz = false;
};

// Reads every row of the kHall hall's table "1" in QD_ID order, so list positions follow insertion
// order. repeatLine's lines.at(3) and lines.at(4) depend on this. Rows written for table "2" are
// left out.
QList<StoredLine> linesOfTable1(Database &db)
{
    Query q(db, QStringLiteral("SELECT * FROM Q_master_detay WHERE hall_name = :hall AND masa = :masa ORDER BY QD_ID"));
    q.bind(QStringLiteral("hall"), kHall).bind(QStringLiteral("masa"), QStringLiteral("1")).exec();
    QList<StoredLine> out;
    while (q.next()) {
        StoredLine l;
        l.QD_ID = q.key(QStringLiteral("QD_ID"));
        l.sil = q.key(QStringLiteral("sil"));
        l.ReceteKodu = q.text(QStringLiteral("ReceteKodu"));
        l.ReceteAdi = q.text(QStringLiteral("ReceteAdi"));
        l.ozellik = q.text(QStringLiteral("ozellik"));
        l.categori = q.text(QStringLiteral("categori"));
        l.department = q.text(QStringLiteral("department"));
        l.fatura = q.text(QStringLiteral("fatura"));
        l.waiter = q.text(QStringLiteral("waiter"));
        l.sip_time = q.text(QStringLiteral("sip_time"));
        l.mal = q.num(QStringLiteral("mal"));
        l.bfiyat = q.num(QStringLiteral("bfiyat"));
        l.adet = q.num(QStringLiteral("adet"));
        l.total = q.num(QStringLiteral("total"));
        l.yaz = q.flag(QStringLiteral("yaz"));
        out << l;
    }
    return out;
}

// Reads SILME_NO from Q_SETUP. The tests compare it with the sil returned by a shortcut, and check
// that it stays unchanged when nothing is added.
qint64 lineCounter(Database &db)
{
    return count(db, QStringLiteral("SELECT SILME_NO AS n FROM Q_SETUP"));
}

// The UPDATE has no WHERE, so it sets SILME_NO on every Q_SETUP row.
void setLineCounter(Database &db, qint64 value)
{
    Query(db, QStringLiteral("UPDATE Q_SETUP SET SILME_NO = :n")).bind(QStringLiteral("n"), value).exec();
}

// Also sets adisyaz to 1, so headerTotals can see a shortcut line clear it again.
void setTotals(Database &db, double total, double subtotal, double kuvTut)
{
    Query(db, QStringLiteral("UPDATE Q_master_table SET total = :total, subtotal = :subtotal, kuv_tut = :kuv, "
                             "adisyaz = 1 WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("total"), total)
        .bind(QStringLiteral("subtotal"), subtotal)
        .bind(QStringLiteral("kuv"), kuvTut)
        .bind(QStringLiteral("hall"), kHall)
        .bind(QStringLiteral("masa"), QStringLiteral("1"))
        .exec();
}

struct HeaderTotals
{
    double total = 0;
    double subtotal = 0;
    bool adisyaz = false;
};

// Calls next() once and does not check the result. It therefore assumes the header row of table
// "1" exists and reads only the first matching row.
HeaderTotals totalsOfTable1(Database &db)
{
    Query q(db, QStringLiteral("SELECT total, subtotal, adisyaz FROM Q_master_table WHERE hall_name = :hall "
                               "AND Masa = :masa"));
    q.bind(QStringLiteral("hall"), kHall).bind(QStringLiteral("masa"), QStringLiteral("1")).exec().next();
    return {q.num(QStringLiteral("total")), q.num(QStringLiteral("subtotal")), q.flag(QStringLiteral("adisyaz"))};
}

// An order line as order entry leaves it, already sent.
qint64 insertLine(Database &db, const StoredLine &l, const QString &masa = QStringLiteral("1"))
{
    // yaz is written as the literal 1, never from l.yaz, so each inserted line counts as already
    // sent. RETURNING hands back the new QD_ID on both SQLite and PostgreSQL.
    Query q(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, sil, ReceteKodu, ReceteAdi, ozellik, "
                               "categori, department, fatura, waiter, sip_time, mal, bfiyat, adet, total, yaz) "
                               "VALUES (:hall, :masa, :sil, :kodu, :adi, :ozellik, :categori, :department, :fatura, "
                               ":waiter, :siptime, :mal, :bfiyat, :adet, :total, 1) RETURNING QD_ID"));
    q.bind(QStringLiteral("hall"), kHall)
        .bind(QStringLiteral("masa"), masa)
        .bind(QStringLiteral("sil"), l.sil)
        .bind(QStringLiteral("kodu"), l.ReceteKodu)
        .bind(QStringLiteral("adi"), l.ReceteAdi)
        .bind(QStringLiteral("ozellik"), l.ozellik)
        .bind(QStringLiteral("categori"), l.categori)
        .bind(QStringLiteral("department"), l.department)
        .bind(QStringLiteral("fatura"), l.fatura)
        .bind(QStringLiteral("waiter"), l.waiter)
        .bind(QStringLiteral("siptime"), l.sip_time)
        .bind(QStringLiteral("mal"), l.mal)
        .bind(QStringLiteral("bfiyat"), l.bfiyat)
        .bind(QStringLiteral("adet"), l.adet)
        .bind(QStringLiteral("total"), l.total)
        .exec()
        .next();
    // This is the id that btnlaveClick takes to pick the line to repeat.
    return q.key(QStringLiteral("QD_ID"));
}

// bfiyat is fixed at 10, and total and mal scale with adet: adet 3 gives total 30 and mal 330, and
// adet 0.5 gives 5 and 55. sil 7 ties the product to its extra from lavasExtra.
StoredLine adanaKebap(double adet)
{
    StoredLine l;
    l.sil = 7;
    l.ReceteKodu = QStringLiteral("I001");
    l.ReceteAdi = QStringLiteral("Adana Kebap");
    l.ozellik = QStringLiteral("az pişmiş - Lavaş - 1");
    l.categori = QStringLiteral("Yiyecek");
    l.department = QStringLiteral("MUTFAK");
    l.fatura = QStringLiteral("KDV10");
    l.waiter = QStringLiteral("Gülşen");
    l.sip_time = QStringLiteral("11:30:00");
    l.bfiyat = 10;
    l.adet = adet;
    l.total = 10 * adet;
    l.mal = 110 * adet;
    return l;
}

// The zero-priced line order entry writes for an extra under the
// product's line id, just before the product line.
StoredLine lavasExtra()
{
    // Starting from adanaKebap(1) keeps sil 7 and the other texts the same. The name becomes the
    // product's ozellik text, and all three amounts are zeroed.
    StoredLine l = adanaKebap(1);
    l.ReceteKodu = QStringLiteral("H009");
    l.ReceteAdi = QStringLiteral("az pişmiş - Lavaş - 1");
    l.bfiyat = 0;
    l.total = 0;
    l.mal = 0;
    return l;
}

// Selects hall kHall, table "1" and a terminal name on the session context. Tests that need
// another table, such as nothingToRepeat, overwrite masano afterwards.
void onTable1(SessionFixture &f)
{
    f.s.ctx.pos_ed = kHall;
    f.s.ctx.masano = QStringLiteral("1");
    f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
}

} // namespace

class TestLineShortcuts : public QObject
{
    Q_OBJECT

private slots:
    // The expected kitchen text is the quantity, two spaces, then the name. The half portion
    // prints as "0,5", with a comma, not "0.5".
    void repeatLine_data()
    {
        QTest::addColumn<double>("adet");
        QTest::addColumn<QString>("kitchenLine");
        QTest::newRow("one") << 1.0 << "1  Adana Kebap";
        QTest::newRow("three: the kitchen makes three, not one") << 3.0 << "3  Adana Kebap";
        QTest::newRow("a half portion") << 0.5 << "0,5  Adana Kebap";
    }

    // The repeat is the same line again under a new line id, extras
    // included, and reaches the kitchen at once with the line's quantity.
    void repeatLine()
    {
        QFETCH(double, adet);
        QFETCH(QString, kitchenLine);
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        setHeader(db, QStringLiteral("Garson 1"), 2);
        // With the counter at 41, the repeat is expected to take 42.
        setLineCounter(db, 41);
        // The copy's sip_time must come from this clock, 12:34:56, not from the original's
        // 11:30:00.
        f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(12, 34, 56)));

        // The insertion order fixes the QD_ID order: the extra is at index 0, the selected product
        // at 1 and Köfte at 2.
        insertLine(db, lavasExtra());
        const StoredLine original = adanaKebap(adet);
        const qint64 selected = insertLine(db, original);
        // Köfte has sil 8, so it belongs to another product group. Its absence from the new rows
        // shows the repeat copies only the selected line's group, the extra and the product.
        StoredLine otherProduct = adanaKebap(1);
        otherProduct.sil = 8;
        otherProduct.ReceteAdi = QStringLiteral("Köfte");
        insertLine(db, otherProduct);

        // selected is the product's QD_ID, not the extra's, yet the new rows include the extra
        // too.
        const ShortcutResult r = btnlaveClick(f.s, selected);
        QVERIFY(r.added);
        QCOMPARE(r.sil, 42);
        QCOMPARE(lineCounter(db), 42);

        const QList<StoredLine> lines = linesOfTable1(db);
        // Three inserted rows plus the repeated extra and product make 5. The new extra comes
        // before the copy, as order entry writes it.
        QCOMPARE(lines.size(), 5);
        const StoredLine &extra = lines.at(3);
        const StoredLine &copy = lines.at(4);
        QCOMPARE(extra.sil, 42);
        QCOMPARE(extra.ReceteKodu, QStringLiteral("H009"));
        QCOMPARE(extra.total, 0.0);
        QCOMPARE(copy.sil, 42);
        QCOMPARE(copy.ReceteKodu, original.ReceteKodu);
        QCOMPARE(copy.ReceteAdi, original.ReceteAdi);
        QCOMPARE(copy.ozellik, original.ozellik);
        QCOMPARE(copy.categori, original.categori);
        QCOMPARE(copy.department, original.department);
        QCOMPARE(copy.fatura, original.fatura);
        QCOMPARE(copy.waiter, original.waiter);
        QCOMPARE(copy.adet, adet);
        QCOMPARE(copy.bfiyat, 10.0);
        QCOMPARE(copy.total, 10 * adet);
        QCOMPARE(copy.mal, 110 * adet);
        QCOMPARE(copy.sip_time, QStringLiteral("12:34:56"));
        QVERIFY(copy.yaz);   // sent by the send that followed

        // One kitchen row, the product's.
        QCOMPARE(r.send.printed, QStringList{QStringLiteral("MUTFAK")});
        // The kitchen file spells Turkish letters without their marks, so "pişmiş" and "Lavaş"
        // show as "pismis" and "Lavas".
        const QStringList printed = printoutLines(mutfak);
        const qsizetype at = printed.indexOf(kitchenLine);
        // at > 0 also ensures there is a line before the match for the separator check below.
        QVERIFY2(at > 0, qPrintable(printed.join(u'|')));
        // A row of 31 dashes comes right before the product, and the extra comes right after it,
        // prefixed with "+".
        QCOMPARE(printed.at(at - 1), QString(31, u'-'));
        QCOMPARE(printed.at(at + 1), QStringLiteral("+ az pismis - Lavas - 1"));
        // Lavas appears exactly once, as the product's "+" line. The extra line is not printed as
        // a row of its own.
        QCOMPARE(printed.filter(QStringLiteral("Lavas")).size(), 1);
        // The queue for table 1 is empty because the send that followed the repeat printed it.
        QCOMPARE(queueOfTable1(db), QStringList{});

        const HeaderTotals h = totalsOfTable1(db);
        // For adet 3 this is 30 + 30 + 10 = 70, which equals the totals of the five stored lines
        // (0 + 30 + 10 + 0 + 30).
        QCOMPARE(h.total, 10 * adet + 10 * adet + 10);
        // The bill-printed flag is cleared because the table now has lines the last bill did not
        // show.
        QVERIFY(!h.adisyaz);
    }

    // The queue row of a repeat or a favourite carries no print order and
    // no amount of its own.
    void shortcutQueueRowCarriesOnlyItsColumns()
    {
        SessionFixture f;
        onTable1(f);
        const StoredLine l = adanaKebap(2);
        ShortcutLine line;
        line.ReceteKodu = l.ReceteKodu;
        line.ReceteAdi = l.ReceteAdi;
        line.categori = l.categori;
        line.department = l.department;
        line.adet = 2;
        line.bfiyat = 10;
        line.total = 20;
        // writeShortcutLine returns the sil it used. The queue row must carry the same value.
        const qint64 sil = writeShortcutLine(f.s, line);
        Query q(f.db(), QStringLiteral("SELECT * FROM Q_master_delete"));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.key(QStringLiteral("sil")), sil);
        QCOMPARE(q.text(QStringLiteral("gndr")), QStringLiteral("gonder"));
        QCOMPARE(q.text(QStringLiteral("ReceteKodu")), QStringLiteral("I001"));
        QCOMPARE(q.text(QStringLiteral("category")), QStringLiteral("Yiyecek"));
        QCOMPARE(q.text(QStringLiteral("department")), QStringLiteral("MUTFAK"));
        // adet is carried over from the line, while articel_id and total stay 0 even though
        // line.total is 20.
        QCOMPARE(q.num(QStringLiteral("adet")), 2.0);
        QCOMPARE(q.integer(QStringLiteral("articel_id")), 0);
        QCOMPARE(q.num(QStringLiteral("total")), 0.0);
    }

    void nothingToRepeat_data()
    {
        // Either case must stop before any write: no table selected at all, or a selected line
        // that belongs to another table.
        QTest::addColumn<QString>("masano");
        QTest::addColumn<bool>("lineOfAnotherTable");
        QTest::newRow("no table chosen") << QString() << false;
        QTest::newRow("the line is not on the current table") << QStringLiteral("1") << true;
    }

    void nothingToRepeat()
    {
        QFETCH(QString, masano);
        QFETCH(bool, lineOfAnotherTable);
        SessionFixture f;
        onTable1(f);
        // This overrides the table onTable1 chose: empty in the first row, "1" in the second.
        f.s.ctx.masano = masano;
        Database &db = f.db();
        // In the second row the line sits on table "2" while the session is on "1", so
        // btnlaveClick gets an id that does not belong to the current table.
        const qint64 id = insertLine(db, adanaKebap(1), lineOfAnotherTable ? QStringLiteral("2") : QStringLiteral("1"));

        const ShortcutResult r = btnlaveClick(f.s, id);
        QVERIFY(!r.added);
        QVERIFY(!r.send.ran);
        // The counter was never set here. Staying at 0 shows no new sil was taken.
        QCOMPARE(lineCounter(db), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_delete")), 0);
    }

    void headerTotals_data()
    {
        // Each row gives the header's total, subtotal and kuvTut before a 30 line, and the total
        // and subtotal expected after it.
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("kuvTut");
        QTest::addColumn<double>("totalAfter");
        QTest::addColumn<double>("subtotalAfter");
        // A line of 30 each time.
        QTest::newRow("first priced line brings the cover charge") << 0.0 << 0.0 << 20.0 << 50.0 << 50.0;
        // Worked rows: 0 + 30 + 20 = 50 for both sums in the first row, while here the total is
        // already nonzero, so only 30 is added, giving 30 + 30 = 60 and 50 + 30 = 80.
        QTest::newRow("later lines do not") << 30.0 << 50.0 << 20.0 << 60.0 << 80.0;
        QTest::newRow("no cover charge") << 0.0 << 0.0 << 0.0 << 30.0 << 30.0;
    }

    void headerTotals()
    {
        QFETCH(double, total);
        QFETCH(double, subtotal);
        QFETCH(double, kuvTut);
        QFETCH(double, totalAfter);
        QFETCH(double, subtotalAfter);
        SessionFixture f;
        onTable1(f);
        setTotals(f.db(), total, subtotal, kuvTut);
        ShortcutLine line;
        line.ReceteAdi = QStringLiteral("Adana Kebap");
        line.adet = 3;
        line.bfiyat = 10;
        line.total = 30;

        // Only the header values are checked here, not the detail row written.
        writeShortcutLine(f.s, line);
        const HeaderTotals h = totalsOfTable1(f.db());
        QCOMPARE(h.total, totalAfter);
        QCOMPARE(h.subtotal, subtotalAfter);
        // setTotals had set adisyaz to 1, so this shows the write clears it.
        QVERIFY(!h.adisyaz);   // the bill must be printed again
    }

    // Code-point order would put "Çay" after "Mercimek Çorbası", since Ç (U+00C7) sorts after
    // every ASCII letter. Expecting it second shows the favourites are sorted in Turkish order,
    // with Ç right after C.
    void favouritesInTurkishOrder()
    {
        SessionFixture f;
        QStringList names;
        for (const FavouriteProduct &p : readFavourites(f.db()))
            names << p.ADI;
        QCOMPARE(names, (QStringList{QStringLiteral("Adana Kebap"), QStringLiteral("Çay"),
                                     QStringLiteral("Mercimek Çorbası")}));
    }

    void favouriteCard()
    {
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        const QString bar = printerFile(f.dbf, QStringLiteral("bar.prn"));
        setPrinter(db, QStringLiteral("BAR"), bar);
        setHeader(db, QStringLiteral("Garson 1"), 2);
        // With the counter at 9, the favourite is expected to take sil 10.
        setLineCounter(db, 9);
        FavouriteProduct cay;
        // Picks the favourite by its code, D002. If it is missing, cay stays default-built and the
        // ADI check below fails.
        for (const FavouriteProduct &p : readFavourites(db))
            if (p.kodu == QStringLiteral("D002"))
                cay = p;
        QCOMPARE(cay.ADI, QStringLiteral("Çay"));

        const ShortcutResult r = DBAdvCardList1Click(f.s, cay);
        QVERIFY(r.added);
        QCOMPARE(r.sil, 10);
        const QList<StoredLine> lines = linesOfTable1(db);
        QCOMPARE(lines.size(), 1);
        const StoredLine &l = lines.constFirst();
        QCOMPARE(l.sil, 10);
        QCOMPARE(l.ReceteKodu, QStringLiteral("D002"));
        QCOMPARE(l.ReceteAdi, QStringLiteral("Çay"));
        QCOMPARE(l.categori, QStringLiteral("İçecek"));
        QCOMPARE(l.department, QStringLiteral("BAR"));
        QCOMPARE(l.fatura, QStringLiteral("KDV20"));
        // The waiter comes from the header set just above, not from the favourite.
        QCOMPARE(l.waiter, QStringLiteral("Garson 1"));
        QCOMPARE(l.adet, 1.0);
        QCOMPARE(l.bfiyat, 15.0);
        QCOMPARE(l.total, 15.0);
        // mal is 3 while bfiyat is 15, so mal is not derived from the price but taken from the
        // product's own data.
        QCOMPARE(l.mal, 3.0);
        QVERIFY(l.ozellik.isEmpty());
        QVERIFY(l.yaz);

        QCOMPARE(r.send.printed, QStringList{QStringLiteral("BAR")});
        // Çay prints as "Cay", the same letter folding as in the kitchen printout.
        QVERIFY(printoutLines(bar).contains(QStringLiteral("1  Cay")));
        QCOMPARE(queueOfTable1(db), QStringList{});
        // The header total equals the one line's total, since setHeader added no earlier amount.
        QCOMPARE(totalsOfTable1(db).total, 15.0);
    }

    void favouriteOpensAFreeTable_data()
    {
        // how picks the way the waiter is found; added is whether the favourite line is written.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("added");
        QTest::newRow("waiter's code on the pad") << "pad" << true;
        QTest::newRow("the terminal's fixed waiter code") << "fixed" << true;
        QTest::newRow("a waiter accepted before") << "accepted" << true;
        QTest::newRow("waiter's code cancelled") << "cancelled" << false;
    }

    // A favourite on a free table opens it as any add does: the table gets
    // its waiter and arrival time, so that the map shows it occupied.
    void favouriteOpensAFreeTable()
    {
        QFETCH(QString, how);
        QFETCH(bool, added);
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        setPrinter(db, QStringLiteral("BAR"), printerFile(f.dbf, QStringLiteral("bar.prn")));
        f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(12, 34, 56)));
        // pad types a code on the pad, fixed puts a waiter code on the terminal, accepted sets an
        // already active waiter. cancelled does nothing here, so the pad's empty answer list
        // cancels it.
        if (how == QLatin1String("pad")) {
            // The pad's own follow-up: the accepted waiter becomes the active one.
            f.prompts.onPasswordPad = [&](int) { f.s.ctx.aktif_garson = QStringLiteral("Garson 1"); };
            f.prompts.passwordAnswers << QStringLiteral("2222");
        } else if (how == QLatin1String("fixed")) {
            Query(db, QStringLiteral("UPDATE Q_admin_c SET garsonkodu = '2222'")).exec();
        } else if (how == QLatin1String("accepted")) {
            f.s.ctx.aktif_garson = QStringLiteral("Garson 1");
        }
        FavouriteProduct cay;
        for (const FavouriteProduct &p : readFavourites(db))
            if (p.kodu == QStringLiteral("D002"))
                cay = p;

        const ShortcutResult r = DBAdvCardList1Click(f.s, cay);
        QCOMPARE(r.added, added);
        // Only pad and cancelled open the password pad, with code 100. A fixed code or an already
        // active waiter skips it.
        QCOMPARE(f.prompts.passwordCodes,
                 (how == QLatin1String("pad") || how == QLatin1String("cancelled")) ? QList<int>{100} : QList<int>{});
        Query h(db, QStringLiteral("SELECT waiter, waipwd, gelissaat, today FROM Q_master_table "
                                   "WHERE hall_name = 'SALON' AND Masa = '1'"));
        h.exec().next();
        // A cancelled pad must leave the table free: no waiter on the header and no detail line.
        if (!added) {
            QVERIFY(h.text(QStringLiteral("waiter")).isEmpty());
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 0);
            return;
        }
        QCOMPARE(h.text(QStringLiteral("waiter")), QStringLiteral("Garson 1"));
        QCOMPARE(h.text(QStringLiteral("waipwd")), QStringLiteral("Garson 1"));
        QCOMPARE(h.text(QStringLiteral("gelissaat")), QStringLiteral("12:34:56"));
        QCOMPARE(h.date(QStringLiteral("today")), QDate(2026, 12, 12));
        QCOMPARE(linesOfTable1(db).constFirst().waiter, QStringLiteral("Garson 1"));
        // The waiter was accepted for this table only.
        QVERIFY(f.s.ctx.aktif_garson.isEmpty());
    }

    // The card has a name and a price but an empty code, which is enough to refuse it before any
    // counter step or send.
    void favouriteCardWithoutProductCode()
    {
        SessionFixture f;
        onTable1(f);
        FavouriteProduct card;
        card.ADI = QStringLiteral("Boş Kart");
        card.SFIYAT = 10;
        const ShortcutResult r = DBAdvCardList1Click(f.s, card);
        QVERIFY(!r.added);
        QVERIFY(!r.send.ran);
        QCOMPARE(count(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 0);
        QCOMPARE(lineCounter(f.db()), 0);
    }

    // Each row prices one game: its base minutes, base price, extra price and minutes per extra
    // period, a start string and the current time. It then expects whether a start was found, the
    // start as normalised, the minutes played and the price.
    void gamePrice_data()
    {
        QTest::addColumn<double>("sure");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("ekfiyat");
        QTest::addColumn<double>("herbirsure");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("startOut");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<double>("price");

        const QString noon = QStringLiteral("12:00:00");
        // 60 minutes for 100, then 20 per further 30 minutes.
        auto standard = [&](const char *name, const QString &start, QTime now, int minutes, double price) {
            QTest::newRow(name) << 60.0 << 100.0 << 20.0 << 30.0 << start << now << true
                                << (start.size() == 8 ? start : QStringLiteral("09:05:00")) << minutes << price;
        };
        standard("within the base time", noon, QTime(12, 45), 45, 100);
        standard("exactly the base time", noon, QTime(13, 0), 60, 100);
        // 75 minutes means 15 past the base 60, and 15/30 × 20 = 10, so the price is 110.
        standard("half a further period", noon, QTime(13, 15), 75, 110);
        standard("16 of 30 minutes: 110.67 rounds up", noon, QTime(13, 16), 76, 111);
        // 12:00:30 to 13:16:29 is 75 minutes 59 seconds, and only the 75 whole minutes count.
        standard("a started minute does not count", QStringLiteral("12:00:30"), QTime(13, 16, 29), 75, 110);
        // 23:30 to 00:46 gives 76 minutes, not a negative span, because only times without dates
        // are passed.
        standard("across midnight", QStringLiteral("23:30:00"), QTime(0, 46), 76, 111);
        // 1439 minutes gives 100 + 1379/30 × 20 = 1019.33, which rounds to 1019.
        standard("now a minute before the start: a whole day", noon, QTime(11, 59), 1439, 1019);
        standard("start without seconds", QStringLiteral("9:05"), QTime(10, 5), 60, 100);

        // With herbirsure 0 no extra period is counted, so 200 minutes still cost only the base
        // 100.
        QTest::newRow("herbirsure 0 adds nothing") << 60.0 << 100.0 << 20.0 << 0.0 << noon << QTime(15, 20) << true
                                                   << noon << 200 << 100.0;
        // 100 + 10.497 = 110.497. Rounding to cents gives 110.50, and half up then gives 111,
        // where a single rounding of 110.497 would give 110.
        QTest::newRow("cents first, then half up: 110.497") << 0.0 << 100.0 << 10.497 << 1.0 << noon
                                                            << QTime(12, 1) << true << noon << 1 << 111.0;
        // 999 + 3/2 × 1 = 1000.5 rounds half up to 1001, the same rule as for smaller amounts.
        QTest::newRow("a thousand and more rounds alike") << 0.0 << 999.0 << 1.0 << 2.0 << noon << QTime(12, 3)
                                                          << true << noon << 3 << 1001.0;
        // A start that is empty or not a time string gives found false, with an empty start, 0
        // minutes and price 0.
        QTest::newRow("no start time") << 60.0 << 100.0 << 20.0 << 30.0 << QString() << QTime(12, 0) << false
                                       << QString() << 0 << 0.0;
        QTest::newRow("start that is no time") << 60.0 << 100.0 << 20.0 << 30.0 << QStringLiteral("öğlen")
                                               << QTime(12, 0) << false << QString() << 0 << 0.0;
    }

    void gamePrice()
    {
        QFETCH(double, sure);
        QFETCH(double, fiyat);
        QFETCH(double, ekfiyat);
        QFETCH(double, herbirsure);
        QFETCH(QString, start);
        QFETCH(QTime, now);
        QFETCH(bool, found);
        QFETCH(QString, startOut);
        QFETCH(int, minutes);
        QFETCH(double, price);

        // The game record lists the name, sure, fiyat, ekfiyat and herbirsure in that order. Only
        // the start string and the time of day are passed, with no date.
        const GamePrice p = priceGame({QStringLiteral("Bilardo"), sure, fiyat, ekfiyat, herbirsure}, start, now);
        QCOMPARE(p.found, found);
        QCOMPARE(p.start, startOut);
        QCOMPARE(p.minutes, minutes);
        QCOMPARE(p.price, price);
    }

    // Each pricing counts from the game line's start, so a second pricing
    // later on charges the whole time played, not the earlier price plus
    // the time since.
    void timedGamesPriceTheirLines()
    {
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        // Two games get 60 base minutes, 20 per extra 30 minutes and different base prices. No
        // line uses Langırt, so it must not add a priced entry.
        for (const auto &[oyun, fiyat] : {std::pair{QStringLiteral("Bilardo"), 100.0},
                                         std::pair{QStringLiteral("Langırt"), 50.0}}) {
            Query(db, QStringLiteral("INSERT INTO Q_oyun (oyun, sure, fiyat, ekfiyat, herbirsure) "
                                     "VALUES (:oyun, 60, :fiyat, 20, 30)"))
                .bind(QStringLiteral("oyun"), oyun)
                .bind(QStringLiteral("fiyat"), fiyat)
                .exec();
        }
        StoredLine game = adanaKebap(1);
        game.ReceteAdi = QStringLiteral("Bilardo");
        game.ozellik.clear();
        game.bfiyat = 100;
        game.total = 100;
        // An 11:00 start with the clock at 12:16 gives 76 minutes and 100 + 16/30 × 20 = 110.67,
        // so 111.
        game.sip_time = QStringLiteral("11:00:00");
        const qint64 first = insertLine(db, game);
        game.sip_time = QStringLiteral("11:50:00");
        insertLine(db, game);   // a second line of the same game keeps its price
        // Changing the name in place after inserting keeps the earlier rows as they were written.
        game.ReceteAdi = QStringLiteral("bilardo");
        insertLine(db, game);   // names must match exactly

        f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(12, 16)));
        // Exactly one line is priced: the first Bilardo line. The later one and the lower-case one
        // are not.
        TimedGamesResult r = oyunekleClick(f.s);
        QVERIFY(r.ran);
        QCOMPARE(r.priced.size(), 1);
        QCOMPARE(r.priced.constFirst().QD_ID, first);
        QCOMPARE(r.priced.constFirst().price.minutes, 76);
        QVERIFY(r.send.ran);
        QList<StoredLine> lines = linesOfTable1(db);
        QCOMPARE(lines.at(0).total, 111.0);
        // mal is set to the priced amount too, while bfiyat keeps the base 100.
        QCOMPARE(lines.at(0).mal, 111.0);
        QCOMPARE(lines.at(0).bfiyat, 100.0);
        // ozellik records the time played as hours, minutes and seconds: 76 minutes gives
        // "01:16:00".
        QCOMPARE(lines.at(0).ozellik, QStringLiteral("01:16:00"));
        QCOMPARE(lines.at(1).total, 100.0);
        QCOMPARE(lines.at(2).total, 100.0);
        // The header total is 111 + 100 + 100 = 311, the sum of the three lines after pricing.
        QCOMPARE(totalsOfTable1(db).total, 311.0);

        f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(12, 31)));
        // The second pricing counts again from 11:00, so 91 minutes and not 15 added to the
        // earlier 111.
        r = oyunekleClick(f.s);
        lines = linesOfTable1(db);
        QCOMPARE(lines.at(0).total, 121.0);   // 91 minutes: 100 + 31/30 × 20 = 120.67
        QCOMPARE(lines.at(0).ozellik, QStringLiteral("01:31:00"));
    }

    // Q_oyun has no rows here, so a line named Bilardo matches no game. Nothing runs, no send
    // happens, and the line keeps its total of 10.
    void noTimedGames()
    {
        SessionFixture f;
        onTable1(f);
        StoredLine game = adanaKebap(1);
        game.ReceteAdi = QStringLiteral("Bilardo");
        insertLine(f.db(), game);
        const TimedGamesResult r = oyunekleClick(f.s);
        QVERIFY(!r.ran);
        QVERIFY(!r.send.ran);
        QCOMPARE(linesOfTable1(f.db()).constFirst().total, 10.0);
    }
};

// The test needs no widgets, so it runs with a core application and no GUI.
QTEST_GUILESS_MAIN(TestLineShortcuts)
#include "tst_line_shortcuts.moc"
