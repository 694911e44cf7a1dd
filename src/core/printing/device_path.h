#pragma once

#include <QString>

#include <memory>

class QByteArray;
class QTcpSocket;

namespace jux {

// How long opening a printer, or one write to it, may take.
constexpr int kDeviceTimeoutMs = 5000;

// Raw output to the device path of a printer, as the settings tables give it:
//
//  - an absolute path of an existing file or device node (/dev/usb/lp0,
//    /dev/ttyUSB0, or a plain file standing in for a printer), which is
//    truncated and written from the start;
//  - an absolute path of an existing folder, which collects every document
//    as a new file "<document>-<yyyyMMdd-HHmmsszzz>-<n>.prn", like a paper
//    roll that keeps everything printed on it;
//  - host:port, a network printer that takes raw bytes (usually port 9100).
//
// Anything else fails without creating anything: an empty or relative path,
// a Windows port name such as "LPT1" or "COM1", a file that does not exist.
// A path that names nothing must never turn into a stray file that silently
// swallows bills. Blanks around the path are ignored.
//
// A printer never holds the screen for long: opening (a device node, a FIFO,
// a file, a connection) and each write are given kDeviceTimeoutMs. A device
// that is busy or has nobody reading yet (a FIFO without reader) is tried
// again within that time; past it the device counts as failed.
class DeviceOutput
{
public:
    // documentName names the files a folder collects (the spool file's base
    // name, such as "siparis").
    DeviceOutput(const QString &devicePath, const QString &documentName);
    ~DeviceOutput();
    DeviceOutput(const DeviceOutput &) = delete;
    DeviceOutput &operator=(const DeviceOutput &) = delete;

    bool open();
    // Hands the bytes on at once, unbuffered: a sheet printer must have the
    // page before its paper prompt is shown.
    bool write(const QByteArray &bytes);
    // True only when open and every write succeeded and the device closed.
    bool close();

    bool isOpen() const;
    // Why the device failed, in plain English for the log; the caller tells
    // the person.
    QString error() const { return m_error; }
    // The file written (for a folder: the new file), or host:port.
    QString target() const { return m_target; }

private:
    bool fail(const QString &why);
    bool openFile(const QString &path);
    bool writeFile(const QByteArray &bytes);
    bool drainTerminal();
    bool openInFolder(const QString &folder);
    bool openSocket(const QString &host, quint16 port);

    QString m_path;
    QString m_documentName;
    QString m_target;
    QString m_error;
    int m_fd = -1;
    std::unique_ptr<QTcpSocket> m_socket;
};

} // namespace jux
