#pragma once

#include <QFont>
#include <QMarginsF>
#include <QPointF>
#include <QPageLayout>
#include <QSizeF>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace jux {

class ReportData;
class ReportPlan;
struct ReportTemplate;

// The page every report is previewed, printed and exported on: A4 with
// 15 mm margins, at the resolution of a print.
QPageLayout reportPageLayout();
constexpr int kReportResolution = 1200;

// Sets a document up to be laid out as QTextDocument::print lays it out on
// `device`: laid out for its resolution, with the 2 cm frame print puts
// around the text. The page size is then the caller's to set.
void setUpReportLayout(QTextDocument &document, QPagedPaintDevice *device);

// A report document cut into pages exactly as QTextDocument::print cuts it
// on a device of `layout` and `resolution` (its 2 cm frame inside the
// device's margins, the page number under each page), laid out once and
// only as far as asked: the first page is ready as soon as what comes
// before its end is laid out, the page count once everything is. A
// preview shows the same pages the device gets, and printing from here
// lays nothing out again.
//
// The pages lay out the document given to them, or a copy of one lent
// (QTextDocument::print would lay out the document so set up otherwise, so
// it is printed through here).
class ReportPages
{
public:
    explicit ReportPages(std::unique_ptr<QTextDocument> document, const QPageLayout &layout = reportPageLayout(),
                         int resolution = kReportResolution);
    explicit ReportPages(const QTextDocument &document, const QPageLayout &layout = reportPageLayout(),
                         int resolution = kReportResolution);
    ~ReportPages();

    // A long report's pages planned from its data (report_plan.h): the
    // pages the whole document would be cut into, without making it. Null
    // when the report is not planned (then made whole as before); `error`
    // holds the person's message when its template cannot be used.
    static std::unique_ptr<ReportPages> planned(const ReportTemplate &report, const ReportData &data, QString *error,
                                                const QPageLayout &layout = reportPageLayout(),
                                                int resolution = kReportResolution);
    // A long report's pages: planned, or, when the plan does not know how
    // to cut it, its whole document's. Null with the person's message when
    // its template cannot be used.
    static std::unique_ptr<ReportPages> ofReport(const ReportTemplate &report, const ReportData &data, QString *error,
                                                 const QPageLayout &layout = reportPageLayout(),
                                                 int resolution = kReportResolution);
    // The same report's pages on a device of another layout or resolution.
    std::unique_ptr<ReportPages> remade(const QPageLayout &layout, int resolution) const;
    // Whether the pages are planned from the data rather than a whole document.
    bool isPlanned() const { return m_plan != nullptr; }
    ReportPlan *plan() const { return m_plan.get(); }
    ReportPages(const ReportPages &) = delete;
    ReportPages &operator=(const ReportPages &) = delete;

    // Every page laid out: their number.
    int pageCount();

    // The page's printable area in device pixels (the paper without the
    // device's margins), where paintPage draws; and the whole paper.
    QSizeF bodySize() const { return m_body; }
    QSizeF paperSize() const { return m_paper; }
    QMarginsF margins() const { return m_margins; }

    // Draws page `page` (from 1) into the painter in device pixels with the
    // origin at the printable area's corner, laying out what it needs.
    void paintPage(QPainter &painter, int page);

    // Every page onto `device`, which has this layout and resolution (a
    // QPdfWriter, a QPrinter): what QTextDocument::print puts on it. False
    // when the device could not be painted on.
    bool print(QPagedPaintDevice &device);

    // The document laid out (not for planned pages).
    const QTextDocument &document() const { return *m_doc; }

private:
    ReportPages(const QPageLayout &layout, int resolution);
    void setUp(const QPageLayout &layout, int resolution);

    std::unique_ptr<QTextDocument> m_doc;
    std::unique_ptr<ReportPlan> m_plan;
    int m_ahead = 1;
    QFont m_font;
    QSizeF m_body;
    QSizeF m_paper;
    QMarginsF m_margins;
    QPointF m_pageNumberAt;
    std::unique_ptr<QPagedPaintDevice> m_metrics;
};

} // namespace jux
