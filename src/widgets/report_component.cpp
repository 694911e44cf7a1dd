#include "widgets/report_component.h"

#include "widgets/report_preview.h"
#include "widgets/report_printing.h"
#include "widgets/task_dialog_window.h"

#include "core/report/report_pages.h"
#include "core/session/session.h"
#include "widgets/screen_placement.h"

#include <QDir>
#include <QFileDialog>
#include <QTextDocument>

namespace jux {

ReportComponent::ReportComponent(QWidget *owner, const QString &name) : QObject(owner), m_owner(owner)
{
    setObjectName(name);
}

bool ReportComponent::LoadFromFile(const QString &templateName)
{
    const QString folder = m_session ? m_session->devices.reportsDir : QStringLiteral("reports");
    QString error;
    ReportTemplate loaded;
    if (!loadReportTemplate(folder, templateName, &loaded, &error)) {
        tell(error);
        return false;
    }
    m_template = loaded;
    return true;
}

bool ReportComponent::ShowReport(const ReportData &data)
{
    if (!m_template.isLoaded()) {
        tell(QStringLiteral("Rapor şablonu yüklenmedi."));
        return false;
    }
    QString error;
    // A long report shows its first page from a document made for it, and
    // its whole document once that page is on the screen.
    const bool firstPageFirst = !previewed && isLongReport(m_template, data);
    std::unique_ptr<QTextDocument> document = firstPageFirst ? reportFirstPage(m_template, data, &error)
                                                             : reportDocument(m_template, data, &error);
    if (!document) {
        tell(error);
        return false;
    }
    if (previewed) {
        previewed(*document);
        return true;
    }
    // The preview lays out the document itself: no copy of a long report.
    ReportPages pages(std::move(document));
    std::unique_ptr<ReportPages> whole;
    std::function<ReportPages *()> wholePages;
    if (firstPageFirst)
        wholePages = [this, &data, &whole]() -> ReportPages * {
            if (!whole) {
                // Its pages planned from the data; a report the plan does
                // not know how to cut is laid out whole.
                QString error;
                whole = ReportPages::planned(m_template, data, &error);
                if (!whole && error.isEmpty()) {
                    std::unique_ptr<QTextDocument> all = reportDocument(m_template, data, &error);
                    if (all)
                        whole = std::make_unique<ReportPages>(std::move(all));
                }
                if (!whole) {
                    tell(error);
                    return nullptr;
                }
            }
            return whole.get();
        };
    preview(pages, wholePages, m_template.name);
    return true;
}

void ReportComponent::ShowDocument(QTextDocument &document, const QString &title)
{
    if (previewed) {
        previewed(document);
        return;
    }
    ReportPages pages(document);
    preview(pages, {}, title);
}

void ReportComponent::tell(const QString &text)
{
    if (m_session && m_session->prompts)
        m_session->prompts->message(text);
    else
        TaskDialogWindow::message(m_owner, QStringLiteral("JuxPOS"), text);
}

void ReportComponent::preview(ReportPages &shown, const std::function<ReportPages *()> &wholePages,
                              const QString &title)
{
    ReportPreview dialog(shown, title, m_owner);
    dialog.setObjectName(previewName());
    // Printed and saved are the whole report's pages.
    auto whole = [&shown, wholePages]() -> ReportPages * { return wholePages ? wholePages() : &shown; };
    dialog.wholePages = wholePages;
    dialog.printRequested = [this, whole, title] {
        QString error;
        if (ReportPages *pages = whole(); pages && !printReportPages(*pages, title, &error))
            tell(error);
    };
    dialog.pdfRequested = [this, whole, &dialog, title] {
        if (ReportPages *pages = whole())
            savePdf(*pages, &dialog, title);
    };
    coverScreen(&dialog);
    dialog.exec();
}

void ReportComponent::savePdf(ReportPages &pages, QWidget *over, const QString &title)
{
    const QString folder = m_session ? m_session->devices.spoolDir : QDir::currentPath();
    const QString path = QFileDialog::getSaveFileName(over, QStringLiteral("PDF Olarak Kaydet"),
                                                      QDir(folder).filePath(title + QStringLiteral(".pdf")),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!writeReportPdf(pages, path, &error))
        tell(error);
}

} // namespace jux
