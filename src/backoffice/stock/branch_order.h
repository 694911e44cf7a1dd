#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QList>
#include <QString>

namespace jux {

// One line of the order basket, held in memory until "Onayla".
struct BasketRow
{
    QDate tarih;
    QString kodu;
    QString adi;
    QString birim;
    double birimagr = 0;   // "B.Miktar"
    double adet = 0;
    double afiyat = 0;
};

// What the answer to "Miktar Giriniz" means.
enum class QuantityAnswer {
    Accepted,
    NotPositive,   // "MIKTAR HATALI"
    NotANumber,    // nothing typed: ignored; anything else: orderQuantityRefusal
};

// Reads the typed quantity (decimal point or comma) with the number
// checker, as a line's quantity; `quantity` holds it when accepted.
QuantityAnswer readOrderQuantity(const QString &typed, double *quantity);
// The number checker's words for a typed quantity it refuses.
QString orderQuantityRefusal(const QString &typed);
QString quantityWrongText();

// The basket row for the stock item `kodu` ordered on `day`; false when the
// item is not a stock item (STOK 1 or MALZ 1).
bool basketRowFor(Database &db, const QString &kodu, const QDate &day, double adet, BasketRow *row);

// "Onayla": writes every basket row as a Q_ORDER_DETAY line, in order and
// all together. An empty basket writes nothing.
void confirmOrder(Database &db, const QList<BasketRow> &basket);

} // namespace jux
