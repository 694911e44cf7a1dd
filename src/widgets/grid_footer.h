#pragma once

#include "widgets/grid_column.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace jux {

class DataGrid;

// The sum or the count of a column over the rows a grid shows (filtered;
// the new-row line left out). A count counts the rows whose value is not
// empty; a sum adds the values as numbers. A grid reading its rows page by
// page takes them, unfiltered, from the database over every row.
double gridColumnSum(const DataGrid &grid, int column);
int gridColumnCount(const DataGrid &grid, int column);
// The footer's text for a column: its count, its sum by the column's
// picture (or the summary's own), or nothing.
QString gridSummaryText(const DataGrid &grid, int column);

// The line under a grid with each column's sum or count right below the
// column, following the columns as they are resized, hidden or scrolled
// sideways, and the rows as they are read, filtered or edited. It hides
// itself when no column has a summary.
class GridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit GridFooter(DataGrid *grid, QWidget *parent = nullptr);

    // What the footer shows under a column.
    QString text(int column) const;

    QSize sizeHint() const override;

public slots:
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    DataGrid *m_grid;
    QList<QLabel *> m_cells;
};

} // namespace jux
