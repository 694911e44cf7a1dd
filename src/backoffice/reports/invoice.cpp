/*
 * Gathers an open table's invoice. readInvoiceTable builds what the invoice window shows,
 * invoiceReportData turns the buyer and that table into the three datasets the template fills, and
 * printInvoice lays the sheet out for the hall's printer. Both readers key every query on the
 * context's hall (pos_ed) and trimmed table number (masano), and both work out the service and
 * cover amount the same way from the lines' sum. printInvoice does not take an InvoiceTable: it
 * reads the header and VAT groups again at each call, and it stops early when there is no table,
 * when kitchen orders wait, or when the header does not load.
 */
#include "backoffice/reports/invoice.h"

#include "core/db/query.h"
#include "core/text/formats.h"
#include "domain/bill_print.h"
#include "domain/dikkat.h"
#include "domain/hall_settings.h"
#include "domain/kitchen_wait.h"
#include "domain/table_load.h"

namespace jux {

namespace {

// Sums the totals of the table's lines in the hall. coalesce turns an empty table into 0 rather
// than null, and a missing result row also gives 0.0.
double linesSum(Database &db, const QString &hall, const QString &table)
{
    Query q(db, QStringLiteral("SELECT coalesce(sum(total), 0) AS toplam FROM Q_master_detay "
                               "WHERE masa = :masa AND hall_name = :hall"));
    q.bind(QStringLiteral("masa"), table).bind(QStringLiteral("hall"), hall).exec();
    return q.next() ? q.num(QStringLiteral("toplam")) : 0.0;
}

QList<InvoiceSheetLine> sheetLines(const ReportDataset &d, const QString &label, const QString &amount)
{
    QList<InvoiceSheetLine> out;
    for (int r = 0; r < d.rowCount(); ++r) {
        // The rate prints as its field's text ("10", "8"); the group as written.
        const QString text = label == QStringLiteral("kdv") ? Formats::fieldText(d.num(r, label)) : d.text(r, label);
        out.append({text, d.num(r, amount)});
    }
    return out;
}

} // namespace

InvoiceTable readInvoiceTable(Session &s)
{
    Database &db = s.db();
    const QString hall = s.ctx.pos_ed;
    const QString table = s.ctx.masano.trimmed();
    InvoiceTable t;
    t.masahar = readTableHeader(db, hall, table);
    const TableHeader &h = t.masahar;
    t.caption = QStringLiteral("Fatura Masa No:..") + h.Masa + QStringLiteral(" Masa Adı:..") + h.masaadi
        + QStringLiteral("  Garson:..") + h.waiter;
    // The service is a percentage of the lines' sum, and the manual service and the cover are then
    // added. For example, lines of 250.00 at 10 percent with manser 5 and kuv_tut 20 give 25 + 5 +
    // 20 = 50.
    t.servisKuver = linesSum(db, hall, table) / 100 * h.servpercent + h.manser + h.kuv_tut;
    t.vat = readInvoiceVat(db, hall, table);
    t.cari = findCustomer(db, s.ctx.cari_ed);
    return t;
}

ReportData invoiceReportData(const InvoiceBuyer &buyer, const InvoiceTable &table)
{
    // The record's fields at the widths the template's record holds.
    ReportDataset sahte(QStringLiteral("frxDBDataset3"),
                        {QStringLiteral("unvan"), QStringLiteral("adres1"), QStringLiteral("adres2"),
                         QStringLiteral("vergida"), QStringLiteral("verno"), QStringLiteral("yazi"),
                         QStringLiteral("tut"), QStringLiteral("servs"), QStringLiteral("alttut"),
                         QStringLiteral("kdv"), QStringLiteral("kart"), QStringLiteral("kdv8"),
                         QStringLiteral("kdv18"), QStringLiteral("innd"), QStringLiteral("kileodendi"),
                         QStringLiteral("tar")});
    // Amounts here are amounts, whatever the usual plain fields say.
    sahte.plainFields.remove(QStringLiteral("kdv"));
    // An empty QVariant leaves tut, kdv, kdv8 and kdv18 null. Values follow the field list by
    // position, so every slot must stay in place even when it is empty.
    const QVariant none;
    // Texts are cut to the record's widths: unvan 80, adres1 150, adres2 50, yazi 200 and kart 26.
    // innd carries the header's discount total only when the buyer chose to show it, and otherwise
    // 0.0.
    sahte.appendRow({buyer.unvan.left(80), buyer.adres.left(150), buyer.adres2.left(50), buyer.vergiDairesi,
                     buyer.vergiNo, buyer.yazi.left(200), none, table.servisKuver, table.masahar.subtotal, none,
                     buyer.kartNo.left(26), none, none, buyer.indGoster ? table.masahar.indtotal : 0.0,
                     buyer.krediKarti ? QStringLiteral("Kredi Kartı ile tahsil edildi") : QString(), buyer.tarih});

    ReportData data;
    data.add(sahte);
    // The VAT datasets are copied and renamed, so the table's own fatbul and kdv_oranlari keep
    // their names while the template finds them as dtys and kdvler.
    ReportDataset dtys = table.vat.fatbul;
    dtys.name = QStringLiteral("dtys");
    data.add(dtys);
    ReportDataset kdvler = table.vat.kdv_oranlari;
    kdvler.name = QStringLiteral("kdvler");
    data.add(kdvler);
    return data;
}

InvoicePrintResult printInvoice(Session &s, const InvoiceBuyer &buyer)
{
    InvoicePrintResult r;
    const QString hall = s.ctx.pos_ed;
    const QString table = s.ctx.masano.trimmed();
    // A blank table number returns the default outcome NoTable without reading the database.
    if (table.isEmpty())
        return r;
    Database &db = s.db();
    // Waiting kitchen orders refuse the print, and the person is told before anything else is
    // read.
    if (kitchenOrdersWaiting(db, hall, table)) {
        r.outcome = InvoicePrintOutcome::KitchenWaiting;
        dikkat(s, kKitchenWaitingText);
        return r;
    }
    const TableHeader h = readTableHeader(db, hall, table);
    // A header that did not load also returns NoTable, and no message is given.
    if (!h.loaded)
        return r;
    const InvoiceVat vat = readInvoiceVat(db, hall, table);

    InvoiceSheetData d;
    d.buyer = buyer;
    d.at = s.clock->now();
    // The counter base comes from the panel amounts held in the context, not from the header read
    // above.
    d.counterBase = invoiceCounterBase(s.ctx.ind_ed, s.ctx.servis_ed, s.ctx.kuvtut_ed);
    // MSQuery2 (per group, rounded to a tenth) gives the group lines labelled by fatura. MSQuery3
    // (per rate) gives the VAT lines labelled by the rate's text.
    d.groups = sheetLines(vat.MSQuery2, QStringLiteral("fatura"), QStringLiteral("netfiyat"));
    d.rates = sheetLines(vat.MSQuery3, QStringLiteral("kdv"), QStringLiteral("kdvsi"));
    d.indpercent = h.indpercent;
    d.indtotal = h.indtotal;
    d.servpercent = h.servpercent;
    // Computed the same way as in readInvoiceTable, so the sheet and the window show the same
    // service and cover amount.
    d.servisKuver = linesSum(db, hall, table) / 100 * h.servpercent + h.manser + h.kuv_tut;
    d.subtotal = h.subtotal;

    const std::optional<HallSettings> salon = readHallSettings(db, hall);
    // Without hall settings the printer name is empty. The outcome depends only on whether the
    // print reports itself printed.
    r.print = printSheetDocument(s, InvoiceSheet(d), QStringLiteral("mayaz.txt"),
                                 salon ? salon->which_portad : QString(), QStringLiteral("Fatura"));
    r.outcome = r.print.printed ? InvoicePrintOutcome::Printed : InvoicePrintOutcome::PrintFailed;
    // Any problem text from the print is shown to the person, whether the outcome is Printed or
    // PrintFailed.
    if (const QString problems = printProblemText(r.print); !problems.isEmpty())
        dikkat(s, problems);
    return r;
}

} // namespace jux
