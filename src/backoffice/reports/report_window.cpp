/*
 * Hosts the range strip and the window's report component, and keeps the session they share for
 * its clock, prompts and database. Each showing resets the range to the window's defaults for the
 * session's current day, and both acceptRange and runReport return false when no session has been
 * set.
 */
#include "backoffice/reports/report_window.h"

#include "backoffice/reports/range_report.h"
#include "backoffice/reports/report_range_fields.h"
#include "core/session/session.h"
#include "widgets/report_component.h"

namespace jux {

ReportWindow::ReportWindow(const QString &objectName, const QString &caption, const ReportRangeDefaults &defaults,
                           QWidget *parent)
    : BackOfficeWindow(objectName, {.placement = WindowPlacement::Centred}, parent), m_defaults(defaults)
{
    setWindowTitle(caption);
    tarihler = new ReportRangeFields(this);
    report = new ReportComponent(this, QStringLiteral("frxReport1"));
}

void ReportWindow::setSession(Session *session)
{
    m_session = session;
    report->setSession(session);
}

void ReportWindow::FormShow()
{
    // Uses the session's clock when there is one, so the default range follows that clock;
    // otherwise it uses the system time.
    const QDateTime now = m_session && m_session->clock ? m_session->clock->now() : QDateTime::currentDateTime();
    tarihler->reset(m_defaults, reportToday(m_defaults, now));
}

bool ReportWindow::acceptRange(EndTimeRule rule, ReportRange *out)
{
    // Without a session this returns false without showing any prompt, because there is nowhere to
    // send the messages.
    return m_session && tarihler->accept(*m_session->prompts, rule, out);
}

bool ReportWindow::runReport(EndTimeRule rule, const QString &templateName,
                             const std::function<ReportData(Database &, const ReportRange &)> &datasets,
                             ReportComponent *into)
{
    // When `into` is given, the report goes to that component instead of the window's own
    // `report`.
    return m_session && runRangeReport(*m_session, *tarihler, rule, into ? *into : *report, templateName, datasets);
}

} // namespace jux
