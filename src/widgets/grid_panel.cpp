/*
 * Stacks a grid and its footer in a zero-margin vertical layout, then adds the filter row and the
 * navigator on request. Each show call creates its piece once and ignores any later call.
 */
#include "widgets/grid_panel.h"

#include "widgets/data_grid.h"
#include "widgets/grid_filter_row.h"
#include "widgets/grid_footer.h"

#include <QVBoxLayout>

namespace jux {

GridPanel::GridPanel(const QString &gridName, QWidget *parent) : QWidget(parent)
{
    setObjectName(gridName + QStringLiteral("Panel"));
    m_grid = new DataGrid(gridName, this);
    m_footer = new GridFooter(m_grid, this);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_grid, 1);
    stack->addWidget(m_footer);
}

void GridPanel::showFilterRow()
{
    if (m_filterRow)
        return;
    m_filterRow = new GridFilterRow(m_grid, this);
    // Index 0 puts the filter row above the grid, whatever was added before it.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_filterRow);
}

void GridPanel::showNavigator(GridNavigator::Buttons buttons)
{
    if (m_navigator)
        return;
    m_navigator = new GridNavigator(m_grid, buttons, this);
    // A small gap separates the navigator, added last, from the footer.
    static_cast<QVBoxLayout *>(layout())->addSpacing(4);
    layout()->addWidget(m_navigator);
}

} // namespace jux
