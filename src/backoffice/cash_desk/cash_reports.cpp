/*
 * Describes the six reports of the cash reports window and reads the datasets of whichever one is
 * chosen. cashReportKinds holds one static table of captions, radio button names and template
 * names, and cashReportKind looks a report up in it. cashReportData starts every report with the
 * range's header dataset. It then adds the report's own datasets under the names its template
 * expects, and groups most of them by the cash box column.
 */
#include "backoffice/cash_desk/cash_reports.h"

#include "backoffice/cash_desk/cash_datasets.h"

namespace jux {

const QList<CashReportKind> &cashReportKinds()
{
    // Built on the first call and kept for the program's life, so the references that
    // cashReportKinds and cashReportKind hand out stay valid.
    static const QList<CashReportKind> kinds = {
        {CashReport::Genel, QStringLiteral("Genel İşlemler Raporu"), QStringLiteral("rbGenel"),
         QStringLiteral("report38")},
        {CashReport::Kasalar, QStringLiteral("Kasalar Raporu"), QStringLiteral("rbKasalar"),
         QStringLiteral("juxreport")},
        {CashReport::KasiyerOdemeTipi, QStringLiteral("Kasiyer Raporu (Ödeme Tipine Göre)"),
         QStringLiteral("rbKasiyer"), QStringLiteral("kasiyerraporu")},
        {CashReport::KasaTahsilat, QStringLiteral("KasaTahsilat Raporu"), QStringLiteral("rbTahsilat"),
         QStringLiteral("kasiyertahsilat")},
        {CashReport::KasaMasraf, QStringLiteral("Kasa Masraf Raporu"), QStringLiteral("rbMasraf"),
         QStringLiteral("kasiyermasraf")},
        {CashReport::KasaBakiye, QStringLiteral("Kasa Bakiye Raporu"), QStringLiteral("rbBakiye"),
         QStringLiteral("kasiyerbakiye")},
    };
    return kinds;
}

const CashReportKind &cashReportKind(CashReport report)
{
    // A linear search over the six entries; the first entry whose report matches is returned.
    for (const CashReportKind &k : cashReportKinds())
        if (k.report == report)
            return k;
    // A value missing from the table falls back to the first entry, Genel, so the caller always
    // gets a reference and never an error.
    return cashReportKinds().first();
}

ReportData cashReportData(Database &db, CashReport report, const ReportRange &range)
{
    using namespace CashDatasets;
    // Most datasets are grouped by the cash box name column `hesadi`.
    const QStringList byBox = {QStringLiteral("hesadi")};
    ReportData data;
    data.add(headerDataset(range));
    switch (report) {
    // Genel sends its five statements in one readTogether call. The code takes index 0 as the per
    // box and type dataset, which is the only one of the five grouped by box.
    case CashReport::Genel: {
        const QList<ReportDataset> read = readTogether(db, range,
                                                       {{perBoxAndTypeWithoutCredit(range), QStringLiteral("genrapx")},
                                                        {customerCredit(range), QStringLiteral("genrap1x")},
                                                        {collectionsAndPayments(range), QStringLiteral("genrap32")},
                                                        {expenses(range), QStringLiteral("kasayermas1")},
                                                        {closedInvoices(range), QStringLiteral("fatdet")}});
        data.add(read.at(0)).groupBy = byBox;
        for (qsizetype i = 1; i < read.size(); ++i)
            data.add(read.at(i));
        break;
    }
    case CashReport::Kasalar:
        data.add(readOne(db, range, perBoxAndType(range), QStringLiteral("kasarapors331"))).groupBy = byBox;
        break;
    case CashReport::KasiyerOdemeTipi:
        // The cashier report by payment type groups its bills by `islem` instead of by box.
        data.add(readOne(db, range, bills(range), QStringLiteral("adisrapor"))).groupBy = {QStringLiteral("islem")};
        break;
    case CashReport::KasaTahsilat:
        data.add(readOne(db, range, boxCollections(range), QStringLiteral("kasayertah"))).groupBy = byBox;
        break;
    case CashReport::KasaMasraf:
        data.add(readOne(db, range, expenses(range), QStringLiteral("kasayermas1"))).groupBy = byBox;
        break;
    case CashReport::KasaBakiye:
        data.add(readOne(db, range, boxBalances(range), QStringLiteral("kasibakiye3"))).groupBy = byBox;
        break;
    }
    return data;
}

} // namespace jux
