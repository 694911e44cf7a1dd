#include "core/printing/spool_print.h"

#include "core/platform/private_files.h"

#include "core/printing/bekle.h"
#include "core/printing/control_lines.h"
#include "core/printing/device_path.h"
#include "core/session/prompts.h"
#include "core/text/code_page.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <functional>

namespace jux {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

QByteArray spoolBytes(const QStringList &buffer)
{
    QByteArray out;
    for (const QString &line : buffer) {
        out += toPrinterBytes(line);
        out += kLineEnd;
    }
    return out;
}

// CR LF, a lone LF and a lone CR each end a line; a last line without an
// end still counts, an end at the very end opens no further line.
QList<QByteArray> spoolLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(bytes.mid(start, i - start));
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

// What a printer's pace adds to the plain print.
struct Pace
{
    std::function<void()> beforeSave;
    std::function<void(const QByteArray &line)> afterLine;
    std::function<void()> beforeClose;
};

PrintResult print(const QStringList &buffer, const QString &spoolFile,
                  const QString &devicePath, const QString &spoolDir, const Pace &pace)
{
    PrintResult result;
    if (pace.beforeSave)
        pace.beforeSave();

    // The saved file is all or nothing: a half-written spool file would
    // look like a document that was printed short.
    const QString spoolPath = QDir(spoolDir).filePath(spoolFile);
    const QByteArray saved = spoolBytes(buffer);
    QSaveFile spool(spoolPath);
    // A bill's spool file names its customer: owner only.
    if (openPrivate(spool, QIODevice::WriteOnly) && spool.write(saved) == saved.size() && spool.commit())
        result.spooled = true;
    else
        result.spoolError = QStringLiteral("cannot write spool file %1: %2").arg(spoolPath, spool.errorString());

    DeviceOutput device(devicePath, QFileInfo(spoolFile).completeBaseName());
    if (!device.open()) {
        result.error = device.error();
        return result;
    }
    // The lines come from the bytes meant for the spool file, which are
    // exactly what reading it back would give.
    for (const QByteArray &line : spoolLines(saved)) {
        if (!device.write(line + kLineEnd))
            break;
        if (pace.afterLine)
            pace.afterLine(line);
    }
    if (pace.beforeClose)
        pace.beforeClose();
    result.printed = device.close();
    result.error = device.error();
    return result;
}

} // namespace

PrintResult SpoolPrint(const QStringList &buffer, const QString &spoolFile,
                       const QString &devicePath, const QString &spoolDir)
{
    return print(buffer, spoolFile, devicePath, spoolDir, {});
}

PrintResult SpoolPrintPaused(const QStringList &buffer, const QString &spoolFile,
                             const QString &devicePath, const QString &spoolDir, Clock &clock)
{
    WaitCarry carry;
    const auto pause = [&] { bekle(clock, 3e-6, carry); };
    return print(buffer, spoolFile, devicePath, spoolDir, {pause, {}, pause});
}

PrintResult SheetPrint(const QStringList &buffer, const QString &spoolFile,
                       const QString &devicePath, const QString &spoolDir, Clock &clock,
                       Prompts &prompts)
{
    const QByteArray marker = toPrinterBytes(PageBreakMarker());
    WaitCarry carry;
    return print(buffer, spoolFile, devicePath, spoolDir, {{}, [&](const QByteArray &line) {
        if (line == marker)
            prompts.message(QStringLiteral(
                " ONCE YAZICIYA YENI KAGIT TAKINIZ SONRA OK TUSUNA BASINIZ "));
        bekle(clock, 3e-6, carry);
    }, {}});
}

} // namespace jux
