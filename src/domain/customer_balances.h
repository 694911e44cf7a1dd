#pragma once

namespace jux {

class Database;

// Every account with ledger rows gets its debit, credit and balance from
// the ledger's sums; accounts without ledger rows keep theirs (a balance
// typed on their card stays). One statement.
void updateBalances(Database &db);

// Every account's debit, credit and balance from its ledger, an account
// without ledger rows set to 0: all accounts zeroed, then updateBalances,
// in one transaction. Two statements whatever the number of accounts.
void refreshCustomerBalances(Database &db);

} // namespace jux
