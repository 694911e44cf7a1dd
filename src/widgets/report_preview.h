#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

class QAction;
class QLabel;

namespace jux {

class ReportPages;

// One page of a report drawn to fit the widget, white paper on grey.
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPageView(ReportPages &pages, QWidget *parent = nullptr);

    // Shows these pages from now on (the whole report after its first page).
    void setPages(ReportPages &pages);

    // The pages shown.
    ReportPages &pages() const { return *m_pages; }

    int page() const { return m_page; }
    void setPage(int page);
    // The pages counted so far: 0 until the whole report is laid out.
    int pageCount() const { return m_count; }
    // Lays out the rest of the report: the page count.
    int countPages();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage pageImage(const QSize &size);

    ReportPages *m_pages;
    int m_page = 1;
    int m_count = 0;
    QImage m_image;   // the page as last drawn, at the widget's size
    int m_imagePage = 0;
};

// The print preview of a report: its first page as soon as it is laid
// out, the rest laid out once the first is on the screen; the person turns
// the pages, prints the report or saves it as a PDF file, and closes the
// preview with its own button (a kiosk has no close box). A long report
// shows the first page of a document made for it (reportFirstPage) and
// then the pages `wholePages` makes.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(ReportPages &pages, const QString &title, QWidget *parent = nullptr);

    ReportPageView *view() const { return m_view; }

    // The whole report's pages, made once the first page is shown; unset
    // when the pages given are the whole report.
    std::function<ReportPages *()> wholePages;
    std::function<void()> printRequested;
    std::function<void()> pdfRequested;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPage(int page);
    void finishPages();
    void updateCaption();

    ReportPageView *m_view = nullptr;
    QLabel *m_caption = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    bool m_counting = false;
};

} // namespace jux
