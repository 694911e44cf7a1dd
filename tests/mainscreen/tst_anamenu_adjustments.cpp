// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "adjustment_fixture.h"
#include "core/text/formats.h"
#include "mainscreen/anamenu_frm.h"
#include "support/modal_dialogs.h"
#include "support/windowed_start.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace jux;
using namespace jux::test;

// The adjustment buttons of the main screen, driven through its widgets.
class TestAnamenuAdjustments : public QObject
{
    Q_OBJECT

private slots:
    void buttonsRunTheirAdjustments()
    {
        // A session fixture supplies the database and session that the screen is built on; the
        // recorded prompts take the place of real dialogs, so each step below answers them in
        // advance through queued answers.
        SessionFixture f;
        addAdjustmentUsers(f.db());
        PadPrompts prompts;
        prompts.session = &f.s;
        f.s.prompts = &prompts;
        AdjustmentTable table;
        // Resets the adjustment table so that table "1" holds the two lines checked below,
        // including the ones named kofte and adana.
        table.reset(f.db());
        f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
        f.s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        Tanamenu_frm w(f.s);
        w.FormShow(QStringLiteral("SALON"));
        w.gridClickCell(QStringLiteral("1"));
        QCOMPARE(w.grdSatirlar->rowCount(), 2);

        // "ind Tutar": the map stands still while the number pad is open.
        bool timerUnderPad = true;
        // The hook runs while the number pad is up, so it samples the map timer at that moment;
        // the timer is checked again after the click to see that it was started again.
        prompts.onNumberPad = [&] { timerUnderPad = w.tmr->isActive(); };
        prompts.numberAnswers << QStringLiteral("20");
        QTest::mouseClick(w.button(QStringLiteral("a35")), Qt::LeftButton);
        // Each number pad records its mode; this list only grows through the test, so later checks
        // include this first entry.
        QCOMPARE(prompts.numberModes, QList<int>{10});
        QVERIFY(!timerUnderPad);
        QVERIFY(w.tmr->isActive());
        QCOMPARE(header(f.db()).manindyuz, 20.0);
        QCOMPARE(w.toplam_ed->text(), QStringLiteral("135,00"));

        // "Fiyat Değiştir" works on the line selected in the panel.
        w.grdSatirlar->setCurrentCell(1, 0);
        prompts.passwordAnswers << QStringLiteral("100");
        QTest::mouseClick(w.button(QStringLiteral("btn9")), Qt::LeftButton);
        // Only the selected row (row 1) takes the password-pad answer as its new price; the other
        // line keeps its 10.
        QCOMPARE(line(f.db(), table.kofte).bfiyat, 100.0);
        QCOMPARE(line(f.db(), table.adana).bfiyat, 10.0);
        QCOMPARE(w.grdSatirlar->item(1, 3)->text(), QStringLiteral("100,00"));
        QCOMPARE(w.toplam_ed->text(), QStringLiteral("100,00"));

        // "Ürün Ikram" on the first line.
        w.grdSatirlar->setCurrentCell(0, 0);
        // A pad entry is queued for the gift command's prompt before the button is clicked.
        prompts.padEntries << QStringList{QStringLiteral("9999")};
        QTest::mouseClick(w.button(QStringLiteral("btnurunikram")), Qt::LeftButton);
        QCOMPARE(line(f.db(), table.adana).ReceteAdi, QStringLiteral("IKRAM Adana Kebap"));
        QCOMPARE(w.grdSatirlar->item(0, 0)->text(), QStringLiteral("IKRAM Adana Kebap"));

        // The hidden twins and the forwarding buttons run the same commands.
        prompts.numberAnswers << QStringLiteral("7");
        // The twin is not clicked with the mouse but fired with click(), and it takes the queued
        // "7" as the manual service amount.
        w.button(QStringLiteral("AdvGlowButton1"))->click();
        QCOMPARE(header(f.db()).manser, 7.0);
        w.button(QStringLiteral("sw2"))->click();
        w.button(QStringLiteral("btn13"))->click();
        // The modes arrive in call order, 10 from the first discount, then one each for the twin,
        // sw2 and btn13.
        QCOMPARE(prompts.numberModes, (QList<int>{10, 12, 13, 11}));
        // Cleared so that the next check holds only the codes asked by "kft" and by the click on
        // the covers field.
        prompts.passwordCodes.clear();
        QTest::mouseClick(w.button(QStringLiteral("kft")), Qt::LeftButton);
        QTest::mouseClick(w.kuv_ed, Qt::LeftButton);
        QCOMPARE(prompts.passwordCodes, (QList<int>{9991, 200}));
        QVERIFY(prompts.messages.isEmpty());

        // "Kuver", "Garson Degistir" and a click on the cover charge: the
        // covers, the table's waiter and the cover price.
        prompts.passwordAnswers << QStringLiteral("4");
        QTest::mouseClick(w.button(QStringLiteral("kvdge")), Qt::LeftButton);
        QCOMPARE(header(f.db()).pax, 4.0);
        QCOMPARE(w.kuv_ed->text(), QStringLiteral("4"));
        prompts.padEntries << QStringList{QStringLiteral("3333")};
        QTest::mouseClick(w.button(QStringLiteral("gde")), Qt::LeftButton);
        QCOMPARE(header(f.db()).waiter, QStringLiteral("Garson 2"));
        prompts.passwordAnswers << QStringLiteral("5");
        QTest::mouseClick(w.ktp, Qt::LeftButton);
        QCOMPARE(header(f.db()).harici_kuv_tut, 5.0);
        // The cover charge is derived from the covers and the cover price: 4 covers × 5 = 20.
        QCOMPARE(header(f.db()).kuv_tut, 20.0);
        QCOMPARE(w.ktp->text(), QStringLiteral("20,00"));
        // The list keeps the two codes from before, then the ones asked by "kvdge", "gde" and the
        // cover price, in that order.
        QCOMPARE(prompts.passwordCodes, (QList<int>{9991, 200, 200, 9993, 9991}));
        QVERIFY(prompts.messages.isEmpty());

        // "Servis": the panel tells the service amount at once, not 0,00
        // until the table is touched again.
        prompts.numberAnswers << QStringLiteral("10");
        QTest::mouseClick(w.button(QStringLiteral("btn15")), Qt::LeftButton);
        QCOMPARE(header(f.db()).servpercent, 10.0);
        double lines = 0;
        // Sums the totals of the loaded lines from the session context, the base the service rate
        // is applied to.
        for (const OrderLine &l : f.s.ctx.masadetay)
            lines += l.total;
        QVERIFY(lines > 0);
        QCOMPARE(w.servis_ed->text(), QStringLiteral("10"));
        // The service amount is the line total times 10%, formatted as money.
        QCOMPARE(w.servis_yuz->text(), Formats::money(lines / 10));
    }

