/*
 * Loads a named report template, fills it with report data into a text document and shows that
 * document in an A4 print preview, or hands it to the `previewed` handler when one is set.
 * LoadFromFile must succeed before ShowReport, which otherwise only tells that no template is
 * loaded. Failures go through tell, which uses the session's prompts when there are any and a
 * plain message window otherwise. The preview's toolbar gets larger buttons plus PDF export and
 * close actions; the PDF goes to a file the person picks, starting in the spool folder.
 */
#include "startup/report_component.h"

#include "startup/task_dialog_window.h"

#include "core/session/session.h"
#include "startup/screen_placement.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>

namespace jux {

ReportComponent::ReportComponent(QWidget *owner, const QString &name) : QObject(owner), m_owner(owner)
{
    setObjectName(name);
}

bool ReportComponent::LoadFromFile(const QString &templateName)
{
    // Without a session, templates are looked for in a relative reports folder.
    const QString folder = m_session ? m_session->devices.reportsDir : QStringLiteral("reports");
    QString error;
    ReportTemplate loaded;
    // A failed load leaves the earlier template in place, so a later ShowReport still uses it.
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
    const std::unique_ptr<QTextDocument> document = reportDocument(m_template, data, &error);
    if (!document) {
        tell(error);
        return false;
    }
    // With a handler set, no dialog opens; the handler gets the rendered document instead.
    if (previewed)
        previewed(*document);
    else
        preview(*document, m_template.name);
    return true;
}

void ReportComponent::ShowDocument(QTextDocument &document, const QString &title)
{
    if (previewed)
        previewed(document);
    else
        preview(document, title);
}

void ReportComponent::tell(const QString &text)
{
    if (m_session && m_session->prompts)
        m_session->prompts->message(text);
    else
        TaskDialogWindow::message(m_owner, QStringLiteral("JuxPOS"), text);
}

void ReportComponent::preview(QTextDocument &document, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, m_owner);
    dialog.setObjectName(previewName());
    dialog.setWindowTitle(title);
    // The document is captured by reference; exec below blocks until the dialog closes, so the
    // document outlives every repaint.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [&document](QPrinter *p) { document.print(p); });
    if (QToolBar *tools = dialog.findChild<QToolBar *>()) {
        // Buttons for a fingertip, and the PDF export beside printing.
        tools->setIconSize(QSize(32, 32));
        tools->setStyleSheet(QStringLiteral("QToolButton { min-height: 40px; min-width: 40px; }"));
        QAction *pdf = tools->addAction(QStringLiteral("PDF Kaydet"));
        pdf->setObjectName(QStringLiteral("pdfKaydet"));
        connect(pdf, &QAction::triggered, &dialog, [this, &document, &dialog, title] { savePdf(document, &dialog, title); });
        // Without a window manager the preview has no close box.
        QAction *close = tools->addAction(QStringLiteral("Kapat"));
        close->setObjectName(QStringLiteral("kapat"));
        connect(close, &QAction::triggered, &dialog, &QDialog::reject);
    }
    coverScreen(&dialog);
    dialog.exec();
}

void ReportComponent::savePdf(QTextDocument &document, QWidget *over, const QString &title)
{
    const QString folder = m_session ? m_session->devices.spoolDir : QDir::currentPath();
    const QString path = QFileDialog::getSaveFileName(over, QStringLiteral("PDF Olarak Kaydet"),
                                                      QDir(folder).filePath(title + QStringLiteral(".pdf")),
                                                      QStringLiteral("PDF (*.pdf)"));
    // An empty path means the save dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    if (!writeReportPdf(document, path, &error))
        tell(error);
}

} // namespace jux
