#include "orders/order_exits.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/order_rows.h"

namespace jux {

void kaydetTable(Database &db, const QString &hall, const QString &table)
{
    const QString masa = table.trimmed();
    Transaction tx(db);
    // While the receipt is with the register the table stays as it is;
    // "Beklet" leaves order entry without changing anything.
    claimTableForChange(db, hall, masa);
    Query(db, QStringLiteral("DELETE FROM Q_master_delete WHERE masa = :masa AND hall_name = :hall"))
        .bind(QStringLiteral("masa"), masa)
        .bind(QStringLiteral("hall"), hall)
        .exec();
    Query(db, QStringLiteral("UPDATE Q_master_detay SET yaz = 1 WHERE hall_name = :hall AND masa = :masa"))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), masa)
        .exec();
    tx.commit();
}

} // namespace jux
