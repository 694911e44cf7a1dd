// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "startup/sifresor_frm.h"
#include "support/modal_dialogs.h"
#include "support/session_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Inserts one user row and, when `right` is not empty, sets that column to 1 for the same
// username. The column name is spliced into the SQL text with arg() rather than bound, so `right`
// must be a column of Q_Userkontrol: "ind" gives "UPDATE Q_Userkontrol SET ind = 1 WHERE username
// = :u". An empty `right` leaves only the INSERT.
void addUser(Database &db, const QString &name, const QString &pwd, const QString &bolum, const QString &right)
{
    Query q(db, QStringLiteral("INSERT INTO Q_Userkontrol (username, pwd, bolum) VALUES (:u, :p, :b)"));
    q.bind(QStringLiteral("u"), name).bind(QStringLiteral("p"), pwd).bind(QStringLiteral("b"), bolum).exec();
    if (!right.isEmpty()) {
        Query r(db, QStringLiteral("UPDATE Q_Userkontrol SET %1 = 1 WHERE username = :u").arg(right));
        r.bind(QStringLiteral("u"), name).exec();
    }
}

// Each test builds one Pad: a database session, the dialog under test and the flag the modal
// helper reports through. Members are constructed in declaration order, so the fixture exists
// before the dialog and outlives it at destruction.
struct Pad
{
    SessionFixture f;
    Tsifresor_frm w;
    // Passed to runModal; every test asserts it is still false after run(), so a test that leaves
    // the dialog open fails rather than passing by the helper's timeout.
    bool guardFired = false;

    // Seeds three codes: 7003 for a plain Garson user with no right, 5101 for a user with the
    // "ind" right and 5104 for one with the "iade" right. The tests below rely on exactly these
    // codes and names.
    Pad()
    {
        addUser(f.db(), QStringLiteral("Garson G"), QStringLiteral("7003"), QStringLiteral("Garson"), {});
        addUser(f.db(), QStringLiteral("Yetkili İndirim"), QStringLiteral("5101"), QStringLiteral("Garson"), QStringLiteral("ind"));
        addUser(f.db(), QStringLiteral("Yetkili İade"), QStringLiteral("5104"), QStringLiteral("Garson"), QStringLiteral("iade"));
        w.setSession(&f.s);
    }

    // findChild returns nullptr when no child has that object name, so callers check the pointer
    // before use.
    QPushButton *button(const char *name) { return w.findChild<QPushButton *>(QString::fromLatin1(name)); }

    void click(const char *name)
    {
        QPushButton *b = button(name);
        // QVERIFY2 returns from click() only, not from the calling test; the failure is still
        // recorded, so the test is reported as failed.
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Clicks the keypad keys for the digits of `code`.
    void tap(const QString &code)
    {
        // Indexed by digit value, so '0' maps to btnSifir and '7' to btnYedi; `code` must contain
        // only the digits 0 to 9.
        static const char *names[] = {"btnSifir", "btnBir", "btnIki", "btnUc", "btnDort",
                                      "btnBes", "btnAlti", "btnYedi", "btnSekiz", "btnDokuz"};
        for (QChar c : code)
            click(names[c.digitValue()]);
    }

    // Runs the pad modally for `code`; `script` runs once it is up. A dialog
    // still open after a failed script, or after five seconds, is closed
    // from outside so that the test fails instead of hanging.
    QString run(int code, const std::function<void()> &script)
    {
        // The lambda makes the helper call w.run(code) modally, and run() passes on the QString
        // that call returns.
        return jux::test::runModal(w, script, [&] { return w.run(code); }, &guardFired);
    }
};

} // namespace

