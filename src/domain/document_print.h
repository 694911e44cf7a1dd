#pragma once

#include "core/session/session.h"

#include <QString>
#include <QStringList>

namespace jux {

// What became of one printed document, so that the caller can tell the
// person which printer failed and which spool file is missing.
struct DocumentPrint
{
    QString document;    // the document as the person knows it: "Adisyon"
    QString device;      // the device path it was written to
    bool printed = false;
    QString error;       // why not, in plain English for the log
    QString spoolFile;   // the spool file's name ("c350.txt")
    QString spoolDir;    // the working folder it goes to
    bool spooled = true; // the spool file holds the document
    QString spoolError;  // why not, for the log
};

// Saves `lines` to the spool file in the session's working folder and
// writes them to `device`. The person sees the wait cursor meanwhile
// (Session::busy).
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

// The person's message about a spool file that could not be saved (a full
// disk, a folder that went away), naming the file and the folder.
QString spoolFailedText(const QString &spoolDir, const QString &spoolFile);

// Everything the person must hear about `p`, one message a line: the
// printer that did not take it, the spool file that was not saved. Empty
// when the document printed and was saved.
QString printProblemText(const DocumentPrint &p);

} // namespace jux
