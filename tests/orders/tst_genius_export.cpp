// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// A bill paid "GENIUS" goes to the Genius3 stand-in as an open check before
// it is booked, and the guest's bill prints with the check's Genius3 table;
// the check's table number, line ids and discount spread; which terminal
// row switches the export on; a failed export that leaves nothing behind,
// a booking refused after the export, and a retry that replaces the
// bill's earlier check.
#include "core/db/query.h"
#include "orders/genius_test_support.h"
#include "support/row_texts.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

using Doubles = QList<double>;

const QString kNotExported = QStringLiteral("Hesap Genius3'e aktarılamadı, masa kapatılmadı  !");

// A terminal row of its own after the test terminal's, with its link flag.
void secondTerminal(BilledTable &t, bool ibmaktar)
{
    Query(t.db(), QStringLiteral("INSERT INTO Q_admin_c (clnum, dpos, pcadi, ibmaktar) VALUES ('KASA-2', 'SALON', 'kasa2', :a)"))
        .bind(QStringLiteral("a"), int(ibmaktar))
        .exec();
    t.f.s.ctx.lblpcadi = QStringLiteral("KASA-2");
}

} // namespace

class TestGeniusExport : public QObject
{
    Q_OBJECT

private slots:
    void paidToGenius();
    void discountSpread_data();
    void discountSpread();
    void checkOfTheBill_data();
    void checkOfTheBill();
    void whichTerminalRowLinks_data();
    void whichTerminalRowLinks();
    void failedExportLeavesNothing_data();
    void failedExportLeavesNothing();
    void bookingRefusedAfterTheExport();
    void retryReplacesTheEarlierCheck();
};

// The whole road: the register prints the "GENIUS" receipt, Genius3 gets
// the open check on its first table with a line per product (largest
// first, ids after kasano), the books mark the payment and the goods as
// Genius3's, no closing ticket prints, and the guest's bill carries the
// transfer block with the Genius3 table.
void TestGeniusExport::paidToGenius()
{
    GeniusTable t;
    t.run(QStringLiteral("UPDATE Q_ITEMS SET BIRIM = '1', TANIMI = '5001', KALITE = '2', BARKOD = '869001' "
                         "WHERE KODU = 'D001'"));

    const CloseResult r = t.payGenius();
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QVERIFY2(t.f.prompts.told().isEmpty(), qPrintable(t.f.prompts.told().join(u'\n')));
    QCOMPARE(t.clock.answered, 1);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE odemetipi = 'PAYMENT_GENIUS' AND coalesce(StokAdi, '') = '' "
                                    "AND onay = 1")), 1);

    const QString bill = QString::number(t.adisyon);
    QCOMPARE(t.checks(), (QList<QStringList>{{"ID=" + bill, "TABLE_NUM=1", "FK_POS=3", "FK_USER=7", "FK_OPENING_USER=7",
                                              "FK_CLOSING_USER=7", "GROSS_TOTAL=370", "BILL_NUMBER=0",
                                              "DISCOUNT_PERCENT=0"}}));
    QCOMPARE(t.lines(), (QList<QStringList>{
                            {"ID=41", "FK_CHECK_HEADER=" + bill, "LINE_NO=41", "STOCK_CODE=I001", "AMOUNT=1000",
                             "MULDIV=1000", "UNIT_PRICE=260", "DISCOUNT_TOTAL=0"},
                            {"ID=42", "FK_CHECK_HEADER=" + bill, "LINE_NO=42", "STOCK_CODE=C001", "AMOUNT=1000",
                             "MULDIV=1000", "UNIT_PRICE=60", "DISCOUNT_TOTAL=0"},
                            {"ID=43", "FK_CHECK_HEADER=" + bill, "LINE_NO=43", "STOCK_CODE=D001", "AMOUNT=2",
                             "MULDIV=1", "UNIT_PRICE=25", "DISCOUNT_TOTAL=0"}}));
    QCOMPARE(rowsOf(t.genius.db(), QStringLiteral("SELECT * FROM CHECK_LINE WHERE STOCK_CODE = 'D001'"),
                    {"DESCRIPTION", "BARCODE", "FK_STOCK_CARD", "FK_DEPARTMENT_VAT", "VAT_PERCENT", "FK_UNIT",
                     "UPDATESEQ"}),
             (QList<QStringList>{{"DESCRIPTION=Ayran", "BARCODE=869001", "FK_STOCK_CARD=5001", "FK_DEPARTMENT_VAT=2",
                                  "VAT_PERCENT=20", "FK_UNIT=1", "UPDATESEQ=1"}}));
    QCOMPARE(t.parameters(), (QStringList{"masa=1", "kasano=43"}));

    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"), {"Q_odemetipi", "Alacak", "subeonay"}),
             (QList<QStringList>{{"Q_odemetipi=GENIUS", "Alacak=370", "subeonay=1"}}));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE Islem = 'GENIUS' AND subeonay = 1")),
             t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov")));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE islem = 'GENIUS' AND tutar = 370")), 1);
    t.checkFreed();

    // Only the guest's bill, as the close read it: no closing ticket.
    QCOMPARE(r.documents.size(), 1);
    QVERIFY(r.documents.first().printed);
    QCOMPARE(fileContents(t.printer), expectedPrintout(QStringLiteral("orders/expected/genius_transfer.prn")));
}

