#pragma once

#include <QString>
#include <QStringList>

namespace jux {

class Clock;
class Prompts;

struct PrintResult
{
    // The device took the whole document.
    bool printed = false;
    // Why not, in plain English for the log; empty when printed.
    QString error;
    // The spool file holds the whole document, whatever became of the device.
    bool spooled = false;
    // Why the spool file could not be written (a full disk), for the log;
    // the caller tells the person, whether or not the device took the
    // document.
    QString spoolError;
};

// Prints a roll-printer document. The buffer is saved to spoolDir/spoolFile
// first, in the printer code page with CR LF after every entry, so that what
// was not printed is not lost. A spool file that cannot be written does not
// keep the ticket from its printer: the same bytes go to the device, and
// the result says that the spool file is missing. The lines are written to
// the device, each followed by CR LF. Lines are taken from the spool file's
// bytes, where CR LF, a lone LF and a lone CR all end a line: an entry that
// contains one of them reaches the printer as two lines (PrintMode 0A
// arrives as ESC ! CR LF CR LF). An empty buffer opens and closes the device
// without writing anything.
//
// A device failure never throws and never stops the caller, but it is not
// swallowed either: the result says whether the device got the document, and
// the caller decides what to tell the person and whether to mark anything
// printed.
PrintResult SpoolPrint(const QStringList &buffer, const QString &spoolFile,
                       const QString &devicePath, const QString &spoolDir);

// SpoolPrint for a roll printer that wants a breath around the document:
// bekle(3e-6) before the spool file is saved and again, once the lines are
// written, before the device is closed.
PrintResult SpoolPrintPaused(const QStringList &buffer, const QString &spoolFile,
                             const QString &devicePath, const QString &spoolDir, Clock &clock);

// SpoolPrint for sheet printers: after each line written, a line equal to
// PageBreakMarker ("0x030", nothing more or less) asks the person for fresh
// paper and waits for the confirmation, and then every line, the last one
// included, is followed by a pause of bekle(3e-6) so the slow printer keeps
// up. A device that cannot be opened gets neither prompts nor pauses.
PrintResult SheetPrint(const QStringList &buffer, const QString &spoolFile,
                       const QString &devicePath, const QString &spoolDir, Clock &clock,
                       Prompts &prompts);

} // namespace jux
