#include "widgets/grid_filter_model.h"

#include "core/db/query.h"
#include "core/text/turkish_case.h"
#include "widgets/grid_model.h"

namespace jux {

namespace {

// Folded by the Turkish rules, dotted and dotless i alike: many stored texts
// spell "İade" as "Iade", and people type either.
QString searchForm(const QString &text)
{
    QString folded = turkishLower(text);
    folded.replace(QChar(0x0131), u'i');
    return folded;
}

} // namespace

GridFilterModel::GridFilterModel(GridModel *rows, QObject *parent) : QSortFilterProxyModel(parent), m_rows(rows)
{
    setSourceModel(rows);
    setSortRole(Qt::EditRole);
}

void GridFilterModel::setFilterText(int column, const QString &text)
{
    if (text.isEmpty()) {
        m_typed.remove(column);
        m_folded.remove(column);
    } else {
        m_typed.insert(column, text);
        m_folded.insert(column, searchForm(text));
        // Rows read page by page are filtered once all are read: a filter
        // over a page alone would hide what the next pages hold, and the
        // footer adds up what the filter lets through.
        while (m_rows->canFetchMore(QModelIndex()))
            m_rows->fetchMore(QModelIndex());
    }
    refilter();
}

void GridFilterModel::clearFilters()
{
    if (m_typed.isEmpty())
        return;
    m_typed.clear();
    m_folded.clear();
    refilter();
}

void GridFilterModel::refilter()
{
    // Rebuilt as a whole: taking every third row of 100,000 away range by
    // range costs the view a pass per range. Whoever follows the rows hears
    // of it once, through filtersChanged.
    m_refiltering = true;
    invalidate();
    m_refiltering = false;
    emit filtersChanged();
}

bool GridFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (m_folded.isEmpty() || m_rows->isNewRowLine(sourceRow) || m_rows->isPending(sourceRow))
        return true;
    for (auto it = m_folded.constBegin(); it != m_folded.constEnd(); ++it) {
        const QString shown = m_rows->data(m_rows->index(sourceRow, it.key()), Qt::DisplayRole).toString();
        if (!searchForm(shown).contains(it.value()))
            return false;
    }
    return true;
}

bool GridFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The new-row line comes first in either order.
    const bool descending = sortOrder() == Qt::DescendingOrder;
    if (m_rows->isNewRowLine(left.row()))
        return !descending;
    if (m_rows->isNewRowLine(right.row()))
        return descending;
    const GridColumn &c = m_rows->column(left.column());
    const QVariant a = left.data(Qt::EditRole);
    const QVariant b = right.data(Qt::EditRole);
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    switch (c.kind) {
    case GridColumn::Kind::Number:
    case GridColumn::Kind::Flag:
        return a.toDouble() < b.toDouble();
    case GridColumn::Kind::Date:
        return toDate(a) < toDate(b);
    default:
        return QString::localeAwareCompare(turkishLower(a.toString()), turkishLower(b.toString())) < 0;
    }
}

} // namespace jux
