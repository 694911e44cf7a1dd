#pragma once

#include "core/db/query.h"
#include "support/db_fixture.h"

#include <QtTest>

namespace jux::test {

// Cuts a fixture's connection: every statement fails from then on, as when
// the server has gone away, and no new connection to it can succeed until
// the cut is undone (restore(), or the end of the scope).
class ConnectionCut
{
public:
    explicit ConnectionCut(DbFixture &f) : m_f(f)
    {
        ConnectionTarget gone = f.target();
        if (gone.engine == Engine::Sqlite)
            gone.sqliteFile = f.path(QStringLiteral("gone.db"));
        else
            gone.port = 1; // nothing listens there
        f.db().open(gone);
    }
    ~ConnectionCut() { restore(); }
    ConnectionCut(const ConnectionCut &) = delete;
    ConnectionCut &operator=(const ConnectionCut &) = delete;

    void restore()
    {
        if (!m_f.db().isOpen() || m_f.db().target().port != m_f.target().port
            || m_f.db().target().sqliteFile != m_f.target().sqliteFile)
            m_f.db().open(m_f.target());
    }

private:
    DbFixture &m_f;
};

// Cuts every connection to the fixture's PostgreSQL database from the
// server's side, as a restarted server or a dropped network does; the
// connections' own ends learn it at their next statement. Only clients'
// connections: an autovacuum worker may be in the database too, and is
// the server's own (terminating it needs a superuser).
inline void cutServerConnections(const DbFixture &f)
{
    Database admin;
    admin.setLogFile(f.logFile());
    QVERIFY(admin.open(DbFixture::postgresAdminTarget()));
    const QString clients = QStringLiteral("FROM pg_stat_activity WHERE datname = :db AND pid <> pg_backend_pid() "
                                           "AND backend_type = 'client backend'");
    auto others = [&] {
        Query q(admin, QStringLiteral("SELECT count(*) AS n ") + clients);
        q.bind(QStringLiteral("db"), f.target().database).exec().next();
        return q.integer(QStringLiteral("n"));
    };
    Query(admin, QStringLiteral("SELECT pg_terminate_backend(pid) ") + clients)
        .bind(QStringLiteral("db"), f.target().database)
        .exec();
    QTRY_COMPARE_WITH_TIMEOUT(others(), 0, 5000);
}

} // namespace jux::test
