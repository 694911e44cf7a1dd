#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace jux {

class DataGrid;

// The filter row above a grid: an edit over each column whose text keeps
// the rows showing it (GridFilterModel), and at the left, over the row
// indicator, a button that clears every filter. The edits follow the
// columns as they are resized, hidden or scrolled sideways. Flag columns
// take no filter.
class GridFilterRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 40;

    explicit GridFilterRow(DataGrid *grid, QWidget *parent = nullptr);

    QLineEdit *edit(int column) const { return m_edits.value(column); }
    QPushButton *clearButton() const { return m_clear; }

    QSize sizeHint() const override;

public slots:
    // Empties every edit and shows every row.
    void clear();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void place();

    DataGrid *m_grid;
    QPushButton *m_clear = nullptr;
    QList<QLineEdit *> m_edits;
};

} // namespace jux
