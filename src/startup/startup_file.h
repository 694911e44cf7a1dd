#pragma once

#include "core/db/database.h"

#include <QStringList>

namespace jux {

// The start-up file "ayar.INI" in the working directory: two plain lines,
// the database server (first 30 characters) and the database name (first 20
// characters). Nothing past the second line is read; no sections or keys.
// A server line of blanks only is an empty one: the embedded database.
struct StartupFile
{
    enum class Status { Ok, Missing, TooShort, Unreadable };

    Status status = Status::Missing;
    QStringList lines;   // the file's first two lines as read
    QString server;      // FServer
    QString database;    // FDataBase

    static QString fileName() { return QStringLiteral("ayar.INI"); }
    static StartupFile read(const QString &path);

    // An empty server names the embedded SQLite file <database>.db in the
    // working directory; otherwise the PostgreSQL server host[:port].
    ConnectionTarget target(const QString &workingDir) const;
};

} // namespace jux
