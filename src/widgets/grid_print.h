#pragma once

#include <QString>
#include <memory>

class QTextDocument;

namespace jux {

class DataGrid;

// A grid's printout: its visible columns, under their captions, and its
// rows as the grid shows them (filtered, ordered, in the grid's own text
// forms), as an HTML table under a title, ready for a report preview.
QString gridHtml(const DataGrid &grid, const QString &title);
std::unique_ptr<QTextDocument> gridDocument(const DataGrid &grid, const QString &title);

} // namespace jux
