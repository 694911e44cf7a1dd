#include "core/report/report_pages.h"

#include "core/report/report_plan.h"
#include "core/report/report_render.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>

// The screen resolution Qt takes a document's own units in, the one
// QTextDocument::print scales from.
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

namespace jux {

QPageLayout reportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

// What follows is QTextDocument::print for a document without a page size
// of its own, step by step, so that the pages here are the printed ones:
// the document laid out on the device, a 2 cm frame in the document's
// units, the body the device's printable area, the page number at the
// frame's lower right corner. Two steps of print are left out as they
// change nothing for a report and cost seconds on a long one: the layout
// print makes for the document it copies (only its image handler is taken
// over, and a copy has its own), and the extra formats of every block,
// which only a syntax highlighter sets. And the settings are made before
// the document has a layout, so that it is laid out once, with all of them.
void setUpReportLayout(QTextDocument &document, QPagedPaintDevice *device)
{
    // Without a page size a layout lays out nothing.
    document.setPageSize(QSizeF());
    document.documentLayout()->setPaintDevice(device);
    const qreal dpiX = qt_defaultDpiX();
    const qreal dpiY = qt_defaultDpiY();
    const int horizontalMargin = int((2 / 2.54) * dpiX);
    const int verticalMargin = int((2 / 2.54) * dpiY);
    QTextFrameFormat fmt = document.rootFrame()->frameFormat();
    fmt.setLeftMargin(horizontalMargin);
    fmt.setRightMargin(horizontalMargin);
    fmt.setTopMargin(verticalMargin);
    fmt.setBottomMargin(verticalMargin);
    document.rootFrame()->setFrameFormat(fmt);
}

void ReportPages::setUp(const QPageLayout &layout, int resolution)
{
    auto metrics = std::make_unique<QPdfWriter>(QString());
    metrics->setResolution(resolution);
    metrics->setPageLayout(layout);
    m_paper = layout.fullRectPixels(resolution).size();
    m_margins = layout.marginsPixels(resolution);
    const qreal dpiX = qt_defaultDpiX();
    const qreal dpiY = qt_defaultDpiY();
    const qreal dpiScaleX = qreal(metrics->logicalDpiX()) / dpiX;
    const qreal dpiScaleY = qreal(metrics->logicalDpiY()) / dpiY;
    const int horizontalMargin = int((2 / 2.54) * dpiX);
    const int verticalMargin = int((2 / 2.54) * dpiY);
    m_body = QSizeF(metrics->width(), metrics->height());
    const int deviceDpiY = metrics->logicalDpiY();
    m_pageNumberAt = QPointF(m_body.width() - horizontalMargin * dpiScaleX,
                             m_body.height() - verticalMargin * dpiScaleY
                                 + QFontMetrics(m_font, metrics.get()).ascent() + 5 * deviceDpiY / 72.0);
    m_metrics = std::move(metrics);
}

// A document cut as QTextDocument::print cuts it (setUpReportLayout).
ReportPages::ReportPages(std::unique_ptr<QTextDocument> document, const QPageLayout &layout, int resolution)
    : m_doc(std::move(document)), m_font(m_doc->defaultFont())
{
    setUp(layout, resolution);
    setUpReportLayout(*m_doc, m_metrics.get());
    // Laid out from here, lazily: as far as a page drawn needs, or whole
    // for the page count.
    m_doc->setPageSize(m_body);
}

ReportPages::ReportPages(const QPageLayout &layout, int resolution) : m_font(QTextDocument().defaultFont())
{
    setUp(layout, resolution);
}

std::unique_ptr<ReportPages> ReportPages::planned(const ReportTemplate &report, const ReportData &data, QString *error,
                                                  const QPageLayout &layout, int resolution)
{
    std::unique_ptr<ReportPages> pages(new ReportPages(layout, resolution));
    pages->m_plan = ReportPlan::make(report, data, pages->m_metrics.get(), pages->m_body, error);
    if (!pages->m_plan)
        return nullptr;
    return pages;
}

std::unique_ptr<ReportPages> ReportPages::ofReport(const ReportTemplate &report, const ReportData &data, QString *error,
                                                   const QPageLayout &layout, int resolution)
{
    if (auto pages = planned(report, data, error, layout, resolution))
        return pages;
    if (!error->isEmpty())
        return nullptr;
    std::unique_ptr<QTextDocument> whole = reportDocument(report, data, error);
    if (!whole)
        return nullptr;
    return std::make_unique<ReportPages>(std::move(whole), layout, resolution);
}

std::unique_ptr<ReportPages> ReportPages::remade(const QPageLayout &layout, int resolution) const
{
    if (m_plan) {
        QString error;
        return ofReport(m_plan->report(), m_plan->data(), &error, layout, resolution);
    }
    return std::make_unique<ReportPages>(*m_doc, layout, resolution);
}

ReportPages::ReportPages(const QTextDocument &document, const QPageLayout &layout, int resolution)
    : ReportPages(std::unique_ptr<QTextDocument>(document.clone()), layout, resolution)
{
}

ReportPages::~ReportPages() = default;

int ReportPages::pageCount()
{
    return m_plan ? m_plan->pageCount() : m_doc->pageCount();
}

void ReportPages::paintPage(QPainter &painter, int page)
{
    const QRectF body(QPointF(0, 0), m_body);
    painter.save();
    painter.translate(body.left(), body.top() - (page - 1) * body.height());
    const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
    if (m_plan) {
        painter.save();
        painter.translate(0, view.top());
        painter.setClipRect(QRectF(QPointF(0, 0), m_body));
        m_plan->paintPage(painter, page, m_ahead);
        painter.restore();
    } else {
        QAbstractTextDocumentLayout *layout = m_doc->documentLayout();
        QAbstractTextDocumentLayout::PaintContext ctx;
        painter.setClipRect(view);
        ctx.clip = view;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, ctx);
    }
    painter.setClipping(false);
    const QString number = QString::number(page);
    if (painter.device()->logicalDpiY() == m_metrics->logicalDpiY()) {
        painter.setFont(m_font);
        painter.drawText(qRound(m_pageNumberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                         qRound(m_pageNumberAt.y() + view.top()), number);
    } else {
        // Drawn scaled onto a screen: the number in the printer's size (a
        // painter takes a font's points at its own device's resolution).
        QFont font(m_font);
        if (font.pointSizeF() > 0)
            font.setPixelSize(qRound(font.pointSizeF() * m_metrics->logicalDpiY() / 72.0));
        painter.setFont(font);
        painter.drawText(qRound(m_pageNumberAt.x() - QFontMetrics(font, m_metrics.get()).horizontalAdvance(number)),
                         qRound(m_pageNumberAt.y() + view.top()), number);
    }
    painter.restore();
}

bool ReportPages::print(QPagedPaintDevice &device)
{
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    const int count = pageCount();
    // Planned pages printed one after the other: their documents made for
    // several pages at once.
    m_ahead = 16;
    bool printed = true;
    for (int page = 1; page <= count && printed; ++page) {
        if (page > 1 && !device.newPage())
            printed = false;
        else
            paintPage(painter, page);
    }
    m_ahead = 1;
    return painter.end() && printed;
}

} // namespace jux
