#pragma once

// A document as the printer gets it: printed through the real spool path
// into a file standing in for the printer, for comparing with the expected
// printouts written out by hand under tests/.

#include "core/printing/spool_print.h"
#include "core/text/code_page.h"

#include <QFile>
#include <QTemporaryDir>
#include "test_data_dir.h"

namespace jux::test {

struct Printout
{
    PrintResult result;
    QByteArray spool;    // what the spool file holds
    QByteArray device;   // what the printer received
};

inline QByteArray fileContents(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read ") + path.toUtf8() + '>';
    return f.readAll();
}

inline Printout printThrough(const QStringList &document, const QString &spoolFile)
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("lp0"));
    QFile touch(device);
    touch.open(QIODevice::WriteOnly);
    touch.close();
    Printout p;
    p.result = SpoolPrint(document, spoolFile, device, dir.path());
    p.spool = fileContents(dir.filePath(spoolFile));
    p.device = fileContents(device);
    return p;
}

// What a printer file received, one entry per line.
inline QStringList printoutLines(const QString &path)
{
    QStringList lines = fromPrinterBytes(fileContents(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// An expected printout, by its path below tests/ ("domain/expected/x.prn").
inline QByteArray expectedPrintout(const QString &path)
{
    return fileContents(testDataDir() + QStringLiteral("/") + path);
}

} // namespace jux::test
