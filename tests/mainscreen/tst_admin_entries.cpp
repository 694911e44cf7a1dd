// JUX_DB_TEST: the main screen's administrator entries on the demo
// database, through the real windows: "Client Setup", F12 and "Şube
// Ayarları" open their window after the administrator access code on the
// password pad, and nothing after another code.
#include "app/forms.h"
#include "support/admin_code.h"
#include "support/db_fixture.h"
#include "support/pad_keys.h"
#include "support/when_modal.h"
#include "support/windowed_start.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace jux;
using jux::test::DbFixture;
using jux::test::padKeys;
using jux::test::press;
using jux::test::whenModal;

namespace {

// This is a reference to the shared code, so the rows and the checks use the same value.
const QString &kAdminCode = jux::test::kTestAdminCode;

} // namespace

class TestAdminEntries : public QObject
{
    Q_OBJECT

private slots:
    void opensOnlyWithTheAdministratorCode_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("window");
        QString wrong = kAdminCode;
        // The wrong code differs only in its last character. A final '9' becomes '0', and anything
        // else becomes the next character, so "…4" turns into "…5".
        wrong[wrong.size() - 1] = wrong.back() == u'9' ? u'0' : QChar(wrong.back().unicode() + 1);
        QTest::newRow("Client Setup") << "clayar" << kAdminCode << "clayar_frm";
        QTest::newRow("F12") << "F12" << kAdminCode << "clayar_frm";
        QTest::newRow("Şube Ayarları") << "subeayar" << kAdminCode << "merkez_frm";
        QTest::newRow("Client Setup, another code") << "clayar" << wrong << "";
        QTest::newRow("F12, another code") << "F12" << wrong << "";
        // The row expects a valid user's code that is not the administrator code to open nothing.
        QTest::newRow("Şube Ayarları, a user's code") << "subeayar" << "9999" << "";
    }

    void opensOnlyWithTheAdministratorCode()
    {
        QFETCH(QString, entry);
        QFETCH(QString, code);
        QFETCH(QString, window);
        // The wrong-code rows rely on this length, checked here before the window is built.
        QVERIFY(kAdminCode.size() == 10);
        DbFixture db(QStringLiteral("demo"));
        jux::test::giveAdminCode(db.db());
        jux::test::WindowedStart start(db);
        start.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        Tanamenu_frm *main = start.showMain(QStringLiteral("SALON"));
        QVERIFY(QTest::qWaitForWindowActive(main));
        // Each spy counts closings of one window, proving the expected window opened and closed
        // exactly once and the other never did.
        QSignalSpy terminalSettings(start.forms.window<Tclayar_frm>(QStringLiteral("clayar_frm")), &QDialog::finished);
        QSignalSpy centralParameters(start.forms.window<Tmerkez_frm>(QStringLiteral("merkez_frm")), &QDialog::finished);
        QTimer guard;
        jux::test::closeModalsAfter(guard, 8000);

        bool padShown = false;
        QString opened;
        // The window handler is registered before the code is typed, so it is in place when the
        // window opens modally from the pad.
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            padShown = true;
            if (!window.isEmpty()) {
                whenModal(window, [&](QWidget *w) {
                    opened = w->objectName();
                    // Closing the window lets the pad and the click return, so the test goes on.
                    press(w, {"btnKapat"});
                });
            }
            press(pad, padKeys(code));
        });
        // F12 goes to the main window as a key, and the other entries click their button.
        if (entry == QLatin1String("F12"))
            QTest::keyClick(main, Qt::Key_F12);
        else
            main->button(entry)->click();
        guard.stop();

        QVERIFY(padShown);
        QCOMPARE(opened, window);
        // A spy counts 1 only for the window the row names. For a refused code, both stay at 0.
        QCOMPARE(terminalSettings.count(), window == QLatin1String("clayar_frm") ? 1 : 0);
        QCOMPARE(centralParameters.count(), window == QLatin1String("merkez_frm") ? 1 : 0);
    }

    // F12 is the main window's pop-up menu entry "Client Ayarları".
    void popUpMenuOffersClientAyarlari()
    {
        DbFixture db(QStringLiteral("demo"));
        jux::test::WindowedStart start(db);
        start.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        Tanamenu_frm *main = start.forms.anamenu_frm.get();
        // With this policy the widget's actions make up its pop-up menu, so the action found in
        // actions() is the menu entry. Its F12 shortcut ties the key to it.
        QCOMPARE(main->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(main->actions().contains(main->ClientAyarlar1));
        QCOMPARE(main->ClientAyarlar1->text(), QStringLiteral("Client Ayarları"));
        QCOMPARE(main->ClientAyarlar1->shortcut(), QKeySequence(Qt::Key_F12));
    }
};

QTEST_MAIN(TestAdminEntries)
#include "tst_admin_entries.moc"
