#include "core/platform/processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace jux;

namespace {

const QString kEndOwnNameArgument = QStringLiteral("--end-own-name");

QString uniqueName(const QString &stem)
{
    return stem + QString::number(QRandomGenerator::global()->bounded(100000000u), 36);
}

bool writeExecutable(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
}

bool copyExecutable(const QString &from, const QString &to)
{
    return QFile::copy(from, to)
        && QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
}

} // namespace

class TestProcesses : public QObject
{
    Q_OBJECT

private slots:
    void findProgram_data();
    void findProgram();
    void workingFolderIsNeverSearched_data();
    void workingFolderIsNeverSearched();
    void startingAMissingProgramIsQuiet();
    void startDoesNotWait();
    void endProcessesNamed_data();
    void endProcessesNamed();
    void endProcessesNamedSparesOwnProcess();
    void endProcessesNamedWithoutMatch();
};

void TestProcesses::findProgram_data()
{
    QTest::addColumn<QStringList>("executables"); // folder/name made executable
    QTest::addColumn<QStringList>("plainFiles");  // folder/name not executable, folder/name/ a folder
    QTest::addColumn<QString>("pathFolder");      // the folder PATH holds
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");           // folder/name, or empty

    QTest::newRow("next to the executable")
        << QStringList {QStringLiteral("app/pda.exe")} << QStringList {} << QString() << QStringLiteral("pda.exe")
        << QStringLiteral("app/pda.exe");
    QTest::newRow("first folder before the second")
        << QStringList {QStringLiteral("app/pda.exe"), QStringLiteral("work/pda.exe")} << QStringList {} << QString()
        << QStringLiteral("pda.exe") << QStringLiteral("app/pda.exe");
    QTest::newRow("second folder") << QStringList {QStringLiteral("work/RIRAVevava")} << QStringList {} << QString()
                                    << QStringLiteral("RIRAVevava") << QStringLiteral("work/RIRAVevava");
    QTest::newRow("folders before PATH")
        << QStringList {QStringLiteral("bin/parvolinkx.exe"), QStringLiteral("work/parvolinkx.exe")} << QStringList {}
        << QStringLiteral("bin") << QStringLiteral("parvolinkx.exe") << QStringLiteral("work/parvolinkx.exe");
    QTest::newRow("on PATH") << QStringList {QStringLiteral("bin/parvolinkx.exe")} << QStringList {}
                             << QStringLiteral("bin") << QStringLiteral("parvolinkx.exe")
                             << QStringLiteral("bin/parvolinkx.exe");
    QTest::newRow("Linux build without .exe") << QStringList {QStringLiteral("app/pda")} << QStringList {} << QString()
                                              << QStringLiteral("pda.exe") << QStringLiteral("app/pda");
    QTest::newRow("the name as given wins in the same folder")
        << QStringList {QStringLiteral("app/pda"), QStringLiteral("app/pda.exe")} << QStringList {} << QString()
        << QStringLiteral("pda.exe") << QStringLiteral("app/pda.exe");
    QTest::newRow("Linux build without .exe on PATH")
        << QStringList {QStringLiteral("bin/pda")} << QStringList {} << QStringLiteral("bin") << QStringLiteral("pda.exe")
        << QStringLiteral("bin/pda");
    QTest::newRow("not executable is not found")
        << QStringList {} << QStringList {QStringLiteral("app/pda.exe")} << QString() << QStringLiteral("pda.exe")
        << QString();
    QTest::newRow("a folder of that name is not found")
        << QStringList {} << QStringList {QStringLiteral("app/pda.exe/")} << QString() << QStringLiteral("pda.exe")
        << QString();
    QTest::newRow("missing") << QStringList {} << QStringList {} << QStringLiteral("bin")
                             << QStringLiteral("RIRAVevava") << QString();
    QTest::newRow("empty name") << QStringList {} << QStringList {} << QString() << QString() << QString();
}

