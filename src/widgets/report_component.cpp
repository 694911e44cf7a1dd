#include "widgets/report_component.h"

#include "widgets/report_preview.h"
#include "widgets/report_printing.h"
#include "widgets/task_dialog_window.h"

#include "core/platform/private_files.h"
#include "core/report/report_pages.h"
#include "core/session/session.h"
#include "widgets/screen_placement.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

namespace jux {

namespace {

// What a report calls itself: the text of its first heading ("Günlük Kdv
// Tutarları"), which names its preview and its PDF file; `fallback` for a
// report without one.
QString reportHeading(const QTextDocument &document, const QString &fallback)
{
    int looked = 0;
    for (QTextBlock b = document.begin(); b.isValid() && looked < 20; b = b.next(), ++looked)
        if (b.blockFormat().headingLevel() > 0 && !b.text().trimmed().isEmpty())
            return b.text().simplified();
    return fallback;
}

} // namespace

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
    const QString title = reportHeading(*document, m_template.name);
    ReportPages pages(std::move(document));
    std::unique_ptr<ReportPages> whole;
    std::function<ReportPages *()> wholePages;
    if (firstPageFirst)
        wholePages = [this, &data, &whole]() -> ReportPages * {
            if (!whole) {
                QString error;
                whole = ReportPages::ofReport(m_template, data, &error);
                if (!whole) {
                    tell(error);
                    return nullptr;
                }
            }
            return whole.get();
        };
    preview(pages, wholePages, title);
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
    dialog.pdfRequested = [this, whole, title] {
        if (ReportPages *pages = whole())
            savePdf(*pages, title);
    };
    coverScreen(&dialog);
    dialog.exec();
}

QString reportPdfPath(const QString &folder, const QString &title, const QDateTime &at)
{
    // The title as a file name: letters, digits, blanks and dashes; what
    // a folder path or another system would take otherwise becomes "_".
    QString name;
    for (const QChar c : title.simplified())
        name += (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_') ? c : QChar(u'_');
    if (name.trimmed().isEmpty())
        name = QStringLiteral("rapor");
    name += at.toString(QStringLiteral("_yyyyMMdd_HHmmss"));
    const QDir dir(QDir(folder).filePath(QStringLiteral("rapor")));
    QString path = dir.filePath(name + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2.pdf").arg(name).arg(n));
    return path;
}

void ReportComponent::savePdf(ReportPages &pages, const QString &title)
{
    // A touch terminal has no file dialog to type a path into: the file
    // goes to the terminal's "rapor" folder under the report's title and
    // the time, and the person is told where, as a backup is.
    const QString folder = m_session ? m_session->devices.spoolDir : QDir::currentPath();
    const QDateTime now = m_session && m_session->clock ? m_session->clock->now() : QDateTime::currentDateTime();
    const QString path = reportPdfPath(folder, title, now);
    QString error;
    if (!makePrivateFolder(QFileInfo(path).absolutePath()))
        error = QStringLiteral("PDF dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(path));
    if (!error.isEmpty() || !writeReportPdf(pages, path, &error)) {
        tell(error);
        return;
    }
    const QFileInfo saved(path);
    tell(QStringLiteral("PDF Kaydedildi\nKlasör: %1\nDosya: %2")
             .arg(QDir::toNativeSeparators(saved.absolutePath()), saved.fileName()));
}

} // namespace jux
