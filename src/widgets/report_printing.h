#pragma once

#include <QString>

namespace jux {

class ReportPages;

// Prints a report's pages on this computer's default printer, A4 as
// previewed, under `title` in the printer's queue. False with the
// person's message, naming the printer, when there is none or it does not
// take the document.
bool printReportPages(ReportPages &pages, const QString &title, QString *error);

} // namespace jux