void TestProcesses::findProgram()
{
    QFETCH(QStringList, executables);
    QFETCH(QStringList, plainFiles);
    QFETCH(QString, pathFolder);
    QFETCH(QString, name);
    QFETCH(QString, found);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString &folder : {QStringLiteral("app"), QStringLiteral("work"), QStringLiteral("bin")})
        QVERIFY(QDir(root.path()).mkpath(folder));
    for (const QString &file : std::as_const(executables))
        QVERIFY(writeExecutable(root.filePath(file), "#!/bin/sh\n"));
    for (const QString &file : std::as_const(plainFiles)) {
        if (file.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(root.path()).mkpath(file));
            continue;
        }
        QFile plain(root.filePath(file));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }

    const QByteArray savedPath = qgetenv("PATH");
    const auto restorePath = qScopeGuard([savedPath] { qputenv("PATH", savedPath); });
    qputenv("PATH", QFile::encodeName(pathFolder.isEmpty() ? root.filePath(QStringLiteral("nothing"))
                                                           : root.filePath(pathFolder)));

    const QStringList folders {root.filePath(QStringLiteral("app")), root.filePath(QStringLiteral("work"))};
    QCOMPARE(jux::findProgram(name, folders), found.isEmpty() ? QString() : root.filePath(found));
}

// A pg_dump placed in the working folder (which the start-up file and the
// spool files share) must not run with our rights and get the database
// password: neither the program folders nor an empty or relative PATH
// entry lead there.
void TestProcesses::workingFolderIsNeverSearched_data()
{
    QTest::addColumn<QString>("path");   // PATH; "BIN" stands for a folder holding the real one
    QTest::addColumn<bool>("foundInBin");
    QTest::newRow("PATH without the working folder") << QStringLiteral("BIN") << true;
    QTest::newRow("PATH starting with an empty entry") << QStringLiteral(":BIN") << true;
    QTest::newRow("PATH with a dot first") << QStringLiteral(".:BIN") << true;
    QTest::newRow("PATH with a relative folder") << QStringLiteral("./:BIN") << true;
    QTest::newRow("PATH only a dot") << QStringLiteral(".") << false;
    QTest::newRow("PATH empty") << QString() << false;
}

void TestProcesses::workingFolderIsNeverSearched()
{
    QFETCH(QString, path);
    QFETCH(bool, foundInBin);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("work")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
    const QString planted = root.filePath(QStringLiteral("work/pg_dump"));
    QVERIFY(writeExecutable(planted, "#!/bin/sh\ntouch ran\n"));
    const QString real = root.filePath(QStringLiteral("bin/pg_dump"));
    QVERIFY(writeExecutable(real, "#!/bin/sh\n"));

    const QString savedDir = QDir::currentPath();
    const QByteArray savedPath = qgetenv("PATH");
    const auto restore = qScopeGuard([savedDir, savedPath] {
        QDir::setCurrent(savedDir);
        qputenv("PATH", savedPath);
    });
    QVERIFY(QDir::setCurrent(root.filePath(QStringLiteral("work"))));
    QString pathValue = path;
    pathValue.replace(QStringLiteral("BIN"), root.filePath(QStringLiteral("bin")));
    qputenv("PATH", QFile::encodeName(pathValue));

    QVERIFY(!jux::programFolders().contains(QDir::currentPath()));
    const QString found = jux::findProgram(QStringLiteral("pg_dump"));
    QVERIFY2(found != planted && !found.startsWith(root.filePath(QStringLiteral("work"))), qPrintable(found));
    QCOMPARE(found, foundInBin ? real : QString());
}

void TestProcesses::startingAMissingProgramIsQuiet()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QByteArray savedPath = qgetenv("PATH");
    const auto restorePath = qScopeGuard([savedPath] { qputenv("PATH", savedPath); });
    qputenv("PATH", QFile::encodeName(empty.path()));

    // No message of any kind: the cashier must not see a companion's absence.
    static int messages = 0;
    messages = 0;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {
        ++messages;
    });
    const bool started = startProgram(uniqueName(QStringLiteral("jux-missing-")) + QStringLiteral(".exe"), {empty.path()});
    qInstallMessageHandler(previous);
    QVERIFY(!started);
    QCOMPARE(messages, 0);
}

