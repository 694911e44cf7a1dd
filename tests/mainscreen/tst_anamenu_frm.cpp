// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/mesaj_alert_window.h"
#include "mainscreen/table_map_view.h"
#include "app/windowed_prompts.h"
#include "support/session_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

void exec(Database &db, const QString &sql)
{
    // Builds and runs a statement with no bound values and no result checked.
    Query(db, sql).exec();
}

void addTable(Database &db, const QString &hall, const QString &masa, double subtotal, const QString &waiter)
{
    // Adds an open table with a waiter and subtotal; sira is fixed at 99.
    Query q(db, QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, subtotal, waiter, sira) "
                               "VALUES (:h, :m, :s, :w, 99)"));
    q.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).bind(QStringLiteral("s"), subtotal)
        .bind(QStringLiteral("w"), waiter).exec();
}

void addLine(Database &db, const QString &hall, const QString &masa)
{
    // Adds one line, one "Çay" with a total of 15 and yaz set to 1, to the given table.
    Query(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, adet, total, yaz, sip_time) "
                             "VALUES (:h, :m, 'Çay', 1, 15, 1, '11:00:00')"))
        .bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).exec();
}

} // namespace

class TestAnamenuFrm : public QObject
{
    Q_OBJECT

private:
    // Each test gets a fresh session and main screen. f is declared before w, so the session
    // exists when the screen is built and outlives it when both are destroyed.
    struct Screen
    {
        SessionFixture f;
        Tanamenu_frm w{f.s};
        int ended = 0;
        Screen()
        {
            // The screen ends the program through this hook; counting the calls lets tests check
            // ending without quitting the test process.
            w.endProcess = [this] { ++ended; };
            f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
            f.s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        }
    };

private slots:
    void firstShowingTakesHallCashierAndRights()
    {
        Screen s;
        // Sets the payment button's caption and the rights that decide which buttons the first
        // showing hides.
        exec(s.f.db(), QStringLiteral("UPDATE Q_admin_c SET odemebutonu = 'NAKİT', ind = 1, mixedmod = 0, cari = 0"));
        exec(s.f.db(), QStringLiteral("INSERT INTO Q_Admin (hall_name, takeaway) VALUES ('PAKET', 1)"));
        exec(s.f.db(), QStringLiteral("INSERT INTO Q_Admin (hall_name) VALUES ('BAHÇE')"));
        s.w.FormShow(QStringLiteral("SALON"));
        QCOMPARE(s.w.pos_ed->text(), QStringLiteral("SALON"));
        QCOMPARE(s.w.cash_ed->text(), QStringLiteral("Kasiyer 1"));
        QStringList halls;
        for (int i = 0; i < s.w.salonliste->count(); ++i)
            halls << s.w.salonliste->item(i)->text();
        // Only halls without takeaway are listed: PAKET is left out, BAHÇE and SALON are.
        QCOMPARE(halls, (QStringList{QStringLiteral("BAHÇE"), QStringLiteral("SALON")}));
        QCOMPARE(s.w.button(QStringLiteral("btn1"))->text(), QStringLiteral("NAKİT"));
        QVERIFY(s.w.button(QStringLiteral("btn11"))->isVisibleTo(&s.w));
        QVERIFY(!s.w.button(QStringLiteral("btnHesapKes"))->isVisibleTo(&s.w));
        QVERIFY(!s.w.button(QStringLiteral("AdvGlowButton18"))->isVisibleTo(&s.w));
        QVERIFY(s.w.tmr->isActive());
    }

