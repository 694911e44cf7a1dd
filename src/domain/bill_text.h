#pragma once

#include "domain/customer_account.h"
#include "domain/hall_settings.h"

#include <QString>
#include <QStringList>

namespace jux {

// Text pieces that the bills and the closing documents share.

// An address as the bills print it: consecutive pieces of 33 characters
// (1-33, 34-66, ...) of at most its first 250 characters, so eight pieces
// at most, the last one holding characters 232 to 250.
QStringList addressPieces(const QString &adres);

// The customer block of a bill: "<nameLabel><name>", and with the hall's
// `cariadres` "<addressLabel><phone>" followed by the address pieces, each
// as "+ <piece>". Names and address are folded; the phone is printed as it
// is.
QStringList customerBlock(const CustomerAccount &cari, bool cariadres, const QString &nameLabel,
                          const QString &addressLabel);

// The hall's header block: only when `caption1` is not empty, the control
// line `open`, caption1 and caption2 (when not empty) folded, and the
// control lines `close`.
QStringList captionBlock(const HallSettings &salon, const QString &open, const QStringList &close = {});

// A text right-aligned in `width` columns; a longer text is printed whole.
QString rightIn(const QString &text, int width);

} // namespace jux
