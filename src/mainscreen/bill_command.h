#pragma once

#include "core/session/session.h"
#include "domain/document_print.h"
#include "mainscreen/timed_game.h"

namespace jux {

enum class BillOutcome {
    NoTable,                // no current table, or it has no header row: nothing happened
    NegativeTotal,          // the payable total is negative: silent stop
    PriceMissing,           // a line without its price: "FIYAT GIRISI YAPINIZ"
    NoPrinterChosen,        // the hall has no bill layout: told, no bill number taken
    MarkedWithoutPrinting,  // "Yazdırma" ticked: marked printed, nothing printed
    NoLayout,               // the hall's layout is none of the nine: told
    KitchenWaiting,         // orders still wait for the kitchen: told, nothing printed
    Printed,                // printed and marked printed
    PrintFailed,            // the bill printer did not take it: not marked, told which printer
    ChangedMeanwhile,       // printed, but the table changed meanwhile: not marked, told
};

// What the "Adisyon" press did, for the window.
struct BillCommandResult
{
    BillOutcome outcome = BillOutcome::NoTable;
    qint64 adisyon = 0;        // the table's bill number, once it has one
    bool yeniNumara = false;   // the number was allocated by this press
    DocumentPrint print;       // the bill printer and what became of the bill, once printing was tried
    TimedGamesResult oyunlar;  // the timed games priced (and the kitchen send they run) before the bill
    bool reloaded = false;     // the table was reloaded: repaint the panel
    bool odeme = false;        // the bill counts as printed: the payment buttons are enabled
};

// "Adisyon": checks the current table (ctx.pos_ed, ctx.masano), prices its
// timed games, gives it a bill number when it has none (kept on every
// later press), writes the journal row and hands the printing to the hall's
// bill layout (Q_Admin.which_prnt). The bill number and the journal row
// stay whatever the layout then does. With "Yazdırma" ticked the bill is
// marked printed without printing.
BillCommandResult btnFisClick(Session &s);

} // namespace jux
