#pragma once

#include <QByteArray>
#include <QString>

namespace jux {

// Printers get Windows-1254, the one single-byte Turkish code page of the
// system: spool files and device output are written in it, and nothing else
// is. The table is our own so that the bytes never depend on which codecs
// the machine's Qt or ICU happens to offer.
//
// A character that has no byte in the code page becomes '?'. The seven byte
// values the code page leaves unassigned (81, 8D, 8E, 8F, 90, 9D, 9E) stand
// for the C1 controls of the same number, as Windows itself reads them, so
// every byte survives a round trip through text.
QByteArray toPrinterBytes(const QString &text);
QString fromPrinterBytes(const QByteArray &bytes);

} // namespace jux
