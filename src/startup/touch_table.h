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

} // namespace jux
