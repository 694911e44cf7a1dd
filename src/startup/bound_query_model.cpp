#include "startup/bound_query_model.h"

#include "core/db/database.h"

#include <QSqlError>

namespace jux {

BoundQueryModel::BoundQueryModel(Database &db, QObject *parent) : QSqlQueryModel(parent), m_db(db) {}

void BoundQueryModel::setStatement(const QString &sql, const GridBinds &binds)
{
    m_sql = sql;
    m_binds = binds;
}

void BoundQueryModel::select()
{
    // One reset for the whole read: the rows a driver hands over in batches
    // are not announced batch by batch to footers that add them all up.
    beginResetModel();
    try {
        setQuery(boundRead(m_db, m_sql, m_binds));
    } catch (...) {
        clear();
        endResetModel();
        throw;
    }
    while (canFetchMore())
        fetchMore();
    endResetModel();
    if (lastError().isValid()) {
        const QString error = lastError().text();
        clear();
        throw m_db.failure(QStringLiteral("%1\n%2").arg(error, m_sql));
    }
}

} // namespace jux
