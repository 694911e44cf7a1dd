#include "widgets/bound_read.h"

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

namespace {

// One try of the read; false with the driver's text when it failed.
bool tryRead(Database &db, QSqlQuery &q, const QString &positional, const QStringList &names, const GridBinds &binds,
             const QString &sql, QString *error)
{
    q = QSqlQuery(db.handle());
    // A grid's model seeks back and forth in its rows.
    q.setForwardOnly(false);
    if (!q.prepare(positional)) {
        *error = q.lastError().text();
        return false;
    }
    for (int i = 0; i < names.size(); ++i) {
        const GridBind *found = nullptr;
        for (const GridBind &b : binds) {
            if (b.name.compare(names.at(i), Qt::CaseInsensitive) == 0)
                found = &b;
        }
        if (!found)
            throw db.failure(QStringLiteral("parameter :%1 is not bound\n%2").arg(names.at(i), sql));
        q.bindValue(i, boundValue(found->value));
    }
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool connectionRenewed(Database &db)
{
    if (db.inTransaction())
        return false;
    const int reconnects = db.reconnects();
    // Throws, telling the person the server cannot be reached, while it is
    // still away.
    Query(db, QStringLiteral("SELECT 1 AS n")).exec();
    return db.reconnects() != reconnects;
}

QSqlQuery boundRead(Database &db, const QString &sql, const GridBinds &binds)
{
    QStringList names;
    const QString positional = Query::toPositional(sql, &names);
    QSqlQuery q;
    QString error;
    if (tryRead(db, q, positional, names, binds, sql, &error))
        return q;
    // The first read after the server came back meets the old, broken
    // connection. A read is safe to repeat: the next statement of the
    // program's own finds the connection broken and opens it again, and
    // when it did, the grid's read runs once more on the new one instead
    // of leaving the person an empty list.
    const DbError first = db.failure(QStringLiteral("%1\n%2").arg(error, sql));
    if (!connectionRenewed(db))
        throw first; // a refused statement, not a lost connection
    if (!tryRead(db, q, positional, names, binds, sql, &error))
        throw db.failure(QStringLiteral("%1\n%2").arg(error, sql));
    return q;
}

} // namespace jux
