#include "core/platform/single_instance.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace jux;

namespace {

const QString kHoldArgument = QStringLiteral("--hold-instance");

// Child mode: claim the lock in the given folder, start a long-lived program
// of our own (it must not inherit the lock), say both pids, and wait to be
// killed.
int holdInstance(const QString &folder)
{
    SingleInstance instance(QStringLiteral("JuxPOS.exe"), folder);
    if (!instance.claim() || !instance.isGuarded())
        return 2;
    qint64 companion = 0;
    if (!QProcess::startDetached(QStringLiteral("sleep"), {QStringLiteral("30")}, QString(), &companion))
        return 3;
    std::printf("%lld %lld\n", qint64(::getpid()), companion);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

const QString kOtherUserArgument = QStringLiteral("--claim-as-nobody");

// Child mode: as user nobody, claim the lock in a folder where root holds it.
// 0: claimed and guarded, 1: refused, 2: no guard possible, 3: no user change.
int claimAsOtherUser(const QString &folder)
{
    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
        return 3;
    SingleInstance instance(QStringLiteral("JuxPOS.exe"), folder);
    if (!instance.claim())
        return 1;
    return instance.isGuarded() ? 0 : 2;
}

bool alive(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondClaimFailsWhileFirstHolds();
    void staleLockIsTakenOver_data();
    void staleLockIsTakenOver();
    void lockDiesWithItsProcess();
    void usersAreKeptApart();
    void noLockPossibleDoesNotKeepTheProgramOut();
    void plantedNameDoesNotSwitchTheGuardOff_data();
    void plantedNameDoesNotSwitchTheGuardOff();
    void defaultFolderIsTheUsersOwn();
};

void TestSingleInstance::secondClaimFailsWhileFirstHolds()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    SingleInstance first(QStringLiteral("JuxPOS.exe"), folder.path());
    QVERIFY(first.claim());
    QVERIFY(first.isClaimed());
    QVERIFY(first.claim()); // claiming again is harmless
    QCOMPARE(first.holderPid(), qint64(::getpid()));

    {
        SingleInstance second(QStringLiteral("JuxPOS.exe"), folder.path());
        QVERIFY(!second.claim());
        QVERIFY(second.isGuarded());
        QVERIFY(!second.isClaimed());
        QCOMPARE(second.lockFilePath(), first.lockFilePath());
        // The refused start found the holder and changed nothing of it.
        QCOMPARE(second.holderPid(), qint64(::getpid()));
    }
    // The refused object has gone away without taking the lock with it.
    SingleInstance third(QStringLiteral("JuxPOS.exe"), folder.path());
    QVERIFY(!third.claim());

    first.release();
    QVERIFY(!first.isClaimed());
    QVERIFY(third.claim());
}

void TestSingleInstance::staleLockIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("content");

    QProcess finished;
    finished.start(QStringLiteral("true"));
    finished.waitForFinished();
    const qint64 deadPid = finished.processId() > 0 ? finished.processId() : 999999;

    QTest::newRow("pid of a dead process") << QByteArray::number(deadPid) + '\n';
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("garbage") << QByteArray("not a pid");
}

void TestSingleInstance::staleLockIsTakenOver()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    SingleInstance instance(QStringLiteral("JuxPOS.exe"), folder.path());
    QFile stale(instance.lockFilePath());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(content);
    stale.close();

    QVERIFY(instance.claim());
    QCOMPARE(instance.holderPid(), qint64(::getpid()));
}

void TestSingleInstance::lockDiesWithItsProcess()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {kHoldArgument, folder.path()});
    QVERIFY(holder.waitForStarted());
    QVERIFY2(holder.waitForReadyRead(10000), qPrintable(holder.readAllStandardError()));
    const QList<QByteArray> pids = holder.readLine().trimmed().split(' ');
    QCOMPARE(pids.size(), 2);
    const qint64 holderPid = pids[0].toLongLong();
    const qint64 companionPid = pids[1].toLongLong();
    const auto stopCompanion = qScopeGuard([companionPid] {
        if (companionPid > 0)
            ::kill(pid_t(companionPid), SIGKILL);
    });

    SingleInstance here(QStringLiteral("JuxPOS.exe"), folder.path());
    QVERIFY(!here.claim());
    QCOMPARE(here.holderPid(), holderPid);

    // A crash: no destructor, no release.
    holder.kill();
    QVERIFY(holder.waitForFinished());
    QVERIFY(alive(companionPid));
    QVERIFY2(here.claim(), "the companion program inherited the lock");
}

