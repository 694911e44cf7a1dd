// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "core/session/session.h"
#include "domain/dikkat.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/table_map_view.h"
#include "startup/login_frm.h"
#include "startup/terminal_claim.h"
#include "support/connection_cut.h"
#include "support/session_fixture.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace jux;
using jux::test::ConnectionCut;
using jux::test::SessionFixture;

namespace {

void typeCode(Tlogin_frm &login, const QStringList &keys)
{
    for (const QString &key : keys)
        QTest::mouseClick(login.findChild<QPushButton *>(key), Qt::LeftButton);
}

} // namespace

// The login keypad and the main screen's first showing when the database
// does not answer: the person is told which database failed and the window
// stays, ready for the next try.
class TestLoginFrm : public QObject
{
    Q_OBJECT

private slots:
    void lostConnectionKeepsTheKeypadOpen()
    {
        SessionFixture f(QStringLiteral("demo"));
        int mainScreens = 0;
        Tlogin_frm login(f.s, [&] { ++mainScreens; });
        login.terminalSerial = QStringLiteral("DEMO-TERMINAL");
        login.FormCreate();
        login.show();
        QCOMPARE(login.edt1->text(), QStringLiteral("SALON"));

        ConnectionCut cut(f.dbf);
        typeCode(login, {QStringLiteral("btnBir"), QStringLiteral("btnBir"), QStringLiteral("btnBir"),
                         QStringLiteral("btnBir")});
        QTest::mouseClick(login.btnGiris, Qt::LeftButton);
        QCOMPARE(mainScreens, 0);
        QVERIFY(login.isVisible());
        QCOMPARE(f.prompts.messages.size(), 1);
        // Turkish, naming the server and the database, never SQL.
        QVERIFY2(f.prompts.messages.first().startsWith(QStringLiteral("Veritaban"))
                     && f.prompts.messages.first().contains(QStringLiteral("veritabanı")),
                 qPrintable(f.prompts.messages.first()));
        // The code typed is still there for the next try.
        QCOMPARE(login.sifre_ed->text(), QStringLiteral("1111"));

        // A showing while the server is away is told the same way.
        login.hide();
        login.show();
        QCOMPARE(f.prompts.messages.size(), 2);
        QVERIFY(login.isVisible());

        cut.restore();
        QTest::mouseClick(login.btnGiris, Qt::LeftButton);
        QCOMPARE(mainScreens, 1);
        QCOMPARE(f.s.ctx.cash_ed, QStringLiteral("Ayşe Kasiyer"));
        QCOMPARE(f.prompts.messages.size(), 2);
    }

    // A terminal without a row for its identifier is told so at the keypad
    // (the identifier, the command that registers it) instead of starting
    // without its buttons; once registered it logs in.
    void unregisteredTerminalIsTold()
    {
        SessionFixture f(QStringLiteral("demo"));
        int mainScreens = 0;
        Tlogin_frm login(f.s, [&] { ++mainScreens; });
        login.terminalSerial = QStringLiteral("YENI-KASA");
        login.FormCreate();
        login.show();
        QVERIFY(login.lblTerminal->isVisible());
        const QString told = login.lblTerminal->text();
        QVERIFY2(told.startsWith(QStringLiteral("Bu terminal kayıtlı değil: YENI-KASA")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("--add-terminal YENI-KASA --hall")), qPrintable(told));
        QVERIFY(login.lblTerminal->geometry().bottom() < login.sifre_ed->geometry().top());
        QVERIFY(login.height() >= login.layout()->minimumSize().height());

        const QStringList code{QStringLiteral("btnBir"), QStringLiteral("btnBir"), QStringLiteral("btnBir"),
                               QStringLiteral("btnBir")};
        typeCode(login, code);
        QTest::mouseClick(login.btnGiris, Qt::LeftButton);
        QCOMPARE(mainScreens, 0);
        QCOMPARE(f.prompts.messages, QStringList{told});

        Query(f.db(), QStringLiteral("INSERT INTO Q_admin_c (clnum, dpos) VALUES ('YENI-KASA', 'BAHÇE')")).exec();
        typeCode(login, code);
        QTest::mouseClick(login.btnGiris, Qt::LeftButton);
        QCOMPARE(mainScreens, 1);
        QVERIFY(!login.lblTerminal->isVisible());
        QCOMPARE(login.edt1->text(), QStringLiteral("BAHÇE"));
    }

    // Two terminals under one identifier: the second is told at start and
    // does not log in while the first runs.
    void identifierInUseIsRefused()
    {
        SessionFixture f(QStringLiteral("demo"));
        if (f.dbf.engine() != Engine::Postgres)
            QSKIP("one terminal per SQLite database file");
        std::unique_ptr<Database> first = f.dbf.openSecond();
        QVERIFY(claimTerminalIdentifier(*first, QStringLiteral("DEMO-TERMINAL")));
        int mainScreens = 0;
        Tlogin_frm login(f.s, [&] { ++mainScreens; });
        login.terminalSerial = QStringLiteral("DEMO-TERMINAL");
        login.FormCreate();
        login.show();
        QVERIFY(login.lblTerminal->isVisible());
        QVERIFY2(login.lblTerminal->text().startsWith(
                     QStringLiteral("Bu terminal kimliği başka bir terminalde kullanılıyor: DEMO-TERMINAL")),
                 qPrintable(login.lblTerminal->text()));
        const QStringList code{QStringLiteral("btnBir"), QStringLiteral("btnBir"), QStringLiteral("btnBir"),
                               QStringLiteral("btnBir")};
        typeCode(login, code);
        QTest::mouseClick(login.btnGiris, Qt::LeftButton);
        QCOMPARE(mainScreens, 0);
        QCOMPARE(f.prompts.messages.size(), 1);

        // The first terminal ended: the identifier is free.
        first.reset();
        typeCode(login, code);
        QTest::mouseClick(login.btnGiris, Qt::LeftButton);
        QCOMPARE(mainScreens, 1);
    }

