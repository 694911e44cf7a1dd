#pragma once

#include <QString>

namespace jux {

class Database;
struct ConnectionTarget;

// A terminal identifier belongs to one running terminal at a time: the
// claims of a close and the register hand-off are keyed on it, and two
// terminals under one identifier would take each other's waiting receipts.
//
// On PostgreSQL the terminal's connection holds an advisory lock keyed on
// the identifier from the login keypad to the end of the run; the server
// drops it with the connection however the program ends, and the
// connection takes it again each time it is opened again after it broke.
// True when this connection holds it (again, or already). An SQLite
// database serves the one terminal of its machine: always true there.
bool claimTerminalIdentifier(Database &db, const QString &identifier);

// What the login keypad tells when the identifier is in use elsewhere.
QString terminalInUseText(const QString &identifier);

// What the login keypad tells a terminal that has no row: its identifier
// and the command that registers it in this database.
QString unregisteredTerminalText(const ConnectionTarget &target, const QString &identifier);

} // namespace jux
