/*
 * Runs one statement with named values for the grid models: the names become positional
 * placeholders, each is bound to its value in the form written to the database, and a failure to
 * prepare, bind or run throws the connection's failure with the statement attached.
 */
#include "startup/bound_read.h"

#include "core/db/database.h"
#include "core/db/query.h"

#include <QSqlError>

namespace jux {

QVariant boundValue(const QVariant &value)
{
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return int(value.toBool() ? 1 : 0);
    case QMetaType::QDate:
        return isoDate(value.toDate());
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QTime:
        return isoTime(value.toTime());
    default:
        return value;
    }
}

QSqlQuery boundRead(Database &db, const QString &sql, const GridBinds &binds)
{
    QStringList names;
    const QString positional = Query::toPositional(sql, &names);
    QSqlQuery q(db.handle());
    // A grid's model seeks back and forth in its rows.
    q.setForwardOnly(false);
    if (!q.prepare(positional))
        throw db.failure(QStringLiteral("%1\n%2").arg(q.lastError().text(), sql));
    for (int i = 0; i < names.size(); ++i) {
        const GridBind *found = nullptr;
        for (const GridBind &b : binds) {
            // Names match without regard to case; when a name is given twice, the last one in the
            // list wins, as the search does not stop at a match.
            if (b.name.compare(names.at(i), Qt::CaseInsensitive) == 0)
                found = &b;
        }
        if (!found)
            throw db.failure(QStringLiteral("parameter :%1 is not bound\n%2").arg(names.at(i), sql));
        q.bindValue(i, boundValue(found->value));
    }
    if (!q.exec())
        throw db.failure(QStringLiteral("%1\n%2").arg(q.lastError().text(), sql));
    return q;
}

} // namespace jux
