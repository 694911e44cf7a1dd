#pragma once

#include "core/session/session.h"

#include <optional>

namespace jux {

// A transfer is armed by its button and completed by the next click on the
// map. The source waits in the working context (edtmasa and edtsalon for a
// table, edtumasa, edtpos and edturun for a line); empty fields mean that
// nothing is pending.

// What the click that completes a transfer did.
enum class TransferOutcome {
    Done,      // written; the pending fields are cleared
    Refused,   // told why (or confirmed away); nothing written, the pending fields are cleared
    Pending,   // stopped for now (a pad closed, a kitchen send printing): nothing written, still pending
    Blocked,   // the target is blocked ("Blokeli Masa"): nothing written, still pending
};

// "Masa Transfer" (btn_hes_transClick) and "Ürün Transfer" (btn_transClick):
// remember the current table, or its current line, as the source of the
// next map click, after the transfer right (password pad mode 401) where
// the hall asks for it. Nothing happens without a table with lines, in a
// prepaid hall, or when the code is refused. True when armed.
bool btn_hes_transClick(Session &s);
bool btn_transClick(Session &s);

// The two tables' header rows, taken for the caller's transaction in one
// fixed order (hall, then table code), so that two transfers between the
// same tables in opposite directions cannot wait for each other. False
// when either has no header row.
bool claimBothHeaders(Database &db, const QString &sourceHall, const QString &sourceTable, const QString &targetHall,
                      const QString &targetTable);

// Takes the table's kitchen-queue rows (of line id `sil`, order rows only,
// when given) for the caller's transaction and counts those that a kitchen
// send has claimed and is printing now: they may be neither moved nor
// copied until the send has settled them.
int takeQueueRows(Database &db, const QString &hall, const QString &table, std::optional<qint64> sil = std::nullopt);

// The touched table's header as it is now; for a blocked table the panel
// gets its header, the person the "Blokeli Masa" warning, and the result
// is nullopt.
std::optional<TableHeader> transferTarget(Session &s);

// The transfer confirmation: it waits for an answer, and only "Devam Et
// Onaylıyorum" confirms.
bool confirmTransfer(Session &s, const QString &title, const QString &source, const QString &content);

// The warnings of the transfers; they close by themselves after the
// terminal's question time.
void transferWarning(Session &s, const QString &instruction, const QString &content, const QString &expandedText);

// What the person is told when a send is printing the source's rows: the
// transfer stays pending.
QString queueBeingSentText(const QString &hall, const QString &table);

// What the person is told when the touched table is gone (an ad-hoc table
// closed meanwhile): the transfer stays pending for another target.
QString targetGoneText(const QString &hall, const QString &table);

void clearTableTransfer(WorkingContext &c);
void clearLineTransfer(WorkingContext &c);

} // namespace jux
