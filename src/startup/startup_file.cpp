#include "startup/startup_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <unistd.h>

namespace jux {

namespace {

// More than two lines of a start-up file ever need: a file that is not one
// (a device, an endless stream) is not read on and on.
constexpr qint64 kReadLimit = 64 * 1024;

// The bytes of the file's first two lines, read no further than the second
// line's end (and never past kReadLimit).
QByteArray firstTwoLines(QFile &file)
{
    QByteArray head;
    int ends = 0;
    char previous = 0;
    char chunk[512];
    while (ends < 2 && head.size() < kReadLimit) {
        // The system's read returns what a pipe or device has so far; a
        // buffered read would wait for the whole chunk.
        const ssize_t n = ::read(file.handle(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = chunk[i];
            // CR LF, a lone CR and a lone LF each end a line.
            if (c == '\r' || (c == '\n' && previous != '\r'))
                ++ends;
            previous = c;
            head += c;
            if (ends == 2)
                break;
        }
    }
    return head;
}

} // namespace

StartupFile StartupFile::read(const QString &path)
{
    StartupFile f;
    if (!QFileInfo::exists(path)) {
        f.status = Status::Missing;
        return f;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        f.status = Status::Unreadable;
        return f;
    }
    QString text = QString::fromUtf8(firstTwoLines(file));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    f.lines = text.split(u'\n');
    // A final line break does not start another line.
    if (f.lines.last().isEmpty())
        f.lines.removeLast();
    if (f.lines.size() < 2) {
        f.status = Status::TooShort;
        return f;
    }
    // A first line of blanks names no server: the embedded database.
    f.server = f.lines.at(0).left(30).trimmed();
    f.database = f.lines.at(1).left(20);
    f.status = Status::Ok;
    return f;
}

ConnectionTarget StartupFile::target(const QString &workingDir) const
{
    ConnectionTarget t;
    if (server.isEmpty()) {
        t.engine = Engine::Sqlite;
        t.sqliteFile = QDir(workingDir).filePath(database + QStringLiteral(".db"));
        return t;
    }
    t.engine = Engine::Postgres;
    t.database = database;
    const int colon = server.lastIndexOf(u':');
    bool ok = false;
    const int port = colon > 0 ? server.mid(colon + 1).toInt(&ok) : 0;
    if (ok && port > 0) {
        t.host = server.left(colon);
        t.port = port;
    } else {
        t.host = server;
    }
    return t;
}

} // namespace jux
