// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The new-table window driven through its real widgets.
#include "core/db/query.h"
#include "orders/yenimasa_frm.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Holds a session on hall SALON and a new-table window bound to it. Each test builds its own, so
// nothing carries from one test to the next.
struct Window
{
    SessionFixture f;
    Tyenimasa_frm w;
    Window()
    {
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        Query(f.db(), QStringLiteral("UPDATE Q_Admin SET masaac = 1")).exec();
        // Three open bills in SALON, all under bill number 1, carry the codes 3, B7 and UZUNKOD.
        // The list the tests read shows two items, 3 and B7.
        for (const char *masa : {"3", "B7", "UZUNKOD"})
            Query(f.db(), QStringLiteral("INSERT INTO Q_adisyon (adisyon, masa, hall_name) VALUES (1, :m, 'SALON')"))
                .bind(QStringLiteral("m"), QString::fromLatin1(masa))
                .exec();
        w.setSession(&f.s);
    }
    // Clicks the window's key buttons, each named "tus" plus its caption. QVERIFY2 returns from
    // this helper on a missing key and names it, so the keys after it are not pressed.
    void press(const QStringList &keys)
    {
        for (const QString &k : keys) {
            QPushButton *b = w.findChild<QPushButton *>(QStringLiteral("tus") + k);
            QVERIFY2(b, qPrintable(k));
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    // Gives the sira column of the SALON table with this code, or -1 when no such table exists.
    int sira(const QString &masa)
    {
        Query q(f.db(), QStringLiteral("SELECT sira FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = :m"));
        q.bind(QStringLiteral("m"), masa).exec();
        return q.next() ? q.integer(QStringLiteral("sira")) : -1;
    }
};

} // namespace

class TestYenimasaFrm : public QObject
{
    Q_OBJECT

private slots:
    // Shown with show() rather than run(), so here the window is not modal.
    void keysAndTouch()
    {
        Window x;
        x.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&x.w));
        QCOMPARE(x.w.objectName(), QStringLiteral("yenimasa_frm"));
        QCOMPARE(x.w.windowTitle(), QStringLiteral("Yeni Masa"));
        QString captions;
        for (QPushButton *b : x.w.tuslar)
            captions += b->text();
        QCOMPARE(captions, QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWYZ"));
        QCOMPARE(x.w.btnYeniMasaAc->text(), QStringLiteral("Yeni Masa Aç"));
        // touchProblems returns the widgets that fail the touch checks; on failure the message
        // lists them one per line.
        QVERIFY2(test::touchProblems(&x.w).isEmpty(), qPrintable(test::touchProblems(&x.w).join(u'\n')));

        // The field and the list start afresh at each showing.
        QCOMPARE(x.w.masa->text(), QString());
        QCOMPARE(x.w.AdvListView1->count(), 2);
        // Six presses give a five-character field: the sixth key, 7, is not taken.
        x.press({"A", "1", "2", "B", "5", "7"});
        QCOMPARE(x.w.masa->text(), QStringLiteral("A12B5"));
        x.w.hide();
        // Hiding and showing again empties the field and leaves the result at kNone.
        x.w.show();
        QCOMPARE(x.w.masa->text(), QString());
        QCOMPARE(x.w.yenimasa_sonucu, Tyenimasa_frm::kNone);
    }

    void typedCodeCreatesTheTable()
    {
        Window x;
        QString shownList;
        // whenModal runs this body once run() shows the window modally. The body drives the window
        // and ends it with the open button.
        test::whenModal(QStringLiteral("yenimasa_frm"), [&](QWidget *) {
            for (int i = 0; i < x.w.AdvListView1->count(); ++i)
                shownList += x.w.AdvListView1->item(i)->text() + u' ';
            x.press({"7", "Y"});
            // btnGeri deletes the last character, so "7Y" becomes "7", and Z and 9 then make
            // "7Z9".
            QTest::mouseClick(x.w.btnGeri, Qt::LeftButton);
            x.press({"Z", "9"});
            QTest::mouseClick(x.w.btnYeniMasaAc, Qt::LeftButton);
        });
        // run() returns the code of the table it opened, and a new Q_master_table row holds that
        // code with sira 7.
        QCOMPARE(x.w.run(), QStringLiteral("7Z9"));
        QCOMPARE(shownList, QStringLiteral("3 B7 "));
        QCOMPARE(x.w.yenimasa_sonucu, Tyenimasa_frm::kCreated);
        QCOMPARE(x.sira(QStringLiteral("7Z9")), 7);
    }

    // A code from the list that is still a table of the hall is refused in
    // place; an empty code does nothing; the window stays until closed.
    void refusedCodesKeepTheWindowOpen()
    {
        Window x;
        bool stillOpen = false;
        test::whenModal(QStringLiteral("yenimasa_frm"), [&](QWidget *) {
            // With the field empty, this press opens nothing and raises no prompt, as the single
            // task dialog counted below shows.
            QTest::mouseClick(x.w.btnYeniMasaAc, Qt::LeftButton);
            QListWidgetItem *three = x.w.AdvListView1->item(0);
            // Clicking the item for code 3 copies it into the field.
            QTest::mouseClick(x.w.AdvListView1->viewport(), Qt::LeftButton, {},
                              x.w.AdvListView1->visualItemRect(three).center());
            QCOMPARE(x.w.masa->text(), QStringLiteral("3"));
            // Code 3 is refused in place: one task dialog, the field cleared, the result still
            // kNone and the window still visible.
            QTest::mouseClick(x.w.btnYeniMasaAc, Qt::LeftButton);
            QCOMPARE(x.w.masa->text(), QString());
            QCOMPARE(x.w.yenimasa_sonucu, Tyenimasa_frm::kNone);
            stillOpen = x.w.isVisible();
            QTest::mouseClick(x.w.btnKapat, Qt::LeftButton);
        });
        // Closing with btnKapat makes run() return an empty code.
        QCOMPARE(x.w.run(), QString());
        QVERIFY(stillOpen);
        QCOMPARE(x.f.prompts.taskDialogs.size(), 1);
        QCOMPARE(x.f.prompts.taskDialogs.first().instruction, QStringLiteral("Masa Kodu Zaten Kullanılıyor"));
        Query q(x.f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_table"));
        q.exec();
        QVERIFY(q.next());
        // key reads the count as a 64-bit integer. After both refused presses the test expects six
        // tables.
        QCOMPARE(q.key(QStringLiteral("n")), qint64(6));
    }
};

QTEST_MAIN(TestYenimasaFrm)
#include "tst_yenimasa_frm.moc"
