#pragma once

#include "core/report/report_data.h"

#include <QString>
#include <functional>
#include <memory>

class QTextDocument;
class QTextTable;

namespace jux {

// A report template: reports/NAME.html, an HTML page with Mustache tags,
// loaded by the name its window knows it by ("kasiyer", "112013").
//
// What a template sees (every value already a text in the Turkish formats):
//   {{#kasa}} ... {{/kasa}}          the rows of dataset "kasa", each field by
//                                     its lower-case name: {{hesadi}} {{borc}}
//   {{^kasa}} ... {{/kasa}}          shown when "kasa" has no rows
//   {{toplamlar.kasa.borc}}          the sum of a numeric field over all rows;
//   {{toplamlar.kasa.kayit_sayisi}}  and the number of rows
//   {{#gruplar.kasa}} ... {{/gruplar.kasa}}
//                                     the groups of a dataset with groupBy: the
//                                     group fields, {{#satirlar}} its rows and
//                                     {{toplamlar.borc}} its sums
//   inside a master row, {{#detail}} ... {{/detail}} its detail rows and
//                                     {{toplamlar.detail.tutar}} their sums
//   {{> _stil}}                       the partial reports/_stil.html
// Amounts read "#,##0.00" ("1.234,50"); bill numbers, quantities, keys and
// counts the number itself ("1234", "1,5"); dates "dd.MM.yyyy", with
// " HH:mm:ss" when they carry a time of day. Values are HTML-escaped.
struct ReportTemplate
{
    QString name;   // "kasiyer"
    QString path;   // the file it was read from
    QString text;   // its HTML with Mustache tags

    bool isLoaded() const { return !path.isEmpty(); }
};

// The template file of a report name within `folder`.
QString reportTemplatePath(const QString &folder, const QString &name);

// Reads `folder`/NAME.html. False with the person's message, naming the
// file, when it is missing or unreadable.
bool loadReportTemplate(const QString &folder, const QString &name, ReportTemplate *out, QString *error);

// The template filled with the datasets: an HTML page. False with the
// person's message (the template's file and what is wrong in it) when the
// template or one of its partials cannot be used.
bool renderReportHtml(const ReportTemplate &report, const ReportData &data, QString *html, QString *error);

// The page as a document to preview, print or export.
std::unique_ptr<QTextDocument> reportDocument(const QString &html);

// The template filled with the datasets, made straight into a document: the
// same page as reportDocument(renderReportHtml(...)), but the rows of a row
// section ({{#kasa}}<tr>...</tr>{{/kasa}}, cells of text and the row's
// fields) are put into the table cell by cell rather than written out as
// HTML and read back, which is what a long report spends its time on.
// Null with the person's message when the template cannot be used.
std::unique_ptr<QTextDocument> reportDocument(const ReportTemplate &report, const ReportData &data, QString *error);

// A document whose first page is the first page of reportDocument's, made
// in a fraction of the time for a long report: each section straight into
// the document keeps its first rows, more than a page holds, and the rows
// that make its columns as wide as the whole section does; sums and counts
// are those of every row. What a preview shows while the whole document
// is made and laid out.
std::unique_ptr<QTextDocument> reportFirstPage(const ReportTemplate &report, const ReportData &data, QString *error);
// Whether some section has more rows than reportFirstPage keeps.
bool isLongReport(const ReportTemplate &report, const ReportData &data);

// A row section straight into the document, one of its lists: which
// dataset, and which of its rows, in order.
struct ReportRowSection
{
    const ReportDataset *dataset = nullptr;
    QList<int> rows;
};
// Where a document holds the rows it kept of a section (`section` counts
// the sections with rows in the order the context makes them): `count`
// table rows from `firstRow` of `table`; none kept, its one empty row.
struct ReportFilledRows
{
    int section = 0;
    QTextTable *table = nullptr;
    int firstRow = 0;
    int count = 0;
    // The text a cell of the section's table row shows for a row of its
    // dataset.
    std::function<QString(int dataRow, int column)> text;
    // Per column, the dataset field that is all the cell shows, else -1.
    QList<int> soleFields;
};
// Which rows of section `section` (positions in `rows`, ascending) a
// document keeps.
using ReportRowPick = std::function<QList<int>(int section, const QList<int> &rows)>;
// The document of reportDocument with only the rows `pick` keeps of each
// section (without one and with `firstRows`, those first rows of each and
// the widest, as reportFirstPage keeps); `sections` gets every section's rows and `filled` where the
// document holds those kept. Null when the template cannot be used (with
// the message) or a section is not straight into the document (no message).
std::unique_ptr<QTextDocument> reportRowsDocument(const ReportTemplate &report, const ReportData &data,
                                                  const ReportRowPick &pick, QList<ReportRowSection> *sections,
                                                  QList<ReportFilledRows> *filled, QString *error, int firstRows = 0);

// The row sections of the template whose rows go straight into the
// document with these datasets, by name, sorted; the others are written
// as HTML.
QStringList directRowSections(const ReportTemplate &report, const ReportData &data);

// Writes the document as an A4 PDF file. False with the person's message,
// naming the file, when it cannot be written.
bool writeReportPdf(QTextDocument &document, const QString &path, QString *error);
// The same pages from pages already laid out (what a preview shows):
// nothing is laid out again.
class ReportPages;
bool writeReportPdf(ReportPages &pages, const QString &path, QString *error);

} // namespace jux
