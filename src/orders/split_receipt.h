#pragma once

#include "domain/hall_settings.h"
#include "orders/split_settle.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

namespace jux {

// What the split receipt prints of one settle, read when it was booked.
struct SplitReceiptData
{
    HallSettings salon;       // the hall's captions
    QString hall;
    QString masa;
    QString waiter;           // the table's waiter
    double pax = 0;           // the table's covers
    QList<SplitRow> rows;
    double payable = 0;
    QString odemetipi;
    // The Genius3 table that took the settle's check; printed only after an
    // export that ran.
    std::optional<QString> geniusMasa;
};

// The split receipt (`SplitReceipt`, "hesbol.txt") of one settle on the
// hall's bill printer, `at` the moment of printing: the hall's captions,
// the table, "HESAP BOLME", date, waiter and covers, the rows taken, the
// payable and the payment type, then the cut and the drawer kick.
QStringList SplitReceipt(const SplitReceiptData &d, const QDateTime &at);

} // namespace jux
