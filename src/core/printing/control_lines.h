#pragma once

#include <QString>
#include <QStringList>

namespace jux {

// The ESC/POS control lines the layouts put into a document. A document is a
// QStringList with one entry per printed line; each control line is an entry
// of its own and, like any line, reaches the printer followed by CR LF. The
// entries hold the control bytes as code points below 0x80, which the
// printer code page passes through unchanged.
//
// Some look incomplete and are meant so: PrintModeBare carries no mode byte
// (the printer takes the CR that ends the line as one) and FeedBare no count.
// The printed documents depend on these exact bytes.

// ESC ! n: select print mode (the layouts use 08, 0A, 0B, 0C, 0E, 10, 11, 14,
// 18, 1A and 30). Mind 0A: it is a line feed, so the device receives ESC !,
// CR LF and then an empty line.
QString PrintMode(quint8 n);
QString PrintModeBare();   // ESC !
QString EscBare();         // ESC
QString Cut();             // ESC i
QString FeedBare();        // ESC e
QString Feed5();           // ESC e '5'
QString FeedD3();          // ESC d '3'
QString PageSetup();       // ESC C 03 02 03 (kitchen and expediter tickets)
QString DrawerKick();      // ESC p '0' '7' 'y': opens the cash drawer
QString DrawerPulse0();    // ESC p '0' 'd'
QString DrawerPulse1();    // ESC p '1' 'd'

// Where a sheet document wants fresh paper. It is printed as these five
// characters; SheetPrint stops after it until the person confirms.
QString PageBreakMarker(); // "0x030"

// The three entries that end every roll-printer document:
// PrintModeBare, EscBare, Cut.
QStringList CutTrailer();
void appendCutTrailer(QStringList &buffer);

} // namespace jux
