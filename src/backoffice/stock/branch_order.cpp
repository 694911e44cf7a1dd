/*
 * Reads a typed order quantity, builds basket rows from stock items in Q_ITEMS and writes a
 * confirmed basket as Q_ORDER_DETAY lines. The order window reads a quantity, asks basketRowFor
 * for the row, keeps the rows itself and hands the whole list to confirmOrder.
 */
#include "backoffice/stock/branch_order.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/keypad/typed_number.h"

#include <cmath>

namespace jux {

QuantityAnswer readOrderQuantity(const QString &typed, double *quantity)
{
    const TypedNumber n = TypedNumber::read(typed, NumberKind::Quantity);
    // A too-small quantity is told apart before the general check so it gets its own answer; any
    // other failed reading is NotANumber, and `quantity` is written only on acceptance.
    if (n.fault() == TypedNumber::Fault::TooSmall)
        return QuantityAnswer::NotPositive;
    if (!n)
        return QuantityAnswer::NotANumber;
    *quantity = n.value();
    return QuantityAnswer::Accepted;
}

QString orderQuantityRefusal(const QString &typed)
{
    return TypedNumber::read(typed, NumberKind::Quantity).refusal();
}

QString quantityWrongText()
{
    return QStringLiteral("MIKTAR HATALI");
}

bool basketRowFor(Database &db, const QString &kodu, const QDate &day, double adet, BasketRow *row)
{
    Query q(db, QStringLiteral("SELECT KODU, ADI, BIRIM, BIRIMAGR, AFIYAT FROM Q_ITEMS "
                               "WHERE KODU = :k AND (STOK = 1 OR MALZ = 1)"));
    // No matching stock or material item returns false and leaves `row` untouched.
    if (!q.bind(QStringLiteral("k"), kodu).exec().next())
        return false;
    *row = BasketRow{day,
                     q.text(QStringLiteral("KODU")),
                     q.text(QStringLiteral("ADI")),
                     q.text(QStringLiteral("BIRIM")),
                     q.num(QStringLiteral("BIRIMAGR")),
                     adet,
                     q.num(QStringLiteral("AFIYAT"))};
    return true;
}

void confirmOrder(Database &db, const QList<BasketRow> &basket)
{
    if (basket.isEmpty())
        return;
    // One transaction for the whole basket, with one statement rebound for each row; commit comes
    // only after every row's insert has run, so the rows are committed together.
    Transaction t(db);
    Query ins(db, QStringLiteral("INSERT INTO Q_ORDER_DETAY (SIPTAR, KODU, ADI, BIRIM, BIRIMAGR, BIRIMMIK, AFIYAT) "
                                 "VALUES (:tarih, :kodu, :adi, :birim, :agr, :mik, :afiyat)"));
    for (const BasketRow &r : basket) {
        ins.bind(QStringLiteral("tarih"), isoDate(r.tarih))
            .bind(QStringLiteral("kodu"), r.kodu)
            .bind(QStringLiteral("adi"), r.adi)
            .bind(QStringLiteral("birim"), r.birim)
            .bind(QStringLiteral("agr"), r.birimagr)
            .bind(QStringLiteral("mik"), r.adet)
            .bind(QStringLiteral("afiyat"), r.afiyat)
            .exec();
    }
    t.commit();
}

} // namespace jux
