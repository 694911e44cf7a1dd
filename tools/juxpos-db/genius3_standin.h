#pragma once

#include "core/db/database.h"

namespace jux::genius3 {

// The Genius3 stand-in (db/genius3): the tables of the Genius3 back-office
// database that JuxPOS reads and writes, for a restaurant without Genius3,
// the demo and the tests.

// Creates its tables in an empty database, in one transaction; with
// `demo`, also its demo stock cards.
void createStandIn(Database &db, bool demo);

// Names the Genius3 database in a JuxPOS database, as an administrator
// does in the central parameters: FK_IP_NUM of the first Q_IBM_ENT row,
// which is added when there is none.
void link(Database &juxpos, const QString &fkIpNum);

// Closes an open check as Genius3 does when the bill is settled there: its
// FK_TRANSACTION_HEADER gets the number of a transaction of Genius3's own,
// the highest so far plus one, which is returned. 0 when there is no open
// check with that ID.
qint64 closeCheck(Database &db, qint64 checkId);

} // namespace jux::genius3
