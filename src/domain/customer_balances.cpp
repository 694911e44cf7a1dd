#include "domain/customer_balances.h"

#include "core/db/query.h"

namespace jux {

void updateBalances(Database &db)
{
    // One statement: the sums and the accounts they land on are read at
    // one moment, and accounts without ledger rows are left as they are.
    Query(db, QStringLiteral(
              "UPDATE Q_Customer SET "
              "Borc = (SELECT coalesce(sum(d.Borc), 0) FROM Q_Customer_details d WHERE d.HESNO = Q_Customer.HESNO), "
              "Alacak = (SELECT coalesce(sum(d.Alacak), 0) FROM Q_Customer_details d WHERE d.HESNO = Q_Customer.HESNO), "
              "Bakiye = (SELECT coalesce(sum(d.Borc), 0) - coalesce(sum(d.Alacak), 0) FROM Q_Customer_details d "
              "          WHERE d.HESNO = Q_Customer.HESNO) "
              "WHERE EXISTS (SELECT 1 FROM Q_Customer_details d WHERE d.HESNO = Q_Customer.HESNO)"))
        .exec();
}

} // namespace jux
