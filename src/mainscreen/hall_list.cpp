/*
 * Returns the names of the Q_Admin halls whose takeaway is 0, sorted by name.
 */
#include "mainscreen/hall_list.h"

#include "core/db/query.h"

namespace jux {

QStringList hallNames(Database &db)
{
    Query q(db, QStringLiteral("SELECT hall_name FROM Q_Admin WHERE takeaway = 0 ORDER BY hall_name"));
    q.exec();
    QStringList names;
    while (q.next())
        names << q.text(QStringLiteral("hall_name"));
    return names;
}

} // namespace jux
