#pragma once

// One report measured as the window runs it: its datasets, its template
// filled into a document (what the preview's first page waits for), and
// the document printed whole (what the whole preview waits for: it prints
// every page), on a database of the benchmark's ledgers.

#include "bench_support.h"
#include "core/report/report_render.h"
#include "support/session_fixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <functional>

namespace jux::bench {

struct ReportMeasure
{
    qint64 statements = 0;
    double medianMs = 0;     // datasets, template and document: the first page
    double wholeMs = 0;      // and the document printed, every page: the whole preview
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
    std::unique_ptr<QTextDocument> document;
    auto run = [&] {
        document = reportDocument(t, datasets(db, range), &error);
        if (!document)
            qFatal("%s", qPrintable(error));
        m.characters = document->characterCount();
    };
    const qint64 before = db.statementCount();
    run();
    m.statements = db.statementCount() - before;
    m.medianMs = medianMs(runs, run);
    // Printing a document of millions of characters takes minutes (Qt lays
    // long tables out page by page at a cost that grows with their length):
    // such a document is not printed unless BENCH_PRINT_ALL is set, and
    // its whole-preview time reads -1.
    m.wholeMs = -1;
    if (m.characters <= 3000000 || qEnvironmentVariableIsSet("BENCH_PRINT_ALL")) {
        QTemporaryDir dir;
        QElapsedTimer printed;
        printed.start();
        run();
        if (!writeReportPdf(*document, dir.filePath(QStringLiteral("rapor.pdf")), &error))
            qFatal("%s", qPrintable(error));
        m.wholeMs = printed.nsecsElapsed() / 1e6;
    }
    m.datasetsMs = medianMs(runs, [&] { datasets(db, range); });
    return m;
}

} // namespace jux::bench
