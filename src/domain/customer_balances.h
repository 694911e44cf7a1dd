#pragma once

namespace jux {

class Database;

// Every account with ledger rows gets its debit, credit and balance from
// the ledger's sums; accounts without ledger rows keep theirs (a balance
// typed on their card stays).
void updateBalances(Database &db);

} // namespace jux
