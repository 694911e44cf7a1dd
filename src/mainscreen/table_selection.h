#pragma once

#include "core/session/session.h"
#include "domain/table_load.h"
#include "mainscreen/transfer_support.h"

#include <functional>
#include <optional>

namespace jux {

// What a click on the map led to; the window shows the outcome.
enum class TableClick {
    NewTable,    // an empty cell: the new-table command ran
    Blocked,     // a blocked table: refused with "Blokeli Masa"
    Loaded,      // an occupied table: loaded into the panel
    OrderEntry,  // a free table: waiter (and covers) accepted, order entry shown
    Cancelled,   // a prompt was cancelled
    Refused,     // the terminal's fixed waiter code names no user
    Transfer     // a pending transfer took the click (see transfer())
};

enum class TableOpening { Opened, Cancelled, Refused };

// Opens the current table (ctx.pos_ed, ctx.masano) for a waiter: the
// terminal's fixed waiter code, else the waiter's code on the password pad,
// which goes on to the covers where the hall asks for them; the covers and
// their charge go into the table's header, the waiter into aktif_garson.
TableOpening openTable(Session &s);

// A click on the cell whose text begins with `cellCode`. While a table or
// line transfer is pending the click completes it with this table as the
// target (`transfer` receives what became of it) and reloads the table,
// unless it is blocked.
TableClick gridClickCell(Session &s, const QString &cellCode, TransferOutcome *transfer = nullptr);

// A double click on the current table: opens order entry unless the table
// is blocked or the waiter's code is refused. `beforeOrderEntry` runs right
// before order entry opens: the map timer stops there until order entry is
// left.
TableClick gridDblClickCell(Session &s, const std::function<void()> &beforeOrderEntry = {});

// "Ekle": order entry for the current table without the map; nothing when
// no table is chosen. `beforeOrderEntry` as for the double click.
TableClick AdvSmoothToggleButton1Click(Session &s, const std::function<void()> &beforeOrderEntry = {});

// The hall list picked `hall`: the previous hall's table leaves the panel,
// the hall becomes current and `showHall` shows it (its map) before its
// password is asked. Returns false when the password was refused (the hall
// is then left empty).
bool salonlisteSelectItem(Session &s, const QString &hall, const std::function<void()> &showHall = {});

// "Masa Notu": the note is written only when the dialog is confirmed, and
// never when it names a customer account (see table_note.h).
bool masabotClick(Session &s);

// The new-table command: in a hall that opens tables ad hoc the new-table
// window, then the waiter's code and order entry; elsewhere a warning.
TableClick btn14Click(Session &s);

// The user whose code is `pwd`; of several, the oldest row counts.
std::optional<QString> userForCode(Database &db, const QString &pwd);

// The "Blokeli Masa" warning.
void showBlockedTable(Session &s);

} // namespace jux
