#include "widgets/bound_query_model.h"

#include "core/db/database.h"
#include "core/db/db_error.h"

#include <QSqlError>
#include <QSqlRecord>

namespace jux {

namespace {

const QString kLimit = QStringLiteral("jux_page_rows");
const QString kOffset = QStringLiteral("jux_page_from");

// The statement without its final ORDER BY, for the sums and groups over
// its rows: an order there would make the engines read the rows in that
// order (SQLite cannot flatten an ordered subquery, so it scans the table
// instead of an index that covers the sums). A paged statement ends in its
// order (the pages' LIMIT follows it), so no LIMIT of its own follows.
QString withoutFinalOrder(const QString &sql)
{
    int depth = 0;
    bool quoted = false;
    qsizetype order = -1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && (i == 0 || sql.at(i - 1).isSpace())
                   && QStringView(sql).mid(i, 8).compare(QLatin1String("ORDER BY"), Qt::CaseInsensitive) == 0) {
            order = i;
        }
    }
    return order < 0 ? sql : sql.left(order).trimmed();
}

} // namespace

BoundQueryModel::BoundQueryModel(Database &db, QObject *parent) : QSqlQueryModel(parent), m_db(db) {}

void BoundQueryModel::setStatement(const QString &sql, const GridBinds &binds)
{
    m_sql = sql;
    m_binds = binds;
}

void BoundQueryModel::setTotals(const QStringList &sums, const QStringList &counts)
{
    m_sumFields = sums;
    m_countFields = counts;
}

std::optional<double> BoundQueryModel::sum(const QString &field) const
{
    const auto it = m_sums.constFind(field.toLower());
    return it == m_sums.constEnd() ? std::nullopt : std::optional<double>(*it);
}

std::optional<int> BoundQueryModel::count(const QString &field) const
{
    const auto it = m_counts.constFind(field.toLower());
    return it == m_counts.constEnd() ? std::nullopt : std::optional<int>(*it);
}

QString BoundQueryModel::pageSql() const
{
    return QStringLiteral("%1 LIMIT :%2 OFFSET :%3").arg(m_sql, kLimit, kOffset);
}

GridBinds BoundQueryModel::pageBinds(int offset) const
{
    GridBinds binds = m_binds;
    // One row past the page tells whether another page follows.
    binds << GridBind{kLimit, m_pageRows + 1} << GridBind{kOffset, offset};
    return binds;
}

void BoundQueryModel::readTotals()
{
    m_sums.clear();
    m_counts.clear();
    if (m_sumFields.isEmpty() && m_countFields.isEmpty())
        return;
    // The same rows as the pages: the whole statement, its WHERE and its
    // values, summed by the database.
    QStringList parts;
    for (int i = 0; i < m_sumFields.size(); ++i)
        parts << QStringLiteral("coalesce(sum(%1), 0) AS jux_s%2").arg(m_sumFields.at(i)).arg(i);
    for (int i = 0; i < m_countFields.size(); ++i)
        parts << QStringLiteral("count(CASE WHEN CAST(%1 AS TEXT) <> '' THEN 1 END) AS jux_c%2")
                     .arg(m_countFields.at(i))
                     .arg(i);
    QSqlQuery q = boundRead(
        m_db, QStringLiteral("SELECT %1 FROM (%2) AS jux_rows").arg(parts.join(QStringLiteral(", ")), withoutFinalOrder(m_sql)),
        m_binds);
    if (!q.next())
        return;
    for (int i = 0; i < m_sumFields.size(); ++i)
        m_sums.insert(m_sumFields.at(i).toLower(), q.value(i).toDouble());
    for (int i = 0; i < m_countFields.size(); ++i)
        m_counts.insert(m_countFields.at(i).toLower(), q.value(m_sumFields.size() + i).toInt());
}

void BoundQueryModel::setGroupTotals(const QStringList &groupFields, const QStringList &sumFields, const QString &order)
{
    m_groupFields = groupFields;
    m_groupSums = sumFields;
    m_groupOrder = order;
    m_groups.reset();
}

std::optional<QList<QVariantList>> BoundQueryModel::groupTotals(const QStringList &groupFields,
                                                                const QStringList &sumFields) const
{
    auto same = [](const QStringList &a, const QStringList &b) {
        return a.join(u',').compare(b.join(u','), Qt::CaseInsensitive) == 0;
    };
    if (!m_groups || !same(groupFields, m_groupFields) || !same(sumFields, m_groupSums))
        return std::nullopt;
    return m_groups;
}