    void tickWritesCaptionForTheCurrentHallOnly()
    {
        Screen s;
        addTable(s.f.db(), QStringLiteral("SALON"), QStringLiteral("21"), 40, QStringLiteral("Garson 1"));
        addTable(s.f.db(), QStringLiteral("SALON"), QStringLiteral("22"), 60, QStringLiteral("Garson 1"));
        addTable(s.f.db(), QStringLiteral("BAHÇE"), QStringLiteral("1"), 100, QStringLiteral("Garson 1"));
        s.w.FormShow(QStringLiteral("SALON"));
        // The timer handler is called directly, so each test runs exactly one tick.
        s.w.tmrTimer();
        // Only the two SALON tables count as open in the caption; the BAHÇE table does not.
        QCOMPARE(s.w.windowTitle(),
                 QStringLiteral("JuxPOS    12 Aralık 2026 Cumartesi  12:00:00  Açık-Masa : 2   Cashier: Kasiyer 1"));
        // The dashboard counts every hall: 3 of the 9 tables, 200 in all, 66.67 on average.
        QCOMPARE(s.w.gosterge->value(), 33);
        QCOMPARE(s.w.gosterge2->value(), 200);
        // The gauge value is an integer (66 from 200 / 3), while its text below shows two decimals
        // with a comma.
        QCOMPARE(s.w.gosterge3->value(), 66);
        // Each gauge in its own format.
        QCOMPARE(s.w.gosterge->text(), QStringLiteral("33%"));
        QCOMPARE(s.w.gosterge2->text(), QStringLiteral("200"));
        QCOMPARE(s.w.gosterge3->text(), QStringLiteral("66,67"));
    }

    // The bar shows the three best sellers of the open tables, the last
    // one filling the places of missing ones; the whole tick, map included,
    // reads in two statements.
    void tickShowsBestSellersInTwoStatements_data()
    {
        // Each entry is split at the colon into the recipe name and its quantity.
        QTest::addColumn<QStringList>("sold");   // name:quantity per line
        QTest::addColumn<QStringList>("bars");
        QTest::addColumn<int>("capacity");
        // Su's two lines add up to 3, so it ties Kahve for third place; the bar maximum is the sum
        // of the three shown quantities, 5 + 3 + 3 = 11.
        QTest::newRow("more than three") << QStringList{QStringLiteral("Su:2"), QStringLiteral("Çay:5"),
                                                         QStringLiteral("Kahve:3"), QStringLiteral("Ayran:1"),
                                                         QStringLiteral("Su:1")}
                                         << QStringList{QStringLiteral("Çay 5"), QStringLiteral("Kahve 3"),
                                                        QStringLiteral("Su 3")}
                                         << 11;
        // With a single item the bars repeat it, and the maximum is 2 × 3 = 6.
        QTest::newRow("one item") << QStringList{QStringLiteral("Çay:2")}
                                  << QStringList{QStringLiteral("Çay 2"), QStringLiteral("Çay 2"),
                                                 QStringLiteral("Çay 2")}
                                  << 6;
    }

