#pragma once

#include "core/session/session.h"
#include "domain/bill_close.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace jux {

// An occupied room as the hotel program keeps it (folioex): the
// reservation and what its guest has paid so far.
struct Folio
{
    double rezno = 0;
    QString odano;
    QString musteriadi;
    double topalacak = 0;
};

// The folio of room `odano`; none when the room is not occupied.
std::optional<Folio> readFolio(Database &db, const QString &odano);

// "Oda Kredi": the current table's bill goes on the folio of the hotel room
// that is the table's customer, and the table is freed. Told "Tanımlı Oda
// Bulunamadı " when the room has no folio; asks "Odayı Krediye Atmak
// istiyor musunuz ?" first. Nothing goes to the fiscal register, no
// closing document prints and no journal row is written. One transaction
// writes the charge on the reservation (folioextra), with the
// reservation's running totals read and written under the lock of the
// room's folio, so that two charges at once add up; one "KREDI" ledger row
// on the hall's account naming the room, the bill register's row and the
// stock movements; and frees the table.
CloseResult roomCharge(Session &s);

// Takes back what bill `adisyon` charged to the hotel rooms `rooms` (the
// rooms its "KREDI" register rows name), for its cancellation, in the
// caller's transaction: the charge rows go from folioextra and the
// reservations' running totals no longer hold them. Returns how many
// charges went.
int withdrawRoomCharges(Database &db, qint64 adisyon, const QStringList &rooms);

} // namespace jux
