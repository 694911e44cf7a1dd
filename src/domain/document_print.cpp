#include "domain/document_print.h"

#include "core/printing/spool_print.h"

namespace jux {

DocumentPrint printDocument(Session &s, const QStringList &lines, const QString &spoolFile,
                            const QString &device, const QString &document)
{
    const PrintResult r = SpoolPrint(lines, spoolFile, device, s.devices.spoolDir);
    return DocumentPrint{document, device, r.printed, r.error};
}

DocumentPrint printSheetDocument(Session &s, const QStringList &lines, const QString &spoolFile,
                                 const QString &device, const QString &document)
{
    const PrintResult r = SheetPrint(lines, spoolFile, device, s.devices.spoolDir, *s.clock, *s.prompts);
    return DocumentPrint{document, device, r.printed, r.error};
}

DocumentPrint printPausedDocument(Session &s, const QStringList &lines, const QString &spoolFile,
                                  const QString &device, const QString &document)
{
    const PrintResult r = SpoolPrintPaused(lines, spoolFile, device, s.devices.spoolDir, *s.clock);
    return DocumentPrint{document, device, r.printed, r.error};
}

QString printerFailedText(const DocumentPrint &p)
{
    if (p.device.trimmed().isEmpty())
        return QStringLiteral("%1 yazdırılamadı: Salon Tanımlarında yazıcı seçilmemiş  !").arg(p.document);
    return QStringLiteral("%1 yazdırılamadı: %2 yazıcısına ulaşılamıyor  !").arg(p.document, p.device.trimmed());
}

} // namespace jux
