#include "startup/bound_table_model.h"

#include "core/db/database.h"
#include "core/db/db_error.h"

#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>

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
    if (!isDirty())
        return true;
    if (m_beforePost) {
        for (int r = 0; r < rowCount(); ++r) {
            // A row marked for deletion ("!") is not written.
            if (!isPending(r) || headerData(r, Qt::Vertical).toString() == QLatin1String("!"))
                continue;
            if (!m_beforePost(r)) {
                if (refusal)
                    refusal->clear();
                return false;
            }
        }
    }
    if (submitAll())
        return true;
    const QSqlError error = lastError();
    // The driver's words for the log; the database's own for the person.
    m_db.failure(QStringLiteral("%1\n%2").arg(error.text(), m_table));
    if (refusal)
        *refusal = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return false;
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
