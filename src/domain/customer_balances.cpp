#include "domain/customer_balances.h"

#include "core/db/query.h"
#include "core/db/transaction.h"

namespace jux {

void updateBalances(Database &db)
{
    // One statement over the ledger summed once per account: the sums and
    // the accounts they land on are read at one moment, and the work grows
    // with the ledger, not with accounts times ledger rows.
    Query(db, QStringLiteral(
              "UPDATE Q_Customer SET Borc = l.borc, Alacak = l.alacak, Bakiye = l.borc - l.alacak "
              "FROM (SELECT HESNO, coalesce(sum(Borc), 0) AS borc, coalesce(sum(Alacak), 0) AS alacak "
              "      FROM Q_Customer_details GROUP BY HESNO) AS l "
              "WHERE Q_Customer.HESNO = l.HESNO"))
        .exec();
}

void refreshCustomerBalances(Database &db)
{
    Transaction tx(db);
    Query(db, QStringLiteral("UPDATE Q_Customer SET Borc = 0, Alacak = 0, Bakiye = 0")).exec();
    updateBalances(db);
    tx.commit();
}

} // namespace jux