class TestSifresorFrm : public QObject
{
    Q_OBJECT

private slots:
    // Checks only construction: object name, title, no close-button hint, a "0" entry, and each of
    // the fifteen listed keys' caption and minimum height of 60. btnGeriAl is checked for
    // existence only, since its caption is not compared.
    void builtAsNamed()
    {
        Pad p;
        QCOMPARE(p.w.objectName(), QStringLiteral("sifresor_frm"));
        QCOMPARE(p.w.windowTitle(), QStringLiteral("Kod"));
        QVERIFY(!(p.w.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(p.w.PnlSonuc->objectName(), QStringLiteral("PnlSonuc"));
        QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("0"));
        const QList<QPair<const char *, QString>> buttons = {
            {"btnBir", "1"}, {"btnIki", "2"}, {"btnUc", "3"}, {"btnDort", "4"}, {"btnBes", "5"},
            {"btnAlti", "6"}, {"btnYedi", "7"}, {"btnSekiz", "8"}, {"btnDokuz", "9"}, {"btnSifir", "0"},
            {"btnSifir1", "00"}, {"btnNokta", "."}, {"btnGiris", "OK"}, {"btnSil", "Sil"}, {"btnIptal", "Close"}};
        for (const auto &[name, caption] : buttons) {
            QPushButton *b = p.button(name);
            QVERIFY2(b, name);
            QCOMPARE(b->text(), caption);
            QVERIFY(b->minimumHeight() >= 60);
        }
        QVERIFY(p.button("btnGeriAl"));
    }

    // Each row gives the caption expected in the title, the echo mode and whether Close ends the
    // dialog. Captions may end with a space (e.g. "Garson Kodu "), which the title keeps and the
    // label drops. Codes 500 and 5000 are the only rows that Close cannot end.
    void captionAndEchoPerCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("echo");
        QTest::addColumn<bool>("closable");
        const int hidden = QLineEdit::Password;
        const int clear = QLineEdit::Normal;
        QTest::newRow("100") << 100 << "Garson Kodu " << hidden << true;
        QTest::newRow("200") << 200 << "Kuver Sayısı " << clear << true;
        QTest::newRow("501") << 501 << "Ürün Fiyatı " << clear << true;
        QTest::newRow("998") << 998 << "P.O.S Şifresi " << hidden << true;
        QTest::newRow("9993") << 9993 << "Garson Kodu" << clear << true;
        QTest::newRow("67826") << 67826 << "Master Password " << hidden << true;
        QTest::newRow("500") << 500 << "Master Password " << hidden << false;
        QTest::newRow("5000") << 5000 << "Cashier " << hidden << false;
    }

