/*
 * Turns the server text of the first Q_IBM_ENT row into a connection target and reopens the
 * session's Genius3 link with it. geniusTarget picks SQLite for a name ending in ".db" and
 * otherwise splits host, port and database name. connectGeniusLink reads the row, closes the link,
 * and opens it again only when a server is named.
 */
#include "domain/genius_link.h"

#include "core/db/query.h"

#include <QDir>

namespace jux {

ConnectionTarget geniusTarget(const QString &fkIpNum, const QString &workingDir)
{
    ConnectionTarget t;
    const QString server = fkIpNum.trimmed();
    if (server.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) {
        t.engine = Engine::Sqlite;
        t.sqliteFile = workingDir.isEmpty() ? server : QDir(workingDir).filePath(server);
        return t;
    }
    t.engine = Engine::Postgres;
    QString hostPort = server;
    t.database = QStringLiteral("Genius3");
    if (const qsizetype slash = server.indexOf(u'/'); slash >= 0) {
        hostPort = server.left(slash);
        if (const QString name = server.mid(slash + 1).trimmed(); !name.isEmpty())
            t.database = name;
    }
    const qsizetype colon = hostPort.lastIndexOf(u':');
    bool ok = false;
    // Only a colon after the first character with a numeric tail splits off a port:
    // "pos:5433/Sales" gives host "pos", port 5433 and database "Sales", while "pos:abc" stays
    // whole as the host.
    const int port = colon > 0 ? hostPort.mid(colon + 1).toInt(&ok) : 0;
    t.host = ok ? hostPort.left(colon) : hostPort;
    if (ok)
        t.port = port;
    return t;
}

bool connectGeniusLink(Session &s)
{
    if (!s.ibmdata)
        return false;
    Query q(s.db(), QStringLiteral("SELECT FK_IP_NUM FROM Q_IBM_ENT ORDER BY Q_I"));
    q.exec();
    const QString server = q.next() ? q.text(QStringLiteral("FK_IP_NUM")) : QString();
    s.ibmdata->close();
    if (server.trimmed().isEmpty())
        return false;
    return s.ibmdata->open(geniusTarget(server, s.devices.spoolDir));
}

} // namespace jux
