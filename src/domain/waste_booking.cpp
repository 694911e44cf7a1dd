/*
 * Books a product that was thrown away. The caller first gets the product's code, name, group,
 * sale price and cost from Q_ITEMS through readWasteProduct, then hands them to bookWaste inside a
 * WasteEntry. bookWaste opens a Transaction and writes one Q_Items_zayi row for the product. It
 * then walks the product's recipe in Q_ITEMS_DETAY and writes one Q_Items_mov row per component,
 * scaled by the wasted quantity. The commit comes only after the last component row.
 */
#include "domain/waste_booking.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/formats.h"

namespace jux {

std::optional<WasteProduct> readWasteProduct(Database &db, const QString &kodu)
{
    // Several Q_ITEMS rows may carry the same KODU; the ordering makes the one with the lowest
    // URUN_ID the one read.
    Query q(db, QStringLiteral("SELECT KODU, ADI, GRUP, SFIYAT, MALIYET FROM Q_ITEMS WHERE KODU = :kodu "
                               "ORDER BY URUN_ID"));
    q.bind(QStringLiteral("kodu"), kodu).exec();
    if (!q.next())
        return std::nullopt;
    return WasteProduct{q.text(QStringLiteral("KODU")), q.text(QStringLiteral("ADI")), q.text(QStringLiteral("GRUP")),
                        q.num(QStringLiteral("SFIYAT")), q.num(QStringLiteral("MALIYET"))};
}

void bookWaste(Database &db, const WasteEntry &w)
{
    // Formatted once so the waste row and every component row carry the same time text.
    const QString saat = w.saat.toString(QStringLiteral("HH:mm:ss"));
    const double quantity = w.quantity;
    Transaction tx(db);
    // Fiyat is the unit sale price, while Tutar and Maliyet are scaled by the quantity. For
    // example, SFIYAT 50, MALIYET 20 and quantity 2 give Tutar 100 and Maliyet 40. Olcu and Birim
    // are written as '0' and urun as 1.
    Query(db, QStringLiteral("INSERT INTO Q_Items_zayi (Saat, Islem, tarih, StokKodu, StokAdi, Grup, department, Olcu, "
                             "Birim, BIRIMMIK, Adet, Fiyat, Tutar, urun, waiter, Maliyet) "
                             "VALUES (:saat, 'Zayi', :tarih, :kodu, :adi, :grup, :dep, '0', '0', :birimmik, :adet, "
                             ":fiyat, :tutar, 1, :waiter, :maliyet)"))
        .bind(QStringLiteral("saat"), saat)
        .bind(QStringLiteral("tarih"), w.tarih)
        .bind(QStringLiteral("kodu"), w.product.KODU)
        .bind(QStringLiteral("adi"), w.product.ADI)
        .bind(QStringLiteral("grup"), w.product.GRUP)
        .bind(QStringLiteral("dep"), w.department)
        .bind(QStringLiteral("birimmik"), w.BIRIMMIK)
        .bind(QStringLiteral("adet"), quantity)
        .bind(QStringLiteral("fiyat"), w.product.SFIYAT)
        .bind(QStringLiteral("tutar"), w.product.SFIYAT * quantity)
        .bind(QStringLiteral("waiter"), w.waiter)
        .bind(QStringLiteral("maliyet"), w.product.MALIYET * quantity)
        .exec();

    // One stock movement per recipe component, with the component's own
    // group and unit factor.
    Query recete(db, QStringLiteral(
        "SELECT d.StokKodu, d.StokAdi, d.Miktar, d.Fiyati, d.afiyat, d.AMBMIKTAR, "
        "       (SELECT i.GRUP FROM Q_ITEMS i WHERE i.KODU = d.StokKodu ORDER BY i.URUN_ID LIMIT 1) AS stokgrup, "
        "       (SELECT i.BIRIMAGR FROM Q_ITEMS i WHERE i.KODU = d.StokKodu ORDER BY i.URUN_ID LIMIT 1) AS birimagr "
        "FROM Q_ITEMS_DETAY d WHERE d.ReceteKodu = :kodu ORDER BY d.StokAdi, d.U_ID"));
    // The two subqueries take each component's group and BIRIMAGR from its lowest-URUN_ID Q_ITEMS
    // row. A component with no Q_ITEMS row gets NULL for both.
    recete.bind(QStringLiteral("kodu"), w.product.KODU).exec();
    // Prepared once and rebound on every pass of the loop below.
    Query mov(db, QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, Olcu, "
                                 "Birim, BIRIMMIK, Adet, urun, Fiyat, Tutar, Zayi, Maliyet) "
                                 "VALUES (:tarih, :saat, 'Zayi', :kodu, :adi, :grup, :dep, :olcu, :birim, :birimmik, "
                                 ":adet, 0, :fiyat, :tutar, :zayi, :maliyet)"));
    // A product with no recipe rows gets only the Q_Items_zayi row.
    while (recete.next()) {
        const double miktar = recete.num(QStringLiteral("Miktar"));
        const double fiyati = recete.num(QStringLiteral("Fiyati"));
        // The component's stock amount is its recipe quantity times the wasted quantity. For
        // example, Miktar 0.2 and quantity 3 give 0.6, which is written to both Adet and Zayi.
        const double amount = miktar * quantity;
        // Tutar is Fiyati times the wasted quantity and Maliyet is afiyat times the wasted
        // quantity. For example, Fiyati 10 and quantity 3 give Tutar 30.
        mov.bind(QStringLiteral("tarih"), w.tarih)
            .bind(QStringLiteral("saat"), saat)
            .bind(QStringLiteral("kodu"), recete.text(QStringLiteral("StokKodu")))
            .bind(QStringLiteral("adi"), recete.text(QStringLiteral("StokAdi")))
            .bind(QStringLiteral("grup"), recete.text(QStringLiteral("stokgrup")))
            .bind(QStringLiteral("dep"), w.department)
            .bind(QStringLiteral("olcu"), recete.text(QStringLiteral("AMBMIKTAR")))
            .bind(QStringLiteral("birim"), Formats::fieldText(recete.num(QStringLiteral("birimagr"))))
            .bind(QStringLiteral("birimmik"), miktar)
            .bind(QStringLiteral("adet"), amount)
            .bind(QStringLiteral("fiyat"), fiyati)
            .bind(QStringLiteral("tutar"), fiyati * quantity)
            .bind(QStringLiteral("zayi"), amount)
            .bind(QStringLiteral("maliyet"), recete.num(QStringLiteral("afiyat")) * quantity)
            .exec();
    }
    // Reached only when every insert above returned, so the product row and its component rows are
    // committed together.
    tx.commit();
}

} // namespace jux
