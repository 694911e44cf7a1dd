/*
 * Runs the "Adisyon" press for the current table. It checks the table, prices its timed games,
 * then takes the bill number and writes the journal row together in one transaction. After that it
 * either marks the bill printed or hands it to the hall's layout printer. Every exit reports
 * through a BillCommandResult. outcomeOf turns the printer's outcome into the press's outcome, and
 * reload refreshes the table and reads whether payment is now allowed.
 */
#include "mainscreen/bill_command.h"

#include "core/db/transaction.h"
#include "domain/bill_layout_print.h"
#include "domain/bill_layouts.h"
#include "domain/bill_number.h"
#include "domain/bill_print.h"
#include "domain/dikkat.h"
#include "domain/gunluk.h"
#include "domain/hall_settings.h"
#include "domain/table_load.h"

#include <algorithm>

namespace jux {

namespace {

// A one-to-one mapping; the final return is reached only by a value outside the enum.
BillOutcome outcomeOf(BillPrintOutcome o)
{
    switch (o) {
    case BillPrintOutcome::NoTable: return BillOutcome::NoTable;
    case BillPrintOutcome::KitchenWaiting: return BillOutcome::KitchenWaiting;
    case BillPrintOutcome::Printed: return BillOutcome::Printed;
    case BillPrintOutcome::PrintFailed: return BillOutcome::PrintFailed;
    case BillPrintOutcome::ChangedMeanwhile: return BillOutcome::ChangedMeanwhile;
    }
    return BillOutcome::NoTable;
}

// The layout printers may already have reloaded the table, so alreadyReloaded avoids a second
// reload. odeme is false whenever the context has no button state.
void reload(Session &s, BillCommandResult &r, bool alreadyReloaded = false)
{
    if (!alreadyReloaded)
        reloadCurrentTable(s);
    r.reloaded = true;
    r.odeme = s.ctx.butonlar && s.ctx.butonlar->odeme;
}

} // namespace

BillCommandResult btnFisClick(Session &s)
{
    GeniusMarkReset reset(s.ctx);
    BillCommandResult r;
    WorkingContext &c = s.ctx;
    Database &db = s.db();
    const QString hall = c.pos_ed;
    // Every lookup below uses the trimmed table number, while the context keeps the text as typed.
    const QString masa = c.masano.trimmed();
    if (masa.isEmpty())
        return r;

    {
        // Scoped so the loaded table is only used for these checks. The header used for the bill
        // is read again inside the transaction below.
        const TableLoad table = loadTable(db, hall, masa);
        if (!table.masahar.loaded)
            return r;
        if (table.masahar.subtotal < 0) {
            r.outcome = BillOutcome::NegativeTotal;
            return r;
        }
        // An open price not typed in yet.
        if (std::any_of(table.masadetay.begin(), table.masadetay.end(),
                        [](const OrderLine &l) { return l.total < 0; })) {
            r.outcome = BillOutcome::PriceMissing;
            s.prompts->message(QStringLiteral("FIYAT GIRISI YAPINIZ"));
            return r;
        }
    }

    // Timed games are priced before any number is taken, since the send they run can change the
    // table's lines.
    r.oyunlar = oyunekleClick(s);

    const HallSettings salon = readHallSettings(db, hall).value_or(HallSettings{});
    // A printer setting of 0 stops before the transaction, so no bill number is allocated and no
    // journal row is written.
    if (salon.which_prnt == 0) {
        r.outcome = BillOutcome::NoPrinterChosen;
        dikkat(s, QStringLiteral("Lütfen Yönetim Salon Tanımlarından Printer Seçimi Yapınız  !"));
        return r;
    }

    // Number, lines and journal row go together.
    {
        Transaction tx(db);
        const TableBillNumber number = tableBillNumber(db, hall, masa);
        // A zero number leaves without committing, and the outcome stays NoTable.
        if (number.adisyon == 0)
            return r;
        r.adisyon = number.adisyon;
        r.yeniNumara = number.yeni;
        c.adi_ed = number.adisyon;
        c.masahar = readTableHeader(db, hall, masa);
        c.gun_sebep = QStringLiteral("Adisyon Yaz");
        c.gun_urun_adi = QStringLiteral("Ads: ") + QString::number(number.adisyon);
        // gun_adet carries the header's total here, not a count.
        c.gun_adet = c.masahar.total;
        c.gun_deta.clear();
        gunluk(s);
        tx.commit();
    }

    if (c.yazdirma) {
        setBillPrinted(db, hall, masa);
        r.outcome = BillOutcome::MarkedWithoutPrinting;
        reload(s, r);
        return r;
    }

    const BillLayout *layout = billLayout(salon.which_prnt);
    // A known layout is always preferred. Setting 1 without a layout falls back to
    // samsung350termal, and any other setting without one ends as NoLayout below.
    if (salon.which_prnt == 1 || layout) {
        const BillPrintResult printed = layout ? printBillLayout(s, *layout) : samsung350termal(s);
        r.outcome = outcomeOf(printed.outcome);
        r.print = printed.print;
        reload(s, r, printed.reloaded);
        return r;
    }
    // The table is still reloaded, so the window repaints with the bill number just taken.
    r.outcome = BillOutcome::NoLayout;
    dikkat(s, QStringLiteral("Yönetim Salon Tanımlarından Printer Seçimi Yapınız  !"));
    reload(s, r);
    return r;
}

} // namespace jux
