#pragma once

#include <QHash>
#include <QSortFilterProxyModel>

namespace jux {

class GridModel;

// The rows of a grid that its filter row lets through, in the grid's order.
// A filter keeps the rows whose shown text contains what was typed, letters
// compared without regard to case by the Turkish rules ("ış" finds "IŞIK"),
// dotted and dotless i taken as one ("iade" finds "Iade").
// The new-row line stays first and a row holding changes not saved yet
// stays in view, whatever the filters and the order.
class GridFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit GridFilterModel(GridModel *rows, QObject *parent = nullptr);

    void setFilterText(int column, const QString &text);
    QString filterText(int column) const { return m_typed.value(column); }
    bool isFiltered() const { return !m_typed.isEmpty(); }
    // Shows every row again.
    void clearFilters();
    // True while a filter change takes rows away and brings them back; the
    // rows' signals then come in many pieces, followed by filtersChanged.
    bool isRefiltering() const { return m_refiltering; }

signals:
    void filtersChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void refilter();

    GridModel *m_rows;
    bool m_refiltering = false;
    QHash<int, QString> m_typed;    // as typed, for the filter row
    QHash<int, QString> m_folded;   // folded, for comparing
};

} // namespace jux
