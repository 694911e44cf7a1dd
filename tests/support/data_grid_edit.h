#pragma once

// Reading and typing into the back-office grids (widgets/data_grid.h) as a
// person sees and touches them.

#include "widgets/data_grid.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QtTest>

namespace jux::test {

// The captions of the columns the grid shows, in order.
inline QStringList gridCaptions(const DataGrid *grid)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// The texts of `field` in the rows the grid shows (the new-row line left out).
inline QStringList gridTexts(const DataGrid *grid, const QString &field)
{
    QStringList out;
    for (int r = 0; r < grid->rows(); ++r)
        out << grid->model()->data(grid->cell(r, field)).toString();
    return out;
}

// The open editor of type `Widget`; closed ones wait hidden for deletion.
template <typename Widget>
Widget *openGridEditor(const QAbstractItemView *grid)
{
    for (Widget *w : grid->viewport()->findChildren<Widget *>())
        if (w->isVisible())
            return w;
    return nullptr;
}

// Opens the text editor of a cell (row -1: the new-row line), types `text`
// and gives it with Enter.
inline void typeIntoGrid(DataGrid *grid, int row, const QString &field, const QString &text)
{
    const QModelIndex at = grid->cell(row, field);
    QVERIFY2(at.isValid(), qPrintable(field));
    grid->setCurrentIndex(at);
    grid->edit(at);
    QLineEdit *line = openGridEditor<QLineEdit>(grid);
    QVERIFY2(line, qPrintable(field));
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    // The delegate gives the text once the key has been handled, and closes
    // the editor.
    const QPointer<QLineEdit> open(line);
    QTRY_VERIFY(!open || !open->isVisible());
}

// Picks `day` in the date editor of a cell.
inline void pickGridDate(DataGrid *grid, int row, const QString &field, const QDate &day)
{
    const QModelIndex at = grid->cell(row, field);
    QVERIFY2(at.isValid(), qPrintable(field));
    grid->setCurrentIndex(at);
    grid->edit(at);
    auto *date = openGridEditor<QDateEdit>(grid);
    QVERIFY2(date, qPrintable(field));
    date->setDate(day);
    QTest::keyClick(date, Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace jux::test
