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
// customers stay. Refused while any table is open (has lines or a bill
// number): its bill would lose its number to the next bill. Returns the
// number of open tables, 0 when the sales were deleted.
QStringList salesTables();
int deleteSales(Database &db);
// The tables with lines or a bill number.
int openTableCount(Database &db);
// What the person is told when `open` tables stop the deletion.
QString openTablesRefusal(int open);

// "Yeni Kurulum": every table of the list emptied, then the one user the
// new installation starts with: an administrator with the management
// right whose code, `adminUserCode`, was chosen for it at that moment
// (addAdministratorUser; a code it refuses throws std::invalid_argument
// before anything is emptied). The administrator access code stays.
QStringList newInstallationTables();
void newInstallation(Database &db, const QString &adminUserCode);

// "Fix Pda": the hand terminals' bills and operations. Returns what the
// person is told: "TAMAMLANDI", or which of the tables this database does
// not have.
QStringList pdaTables();
QString fixPda(Database &db);

// "Sayac Sıfırla": the rack counter flag CHE set to 1 in every row of
// RACK_RENK, when the database has that table. Returns what the person is
// told: "Tamamlandı", or that the table was not found.
QString resetCounter(Database &db);

// Those of `tables` the schema holds, each once, in their order; matched
// without regard to case, spelt as the schema spells them.
QStringList tablesInSchema(const QStringList &tables);

} // namespace jux
