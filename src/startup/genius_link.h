#pragma once

#include "core/session/session.h"

namespace jux {

// Where the Genius3 back-office database is, from Q_IBM_ENT.FK_IP_NUM: a
// path ending in ".db" names an SQLite file; anything else the PostgreSQL
// server host[:port], database "Genius3", user "GENIUS3".
ConnectionTarget geniusTarget(const QString &fkIpNum);

// Points the session's Genius3 link at the server of the first Q_IBM_ENT
// row and connects it. Returns false when the connection fails.
bool connectGeniusLink(Session &s);

} // namespace jux
