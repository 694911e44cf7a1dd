#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace jux {

// Waste: a product that left the kitchen without being sold (booked from
// order entry's "ZAYI" and by a refund whose product is thrown away). One
// Q_Items_zayi row for the product and one Q_Items_mov row per recipe
// component, both of kind "Zayi".

// The product as its waste row names it (Q_ITEMS).
struct WasteProduct
{
    QString KODU;
    QString ADI;
    QString GRUP;
    double SFIYAT = 0;
    double MALIYET = 0;
};

// The product whose code is `kodu`; nullopt when there is none.
std::optional<WasteProduct> readWasteProduct(Database &db, const QString &kodu);

struct WasteEntry
{
    WasteProduct product;
    QString department;   // the department of the product's group in the hall
    double quantity = 0;
    // The waste row's recipe quantity: order entry books 1, a refund 0.
    double BIRIMMIK = 0;
    QString waiter;       // the table's waiter
    QDate tarih;
    QTime saat;
};

// Writes the waste row and the component rows. Runs inside the caller's
// transaction when there is one; otherwise all or nothing on its own.
void bookWaste(Database &db, const WasteEntry &w);

} // namespace jux
