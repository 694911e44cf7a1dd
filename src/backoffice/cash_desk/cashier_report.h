#pragma once

#include "backoffice/reports/report_range.h"
#include "core/report/report_data.h"

namespace jux {

class Database;

// The cashier report's two previews. Their ranges have passed
// acceptReportRange (Listele with the end time rule, Ekran without).
namespace CashierReport {

// "Listele": cash per box and payment type (`msms`), template "kasiyer".
inline const QString kListeleTemplate = QStringLiteral("kasiyer");
ReportData listeleData(Database &db, const ReportRange &range);

// "Ekran": the full day report, template "112013": `sertutlar`, `kisi`,
// `kasa`, `krediler`, `tah-ted`, `masraf`, `urunler`, `iades`,
// `odenmezrapor`, `indra`, `adsiptal2`, `salonni`: one statement each but
// `sertutlar`, which is `kisi`'s service sum, all sent together.
inline const QString kEkranTemplate = QStringLiteral("112013");
ReportData ekranData(Database &db, const ReportRange &range);

} // namespace CashierReport
} // namespace jux
