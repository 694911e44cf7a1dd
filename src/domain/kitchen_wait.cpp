/*
 * Tells whether a table's kitchen queue holds any row a send would print.
 */
#include "domain/kitchen_wait.h"

#include "core/db/query.h"

namespace jux {

bool kitchenOrdersWaiting(Database &db, const QString &hall, const QString &table)
{
    Query q(db, QStringLiteral(
        "SELECT count(*) AS bekleyen FROM Q_master_delete m "
        "WHERE m.hall_name = :hall AND m.masa = :masa AND m.gndr = :gonder AND m.iade = 0 "
        "AND EXISTS (SELECT 1 FROM Q_Admin_Details d WHERE d.hall_name = m.hall_name AND d.DEPARTMENT = m.department)"));
    q.bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table.trimmed())
        .bind(QStringLiteral("gonder"), QStringLiteral("gonder"))
        .exec();
    // Only the table is trimmed, not the hall; a query that returns no row counts as nothing
    // waiting.
    return q.next() && q.key(QStringLiteral("bekleyen")) > 0;
}

} // namespace jux
