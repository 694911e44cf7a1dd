#pragma once

#include "widgets/grid_navigator.h"

#include <QWidget>

namespace jux {

class DataGrid;
class GridFilterRow;
class GridFooter;

// A grid with the pieces around it, stacked: the filter row (when asked
// for), the grid, its footer (shown when a column has a sum or count) and
// the navigator (when asked for). The grid carries the given name, by which
// the language file finds its column captions.
//
//   auto *panel = new GridPanel(QStringLiteral("cxGrid1"), this);
//   panel->grid()->setColumns(...);
//   panel->showFilterRow();
//   panel->showNavigator(GridNavigator::All);
class GridPanel : public QWidget
{
    Q_OBJECT

public:
    explicit GridPanel(const QString &gridName, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    GridFooter *footer() const { return m_footer; }
    GridFilterRow *filterRow() const { return m_filterRow; }
    GridNavigator *navigator() const { return m_navigator; }

    void showFilterRow();
    void showNavigator(GridNavigator::Buttons buttons);

private:
    DataGrid *m_grid = nullptr;
    GridFooter *m_footer = nullptr;
    GridFilterRow *m_filterRow = nullptr;
    GridNavigator *m_navigator = nullptr;
};

} // namespace jux
