/*
 * Checks planRights, which turns a terminal's TerminalSettings and the number of halls into a
 * RightsPlan. The plan says which named controls are visible, gives the cash button caption, the
 * map column text and the dialog timeout, and says which navigation pages show. Controls are
 * checked in groups from managementButtons, mixedModeControls and discountControls, plus some
 * named singly. mapColumns is checked on its own, for how the kolon text is read.
 */
#include "mainscreen/terminal_rights.h"

#include <QtTest>

using namespace jux;

class TestTerminalRights : public QObject
{
    Q_OBJECT

private slots:
    void terminalWithoutARowGetsNoOptionalButtonsButAMap()
    {
        // A default TerminalSettings, with found left unset and two halls, must hide every
        // right-governed control.
        const RightsPlan p = planRights(TerminalSettings{}, 2);
        // QVERIFY2 prints the failing control's name.
        for (const QString &name : managementButtons() + mixedModeControls() + discountControls())
            QVERIFY2(!p.isVisible(name), qPrintable(name));
        for (const char *name : {"syonet", "btnurunikram", "btnIade", "AdvGlowButton18", "btn_hes_trans", "btn_trans"})
            QVERIFY2(!p.isVisible(QString::fromLatin1(name)), name);
        QCOMPARE(p.cashButtonCaption, QString());
        // Without settings, edtkolon is "6", the timeout 0 and connectGenius off.
        QCOMPARE(p.edtkolon, QStringLiteral("6"));
        QCOMPARE(p.taskDialogTimeoutMs, 0);
        QVERIFY(!p.connectGenius);
        // Buttons that no right governs keep their built-in visibility.
        QVERIFY(p.isVisible(QStringLiteral("btnGonder")));
        // The second argument is the visibility a name keeps when no right governs it: btn14,
        // given false, stays hidden.
        QVERIFY(!p.isVisible(QStringLiteral("btn14"), false));
    }

    void discountRightShowsWhatMixedModeHid()
    {
        TerminalSettings t;
        t.ind = true;
        t.mixedmod = false;
        // Discount right on without mixed mode: btn11, btn15 and a34 show, while btn1,
        // btnHesapKes, btn13 and pgToplam stay hidden.
        const RightsPlan p = planRights(t, 2);
        QVERIFY(p.isVisible(QStringLiteral("btn11")));   // "Servis Tutarı"
        QVERIFY(p.isVisible(QStringLiteral("btn15")));   // "Servis"
        QVERIFY(p.isVisible(QStringLiteral("a34")));
        QVERIFY(!p.isVisible(QStringLiteral("btn1")));
        QVERIFY(!p.isVisible(QStringLiteral("btnHesapKes")));
        QVERIFY(!p.isVisible(QStringLiteral("btn13")));
        QVERIFY(!p.isVisible(QStringLiteral("pgToplam")));
    }

    // The hall page needs more than one hall and the quick-sale page needs hizlisatis. The
    // navigation bar shows when either page does.
    void navigationBar_data()
    {
        QTest::addColumn<int>("halls");
        QTest::addColumn<bool>("hizlisatis");
        QTest::addColumn<bool>("hallPage");
        QTest::addColumn<bool>("salePage");
        QTest::addColumn<bool>("navBar");
        QTest::newRow("one hall, no quick sale") << 1 << false << false << false << false;
        QTest::newRow("two halls, no quick sale") << 2 << false << true << false << true;
        QTest::newRow("one hall, quick sale") << 1 << true << false << true << true;
    }

    void navigationBar()
    {
        QFETCH(int, halls);
        QFETCH(bool, hizlisatis);
        QFETCH(bool, hallPage);
        QFETCH(bool, salePage);
        QFETCH(bool, navBar);
        TerminalSettings t;
        t.hizlisatis = hizlisatis;
        const RightsPlan p = planRights(t, halls);
        QCOMPARE(p.showHallPage, hallPage);
        QCOMPARE(p.showQuickSalePage, salePage);
        QCOMPARE(p.showNavBar, navBar);
    }

    // With every right on and three halls, all management and discount controls and each named
    // transfer, refund and management button show. Caption, kolon and sorusure pass into the plan
    // unchanged.
    void everyRightShowsItsButtons()
    {
        TerminalSettings t;
        t.found = true;
        t.yonetim = t.mixedmod = t.urunikr = t.iade = t.ind = t.cari = t.transfer = t.hizlisatis = true;
        t.odemebutonu = QStringLiteral("NAKİT");
        t.kolon = QStringLiteral("8");
        t.sorusure = 5000;
        const RightsPlan p = planRights(t, 3);
        for (const QString &name : managementButtons() + discountControls())
            QVERIFY2(p.isVisible(name), qPrintable(name));
        for (const char *name : {"syonet", "btnurunikram", "btnIade", "AdvGlowButton18", "btn_hes_trans", "btn_trans", "btn1"})
            QVERIFY2(p.isVisible(QString::fromLatin1(name)), name);
        QCOMPARE(p.cashButtonCaption, QStringLiteral("NAKİT"));
        QCOMPARE(p.edtkolon, QStringLiteral("8"));
        QCOMPARE(p.taskDialogTimeoutMs, 5000);
    }

    // Only a whole positive number is taken. Empty, zero, negative, fractional, non-numeric and
    // infinite text all fall back to 6.
    void mapColumns_data()
    {
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<int>("columns");
        QTest::newRow("whole") << "8" << 8;
        QTest::newRow("empty") << "" << 6;
        QTest::newRow("zero") << "0" << 6;
        QTest::newRow("negative") << "-3" << 6;
        QTest::newRow("fraction") << "4.5" << 6;
        QTest::newRow("text") << "abc" << 6;
        QTest::newRow("infinite") << "inf" << 6;
    }

    void mapColumns()
    {
        QFETCH(QString, kolon);
        QFETCH(int, columns);
        TerminalSettings t;
        t.kolon = kolon;
        QCOMPARE(t.mapColumns(), columns);
    }
};

// No widgets are built, so no GUI application object is needed.
QTEST_GUILESS_MAIN(TestTerminalRights)
#include "tst_terminal_rights.moc"
