/*
 * Reads an open table's VAT sums and shapes them into the four datasets of InvoiceVat. Two grouped
 * statements run: one by rate and invoice group, one by rate alone. Each result row becomes a
 * VatSums, whose discount share turns its net and VAT into netfiyat and kdvsi. Group rows fill
 * fatbul and kdv_oranlari unrounded and MSQuery2 rounded to a tenth; rate rows fill MSQuery3,
 * rounded. All four are then sorted in code by rate and group.
 */
#include "backoffice/reports/invoice_vat.h"

#include "core/db/query.h"

#include <cmath>

namespace jux {

namespace {

// The sums of one grouping; `withGroup` adds the invoice group.
QString vatStatement(bool withGroup)
{
    // %1 adds d.fatura to the select list, the GROUP BY and the ORDER BY alike, so the column is
    // present exactly when it is grouped on.
    const QString group = withGroup ? QStringLiteral(", d.fatura") : QString();
    return QStringLiteral("SELECT coalesce(sum(d.total), 0) AS toplam, i.KDV AS kdv, d.hall_name, d.masa, t.indpercent, "
                          "coalesce(sum(d.total / (1 + i.KDV / 100.0)), 0) AS net%1 "
                          "FROM Q_master_detay d "
                          "JOIN Q_ITEMS i ON i.KODU = d.ReceteKodu "
                          "JOIN Q_master_table t ON t.Masa = d.masa AND t.hall_name = d.hall_name "
                          "WHERE d.hall_name = :pos AND d.masa = :masa "
                          "GROUP BY i.KDV%1, d.hall_name, d.masa, t.indpercent "
                          "ORDER BY i.KDV%1")
        .arg(group);
}

// One grouped row. share is what remains after the discount: indpercent 10 gives 0.9, so toplam
// 110 with net 100 yields netfiyat 90 and kdvsi 9.
struct VatSums
{
    double toplam = 0;
    double kdv = 0;
    QString hall_name;
    QString masa;
    double indpercent = 0;
    double net = 0;
    QString fatura;

    double share() const { return 1 - indpercent / 100; }
    double netfiyat() const { return net * share(); }
    double kdvsi() const { return (toplam - net) * share(); }
};

QList<VatSums> readSums(Database &db, const QString &hall, const QString &table, bool withGroup)
{
    Query q(db, vatStatement(withGroup));
    q.bind(QStringLiteral("pos"), hall).bind(QStringLiteral("masa"), table.trimmed()).exec();
    QList<VatSums> out;
    while (q.next())
        out.append({q.num(QStringLiteral("toplam")), q.num(QStringLiteral("kdv")), q.text(QStringLiteral("hall_name")),
                    q.text(QStringLiteral("masa")), q.num(QStringLiteral("indpercent")), q.num(QStringLiteral("net")),
                    withGroup ? q.text(QStringLiteral("fatura")) : QString()});
    return out;
}

// The six fields every dataset starts with. commonValues gives its values in the same order, so
// the two lists must change together.
const QStringList kCommon = {QStringLiteral("toplam"), QStringLiteral("kdv"), QStringLiteral("hall_name"),
                             QStringLiteral("masa"), QStringLiteral("indpercent"), QStringLiteral("netfiyat")};

QVariantList commonValues(const VatSums &s, double netfiyat)
{
    return {s.toplam, s.kdv, s.hall_name, s.masa, s.indpercent, netfiyat};
}

// The engines order texts each their own way: groups of one rate are put
// in Turkish order here.
void byRateAndGroup(ReportDataset &d)
{
    // Datasets that have fatura sort by rate and then group; MSQuery3 has no fatura and sorts by
    // rate alone.
    d.orderBy(d.fieldIndex(QStringLiteral("fatura")) >= 0 ? QStringList{QStringLiteral("kdv"), QStringLiteral("fatura")}
                                                           : QStringList{QStringLiteral("kdv")});
}

} // namespace

double roundToTenth(double value)
{
    // Through long double, so that 16.25 stored as 16.2499999... is not
    // taken for less than the half it stands for.
    const long double scaled = static_cast<long double>(value) * 10.0L;
    // The tiny nudge away from zero lifts a value stored just under a half. For example, 2.45
    // scales to about 24.5, the nudge takes it past 24.5, and it rounds to 25, giving 2.5. -2.45
    // likewise gives -2.5, since std::round rounds halves away from zero.
    const long double nudged = scaled + (scaled >= 0 ? 1e-9L : -1e-9L);
    return double(std::round(nudged) / 10.0L);
}

InvoiceVat readInvoiceVat(Database &db, const QString &hall, const QString &table)
{
    InvoiceVat v;
    // The dataset layouts differ: MSQuery2 puts kdvsi before fatura, while kdv_oranlari puts it
    // after. Each appendRow below follows its own dataset's order.
    v.fatbul = ReportDataset(QStringLiteral("fatbul"), kCommon + QStringList{QStringLiteral("fatura")});
    v.kdv_oranlari = ReportDataset(QStringLiteral("kdv_oranlari"),
                                   kCommon + QStringList{QStringLiteral("fatura"), QStringLiteral("kdvsi")});
    v.MSQuery2 = ReportDataset(QStringLiteral("MSQuery2"),
                               kCommon + QStringList{QStringLiteral("kdvsi"), QStringLiteral("fatura")});
    v.MSQuery3 = ReportDataset(QStringLiteral("MSQuery3"), kCommon + QStringList{QStringLiteral("kdvsi")});

    // Both readings group the same lines. Each MSQuery3 row is therefore built from the unrounded
    // sum of that rate's group rows and rounded on its own, not from their rounded values.
    for (const VatSums &s : readSums(db, hall, table, true)) {
        v.fatbul.appendRow(commonValues(s, s.netfiyat()) << s.fatura);
        v.kdv_oranlari.appendRow(commonValues(s, s.netfiyat()) << s.fatura << s.kdvsi());
        v.MSQuery2.appendRow(commonValues(s, roundToTenth(s.netfiyat())) << roundToTenth(s.kdvsi()) << s.fatura);
    }
    for (const VatSums &s : readSums(db, hall, table, false))
        v.MSQuery3.appendRow(commonValues(s, roundToTenth(s.netfiyat())) << roundToTenth(s.kdvsi()));
    // Rows are sorted only after all of them are in, here in code rather than through the
    // statements' ORDER BY.
    for (ReportDataset *d : {&v.fatbul, &v.kdv_oranlari, &v.MSQuery2, &v.MSQuery3})
        byRateAndGroup(*d);
    return v;
}

} // namespace jux
