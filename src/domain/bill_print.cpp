/*
 * Runs the bill-print flow that every layout shares. printBill checks the kitchen queue, reads one
 * snapshot and hands it to a print callback. It marks the table printed through markBillPrinted
 * only when the table still matches that snapshot, and it tells the person of any problems.
 * setBillPrinted writes the flag on its own, and samsung350termal plugs layout 1 into the same
 * flow.
 */
#include "domain/bill_print.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/bill_layout1.h"
#include "domain/dikkat.h"
#include "domain/kitchen_wait.h"
#include "domain/order_rows.h"
#include "domain/table_load.h"

namespace jux {

namespace {

const QString kChangedText = QStringLiteral(
    "Adisyon yazdırılırken masaya yeni işlem girildi, Lütfen adisyonu tekrar yazdırınız  !");

} // namespace

void setBillPrinted(Database &db, const QString &hall, const QString &table)
{
    Query(db, QStringLiteral("UPDATE Q_master_table SET adisyaz = :yaz WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("yaz"), 1)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table.trimmed())
        .exec();
}

bool markBillPrinted(Database &db, const BillSnapshot &bill)
{
    Transaction tx(db);
    // The header is claimed inside the transaction, so the comparison and the flag write see one
    // state of the table, and other writers of the table wait.
    claimTableHeader(db, bill.pos_ed, bill.masano);
    const TableLoad now = loadTable(db, bill.pos_ed, bill.masano);
    const bool unchanged = describesTable(bill, now.masahar, now.masadetay);
    if (unchanged)
        setBillPrinted(db, bill.pos_ed, bill.masano);
    tx.commit();
    return unchanged;
}

BillPrintResult printBill(Session &s, const QString &refusal,
                          const std::function<DocumentPrint(const BillSnapshot &)> &print)
{
    BillPrintResult r;
    const QString hall = s.ctx.pos_ed;
    const QString masa = s.ctx.masano.trimmed();
    // With no current table the outcome stays NoTable, and nothing is read or reloaded.
    if (masa.isEmpty())
        return r;

    if (kitchenOrdersWaiting(s.db(), hall, masa)) {
        r.outcome = BillPrintOutcome::KitchenWaiting;
        dikkat(s, refusal);
        // A refusal returns before the snapshot and the reload, so adisyon stays 0.
        return r;
    }

    const BillSnapshot bill = readBillSnapshot(s);
    r.adisyon = bill.adisyon;
    r.print = print(bill);
    // A failed print skips marking altogether. A print that took is marked only when the table is
    // still as read.
    if (!r.print.printed)
        r.outcome = BillPrintOutcome::PrintFailed;
    else if (!markBillPrinted(s.db(), bill))
        r.outcome = BillPrintOutcome::ChangedMeanwhile;
    else
        r.outcome = BillPrintOutcome::Printed;
    // A bill on paper whose spool file is missing is still the bill: marked,
    // and the person told of the file.
    QStringList told;
    if (const QString problems = printProblemText(r.print); !problems.isEmpty())
        told << problems;
    if (r.outcome == BillPrintOutcome::ChangedMeanwhile)
        told << kChangedText;
    if (!told.isEmpty())
        dikkat(s, told.join(u'\n'));
    // Every path that tried to print reloads the table, whatever the outcome.
    reloadCurrentTable(s);
    r.reloaded = true;
    return r;
}

BillPrintResult samsung350termal(Session &s)
{
    GeniusMarkReset reset(s.ctx);
    // The mark is read before the callback runs, and the reset clears it only when this function
    // returns.
    const bool geniusMark = s.ctx.genius_aktarim_isareti;
    return printBill(s, kKitchenWaitingText, [&](const BillSnapshot &bill) {
        return printDocument(s, BillLayout1(bill, s.clock->now(), geniusMark), QStringLiteral("c350.txt"),
                             bill.salon.which_port, QStringLiteral("Adisyon"));
    });
}

} // namespace jux
