// The demo's way onto a screen where there is none: the program runs on a
// private display shown on VNC, which only this machine may reach, and
// only with the password made at the first start (kept 0600).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Listening TCP sockets on `port`, as "address:port" texts read from the
// kernel's tables (IPv4 and IPv6).
QStringList listeners(int port)
{
    QStringList found;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(table));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> cols = lines.at(i).simplified().split(' ');
            if (cols.size() < 4 || cols.at(3) != "0A") // 0A: LISTEN
                continue;
            const QList<QByteArray> local = cols.at(1).split(':');
            if (local.size() != 2 || local.at(1).toInt(nullptr, 16) != port)
                continue;
            QByteArray address = local.at(0);
            if (address.size() == 8) {
                // IPv4, in host byte order on this little-endian machine.
                const quint32 a = address.toUInt(nullptr, 16);
                found << QStringLiteral("%1.%2.%3.%4:%5")
                             .arg(a & 0xFF).arg((a >> 8) & 0xFF).arg((a >> 16) & 0xFF).arg(a >> 24).arg(port);
            } else {
                found << QString::fromLatin1(address) + u':' + QString::number(port);
            }
        }
    }
    return found;
}

// A port above the range the kernel hands out to outgoing connections: the
// tests running beside this one hold many of those (their database
// connections), and a port one of them holds cannot be listened on.
int freePort()
{
    int highestEphemeral = 60999;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> bounds = range.readAll().simplified().split(' ');
        if (bounds.size() == 2)
            highestEphemeral = bounds.at(1).toInt();
    }
    const int first = qMin(highestEphemeral + 1, 64000);
    for (int port = first + int(QCoreApplication::applicationPid() % 1000);; ++port)
        if (listeners(port).isEmpty())
            return port;
}

} // namespace

class TestVncDisplay : public QObject
{
    Q_OBJECT

private slots:
    void listensOnTheLoopbackOnly()
    {
        QTemporaryDir work; // the program finds no start-up file there and waits on its message
        const int port = freePort();
        QProcess demo;
        demo.setWorkingDirectory(work.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        // Whatever the program keeps while it runs goes with the folder.
        QDir(work.path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(work.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("TMPDIR"), work.path());
        const QString passwordFile = work.filePath(QStringLiteral("vnc-password"));
        env.insert(QStringLiteral("JUXPOS_VNC_PASSWORD_FILE"), passwordFile);
        demo.setProcessEnvironment(env);
        // A group of its own, so that the whole display goes at the end.
        demo.setChildProcessModifier([] { ::setsid(); });
        demo.start(QStringLiteral("bash"), {QStringLiteral(JUXPOS_SOURCE_DIR "/scripts/vnc-display.sh"),
                                            QString::number(port), QStringLiteral("800x600"),
                                            QStringLiteral(JUXPOS_PROGRAM)});
        QVERIFY(demo.waitForStarted());

        QStringList found;
        // Xvfb and x11vnc start slowly on a busy machine: up to 40 s.
        for (int i = 0; i < 800 && found.isEmpty(); ++i) {
            QTest::qWait(50);
            found = listeners(port);
        }
        // Whoever connects from this machine is asked for the password: the
        // server offers VNC authentication (2) and never none (1).
        QByteArray greeting;
        QByteArray securityTypes;
        if (!found.isEmpty()) {
            QTcpSocket vnc;
            vnc.connectToHost(QHostAddress::LocalHost, quint16(port));
            if (vnc.waitForConnected(3000) && vnc.waitForReadyRead(3000)) {
                greeting = vnc.read(12);
                vnc.write("RFB 003.008\n");
                for (int i = 0; i < 30 && securityTypes.isEmpty(); ++i) {
                    vnc.waitForReadyRead(100);
                    securityTypes = vnc.readAll();
                }
            }
        }
        const qint64 group = demo.processId();
        ::kill(-pid_t(group), SIGTERM);
        demo.waitForFinished(5000);
        ::kill(-pid_t(group), SIGKILL);

        QVERIFY2(!found.isEmpty(), "nothing listened for VNC");
        QCOMPARE(found, QStringList{QStringLiteral("127.0.0.1:%1").arg(port)});
        QVERIFY2(greeting.startsWith("RFB "), greeting.constData());
        QVERIFY2(securityTypes.size() >= 2, securityTypes.toHex().constData());
        const QByteArray offered = securityTypes.mid(1, quint8(securityTypes.at(0)));
        QVERIFY2(offered.contains(char(2)), securityTypes.toHex().constData());
        QVERIFY2(!offered.contains(char(1)), securityTypes.toHex().constData());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(passwordFile).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QVERIFY(st.st_size >= 6);
    }

    // JUXPOS_DISPLAY chooses the private display's number; a number that
    // is taken, or no number, is refused and nothing runs.
    void displayChosenByJuxposDisplay_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("a free number") << "free" << 0;
        QTest::newRow("a free number with its colon") << ":free" << 0;
        QTest::newRow("a taken number") << "taken" << 2;
        QTest::newRow("no number") << "abc" << 2;
    }

    void displayChosenByJuxposDisplay()
    {
        QFETCH(QString, how);
        QFETCH(int, exitCode);
        QTemporaryDir work;
        // A display number nobody uses, well away from the demo's :90.
        int n = 7000 + int(QCoreApplication::applicationPid() % 900);
        while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
               || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            ++n;
        QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(n));
        if (how == QLatin1String("taken"))
            QVERIFY(lock.open(QIODevice::WriteOnly));
        const auto unlock = qScopeGuard([&] {
            if (how == QLatin1String("taken"))
                lock.remove();
        });
        QString value = how;
        value.replace(QStringLiteral("free"), QString::number(n)).replace(QStringLiteral("taken"), QString::number(n));

        const QString seen = work.filePath(QStringLiteral("display"));
        QProcess script;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.insert(QStringLiteral("JUXPOS_DISPLAY"), value);
        env.insert(QStringLiteral("TMPDIR"), work.path());
        script.setProcessEnvironment(env);
        script.setChildProcessModifier([] { ::setsid(); });
        // The program only writes down the display it was given.
        script.start(QStringLiteral("bash"), {QStringLiteral(JUXPOS_SOURCE_DIR "/scripts/vnc-display.sh"),
                                              QString::number(freePort()), QStringLiteral("800x600"),
                                              QStringLiteral("sh"), QStringLiteral("-c"),
                                              QStringLiteral("printf %s \"$DISPLAY\" > '%1'").arg(seen)});
        QVERIFY(script.waitForStarted());
        const bool finished = script.waitForFinished(40000);
        if (!finished)
            ::kill(-pid_t(script.processId()), SIGKILL);
        QVERIFY(finished);
        QCOMPARE(script.exitCode(), exitCode);
        QFile display(seen);
        if (exitCode != 0) {
            QVERIFY(!display.exists());
            QVERIFY(!script.readAllStandardError().isEmpty());
            return;
        }
        QVERIFY(display.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLatin1(display.readAll()), QStringLiteral(":%1").arg(n));
    }
};

QTEST_GUILESS_MAIN(TestVncDisplay)
#include "tst_vnc_display.moc"
