#include "core/printing/device_path.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>

namespace jux {

namespace {

// A printer that is switched on answers at once; a longer wait would only
// freeze the screen in front of a waiter when it is not.
constexpr int kConnectTimeoutMs = 3000;
// Time for a network printer to take one write off our hands.
constexpr int kWriteTimeoutMs = 10000;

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
    return (m_file && m_file->isOpen()) || (m_socket && m_socket->isOpen());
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
    m_target = path;
    m_file = std::make_unique<QFile>(path);
    // ExistingOnly: the file was there a moment ago; if it has gone, fail
    // rather than create it.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly
                      | QIODevice::Unbuffered)) {
        return fail(QStringLiteral("cannot open %1: %2").arg(path, m_file->errorString()));
    }
    return true;
}

bool DeviceOutput::openInFolder(const QString &folder)
{
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    const QDir dir(folder);
    // Two documents within one millisecond get different numbers; NewOnly
    // makes taking a name and creating the file one step.
    for (int n = 1; n <= 1000; ++n) {
        const QString path =
            dir.filePath(QStringLiteral("%1-%2-%3.prn").arg(m_documentName, stamp, QString::number(n)));
        if (QFileInfo::exists(path))
            continue;
        auto file = std::make_unique<QFile>(path);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            m_target = path;
            m_file = std::move(file);
            return true;
        }
        if (!QFileInfo::exists(path))
            return fail(QStringLiteral("cannot create %1: %2").arg(path, file->errorString()));
    }
    return fail(QStringLiteral("no free file name in %1").arg(folder));
}

bool DeviceOutput::openSocket(const QString &host, quint16 port)
{
    m_target = QStringLiteral("%1:%2").arg(host).arg(port);
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(host, port, QIODevice::WriteOnly);
    if (!m_socket->waitForConnected(kConnectTimeoutMs)) {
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

    if (m_file) {
        if (m_file->write(bytes) != bytes.size())
            return fail(QStringLiteral("write failed on %1: %2").arg(m_target, m_file->errorString()));
        return true;
    }

    if (m_socket->write(bytes) != bytes.size())
        return fail(QStringLiteral("write failed on %1: %2").arg(m_target, m_socket->errorString()));
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(kWriteTimeoutMs))
            return fail(QStringLiteral("write failed on %1: %2").arg(m_target, m_socket->errorString()));
    }
    return true;
}

bool DeviceOutput::close()
{
    const bool wasOpen = isOpen();
    if (m_file) {
        if (m_file->isOpen()) {
            m_file->close();
            if (m_file->error() != QFileDevice::NoError)
                fail(QStringLiteral("closing %1 failed: %2").arg(m_target, m_file->errorString()));
        }
        m_file.reset();
    }
    if (m_socket) {
        m_socket->disconnectFromHost();
        if (m_socket->state() != QAbstractSocket::UnconnectedState
            && !m_socket->waitForDisconnected(kWriteTimeoutMs)) {
            fail(QStringLiteral("closing %1 failed: %2").arg(m_target, m_socket->errorString()));
            m_socket->abort();
        }
        m_socket.reset();
    }
    return wasOpen && m_error.isEmpty();
}

} // namespace jux
