#include "domain/document_print.h"

#include "core/printing/spool_print.h"

namespace jux {

DocumentPrint printDocument(Session &s, const QStringList &lines, const QString &spoolFile,
                            const QString &device, const QString &document)
{
    const PrintResult r = SpoolPrint(lines, spoolFile, device, s.devices.spoolDir);
    return DocumentPrint{document, device, r.printed, r.error};
}

QString printerFailedText(const DocumentPrint &p)
{
    if (p.device.trimmed().isEmpty())
        return QStringLiteral("%1 yazdırılamadı: Salon Tanımlarında yazıcı seçilmemiş  !").arg(p.document);
    return QStringLiteral("%1 yazdırılamadı: %2 yazıcısına ulaşılamıyor  !").arg(p.document, p.device.trimmed());
}

void dikkat(Session &s, const QString &text)
{
    TaskDialog d;
    d.title = QStringLiteral("D İ K K A T . . .");
    d.icon = TaskDialog::Icon::Warning;
    d.instruction = text;
    d.buttons = {{QStringLiteral("Tamam"), 1}};
    d.defaultResult = 1;
    s.prompts->taskDialog(d);
}

} // namespace jux
