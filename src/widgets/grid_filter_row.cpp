/*
 * Lays one line edit over each column of a DataGrid, each passing its text to the grid's
 * GridFilterModel as that column's filter, with a clear button over the row indicator. The edits
 * are rebuilt to the column count when the grid model resets. They are placed again whenever the
 * header's sections resize, move or change geometry, the view scrolls sideways or the row itself
 * resizes.
 */
#include "widgets/grid_filter_row.h"

#include "widgets/data_grid.h"
#include "widgets/grid_filter_model.h"
#include "widgets/grid_model.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace jux {

GridFilterRow::GridFilterRow(DataGrid *grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(grid->objectName() + QStringLiteral("Filter"));
    setFixedHeight(kHeight);
    m_clear = new QPushButton(QStringLiteral("X"), this);
    m_clear->setObjectName(objectName() + QStringLiteral("Clear"));
    m_clear->setToolTip(QStringLiteral("Filtreyi temizle"));
    m_clear->setFocusPolicy(Qt::NoFocus);
    connect(m_clear, &QPushButton::clicked, this, &GridFilterRow::clear);

    QHeaderView *header = grid->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &GridFilterRow::place);
    connect(header, &QHeaderView::sectionMoved, this, &GridFilterRow::place);
    connect(header, &QHeaderView::geometriesChanged, this, &GridFilterRow::place);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFilterRow::place);
    connect(grid->gridModel(), &QAbstractItemModel::modelReset, this, &GridFilterRow::rebuild);
    rebuild();
}

QSize GridFilterRow::sizeHint() const
{
    return QSize(m_grid->sizeHint().width(), kHeight);
}

// Existing edits are kept and only added or deleted at the end, so typed filters survive a reset;
// each new edit captures its column number and the shown model once.
void GridFilterRow::rebuild()
{
    const QList<GridColumn> &cols = m_grid->columns();
    GridFilterModel *shown = m_grid->shownModel();
    while (m_edits.size() < cols.size()) {
        const int c = int(m_edits.size());
        auto *e = new QLineEdit(this);
        // "out": what is typed is no text for the language file.
        e->setObjectName(QStringLiteral("out%1Filter%2").arg(m_grid->objectName()).arg(c));
        e->setClearButtonEnabled(false);
        connect(e, &QLineEdit::textChanged, this, [shown, c](const QString &t) { shown->setFilterText(c, t); });
        m_edits << e;
    }
    while (m_edits.size() > cols.size())
        delete m_edits.takeLast();
    for (int c = 0; c < cols.size(); ++c) {
        QLineEdit *e = m_edits.at(c);
        // Flag columns keep an edit, only disabled, so edit(c) still lines up with column c.
        e->setEnabled(cols.at(c).kind != GridColumn::Kind::Flag);
        e->setPlaceholderText(QStringLiteral("Filtrele"));
        // Set only on a difference: setText emits textChanged, which refilters and reads every
        // remaining page.
        if (e->text() != shown->filterText(c))
            e->setText(shown->filterText(c));
    }
    place();
}

void GridFilterRow::clear()
{
    // Signals are blocked so clearing each edit does not refilter once per column; clearFilters
    // then refilters once, or not at all when nothing was filtered.
    for (QLineEdit *e : std::as_const(m_edits)) {
        const QSignalBlocker quiet(e);
        e->clear();
    }
    m_grid->shownModel()->clearFilters();
}

void GridFilterRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void GridFilterRow::place()
{
    QHeaderView *header = m_grid->horizontalHeader();
    const int indicator = m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0;
    const int left = m_grid->frameWidth() + indicator;
    // The button spans the row indicator but is never narrower than the row is high.
    m_clear->setGeometry(m_grid->frameWidth(), 0, qMax(indicator, kHeight), height());
    for (int c = 0; c < m_edits.size(); ++c) {
        QLineEdit *e = m_edits.at(c);
        // Section positions are relative to the viewport and go negative when scrolled out: left
        // 40, position -30 and size 100 give x 10, clipped to from 40 and to 110, a 70-wide edit.
        const int x = left + header->sectionViewportPosition(c);
        const int from = qMax(x, left);
        const int to = qMin(x + header->sectionSize(c), width());
        const bool shown = !header->isSectionHidden(c) && to > from;
        e->setVisible(shown);
        // Never past the row's edges (and so the window's).
        if (shown)
            e->setGeometry(from, 0, to - from, height());
    }
}

} // namespace jux