    void captionAndEchoPerCode()
    {
        QFETCH(int, code);
        QFETCH(QString, caption);
        QFETCH(int, echo);
        QFETCH(bool, closable);
        Pad p;
        // What an earlier use left behind is replaced at the next showing.
        p.w.PnlSonuc->setEchoMode(echo == QLineEdit::Normal ? QLineEdit::Password : QLineEdit::Normal);
        p.w.setWindowTitle(QStringLiteral("vorher"));
        const QString answer = p.run(code, [&] {
            QCOMPARE(p.w.windowTitle(), caption);
            // The question shows inside the pad, not only in its title bar.
            QVERIFY(p.w.lblSoru->isVisible());
            QCOMPARE(p.w.lblSoru->text(), caption.trimmed());
            QCOMPARE(int(p.w.PnlSonuc->echoMode()), echo);
            QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("0"));
            QCOMPARE(p.w.tag(), code);
            // Types "12" before Close. For a closable code the answer is "0", so Close discards
            // the entry; for the others the entry survives and becomes the answer.
            p.tap(QStringLiteral("12"));
            p.click("btnIptal");
            if (!closable) {
                // Neither Close nor Escape leaves these codes.
                QVERIFY(p.w.isVisible());
                QTest::keyClick(p.w.PnlSonuc, Qt::Key_Escape);
                QVERIFY(p.w.isVisible());
                QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("12"));
                // Neither key ends these codes, so the script ends the dialog itself. Without
                // this, the helper's guard would have to close it and guardFired would fail the
                // test.
                p.w.done(QDialog::Rejected);
            }
        });
        QVERIFY(!p.guardFired);
        // The two outcomes: "0" after Close on a closable code, or the kept "12" after done() on
        // the others.
        QCOMPARE(answer, closable ? QStringLiteral("0") : QStringLiteral("12"));
    }

    // Code 102 looks the typed code up as a user. The twelve keys build "123456789000." ("00" adds
    // two zeros). GeriAl drops the last character and Sil resets to "0". A 0 pressed on "0" keeps
    // it at "0", and the first digit of 7003 replaces the leading "0" instead of appending.
    void keypadButtonsBuildTheEntry()
    {
        Pad p;
        const QString answer = p.run(102, [&] {
            for (const char *key : {"btnBir", "btnIki", "btnUc", "btnDort", "btnBes", "btnAlti", "btnYedi",
                                    "btnSekiz", "btnDokuz", "btnSifir", "btnSifir1", "btnNokta"})
                p.click(key);
            QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("123456789000."));
            p.click("btnGeriAl");
            QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("123456789000"));
            p.click("btnSil");
            QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("0"));
            p.click("btnSifir");
            QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("0"));
            p.tap(QStringLiteral("7003"));
            QCOMPARE(p.w.model().entry(), QStringLiteral("7003"));
            p.click("btnGiris");
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("7003"));
        QVERIFY(!p.w.isVisible());
        // After OK, the model keeps the user it found for 7003, the Garson G row seeded in Pad.
        QVERIFY(p.w.model().bul());
        QCOMPARE(p.w.model().bul()->username, QStringLiteral("Garson G"));
    }

    // A language file may caption the point key ","; it is still the point
    // key, which a second time right after the comma does nothing.
    void pointKeyIsKnownByItsName()
    {
        Pad p;
        p.button("btnNokta")->setText(QStringLiteral(","));
        const QString answer = p.run(501, [&] {
            for (const char *key : {"btnBir", "btnNokta", "btnNokta", "btnBes"})
                p.click(key);
            // The digit 5 follows a single comma, showing that the second point press added
            // nothing.
            QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("1,5"));
            p.click("btnIptal");
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("0"));
    }

    // Code 300 with indt_modu 7 and one scripted number answer "10". 7003 belongs to a user
    // without the "ind" right, so OK is refused: the dialog stays modal, the entry returns to "0"
    // and no number prompt is asked. 5101 has the right, so it is accepted, that user becomes
    // islemyapan, and the number prompt is asked once in mode 7 with its answer stored in
    // indt_pnlSonuc.
    void refusedCodeKeepsTheDialogOpen()
    {
        Pad p;
        p.f.s.ctx.indt_modu = 7;
        p.f.prompts.numberAnswers << QStringLiteral("10");
        const QString answer = p.run(300, [&] {
            p.tap(QStringLiteral("7003"));
            p.click("btnGiris");
            QVERIFY(p.w.isVisible());
            QVERIFY(QApplication::activeModalWidget() == &p.w);
            QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("0"));
            QVERIFY(p.f.prompts.numberModes.isEmpty());
            p.tap(QStringLiteral("5101"));
            p.click("btnGiris");
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("5101"));
        QCOMPARE(p.f.s.ctx.islemyapan, QStringLiteral("Yetkili İndirim"));
        QCOMPARE(p.f.prompts.numberModes, QList<int>{7});
        QCOMPARE(p.f.s.ctx.indt_pnlSonuc, QStringLiteral("10"));
    }

    // `enter` says whether Return follows the typing and `closed` whether the dialog ends. An
    // unknown code at 9992 resets the entry to "0", while a rejected number at 200 keeps "0.5". At
    // 3456 the eighteenth typed character alone ends the dialog; four characters at 9992 do not.
    void keyboardEntry_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("text");   // PnlSonuc afterwards
        QTest::newRow("Enter presses OK") << 9992 << "7003" << true << true << "7003";
        QTest::newRow("Enter on an unknown code") << 9992 << "4444" << true << false << "0";
        QTest::newRow("Enter on a bad number") << 200 << "0.5" << true << false << "0.5";
        QTest::newRow("18 typed characters press OK") << 3456 << "123456789012345678" << false << true
                                                      << "123456789012345678";
        QTest::newRow("typing alone waits") << 9992 << "7003" << false << false << "7003";
    }

    void keyboardEntry()
    {
        QFETCH(int, code);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(bool, closed);
        QFETCH(QString, text);
        Pad p;
        const QString answer = p.run(code, [&] {
            // The fresh "0" gives way to what is typed, as it does to a key.
            QTest::keyClicks(p.w.PnlSonuc, typed);
            if (enter)
                QTest::keyClick(p.w.PnlSonuc, Qt::Key_Return);
            QCOMPARE(p.w.isVisible(), !closed);
            QCOMPARE(p.w.PnlSonuc->text(), text);
            QCOMPARE(p.w.model().entry(), text);
            if (!closed)
                p.click("btnIptal");
        });
        QVERIFY(!p.guardFired);
        // A closed dialog answers with the entry; otherwise the script's Close makes the answer
        // "0".
        QCOMPARE(answer, closed ? text : QStringLiteral("0"));
    }

    // A hostile cashier at the number codes: NaN, 1e308, sixteen digits
    // typed on the keyboard and confirmed with Enter. The pad says why,
    // keeps the entry for correcting (Backspace works on it) and stays
    // usable; Escape then leaves it with "0".
    void numberCodesTellWhatTheyCannotTake_data()
    {
        // `told` is the single message expected. It is a fixed text, either with a limit or
        // without one, followed by ": " and the entry exactly as typed.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("covers: fourteen digits")
            << 200 << "99999999999999" << "Girilen Değer En Fazla 9.999 Olabilir: 99999999999999";
        QTest::newRow("refund quantity: sixteen digits")
            << 601 << "9999999999999999" << "Girilen Değer En Fazla 999.999,999 Olabilir: 9999999999999999";
        QTest::newRow("refund quantity: 1e308") << 601 << "1e308" << "Girilen Değer Sayı Değil: 1e308";
        QTest::newRow("product price: NaN") << 501 << "NaN" << "Girilen Değer Sayı Değil: NaN";
        QTest::newRow("new price: 9999999,99") << 1201 << "9999999,99" << "Girilen Değer En Fazla 50.000 Olabilir: 9999999,99";
        QTest::newRow("cover price: letters") << 9991 << "on bes" << "Girilen Değer Sayı Değil: on bes";
    }

    void numberCodesTellWhatTheyCannotTake()
    {
        QFETCH(int, code);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        Pad p;
        const QString answer = p.run(code, [&] {
            QTest::keyClicks(p.w.PnlSonuc, typed);
            QTest::keyClick(p.w.PnlSonuc, Qt::Key_Return);
            QVERIFY(p.w.isVisible());
            // Exactly one message is expected; a second one, or none, fails the comparison.
            QCOMPARE(p.f.prompts.messages, QStringList{told});
            QCOMPARE(p.w.PnlSonuc->text(), typed);
            // Backspace works on the kept entry and the model follows it: "NaN" becomes "Na" both
            // in the line edit and in entry().
            QTest::keyClick(p.w.PnlSonuc, Qt::Key_Backspace);
            QCOMPARE(p.w.PnlSonuc->text(), typed.chopped(1));
            QCOMPARE(p.w.model().entry(), typed.chopped(1));
            QTest::keyClick(p.w.PnlSonuc, Qt::Key_Escape);
            QVERIFY(!p.w.isVisible());
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("0"));
    }

    // Code 600 takes 5104, whose user has the "iade" right, with the keypad Enter key. The dialog
    // stays up but switches to tag 601 with a new title, clear echo and a fresh "0". OK on that
    // "0" is refused, and "2" replaces the "0" rather than appending to it.
    void secondStepTurnsThePadIntoANumberPrompt()
    {
        Pad p;
        const QString answer = p.run(600, [&] {
            QTest::keyClicks(p.w.PnlSonuc, QStringLiteral("5104"));
            QTest::keyClick(p.w.PnlSonuc, Qt::Key_Enter);
            QVERIFY(p.w.isVisible());
            QCOMPARE(p.w.windowTitle(), QStringLiteral("İade Miktarı"));
            QCOMPARE(p.w.PnlSonuc->echoMode(), QLineEdit::Normal);
            QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("0"));
            QCOMPARE(p.w.tag(), 601);
            p.click("btnGiris"); // 0 is no quantity
            QVERIFY(p.w.isVisible());
            QTest::keyClicks(p.w.PnlSonuc, QStringLiteral("2"));
            QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("2"));
            p.click("btnGiris");
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("2"));
        // The tag stays at 601 after the dialog has ended.
        QCOMPARE(p.w.tag(), 601);
        QCOMPARE(p.f.s.ctx.islemyapan, QStringLiteral("Yetkili İade"));
    }

    // An accepted code that opens a further window (the number pad, the
    // closed bills, the cashier report) takes the pad off the screen first:
    // on a kiosk nothing else would, and it would stay drawn behind the
    // next window. Its answer is the code typed.
    void followUpOpensWithThePadGone_data()
    {
        // 5101 is the seeded user with the "ind" right; 6001 is the Kasiyer user that the test
        // adds before running.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("typed");
        QTest::newRow("300, the number pad") << 300 << "5101";
        QTest::newRow("4447, the closed bills") << 4447 << "6001";
        QTest::newRow("67826, the cashier report") << 67826 << "6001";
    }

    void followUpOpensWithThePadGone()
    {
        QFETCH(int, code);
        QFETCH(QString, typed);
        // Each override records whether the pad is visible at the moment its follow-up opens, then
        // does what ScriptedPrompts does. A single false in padShown means exactly one follow-up
        // opened and the pad was hidden by then.
        struct Watching : jux::test::ScriptedPrompts
        {
            std::function<void()> during;
            QString numberPad(int mode) override
            {
                during();
                return ScriptedPrompts::numberPad(mode);
            }
            void closedBills(int mode) override
            {
                during();
                ScriptedPrompts::closedBills(mode);
            }
            void cashierReport(int mode) override
            {
                during();
                ScriptedPrompts::cashierReport(mode);
            }
        } watching;
        Pad p;
        addUser(p.f.db(), QStringLiteral("Kasiyer K"), QStringLiteral("6001"), QStringLiteral("Kasiyer"), {});
        // Routes the session's prompts through `watching` for this run only; they are pointed back
        // at the fixture's own prompts once run() returns.
        p.f.s.prompts = &watching;
        QList<bool> padShown;
        watching.during = [&] { padShown << p.w.isVisible(); };
        const QString answer = p.run(code, [&] {
            p.tap(typed);
            p.click("btnGiris");
        });
        p.f.s.prompts = &p.f.prompts;
        QVERIFY(!p.guardFired);
        QCOMPARE(padShown, QList<bool>{false});
        QCOMPARE(answer, typed);
        QVERIFY(!p.w.isVisible());
    }

    void databaseErrorIsShownAndThePadStaysOpen()
    {
        Pad p;
        // With the table renamed, the code lookup fails in the database. The pad must show one
        // non-empty message, keep "7003" and stay open; Close then answers "0".
        p.f.db().execute(QStringLiteral("ALTER TABLE Q_Userkontrol RENAME TO pad_gone"));
        const QString answer = p.run(102, [&] {
            p.tap(QStringLiteral("7003"));
            p.click("btnGiris");
            QVERIFY(p.w.isVisible());
            QCOMPARE(p.w.PnlSonuc->text(), QStringLiteral("7003"));
            QCOMPARE(p.f.prompts.messages.size(), 1);
            QVERIFY(!p.f.prompts.messages.first().isEmpty());
            p.click("btnIptal");
        });
        QVERIFY(!p.guardFired);
        QCOMPARE(answer, QStringLiteral("0"));
    }
};

QTEST_MAIN(TestSifresorFrm)
#include "tst_sifresor_frm.moc"
