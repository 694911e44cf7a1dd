/*
 * Builds the unit-price text and product row order entry needs for a chosen product. lookupPrice
 * reads the four price levels, the hall's price level and the product fields in one SELECT.
 * priceText then picks the hall's level and formats it through numberText, and soldProductAt fills
 * the product row from the column list soldProductColumns supplies.
 */
#include "orders/price_lookup.h"

#include "core/db/query.h"

#include <QLocale>

namespace jux {

QString numberText(double value)
{
    // The comparison is also true for -0.0, which would otherwise print with a sign.
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    // The C locale keeps "." as the point with no group separators; 12.5 gives "12.5", 3.0 gives
    // "3", never an exponent.
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

QString priceText(const ProductPrices &prices, double fiyattipi, const QString &current)
{
    const std::optional<double> *level = nullptr;
    if (fiyattipi == 1)
        level = &prices.SFIYAT;
    else if (fiyattipi == 2)
        level = &prices.sfiyat2;
    else if (fiyattipi == 3)
        level = &prices.sfiyat3;
    else if (fiyattipi == 4)
        level = &prices.sfiyat4;
    // Any level other than 1 to 4 keeps the caller's text, though a bare "0" becomes "0.00" so it
    // is not read as "no price found".
    if (!level)
        return current == QLatin1String("0") ? QStringLiteral("0.00") : current;
    // A level the product has no price at shows nothing.
    if (!level->has_value())
        return QString();
    const QString fiy = numberText(**level);
    // A stored 0.0 gives "0" from numberText and so "0.00"; 7.25 stays "7.25".
    return fiy == QLatin1String("0") ? QStringLiteral("0.00") : fiy;
}

QString soldProductColumns()
{
    // The terminal's first Q_admin_c row by ID_MS decides; an empty terminal name matches no row.
    return QStringLiteral("KODU, MALIYET, secenek, BGNSAT, fixmenu, "
                          "(SELECT c.kritik FROM Q_admin_c c WHERE c.clnum = :clnum AND c.clnum <> '' "
                          "ORDER BY c.ID_MS LIMIT 1) AS add_kritik");
}

SoldProduct soldProductAt(const Query &q)
{
    SoldProduct p;
    p.KODU = q.text(QStringLiteral("KODU"));
    p.MALIYET = q.num(QStringLiteral("MALIYET"));
    p.secenek = q.flag(QStringLiteral("secenek"));
    p.BGNSAT = q.num(QStringLiteral("BGNSAT"));
    p.fixmenu = q.flag(QStringLiteral("fixmenu"));
    p.kritik = q.flag(QStringLiteral("add_kritik"));
    return p;
}

std::optional<PriceLookup> lookupPrice(Database &db, const QString &hall, const QString &grup, const QString &urun,
                                       const QString &currentFiy, const QString &terminal)
{
    // The name "0" gives no result at all, unlike an empty name, which gives the price "0".
    if (urun == QLatin1String("0"))
        return std::nullopt;
    PriceLookup r;
    r.fiy = QStringLiteral("0");
    // No name, no product (order entry clears its product this way after
    // every line): nothing to ask the server.
    if (urun.isEmpty())
        return r;
    // The hall's price level comes with the product: its first row by key,
    // as readHallSettings takes it.
    Query q(db, QStringLiteral("SELECT SFIYAT, sfiyat2, sfiyat3, sfiyat4, %1, "
                               "(SELECT h.fiyattipi FROM Q_Admin h WHERE h.hall_name = :hall "
                               "ORDER BY h.hall_id LIMIT 1) AS add_fiyattipi FROM Q_ITEMS "
                               "WHERE URUN = 1 AND GRUP = :grup AND ADI = :adi ORDER BY URUN_ID")
                    .arg(soldProductColumns()));
    q.bind(QStringLiteral("grup"), grup)
        .bind(QStringLiteral("adi"), urun)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("clnum"), terminal)
        .exec();
    if (!q.next())
        return r;
    ProductPrices p;
    // A NULL level becomes an empty optional, so priceText returns an empty text for it;
    // ProductPrices' 0.0 defaults are all overwritten here.
    auto level = [&q](const char *column) -> std::optional<double> {
        const QString name = QString::fromLatin1(column);
        if (q.isNull(name))
            return std::nullopt;
        return q.num(name);
    };
    p.SFIYAT = level("SFIYAT");
    p.sfiyat2 = level("sfiyat2");
    p.sfiyat3 = level("sfiyat3");
    p.sfiyat4 = level("sfiyat4");
    r.product = soldProductAt(q);
    r.KODU = r.product->KODU;
    r.fiy = priceText(p, q.num(QStringLiteral("add_fiyattipi")), currentFiy);
    return r;
}

} // namespace jux
