// JUX_DB_TEST: the hall and system settings on the demo database through
// the real windows: "Ayarlar" on the main screen asks for a manager's code,
// tables added with "Masa Ekle" are on the map once the window is closed,
// and a code without the management right opens nothing.
#include "app/forms.h"
#include "mainscreen/table_map.h"
#include "widgets/data_grid.h"
#include "support/db_fixture.h"
#include "support/when_modal.h"
#include "support/windowed_start.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace jux;
using jux::test::DbFixture;
using jux::test::press;
using jux::test::whenModal;

// Drives the settings road from the main screen's own button, so the password pad, the settings
// window and its alert all open as real modal dialogs.
class TestAyarlarRoad : public QObject
{
    Q_OBJECT

private slots:
    void masaEkleThroughTheMainScreen()
    {
        DbFixture db(QStringLiteral("demo"));
        jux::test::WindowedStart start(db);
        start.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        Tanamenu_frm *main = start.showMain(QStringLiteral("SALON"));
        QVERIFY(QTest::qWaitForWindowActive(main));
        // If a handler below never runs, the guard closes any modal dialog still open after 15
        // seconds, so the test fails instead of hanging; it is stopped once the click returns.
        QTimer guard;
        jux::test::closeModalsAfter(guard, 15000);

        QString hall;
        QString alert;
        // Each handler has to be registered before the action that opens its dialog, because that
        // action blocks in the dialog's own loop: the pad handler registers the settings handler
        // before typing the code, and the settings handler registers the alert handler before
        // pressing the add button.
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            whenModal(QStringLiteral("ayarlar_frm"), [&](QWidget *w) {
                auto *settings = static_cast<Tayarlar_frm *>(w);
                // The hall the grid is on is read before anything changes; the map is later built
                // for this same hall.
                hall = settings->saln->value(settings->saln->currentRow(), QStringLiteral("hall_name")).toString();
                settings->edtMasaSayisi->setText(QStringLiteral("3"));
                whenModal(QStringLiteral("TaskDialog1"), [&](QWidget *d) {
                    auto *content = d->findChild<QLabel *>(QStringLiteral("content"));
                    // Text and text format are joined with '|' so one comparison checks both; with
                    // no label the result is empty and the final comparison fails.
                    alert = content ? content->text() + u'|' + QString::number(int(content->textFormat())) : QString();
                    press(d, {"command1"});
                    // The settings window is closed from inside the alert handler, after the alert
                    // is answered, so each nested dialog loop unwinds back to the main button's
                    // click.
                    press(w, {"btnCikis"});
                });
                settings->AdvGlowButton9->click();
            });
            press(pad, jux::test::padKeys(QStringLiteral("9999")));
        });
        main->button(QStringLiteral("AdvGlowButton9"))->click();
        guard.stop();

        QVERIFY(!hall.isEmpty());
        QCOMPARE(alert, QStringLiteral("Masalar Eklendi <b> OK </b>  <a href=\"\"></a>|%1").arg(int(Qt::RichText)));
        QStringList codes;
        // With 3 typed, the first and third codes are looked for among the map's cells.
        for (const MapCell &c : sayfaModel(db.db(), hall, 6, QDateTime::currentDateTime()).cells)
            codes << c.masa;
        QVERIFY2(codes.contains(QStringLiteral("X1")) && codes.contains(QStringLiteral("X3")), qPrintable(codes.join(u',')));
    }

    // A waiter's code (no management right) opens nothing.
    void noWindowWithoutTheRight()
    {
        DbFixture db(QStringLiteral("demo"));
        jux::test::WindowedStart start(db);
        start.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        Tanamenu_frm *main = start.showMain(QStringLiteral("SALON"));
        QVERIFY(QTest::qWaitForWindowActive(main));
        QSignalSpy settings(start.forms.window<Tayarlar_frm>(QStringLiteral("ayarlar_frm")), &QDialog::finished);
        QTimer guard;
        jux::test::closeModalsAfter(guard, 8000);
        bool padShown = false;
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            padShown = true;
            press(pad, jux::test::padKeys(QStringLiteral("2222")));
            // A refused code leaves the pad open with its message: close it.
            QTimer::singleShot(300, [] {
                while (QWidget *w = QApplication::activeModalWidget())
                    w->close();
            });
        });
        main->button(QStringLiteral("AdvGlowButton9"))->click();
        guard.stop();
        // padShown proves the code was asked for, so a count of 0 means a refusal rather than no
        // pad at all.
        QVERIFY(padShown);
        QCOMPARE(settings.count(), 0);
    }
};

QTEST_MAIN(TestAyarlarRoad)
#include "tst_ayarlar_road.moc"
