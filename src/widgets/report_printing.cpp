/*
 * Sends a report's pages to the default printer. The printer takes the report's page layout and
 * resolution; when it keeps that resolution, the pages print as laid out, otherwise they are
 * remade for the printer's own layout and resolution first. Each failure writes the person's
 * message into error.
 */
#include "widgets/report_printing.h"

#include "core/report/report_pages.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace jux {

bool printReportPages(ReportPages &pages, const QString &title, QString *error)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        *error = QStringLiteral("Rapor yazdırılamadı: bu bilgisayarda varsayılan yazıcı tanımlı değil.");
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setPageLayout(reportPageLayout());
    printer.setResolution(kReportResolution);
    bool printed = false;
    // The resolution is read back because the printer may not keep the one that was set.
    if (printer.resolution() == kReportResolution) {
        printed = pages.print(printer);
    } else {
        // A printer of another resolution gets the pages laid out for it.
        std::unique_ptr<ReportPages> own = pages.remade(printer.pageLayout(), printer.resolution());
        printed = own && own->print(printer);
    }
    if (!printed) {
        *error = QStringLiteral("Rapor yazıcıya gönderilemedi: %1").arg(info.printerName());
        return false;
    }
    return true;
}

} // namespace jux
