/*
 * Prints a table's two official bills. Both start in officialBillOf, which stops when there is no
 * table or kitchen orders still wait, and otherwise reads a bill snapshot. The incremental bill
 * reads which lines and refunds are already on the form and prints only the rest. Only after the
 * printer has taken it does it mark the heading and those lines as on the form, in one
 * transaction. The full bill prints the whole table from officialBillLayout, records nothing and
 * then reloads the current table. Both tell the person about any print problems.
 */
#include "mainscreen/official_bill.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/bill_layout_print.h"
#include "domain/bill_snapshot.h"
#include "domain/dikkat.h"
#include "domain/kitchen_wait.h"
#include "domain/table_load.h"
#include "mainscreen/official_bill_text.h"

#include <optional>

namespace jux {

namespace {

// The lines of `table` (order lines or refunded lines) split into those on
// the form and those not yet on it.
void readFormLines(Database &db, const QString &sql, const QString &hall, const QString &masa, qint64 &onForm,
                   QList<OfficialLine> &notYet)
{
    // The SQL must have :hall and :masa placeholders. onForm is only incremented, so callers pass
    // a counter that starts at 0. Example: three lines where the first two carry ma_yaz gives
    // onForm 2, and notYet holds the third with its id.
    Query q(db, sql);
    q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), masa).exec();
    while (q.next()) {
        if (q.flag(QStringLiteral("ma_yaz")))
            ++onForm;
        else
            notYet.append({q.key(QStringLiteral("id")), q.text(QStringLiteral("ReceteAdi")),
                           q.num(QStringLiteral("adet")), q.num(QStringLiteral("total"))});
    }
}

OfficialBillForm readOfficialBillForm(Database &db, const BillSnapshot &bill)
{
    OfficialBillForm form;
    form.ma_baslik = bill.masahar.ma_baslik;
    // Ordered by key, so new lines print in the order they are later marked.
    readFormLines(db,
                  QStringLiteral("SELECT QD_ID AS id, ReceteAdi, adet, total, ma_yaz FROM Q_master_detay "
                                 "WHERE hall_name = :hall AND masa = :masa ORDER BY QD_ID"),
                  bill.pos_ed, bill.masano, form.basilanSatir, form.satirlar);
    readFormLines(db,
                  QStringLiteral("SELECT MD_ID AS id, ReceteAdi, adet, total, ma_yaz FROM Q_master_detay_MA "
                                 "WHERE hall_name = :hall AND masa = :masa ORDER BY MD_ID"),
                  bill.pos_ed, bill.masano, form.basilanIade, form.iadeler);
    return form;
}

// Everything the print put on the form, recorded at once.
void recordOnForm(Database &db, const BillSnapshot &bill, const OfficialBillForm &form)
{
    Transaction tx(db);
    // The heading flag is written only when it was not yet set.
    if (!form.ma_baslik)
        Query(db, QStringLiteral("UPDATE Q_master_table SET ma_baslik = :yaz WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("yaz"), 1)
            .bind(QStringLiteral("hall"), bill.pos_ed)
            .bind(QStringLiteral("masa"), bill.masano)
            .exec();
    // One statement is rebound and run for each new line.
    Query line(db, QStringLiteral("UPDATE Q_master_detay SET ma_yaz = :yaz WHERE QD_ID = :id"));
    for (const OfficialLine &l : form.satirlar)
        line.bind(QStringLiteral("yaz"), 1).bind(QStringLiteral("id"), l.id).exec();
    Query refund(db, QStringLiteral("UPDATE Q_master_detay_MA SET ma_yaz = :yaz WHERE MD_ID = :id"));
    for (const OfficialLine &l : form.iadeler)
        refund.bind(QStringLiteral("yaz"), 1).bind(QStringLiteral("id"), l.id).exec();
    tx.commit();
}

// The checks both official bills start with. Returns the bill to print, or
// nothing with `r` saying why not.
std::optional<BillSnapshot> officialBillOf(Session &s, OfficialBillResult &r)
{
    // A blank table number leaves r at its default NoTable outcome.
    const QString masa = s.ctx.masano.trimmed();
    if (masa.isEmpty())
        return std::nullopt;
    // This runs before the bill is read, so nothing is printed while kitchen orders wait.
    if (kitchenOrdersWaiting(s.db(), s.ctx.pos_ed, masa)) {
        r.outcome = OfficialBillOutcome::KitchenWaiting;
        dikkat(s, kKitchenWaitingText);
        return std::nullopt;
    }
    BillSnapshot bill = readBillSnapshot(s);
    // A header that did not load also leaves the NoTable outcome.
    if (!bill.masahar.loaded)
        return std::nullopt;
    return bill;
}

// Tells the person which printer did not take the document, or which
// spool file was not saved.
void tellProblems(Session &s, const OfficialBillResult &r)
{
    // An empty problem text means there is nothing to tell.
    if (const QString problems = printProblemText(r.print); !problems.isEmpty())
        dikkat(s, problems);
}

void printFailed(Session &s, OfficialBillResult &r)
{
    r.outcome = OfficialBillOutcome::PrintFailed;
    tellProblems(s, r);
}

} // namespace

OfficialBillResult btnCClick(Session &s)
{
    OfficialBillResult r;
    const std::optional<BillSnapshot> bill = officialBillOf(s, r);
    if (!bill)
        return r;
    const OfficialBillForm form = readOfficialBillForm(s.db(), *bill);
    // The form read before printing is the one recorded afterwards, so exactly the printed lines
    // are marked.
    r.print = printSheetDocument(s, IncrementalOfficialBill(*bill, form, billMoment(s)), QStringLiteral("ma.txt"),
                                 bill->salon.which_portad, QStringLiteral("Mali Adisyon"));
    if (!r.print.printed) {
        printFailed(s, r);
        return r;
    }
    // Lines are marked only after a successful print; after a failure they stay unmarked and print
    // on the next try.
    recordOnForm(s.db(), *bill, form);
    r.outcome = OfficialBillOutcome::Printed;
    tellProblems(s, r);
    // The heading was printed this time only if it was not on the form before.
    r.baslik = !form.ma_baslik;
    r.satir = int(form.satirlar.size());
    r.iade = int(form.iadeler.size());
    return r;
}

OfficialBillResult btnresmiadisyonClick(Session &s)
{
    OfficialBillResult r;
    const std::optional<BillSnapshot> bill = officialBillOf(s, r);
    if (!bill)
        return r;
    const BillLayout &layout = officialBillLayout();
    r.print = printLayoutDocument(s, layout, *bill, billDocument(layout, *bill, billMoment(s)),
                                  QStringLiteral("Resmi Adisyon"));
    if (r.print.printed) {
        r.outcome = OfficialBillOutcome::Printed;
        tellProblems(s, r);
    } else {
        printFailed(s, r);
    }
    // The table is reloaded whether or not the print succeeded.
    reloadCurrentTable(s);
    return r;
}

} // namespace jux
