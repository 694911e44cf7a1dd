/*
 * Handles choosing and opening tables on the main screen. A map click empties the panel and then
 * does one of four things: it completes a pending transfer onto the touched table, refuses a
 * blocked table, opens a free table, or loads an occupied one with its timed-game state. A double
 * click or the toggle then opens order entry, behind the hall's waiter password where it asks for
 * one. Opening a table settles the waiter, either from a pad or from the terminal's waiter code,
 * and then the covers and their charge. Throughout, a pad answer of "0" is taken as cancel.
 */
#include "mainscreen/table_selection.h"

#include "core/db/query.h"
#include "core/text/formats.h"
#include "domain/dikkat.h"
#include "domain/hall_settings.h"
#include "domain/pad_answer.h"
#include "domain/payable_limits.h"
#include "domain/table_note.h"
#include "domain/terminal_settings.h"
#include "mainscreen/line_transfer.h"
#include "mainscreen/table_map.h"
#include "mainscreen/table_transfer.h"
#include "mainscreen/timed_game.h"

namespace jux {

namespace {

// Empties the panel before a table is loaded.
void resetPanel(WorkingContext &c)
{
    c.masano.clear();
    clearPanel(c);
}

// Writes the covers and the cover charge of a table being opened.
void writeCovers(Session &s, double covers, double coverCharge)
{
    // Keys on ctx.masano and ctx.pos_ed, so the table must already be chosen.
    Query(s.db(), QStringLiteral("UPDATE Q_master_table SET kuv_tut = :kuv, pax = :pax "
                                 "WHERE Masa = :masa AND hall_name = :hall"))
        .bind(QStringLiteral("kuv"), coverCharge)
        .bind(QStringLiteral("pax"), covers)
        .bind(QStringLiteral("masa"), s.ctx.masano)
        .bind(QStringLiteral("hall"), s.ctx.pos_ed)
        .exec();
}

// A free table: the waiter (and the covers) first, then order entry.
TableClick openFreeTable(Session &s)
{
    // Only Opened goes on to order entry; Cancelled and Refused return without it.
    switch (openTable(s)) {
    case TableOpening::Cancelled:
        return TableClick::Cancelled;
    case TableOpening::Refused:
        return TableClick::Refused;
    case TableOpening::Opened:
        break;
    }
    s.prompts->orderEntry();
    return TableClick::OrderEntry;
}

} // namespace

TableOpening openTable(Session &s)
{
    WorkingContext &c = s.ctx;
    const TerminalSettings terminal = readTerminalSettings(s.db(), c.lblpcadi);
    const HallSettings hall = readHallSettings(s.db(), c.pos_ed).value_or(HallSettings{});
    QString answer;
    // A terminal without a waiter code lets the pad choose the user.
    if (terminal.garsonkodu.isEmpty()) {
        // Code 100 accepts any user but a cashier and goes on to the covers
        // where the hall asks for them.
        answer = s.prompts->passwordPad(100);
        if (answer == QLatin1String("0"))
            return TableOpening::Cancelled;
    } else {
        // The terminal's code must match some user's password; that user becomes the active
        // waiter.
        const std::optional<QString> waiter = userForCode(s.db(), terminal.garsonkodu);
        if (!waiter) {
            s.prompts->message(QStringLiteral("Terminalin garson kodu (%1) hiçbir kullanıcıya ait değil.")
                                   .arg(terminal.garsonkodu));
            return TableOpening::Refused;
        }
        c.aktif_garson = *waiter;
        answer = terminal.garsonkodu;
        // With a fixed waiter, only a hall that asks for covers shows a pad.
        if (hall.kuversor) {
            answer = s.prompts->passwordPad(200);
            if (answer == QLatin1String("0"))
                return TableOpening::Cancelled;
        }
    }
    // Without a covers question the table gets one cover. For example, kuverfiyat 15 and 4 covers
    // give a charge of 60.
    double covers = 1;
    if (hall.kuversor) {
        // The pad has checked the count; an answer it would refuse opens
        // nothing.
        const std::optional<double> typed = padAnswer(s, answer, NumberKind::Covers);
        if (!typed)
            return TableOpening::Refused;
        covers = *typed;
    }
    const double charge = hall.kuverfiyat * covers;
    // A charge outside the allowed range refuses the opening before anything is written.
    if (const std::optional<TaskDialog> refusal = amountBeyondRange(charge)) {
        s.prompts->taskDialog(*refusal);
        return TableOpening::Refused;
    }
    writeCovers(s, covers, charge);
    return TableOpening::Opened;
}

std::optional<QString> userForCode(Database &db, const QString &pwd)
{
    // When several users share the password, the one with the lowest auto_no is taken.
    Query q(db, QStringLiteral("SELECT username FROM Q_Userkontrol WHERE pwd = :pwd ORDER BY auto_no"));
    q.bind(QStringLiteral("pwd"), pwd).exec();
    if (!q.next())
        return std::nullopt;
    return q.text(QStringLiteral("username"));
}

void showBlockedTable(Session &s)
{
    s.prompts->taskDialog(dikkat(TaskDialog::Icon::Warning, QStringLiteral("Blokeli Masa"),
                                 QStringLiteral("Blokeli Masa"), QStringLiteral("Blokeli Masa")));
}

namespace {

// A game table shows how long it has been played and what it costs now
// (the first timed game; its line's order time is the start).
void showTimedGame(Session &s)
{
    WorkingContext &c = s.ctx;
    const QList<GameSettings> games = readGames(s.db());
    if (games.isEmpty())
        return;
    // Only the first configured game is matched, and only its first line. The loop returns after
    // that line even when no price was found.
    for (const OrderLine &l : std::as_const(c.masadetay)) {
        if (l.ReceteAdi != games.first().oyun)
            continue;
        const QTime now = s.clock->time();
        const GamePrice price = priceGame(games.first(), l.sip_time, now);
        if (price.found) {
            c.zaman_bas = price.start;
            c.zaman_bit = Formats::timeText(now);
            c.zaman_fark = gameElapsedText(l.sip_time, now);
            c.zaman = c.zaman_fark;
            c.oyunekle = price.minutes;
            c.onizlebl = price.price;
        }
        return;
    }
}

} // namespace

TableClick gridClickCell(Session &s, const QString &cellCode, TransferOutcome *transfer)
{
    WorkingContext &c = s.ctx;
    resetPanel(c);
    // A cell's code is its first five characters, trimmed; an empty code, as in the new-table
    // cell, goes to new-table opening.
    c.masano = cellCode.left(5).trimmed();
    if (c.masano.isEmpty())
        return btn14Click(s);

    // A pending transfer takes this table as its target; a table transfer
    // goes first when both are pending.
    if (!c.edtmasa.isEmpty() || !c.edtumasa.isEmpty()) {
        // Both transfers are completed by this one touch.
        const TransferOutcome done = !c.edtmasa.isEmpty() ? masatransfer(s) : uruntransfer(s);
        // The out-parameter is optional; a null pointer just drops the outcome.
        if (transfer)
            *transfer = done;
        // The touched table is shown as it is now, the map with both
        // tables; a blocked one is not loaded, as on any click.
        if (done != TransferOutcome::Blocked)
            reloadCurrentTable(s);
        return TableClick::Transfer;
    }

    const TableLoad load = loadTable(s.db(), c.pos_ed, c.masano);
    if (isBlocked(load.masahar.waiter)) {
        // The header is kept so that a following double click also sees the table as blocked.
        c.masahar = load.masahar;
        showBlockedTable(s);
        return TableClick::Blocked;
    }
    // A table without lines counts as free, whatever its header holds.
    if (load.masadetay.isEmpty()) {
        c.masahar = load.masahar;
        return openFreeTable(s);
    }
    showTable(c, load);
    showTimedGame(s);
    return TableClick::Loaded;
}

// Order entry for the current table; `beforeOrderEntry` runs right before
// it opens (the window stops its map there).
TableClick openOrderEntry(Session &s, const std::function<void()> &beforeOrderEntry)
{
    const HallSettings hall = readHallSettings(s.db(), s.ctx.pos_ed).value_or(HallSettings{});
    // A cancelled waiter password returns before beforeOrderEntry runs, so the window's map keeps
    // going.
    if (hall.ask_waiter_pwd && s.prompts->passwordPad(9992) == QLatin1String("0"))
        return TableClick::Cancelled;
    if (beforeOrderEntry)
        beforeOrderEntry();
    s.prompts->orderEntry();
    return TableClick::OrderEntry;
}

TableClick gridDblClickCell(Session &s, const std::function<void()> &beforeOrderEntry)
{
    WorkingContext &c = s.ctx;
    // Decides from the header left by the last click, not from a fresh read.
    if (isBlocked(c.masahar.waiter)) {
        showBlockedTable(s);
        return TableClick::Blocked;
    }
    if (c.masano.isEmpty())
        return TableClick::Cancelled;
    return openOrderEntry(s, beforeOrderEntry);
}

TableClick AdvSmoothToggleButton1Click(Session &s, const std::function<void()> &beforeOrderEntry)
{
    if (s.ctx.masano.trimmed().isEmpty())
        return TableClick::Cancelled;
    return openOrderEntry(s, beforeOrderEntry);
}

bool salonlisteSelectItem(Session &s, const QString &hall, const std::function<void()> &showHall)
{
    WorkingContext &c = s.ctx;
    resetPanel(c);
    // The hall is set before showHall runs. A cancelled hall password clears it afterwards, but
    // the hall has already been shown.
    c.pos_ed = hall;
    if (showHall)
        showHall();
    const std::optional<HallSettings> settings = readHallSettings(s.db(), hall);
    // Pad 998 only appears for a hall with settings and a non-empty hall password.
    if (settings && !settings->hall_pwd.isEmpty() && s.prompts->passwordPad(998) == QLatin1String("0")) {
        c.pos_ed.clear();
        return false;
    }
    return true;
}

bool masabotClick(Session &s)
{
    QString note;
    if (!s.prompts->inputText(dikkatInput(QStringLiteral("Mesaj Yazınız"), QStringLiteral("Mesaj Yazınız")), &note))
        return false;
    // A note that noteNamesCustomer flags is refused, since HESADI also holds the customer;
    // otherwise the note replaces any customer.
    if (noteNamesCustomer(s.db(), note)) {
        s.prompts->message(noteNamesCustomerText());
        return false;
    }
    Query(s.db(), QStringLiteral("UPDATE Q_master_table SET HESADI = :note WHERE masa = :masa AND hall_name = :hall"))
        .bind(QStringLiteral("note"), note)
        .bind(QStringLiteral("masa"), s.ctx.masano)
        .bind(QStringLiteral("hall"), s.ctx.pos_ed)
        .exec();
    return true;
}

TableClick btn14Click(Session &s)
{
    WorkingContext &c = s.ctx;
    const HallSettings hall = readHallSettings(s.db(), c.pos_ed).value_or(HallSettings{});
    // A hall with table opening switched off, or without settings, opens no new table.
    if (!hall.masaac) {
        s.prompts->taskDialog(dikkat(TaskDialog::Icon::Warning,
                                     QStringLiteral("Masa Açma Sistemi Devre Dışı Bırakılmış"),
                                     QStringLiteral("Yönetim Panelinden Masa Açma Sistemini Açınız"),
                                     QStringLiteral("Lütfen Program Satıcınızla Görüşünüz")));
        return TableClick::Cancelled;
    }
    const QString code = s.prompts->newTable().trimmed();
    if (code.isEmpty())
        return TableClick::Cancelled;
    // The code stays in masano even when the password pad that follows is cancelled.
    c.masano = code;
    if (s.prompts->passwordPad(100) == QLatin1String("0"))
        return TableClick::Cancelled;
    s.prompts->orderEntry();
    return TableClick::OrderEntry;
}

} // namespace jux