void TestGeniusExport::discountSpread_data()
{
    QTest::addColumn<Doubles>("totals");
    QTest::addColumn<double>("indtotal");
    QTest::addColumn<Doubles>("discounts");
    QTest::newRow("15 over 10, 8 and 2") << Doubles{10, 8, 2} << 15.0 << Doubles{10, 5, 0};
    QTest::newRow("12 on a single line of 10") << Doubles{10} << 12.0 << Doubles{12};
    QTest::newRow("no discount") << Doubles{10, 8} << 0.0 << Doubles{0, 0};
    QTest::newRow("a line of 0 carries 100") << Doubles{30, 0, 5} << 20.0 << Doubles{20, 100, 0};
    QTest::newRow("to the cent") << Doubles{10.25, 4.5} << 12.4 << Doubles{10.25, 2.15};
}

void TestGeniusExport::discountSpread()
{
    QFETCH(Doubles, totals);
    QFETCH(double, indtotal);
    QFETCH(Doubles, discounts);
    QCOMPARE(geniusLineDiscounts(totals, indtotal), discounts);
}

void TestGeniusExport::checkOfTheBill_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("tableNum");
    QTest::addColumn<QStringList>("lines");   // STOCK_CODE:ID:AMOUNT:MULDIV:DISCOUNT_TOTAL
    QTest::addColumn<QStringList>("headers"); // the checks left, TABLE_NUM:ID

    QTest::newRow("a closed check's table is taken first")
        << "closed3" << "3" << QStringList{"I001:41:1000:1000:0", "C001:42:1000:1000:0", "D001:43:2000:1000:0"}
        << QStringList{"1:901", "2:902", "3:BILL", "5:905"};
    QTest::newRow("above the highest open check")
        << "open" << "6" << QStringList{"I001:41:1000:1000:0", "C001:42:1000:1000:0", "D001:43:2000:1000:0"}
        << QStringList{"1:901", "2:902", "5:905", "6:BILL"};
    QTest::newRow("discount 15 over 10, 8 and 2, a free line skipped, a quarter in thousandths")
        << "lines" << "1" << QStringList{"C001:41:1000:1000:10", "I001:42:1000:1000:5", "D003:43:250:1000:0"}
        << QStringList{"1:BILL"};
}

