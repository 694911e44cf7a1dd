#pragma once

#include "support/db_fixture.h"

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

} // namespace jux::test
