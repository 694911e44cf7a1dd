// JUX_DB_TEST: the demo data set on both engines, through the real windows.
// The waiter's table 3 of SALON on the main screen: "Adisyon" prints it in
// each of the layouts 2 to 9 as the hall's choice changes, each on the
// hall's bill printer and marked printed; then the official bills on the
// hall's official-bill printer through "Mali Adisyon" (M / A), "Resmi
// Adisyon" and "A".
#include "core/db/query.h"
#include "core/printing/control_lines.h"
#include "support/demo_restaurant.h"
#include "support/printout.h"
#include "support/table_lines.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace jux;
using namespace jux::test;

class TestLayoutsRoad : public QObject
{
    Q_OBJECT

private slots:
    void eachLayout();
    void officialBills();
    void paperPromptOnTheScreen();
};

void TestLayoutsRoad::eachLayout()
{
    struct Case
    {
        int which_prnt;
        const char *spoolFile;
        QString grandTotal;
    };
    const QList<Case> cases{
        {2, "jads.txt", QStringLiteral("   GENEL   TOPLAM  :               340,00")},
        {3, "juxadisyon.txt", QStringLiteral(" GENEL   TOPLAM  :     340,00")},
        {4, "epson.txt", QStringLiteral("   GENEL   TOPLAM  :               340,00")},
        {5, "juxadisyon.txt", QStringLiteral(" GENEL   TOPLAM  :     340,00")},
        {6, "juxadisyon.txt", QStringLiteral("   GENEL   TOPLAM  :             340,00")},
        {7, "juxadisyon.txt", QStringLiteral("GENEL TOPLAM  : 340,00")},
        {8, "juxadisyon.txt", QStringLiteral("GENEL TOPLAM  : 340,00")},
        {9, "c3501.txt", QStringLiteral("   TOTAL  :             340,00")},
    };
    Restaurant r;
    r.pickTable();
    for (const Case &c : cases) {
        const QString which = QString::number(c.which_prnt);
        setHallValue(r.check, QStringLiteral("which_prnt"), c.which_prnt, kDemoHall);
        // Printed before: the next bill must be printed anew.
        Query(r.check, QStringLiteral("UPDATE Q_master_table SET adisyaz = 0 WHERE Masa = '3'")).exec();
        r.main->masa_yenile();
        QVERIFY2(!r.button("btn1")->isEnabled(), qPrintable(which));

        r.click("btnFis");
        const QStringList printed = printoutLines(r.billPrinter);
        QVERIFY2(printed.contains(c.grandTotal), qPrintable(which + u'\n' + printed.join(u'\n')));
        QVERIFY2(fileContents(r.db.path(QString::fromLatin1(c.spoolFile))).contains("340,00"), qPrintable(which));
        QCOMPARE(printed.filter(QRegularExpression(QStringLiteral("^Mercimek Corbasi +1 +60,00$"))).size(), 1);
        QCOMPARE(r.count(QStringLiteral("SELECT adisyaz AS n FROM Q_master_table WHERE Masa = '3'")), 1);
        QVERIFY2(r.button("btn1")->isEnabled(), qPrintable(which));
        QCOMPARE(r.main->adi_ed->text(), QStringLiteral("1"));
    }
    QCOMPARE(fileContents(r.sheetPrinter), QByteArray());
    // One number for the table, one journal row per bill.
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")), 1);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'Adisyon Yaz'")), 8);
}

void TestLayoutsRoad::officialBills()
{
    Restaurant r;
    r.pickTable();

    // "Mali Adisyon": the heading and the three lines on the form.
    r.click("AdvGlowButton17");
    QStringList sheet = printoutLines(r.sheetPrinter);
    QCOMPARE(sheet.at(8), QStringLiteral("          SALON   3"));
    QCOMPARE(sheet.at(15), QStringLiteral("Mercimek Corbasi       1     60,00"));
    QCOMPARE(sheet.mid(sheet.size() - 2), (QStringList{Feed5(), EscBare()}));
    QCOMPARE(r.count(QStringLiteral("SELECT ma_baslik AS n FROM Q_master_table WHERE Masa = '3'")), 1);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE masa = '3' AND ma_yaz = 1")), 3);

    // Again: nothing new, the heading's place and the lines' left empty.
    r.click("AdvGlowButton17");
    sheet = printoutLines(r.sheetPrinter);
    QCOMPARE(sheet.size(), 4 + 8 + 2 + 4 + 1 + 2);
    QCOMPARE(sheet.filter(QStringLiteral("Mercimek")), QStringList{});

    // "Resmi Adisyon" and "A": the whole table.
    for (const char *button : {"mayazz2", "btnresmiadisyon"}) {
        QFile::remove(r.sheetPrinter);
        QFile(r.sheetPrinter).open(QIODevice::WriteOnly);
        r.click(button);
        sheet = printoutLines(r.sheetPrinter);
        QVERIFY2(sheet.contains(QStringLiteral("P.O.S. : SALON 3")), button);
        QVERIFY2(sheet.contains(QStringLiteral("   GENEL   TOPLAM  :               340,00")), button);
        QVERIFY2(fileContents(r.db.path(QStringLiteral("mayaz.txt"))).contains("340,00"), button);
    }
    // No bill printed on the way.
    QCOMPARE(fileContents(r.billPrinter), QByteArray());
    QCOMPARE(r.count(QStringLiteral("SELECT adisyaz AS n FROM Q_master_table WHERE Masa = '3'")), 0);
}

// A long table on "A": the printer gets the first form up to its marker,
// the screen asks for the next form, and the rest follows once confirmed.
void TestLayoutsRoad::paperPromptOnTheScreen()
{
    Restaurant r;
    QList<TestLine> more;
    for (int i = 1; i <= 20; ++i)
        more << TestLine{QStringLiteral("D003"), QStringLiteral("Su %1").arg(i), 1, 10};
    insertLines(r.check, kDemoHall, kDemoTable, more, 0);
    r.pickTable();

    QString asked;
    qsizetype printedWhenAsked = -1;
    whenModal(QStringLiteral("messageBox"), [&](QWidget *dialog) {
        auto *text = dialog->findChild<QLabel *>(QStringLiteral("content"));
        QVERIFY(text);
        asked = text->text();
        printedWhenAsked = printoutLines(r.sheetPrinter).size();
        dialog->findChild<QPushButton *>(QStringLiteral("command1"))->click();
    });
    r.click("btnresmiadisyon");
    r.guard.stop();
    QCOMPARE(asked, QStringLiteral(" ONCE YAZICIYA YENI KAGIT TAKINIZ SONRA OK TUSUNA BASINIZ "));
    const QStringList sheet = printoutLines(r.sheetPrinter);
    QCOMPARE(printedWhenAsked, sheet.indexOf(PageBreakMarker()) + 1);
    QVERIFY(sheet.contains(QStringLiteral("Masa:3--")));
    QCOMPARE(sheet.filter(QStringLiteral("GENEL   TOPLAM")).size(), 1);
}

QTEST_MAIN(TestLayoutsRoad)
#include "tst_layouts_road.moc"
