/*
 * Holds the steps that the main screen's bill adjustments share. One step checks that a table with
 * lines is chosen. Another asks the number with the map timer paused. Inside the caller's
 * transaction, others claim and reread the table header, read one line and write the new totals.
 * The last step refuses a payable out of bounds by rolling back. The expected order is:
 * claimCurrentHeader first, then readCurrentTableLine and the writes, then refusedPayable before
 * the caller commits.
 */
#include "mainscreen/adjustment_support.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/order_rows.h"
#include "domain/pad_answer.h"
#include "domain/payable_limits.h"
#include "domain/table_load.h"

namespace jux {

bool tableWithLines(const WorkingContext &ctx)
{
    // A table number of only spaces counts as no table.
    return !ctx.masano.trimmed().isEmpty() && !ctx.masadetay.isEmpty();
}

std::optional<double> askAdjustmentNumber(Session &s, int mode, const NumberRange &range, bool askPassword,
                                          int passwordCode, const MapTimer &timer)
{
    // The pause switches the timer back on when this function returns or throws, including from
    // padAnswer.
    TimerPause pause(timer);
    WorkingContext &c = s.ctx;
    c.indt_modu = mode;
    // A refused code never shows the number pad; its answer must then read
    // as "0" too.
    c.indt_pnlSonuc = QStringLiteral("0");
    if (askPassword)
        s.prompts->passwordPad(passwordCode);
    else
        c.indt_pnlSonuc = s.prompts->numberPad(mode);
    // padAnswer checks the text against range.
    return padAnswer(s, c.indt_pnlSonuc, range);
}

bool refusedPayable(Session &s, Transaction &tx, double payable)
{
    const std::optional<TaskDialog> refusal = payableRefusal(payable);
    if (!refusal)
        return false;
    // Told once the writes are undone: no terminal waits on the table
    // while the warning is open.
    tx.rollback();
    s.prompts->taskDialog(*refusal);
    return true;
}

TableHeader claimCurrentHeader(Session &s)
{
    WorkingContext &c = s.ctx;
    // The claim comes before the read, so the header read is the one as it stands after another
    // terminal's change to the same table.
    claimTableForChange(s.db(), c.pos_ed, c.masano.trimmed());
    const TableHeader h = readTableHeader(s.db(), c.pos_ed, c.masano);
    // A missing header leaves masahar and adi_ed as they were.
    if (h.loaded) {
        c.masahar = h;
        c.adi_ed = h.Adsno;
    }
    return h;
}

std::optional<OrderLine> readCurrentTableLine(Session &s, qint64 qdId)
{
    return readTableLine(s.db(), s.ctx.pos_ed, s.ctx.masano.trimmed(), qdId);
}

void writeHeaderTotals(Session &s, double total, double subtotal)
{
    // Setting adisyaz to 0 marks the bill for printing again. Masa is matched on the trimmed table
    // number, as in the claim.
    Query(s.db(), QStringLiteral("UPDATE Q_master_table SET adisyaz = 0, total = :total, subtotal = :subtotal "
                                 "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("total"), total)
        .bind(QStringLiteral("subtotal"), subtotal)
        .bind(QStringLiteral("hall"), s.ctx.pos_ed)
        .bind(QStringLiteral("masa"), s.ctx.masano.trimmed())
        .exec();
}

QString adjustmentDetail(const Session &s, const TableHeader &h)
{
    return QStringLiteral("Ads: ") + QString::number(h.Adsno) + QStringLiteral("  Pos ") + s.ctx.pos_ed
           + QStringLiteral(" Masa: ") + s.ctx.masano;
}

} // namespace jux
