/*
 * Steps shared by the report windows: a range check, reading the datasets under one database-error
 * handler, loading the template and previewing it, plus the command button's look. runRangeReport
 * takes these steps in that order and stops at the first that fails. A refused range therefore
 * reads nothing, and a failed read loads no template.
 */
#include "backoffice/reports/range_report.h"

#include "backoffice/reports/report_range_fields.h"
#include "core/db/db_error.h"
#include "core/session/session.h"
#include "widgets/report_component.h"
#include "widgets/touch_button.h"

#include <QRegularExpression>

namespace jux {

QString reportDataFailedText(const DbError &e)
{
    // The driver's words (English, with the statement) are in the log, as
    // every other window keeps them; a view or table the database lacks is
    // an installation fault worth naming, in the program's own words.
    static const QRegularExpression missing(
        QStringLiteral("(?:relation \"([^\"]+)\" does not exist|no such (?:table|view): ([\\w.]+))"));
    // Only the first line of the driver's detail is matched. The pattern covers two wordings of a
    // missing table or view, one per alternative.
    const QRegularExpressionMatch m = missing.match(e.detail().section(u'\n', 0, 0));
    if (m.hasMatch())
        return QStringLiteral("Rapor hazırlanamadı. %1\nVeritabanında %2 bulunamadı.")
            .arg(e.message(), m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    return QStringLiteral("Rapor hazırlanamadı. %1").arg(e.message());
}

bool readReportData(Session &s, const std::function<void()> &read)
{
    try {
        read();
        return true;
    } catch (const DbError &e) {
        // The full detail goes to the log; the person sees only the shorter text.
        qWarning("%s", qPrintable(e.detail()));
        s.prompts->message(reportDataFailedText(e));
        return false;
    }
}

bool runRangeReport(Session &s, ReportRangeFields &fields, EndTimeRule rule, ReportComponent &report,
                    const QString &templateName,
                    const std::function<ReportData(Database &, const ReportRange &)> &datasets)
{
    ReportRange range;
    if (!fields.accept(*s.prompts, rule, &range))
        return false;
    ReportData data;
    // The lambda writes into data by reference. On a DbError, data stays empty and the function
    // returns false before any template is loaded.
    if (!readReportData(s, [&] { data = datasets(s.db(), range); }))
        return false;
    if (!report.LoadFromFile(templateName))
        return false;
    return report.ShowReport(data);
}

QPushButton *reportCommandButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new TouchButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(150, 56);
    // The button never becomes the dialog's default, so Enter does not press it.
    b->setAutoDefault(false);
    QFont f = b->font();
    f.setPixelSize(18);
    b->setFont(f);
    return b;
}

} // namespace jux
