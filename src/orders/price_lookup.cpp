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
    const std::optional<double> *level = nullptr;
    if (fiyattipi == 1)
        level = &prices.SFIYAT;
    else if (fiyattipi == 2)
        level = &prices.sfiyat2;
    else if (fiyattipi == 3)
        level = &prices.sfiyat3;
    else if (fiyattipi == 4)
        level = &prices.sfiyat4;
    if (!level)
        return current == QLatin1String("0") ? QStringLiteral("0.00") : current;
    // A level the product has no price at shows nothing.
    if (!level->has_value())
        return QString();
    const QString fiy = numberText(**level);
    return fiy == QLatin1String("0") ? QStringLiteral("0.00") : fiy;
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
    r.KODU = q.text(QStringLiteral("KODU"));
    const HallSettings salon = readHallSettings(db, hall).value_or(HallSettings{});
    r.fiy = priceText(p, salon.fiyattipi, currentFiy);
    return r;
}

} // namespace jux
