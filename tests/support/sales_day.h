#pragma once

// The cash desk's working day (cash_day.h) with what the sales reports read
// besides: VAT rates and departments on the sold lines, waste bookings and
// stock movements that waste or consume stock, inside the day, after
// midnight and just outside it, a bill on the day after the day, and open
// tables in two halls.

#include "core/db/query.h"
#include "support/cash_day.h"

namespace jux::test {

struct WasteRow
{
    QDate tarih;
    QString saat;
    QString stokkodu;
    QString stokadi;
    QString grup;
    double adet = 1;
    double fiyat = 0;
    double maliyet = 0;
    QString waiter;
};

inline void addWaste(Database &db, const WasteRow &r)
{
    Query(db, QStringLiteral("INSERT INTO Q_Items_zayi (Saat, Islem, tarih, StokKodu, StokAdi, Grup, department, Olcu, "
                             "Birim, Adet, Fiyat, Tutar, urun, waiter, Maliyet) VALUES (:saat, 'Zayi', :tarih, :kodu, "
                             ":adi, :grup, 'MUTFAK', '0', '0', :adet, :fiyat, :tutar, 1, :waiter, :maliyet)"))
        .bind(QStringLiteral("saat"), r.saat)
        .bind(QStringLiteral("tarih"), r.tarih)
        .bind(QStringLiteral("kodu"), r.stokkodu)
        .bind(QStringLiteral("adi"), r.stokadi)
        .bind(QStringLiteral("grup"), r.grup)
        .bind(QStringLiteral("adet"), r.adet)
        .bind(QStringLiteral("fiyat"), r.fiyat)
        .bind(QStringLiteral("tutar"), r.fiyat * r.adet)
        .bind(QStringLiteral("waiter"), r.waiter)
        .bind(QStringLiteral("maliyet"), r.maliyet * r.adet)
        .exec();
}

// A stock movement that wastes (`zayi`) or consumes (`tuketim`) a component.
inline void addStockUse(Database &db, const QDate &tarih, const QString &saat, const QString &islem,
                        const QString &kodu, const QString &adi, double zayi, double tuketim, double tutar)
{
    Query(db, QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, Islem, StokKodu, StokAdi, Grup, Adet, Zayi, tuketim, "
                             "urun, Fiyat, Tutar, Maliyet) VALUES (:tarih, :saat, :islem, :kodu, :adi, 'Hammadde', :adet, "
                             ":zayi, :tuketim, 0, 0, :tutar, :tutar)"))
        .bind(QStringLiteral("tarih"), tarih)
        .bind(QStringLiteral("saat"), saat)
        .bind(QStringLiteral("islem"), islem)
        .bind(QStringLiteral("kodu"), kodu)
        .bind(QStringLiteral("adi"), adi)
        .bind(QStringLiteral("adet"), zayi + tuketim)
        .bind(QStringLiteral("zayi"), zayi)
        .bind(QStringLiteral("tuketim"), tuketim)
        .bind(QStringLiteral("tutar"), tutar)
        .exec();
}

inline void openTable(Database &db, const QString &hall, const QString &masa, double subtotal, const QString &waiter,
                      double pax, double adsno)
{
    Query(db, QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, subtotal, total, waiter, pax, Adsno, gelissaat) "
                             "VALUES (:hall, :masa, :subtotal, :subtotal, :waiter, :pax, :adsno, '20:15:00')"))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), masa)
        .bind(QStringLiteral("subtotal"), subtotal)
        .bind(QStringLiteral("waiter"), waiter)
        .bind(QStringLiteral("pax"), pax)
        .bind(QStringLiteral("adsno"), adsno)
        .exec();
}

inline void writeSalesDay(Database &db)
{
    writeCashDay(db);
    const QDate day = kCashDay, night = kCashNight;

    // Food at 10 % VAT from the kitchen, drinks at 20 % from the bar.
    for (const auto &[grup, kdv, department] :
         {std::tuple{"Çorbalar", 10.0, "MUTFAK"}, std::tuple{"Izgaralar", 10.0, "MUTFAK"},
          std::tuple{"İçecekler", 20.0, "BAR"}}) {
        Query(db, QStringLiteral("UPDATE Q_Items_mov SET Kdv = :kdv, department = :dep WHERE Grup = :grup AND urun = 1"))
            .bind(QStringLiteral("kdv"), kdv)
            .bind(QStringLiteral("dep"), QString::fromUtf8(department))
            .bind(QStringLiteral("grup"), QString::fromUtf8(grup))
            .exec();
    }

    // A bill of the day after the day, which even a range of dates leaves out.
    addBill(db, {110, QStringLiteral("NAKIT"), night.addDays(1), "00:30:00", QStringLiteral("Kasiyer 1"), "Garson 1", "",
                 50, 0, 0, "SALON", "6", 0, 3});

    // Products wasted: in the day, after midnight, and after the day.
    addWaste(db, {day, "15:00:00", "I002", "Köfte", "Izgaralar", 1, 230, 95, "Garson 1"});
    addWaste(db, {night, "02:00:00", "D001", "Ayran", "İçecekler", 2, 25, 8, "Garson 2"});
    addWaste(db, {night, "05:30:00", "D002", "Çay", "İçecekler", 1, 15, 3, "Garson 2"});

    // Components wasted or consumed: in the day, and before it.
    addStockUse(db, day, "15:00:00", QStringLiteral("Zayi"), "H001", "Kırmızı Mercimek", 0.3, 0, 18);
    addStockUse(db, night, "03:00:00", QStringLiteral("Tüketim"), "H009", "Yoğurt", 0, 2, 20);
    addStockUse(db, day, "06:00:00", QStringLiteral("Zayi"), "H009", "Yoğurt", 1, 0, 10);
    addStockUse(db, day, "06:00:00", QStringLiteral("Tüketim"), "H001", "Kırmızı Mercimek", 0, 5, 300);

    // Open tables: two with an amount, one emptied.
    openTable(db, QStringLiteral("SALON"), QStringLiteral("7"), 145.5, QStringLiteral("Garson 1"), 2, 111);
    openTable(db, QStringLiteral("BAHÇE"), QStringLiteral("B4"), 60, QStringLiteral("Garson 2"), 1, 0);
    openTable(db, QStringLiteral("BAHÇE"), QStringLiteral("B5"), 0, QStringLiteral("Garson 2"), 0, 0);
}

} // namespace jux::test
