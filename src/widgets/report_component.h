#pragma once

#include "core/report/report_render.h"

#include <QObject>
#include <functional>

class QDateTime;
class QTextDocument;
class QWidget;

namespace jux {

class ReportPages;
struct Session;

// Where "PDF Kaydet" writes a report titled `title` at `at`: the folder's
// "rapor" folder, the title made a file name with the date and time, and a
// number after it when that file is there already.
QString reportPdfPath(const QString &folder, const QString &title, const QDateTime &at);

// A window's report component: the main screen's `bexo` and each report
// window's own. A report is shown by loading its template by name
// (LoadFromFile, from the session's reports folder, replacing the one
// loaded before) and then showing it with its datasets (ShowReport): the
// filled template opens in a modal print preview covering the screen
// (ReportPreview: its first page as soon as that is laid out), from which
// the person prints it on the default printer or saves it as a PDF file.
//
// A template that is missing or wrong is told to the person, naming the
// file, and nothing is previewed.
//
// Tests take the rendered document through `previewed` instead of the
// modal preview.
class ReportComponent : public QObject
{
    Q_OBJECT

public:
    ReportComponent(QWidget *owner, const QString &name);

    void setSession(Session *session) { m_session = session; }

    bool LoadFromFile(const QString &templateName);
    bool ShowReport(const ReportData &data);

    // A document made elsewhere (a grid's printout), previewed as a report
    // is, under `title`.
    void ShowDocument(QTextDocument &document, const QString &title);

    // The template last loaded (empty before the first).
    const ReportTemplate &loaded() const { return m_template; }

    // When set, receives the document in place of the preview.
    std::function<void(QTextDocument &)> previewed;

    // The object name of the preview dialog.
    static QString previewName() { return QStringLiteral("rapor_onizleme"); }

private:
    void tell(const QString &text);
    void preview(ReportPages &shown, const std::function<ReportPages *()> &wholePages, const QString &title);
    void savePdf(ReportPages &pages, const QString &title);

    QWidget *m_owner = nullptr;
    Session *m_session = nullptr;
    ReportTemplate m_template;
};

} // namespace jux
