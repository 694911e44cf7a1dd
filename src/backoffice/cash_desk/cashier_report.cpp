#include "backoffice/cash_desk/cashier_report.h"

#include "backoffice/cash_desk/cash_datasets.h"

namespace jux::CashierReport {

ReportData listeleData(Database &db, const ReportRange &range)
{
    ReportData data;
    data.add(headerDataset(range));
    data.add(CashDatasets::readOne(db, range, CashDatasets::perBoxAndListedType(range), QStringLiteral("msms")))
        .groupBy = {QStringLiteral("hesadi")};
    return data;
}

ReportData ekranData(Database &db, const ReportRange &range)
{
    using namespace CashDatasets;
    // Every statement goes out before any result is looked at: on a
    // terminal a network hop away from PostgreSQL the report waits for one
    // round trip, not one per dataset.
    const QList<ReportDataset> read = readTogether(
        db, range,
        {{coversAndTotals(range), QStringLiteral("kisi")},
         {perBoxAndType(range), QStringLiteral("kasa")},
         {customerCredit(range), QStringLiteral("krediler")},
         {collectionsAndPayments(range), QStringLiteral("tah-ted")},
         {expenses(range), QStringLiteral("masraf")},
         {productsSold(range), QStringLiteral("urunler")},
         {refunds(range), QStringLiteral("iades")},
         {nonPayableLines(range), QStringLiteral("odenmezrapor")},
         {discountedBills(range), QStringLiteral("indra")},
         {billCancellations(range), QStringLiteral("adsiptal2")},
         {takingsPerHall(range), QStringLiteral("salonni")}});
    const ReportDataset &kisi = read.at(0);
    // The service sum is the one `kisi` carries, over the same bills.
    ReportDataset sertutlar(QStringLiteral("sertutlar"), {QStringLiteral("servis")});
    sertutlar.appendRow({kisi.value(0, QStringLiteral("servis"))});

    ReportData data;
    data.add(headerDataset(range));
    data.add(sertutlar);
    data.add(kisi);
    data.add(read.at(1)).groupBy = {QStringLiteral("hesadi")};
    data.add(read.at(2));
    data.add(read.at(3));
    data.add(read.at(4));
    data.add(read.at(5)).groupBy = {QStringLiteral("grup")};
    for (qsizetype i = 6; i < read.size(); ++i)
        data.add(read.at(i));
    return data;
}

} // namespace jux::CashierReport
