// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/dialect.h"
#include "core/db/query.h"
#include "core/devices/clock.h"
#include "core/session/session.h"
#include "app/forms.h"
#include "startup/bexo_data_frm.h"
#include "startup/ini_lang.h"
#include "startup/login.h"
#include "startup/startup_file.h"
#include "support/db_fixture.h"
#include "support/scripted_prompts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QThread>
#include <QDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

using namespace jux;
using jux::test::DbFixture;

namespace {

// Writes `text` as ayar.INI in `dir`. A failed open ends only this helper via QVERIFY; the test is
// still marked failed.
void writeStartupFile(const QString &dir, const QByteArray &text)
{
    QFile f(QDir(dir).filePath(QStringLiteral("ayar.INI")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The start-up file that reaches the fixture's database.
QByteArray startupTextFor(const DbFixture &f)
{
    // SQLite gets an empty first line (no server) and the database "test"; PostgreSQL gets
    // "host:port" and the database name. startupFileTargets shows that an empty server selects
    // SQLite.
    if (f.engine() == Engine::Sqlite)
        return "\r\ntest\r\n";
    return QStringLiteral("%1:%2\n%3\n").arg(f.target().host).arg(f.target().port).arg(f.target().database).toUtf8();
}

// Forty-one window names in the order that createEveryWindow creates them, login_frm last. The
// window count at start-up is derived from this list by leaving out the back-office windows.
const QStringList kCreationOrder = {
    "anamenu_frm", "bexo_data_frm", "ekle_frm", "oz_ekle_frm", "sifresor_frm", "carisec_frm", "indt_frm",
    "hesap_frm", "yenimusteri_frm", "fatura_frm", "harcama_frm", "kapaliadisyon_frm", "mars_frm",
    "cariislemdetay_frm", "kasagiris_frm", "hizlihesap_frm", "yenimasa_frm", "odenmez_detay_frm",
    "hesapbol_frm", "koda_sec_frm", "reeel_frm", "ayarlar_frm", "useredit_frm1", "bugs_frm",
    "costwaste_frm", "adisyondokum_frm", "caritanim_frm", "bexo_frm", "kasaislem_frm", "kasiyerdevir_frm",
    "kasarapor_frm", "kasagiris1_frm", "raporlar_frm", "urunler_frm", "clayar_frm", "merkez_frm",
    "siparis_frm", "sayim_frm", "dash_frm", "yazarkasa_frm", "login_frm"};

// The login keypad on the minimal data set, shown, counting how often it
// opened the main screen.
struct LoginWindow
{
    // Members are initialised in declaration order, not initializer-list order, and `login` is
    // declared last. The database, clock, prompts, session and counter therefore exist before it
    // is built, and the lambda increments the counter each time the main screen would open.
    // terminalSerial is set before FormCreate.
    LoginWindow() : login(session, [this] { ++mainScreenShown; })
    {
        login.terminalSerial = QStringLiteral("TEST-TERMINAL");
        login.FormCreate();
        login.show();
    }

    DbFixture db{QStringLiteral("minimal")};
    SystemClock clock;
    test::ScriptedPrompts prompts;
    // Designated initializers leave the other Session members at their defaults.
    Session session{.data = &db.db(), .prompts = &prompts, .clock = &clock};
    int mainScreenShown = 0;
    Tlogin_frm login;
};

} // namespace

class TestStartRoutine : public QObject
{
    Q_OBJECT

private slots:
    // Rows pin the reading rules: the server is cut to 30 characters and the database to 20.
    // Blanks and tabs around the server are dropped, so a first line of blanks gives an empty
    // server. CRLF and a missing final break are accepted and lines after the second are ignored.
    // Fewer than two lines give TooShort with both fields empty.
    void startupFileLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("database");
        QTest::newRow("two lines") << QByteArray("db.example:5433\nzurerad\n") << int(StartupFile::Status::Ok)
                                   << "db.example:5433" << "zurerad";
        QTest::newRow("windows line ends, no final break") << QByteArray("srv\r\nzurerad") << int(StartupFile::Status::Ok)
                                                           << "srv" << "zurerad";
        QTest::newRow("long lines are cut at 30 and 20")
            << QByteArray("123456789012345678901234567890EXTRA\n12345678901234567890EXTRA\n")
            << int(StartupFile::Status::Ok) << "123456789012345678901234567890" << "12345678901234567890";
        QTest::newRow("further lines ignored") << QByteArray("\ndemo\nthird\nfourth\n") << int(StartupFile::Status::Ok)
                                               << "" << "demo";
        QTest::newRow("first line of blanks") << QByteArray("   \ndemo\n") << int(StartupFile::Status::Ok) << ""
                                              << "demo";
        QTest::newRow("first line of blanks and a tab") << QByteArray(" \t \r\ndemo") << int(StartupFile::Status::Ok)
                                                        << "" << "demo";
        QTest::newRow("blanks around the server") << QByteArray(" db.example \ndemo\n") << int(StartupFile::Status::Ok)
                                                  << "db.example" << "demo";
        QTest::newRow("one line") << QByteArray("srv\n") << int(StartupFile::Status::TooShort) << "" << "";
        QTest::newRow("empty file") << QByteArray("") << int(StartupFile::Status::TooShort) << "" << "";
    }

    void startupFileLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, status);
        QFETCH(QString, server);
        QFETCH(QString, database);
        QTemporaryDir dir;
        writeStartupFile(dir.path(), text);
        const StartupFile f = StartupFile::read(dir.filePath(QStringLiteral("ayar.INI")));
        QCOMPARE(int(f.status), status);
        QCOMPARE(f.server, server);
        QCOMPARE(f.database, database);
    }

