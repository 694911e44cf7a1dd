/*
 * Drives the amount pad through its own buttons and keys, one modal showing per run, and checks
 * the answer each showing returns. Pad owns the scripted prompts, a session for table "5" with a
 * loaded subtotal, and the window; run shows the window in a mode, runs the script once it is up,
 * and returns the text the showing answered. The tests cover layout, editing the display, refusals
 * that warn and keep the pad open, every exit but OK answering "0", a fresh start on the next
 * showing, the real task dialog, the keyboard and centring.
 */
#include "core/session/session.h"
#include "orders/indt_frm.h"
#include "app/windowed_prompts.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace jux;

namespace {

// Members are built in declaration order and destroyed in reverse, so prompts and session exist
// before the window is built and outlive it while it is destroyed.
struct Pad
{
    jux::test::ScriptedPrompts prompts;
    Session session;
    Tindt_frm w;
    // runModal is given its address, and every test checks it is still false after run returns.
    bool guardFired = false;

    // The subtotal is what the pad's refusals are measured against in the tests below: with 50,
    // "60" is refused and "49.99" accepted; the keyboard test passes 500 so that "49.5" is
    // accepted.
    explicit Pad(double subtotal = 50)
    {
        // The window reads session.prompts when it warns, not when setSession runs:
        // warningStaysUntilRead swaps in WindowedPrompts after construction and gets the real
        // dialog.
        session.prompts = &prompts;
        session.ctx.masano = QStringLiteral("5");
        session.ctx.masahar.loaded = true;
        session.ctx.masahar.subtotal = subtotal;
        w.setSession(&session);
    }

    // Looks the button up by object name and returns null when none has it; click turns that into
    // a failure naming the button.
    QAbstractButton *button(const char *name) { return w.findChild<QAbstractButton *>(QString::fromLatin1(name)); }

    void click(const char *name)
    {
        QAbstractButton *b = button(name);
        // A failing QVERIFY2 leaves only this helper, and the failure is still recorded against
        // the running test.
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Clicks one button per character, so only digits and '.' can be typed. Example: "49.9.9" taps
    // 4, 9, ., 9, ., 9 and the display shows "49.99", because the pad ignores the second point.
    void tap(const QString &number)
    {
        static const QHash<QChar, const char *> names = {
            {u'0', "btnSifir"}, {u'1', "btnBir"},  {u'2', "btnIki"},   {u'3', "btnUc"},    {u'4', "btnDort"},
            {u'5', "btnBes"},   {u'6', "btnAlti"}, {u'7', "btnYedi"},  {u'8', "btnSekiz"}, {u'9', "btnDokuz"},
            {u'.', "btnNokta"}};
        for (QChar c : number)
            click(names.value(c));
    }

    // Runs the pad modally in `mode`; `script` runs once it is up.
    QString run(int mode, const std::function<void()> &script)
    {
        // The third argument starts the modal showing; the script runs once the window is up, and
        // the string w.run returns becomes the answer.
        return jux::test::runModal(w, script, [&] { return w.run(mode); }, &guardFired);
    }
};

} // namespace

class TestIndtFrm : public QObject
{
    Q_OBJECT

private slots:
    // Checks names, captions and sizes against a real layout. btnGeriAl is checked for height only
    // because its caption is not asserted.
    void builtAsNamedAndFitsTheScreen()
    {
        Pad p;
        QCOMPARE(p.w.objectName(), QStringLiteral("indt_frm"));
        QCOMPARE(p.w.windowTitle(), QStringLiteral("İndirim Tutarı"));
        QVERIFY(p.w.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(p.w.pnlSonuc->objectName(), QStringLiteral("pnlSonuc"));
        QCOMPARE(p.w.pnlSonuc->focusPolicy(), Qt::NoFocus);
        QVERIFY(p.w.pnlSonuc->alignment() & Qt::AlignRight);
        const QList<QPair<const char *, QString>> buttons = {
            {"btnYedi", "7"}, {"btnSekiz", "8"}, {"btnDokuz", "9"}, {"btnDort", "4"}, {"btnBes", "5"},
            {"btnAlti", "6"}, {"btnBir", "1"}, {"btnIki", "2"}, {"btnUc", "3"}, {"btnNokta", "."},
            {"btnSifir", "0"}, {"btnSifir1", "00"}, {"btnSil", "Sil"}, {"btnIptal", "Close"}, {"btnGiris", "OK"}};
        // Showing the window is what makes the layout give real widths and heights to compare.
        p.w.show();
        for (const auto &[name, caption] : buttons) {
            QAbstractButton *b = p.button(name);
            QVERIFY2(b, name);
            QCOMPARE(b->text(), caption);
            QVERIFY2(b->height() >= 40, name);
            // The caption is not cut.
            QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(caption), name);
        }
        QVERIFY(p.button("btnGeriAl") && p.button("btnGeriAl")->height() >= 40);
        // Close top right, OK bottom right.
        QVERIFY(p.button("btnIptal")->y() < p.button("btnGiris")->y());
        QVERIFY(p.button("btnIptal")->x() > p.button("btnDokuz")->x());
        // The pad must fit a 1024x768 screen and stay at least 437x470.
        QVERIFY(p.w.width() <= 1024 && p.w.height() <= 768);
        QVERIFY(p.w.width() >= 437 && p.w.height() >= 470);
        p.w.hide();
    }

