#include "core/printing/device_path.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace jux {

namespace {

// A busy device or a FIFO without reader is tried again this often.
constexpr int kRetryMs = 50;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A FIFO whose reader goes away must fail the print, not end the program.
void ignoreBrokenPipes()
{
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

// host:port or [ipv6]:port. Absolute paths start with '/' and never match.
const QRegularExpression &networkPattern()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(?:\[([0-9A-Fa-f:.]+)\]|([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?)):([0-9]{1,5})$)"));
    return re;
}

} // namespace

DeviceOutput::DeviceOutput(const QString &devicePath, const QString &documentName)
    : m_path(devicePath.trimmed())
    , m_documentName(documentName.isEmpty() ? QStringLiteral("document") : documentName)
{
}

DeviceOutput::~DeviceOutput()
{
    if (isOpen())
        close();
}

bool DeviceOutput::fail(const QString &why)
{
    if (m_error.isEmpty())
        m_error = why;
    return false;
}

bool DeviceOutput::isOpen() const
{
    return m_fd >= 0 || (m_socket && m_socket->isOpen());
}

bool DeviceOutput::open()
{
    m_error.clear();
    if (m_path.isEmpty())
        return fail(QStringLiteral("no device path"));

    if (QDir::isAbsolutePath(m_path)) {
        const QFileInfo info(m_path);
        if (info.isDir())
            return openInFolder(m_path);
        if (!info.exists())
            return fail(QStringLiteral("device does not exist: %1").arg(m_path));
        return openFile(m_path);
    }

    const QRegularExpressionMatch m = networkPattern().match(m_path);
    if (m.hasMatch()) {
        const uint port = m.captured(3).toUInt();
        if (port == 0 || port > 65535)
            return fail(QStringLiteral("bad port in device path: %1").arg(m_path));
        const QString host = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        return openSocket(host, quint16(port));
    }

    return fail(QStringLiteral("not a device path on this machine: %1").arg(m_path));
}

bool DeviceOutput::openFile(const QString &path)
{
    ignoreBrokenPipes();
    m_target = path;
    const QByteArray native = QFile::encodeName(path);
    // Never created here: the file was there a moment ago, and if it has
    // gone the print fails rather than leave a stray file. Without blocking:
    // a device or FIFO that nobody serves must not hold the screen.
    const QDeadlineTimer deadline(kDeviceTimeoutMs);
    for (;;) {
        m_fd = ::open(native.constData(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (m_fd >= 0)
            return true;
        const int error = errno;
        if (error == EINTR)
            continue;
        // Busy with another document, or nobody reading yet: it may come
        // within the time limit.
        const bool mayCome = error == ENXIO || error == EBUSY || error == EAGAIN;
        if (!mayCome || deadline.hasExpired()) {
            if (error == ENXIO)
                return fail(QStringLiteral("nobody takes the output of %1 (no reader)").arg(path));
            return fail(QStringLiteral("cannot open %1: %2").arg(path, systemError(error)));
        }
        QThread::msleep(kRetryMs);
    }
}

bool DeviceOutput::openInFolder(const QString &folder)
{
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    const QDir dir(folder);
    // Two documents within one millisecond get different numbers; O_EXCL
    // makes taking a name and creating the file one step.
    for (int n = 1; n <= 1000; ++n) {
        const QString path =
            dir.filePath(QStringLiteral("%1-%2-%3.prn").arg(m_documentName, stamp, QString::number(n)));
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_target = path;
            m_fd = fd;
            return true;
        }
        if (errno != EEXIST)
            return fail(QStringLiteral("cannot create %1: %2").arg(path, systemError(errno)));
    }
    return fail(QStringLiteral("no free file name in %1").arg(folder));
}

bool DeviceOutput::openSocket(const QString &host, quint16 port)
{
    m_target = QStringLiteral("%1:%2").arg(host).arg(port);
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(host, port, QIODevice::WriteOnly);
    if (!m_socket->waitForConnected(kDeviceTimeoutMs)) {
        const QString why = QStringLiteral("cannot connect to %1: %2")
                                .arg(m_target, m_socket->errorString());
        m_socket->abort();
        m_socket.reset();
        return fail(why);
    }
    return true;
}

bool DeviceOutput::write(const QByteArray &bytes)
{
    if (!isOpen())
        return fail(QStringLiteral("device not open: %1").arg(m_path));
    if (bytes.isEmpty())
        return true;

    if (m_fd >= 0)
        return writeFile(bytes);

    if (m_socket->write(bytes) != bytes.size())
        return fail(QStringLiteral("write failed on %1: %2").arg(m_target, m_socket->errorString()));
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(kDeviceTimeoutMs))
            return fail(QStringLiteral("write failed on %1: %2").arg(m_target, m_socket->errorString()));
    }
    return true;
}

bool DeviceOutput::writeFile(const QByteArray &bytes)
{
    const QDeadlineTimer deadline(kDeviceTimeoutMs);
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n > 0) {
            p += n;
            left -= n;
            continue;
        }
        const int error = n < 0 ? errno : EAGAIN;
        if (error == EINTR)
            continue;
        if (error != EAGAIN && error != EWOULDBLOCK)
            return fail(QStringLiteral("write failed on %1: %2").arg(m_target, systemError(error)));
        const qint64 remaining = deadline.remainingTime();
        pollfd waitFor{m_fd, POLLOUT, 0};
        if (remaining <= 0 || ::poll(&waitFor, 1, int(remaining)) == 0)
            return fail(QStringLiteral("%1 took nothing for %2 s").arg(m_target).arg(kDeviceTimeoutMs / 1000));
        if (waitFor.revents & (POLLERR | POLLHUP | POLLNVAL))
            return fail(QStringLiteral("%1 stopped taking output").arg(m_target));
    }
    return true;
}

// A serial line holds what was written until the printer has taken it, and
// closing it waits for that; a printer that takes nothing would hold the
// close for half a minute. Its output is given the time limit, then dropped.
bool DeviceOutput::drainTerminal()
{
    if (!::isatty(m_fd))
        return true;
    const QDeadlineTimer deadline(kDeviceTimeoutMs);
    int pending = 0;
    while (::ioctl(m_fd, TIOCOUTQ, &pending) == 0 && pending > 0) {
        if (deadline.hasExpired()) {
            ::tcflush(m_fd, TCOFLUSH);
            return fail(QStringLiteral("%1 took nothing for %2 s").arg(m_target).arg(kDeviceTimeoutMs / 1000));
        }
        QThread::msleep(kRetryMs);
    }
    return true;
}

bool DeviceOutput::close()
{
    const bool wasOpen = isOpen();
    if (m_fd >= 0) {
        if (m_error.isEmpty())
            drainTerminal();
        else if (::isatty(m_fd))
            ::tcflush(m_fd, TCOFLUSH);
        if (::close(m_fd) != 0 && errno != EINTR)
            fail(QStringLiteral("closing %1 failed: %2").arg(m_target, systemError(errno)));
        m_fd = -1;
    }
    if (m_socket) {
        m_socket->disconnectFromHost();
        if (m_socket->state() != QAbstractSocket::UnconnectedState
            && !m_socket->waitForDisconnected(kDeviceTimeoutMs)) {
            fail(QStringLiteral("closing %1 failed: %2").arg(m_target, m_socket->errorString()));
            m_socket->abort();
        }
        m_socket.reset();
    }
    return wasOpen && m_error.isEmpty();
}

} // namespace jux
