#pragma once

// One report measured as the window runs it: its datasets, its template
// filled and the document made, on a database of the benchmark's ledgers.

#include "bench_support.h"
#include "core/report/report_render.h"
#include "support/session_fixture.h"

#include <QTextDocument>
#include <functional>

namespace jux::bench {

struct ReportMeasure
{
    qint64 statements = 0;
    double medianMs = 0;     // datasets, template and document
    double datasetsMs = 0;   // the datasets alone
    int characters = 0;
};

inline ReportMeasure measureReport(Database &db, const QString &templateName,
                                   const std::function<ReportData(Database &, const ReportRange &)> &datasets,
                                   const ReportRange &range, int runs = 5)
{
    ReportTemplate t;
    QString error;
    if (!loadReportTemplate(test::SessionFixture::reportsDir(), templateName, &t, &error))
        qFatal("%s", qPrintable(error));
    ReportMeasure m;
    auto run = [&] {
        QString html;
        if (!renderReportHtml(t, datasets(db, range), &html, &error))
            qFatal("%s", qPrintable(error));
        const auto document = reportDocument(html);
        m.characters = document->characterCount();
    };
    const qint64 before = db.statementCount();
    run();
    m.statements = db.statementCount() - before;
    m.medianMs = medianMs(runs, run);
    m.datasetsMs = medianMs(runs, [&] { datasets(db, range); });
    return m;
}

} // namespace jux::bench