    void keysOkAndTheQuestionInsideTheWindow()
    {
        Pad p;
        const QString answer = p.run(10, [&] {
            QCOMPARE(p.w.windowTitle(), QStringLiteral("indirim Tutarını Giriniz"));
            QCOMPARE(p.w.soru->text(), QStringLiteral("indirim Tutarını Giriniz"));
            QVERIFY(p.w.soru->isVisible());
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("0"));
            // Trace: "49.99"; GeriAl drops the last digit to "49.9"; "00" makes "49.900"; Sil goes
            // back to "0"; then "49.99" and OK answer "49.99" with no warning.
            p.tap(QStringLiteral("49.9.9"));
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("49.99"));
            p.click("btnGeriAl");
            p.click("btnSifir1");
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("49.900"));
            p.click("btnSil");
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("0"));
            p.tap(QStringLiteral("49.99"));
            p.click("btnGiris");
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("49.99"));
        QVERIFY(!p.w.isVisible());
        QVERIFY(p.prompts.taskDialogs.isEmpty());
    }

    void refusedNumberWarnsAndKeepsThePadOpen()
    {
        Pad p;
        const QString answer = p.run(10, [&] {
            // 60 is above the subtotal of 50, so OK warns, keeps the pad open and keeps "60"
            // shown; Close then answers "0" despite the typed number.
            p.tap(QStringLiteral("60"));
            p.click("btnGiris");
            QVERIFY(p.w.isVisible());
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("60"));
            QCOMPARE(p.prompts.taskDialogs.size(), 1);
            QCOMPARE(p.prompts.taskDialogs.first().instruction, QStringLiteral("Indirim Tutarı Hatalı "));
            p.click("btnIptal");
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("0"));
    }

    void everyWayOutButOkAnswersZero_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Close") << "Close";
        QTest::newRow("close box") << "close box";
        QTest::newRow("Escape") << "Escape";
    }

    // Each row leaves by a different way (the Close button, close(), Escape); all must hide the
    // pad, answer "0" and reset the display to "0".
    void everyWayOutButOkAnswersZero()
    {
        QFETCH(QString, way);
        Pad p;
        const QString answer = p.run(13, [&] {
            p.tap(QStringLiteral("25"));
            if (way == QLatin1String("Close"))
                p.click("btnIptal");
            else if (way == QLatin1String("close box"))
                p.w.close();
            else
                QTest::keyClick(&p.w, Qt::Key_Escape);
            QVERIFY(!p.w.isVisible());
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("0"));
        QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("0"));
    }

    void nextShowingStartsAfresh()
    {
        Pad p;
        // An accepted 7 in mode 12 must not carry over: the next showing, in mode 14, starts at
        // "0" with its own title.
        p.run(12, [&] {
            p.tap(QStringLiteral("7"));
            p.click("btnGiris");
        });
        const QString answer = p.run(14, [&] {
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("0"));
            QCOMPARE(p.w.windowTitle(), QStringLiteral("Transfer Miktarını Giriniz"));
            p.click("btnIptal");
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("0"));
    }

    // The warning is the real task dialog. It stays until the person has
    // read it and pressed "Tamam" (a warning gone by itself at once says
    // nothing), and leaves the pad open for a better number.
    void warningStaysUntilRead()
    {
        Pad p;
        // Swapping in the windowed prompts makes the warning a real modal dialog instead of a
        // scripted answer.
        WindowedPrompts windowed;
        p.session.prompts = &windowed;
        QString instruction;
        bool warningShown = false;
        bool stillShownLater = false;
        const QString answer = p.run(11, [&] {
            // Armed before the click that raises the warning: the click blocks inside the
            // warning's own event loop, so this zero timer fires while the warning is the active
            // modal widget.
            QTimer::singleShot(0, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                warningShown = modal && modal->objectName() == QLatin1String("TaskDialog1");
                if (auto *label = modal ? modal->findChild<QLabel *>(QStringLiteral("instruction")) : nullptr)
                    instruction = label->text();
                // The warning is captured by value because the outer lambda returns long before
                // this timer fires. After 400 ms it must still be the active modal, then "Tamam"
                // (command1) is pressed.
                QTimer::singleShot(400, [&, modal] {
                    stillShownLater = modal && QApplication::activeModalWidget() == modal;
                    if (auto *tamam = modal ? modal->findChild<QPushButton *>(QStringLiteral("command1")) : nullptr)
                        QTest::mouseClick(tamam, Qt::LeftButton);
                });
            });
            p.tap(QStringLiteral("100"));
            p.click("btnGiris");
            QVERIFY(warningShown);
            QVERIFY(stillShownLater);
            // Once the warning has closed, the pad is the active modal again and still shows the
            // refused "100".
            QVERIFY(QApplication::activeModalWidget() == &p.w);
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("100"));
            p.click("btnSil");
            p.tap(QStringLiteral("15"));
            p.click("btnGiris");
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(instruction, QStringLiteral("Oran  100 ve 100 den Büyük Olamaz "));
        QCOMPARE(answer, QStringLiteral("15"));
    }

    // A number no column holds is refused with its limit, and the pad
    // stays open.
    void numberBeyondItsColumnIsTold()
    {
        Pad p;
        const QString answer = p.run(13, [&] {
            // Ten nines exceed what the column holds, so the message names the 1.000 limit and the
            // display keeps the number until Sil clears it.
            p.tap(QStringLiteral("9999999999"));
            p.click("btnGiris");
            QVERIFY(p.w.isVisible());
            QCOMPARE(p.prompts.messages,
                     QStringList{QStringLiteral("Girilen Değer En Fazla 1.000 Olabilir: 9999999999")});
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("9999999999"));
            p.click("btnSil");
            p.tap(QStringLiteral("250"));
            p.click("btnGiris");
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("250"));
    }

    // Where a keyboard is attached it types as the keys do: digits, the
    // decimal point (the numeric keypad's comma too), Backspace, Delete as
    // "Sil" and Enter as OK. Letters are refused with a message and change
    // nothing.
    void keyboardTypesAsTheKeys()
    {
        Pad p(500);
        const QString answer = p.run(10, [&] {
            QTest::keyClicks(&p.w, QStringLiteral("12"));
            // The numeric keypad's comma is shown as "," ("12,57"), and "49.5" typed later is
            // answered as written.
            QTest::keyClick(&p.w, Qt::Key_Comma, Qt::KeypadModifier);
            QTest::keyClicks(&p.w, QStringLiteral("57"));
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("12,57"));
            QTest::keyClick(&p.w, Qt::Key_Backspace);
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("12,5"));
            // Each letter of "NaN" is refused on its own: the message shows the display with that
            // letter appended, and the display stays "12,5".
            QTest::keyClicks(&p.w, QStringLiteral("NaN"));
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("12,5"));
            QCOMPARE(p.prompts.messages,
                     (QStringList{QStringLiteral("Girilen Değer Sayı Değil: 12,5N"),
                                  QStringLiteral("Girilen Değer Sayı Değil: 12,5a"),
                                  QStringLiteral("Girilen Değer Sayı Değil: 12,5N")}));
            QTest::keyClick(&p.w, Qt::Key_Delete);
            QCOMPARE(p.w.pnlSonuc->text(), QStringLiteral("0"));
            QTest::keyClicks(&p.w, QStringLiteral("49.5"));
            QTest::keyClick(&p.w, Qt::Key_Return);
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("49.5"));
    }

    void opensCentredOverTheWindowThatAsks()
    {
        Pad p;
        // The caller is shown and active before the pad runs, so there is a window for the pad to
        // centre over.
        QWidget caller;
        caller.setWindowTitle(QStringLiteral("caller"));
        caller.setGeometry(40, 60, 900, 640);
        caller.show();
        caller.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&caller));
        QPoint centre;
        p.run(12, [&] {
            // The centre is read while the pad is up; a Manhattan distance of up to 4 pixels from
            // the caller's centre is accepted.
            centre = p.w.frameGeometry().center();
            p.click("btnIptal");
        });
        QVERIFY(!p.guardFired);
        QVERIFY2((centre - caller.frameGeometry().center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }
};

QTEST_MAIN(TestIndtFrm)
#include "tst_indt_frm.moc"
