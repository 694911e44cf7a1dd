/*
 * Draws a report one page at a time as an image scaled to fit the widget, inside a modal dialog
 * whose toolbar turns pages, prints, saves a PDF and closes. The view keeps the image of the page
 * last drawn and redraws it only when the page, the pages or the widget size change. The dialog
 * shows the pages it is given at once; on its first showing it posts finishPages to the event
 * loop, which swaps in the whole report's pages when wholePages is set and counts them. Printing
 * and saving go out through callbacks that the owner sets.
 */
#include "widgets/report_preview.h"

#include "core/report/report_pages.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace jux {

ReportPageView::ReportPageView(ReportPages &pages, QWidget *parent) : QWidget(parent), m_pages(&pages)
{
    setObjectName(QStringLiteral("sayfa"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPageView::setPages(ReportPages &pages)
{
    m_pages = &pages;
    // A count of zero means not counted yet, so the caption shows an ellipsis and Next stays
    // enabled until countPages runs on the new pages.
    m_count = 0;
    // Dropping the image makes the next paint draw from the new pages even when the page number is
    // the same.
    m_image = QImage();
    update();
}

void ReportPageView::setPage(int page)
{
    // Pages are numbered from 1; a zero or negative request lands on the first page.
    m_page = qMax(1, page);
    update();
}

int ReportPageView::countPages()
{
    m_count = m_pages->pageCount();
    // Moves back to the last page when the report turns out shorter than the page shown; setPage
    // lifts a count of 0 to page 1.
    if (m_page > m_count)
        setPage(m_count);
    return m_count;
}

QImage ReportPageView::pageImage(const QSize &area)
{
    // The paper at the largest size that fits, drawn at the device's
    // resolution scaled down, as the printer gets it.
    const QSizeF paper = m_pages->paperSize();
    // The 16 pixels leave an 8-pixel grey border on each side; a 400x600 area and a 200x300 paper
    // give min(384/200, 584/300) = min(1.92, 1.95) = 1.92.
    const qreal scale = qMin((area.width() - 16) / paper.width(), (area.height() - 16) / paper.height());
    // The floor keeps the scale positive when the widget is no wider or taller than the border.
    const QSize size = (paper * qMax(scale, 0.01)).toSize();
    const qreal dpr = devicePixelRatioF();
    // The image is made in device pixels and marked with the ratio, so paintEvent centres it by
    // its device-independent size.
    QImage image(size * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(size.width() / paper.width(), size.height() / paper.height());
    // Shifts the origin by the page margins before paintPage draws the page.
    painter.translate(m_pages->margins().left(), m_pages->margins().top());
    m_pages->paintPage(painter, m_page);
    return image;
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x90, 0x98, 0xa0));
    // Reuses the cached image unless it was dropped by a resize or setPages, or the page changed.
    if (m_image.isNull() || m_imagePage != m_page) {
        m_image = pageImage(size());
        m_imagePage = m_page;
    }
    const QSizeF shown = m_image.deviceIndependentSize();
    const QPointF at((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    painter.drawImage(at, m_image);
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    // A new size needs a new fit, which the next paint draws.
    m_image = QImage();
    QWidget::resizeEvent(event);
}

ReportPreview::ReportPreview(ReportPages &pages, const QString &title, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(title);
    auto *tools = new QToolBar(this);
    // Buttons for a fingertip.
    tools->setIconSize(QSize(32, 32));
    tools->setStyleSheet(QStringLiteral("QToolButton { min-height: 40px; min-width: 40px; padding: 0 8px; }"));
    m_previous = tools->addAction(QStringLiteral("< Önceki"));
    m_previous->setObjectName(QStringLiteral("onceki"));
    m_caption = new QLabel(tools);
    m_caption->setObjectName(QStringLiteral("sayfaNo"));
    m_caption->setMinimumWidth(140);
    m_caption->setAlignment(Qt::AlignCenter);
    tools->addWidget(m_caption);
    m_next = tools->addAction(QStringLiteral("Sonraki >"));
    m_next->setObjectName(QStringLiteral("sonraki"));
    tools->addSeparator();
    QAction *print = tools->addAction(QStringLiteral("Yazdır"));
    print->setObjectName(QStringLiteral("yazdir"));
    QAction *pdf = tools->addAction(QStringLiteral("PDF Kaydet"));
    pdf->setObjectName(QStringLiteral("pdfKaydet"));
    QAction *close = tools->addAction(QStringLiteral("Kapat"));
    close->setObjectName(QStringLiteral("kapat"));

    m_view = new ReportPageView(pages, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_view, 1);

    connect(m_previous, &QAction::triggered, this, [this] { showPage(m_view->page() - 1); });
    connect(m_next, &QAction::triggered, this, [this] { showPage(m_view->page() + 1); });
    connect(print, &QAction::triggered, this, [this] {
        if (printRequested)
            printRequested();
    });
    connect(pdf, &QAction::triggered, this, [this] {
        if (pdfRequested)
            pdfRequested();
    });
    connect(close, &QAction::triggered, this, &QDialog::reject);
    updateCaption();
}

void ReportPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a first showing with uncounted pages starts the layout; m_counting keeps a later
    // showing from posting it again.
    if (m_view->pageCount() > 0 || m_counting)
        return;
    m_counting = true;
    // The first page is drawn with the window; the rest is laid out after,
    // when the page count is worked out.
    QTimer::singleShot(0, this, &ReportPreview::finishPages);
}

void ReportPreview::finishPages()
{
    // Returns at once after the first count, so showPage can call it on every turn.
    if (m_view->pageCount() > 0)
        return;
    if (wholePages) {
        if (ReportPages *whole = wholePages())
            m_view->setPages(*whole);
        // Cleared so the whole report is made at most once; when it gives null, the pages already
        // shown stay and are counted.
        wholePages = nullptr;
    }
    m_view->countPages();
    updateCaption();
}

void ReportPreview::showPage(int page)
{
    // A turn made before the posted call runs finishes the layout first, so the bound uses a real
    // count.
    finishPages();
    m_view->setPage(qBound(1, page, m_view->pageCount()));
    updateCaption();
}

void ReportPreview::updateCaption()
{
    const int count = m_view->pageCount();
    m_caption->setText(count > 0 ? QStringLiteral("Sayfa %1 / %2").arg(m_view->page()).arg(count)
                                 : QStringLiteral("Sayfa %1 / …").arg(m_view->page()));
    m_previous->setEnabled(m_view->page() > 1);
    // Next stays enabled while the count is unknown.
    m_next->setEnabled(count == 0 || m_view->page() < count);
}

} // namespace jux
