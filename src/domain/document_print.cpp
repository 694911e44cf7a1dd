/*
 * Sends document lines to a printer through one of three spool routines. The routine's PrintResult
 * becomes a DocumentPrint that also carries the document's name, its device and its spool
 * location. Each print function holds a Busy guard for its whole run, so the session's busy hook
 * gets true before printing and false afterwards, even when an exception unwinds. The message
 * functions then read only the DocumentPrint.
 */
#include "domain/document_print.h"

#include "core/printing/spool_print.h"

#include <QDir>

namespace jux {

namespace {

// The wait cursor for as long as a document is on its way to the printer.
class Busy
{
public:
    explicit Busy(Session &s) : m_busy(s.busy)
    {
        // The hook may be empty, and then the cursor is left as it is.
        if (m_busy)
            m_busy(true);
    }
    ~Busy()
    {
        if (m_busy)
            m_busy(false);
    }
    // Not copyable, so that a copy cannot call the hook with false a second time.
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    // A copy: the session's hook may be replaced while the document prints.
    const std::function<void(bool)> m_busy;
};

DocumentPrint described(const Session &s, const PrintResult &r, const QString &spoolFile, const QString &device,
                        const QString &document)
{
    DocumentPrint p;
    p.document = document;
    p.device = device;
    p.printed = r.printed;
    p.error = r.error;
    p.spoolFile = spoolFile;
    // The folder comes from the session at reporting time, not from the print result.
    p.spoolDir = s.devices.spoolDir;
    p.spooled = r.spooled;
    p.spoolError = r.spoolError;
    return p;
}

} // namespace

DocumentPrint printDocument(Session &s, const QStringList &lines, const QString &spoolFile,
                            const QString &device, const QString &document)
{
    const Busy busy(s);
    const PrintResult r = SpoolPrint(lines, spoolFile, device, s.devices.spoolDir);
    return described(s, r, spoolFile, device, document);
}

DocumentPrint printSheetDocument(Session &s, const QStringList &lines, const QString &spoolFile,
                                 const QString &device, const QString &document)
{
    const Busy busy(s);
    const PrintResult r = SheetPrint(lines, spoolFile, device, s.devices.spoolDir, *s.clock, *s.prompts);
    return described(s, r, spoolFile, device, document);
}

DocumentPrint printPausedDocument(Session &s, const QStringList &lines, const QString &spoolFile,
                                  const QString &device, const QString &document)
{
    const Busy busy(s);
    const PrintResult r = SpoolPrintPaused(lines, spoolFile, device, s.devices.spoolDir, *s.clock);
    return described(s, r, spoolFile, device, document);
}

QString printerFailedText(const DocumentPrint &p)
{
    // A blank device path means the hall has no printer chosen, and that message takes the place
    // of the unreachable-printer one.
    if (p.device.trimmed().isEmpty())
        return QStringLiteral("%1 yazdırılamadı: Salon Tanımlarında yazıcı seçilmemiş  !").arg(p.document);
    return QStringLiteral("%1 yazdırılamadı: %2 yazıcısına ulaşılamıyor  !").arg(p.document, p.device.trimmed());
}

QString spoolFailedText(const QString &spoolDir, const QString &spoolFile)
{
    return QStringLiteral("%1 yazdırma dosyası kaydedilemedi (klasör %2; disk dolu olabilir)")
        .arg(spoolFile, QDir(spoolDir).absolutePath());
}

QString printProblemText(const DocumentPrint &p)
{
    QStringList problems;
    if (!p.printed)
        problems << printerFailedText(p);
    if (!p.spooled)
        problems << spoolFailedText(p.spoolDir, p.spoolFile);
    // When both steps fail the result has two lines; when the document printed and was saved it is
    // an empty string.
    return problems.join(u'\n');
}

} // namespace jux
