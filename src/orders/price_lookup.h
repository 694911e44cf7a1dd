#pragma once

#include "core/db/database.h"

#include <QString>
#include <optional>

namespace jux {

class Query;

// The four price levels of a product; a level without a price is empty.
struct ProductPrices
{
    std::optional<double> SFIYAT = 0.0;
    std::optional<double> sfiyat2 = 0.0;
    std::optional<double> sfiyat3 = 0.0;
    std::optional<double> sfiyat4 = 0.0;
};

// A number as order entry keeps it in its texts: the shortest text that
// reads back as the same value, with "." as the decimal point.
QString numberText(double value);

// The unit-price text (`fiy`) for the hall's price level. A level other
// than 1 to 4 leaves `current` as it is; a level the product has no price
// at gives an empty text. A price of 0 reads "0.00": "0" is kept for "no
// price found", which order entry refuses with a message, as it refuses an
// empty price, whereas a product priced 0 is refused silently unless it is
// a fixed menu.
QString priceText(const ProductPrices &prices, double fiyattipi, const QString &current);

// The product row as adding a line uses it before its transaction (which
// reads it again): whether options are asked, the daily limit, whether it
// is a fixed menu, and this terminal's `kritik` flag, which makes daily
// limits count here.
struct SoldProduct
{
    QString KODU;
    double MALIYET = 0;
    bool secenek = false;
    double BGNSAT = 0;
    bool fixmenu = false;
    bool kritik = false;
};

// What the price lookup of a chosen product leaves: the unit-price text,
// the product code the options window lists options for, and the product
// row, which order entry hands to the add instead of it being read again.
struct PriceLookup
{
    QString fiy;
    QString KODU;
    std::optional<SoldProduct> product;
};

// Looks up the sold product named `urun` in `grup` at the price level of
// `hall`, with the `kritik` flag of `terminal`, in one statement. Nothing
// happens (no value) for the name "0". A product that is not found gives
// the price "0"; a lookup that fails throws DbError, since "no price" would
// send the person to the price settings for a product whose price is there.
std::optional<PriceLookup> lookupPrice(Database &db, const QString &hall, const QString &grup, const QString &urun,
                                       const QString &currentFiy, const QString &terminal = QString());

// The product row as an add uses it, from a statement that read
// soldProductColumns (Q_ITEMS) and the `add_kritik` column.
SoldProduct soldProductAt(const Query &q);

// The Q_ITEMS columns soldProductAt reads, and the terminal's `kritik` as
// `add_kritik` (parameter :clnum), for a SELECT from Q_ITEMS.
QString soldProductColumns();

} // namespace jux