void TestSingleInstance::usersAreKeptApart()
{
    if (::geteuid() != 0)
        QSKIP("needs root to start a program as another user");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Shared like /tmp.
    QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 01777), 0);

    SingleInstance ours(QStringLiteral("JuxPOS.exe"), folder.path());
    QVERIFY(ours.claim());

    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {kOtherUserArgument, folder.path()});
    QVERIFY(other.waitForFinished(10000));
    QCOMPARE(other.exitStatus(), QProcess::NormalExit);
    QCOMPARE(other.exitCode(), 0);
}

void TestSingleInstance::noLockPossibleDoesNotKeepTheProgramOut()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A file where the folder should be: no lock can be made there, not
    // even by root.
    const QString notAFolder = folder.filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    SingleInstance instance(QStringLiteral("JuxPOS.exe"), notAFolder);
    QVERIFY(instance.claim());
    QVERIFY(!instance.isGuarded());
    QVERIFY(!instance.errorString().isEmpty());
}


// Something planted under the lock's name (a link elsewhere, another user's
// file) must not leave the program unguarded, nor lead the lock away.
void TestSingleInstance::plantedNameDoesNotSwitchTheGuardOff_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("link to a file") << QStringLiteral("link");
    QTest::newRow("dangling link") << QStringLiteral("dangling");
    QTest::newRow("file of another user") << QStringLiteral("foreign");
}

void TestSingleInstance::plantedNameDoesNotSwitchTheGuardOff()
{
    QFETCH(QString, planted);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SingleInstance first(QStringLiteral("JuxPOS.exe"), folder.path());
    const QByteArray lock = QFile::encodeName(first.lockFilePath());
    const QString target = folder.filePath(QStringLiteral("victim"));
    QFile victim(target);
    QVERIFY(victim.open(QIODevice::WriteOnly));
    victim.write("keep me\n");
    victim.close();
    if (planted == QLatin1String("link")) {
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), lock.constData()), 0);
    } else if (planted == QLatin1String("dangling")) {
        QCOMPARE(::symlink("/nonexistent/lock", lock.constData()), 0);
    } else {
        if (::geteuid() != 0)
            QSKIP("needs root to make a file of another user");
        QFile foreign(first.lockFilePath());
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.close();
        QCOMPARE(::chown(lock.constData(), 65534, 65534), 0);
    }

    QVERIFY(first.claim());
    QVERIFY2(first.isGuarded(), qPrintable(first.errorString()));
    QVERIFY(first.isClaimed());
    SingleInstance second(QStringLiteral("JuxPOS.exe"), folder.path());
    QVERIFY(!second.claim());
    QFile check(target);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("keep me\n"));
    struct stat st {};
    QCOMPARE(::lstat(lock.constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(st.st_uid, ::geteuid());
}

// Without XDG_RUNTIME_DIR the lock goes into a folder of the user's own in
// the temporary folder, made 0700; a folder of that name that another user
// made first is passed over.
void TestSingleInstance::defaultFolderIsTheUsersOwn()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QCOMPARE(::chmod(QFile::encodeName(tmp.path()).constData(), 01777), 0);
    const QByteArray oldTmp = qgetenv("TMPDIR");
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] {
        qputenv("TMPDIR", oldTmp);
        if (oldRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
    });
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    qunsetenv("XDG_RUNTIME_DIR");

    const QString own = tmp.filePath(QStringLiteral("juxpos-%1").arg(::geteuid()));
    if (::geteuid() == 0) {
        // Taken first by someone else.
        QCOMPARE(::mkdir(QFile::encodeName(own).constData(), 0777), 0);
        QCOMPARE(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
    }
    const QString folder = SingleInstance::defaultFolder();
    QCOMPARE(folder, ::geteuid() == 0 ? own + QStringLiteral("-1") : own);
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_uid, ::geteuid());
    QCOMPARE(st.st_mode & 0777, mode_t(0700));
    // Every start of this user meets in the same folder.
    QCOMPARE(SingleInstance::defaultFolder(), folder);

    // A runtime folder that is not the user's own is not taken either.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(tmp.path() + QStringLiteral("/nonexistent")));
    QCOMPARE(SingleInstance::defaultFolder(), folder);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == kHoldArgument)
        return holdInstance(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == kOtherUserArgument)
        return claimAsOtherUser(arguments[2]);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_instance.moc"
