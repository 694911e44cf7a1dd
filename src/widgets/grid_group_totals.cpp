/*
 * Groups a DataGrid's rows by the texts of the group fields and keeps, per group, the first row's
 * values of those fields, the row count and a sum for each summed field. The groups are exposed as
 * a flat table: group fields, then the count, then the sums. recompute runs on every rowsChanged
 * inside a model reset; it first tries the database totals of a paged, unfiltered BoundQueryModel
 * and walks the grid's rows only when those are not available. total() reads a group back by key
 * and field name.
 */
#include "widgets/grid_group_totals.h"

#include "widgets/bound_query_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_column.h"
#include "widgets/grid_filter_model.h"

#include <QHash>

namespace jux {

GroupTotalsModel::GroupTotalsModel(DataGrid *rows, const QStringList &groupFields, const QStringList &sumFields,
                                   QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows), m_groupFields(groupFields), m_sumFields(sumFields)
{
    connect(rows, &DataGrid::rowsChanged, this, &GroupTotalsModel::recompute);
    recompute();
}

bool GroupTotalsModel::takeFromDatabase()
{
    const auto *q = qobject_cast<const BoundQueryModel *>(m_rows->source());
    if (!q || !q->isPaged() || m_rows->shownModel()->isFiltered())
        return false;
    // Each row from the database holds the group values, then the count, then the sums: with two
    // group fields and sums Borc and Alacak, the count is at 2, Borc at 3 and Alacak at 4.
    const std::optional<QList<QVariantList>> rows = q->groupTotals(m_groupFields, m_sumFields);
    // No totals from the database: recompute counts the rows read instead.
    if (!rows)
        return false;
    const int groups = int(m_groupFields.size());
    for (const QVariantList &row : *rows) {
        Group g;
        for (int i = 0; i < groups; ++i) {
            g.key << row.at(i).toString();
            g.values << row.at(i);
        }
        g.count = row.at(groups).toInt();
        for (int s = 0; s < m_sumFields.size(); ++s)
            g.sums << row.at(groups + 1 + s).toDouble();
        m_groups << g;
    }
    return true;
}

void GroupTotalsModel::recompute()
{
    // The reset opens before m_groups is cleared, so views never read groups that are gone.
    beginResetModel();
    m_groups.clear();
    if (takeFromDatabase()) {
        endResetModel();
        return;
    }
    // Maps a group key to its index in m_groups, so the groups keep the order in which they first
    // appear.
    QHash<QStringList, int> at;
    for (int r = 0; r < m_rows->rows(); ++r) {
        Group g;
        for (const QString &f : std::as_const(m_groupFields)) {
            const QVariant v = m_rows->value(r, f);
            // Keys are texts, so 1 and "1" fall into one group, as do a null and an empty text;
            // values keeps the first row's own value.
            g.key << v.toString();
            g.values << v;
        }
        auto it = at.constFind(g.key);
        if (it == at.constEnd()) {
            g.sums = QList<double>(m_sumFields.size(), 0.0);
            it = at.insert(g.key, int(m_groups.size()));
            m_groups << g;
        }
        Group &group = m_groups[*it];
        ++group.count;
        for (int s = 0; s < m_sumFields.size(); ++s) {
            const QVariant v = m_rows->value(r, m_sumFields.at(s));
            const double n = v.typeId() == QMetaType::QString ? plainNumber(v.toString()).value_or(0.0) : v.toDouble();
            group.sums[s] += n;
        }
    }
    endResetModel();
}

int GroupTotalsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_groups.size());
}

int GroupTotalsModel::columnCount(const QModelIndex &parent) const
{
    // The group fields, one count column, then the summed fields.
    return parent.isValid() ? 0 : int(m_groupFields.size() + 1 + m_sumFields.size());
}

QVariant GroupTotalsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const Group &g = m_groups.at(index.row());
    const int c = index.column();
    if (c < m_groupFields.size())
        return g.values.at(c);
    if (c == m_groupFields.size())
        return g.count;
    return g.sums.at(c - m_groupFields.size() - 1);
}

QVariant GroupTotalsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    if (section < m_groupFields.size())
        return m_groupFields.at(section);
    if (section == m_groupFields.size())
        return kCountField;
    // Sections past the last summed field name nothing.
    return m_sumFields.value(section - m_groupFields.size() - 1);
}

QVariant GroupTotalsModel::total(const QStringList &group, const QString &field) const
{
    for (const Group &g : m_groups) {
        if (g.key != group)
            continue;
        // Field names compare without case and the count is tried first, so a summed field named
        // "sayac" is never returned; keys compare exactly. Null when no group has the key or the
        // field is neither the count nor a summed field.
        if (field.compare(kCountField, Qt::CaseInsensitive) == 0)
            return g.count;
        for (int s = 0; s < m_sumFields.size(); ++s) {
            if (m_sumFields.at(s).compare(field, Qt::CaseInsensitive) == 0)
                return g.sums.at(s);
        }
    }
    return QVariant();
}

} // namespace jux
