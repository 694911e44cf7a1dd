/*
 * Works out each column's footer text as a sum, a count or nothing, and shows it in a bold
 * right-aligned label under the column. Sum and count take database totals from a paged
 * BoundQueryModel when no filter is set, and otherwise walk the grid's rows. GridFooter recomputes
 * every label on the grid's rowsChanged and places the labels by the horizontal header, clipped to
 * its own width.
 */
#include "widgets/grid_footer.h"

#include "core/text/formats.h"
#include "widgets/bound_query_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_filter_model.h"
#include "widgets/grid_model.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

namespace jux {

namespace {

constexpr int kHeight = 32;

// Only a null or an empty text is empty: 0, false and a text of spaces are all counted.
bool isEmptyValue(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

} // namespace

namespace {

// The source read page by page when the grid shows every one of its rows
// (no filter): its totals then come from the database.
const BoundQueryModel *pagedWhole(const DataGrid &grid)
{
    // Null when the source is no BoundQueryModel, is not paged or a filter is set, since the
    // database totals cover every row, filtered or not.
    const auto *q = qobject_cast<const BoundQueryModel *>(grid.source());
    return q && q->isPaged() && !grid.shownModel()->isFiltered() ? q : nullptr;
}

} // namespace

double gridColumnSum(const DataGrid &grid, int column)
{
    const QString field = grid.columns().at(column).field;
    if (const BoundQueryModel *q = pagedWhole(grid)) {
        // A database that gives no total (nullopt) falls back to the rows read so far.
        if (const std::optional<double> total = q->sum(field))
            return *total;
    }
    double sum = 0;
    for (int r = 0; r < grid.rows(); ++r) {
        const QVariant v = grid.value(r, field);
        if (v.typeId() == QMetaType::QString) {
            // A stored text (SQLite keeps what it was given) that is no
            // plain number adds nothing.
            sum += plainNumber(v.toString()).value_or(0.0);
        } else {
            sum += v.toDouble();
        }
    }
    return sum;
}

int gridColumnCount(const DataGrid &grid, int column)
{
    const QString field = grid.columns().at(column).field;
    if (const BoundQueryModel *q = pagedWhole(grid)) {
        if (const std::optional<int> total = q->count(field))
            return *total;
    }
    int count = 0;
    for (int r = 0; r < grid.rows(); ++r) {
        if (!isEmptyValue(grid.value(r, field)))
            ++count;
    }
    return count;
}

QString gridSummaryText(const DataGrid &grid, int column)
{
    const GridColumn &c = grid.columns().at(column);
    switch (c.summary) {
    case GridColumn::Summary::Sum: {
        // The summary's own picture first, then the column's, then a default: with summaryPicture
        // empty and picture "#,##0" the sum is formatted by "#,##0".
        const QString picture = !c.summaryPicture.isEmpty() ? c.summaryPicture
            : !c.picture.isEmpty()                           ? c.picture
                                                             : QStringLiteral("#,##0.00");
        return Formats::picture(gridColumnSum(grid, column), picture);
    }
    case GridColumn::Summary::Count:
        return QString::number(gridColumnCount(grid, column));
    // A column without a summary gets an empty label.
    default:
        return QString();
    }
}

GridFooter::GridFooter(DataGrid *grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(grid->objectName() + QStringLiteral("Footer"));
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    QHeaderView *header = grid->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &GridFooter::place);
    connect(header, &QHeaderView::sectionMoved, this, &GridFooter::place);
    connect(header, &QHeaderView::geometriesChanged, this, &GridFooter::place);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFooter::place);
    connect(grid, &DataGrid::rowsChanged, this, &GridFooter::refresh);
    refresh();
}

QString GridFooter::text(int column) const
{
    // Empty for a column that has no label.
    return column >= 0 && column < m_cells.size() ? m_cells.at(column)->text() : QString();
}

QSize GridFooter::sizeHint() const
{
    return QSize(m_grid->sizeHint().width(), kHeight);
}

void GridFooter::refresh()
{
    const QList<GridColumn> &cols = m_grid->columns();
    // Labels are added or deleted at the end to match the column count, so a change of columns
    // needs no new footer.
    while (m_cells.size() < cols.size()) {
        auto *cell = new QLabel(this);
        // "out": written at run time, no text for the language file.
        cell->setObjectName(QStringLiteral("out%1Sum%2").arg(m_grid->objectName()).arg(m_cells.size()));
        cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cell->setFrameShape(QFrame::StyledPanel);
        QFont bold = cell->font();
        bold.setBold(true);
        cell->setFont(bold);
        m_cells << cell;
    }
    while (m_cells.size() > cols.size())
        delete m_cells.takeLast();
    // The footer shows only when some column has a summary; every label is still set, those
    // without one to an empty text.
    bool any = false;
    for (int c = 0; c < cols.size(); ++c) {
        any = any || cols.at(c).summary != GridColumn::Summary::None;
        m_cells.at(c)->setText(gridSummaryText(*m_grid, c));
    }
    setVisible(any);
    place();
}

void GridFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void GridFooter::place()
{
    QHeaderView *header = m_grid->horizontalHeader();
    // The grid's frame and row indicator stand left of the first column.
    const int left = m_grid->frameWidth() + (m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0);
    for (int c = 0; c < m_cells.size(); ++c) {
        QLabel *cell = m_cells.at(c);
        if (header->isSectionHidden(c)) {
            cell->hide();
            continue;
        }
        // A column partly scrolled out shows its part only, never past the
        // footer's edges (and so the window's).
        const int x = left + header->sectionViewportPosition(c);
        const int from = qMax(x, left);
        const int to = qMin(x + header->sectionSize(c), width());
        cell->setGeometry(from, 0, qMax(0, to - from), height());
        // A column scrolled wholly out gets zero width and is hidden.
        cell->setVisible(to > from);
    }
}

} // namespace jux