void BoundQueryModel::readGroupTotals()
{
    m_groups.reset();
    // The same rows as the pages, grouped by the database: the rows need
    // not all be read for their groups' totals. The footer's sums and
    // counts come with them, added up over the groups, so that the rows are
    // aggregated once.
    const QString groups = m_groupFields.join(QStringLiteral(", "));
    QStringList summed = m_groupSums;
    for (const QString &f : std::as_const(m_sumFields)) {
        if (!summed.contains(f, Qt::CaseInsensitive))
            summed << f;
    }
    QStringList parts{groups, QStringLiteral("count(*) AS jux_n")};
    for (int i = 0; i < summed.size(); ++i)
        parts << QStringLiteral("coalesce(sum(%1), 0) AS jux_s%2").arg(summed.at(i)).arg(i);
    for (int i = 0; i < m_countFields.size(); ++i)
        parts << QStringLiteral("count(CASE WHEN CAST(%1 AS TEXT) <> '' THEN 1 END) AS jux_c%2")
                     .arg(m_countFields.at(i))
                     .arg(i);
    QSqlQuery q = boundRead(m_db,
                            QStringLiteral("SELECT %1 FROM (%2) AS jux_rows GROUP BY %3 ORDER BY %4")
                                .arg(parts.join(QStringLiteral(", ")), withoutFinalOrder(m_sql), groups,
                                     m_groupOrder.isEmpty() ? groups : m_groupOrder),
                            m_binds);
    const int keys = int(m_groupFields.size());
    const int firstSum = keys + 1;
    const int firstCount = firstSum + int(summed.size());
    QList<double> sums(summed.size(), 0.0);
    QList<int> counts(m_countFields.size(), 0);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(firstSum + m_groupSums.size());
        for (int c = 0; c < keys; ++c)
            row << q.value(c);
        // Counts and sums as numbers: QPSQL hands some of them over as
        // texts or unsigned values.
        row << q.value(keys).toLongLong();
        for (int i = 0; i < summed.size(); ++i) {
            const double v = q.value(firstSum + i).toDouble();
            sums[i] += v;
            if (i < m_groupSums.size())
                row << v;
        }
        for (int i = 0; i < m_countFields.size(); ++i)
            counts[i] += q.value(firstCount + i).toInt();
        rows << row;
    }
    m_groups = rows;
    for (int i = 0; i < summed.size(); ++i) {
        if (m_sumFields.contains(summed.at(i), Qt::CaseInsensitive))
            m_sums.insert(summed.at(i).toLower(), sums.at(i));
    }
    for (int i = 0; i < m_countFields.size(); ++i)
        m_counts.insert(m_countFields.at(i).toLower(), counts.at(i));
}

void BoundQueryModel::select()
{
    // One reset for the whole read: the rows a driver hands over in batches
    // are not announced batch by batch to footers that add them all up.
    beginResetModel();
    m_more.clear();
    m_sums.clear();
    m_counts.clear();
    m_groups.reset();
    m_complete = true;
    try {
        if (isPaged()) {
            if (m_groupFields.isEmpty())
                readTotals();
            else
                readGroupTotals();
            setQuery(boundRead(m_db, pageSql(), pageBinds(0)));
        } else {
            setQuery(boundRead(m_db, m_sql, m_binds));
        }
    } catch (...) {
        QSqlQueryModel::clear();
        endResetModel();
        throw;
    }
    while (QSqlQueryModel::canFetchMore())
        QSqlQueryModel::fetchMore();
    if (isPaged())
        m_complete = QSqlQueryModel::rowCount() <= m_pageRows;
    endResetModel();
    if (lastError().isValid()) {
        const QString error = lastError().text();
        clear();
        throw m_db.failure(QStringLiteral("%1\n%2").arg(error, m_sql));
    }
}

int BoundQueryModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    const int first = QSqlQueryModel::rowCount();
    if (!isPaged())
        return first;
    // The row read past the first page only tells that more follow.
    return qMin(first, m_pageRows) + int(m_more.size());
}

QVariant BoundQueryModel::data(const QModelIndex &item, int role) const
{
    if (!isPaged() || !item.isValid() || item.row() < qMin(QSqlQueryModel::rowCount(), m_pageRows))
        return QSqlQueryModel::data(item, role);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const int r = item.row() - m_pageRows;
    if (r < 0 || r >= m_more.size() || item.column() < 0 || item.column() >= m_more.at(r).size())
        return QVariant();
    return m_more.at(r).at(item.column());
}

bool BoundQueryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && isPaged() && !m_complete;
}

void BoundQueryModel::readPage()
{
    const int from = rowCount();
    QSqlQuery q = boundRead(m_db, pageSql(), pageBinds(from));
    const int fields = record().count();
    QList<QList<QVariant>> page;
    while (q.next()) {
        QList<QVariant> row;
        row.reserve(fields);
        for (int c = 0; c < fields; ++c)
            row << q.value(c);
        page << row;
    }
    const bool last = page.size() <= m_pageRows;
    if (!last)
        page.removeLast();
    if (!page.isEmpty()) {
        beginInsertRows(QModelIndex(), from, from + int(page.size()) - 1);
        m_more << page;
        endInsertRows();
    }
    m_complete = last;
}

void BoundQueryModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    try {
        readPage();
    } catch (const DbError &) {
        // Asked for by the view while scrolling, with nobody to tell: the
        // failure is in the database's log, the rows read stay and the list
        // ends there until it is read again.
        m_complete = true;
    }
}

void BoundQueryModel::fetchAll()
{
    while (canFetchMore())
        readPage();
}

void BoundQueryModel::clear()
{
    m_more.clear();
    m_sums.clear();
    m_counts.clear();
    m_groups.reset();
    m_complete = true;
    QSqlQueryModel::clear();
}

} // namespace jux
