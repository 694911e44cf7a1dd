#pragma once

// One report measured as the window runs it: its datasets, its template
// filled into a document (for a long report the document of its first
// rows) and cut into pages until the first page is drawn (what the
// preview's first page waits for), and then the whole preview: a long
// report's pages planned from its data (or its whole document laid out when
// it is not planned, as a short report's is), the page count known and the
// last page drawn; on a database of the benchmark's ledgers.

#include "bench_support.h"
#include "core/report/report_pages.h"
#include "core/report/report_render.h"
#include "support/session_fixture.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <functional>

namespace jux::bench {

struct ReportMeasure
{
    qint64 statements = 0;
    double medianMs = 0;     // datasets, template, document and its first page drawn
    double wholeMs = 0;      // and the page count known, the last page drawn: the whole preview
    int pages = 0;
    bool planned = false;    // the pages planned from the data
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
    std::unique_ptr<ReportPages> pages;
    ReportData data;
    // A page drawn small, as the preview draws it.
    auto drawPage = [&pages](int number) {
        QImage page(595, 842, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(page.width() / pages->paperSize().width(), page.height() / pages->paperSize().height());
        painter.translate(pages->margins().left(), pages->margins().top());
        pages->paintPage(painter, number);
    };
    // As the report component runs: a long report's first page from the
    // document of its first rows (reportFirstPage), then the whole.
    auto firstPage = [&] {
        data = datasets(db, range);
        const bool longReport = isLongReport(t, data);
        std::unique_ptr<QTextDocument> document = longReport ? reportFirstPage(t, data, &error) : reportDocument(t, data, &error);
        if (!document)
            qFatal("%s", qPrintable(error));
        m.characters = document->characterCount();
        pages = std::make_unique<ReportPages>(std::move(document));
        drawPage(1);
        return longReport;
    };
    auto whole = [&](bool longReport) {
        if (longReport) {
            pages = ReportPages::ofReport(t, data, &error);
            if (!pages)
                qFatal("%s", qPrintable(error));
            if (!pages->isPlanned())
                m.characters = pages->document().characterCount();
        }
        m.planned = pages->isPlanned();
        m.pages = pages->pageCount();
        drawPage(m.pages);
    };
    const qint64 before = db.statementCount();
    firstPage();
    m.statements = db.statementCount() - before;
    m.medianMs = medianMs(runs, [&] { firstPage(); });
    QElapsedTimer all;
    all.start();
    whole(firstPage());
    m.wholeMs = all.nsecsElapsed() / 1e6;
    m.datasetsMs = medianMs(runs, [&] { datasets(db, range); });
    return m;
}

} // namespace jux::bench