    // A start-up file that does not end (a pipe whose writer stays, a
    // device) is read no further than its second line.
    void startupFileIsReadNoFurtherThanTwoLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ayar.INI"));
        // A FIFO has no end until its writer closes, so a reader that read to end of file would
        // block. The writer thread's open() waits until this thread opens the pipe for reading; it
        // writes three lines, then stays until readDone is released or 5 s pass.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        QSemaphore readDone;
        std::unique_ptr<QThread> writer(QThread::create([&] {
            QFile pipe(path);
            if (!pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return;
            pipe.write("\ndemo\nthird line, and more to come\n");
            // The writer stays until the reader is done, or for 5 s.
            readDone.tryAcquire(1, 5000);
        }));
        writer->start();
        QElapsedTimer timer;
        timer.start();
        const StartupFile f = StartupFile::read(path);
        const qint64 took = timer.elapsed();
        // Released only after read() returns, so the writer still holds the pipe open during the
        // whole read; the read must therefore stop after two lines on its own.
        readDone.release();
        QVERIFY(writer->wait(10000));
        QCOMPARE(int(f.status), int(StartupFile::Status::Ok));
        QCOMPARE(f.server, QString());
        QCOMPARE(f.database, QStringLiteral("demo"));
        QCOMPARE(f.lines, (QStringList{QString(), QStringLiteral("demo")}));
        // Two seconds is well under the writer's five, so a read that waited for the writer to go
        // fails here.
        QVERIFY2(took < 2000, qPrintable(QString::number(took)));

        // A file of one endless line is not read to its end either.
        QVERIFY(QFile::remove(path));
        // /dev/zero yields NUL bytes with no line break, so no first line ever completes; TooShort
        // shows the read gave up instead of running on.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        QCOMPARE(int(StartupFile::read(path).status), int(StartupFile::Status::TooShort));
    }

    void startupFileTargets()
    {
        StartupFile f;
        f.database = QStringLiteral("demo");
        ConnectionTarget t = f.target(QStringLiteral("/srv/pos"));
        QCOMPARE(t.engine, Engine::Sqlite);
        QCOMPARE(t.sqliteFile, QStringLiteral("/srv/pos/demo.db"));
        f.server = QStringLiteral("10.0.0.5:5433");
        t = f.target(QStringLiteral("/srv/pos"));
        QCOMPARE(t.engine, Engine::Postgres);
        QCOMPARE(t.host, QStringLiteral("10.0.0.5"));
        QCOMPARE(t.port, 5433);
        QCOMPARE(t.database, QStringLiteral("demo"));
        QCOMPARE(t.user, QStringLiteral("jux"));
        f.server = QStringLiteral("kasa-sunucu");
        t = f.target(QString());
        QCOMPARE(t.host, QStringLiteral("kasa-sunucu"));
        QCOMPARE(t.port, 5432);
    }

    void refusesToStartWithoutAUsableStartupFile_data()
    {
        // A default-constructed QByteArray is null, while QByteArray("") is empty but not null.
        // Only the null row skips writing the file.
        QTest::addColumn<QByteArray>("text"); // null: no file at all
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QByteArray() << "ayar.INI  BULUNAMADI";
        QTest::newRow("one line") << QByteArray("only-a-server\n") << "iki satır içermeli";
        QTest::newRow("no such embedded database") << QByteArray("\nnosuchdb\n") << "nosuchdb.db";
        // Port 1 on the local host is expected to refuse the connection; the message must name the
        // host, and also the database name, which is checked below.
        QTest::newRow("server down") << QByteArray("127.0.0.1:1\nzurerad\n") << "127.0.0.1";
    }

    void refusesToStartWithoutAUsableStartupFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        if (!text.isNull())
            writeStartupFile(dir.path(), text);
        SystemClock clock;
        test::ScriptedPrompts prompts;
        Session session;
        session.clock = &clock;
        session.prompts = &prompts;
        Forms forms(session);
        forms.instanceLockFolder = dir.path();
        QString failure;
        QVERIFY(!forms.create(dir.path(), &failure));
        QVERIFY2(failure.contains(expected), qPrintable(failure));
        // The message names the folder the program looked in.
        QVERIFY2(failure.contains(QDir::toNativeSeparators(QDir(dir.path()).filePath(QStringLiteral("ayar.INI")))),
                 qPrintable(failure));
        if (!text.isNull() && text.startsWith("127"))
            QVERIFY2(failure.contains(QStringLiteral("zurerad")), qPrintable(failure));
        // Nothing but the main screen and the data module was created.
        QCOMPARE(forms.creationOrder().size(), 2);
        // A failed start leaves the session without a data connection.
        QVERIFY(session.data == nullptr);
    }

    // A database made before an index joined the schema gains it at the
    // start; the next start finds it in the catalogue and makes nothing.
    void startAddsTheIndexesAnOlderDatabaseLacks()
    {
        // present() returns, in list order, those of the seven indexes that the catalogue lists.
        // After all seven are dropped, DataModuleCreate runs twice on the same files. Each run
        // must leave all seven present, and the second must execute exactly seven statements
        // fewer: with N counted at first, N - 7 next, one statement per missing index.
        DbFixture db{QStringLiteral("minimal")};
        const QStringList added{QStringLiteral("ix_q_kasa_detay_hesadi_tarih"), QStringLiteral("ix_q_kasa_detay_hesadi_odemetipi"),
                                QStringLiteral("ix_q_kasa_detay_tarih_odemetipi"), QStringLiteral("ix_q_kasa_detay_masraf"),
                                QStringLiteral("ix_q_customer_details_kasa"), QStringLiteral("ix_q_items_mov_ikram"),
                                QStringLiteral("ix_q_adisyon_ind")};
        auto present = [&db, &added] {
            QStringList out;
            const QStringList names = Dialect::indexNames(db.db());
            for (const QString &index : added)
                if (names.contains(index))
                    out << index;
            return out;
        };
        QCOMPARE(present(), added);
        for (const QString &index : added)
            db.db().execute(QStringLiteral("DROP INDEX %1").arg(index));
        QCOMPARE(present(), QStringList());
        writeStartupFile(db.dir(), startupTextFor(db));
        qint64 statements[2] = {0, 0};
        for (qint64 &count : statements) {
            // A new module each round; it is destroyed at the end of the round before the next one
            // opens the database.
            Tbexo_data_frm module;
            QString failure;
            QVERIFY2(module.DataModuleCreate(db.dir(), nullptr, &failure), qPrintable(failure));
            QCOMPARE(present(), added);
            count = module.data.statementCount();
        }
        QCOMPARE(statements[1], statements[0] - added.size());
    }

    void createsEveryWindowOnceInOrder()
    {
        DbFixture db{QStringLiteral("minimal")};
        // The appended third line must not reach the program; mmo1 is compared with only two lines
        // further down.
        writeStartupFile(db.dir(), startupTextFor(db) + "ignored third line\n");
        SystemClock clock;
        test::ScriptedPrompts prompts;
        Session session;
        session.clock = &clock;
        session.prompts = &prompts;
        Forms forms(session);
        forms.instanceLockFolder = db.dir();
        QString failure;
        QVERIFY2(forms.create(db.dir(), &failure), qPrintable(failure));
        forms.createLogin({}, QStringLiteral("TEST-TERMINAL"));

        // A second start while this one runs goes no further and leaves it alone.
        Session second;
        second.clock = &clock;
        second.prompts = &prompts;
        Forms again(second);
        again.instanceLockFolder = db.dir();
        QString refused;
        QVERIFY(!again.create(db.dir(), &refused));
        QVERIFY(again.anotherInstanceRuns);
        // Said, not ended without a word.
        QVERIFY2(refused.contains(QStringLiteral("zaten çalışıyor")), qPrintable(refused));
        QCOMPARE(again.creationOrder().size(), 1);
        QVERIFY(second.data == nullptr);
        QVERIFY(forms.bexo_data_frm->data.isOpen());

        // The back-office windows wait for their first opening.
        QStringList names;
        for (QObject *o : forms.creationOrder())
            names << o->objectName();
        QStringList tillWindows;
        for (const QString &name : kCreationOrder)
            if (!Forms::isBackOfficeWindow(name))
                tillWindows << name;
        // At start only the windows that are not back-office windows exist, in list order: 18 of
        // the 41.
        QCOMPARE(names, tillWindows);
        QCOMPARE(names.size(), 18);
        QVERIFY(!forms.raporlar_frm && !forms.bexo_frm && !forms.kasaislem_frm);

        // Opened, a window takes its place in the order and stays; closed,
        // it gives back its screen buffer, made again at its next opening.
        int opened = 0;
        // showWindow blocks while the window runs modally. The timer polls every 10 ms and rejects
        // raporlar_frm as soon as it is the active modal widget, counting it. Two rounds show that
        // a second opening works after the window's handle was released.
        for (int round = 0; round < 2; ++round) {
            // Closes the window once it is up; after two seconds closes
            // whatever is up, so that a missing window fails, not hangs.
            QTimer closer;
            QElapsedTimer waited;
            waited.start();
            closer.setInterval(10);
            QObject::connect(&closer, &QTimer::timeout, [&] {
                auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (w && w->objectName() == QStringLiteral("raporlar_frm")) {
                    ++opened;
                    closer.stop();
                    w->reject();
                } else if (w && waited.elapsed() > 2000) {
                    closer.stop();
                    w->reject();
                }
            });
            closer.start();
            forms.anamenu_frm->showWindow(QStringLiteral("raporlar_frm"));
            closer.stop();
            QVERIFY(forms.raporlar_frm);
            // QTRY_VERIFY polls, because the handle may be released only after further events are
            // processed.
            QTRY_VERIFY(!forms.raporlar_frm->windowHandle());
        }
        QCOMPARE(opened, 2);

        // The developer's caption export creates every window.
        forms.createEveryWindow();
        names.clear();
        for (QObject *o : forms.creationOrder())
            names << o->objectName();
        QCOMPARE(names, kCreationOrder);
        // Skips the first two entries (main screen and data module) and the last (login_frm).
        // Every window in between must be hidden and parentless.
        for (int i = 2; i < forms.creationOrder().size() - 1; ++i) {
            auto *w = qobject_cast<QWidget *>(forms.creationOrder().at(i));
            QVERIFY2(w && !w->isVisible() && !w->parent(), qPrintable(names.at(i)));
        }
        QVERIFY(forms.bexo_data_frm->data.isOpen());
        // Creating every window opens the main data connection only; ibmdata stays closed.
        QVERIFY(!forms.bexo_data_frm->ibmdata.isOpen());

        // The hidden export writes every window's texts; read back as the
        // language file it changes nothing.
        QCOMPARE(forms.anamenu_frm->langTemplateWindows.size(), 40);
        // The export writes into the folder, and the test reads the result back from there as
        // Custom.ini.
        QVERIFY(ExportLangTemplate(db.dir(), forms.anamenu_frm->langTemplateWindows));
        const auto custom = LoadLangFile(db.dir(), QStringLiteral("Custom.ini"));
        QVERIFY(custom);
        // One string per child widget, "objectName=Caption|Text". "btn5=Çıkış|" is such an entry
        // with an empty Text, and applying the file must reproduce every entry unchanged.
        auto texts = [&forms] {
            QStringList all;
            for (QObject *window : forms.anamenu_frm->langTemplateWindows)
                for (QWidget *w : window->findChildren<QWidget *>())
                    all << w->objectName() + u'=' + GetStringProp(w, QStringLiteral("Caption"))
                               + u'|' + GetStringProp(w, QStringLiteral("Text"));
            return all;
        };
        const QStringList before = texts();
        QVERIFY(before.contains(QStringLiteral("btn5=Çıkış|")));
        QList<QWidget *> windows;
        for (QObject *o : forms.anamenu_frm->langTemplateWindows)
            if (auto *w = qobject_cast<QWidget *>(o))
                windows << w;
        ApplyLang(windows, *custom);
        QCOMPARE(texts(), before);
        // The session's data pointer is the data module's own connection.
        QCOMPARE(session.data, &forms.bexo_data_frm->data);
        // Only the two lines the program uses were read.
        QString twoLines = QString::fromUtf8(startupTextFor(db)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        twoLines.chop(1);
        QCOMPARE(forms.anamenu_frm->mmo1->toPlainText(), twoLines);
        if (db.engine() == Engine::Sqlite) {
            QCOMPARE(forms.bexo_data_frm->Server(), QString());
            QCOMPARE(forms.bexo_data_frm->DataBase(), QStringLiteral("test"));
        } else {
            QCOMPARE(forms.bexo_data_frm->DataBase(), db.target().database);
        }
    }

    // 2222 is typed but no cashier is let in; the alert shows and the entry is cleared to empty.
    // Then 0 gives "0", the first 1 replaces that "0", four 1s and a 3 give "11113", and GeriAl
    // leaves "1111". Return then opens the main screen once, and cash_ed and lblpcadi are filled
    // from the cashier and terminalSerial.
    void loginKeypadLetsOnlyCashiersIn()
    {
        LoginWindow w;
        Tlogin_frm &login = w.login;
        int &mainScreenShown = w.mainScreenShown;
        Session &session = w.session;
        QCOMPARE(login.windowTitle(), QStringLiteral("Please Enter Your Password"));
        QCOMPARE(login.edt1->text(), QStringLiteral("SALON"));

        auto press = [&](const char *name) {
            auto *b = login.findChild<QPushButton *>(QString::fromLatin1(name));
            QVERIFY2(b, name);
            QTest::mouseClick(b, Qt::LeftButton);
        };
        // The waiter's code is refused like an unknown one.
        for (const char *k : {"btnIki", "btnIki", "btnIki", "btnIki"})
            press(k);
        QCOMPARE(login.sifre_ed->text(), QStringLiteral("2222"));
        press("btnGiris");
        QCOMPARE(mainScreenShown, 0);
        QVERIFY(login.AdvAlertWindow1->isVisible());
        QCOMPARE(login.AdvAlertWindow1->text(), QStringLiteral("Kullanıcı Şifresi Hatalı / Wrong Password"));
        QCOMPARE(login.sifre_ed->text(), QString());

        // After a refusal the entry starts again from "0".
        press("btnSifir");
        QCOMPARE(login.sifre_ed->text(), QStringLiteral("0"));
        for (const char *k : {"btnBir", "btnBir", "btnBir", "btnBir", "btnUc"})
            press(k);
        press("btnGeriAl");
        QCOMPARE(login.sifre_ed->text(), QStringLiteral("1111"));
        // Enter on a hardware keyboard acts as OK.
        QTest::keyClick(login.sifre_ed, Qt::Key_Return);
        QCOMPARE(mainScreenShown, 1);
        QCOMPARE(session.ctx.cash_ed, QStringLiteral("Kasiyer 1"));
        QCOMPARE(session.ctx.lblpcadi, QStringLiteral("TEST-TERMINAL"));
        QVERIFY(!login.AdvAlertWindow1->isVisible());
    }

    // The entry is empty after a refused code; OK on it must not let in a
    // cashier whose code was left empty.
    void loginNeverTakesAnEmptyCode()
    {
        LoginWindow w;
        // Adds two cashiers whose codes are an empty string and a single blank. Neither entry may
        // match them.
        Query(w.db.db(), QStringLiteral("INSERT INTO Q_Userkontrol (username, pwd, bolum) VALUES "
                                        "('Kodsuz', '', 'Kasiyer'), ('Boşluk', ' ', 'Kasiyer')"))
            .exec();
        Tlogin_frm &login = w.login;
        int &mainScreenShown = w.mainScreenShown;
        auto *ok = login.findChild<QPushButton *>(QStringLiteral("btnGiris"));
        QVERIFY(ok);
        // "9", an empty entry and a blank are each refused, the main screen is not opened and the
        // entry is cleared after each.
        for (const QString &entry : {QStringLiteral("9"), QString(), QStringLiteral(" ")}) {
            login.sifre_ed->setText(entry);
            QTest::mouseClick(ok, Qt::LeftButton);
            QCOMPARE(mainScreenShown, 0);
            QCOMPARE(login.sifre_ed->text(), QString());
        }
        QCOMPARE(cashierForCode(w.db.db(), QString()), std::nullopt);
    }

    void loginCloseEndsWithoutTheMainScreen()
    {
        DbFixture db{QStringLiteral("minimal")};
        SystemClock clock;
        Session session;
        session.data = &db.db();
        session.clock = &clock;
        bool shown = false;
        Tlogin_frm login(session, [&] { shown = true; });
        // The single shot runs only once exec() has started its event loop, so the Cancel click
        // reaches a running dialog. exec() must return Rejected without calling the main-screen
        // callback.
        QTimer::singleShot(0, &login, [&] { QTest::mouseClick(login.btnIptal, Qt::LeftButton); });
        QCOMPARE(login.exec(), int(QDialog::Rejected));
        QVERIFY(!shown);
    }
};

QTEST_MAIN(TestStartRoutine)
#include "tst_start_routine.moc"
