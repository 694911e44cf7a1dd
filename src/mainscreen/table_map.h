#pragma once

#include "core/db/database.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

namespace jux {

// One cell of the table map.
struct MapCell
{
    enum Picture { None = -1, Open = 0, BillPrinted = 1, Kitchen = 2, NewTable = 4, Blocked = 5 };

    QString masa;        // the table's code as stored (trimmed)
    QString text;        // the cell's lines joined by '\r'
    bool occupied = false;
    int picture = None;
    QColor color;        // invalid: the map's own colour
    bool alarm = false;  // the colour is the hall's alarm colour
};

// A table whose header names the waiter "BLOKE" is blocked: the map shows
// it so, a touch opens nothing on it and it takes no transfer.
bool isBlocked(const QString &waiter);

// The map of one hall as the screen draws it.
struct TableMap
{
    int columns = 6;
    int rows = 8;
    int cellWidth = 0;     // 0: the view's default
    int cellHeight = 0;
    int fontSize = 0;      // 0: the view's default
    int freeFontSize = 0;  // a free table's code
    QList<MapCell> cells;  // tables in map order, then the new-table cell
};

// Reads the hall's tables and builds the map with a fixed number of
// statements, whatever the number of tables: the hall's settings and one
// read of the tables with their kitchen queue and last order time.
TableMap sayfaModel(Database &db, const QString &hall, int columns, const QDateTime &now);

// The whole minutes since the last order at `sonsip` (HH:mm:ss); a time
// later than now counts from the day before. -1 when it is no time.
int minutesSince(const QString &sonsip, const QTime &now);

// A colour kept as a number in the 0x00BBGGRR form; invalid when the text
// is not a whole number or is 0.
QColor colourFromSetting(const QString &value);

} // namespace jux