// The table number: the lowest of a check Genius3 has closed (whose header
// goes), else one above the highest. Lines largest first, their discount
// shares, pieces or thousandths, a line at no price left out.
void TestGeniusExport::checkOfTheBill()
{
    QFETCH(QString, setup);
    QFETCH(QString, tableNum);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, headers);
    GeniusTable t(false);
    Database &g = t.genius.db();
    if (setup == QLatin1String("closed3") || setup == QLatin1String("open")) {
        for (const auto &[id, table] : QList<QPair<int, int>>{{901, 1}, {902, 2}, {903, 3}, {905, 5}})
            Query(g, QStringLiteral("INSERT INTO CHECK_HEADER (ID, TABLE_NUM) VALUES (:id, :n)"))
                .bind(QStringLiteral("id"), id)
                .bind(QStringLiteral("n"), table)
                .exec();
        if (setup == QLatin1String("closed3"))
            QVERIFY(genius3::closeCheck(g, 903) > 0);
        else
            Query(g, QStringLiteral("DELETE FROM CHECK_HEADER WHERE ID = 903")).exec();
    }
    if (setup == QLatin1String("lines")) {
        t.run(QStringLiteral("UPDATE Q_ITEMS SET BIRIM = '2' WHERE KODU = 'D003'"));
        t.relayTable({{QStringLiteral("C001"), QStringLiteral("Mercimek Çorbası"), 1, 10},
                      {QStringLiteral("I001"), QStringLiteral("Adana Kebap"), 1, 8},
                      {QStringLiteral("D002"), QStringLiteral("Çay"), 1, 0},
                      {QStringLiteral("D003"), QStringLiteral("Su"), 0.25, 2}},
                     15);
    }

    QCOMPARE(int(t.payGenius().outcome), int(CloseOutcome::Closed));
    const QString bill = QString::number(t.adisyon);
    QStringList got;
    for (const QStringList &l : rowsOf(g, QStringLiteral("SELECT * FROM CHECK_LINE ORDER BY ID"),
                                       {"STOCK_CODE", "ID", "AMOUNT", "MULDIV", "DISCOUNT_TOTAL"})) {
        QStringList values;
        for (const QString &field : l)
            values << field.section(u'=', 1);
        got << values.join(u':');
    }
    QCOMPARE(got, lines);
    QStringList left;
    for (const QStringList &h : rowsOf(g, QStringLiteral("SELECT * FROM CHECK_HEADER ORDER BY TABLE_NUM"),
                                       {"TABLE_NUM", "ID"}))
        left << h.at(0).section(u'=', 1) + u':' + (h.at(1) == "ID=" + bill ? QStringLiteral("BILL") : h.at(1).section(u'=', 1));
    QCOMPARE(left, headers);
    QCOMPARE(t.parameters(), (QStringList{"masa=" + tableNum, "kasano=43"}));
    if (setup == QLatin1String("lines"))
        QCOMPARE(t.checks().value(0).value(8), QStringLiteral("DISCOUNT_PERCENT=15"));
}

void TestGeniusExport::whichTerminalRowLinks_data()
{
    QTest::addColumn<bool>("firstRow");
    QTest::addColumn<bool>("thisTerminal");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<bool>("block");
    QTest::newRow("first row linked, this terminal not") << true << false << true << false;
    QTest::newRow("this terminal linked, first row not") << false << true << false << false;
    QTest::newRow("neither") << false << false << false << false;
}

// The first terminal row (the lowest ID_MS) switches the export on; the
// transfer block needs this terminal's own flag. Without the export the
// payment books as any other, its goods as a sale, and the closing ticket
// is left out all the same for a text that begins with "GENIUS".
void TestGeniusExport::whichTerminalRowLinks()
{
    QFETCH(bool, firstRow);
    QFETCH(bool, thisTerminal);
    QFETCH(bool, exported);
    QFETCH(bool, block);
    GeniusTable t(false);
    t.run(QStringLiteral("UPDATE Q_admin_c SET ibmaktar = %1").arg(int(firstRow)));
    secondTerminal(t, thisTerminal);
    t.open();

    QCOMPARE(int(t.payGenius().outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.geniusCount(QStringLiteral("SELECT count(*) AS n FROM CHECK_HEADER")), qint64(exported));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE Q_odemetipi = 'GENIUS' AND subeonay = 1")),
             1);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE Islem = 'GENIUS'")),
             t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov")));
    const QStringList printed = printoutLines(t.printer);
    QCOMPARE(printed.contains(QStringLiteral("GENIUS MASA TRANSFER")), block);
    // The guest's bill prints only after an export; the closing ticket never.
    QCOMPARE(!printed.isEmpty(), exported);
}

void TestGeniusExport::failedExportLeavesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("Genius3 unreachable") << "link";
    QTest::newRow("a line refused half way") << "line";
}