    void tickShowsBestSellersInTwoStatements()
    {
        QFETCH(QStringList, sold);
        QFETCH(QStringList, bars);
        QFETCH(int, capacity);
        Screen s;
        addTable(s.f.db(), QStringLiteral("SALON"), QStringLiteral("21"), 40, QStringLiteral("Garson 1"));
        for (const QString &line : sold) {
            Query(s.f.db(), QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, adet, total, yaz, "
                                           "sip_time) VALUES ('SALON', '21', :adi, :adet, 10, 1, '11:00:00')"))
                .bind(QStringLiteral("adi"), line.section(u':', 0, 0))
                .bind(QStringLiteral("adet"), line.section(u':', 1).toDouble())
                .exec();
        }
        // A pending message is added so the same tick also has to read and show it within the
        // statement limit.
        exec(s.f.db(), QStringLiteral("INSERT INTO mesaj (kime, mesaj) VALUES ('Bar', 'Buz bitti')"));
        s.w.FormShow(QStringLiteral("SALON"));
        // Only the statements issued by the tick itself are counted, not those of FormShow.
        const qint64 before = s.f.db().statementCount();
        s.w.tmrTimer();
        QVERIFY(s.f.db().statementCount() - before <= 2);
        QStringList shown;
        for (const QProgressBar *bar : s.w.mybar) {
            shown << bar->text();
            QCOMPARE(bar->maximum(), capacity);
        }
        QCOMPARE(shown, bars);
        QVERIFY(s.w.windowTitle().contains(QStringLiteral("Açık-Masa : 1")));
        QCOMPARE(s.w.haberver->shownText(), QStringLiteral("   Mesaj:..  Bar   Buz bitti"));
        // The dashboard total is the one open table's subtotal of 40.
        QCOMPARE(s.w.gosterge2->value(), 40);
    }

    void dashboardNeedsTheManagementRight()
    {
        Screen s;
        // Without the management right the tick still writes the caption, but the dashboard gauges
        // stay at 0.
        exec(s.f.db(), QStringLiteral("UPDATE Q_admin_c SET yonetim = 0"));
        addTable(s.f.db(), QStringLiteral("SALON"), QStringLiteral("21"), 40, QStringLiteral("Garson 1"));
        s.w.FormShow(QStringLiteral("SALON"));
        s.w.tmrTimer();
        QCOMPARE(s.w.gosterge2->value(), 0);
        QVERIFY(s.w.windowTitle().contains(QStringLiteral("Açık-Masa : 1")));
    }

    void messagesAreShownOneByOneAndDeletedByTheirKey()
    {
        Screen s;
        exec(s.f.db(), QStringLiteral("INSERT INTO mesaj (kime, mesaj) VALUES ('Mutfak', '<b>Sipariş</b> hazır')"));
        exec(s.f.db(), QStringLiteral("INSERT INTO mesaj (kime, mesaj) VALUES ('Bar', 'Buz bitti')"));
        s.w.FormShow(QStringLiteral("SALON"));
        s.w.tmrTimer();
        // Two messages are pending; the first is shown, and the second waits for the next tick.
        QVERIFY(s.w.haberver->isVisible());
        // Markup in a message is shown as it is written.
        QCOMPARE(s.w.haberver->shownText(), QStringLiteral("   Mesaj:..  Mutfak   <b>Sipariş</b> hazır"));
        // Another program adds a row in front of nothing: deleting removes exactly the shown one.
        QTest::mouseClick(s.w.haberver->deleteButton(), Qt::LeftButton);
        QVERIFY(!s.w.haberver->isVisible());
        Query left(s.f.db(), QStringLiteral("SELECT kime FROM mesaj"));
        left.exec();
        // After the delete exactly one row is left, the "Bar" message that was not shown.
        QVERIFY(left.next());
        QCOMPARE(left.text(QStringLiteral("kime")), QStringLiteral("Bar"));
        QVERIFY(!left.next());
        s.w.tmrTimer();
        QCOMPARE(s.w.haberver->shownText(), QStringLiteral("   Mesaj:..  Bar   Buz bitti"));
    }

    void exitAsksAndOnlyCancelKeepsTheProgram()
    {
        Screen s;
        // The question's timeout is read from the settings and passed on to the dialog.
        exec(s.f.db(), QStringLiteral("UPDATE Q_admin_c SET sorusure = 3000"));
        s.w.FormShow(QStringLiteral("SALON"));
        // 101 is the answer that keeps the program, so no end is counted and the timer keeps
        // running.
        s.f.prompts.taskAnswers.enqueue(101);
        QTest::mouseClick(s.w.button(QStringLiteral("btn5")), Qt::LeftButton);
        QCOMPARE(s.ended, 0);
        QVERIFY(s.w.tmr->isActive());
        const TaskDialog &d = s.f.prompts.taskDialogs.last();
        QCOMPARE(d.title, QStringLiteral("DIKKAT"));
        QCOMPARE(d.instruction, QStringLiteral(" Programı Kapatmak İstiyor musunuz ? "));
        QCOMPARE(d.timeoutMs, 3000);
        // The buttons stay in their places; cancelling is the default.
        QCOMPARE(d.buttons.size(), 2);
        QCOMPARE(d.buttons.at(0).caption, QStringLiteral("Programdan Çıkış"));
        QCOMPARE(d.buttons.at(1).caption, QStringLiteral("İşlemi İptal Et"));
        QCOMPARE(d.defaultResult, 101);
        // Unanswered, the dialog closes with its default: the program stays.
        QTest::mouseClick(s.w.button(QStringLiteral("btn5")), Qt::LeftButton);
        QCOMPARE(s.ended, 0);
        // Answering 100 ends the program once and stops the map timer.
        s.f.prompts.taskAnswers.enqueue(100);
        QTest::mouseClick(s.w.button(QStringLiteral("btn5")), Qt::LeftButton);
        QCOMPARE(s.ended, 1);
        QVERIFY(!s.w.tmr->isActive());
    }

    void exitQuestionOnTheScreen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("ended");
        // Every row expects 0: neither key ends the program from the question.
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
        QTest::newRow("Space on the focused button") << int(Qt::Key_Space) << 0;
    }

    // The real question on the screen: no key ends the program by itself.
    void exitQuestionOnTheScreen()
    {
        QFETCH(int, key);
        QFETCH(int, ended);
        Screen s;
        WindowedPrompts windowed;
        // Real dialogs replace the recorded prompts, so the question shows on screen.
        s.f.s.prompts = &windowed;
        s.w.show();
        QString question;
        // Queued with zero delay, so it runs inside the modal loop that btn5Click opens; it reads
        // the question, sends the key, and closes a dialog that stays open so btn5Click returns.
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            question = dialog->findChild<QLabel *>(QStringLiteral("instruction"))->text();
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key(key));
            if (dialog->isVisible())
                dialog->close();
        });
        s.w.btn5Click();
        QCOMPARE(question, QStringLiteral(" Programı Kapatmak İstiyor musunuz ? "));
        QCOMPARE(s.ended, ended);
    }

    // The map read fails inside a handler: the handler ends with the
    // message, and the timer runs again, so the map refreshes once the
    // database answers.
    void failedMapReadKeepsTheTimerRunning()
    {
        Screen s;
        s.w.FormShow(QStringLiteral("SALON"));
        s.f.s.ctx.masano = QStringLiteral("1");
        // Renaming the table makes the map read fail until it is renamed back.
        s.f.db().execute(QStringLiteral("ALTER TABLE Q_master_delete RENAME TO queue_away"));
        // Answers the text prompt the table command asks before it reaches the failing read.
        s.f.prompts.inputAnswers << QStringLiteral("Pencere kenarı");
        s.w.masabotClick();
        QCOMPARE(s.f.prompts.messages.size(), 1);
        QVERIFY(s.w.tmr->isActive());
        s.f.db().execute(QStringLiteral("ALTER TABLE queue_away RENAME TO Q_master_delete"));
        // With the table back, a tick runs again without adding a second message.
        s.w.tmrTimer();
        QVERIFY(s.w.tmr->isActive());
        QCOMPARE(s.f.prompts.messages.size(), 1);
    }

    // The map stands still while order entry is open from a double click
    // or "Ekle", and runs again once it is left.
    void orderEntryStopsTheMap_data()
    {
        QTest::addColumn<bool>("ekle");
        QTest::newRow("double click") << false;
        QTest::newRow("Ekle") << true;
    }

    void orderEntryStopsTheMap()
    {
        QFETCH(bool, ekle);
        Screen s;
        Query(s.f.db(), QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1', subtotal = 15, adisyaz = 1 "
                                       "WHERE hall_name = 'SALON' AND Masa = '2'")).exec();
        addLine(s.f.db(), QStringLiteral("SALON"), QStringLiteral("2"));
        s.w.FormShow(QStringLiteral("SALON"));
        // The table is selected first, so the payment button is enabled before entry starts.
        s.w.gridClickCell(QStringLiteral("2"));
        QVERIFY(s.w.button(QStringLiteral("btnHesapKes"))->isEnabled());
        bool timerDuring = true;
        bool paymentDuring = true;
        // The hook runs while order entry is open and samples the timer and the payment button at
        // that moment.
        s.f.prompts.onOrderEntry = [&] {
            timerDuring = s.w.tmr->isActive();
            paymentDuring = s.w.button(QStringLiteral("btnHesapKes"))->isEnabled();
        };
        if (ekle)
            s.w.AdvSmoothToggleButton1Click();
        else
            s.w.gridDblClickCell(QStringLiteral("2"));
        QCOMPARE(s.f.prompts.orderEntries, 1);
        QVERIFY(!timerDuring);
        // "Ekle" also takes the payment buttons away while lines are added.
        QCOMPARE(paymentDuring, !ekle);
        QVERIFY(s.w.tmr->isActive());
    }

    // A new hall is on the map while its password is asked, and the panel
    // no longer shows the previous hall's table.
    void hallChangeShowsTheNewHall()
    {
        Screen s;
        exec(s.f.db(), QStringLiteral("INSERT INTO Q_Admin (hall_name, hall_pwd) VALUES ('TERAS', '4321')"));
        for (const char *masa : {"T1", "T2"})
            Query(s.f.db(), QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES ('TERAS', :m, 1)"))
                .bind(QStringLiteral("m"), QString::fromLatin1(masa)).exec();
        Query(s.f.db(), QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1', subtotal = 15 "
                                       "WHERE hall_name = 'SALON' AND Masa = '2'")).exec();
        addLine(s.f.db(), QStringLiteral("SALON"), QStringLiteral("2"));
        s.w.FormShow(QStringLiteral("SALON"));
        s.w.gridClickCell(QStringLiteral("2"));
        QCOMPARE(s.w.grdSatirlar->rowCount(), 1);

        QStringList mapWhileAsked;
        QString tableWhileAsked = QStringLiteral("?");
        int linesWhileAsked = -1;
        // Runs while the new hall's password is asked, sampling the map cells, the chosen table
        // and its lines at that moment.
        s.f.prompts.onPasswordPad = [&](int) {
            for (const MapCell &c : s.w.grid->map().cells)
                mapWhileAsked << c.masa;
            tableWhileAsked = s.w.masano->text();
            linesWhileAsked = s.w.grdSatirlar->rowCount();
        };
        s.f.prompts.passwordAnswers << QStringLiteral("4321");
        const QList<QListWidgetItem *> teras = s.w.salonliste->findItems(QStringLiteral("TERAS"), Qt::MatchExactly);
        QCOMPARE(teras.size(), 1);
        // Changing the current item is what starts the hall change and asks for the password
        // queued above.
        s.w.salonliste->setCurrentItem(teras.first());
        QCOMPARE(s.f.prompts.passwordCodes, QList<int>{998});
        QCOMPARE(mapWhileAsked, (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
        QCOMPARE(tableWhileAsked, QString());
        // While asked, the panel shows no table and no lines from SALON's table 2.
        QCOMPARE(linesWhileAsked, 0);
        QCOMPARE(s.w.pos_ed->text(), QStringLiteral("TERAS"));
        // The previous table's waiter is cleared as well.
        QCOMPARE(s.w.garson->text(), QString());
    }

    // A touch on a table brings both pagers back to their "Detay" pages.
    void clickShowsTheDetayPages()
    {
        Screen s;
        s.w.FormShow(QStringLiteral("SALON"));
        // Both pagers start away from their first page, so the click has to move them back.
        s.w.AdvOfficePager1->setCurrentIndex(1);
        s.w.AdvOfficePager2->setCurrentIndex(1);
        s.f.prompts.passwordAnswers << QStringLiteral("0");
        s.w.gridClickCell(QStringLiteral("3"));
        QCOMPARE(s.w.AdvOfficePager1->tabText(s.w.AdvOfficePager1->currentIndex()), QStringLiteral("Detay"));
        QCOMPARE(s.w.AdvOfficePager2->tabText(s.w.AdvOfficePager2->currentIndex()), QStringLiteral("Detay"));
    }

    // Keys typed into the hall list pick no hall.
    void hallListDiscardsTypedKeys()
    {
        Screen s;
        exec(s.f.db(), QStringLiteral("INSERT INTO Q_Admin (hall_name, hall_pwd) VALUES ('TERAS', '4321')"));
        s.w.FormShow(QStringLiteral("SALON"));
        s.w.show();
        s.w.salonliste->setFocus();
        // Typing "TS" would jump to TERAS in a plain list; the hall stays SALON and no password is
        // asked.
        QTest::keyClicks(s.w.salonliste, QStringLiteral("TS"));
        QTest::keyClick(s.w.salonliste, Qt::Key_Down);
        QVERIFY(s.f.prompts.passwordCodes.isEmpty());
        QCOMPARE(s.w.pos_ed->text(), QStringLiteral("SALON"));
    }

    // Pages the terminal does not offer are not on the bar at all.
    void pagesTheTerminalDoesNotOfferAreHidden()
    {
        Screen s;
        exec(s.f.db(), QStringLiteral("UPDATE Q_admin_c SET hizlisatis = 0"));
        exec(s.f.db(), QStringLiteral("INSERT INTO Q_Admin (hall_name) VALUES ('TERAS')"));
        s.w.FormShow(QStringLiteral("SALON"));
        // With hizlisatis off, the cokurunler page is removed from the bar, leaving one page that
        // is still visible.
        QCOMPARE(s.w.AdvNavBar2->count(), 1);
        QCOMPARE(s.w.AdvNavBar2->indexOf(s.w.cokurunler), -1);
        QVERIFY(s.w.AdvNavBar2->isVisibleTo(&s.w));
    }

    // The panel shows every figure of the table it loads.
    void panelShowsTheTablesFigures()
    {
        Screen s;
        Query(s.f.db(), QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1', subtotal = 129.5, pax = 3, "
                                       "kuv_tut = 30, indpercent = 10, indtotal = 12.5, servpercent = 5, manser = 7, "
                                       "gelissaat = '11:05:00', HESADI = 'Deniz', Adsno = 41 "
                                       "WHERE hall_name = 'SALON' AND Masa = '2'")).exec();
        addLine(s.f.db(), QStringLiteral("SALON"), QStringLiteral("2"));
        s.w.FormShow(QStringLiteral("SALON"));
        s.w.gridClickCell(QStringLiteral("2"));
        const QList<QPair<QLineEdit *, QString>> shown = {
            {s.w.garson, "Garson 1"}, {s.w.garsoncuk, "Garson 1"}, {s.w.saat, "11:05:00"}, {s.w.kuv_ed, "3"},
            {s.w.ktp, "30,00"}, {s.w.kuvtut_ed, "30,00"}, {s.w.indoran_ed, "10"}, {s.w.ind_ed, "12,50"},
            {s.w.servis_ed, "5"}, {s.w.servis_yuz, "0,75"}, {s.w.ser_man, "7,00"}, {s.w.toplam_ed, "129,50"},
            {s.w.cari_ed, "Deniz"}, {s.w.adi_ed, "41"}};
        for (const auto &[edit, text] : shown)
            QCOMPARE(edit->text(), text);
        for (QLineEdit *visible : {s.w.garson, s.w.saat, s.w.ktp, s.w.servis_ed, s.w.ser_man, s.w.servis_yuz})
            QVERIFY(visible->isVisibleTo(&s.w));
        // The panel also copies the cover charge and waiter into the session context.
        QCOMPARE(s.f.s.ctx.ktp, 30.0);
        QCOMPARE(s.f.s.ctx.garson, QStringLiteral("Garson 1"));
    }

    // "Ilave" repeats the line picked in the list, the first one when none
    // was picked.
    void ilaveRepeatsThePickedOrFirstLine()
    {
        Screen s;
        Query(s.f.db(), QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1', subtotal = 15 "
                                       "WHERE hall_name = 'SALON' AND Masa = '2'")).exec();
        addLine(s.f.db(), QStringLiteral("SALON"), QStringLiteral("2"));
        Query(s.f.db(), QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, adet, total, yaz) "
                                       "VALUES ('SALON', '2', 'Su', 1, 10, 1)")).exec();
        s.w.FormShow(QStringLiteral("SALON"));
        s.w.gridClickCell(QStringLiteral("2"));
        // Clears the selection so that no line is picked.
        s.w.grdSatirlar->setCurrentCell(-1, -1);
        s.w.btnlaveClick();
        QCOMPARE(s.f.s.ctx.masadetay.size(), 3);
        // The first line, "Çay", is appended, so the list grows from 2 to 3.
        QCOMPARE(s.f.s.ctx.masadetay.last().ReceteAdi, QStringLiteral("Çay"));
        s.w.grdSatirlar->setCurrentCell(1, 0);
        s.w.btnlaveClick();
        QCOMPARE(s.f.s.ctx.masadetay.size(), 4);
        // Row 1, "Su", is appended when it is picked.
        QCOMPARE(s.f.s.ctx.masadetay.last().ReceteAdi, QStringLiteral("Su"));
    }

    // Ctrl+Shift+F11 writes the caption template into the working folder
    // and says where.
    void captionTemplateGoesToTheWorkingFolder()
    {
        Screen s;
        QTemporaryDir work;
        s.w.workingFolder = work.path();
        // The screen is given as the only window whose captions go into the template.
        s.w.langTemplateWindows = {&s.w};
        s.w.FormShow(QStringLiteral("SALON"));
        s.w.show();
        s.w.activateWindow();
        // Lets the window become active before the key, so the shortcut reaches it.
        QCoreApplication::processEvents();
        QTest::keyClick(&s.w, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
        const QString path = QDir(work.path()).filePath(QStringLiteral("Custom.ini"));
        QVERIFY(QFile::exists(path));
        QCOMPARE(s.f.prompts.messages, QStringList{QStringLiteral("Custom.ini yazıldı: %1").arg(QDir::toNativeSeparators(path))});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file holds the screen's object name, which shows the screen was written into it.
        QVERIFY(f.readAll().contains("anamenu_frm"));
    }

    // The main screen shows the hourglass while the operations print (they
    // call the session's busy hook around every document), and the cursor
    // as before once the document is out; it takes the hook along when it
    // goes.
    void waitCursorWhileADocumentPrints()
    {
        {
            Screen s;
            QVERIFY(s.f.s.busy);
            QVERIFY(!QApplication::overrideCursor());
            // The hook puts the hourglass on as an override cursor, and false takes it off again.
            s.f.s.busy(true);
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            s.f.s.busy(false);
            QVERIFY(!QApplication::overrideCursor());
        }
        SessionFixture f;
        {
            Tanamenu_frm w(f.s);
        }
        // Destroying the screen clears the hook it put on the session.
        QVERIFY(!f.s.busy);
    }

    // A command that works on a table, touched with none chosen, says so
    // once and does nothing else.
    void commandsWithoutATableSaySo_data()
    {
        QTest::addColumn<QString>("button");
        for (const char *name : {"btn1", "btnHesapKes", "btncokhizli", "btnFis", "btn18", "a34", "a35", "btn9", "btn11",
                                 "btn15", "kvdge", "kft", "gde", "btnurunikram", "AdvGlowButton18", "btnIade", "btn_hes_trans",
                                 "btn_trans", "masabot", "btnlave", "AdvSmoothToggleButton1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void commandsWithoutATableSaySo()
    {
        QFETCH(QString, button);
        Screen s;
        // Turns on every right that hides a command, so each listed button is visible and enabled.
        exec(s.f.db(), QStringLiteral("UPDATE Q_admin_c SET mixedmod = 1, ind = 1, iade = 1, urunikr = 1, cari = 1, "
                                      "transfer = 1"));
        s.w.FormShow(QStringLiteral("SALON"));
        s.w.show();
        QPushButton *b = s.w.button(button);
        QVERIFY(b && b->isVisible() && b->isEnabled());
        QVERIFY(s.f.s.ctx.masano.isEmpty());
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(s.f.prompts.messages, QStringList{QStringLiteral("Lütfen masa seçiniz")});
        QVERIFY(s.f.prompts.taskDialogs.isEmpty());
        QVERIFY(s.f.prompts.passwordCodes.isEmpty());
        QVERIFY(s.f.prompts.numberModes.isEmpty());
        // No command opens any other prompt: only the one message appears.
        QCOMPARE(s.f.prompts.orderEntries + s.f.prompts.courseFirings + s.f.prompts.customerPickers
                     + s.f.prompts.quickPayments + int(s.f.prompts.payments.size()) + int(s.f.prompts.inputDialogs.size()),
                 0);
    }

    void escapeDoesNotCloseTheMainScreen()
    {
        Screen s;
        s.w.FormShow(QStringLiteral("SALON"));
        s.w.show();
        QTest::keyClick(&s.w, Qt::Key_Escape);
        QVERIFY(s.w.isVisible());
        // close() returns false because the screen refuses to close.
        QVERIFY(!s.w.close());
    }
};

QTEST_MAIN(TestAnamenuFrm)
#include "tst_anamenu_frm.moc"