void TestProcesses::startDoesNotWait()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString go = folder.filePath(QStringLiteral("go"));
    const QString done = folder.filePath(QStringLiteral("done"));
    const QString gaveUp = folder.filePath(QStringLiteral("gave-up"));
    // The program finishes only after the test says go. Had the start
    // waited for it, it would have given up before the test could say so.
    const QByteArray script = "#!/bin/sh\n"
                              "i=0\n"
                              "while [ ! -e '" + QFile::encodeName(go) + "' ]; do\n"
                              "  i=$((i + 1)); [ $i -gt 200 ] && { touch '" + QFile::encodeName(gaveUp) + "'; exit 1; }\n"
                              "  sleep 0.05\n"
                              "done\n"
                              "touch '" + QFile::encodeName(done) + "'\n";
    const QString name = QStringLiteral("companion.exe");
    QVERIFY(writeExecutable(folder.filePath(name), script));

    QVERIFY(startProgram(name, {folder.path()}));
    QVERIFY(!QFile::exists(done));
    QVERIFY(!QFile::exists(gaveUp));

    QFile goFile(go);
    QVERIFY(goFile.open(QIODevice::WriteOnly));
    goFile.close();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(done), 10000);
    QVERIFY(!QFile::exists(gaveUp));
}

void TestProcesses::endProcessesNamed_data()
{
    QTest::addColumn<QString>("program");  // file name the process runs under
    QTest::addColumn<QString>("askedFor"); // name given to endProcessesNamed
    QTest::addColumn<bool>("isScript");

    const QString shortName = uniqueName(QStringLiteral("jxs")); // fits the kernel's 15 bytes
    const QString longName = uniqueName(QStringLiteral("juxpos-companion-")) + QStringLiteral(".exe");
    const QString scriptName = uniqueName(QStringLiteral("jxsh"));

    QTest::newRow("short name") << shortName << shortName << false;
    QTest::newRow("name longer than the kernel keeps") << longName << longName << false;
    QTest::newRow("without regard to case") << longName << longName.toUpper() << false;
    QTest::newRow("script run through its #! line") << scriptName << scriptName << true;
}

void TestProcesses::endProcessesNamed()
{
    QFETCH(QString, program);
    QFETCH(QString, askedFor);
    QFETCH(bool, isScript);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(program);
    if (isScript)
        QVERIFY(writeExecutable(path, "#!/bin/sh\nwhile :; do sleep 0.1; done\n"));
    else
        QVERIFY(copyExecutable(QStandardPaths::findExecutable(QStringLiteral("sleep")), path));

    QProcess victim;
    victim.start(path, isScript ? QStringList {} : QStringList {QStringLiteral("30")});
    QVERIFY(victim.waitForStarted());
    const auto stopVictim = qScopeGuard([&victim] {
        victim.kill();
        victim.waitForFinished();
    });
    // Let exec finish, so /proc shows the new program and not our copy.
    QTRY_VERIFY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(victim.processId())) != QCoreApplication::applicationFilePath());

    QVERIFY(jux::endProcessesNamed(askedFor));
    QVERIFY(victim.waitForFinished(5000));
    QCOMPARE(victim.exitStatus(), QProcess::CrashExit);
}

void TestProcesses::endProcessesNamedSparesOwnProcess()
{
    // A copy of this test under a name of its own asks to end that name:
    // the only process of that name is itself.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString name = uniqueName(QStringLiteral("jxself"));
    const QString copy = folder.filePath(name);
    QVERIFY(copyExecutable(QCoreApplication::applicationFilePath(), copy));

    QProcess self;
    self.start(copy, {kEndOwnNameArgument, name});
    QVERIFY(self.waitForFinished(10000));
    QCOMPARE(self.exitStatus(), QProcess::NormalExit);
    QCOMPARE(self.exitCode(), 0); // alive, and told nothing was ended
}

void TestProcesses::endProcessesNamedWithoutMatch()
{
    QVERIFY(!jux::endProcessesNamed(uniqueName(QStringLiteral("jux-nobody-"))));
    QVERIFY(!jux::endProcessesNamed(QString()));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == kEndOwnNameArgument)
        return jux::endProcessesNamed(arguments[2]) ? 1 : 0;
    TestProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_processes.moc"