// A failed export stops the close after the register printed: nothing
// booked, no check left in Genius3, the Genius3 parameters as they were,
// the claim released and the table open; the person is told. The next
// attempt stands on the printed receipt and closes the bill.
void TestGeniusExport::failedExportLeavesNothing()
{
    QFETCH(QString, fault);
    GeniusTable t;
    Database &g = t.genius.db();
    if (fault == QLatin1String("link"))
        t.run(QStringLiteral("UPDATE Q_IBM_ENT SET FK_IP_NUM = 'nowhere/genius3.db'"));
    else
        // A line id Genius3 holds already: the third line is refused.
        Query(g, QStringLiteral("INSERT INTO CHECK_LINE (ID, FK_CHECK_HEADER) VALUES (43, 777)")).exec();

    const CloseResult r = t.payGenius();
    QCOMPARE(int(r.outcome), int(CloseOutcome::ExportFailed));
    QCOMPARE(t.f.prompts.taskDialogs.size(), 1);
    QCOMPARE(t.f.prompts.taskDialogs.first().instruction, kNotExported);
    if (fault == QLatin1String("link"))
        QCOMPARE(t.f.prompts.taskDialogs.first().content, QStringLiteral("IBM Sunucu Baglantı Hatası"));
    QCOMPARE(t.clock.answered, 1);
    QCOMPARE(t.bookedRows(), 0);
    QCOMPARE(countOf(g, QStringLiteral("SELECT count(*) AS n FROM CHECK_HEADER")), 0);
    QCOMPARE(countOf(g, QStringLiteral("SELECT count(*) AS n FROM CHECK_LINE WHERE FK_CHECK_HEADER <> 777")), 0);
    QCOMPARE(t.parameters(), (QStringList{"masa=", "kasano=40"}));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' "
                                    "AND waiter = 'Garson 1' AND coalesce(odeme_clnum, '') = ''")), 1);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
    QCOMPARE(fileContents(t.printer), QByteArray());

    // Mended, the same payment closes on the receipt already printed.
    if (fault == QLatin1String("link"))
        t.genius.linkFrom(t.db());
    else
        Query(g, QStringLiteral("DELETE FROM CHECK_LINE WHERE ID = 43")).exec();
    t.open();
    QCOMPARE(int(t.payGenius().outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.clock.answered, 1);
    QCOMPARE(countOf(g, QStringLiteral("SELECT count(*) AS n FROM CHECK_HEADER")), 1);
    QCOMPARE(t.parameters(), (QStringList{"masa=1", "kasano=43"}));
    t.checkFreed();
}

// A table changed behind the close's back after the export: the booking
// refuses it, and the check it had handed over is taken back.
void TestGeniusExport::bookingRefusedAfterTheExport()
{
    GeniusTable t;
    t.clock.meanwhile = [&t] {
        Query(t.db(), QStringLiteral("UPDATE Q_master_table SET adisyaz = 0 WHERE Masa = '1'")).exec();
    };
    const CloseResult r = t.payGenius();
    QCOMPARE(int(r.outcome), int(CloseOutcome::ChangedMeanwhile));
    QCOMPARE(t.bookedRows(), 0);
    QCOMPARE(t.geniusCount(QStringLiteral("SELECT count(*) AS n FROM CHECK_HEADER")), 0);
    QCOMPARE(t.geniusCount(QStringLiteral("SELECT count(*) AS n FROM CHECK_LINE")), 0);
    QCOMPARE(fileContents(t.printer), QByteArray());
}

// A check the bill left in Genius3 earlier (an attempt cut off after the
// export) is replaced, lines and all, by the one handed over now.
void TestGeniusExport::retryReplacesTheEarlierCheck()
{
    GeniusTable t(false);
    Database &g = t.genius.db();
    Query(g, QStringLiteral("INSERT INTO CHECK_HEADER (ID, TABLE_NUM, GROSS_TOTAL) VALUES (:id, 7, 999)"))
        .bind(QStringLiteral("id"), t.adisyon)
        .exec();
    for (int id : {11, 12})
        Query(g, QStringLiteral("INSERT INTO CHECK_LINE (ID, FK_CHECK_HEADER, STOCK_CODE) VALUES (:id, :check, 'X')"))
            .bind(QStringLiteral("id"), id)
            .bind(QStringLiteral("check"), t.adisyon)
            .exec();

    QCOMPARE(int(t.payGenius().outcome), int(CloseOutcome::Closed));
    const QString bill = QString::number(t.adisyon);
    QCOMPARE(t.checks().size(), 1);
    QCOMPARE(t.checks().first().mid(0, 2), (QStringList{"ID=" + bill, "TABLE_NUM=1"}));
    QCOMPARE(t.checks().first().value(6), QStringLiteral("GROSS_TOTAL=370"));
    QCOMPARE(countOf(g, QStringLiteral("SELECT count(*) AS n FROM CHECK_LINE WHERE STOCK_CODE = 'X'")), 0);
    QCOMPARE(countOf(g, QStringLiteral("SELECT count(*) AS n FROM CHECK_LINE")), 3);
}

QTEST_GUILESS_MAIN(TestGeniusExport)
#include "tst_genius_export.moc"