    // With the hall asking for a password, the discount goes through the
    // real password pad, which opens the real number pad over itself.
    void discountThroughThePasswordPadAndTheNumberPad()
    {
        // This test runs without a session fixture; the real start-up below builds the session
        // against this database.
        DbFixture db;
        addAdjustmentUsers(db.db());
        AdjustmentTable table;
        table.reset(db.db());
        // Makes the hall ask for a password before a discount, so the password pad opens first.
        exec(db.db(), QStringLiteral("UPDATE Q_Admin SET ask_disc = 1"));
        WindowedStart windows(db);
        windows.start(QStringLiteral("TEST-TERMINAL"), QStringLiteral("Kasiyer 1"));
        // A failed start-up has already recorded the failure, and there is no main screen to
        // drive.
        if (QTest::currentTestFailed())
            return;
        Tanamenu_frm &main = *windows.showMain(QStringLiteral("SALON"), QSize(1024, 768));
        main.gridClickCell(QStringLiteral("1"));

        QTimer guard;
        // Closes any modal still open after 15 seconds, so a pad that never closes cannot hang the
        // run.
        closeModalsAfter(guard, 15000);

        bool numberPadShown = false;
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            // Registered inside the password pad's handler, before its Enter press, so it is in
            // place when that press opens the number pad.
            whenModal(QStringLiteral("indt_frm"), [&, pad](QWidget *numbers) {
                numberPadShown = true;
                QCOMPARE(numbers->windowTitle(), QStringLiteral("indirim Oranını Giriniz"));
                QCOMPARE(numbers->findChild<QLabel *>(QStringLiteral("pnlSonuc"))->text(), QStringLiteral("0"));
                // It opens over the pad that asked for it.
                QVERIFY((numbers->frameGeometry().center() - pad->frameGeometry().center()).manhattanLength() <= 4);
                QVERIFY(!main.tmr->isActive());
                // Enters 1, 0 and Enter, a 10 percent rate.
                press(numbers, {"btnBir", "btnSifir", "btnGiris"});
            });
            // Types 9999 on the password pad; its Enter opens the number pad handled above.
            press(pad, {"btnDokuz", "btnDokuz", "btnDokuz", "btnDokuz", "btnGiris"});
        });
        QTest::mouseClick(main.button(QStringLiteral("a34")), Qt::LeftButton);
        guard.stop();

        QVERIFY(numberPadShown);
        const Header h = header(db.db());
        QCOMPARE(h.indpercent, 10.0);
        // 10% of a 155 total gives 15.5, and 155 − 15.5 = 139.5 is the total shown below.
        QCOMPARE(h.indtotal, 15.5);
        QCOMPARE(main.toplam_ed->text(), QStringLiteral("139,50"));
        QVERIFY(main.tmr->isActive());
        const QList<JournalRow> rows = journal(db.db());
        QCOMPARE(rows.size(), 1);
        // The one journal row and the discount marker name "Yönetici", not the cashier "Kasiyer 1"
        // given at start-up.
        QCOMPARE(rows.first().garson, QStringLiteral("Yönetici"));
        QCOMPARE(discountMarkers(db.db()), QStringList{QStringLiteral("Yönetici")});
    }
};

QTEST_MAIN(TestAnamenuAdjustments)
#include "tst_anamenu_adjustments.moc"
