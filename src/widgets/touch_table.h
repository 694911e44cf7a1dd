#pragma once

#include <QStringList>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace jux {

// A list of lines that a fingertip can work with: whole rows picked one at
// a time, rows of 40 pixels at least, long names broken over two lines
// rather than cut, the first column taking the room the others leave, no
// editing, no keyboard focus and no sideways scrolling.
QTableWidget *touchTable(const char *name, const QStringList &headers, QWidget *parent);

// A cell such a list shows: it can be picked, not edited.
QTableWidgetItem *readOnlyCell(const QString &text);

// Column widths of such a list that cut nothing: every column as wide as
// its header and its longest word, the columns in `whole` (amounts,
// quantities, times) as wide as their widest text, the first column taking
// the room that is left. Where the list is too narrow for that its font
// steps down, to 8 points at the least. Call it once the rows are filled;
// the list fits itself again whenever it is resized.
void fitColumns(QTableWidget *table, const QList<int> &whole);

} // namespace jux
