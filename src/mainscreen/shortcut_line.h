#pragma once

#include "core/session/session.h"
#include "domain/order_rows.h"
#include "mainscreen/kitchen_send.h"

#include <QList>
#include <optional>

namespace jux {

// An order line that a shortcut of the main screen (repeat, favourite card)
// puts on the current table, with what its kitchen-queue row needs.
struct ShortcutLine
{
    QString ReceteKodu;
    QString ReceteAdi;
    QString ozellik;
    QString categori;
    QString department;
    QString fatura;
    QString waiter;
    double mal = 0;        // cost amount of the line
    double bfiyat = 0;     // unit price
    double adet = 0;
    double total = 0;
};

// What a shortcut did.
struct ShortcutResult
{
    bool added = false;
    qint64 sil = 0;            // line id of the new line
    KitchenSendResult send;    // the kitchen send that followed
};

// Writes the line on the current table (ctx.pos_ed, ctx.masano) in one
// transaction: a new line id, the zero-priced extra lines under that same
// id, the order line, its kitchen-queue row with the line's own quantity
// (hall, table, product, options, category and department; no print order
// or amount),
// and the header's totals (the cover charge joins them with the table's
// first priced line; the bill must be printed again). With `opening` the
// header also gets the table's waiter, waiter code, arrival time and day,
// as order entry's add writes them. Returns the line id.
qint64 writeShortcutLine(Session &s, const ShortcutLine &line, const QList<ShortcutLine> &extras = {},
                         const std::optional<EntryHeaderValues> &opening = std::nullopt);

// What follows every shortcut: the totals recomputed and the kitchen send,
// which prints the new row together with anything else the table has queued.
ShortcutResult finishShortcut(Session &s, qint64 sil);

} // namespace jux
