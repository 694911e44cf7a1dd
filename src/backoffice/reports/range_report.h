#pragma once

#include "backoffice/reports/report_range.h"
#include "core/report/report_data.h"

#include <functional>

class QPushButton;
class QWidget;

namespace jux {

struct Session;
class Database;
class DbError;
class ReportComponent;
class ReportRangeFields;

// The person's message about report data that could not be read: the
// program's Turkish text naming the server and database (the driver's own
// text goes to the log), and a view or table the database lacks by name.
QString reportDataFailedText(const DbError &e);

// Runs `read`; a database error is told (reportDataFailedText) and gives
// false.
bool readReportData(Session &s, const std::function<void()> &read);

// One report of a report window, the way every report window runs it:
// the range checks of `fields` (a refusal reads nothing), the end time
// rule shown in its field, the datasets, then the template `templateName`
// loaded into `report` and previewed. True when the preview was shown.
bool runRangeReport(Session &s, ReportRangeFields &fields, EndTimeRule rule, ReportComponent &report,
                    const QString &templateName,
                    const std::function<ReportData(Database &, const ReportRange &)> &datasets);

// A command button of a report window ("Listele", "Ekran", "Kapat"): a
// fingertip high, its caption readable at arm's length, never pressed by
// Enter.
QPushButton *reportCommandButton(QWidget *parent, const char *name, const QString &caption);

} // namespace jux
