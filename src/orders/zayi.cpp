#include "orders/zayi.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/table_load.h"
#include "domain/order_rows.h"
#include "orders/price_lookup.h"
#include "orders/quantity_keypad.h"

namespace jux {

ZayiOutcome zayi(Session &s, const QString &grup, const QString &urun, const QString &quantityText, const QDate &tarih)
{
    Database &db = s.db();
    const std::optional<double> quantity = QuantityKeypad::parse(quantityText);
    if (urun.isEmpty() || !quantity || *quantity <= 0)
        return ZayiOutcome::NothingToBook;

    Query urunler(db, QStringLiteral("SELECT KODU, ADI, MALIYET, GRUP, SFIYAT FROM Q_ITEMS "
                                     "WHERE URUN = 1 AND GRUP = :grup AND ADI = :adi ORDER BY URUN_ID"));
    urunler.bind(QStringLiteral("grup"), grup).bind(QStringLiteral("adi"), urun).exec();
    if (!urunler.next())
        return ZayiOutcome::NothingToBook;
    const QString kodu = urunler.text(QStringLiteral("KODU"));
    const QString adi = urunler.text(QStringLiteral("ADI"));
    const QString urunGrup = urunler.text(QStringLiteral("GRUP"));
    const double sfiyat = urunler.num(QStringLiteral("SFIYAT"));
    const double maliyet = urunler.num(QStringLiteral("MALIYET"));

    const QString answer = s.prompts->passwordPad(9990);
    const std::optional<double> granted = QuantityKeypad::parse(answer);
    if (!granted || *granted <= 0)
        return ZayiOutcome::Refused;

    const QString hall = s.ctx.pos_ed;
    const QDateTime now = s.clock->now();
    const QString saat = now.time().toString(QStringLiteral("HH:mm:ss"));
    const QDate day = tarih.isValid() ? tarih : now.date();
    const GroupPlacement group = readGroupPlacement(db, hall, grup);
    const QString waiter = readTableHeader(db, hall, s.ctx.masano.trimmed()).waiter;

    Transaction tx(db);
    Query(db, QStringLiteral("INSERT INTO Q_Items_zayi (Saat, Islem, tarih, StokKodu, StokAdi, Grup, department, Olcu, "
                             "Birim, BIRIMMIK, Adet, Fiyat, Tutar, urun, waiter, Maliyet) "
                             "VALUES (:saat, 'Zayi', :tarih, :kodu, :adi, :grup, :dep, '0', '0', 1, :adet, :fiyat, "
                             ":tutar, 1, :waiter, :maliyet)"))
        .bind(QStringLiteral("saat"), saat)
        .bind(QStringLiteral("tarih"), day)
        .bind(QStringLiteral("kodu"), kodu)
        .bind(QStringLiteral("adi"), adi)
        .bind(QStringLiteral("grup"), urunGrup)
        .bind(QStringLiteral("dep"), group.DEPARTMENT)
        .bind(QStringLiteral("adet"), *quantity)
        .bind(QStringLiteral("fiyat"), sfiyat)
        .bind(QStringLiteral("tutar"), sfiyat * *quantity)
        .bind(QStringLiteral("waiter"), waiter)
        .bind(QStringLiteral("maliyet"), maliyet * *quantity)
        .exec();

    // One stock movement per recipe component, with the component's own
    // group and unit factor.
    Query recete(db, QStringLiteral(
        "SELECT d.StokKodu, d.StokAdi, d.Miktar, d.Fiyati, d.afiyat, d.AMBMIKTAR, "
        "       (SELECT i.GRUP FROM Q_ITEMS i WHERE i.KODU = d.StokKodu ORDER BY i.URUN_ID LIMIT 1) AS stokgrup, "
        "       (SELECT i.BIRIMAGR FROM Q_ITEMS i WHERE i.KODU = d.StokKodu ORDER BY i.URUN_ID LIMIT 1) AS birimagr "
        "FROM Q_ITEMS_DETAY d WHERE d.ReceteKodu = :kodu ORDER BY d.StokAdi, d.U_ID"));
    recete.bind(QStringLiteral("kodu"), kodu).exec();
    Query mov(db, QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Olcu, "
                                 "Birim, BIRIMMIK, Adet, urun, Fiyat, Tutar, Zayi, Maliyet) "
                                 "VALUES (:tarih, :saat, 'Zayi', :kodu, :adi, :grup, :dep, :olcu, :birim, :birimmik, "
                                 ":adet, 0, :fiyat, :tutar, :zayi, :maliyet)"));
    while (recete.next()) {
        const double miktar = recete.num(QStringLiteral("Miktar"));
        const double fiyati = recete.num(QStringLiteral("Fiyati"));
        const double amount = miktar * *quantity;
        mov.bind(QStringLiteral("tarih"), day)
            .bind(QStringLiteral("saat"), saat)
            .bind(QStringLiteral("kodu"), recete.text(QStringLiteral("StokKodu")))
            .bind(QStringLiteral("adi"), recete.text(QStringLiteral("StokAdi")))
            .bind(QStringLiteral("grup"), recete.text(QStringLiteral("stokgrup")))
            .bind(QStringLiteral("dep"), group.DEPARTMENT)
            .bind(QStringLiteral("olcu"), recete.text(QStringLiteral("AMBMIKTAR")))
            .bind(QStringLiteral("birim"), numberText(recete.num(QStringLiteral("birimagr"))))
            .bind(QStringLiteral("birimmik"), miktar)
            .bind(QStringLiteral("adet"), amount)
            .bind(QStringLiteral("fiyat"), fiyati)
            .bind(QStringLiteral("tutar"), fiyati * *quantity)
            .bind(QStringLiteral("zayi"), amount)
            .bind(QStringLiteral("maliyet"), recete.num(QStringLiteral("afiyat")) * *quantity)
            .exec();
    }
    tx.commit();
    return ZayiOutcome::Written;
}

} // namespace jux
