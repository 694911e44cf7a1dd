#include "widgets/bound_table_model.h"

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "domain/listed_row.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace jux {

namespace {

// PostgreSQL keeps unquoted names in lower case, and Qt quotes the names it
// writes into its statements.
QString tableNameFor(const Database &db, const QString &table)
{
    return db.engine() == Engine::Postgres ? table.toLower() : table;
}

} // namespace

BoundTableModel::BoundTableModel(Database &db, const QString &table, QObject *parent)
    : QSqlTableModel(parent, db.handle()), m_db(db), m_table(table)
{
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    setTable(tableNameFor(db, table));
}

void BoundTableModel::setCondition(const QString &condition, const GridBinds &binds)
{
    m_condition = condition;
    m_binds = binds;
}

QString BoundTableModel::orderByClause() const
{
    if (m_bare)
        return QString();
    if (!m_order.isEmpty())
        return QStringLiteral("ORDER BY ") + m_order;
    // Rows come back in the order they were made, also on PostgreSQL, where
    // an update moves a row within the table.
    const QSqlIndex key = primaryKey();
    QStringList fields;
    for (int i = 0; i < key.count(); ++i)
        fields << key.fieldName(i);
    return fields.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + fields.join(QStringLiteral(", "));
}

bool BoundTableModel::select()
{
    // The base class drops its held changes and row cache only in its own
    // select(); let it run that on a condition that matches nothing, then
    // read the rows with the values bound.
    // One reset for the whole read, however many batches the rows come in.
    beginResetModel();
    m_blank = true;
    bool cleared = QSqlTableModel::select();
    if (!cleared) {
        // The first read after the server came back meets the broken
        // connection; once it is opened again, the read runs once more.
        try {
            // The failed read left the model without the table's columns,
            // read again from the new connection.
            if (connectionRenewed(m_db)) {
                setTable(tableNameFor(m_db, m_table));
                cleared = QSqlTableModel::select();
            }
        } catch (const DbError &e) {
            m_blank = false;
            endResetModel();
            setLastError(QSqlError(e.message(), e.detail(), QSqlError::ConnectionError));
            return false;
        }
    }
    m_blank = false;
    if (!cleared) {
        endResetModel();
        return false;
    }
    QSqlQuery rows;
    try {
        rows = boundRead(m_db, selectStatement(), m_binds);
    } catch (const DbError &e) {
        endResetModel();
        setLastError(QSqlError(e.detail(), e.detail(), QSqlError::StatementError));
        return false;
    }
    QSqlQueryModel::setQuery(std::move(rows));
    while (canFetchMore())
        fetchMore();
    endResetModel();
    return !lastError().isValid();
}

QString BoundTableModel::selectStatement() const
{
    // The base class's statement without its condition and order, which
    // are this model's own.
    m_bare = true;
    QString sql = QSqlTableModel::selectStatement().trimmed();
    m_bare = false;
    if (sql.isEmpty())
        return sql;
    const QString condition = m_blank ? QStringLiteral("1 = 0") : m_condition;
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE (") + condition + u')';
    const QString order = orderByClause();
    if (!order.isEmpty())
        sql += u' ' + order;
    return sql;
}

void BoundTableModel::load()
{
    if (!select())
        throw m_db.failure(QStringLiteral("%1\n%2").arg(lastError().text(), selectStatement()));
}

bool BoundTableModel::post(QString *refusal)
{
    m_rowGone = false;
    m_failure.clear();
    if (!isDirty())
        return true;
    if (submitAll())
        return true;
    const QSqlError error = lastError();
    // The driver's words for the log; the database's own for the person.
    m_failure = m_db.failure(QStringLiteral("%1\n%2").arg(error.text(), m_table)).message();
    if (refusal)
        *refusal = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return false;
}

bool BoundTableModel::writeListedRow(const QString &statement, const QSqlRecord &values, const QSqlRecord &where)
{
    QSqlDriver *driver = m_db.handle().driver();
    const QString whereClause = driver->sqlStatement(QSqlDriver::WhereStatement, tableName(), where, true);
    QSqlQuery q(m_db.handle());
    if (!q.prepare(statement + u' ' + whereClause)) {
        setLastError(q.lastError());
        return false;
    }
    // Bound in the order the driver wrote the placeholders: the values set,
    // then the key's (a NULL in the key is written as IS NULL, unbound).
    for (int i = 0; i < values.count(); ++i)
        if (values.isGenerated(i))
            q.addBindValue(values.value(i));
    for (int i = 0; i < where.count(); ++i)
        if (where.isGenerated(i) && !where.isNull(i))
            q.addBindValue(where.value(i));
    if (!q.exec()) {
        setLastError(q.lastError());
        return false;
    }
    if (q.numRowsAffected() != 1) {
        // Changed or deleted on another terminal since it was read.
        m_rowGone = true;
        setLastError(QSqlError(QString(), listedRowGoneText(), QSqlError::StatementError));
        return false;
    }
    return true;
}

bool BoundTableModel::updateRowInTable(int row, const QSqlRecord &values)
{
    QSqlRecord changed = values;
    bool any = false;
    for (int i = 0; i < changed.count(); ++i)
        any = any || changed.isGenerated(i);
    if (!any)
        return true;
    const QString set = m_db.handle().driver()->sqlStatement(QSqlDriver::UpdateStatement, tableName(), changed, true);
    return writeListedRow(set, changed, primaryValues(row));
}

bool BoundTableModel::deleteRowFromTable(int row)
{
    const QString del = m_db.handle().driver()->sqlStatement(QSqlDriver::DeleteStatement, tableName(), QSqlRecord(), true);
    return writeListedRow(del, QSqlRecord(), primaryValues(row));
}

bool BoundTableModel::isRemoved(int row) const
{
    // QSqlTableModel marks a row held for deletion so in its header.
    return headerData(row, Qt::Vertical).toString() == QLatin1String("!");
}

bool BoundTableModel::isPending(int row) const
{
    for (int c = 0; c < columnCount(); ++c) {
        if (isDirty(index(row, c)))
            return true;
    }
    return false;
}

} // namespace jux
