#pragma once

#include "backoffice/reports/report_range.h"
#include "core/report/report_data.h"
#include "widgets/backoffice_window.h"

#include <functional>

namespace jux {

struct Session;
class Database;
class ReportComponent;
class ReportRangeFields;

// A date-range report window of the back office: the four range fields
// (`tarihler`), the window's own report component (`report`) and the way
// it runs a report. Each showing puts the range back to the window's
// defaults (FormShow, which a window extends), and the window opens
// centred over the one it was opened from.
class ReportWindow : public BackOfficeWindow
{
    Q_OBJECT

public:
    ReportWindow(const QString &objectName, const QString &caption, const ReportRangeDefaults &defaults,
                 QWidget *parent = nullptr);

    void setSession(Session *session) override;

    ReportRangeFields *tarihler = nullptr;
    ReportComponent *report = nullptr;

protected:
    void FormShow() override;

    // The range checks (told when refused) and the end time rule, shown in
    // the end time field; false when refused.
    bool acceptRange(EndTimeRule rule, ReportRange *out);
    // One report: runRangeReport with this window's fields, into `into`
    // (the main screen's `bexo` for the customer statements), else into
    // this window's own component.
    bool runReport(EndTimeRule rule, const QString &templateName,
                   const std::function<ReportData(Database &, const ReportRange &)> &datasets,
                   ReportComponent *into = nullptr);

    Session *m_session = nullptr;

private:
    ReportRangeDefaults m_defaults;
};

} // namespace jux
