#include "backoffice/cash_desk/cashier_report.h"

#include "backoffice/cash_desk/cash_datasets.h"

namespace jux::CashierReport {

ReportData listeleData(Database &db, const ReportRange &range)
{
    ReportData data;
    data.add(headerDataset(range));
    data.add(CashDatasets::perBoxAndListedType(db, range, QStringLiteral("msms"))).groupBy = {QStringLiteral("hesadi")};
    return data;
}

ReportData ekranData(Database &db, const ReportRange &range)
{
    using namespace CashDatasets;
    ReportData data;
    data.add(headerDataset(range));
    data.add(serviceTotal(db, range, QStringLiteral("sertutlar")));
    data.add(coversAndTotals(db, range, QStringLiteral("kisi")));
    data.add(perBoxAndType(db, range, QStringLiteral("kasa"))).groupBy = {QStringLiteral("hesadi")};
    data.add(customerCredit(db, range, QStringLiteral("krediler")));
    data.add(collectionsAndPayments(db, range, QStringLiteral("tah-ted")));
    data.add(expenses(db, range, QStringLiteral("masraf")));
    data.add(productsSold(db, range, QStringLiteral("urunler"))).groupBy = {QStringLiteral("grup")};
    data.add(refunds(db, range, QStringLiteral("iades")));
    data.add(nonPayableLines(db, range, QStringLiteral("odenmezrapor")));
    data.add(discountedBills(db, range, QStringLiteral("indra")));
    data.add(billCancellations(db, range, QStringLiteral("adsiptal2")));
    data.add(takingsPerHall(db, range, QStringLiteral("salonni")));
    return data;
}

} // namespace jux::CashierReport
