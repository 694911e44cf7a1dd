// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/mesaj_alert_window.h"
#include "support/session_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

void exec(Database &db, const QString &sql)
{
    Query(db, sql).exec();
}

void addTable(Database &db, const QString &hall, const QString &masa, double subtotal, const QString &waiter)
{
    Query q(db, QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, subtotal, waiter, sira) "
                               "VALUES (:h, :m, :s, :w, 99)"));
    q.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).bind(QStringLiteral("s"), subtotal)
        .bind(QStringLiteral("w"), waiter).exec();
}

} // namespace

class TestAnamenuFrm : public QObject
{
    Q_OBJECT

private:
    struct Screen
    {
        SessionFixture f;
        Tanamenu_frm w{f.s};
        int ended = 0;
        Screen()
        {
            w.endProcess = [this] { ++ended; };
            f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
            f.s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        }
    };

private slots:
    void firstShowingTakesHallCashierAndRights()
    {
        Screen s;
        exec(s.f.db(), QStringLiteral("UPDATE Q_admin_c SET odemebutonu = 'NAKİT', ind = 1, mixedmod = 0, cari = 0"));
        exec(s.f.db(), QStringLiteral("INSERT INTO Q_Admin (hall_name, takeaway) VALUES ('PAKET', 1)"));
        exec(s.f.db(), QStringLiteral("INSERT INTO Q_Admin (hall_name) VALUES ('BAHÇE')"));
        s.w.FormShow(QStringLiteral("SALON"));
        QCOMPARE(s.w.pos_ed->text(), QStringLiteral("SALON"));
        QCOMPARE(s.w.cash_ed->text(), QStringLiteral("Kasiyer 1"));
        QStringList halls;
        for (int i = 0; i < s.w.salonliste->count(); ++i)
            halls << s.w.salonliste->item(i)->text();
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
        s.w.tmrTimer();
        QCOMPARE(s.w.windowTitle(),
                 QStringLiteral("JuxPOS    12 Aralık 2026 Cumartesi  12:00:00  Açık-Masa : 2   Cashier: Kasiyer 1"));
        // The dashboard counts every hall: 3 of the 9 tables, 200 in all, 66.67 on average.
        QCOMPARE(s.w.gosterge->value(), 33);
        QCOMPARE(s.w.gosterge2->value(), 200);
        QCOMPARE(s.w.gosterge3->value(), 66);
    }

    void dashboardNeedsTheManagementRight()
    {
        Screen s;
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
        QVERIFY(s.w.haberver->isVisible());
        // Markup in a message is shown as it is written.
        QCOMPARE(s.w.haberver->shownText(), QStringLiteral("   Mesaj:..  Mutfak   <b>Sipariş</b> hazır"));
        // Another program adds a row in front of nothing: deleting removes exactly the shown one.
        QTest::mouseClick(s.w.haberver->deleteButton(), Qt::LeftButton);
        QVERIFY(!s.w.haberver->isVisible());
        Query left(s.f.db(), QStringLiteral("SELECT kime FROM mesaj"));
        left.exec();
        QVERIFY(left.next());
        QCOMPARE(left.text(QStringLiteral("kime")), QStringLiteral("Bar"));
        QVERIFY(!left.next());
        s.w.tmrTimer();
        QCOMPARE(s.w.haberver->shownText(), QStringLiteral("   Mesaj:..  Bar   Buz bitti"));
    }

    void exitAsksAndOnlyCancelKeepsTheProgram()
    {
        Screen s;
        exec(s.f.db(), QStringLiteral("UPDATE Q_admin_c SET sorusure = 3000"));
        s.w.FormShow(QStringLiteral("SALON"));
        s.f.prompts.taskAnswers.enqueue(101);
        QTest::mouseClick(s.w.button(QStringLiteral("btn5")), Qt::LeftButton);
        QCOMPARE(s.ended, 0);
        QVERIFY(s.w.tmr->isActive());
        const TaskDialog &d = s.f.prompts.taskDialogs.last();
        QCOMPARE(d.title, QStringLiteral("DIKKAT"));
        QCOMPARE(d.instruction, QStringLiteral(" Programı Kapatmak İstiyor musunuz ? "));
        QCOMPARE(d.timeoutMs, 3000);
        // Unanswered, the dialog closes with its default: the program ends.
        QTest::mouseClick(s.w.button(QStringLiteral("btn5")), Qt::LeftButton);
        QCOMPARE(s.ended, 1);
        QVERIFY(!s.w.tmr->isActive());
    }

    // The map read fails inside a handler: the handler ends with the
    // message, and the timer runs again, so the map refreshes once the
    // database answers.
    void failedMapReadKeepsTheTimerRunning()
    {
        Screen s;
        s.w.FormShow(QStringLiteral("SALON"));
        s.f.s.ctx.masano = QStringLiteral("1");
        s.f.db().execute(QStringLiteral("ALTER TABLE Q_master_delete RENAME TO queue_away"));
        s.f.prompts.inputAnswers << QStringLiteral("Pencere kenarı");
        s.w.masabotClick();
        QCOMPARE(s.f.prompts.messages.size(), 1);
        QVERIFY(s.w.tmr->isActive());
        s.f.db().execute(QStringLiteral("ALTER TABLE queue_away RENAME TO Q_master_delete"));
        s.w.tmrTimer();
        QVERIFY(s.w.tmr->isActive());
        QCOMPARE(s.f.prompts.messages.size(), 1);
    }

    void escapeDoesNotCloseTheMainScreen()
    {
        Screen s;
        s.w.FormShow(QStringLiteral("SALON"));
        s.w.show();
        QTest::keyClick(&s.w, Qt::Key_Escape);
        QVERIFY(s.w.isVisible());
        QVERIFY(!s.w.close());
    }
};

QTEST_MAIN(TestAnamenuFrm)
#include "tst_anamenu_frm.moc"
