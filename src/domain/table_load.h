#pragma once

#include "core/db/database.h"
#include "core/session/order_line.h"
#include "core/session/session.h"

#include <QList>

#include <optional>

namespace jux {

// Everything the panel shows about one table, read afresh.
struct TableLoad
{
    TableHeader masahar;             // loaded == false when the table has no header row
    QList<OrderLine> masadetay;      // in QD_ID order
    QList<OrderLineGroup> detaytop;  // per product name, in Turkish alphabetical order
    qint64 kuyruk = 0;               // kitchen-queue rows, refund rows included
    TableButtons butonlar;
    // The service amount a click shows: the lines' sum at the header's
    // service percentage; 0 when the table has no percentage.
    double servis_yuz = 0;
};

// The header row of a table; loaded == false when there is none.
TableHeader readTableHeader(Database &db, const QString &hall, const QString &table);

class Query;

// A header row, and an order line, from a statement that read all the
// columns of Q_master_table or Q_master_detay (and may add its own).
TableHeader tableHeaderFrom(const Query &q);
OrderLine orderLineFrom(const Query &q);

// The table's order lines in QD_ID order.
QList<OrderLine> readTableLines(Database &db, const QString &hall, const QString &table);

// The line `qdId` of the table as stored now; nullopt when it is not one
// of the table's lines.
std::optional<OrderLine> readTableLine(Database &db, const QString &hall, const QString &table, qint64 qdId);

// The table's lines summed per product name.
QList<OrderLineGroup> groupLinesByName(const QList<OrderLine> &lines);

// Reads the table's header, lines and kitchen queue (three statements) and
// derives the grouped lines, the button states and the service amount.
TableLoad loadTable(Database &db, const QString &hall, const QString &table);

// Empties the current table's panel in the working context: header, lines
// and every panel field (numbers 0, texts empty). The buttons keep their
// state.
void clearPanel(WorkingContext &ctx);

// Puts a loaded table into the working context as the panel shows it:
// header, lines, buttons and every panel field from the header (bill
// number, customer, payable total, covers, cover charge, discount, service,
// waiter, arrival time). The service amount is the one worked out from the
// lines (servis_yuz), as a click on the map shows it: the header's stored
// amount is always 0, and the panel would go on showing 0,00 after a
// service change until the table was clicked again.
void showTable(WorkingContext &ctx, const TableLoad &load);

// Reloads the current table (ctx.pos_ed, ctx.masano) into the working
// context. With no current table the panel is emptied and the buttons keep
// their state. The window repaints from the context and rebuilds the map.
void masa_yenile(Session &s);

// Reloads the current table the way the main screen does it when it has
// set s.masa_yenile (panel, buttons and map), else into the context only.
void reloadCurrentTable(Session &s);

} // namespace jux
