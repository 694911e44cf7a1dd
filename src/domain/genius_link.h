#pragma once

#include "core/session/session.h"

namespace jux {

// Where the Genius3 back-office database is, from Q_IBM_ENT.FK_IP_NUM:
//   a name ending in ".db"      an SQLite file; one without a folder lies in
//                               `workingDir`, beside the terminal's own files
//   host[:port][/database]      a PostgreSQL server, database "Genius3"
//                               unless one is named
// The user and password follow the rule of the program's own database:
// user "jux", the password from libpq's own sources (~/.pgpass).
ConnectionTarget geniusTarget(const QString &fkIpNum, const QString &workingDir = QString());

// Points the session's Genius3 link at the server of the first Q_IBM_ENT
// row and connects it again. Returns false when the row names no server or
// the connection fails; the link is then closed.
bool connectGeniusLink(Session &s);

} // namespace jux
