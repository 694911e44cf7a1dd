#pragma once

#include "core/db/database.h"
#include "domain/terminal_settings.h"
#include "mainscreen/mesaj_alert.h"

#include <QList>
#include <QString>

namespace jux {

// The management page's gauges, over every hall.
struct Dashboard
{
    double gosterge = 0;    // occupied tables, percent of all tables
    double gosterge2 = 0;   // sum of the open amounts
    double gosterge3 = 0;   // average open amount of the occupied tables
    struct Item
    {
        QString name;
        double quantity = 0;
    };
    QList<Item> mybar;      // the three best-selling items of the open tables
    double mybarCapacity = 0;
};

// What one timer tick reads: the dashboard when asked for, and the number
// of occupied tables of the current hall for the caption.
struct TickFigures
{
    bool hasDashboard = false;
    Dashboard dashboard;
    int openTablesInHall = 0;
};

TickFigures readTickFigures(Database &db, const QString &hall, bool withDashboard);

// Everything one tick reads but the map, in one statement: this terminal's
// row, the dashboard when that row gives the management right, the current
// hall's occupied tables and the oldest message.
struct TickReads
{
    TerminalSettings terminal;
    TickFigures figures;
    std::optional<Mesaj> mesaj;
};

TickReads readTick(Database &db, const QString &clnum, const QString &hall);

} // namespace jux
