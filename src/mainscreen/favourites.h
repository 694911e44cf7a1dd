#pragma once

#include "core/session/session.h"
#include "mainscreen/shortcut_line.h"

#include <QList>

namespace jux {

// A card of the favourites page ("HIZLI SATIŞ"): a product marked ENHIT.
struct FavouriteProduct
{
    QString ADI;
    double SFIYAT = 0;
    QString grup;
    QString kodu;
    double MALIYET = 0;
};

// The favourite products, in Turkish alphabetical order of their names.
QList<FavouriteProduct> readFavourites(Database &db);

// A click on a favourite card: one of the product at its base price on the
// current table, in the waiter's name of the table, sent to the kitchen at
// once. A free table is opened first, as a click on the map opens it
// (waiter's code, covers), unless a waiter was accepted for it already, and
// gets its waiter and arrival time. Nothing happens when no table is
// current, the card has no product code, or the waiter's code is cancelled.
ShortcutResult DBAdvCardList1Click(Session &s, const FavouriteProduct &card);

} // namespace jux
