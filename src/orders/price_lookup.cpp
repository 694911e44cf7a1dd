#include "orders/price_lookup.h"

#include "core/db/query.h"
#include "domain/hall_settings.h"

#include <QLocale>

namespace jux {

QString numberText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

QString priceText(const ProductPrices &prices, double fiyattipi, const QString &current)
{
    QString fiy = current;
    if (fiyattipi == 1)
        fiy = numberText(prices.SFIYAT);
    else if (fiyattipi == 2)
        fiy = numberText(prices.sfiyat2);
    else if (fiyattipi == 3)
        fiy = numberText(prices.sfiyat3);
    else if (fiyattipi == 4)
        fiy = numberText(prices.sfiyat4);
    if (fiy == QLatin1String("0"))
        fiy = QStringLiteral("0.00");
    return fiy;
}

std::optional<PriceLookup> lookupPrice(Database &db, const QString &hall, const QString &grup, const QString &urun,
                                       const QString &currentFiy)
{
    if (urun == QLatin1String("0"))
        return std::nullopt;
    PriceLookup r;
    r.fiy = QStringLiteral("0");
    Query q(db, QStringLiteral("SELECT SFIYAT, KODU, sfiyat2, sfiyat3, sfiyat4 FROM Q_ITEMS "
                               "WHERE URUN = 1 AND GRUP = :grup AND ADI = :adi ORDER BY URUN_ID"));
    q.bind(QStringLiteral("grup"), grup).bind(QStringLiteral("adi"), urun).exec();
    if (!q.next())
        return r;
    ProductPrices p;
    p.SFIYAT = q.num(QStringLiteral("SFIYAT"));
    p.sfiyat2 = q.num(QStringLiteral("sfiyat2"));
    p.sfiyat3 = q.num(QStringLiteral("sfiyat3"));
    p.sfiyat4 = q.num(QStringLiteral("sfiyat4"));
    r.KODU = q.text(QStringLiteral("KODU"));
    const HallSettings salon = readHallSettings(db, hall).value_or(HallSettings{});
    r.fiy = priceText(p, salon.fiyattipi, currentFiy);
    return r;
}

} // namespace jux