    // The keys are known by their names, whatever a language file makes of
    // their captions: the point key captioned "," stays the point key.
    void keysAreKnownByTheirNames()
    {
        SessionFixture f(QStringLiteral("demo"));
        Tlogin_frm login(f.s, [] {});
        login.btnNokta->setText(QStringLiteral(","));
        login.btnSifir->setText(QStringLiteral("O"));
        typeCode(login, {QStringLiteral("btnSifir"), QStringLiteral("btnBir"), QStringLiteral("btnNokta"),
                         QStringLiteral("btnNokta"), QStringLiteral("btnBes")});
        QCOMPARE(login.sifre_ed->text(), QStringLiteral("1,5"));
    }

    // Where a keyboard is attached the code is typed on it: digits,
    // Backspace, and Enter as OK; the keys leave the keyboard with the entry.
    void keyboardTypesTheCode()
    {
        SessionFixture f(QStringLiteral("demo"));
        int mainScreens = 0;
        Tlogin_frm login(f.s, [&] { ++mainScreens; });
        login.terminalSerial = QStringLiteral("DEMO-TERMINAL");
        login.FormCreate();
        login.show();
        QTest::keyClicks(login.sifre_ed, QStringLiteral("11119"));
        QTest::keyClick(login.sifre_ed, Qt::Key_Backspace);
        QCOMPARE(login.sifre_ed->text(), QStringLiteral("1111"));
        typeCode(login, {QStringLiteral("btnSil")});
        QCOMPARE(login.sifre_ed->text(), QStringLiteral("0"));
        QCOMPARE(login.btnSil->focusPolicy(), Qt::NoFocus);
        QTest::keyClicks(login.sifre_ed, QStringLiteral("1111"));
        QTest::keyClick(login.sifre_ed, Qt::Key_Return);
        QCOMPARE(mainScreens, 1);
        QCOMPARE(f.s.ctx.cash_ed, QStringLiteral("Ayşe Kasiyer"));
    }

    // Escape on the keypad asks the exit question first: a kiosk terminal
    // left without the program shows a black screen. Only "Programdan
    // Çıkış" ends it; "Close" ends it at once.
    void escapeAsksBeforeTheProgramEnds()
    {
        SessionFixture f(QStringLiteral("demo"));
        Tlogin_frm login(f.s, [] {});
        login.show();
        QTest::keyClick(login.sifre_ed, Qt::Key_Escape);
        QVERIFY(login.isVisible());
        QCOMPARE(f.prompts.taskDialogs.size(), 1);
        const TaskDialog &d = f.prompts.taskDialogs.first();
        QCOMPARE(d.instruction, QStringLiteral(" Programı Kapatmak İstiyor musunuz ? "));
        QCOMPARE(d.buttons.at(0).caption, QStringLiteral("Programdan Çıkış"));
        QCOMPARE(d.defaultResult, 101);

        f.prompts.taskAnswers.enqueue(kProgramdanCikis);
        QTest::keyClick(login.sifre_ed, Qt::Key_Escape);
        QVERIFY(!login.isVisible());
        QCOMPARE(login.result(), int(QDialog::Rejected));

        login.show();
        QTest::mouseClick(login.btnIptal, Qt::LeftButton);
        QVERIFY(!login.isVisible());
        QCOMPARE(f.prompts.taskDialogs.size(), 2);
    }

    void mainScreenShowsItselfOnceTheServerIsBack()
    {
        SessionFixture f(QStringLiteral("demo"));
        f.s.ctx.lblpcadi = QStringLiteral("DEMO-TERMINAL");
        f.s.ctx.cash_ed = QStringLiteral("Ayşe Kasiyer");
        Tanamenu_frm main(f.s);
        main.endProcess = [] {};
        {
            ConnectionCut cut(f.dbf);
            main.FormShow(QStringLiteral("SALON"));
            QCOMPARE(f.prompts.messages.size(), 1);
            QVERIFY2(f.prompts.messages.first().contains(QStringLiteral("veritabanı")),
                     qPrintable(f.prompts.messages.first()));
            // The timer keeps trying.
            QVERIFY(main.tmr->isActive());
            main.tmrTimer();
            QVERIFY(main.tmr->isActive());
            QVERIFY(main.grid->map().cells.isEmpty());
        }
        main.tmrTimer();
        QVERIFY(main.tmr->isActive());
        QCOMPARE(main.salonliste->count(), 2);
        QCOMPARE(main.pos_ed->text(), QStringLiteral("SALON"));
        QVERIFY(main.grid->map().cells.size() >= 12);
    }
};

QTEST_MAIN(TestLoginFrm)
#include "tst_login_frm.moc"
