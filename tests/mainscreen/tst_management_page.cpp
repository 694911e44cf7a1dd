// JUX_DB_TEST: the main screen's management page on the demo database,
// through the real windows: each button asks its password pad and opens
// its window only on an accepted code, with the map timer off or running
// as the button says; "Admin" and the third Enter ask for the administrator
// access code.
#include "app/forms.h"
#include "core/db/query.h"
#include "support/admin_code.h"
#include "support/db_fixture.h"
#include "support/pad_keys.h"
#include "support/when_modal.h"
#include "support/windowed_start.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace jux;
using jux::test::DbFixture;
using jux::test::padKeys;
using jux::test::press;
using jux::test::whenModal;

namespace {

const QString &kAdminCode = jux::test::kTestAdminCode;

// The demo's users: the cashier has the customer-account right, the
// administrator the management right, the waiter neither.
const QString kCashier = QStringLiteral("1111");
const QString kWaiter = QStringLiteral("2222");
const QString kAdministrator = QStringLiteral("9999");

struct Main
{
    DbFixture db{QStringLiteral("demo")};
    jux::test::WindowedStart start{db};
    Tanamenu_frm *main = nullptr;

    Main()
    {
        jux::test::giveAdminCode(db.db());
        start.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        if (QTest::currentTestFailed())
            return;
        main = start.showMain(QStringLiteral("SALON"), QSize(1024, 768));
        QVERIFY(QTest::qWaitForWindowActive(main));
    }

    Tsifresor_frm *pad() { return start.forms.sifresor_frm.get(); }
};

} // namespace

class TestManagementPage : public QObject
{
    Q_OBJECT

private slots:
    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("code");        // the pad's code; 0: no pad
        QTest::addColumn<QString>("entry");   // what is typed on the pad
        QTest::addColumn<QString>("window");  // the window opened; empty: none
        QTest::addColumn<bool>("timerOff");   // the map timer while the window is open

