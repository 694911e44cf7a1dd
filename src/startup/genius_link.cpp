/*
 * Turns the Q_IBM_ENT server text into a target and opens the session's Genius3 link on it; the
 * link is closed first, so an empty lookup leaves it unconnected.
 */
#include "startup/genius_link.h"

#include "core/db/query.h"

namespace jux {

ConnectionTarget geniusTarget(const QString &fkIpNum)
{
    ConnectionTarget t;
    const QString server = fkIpNum.trimmed();
    if (server.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) {
        t.engine = Engine::Sqlite;
        t.sqliteFile = server;
        return t;
    }
    t.engine = Engine::Postgres;
    t.database = QStringLiteral("Genius3");
    t.user = QStringLiteral("GENIUS3");
    const int colon = server.lastIndexOf(u':');
    bool ok = false;
    const int port = colon > 0 ? server.mid(colon + 1).toInt(&ok) : 0;
    t.host = ok ? server.left(colon) : server;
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
    return s.ibmdata->open(geniusTarget(server));
}

} // namespace jux
