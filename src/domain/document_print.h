#pragma once

#include "core/session/session.h"

#include <QString>
#include <QStringList>

namespace jux {

// What became of one printed document, so that the caller can tell the
// person which printer failed.
struct DocumentPrint
{
    QString document;    // the document as the person knows it: "Adisyon"
    QString device;      // the device path it was written to
    bool printed = false;
    QString error;       // why not, in plain English for the log
};

// Saves `lines` to the spool file in the session's working folder and
// writes them to `device`.
DocumentPrint printDocument(Session &s, const QStringList &lines, const QString &spoolFile,
                            const QString &device, const QString &document);

// The same for a sheet printer (SheetPrint): a pause after every line
// through the session's clock, and the person asked for fresh paper through
// its prompts at every page-break marker.
DocumentPrint printSheetDocument(Session &s, const QStringList &lines, const QString &spoolFile,
                                 const QString &device, const QString &document);

// The same for a roll printer that wants a pause before the spool file is
// saved and before the device is closed (SpoolPrintPaused).
DocumentPrint printPausedDocument(Session &s, const QStringList &lines, const QString &spoolFile,
                                  const QString &device, const QString &document);

// The person's message about a document that did not reach its printer,
// naming the printer.
QString printerFailedText(const DocumentPrint &p);

} // namespace jux