        QTest::newRow("Cari Işlem") << "AdvGlowButton5" << 5858 << kCashier << "cariislemdetay_frm" << true;
        QTest::newRow("Masraf Girisi") << "AdvGlowButton6" << 5858 << kCashier << "harcama_frm" << false;
        QTest::newRow("Kasa Işlemleri") << "AdvGlowButton14" << 5858 << kCashier << "kasaislem_frm" << true;
        QTest::newRow("Ürün - Grup Listesi") << "AdvGlowButton15" << 5858 << kCashier << "urunler_frm" << true;
        QTest::newRow("Şube Sipariş") << "subesip" << 5858 << kCashier << "siparis_frm" << true;
        QTest::newRow("Bar Sayım") << "barsay" << 5858 << kCashier << "sayim_frm" << false;
        QTest::newRow("Ayarlar") << "AdvGlowButton9" << 2155 << kAdministrator << "ayarlar_frm" << true;
        QTest::newRow("Kullanıcı Tanımları") << "AdvGlowButton7" << 2155 << kAdministrator << "useredit_frm1" << false;
        QTest::newRow("Loglar") << "AdvGlowButton12" << 2155 << kAdministrator << "bugs_frm" << true;
        QTest::newRow("Günsonu Raporları") << "AdvGlowButton10" << 2155 << kAdministrator << "raporlar_frm" << true;
        QTest::newRow("Grafikler") << "AdvGlowButton13" << 2155 << kAdministrator << "costwaste_frm" << true;
        QTest::newRow("Adisyon Kontrol") << "AdvGlowButton3" << 4447 << kCashier << "kapaliadisyon_frm" << false;
        QTest::newRow("Kasa Raporu") << "AdvGlowButton4" << 67826 << kCashier << "reeel_frm" << false;
        QTest::newRow("Kur Girisi") << "yazarkasa" << 0 << "" << "yazarkasa_frm" << true;
        QTest::newRow("Rezervasyon") << "btnrezerve" << 0 << "" << "dash_frm" << false;
        // A code without the right: the pad refuses it and is cancelled.
        QTest::newRow("Cari Işlem, a waiter") << "AdvGlowButton5" << 5858 << kWaiter << "" << true;
        QTest::newRow("Bar Sayım, a waiter") << "barsay" << 5858 << kWaiter << "" << false;
        QTest::newRow("Ayarlar, the cashier") << "AdvGlowButton9" << 2155 << kCashier << "" << true;
        QTest::newRow("Kasa Raporu, a waiter") << "AdvGlowButton4" << 67826 << kWaiter << "" << false;
    }

    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(int, code);
        QFETCH(QString, entry);
        QFETCH(QString, window);
        QFETCH(bool, timerOff);
        Main m;
        if (QTest::currentTestFailed())
            return;
        QTimer guard;
        jux::test::closeModalsAfter(guard, 15000);

        int askedCode = 0;
        bool timerDuringPad = false;
        QString opened;
        bool timerDuringWindow = false;
        const auto closeWindow = [&](QWidget *w) {
            opened = w->objectName();
            timerDuringWindow = m.main->tmr->isActive();
            static_cast<QDialog *>(w)->reject();
        };
        if (!window.isEmpty())
            whenModal(window, closeWindow);
        if (code != 0) {
            whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
                askedCode = m.pad()->tag();
                timerDuringPad = m.main->tmr->isActive();
                press(pad, padKeys(entry));
                // A refused code leaves the pad open: it is cancelled.
                if (window.isEmpty() && pad->isVisible())
                    press(pad, {"btnIptal"});
            });
        }
        m.main->button(button)->click();
        guard.stop();

        QCOMPARE(askedCode, code);
        QCOMPARE(opened, window);
        if (code != 0)
            QCOMPARE(timerDuringPad, !timerOff);
        if (!window.isEmpty())
            QCOMPARE(timerDuringWindow, !timerOff);
        // Whatever happened, the map runs again afterwards.
        QVERIFY(m.main->tmr->isActive());
    }

    // Three Enters ask for the administrator access code, which opens the
    // terminal settings; at three every other key asks again; the fourth
    // Enter silences the counter.
    void enterCounter()
    {
        Main m;
        if (QTest::currentTestFailed())
            return;
        QTimer guard;
        jux::test::closeModalsAfter(guard, 20000);
        QSignalSpy pads(m.pad(), &QDialog::finished);
        QSignalSpy terminalSettings(m.start.forms.window<Tclayar_frm>(QStringLiteral("clayar_frm")), &QDialog::finished);
        QWindow *screen = m.main->windowHandle();
        QVERIFY(screen);

        QTest::keyClick(screen, Qt::Key_Return);
        QTest::keyClick(screen, Qt::Key_A);
        QTest::keyClick(screen, Qt::Key_Enter);
        QCOMPARE(pads.count(), 0);

        int askedCode = 0;
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            askedCode = m.pad()->tag();
            whenModal(QStringLiteral("clayar_frm"), [&](QWidget *w) { press(w, {"btnKapat"}); });
            press(pad, padKeys(kAdminCode));
        });
        QTest::keyClick(screen, Qt::Key_Return);
        QCOMPARE(askedCode, 3456);
        QCOMPARE(pads.count(), 1);
        QCOMPARE(terminalSettings.count(), 1);
        QCOMPARE(m.start.session.ctx.enter_sayac, 3);

        // Still at three: a letter asks again; another code opens nothing.
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) { press(pad, padKeys(kCashier)); });
        QTest::keyClick(screen, Qt::Key_B);
        QCOMPARE(pads.count(), 2);
        QCOMPARE(terminalSettings.count(), 1);

        // The fourth Enter: silence, until the cashier report resets it.
        QTest::keyClick(screen, Qt::Key_Return);
        QTest::keyClick(screen, Qt::Key_C);
        guard.stop();
        QCOMPARE(pads.count(), 2);
        QCOMPARE(m.start.session.ctx.enter_sayac, 4);
    }

    // "Admin": the administrator access code stops the map, says so in the
    // caption and a message, and opens the administration window; the map
    // stays still afterwards until its next rebuild. Another code: nothing.
    void admin_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the administrator access code") << kAdminCode << true;
        QTest::newRow("a user's code") << kAdministrator << false;
    }

    void admin()
    {
        QFETCH(QString, entry);
        QFETCH(bool, opens);
        Main m;
        if (QTest::currentTestFailed())
            return;
        QTimer guard;
        jux::test::closeModalsAfter(guard, 15000);
        QString told;
        bool administration = false;
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            if (opens) {
                whenModal(QStringLiteral("messageBox"), [&](QWidget *box) {
                    for (const QLabel *l : box->findChildren<QLabel *>())
                        told += l->text();
                    whenModal(QStringLiteral("bexo_frm"), [&](QWidget *w) {
                        administration = true;
                        static_cast<QDialog *>(w)->reject();
                    });
                    static_cast<QDialog *>(box)->accept();
                });
            }
            press(pad, padKeys(entry));
        });
        m.main->button(QStringLiteral("AdvGlowButton16"))->click();
        guard.stop();
        QCOMPARE(administration, opens);
        QCOMPARE(m.main->tmr->isActive(), !opens);
        if (opens) {
            QCOMPARE(m.main->windowTitle(), QStringLiteral("DURAKLATILDI YENIDEN BASLATANA KADAR"));
            QVERIFY2(told.contains(QStringLiteral("DURAKLATILDI YENIDEN BASLATANA KADAR")), qPrintable(told));
            // The next rebuild of the map starts it again.
            m.main->masa_yenile();
            QVERIFY(m.main->tmr->isActive());
        }
    }

    // "Cari Data Güncelle" sets every account from its ledger and says so;
    // a database error is told instead. Either way the cursor is the arrow
    // again and the map runs by the time the person reads the message.
    void customerBalances_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("refreshed") << false;
        QTest::newRow("the ledger cannot be read") << true;
    }

    void customerBalances()
    {
        QFETCH(bool, fails);
        Main m;
        if (QTest::currentTestFailed())
            return;
        Database &db = m.start.session.db();
        Query(db, QStringLiteral("UPDATE Q_Customer SET Borc = 1, Alacak = 2, Bakiye = 3")).exec();
        Query(db, QStringLiteral("DELETE FROM Q_Customer_details")).exec();
        Query(db, QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Borc, Alacak) "
                                 "SELECT HESNO, HESADI, 100, 40 FROM Q_Customer")).exec();
        if (fails) {
            // The monthly view names the column; it goes first.
            db.execute(QStringLiteral("DROP VIEW Q_CUSTOMER_MONTHLY2"));
            db.execute(QStringLiteral("ALTER TABLE Q_Customer_details RENAME COLUMN Alacak TO Alacak_eski"));
        }
        QTimer guard;
        jux::test::closeModalsAfter(guard, 15000);
        QString told;
        bool arrow = false;
        bool mapRuns = false;
        whenModal(QStringLiteral("messageBox"), [&](QWidget *box) {
            for (const QLabel *l : box->findChildren<QLabel *>())
                told += l->text();
            arrow = QApplication::overrideCursor() == nullptr;
            mapRuns = m.main->tmr->isActive();
            static_cast<QDialog *>(box)->accept();
        });
        m.main->button(QStringLiteral("AdvGlowButton11"))->click();
        guard.stop();
        QVERIFY(arrow);
        QVERIFY(mapRuns);
        QCOMPARE(told.contains(QStringLiteral("Cari Bilgileri Güncellendi!!!")), !fails);
        QVERIFY(!told.isEmpty());
        Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer WHERE Borc = :b AND Alacak = :a AND Bakiye = :k"));
        q.bind(QStringLiteral("b"), fails ? 1.0 : 100.0)
            .bind(QStringLiteral("a"), fails ? 2.0 : 40.0)
            .bind(QStringLiteral("k"), fails ? 3.0 : 60.0)
            .exec();
        QVERIFY(q.next());
        Query all(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer"));
        all.exec();
        QVERIFY(all.next());
        QVERIFY(all.key(QStringLiteral("n")) > 0);
        QCOMPARE(q.key(QStringLiteral("n")), all.key(QStringLiteral("n")));
    }
};

QTEST_MAIN(TestManagementPage)
#include "tst_management_page.moc"
