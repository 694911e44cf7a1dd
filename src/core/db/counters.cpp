/*
 * Increments and reads Q_SETUP.SILME_NO in one UPDATE ... RETURNING; a table without a row throws
 * through db.failure.
 */
#include "core/db/counters.h"

#include "core/db/db_error.h"
#include "core/db/query.h"

namespace jux {

qint64 nextLineId(Database &db)
{
    Query q(db, QStringLiteral("UPDATE Q_SETUP SET SILME_NO = SILME_NO + 1 RETURNING SILME_NO"));
    q.exec();
    if (!q.next())
        throw db.failure(QStringLiteral("Q_SETUP holds no counter row"));
    return q.key(QStringLiteral("SILME_NO"));
}

} // namespace jux
