#pragma once

#include <QString>
#include <QStringList>

namespace jux {

class Database;

// The administration window's resets. Each empties its tables in one
// transaction: all of them, or none when one fails (DbError). The lists
// name the tables of the older hotel and hand-terminal modules too; those
// this database does not have are passed over.

// "Satışları Sil": the journal, the customer ledger, the stock movements,
// the cash book and the bill register. Products, halls, users and
// customers stay.
QStringList salesTables();
void deleteSales(Database &db);

// "Yeni Kurulum": every table of the list emptied, then the one user the
// new installation starts with: an administrator with the management
// right whose code, `adminUserCode`, was chosen for it at that moment
// (addAdministratorUser; a code it refuses throws std::invalid_argument
// before anything is emptied). The administrator access code stays.
QStringList newInstallationTables();
void newInstallation(Database &db, const QString &adminUserCode);

// "Fix Pda": the hand terminals' bills and operations.
QStringList pdaTables();
void fixPda(Database &db);

// "Sayac Sıfırla": the rack counter flag CHE set to 1 in every row of
// RACK_RENK, when the database has that table. True when it had.
bool resetCounter(Database &db);

// Those of `tables` the schema holds, each once, in their order; matched
// without regard to case, spelt as the schema spells them.
QStringList tablesInSchema(const QStringList &tables);

} // namespace jux
