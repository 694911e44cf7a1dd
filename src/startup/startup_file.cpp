#include "startup/startup_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace jux {

StartupFile StartupFile::read(const QString &path)
{
    StartupFile f;
    if (!QFileInfo::exists(path)) {
        f.status = Status::Missing;
        return f;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        f.status = Status::Unreadable;
        return f;
    }
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    f.lines = text.split(u'\n');
    // A final line break does not start another line.
    if (!f.lines.isEmpty() && f.lines.last().isEmpty())
        f.lines.removeLast();
    if (f.lines.size() < 2) {
        f.status = Status::TooShort;
        return f;
    }
    f.server = f.lines.at(0).left(30);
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
