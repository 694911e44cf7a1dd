#pragma once

// A working day of the cash desk, written straight into the ledgers the way
// the closes, cash entries, refunds and cancellations book it: the bill
// register, the cash book, the customer ledger, the stock movements, the
// journal and the invoices' stand-in. The day runs from 12.12.2026 07:00 to
// 13.12.2026 05:00, past midnight, and fills every section of the cashier
// report and the cash reports, with rows just outside it on both sides.

#include "backoffice/reports/report_range.h"
#include "core/db/query.h"

#include <QDate>
#include <QTime>
#include <optional>

namespace jux::test {

struct CashRow
{
    QString hesadi;   // the cash box
    QDate tarih;
    QString saat;
    QString detay;
    QString odemetipi;
    double borc = 0;
    double alacak = 0;
    QString aadi;
    QString ahesap;
    std::optional<qint64> carihesap_id; // set on expenses only
    double adegis = 0;
};

inline qint64 addCashRow(Database &db, const CashRow &r)
{
    Query q(db, QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Tarih, Saat, Detay, Q_odemetipi, Borc, Alacak, AADI, "
                               "AHESAP, CARIHESAP_ID, ADEGIS) VALUES (:hesadi, :tarih, :saat, :detay, :odemetipi, :borc, "
                               ":alacak, :aadi, :ahesap, :cid, :adegis) RETURNING KAYIT_NO"));
    q.bind(QStringLiteral("hesadi"), r.hesadi)
        .bind(QStringLiteral("tarih"), r.tarih)
        .bind(QStringLiteral("saat"), r.saat)
        .bind(QStringLiteral("detay"), r.detay)
        .bind(QStringLiteral("odemetipi"), r.odemetipi)
        .bind(QStringLiteral("borc"), r.borc)
        .bind(QStringLiteral("alacak"), r.alacak)
        .bind(QStringLiteral("aadi"), r.aadi)
        .bind(QStringLiteral("ahesap"), r.ahesap)
        .bind(QStringLiteral("adegis"), r.adegis);
    if (r.carihesap_id)
        q.bind(QStringLiteral("cid"), *r.carihesap_id);
    else
        q.bindNull(QStringLiteral("cid"));
    q.exec().next();
    return q.key(QStringLiteral("KAYIT_NO"));
}

struct LedgerRow
{
    std::optional<qint64> carihesap_id; // the cash-book row of a cash entry
    QString hesno;
    QString hesadi;
    QString grup;
    QDate tarih;
    QString saat;
    double ads = 0;
    QString detay;
    QString odemetipi;
    double borc = 0;
    double alacak = 0;
    double indirim = 0;
};

inline void addLedgerRow(Database &db, const LedgerRow &r)
{
    Query q(db, QStringLiteral("INSERT INTO Q_Customer_details (CARIHESAP_ID, HESNO, HESADI, Grup, Tarih, Saat, ads, "
                               "Detay, Q_odemetipi, Borc, Alacak, indirim) VALUES (:cid, :hesno, :hesadi, :grup, :tarih, "
                               ":saat, :ads, :detay, :odemetipi, :borc, :alacak, :indirim)"));
    q.bind(QStringLiteral("hesno"), r.hesno)
        .bind(QStringLiteral("hesadi"), r.hesadi)
        .bind(QStringLiteral("grup"), r.grup)
        .bind(QStringLiteral("tarih"), r.tarih)
        .bind(QStringLiteral("saat"), r.saat)
        .bind(QStringLiteral("ads"), r.ads)
        .bind(QStringLiteral("detay"), r.detay)
        .bind(QStringLiteral("odemetipi"), r.odemetipi)
        .bind(QStringLiteral("borc"), r.borc)
        .bind(QStringLiteral("alacak"), r.alacak)
        .bind(QStringLiteral("indirim"), r.indirim);
    if (r.carihesap_id)
        q.bind(QStringLiteral("cid"), *r.carihesap_id);
    else
        q.bindNull(QStringLiteral("cid"));
    q.exec();
}

struct BillRow
{
    double adisyon = 0;
    QString islem;
    QDate tarih;
    QString saat;
    QString kasiyer;
    QString garson = QStringLiteral("Garson 1");
    QString cari;
    double tutar = 0;
    double ind = 0;
    double servis = 0;
    QString hall = QStringLiteral("SALON");
    QString masa = QStringLiteral("1");
    double kuver = 0;
    double pax = 0;
    QString detay = QStringLiteral("0");
};

inline void addBill(Database &db, const BillRow &r)
{
    Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tarih, saat, kasiyer, garson, cari, detay, tutar, ind, "
                             "servis, hall_name, masa, kuver, pax) VALUES (:adisyon, :islem, :tarih, :saat, :kasiyer, "
                             ":garson, :cari, :detay, :tutar, :ind, :servis, :hall, :masa, :kuver, :pax)"))
        .bind(QStringLiteral("adisyon"), r.adisyon)
        .bind(QStringLiteral("islem"), r.islem)
        .bind(QStringLiteral("tarih"), r.tarih)
        .bind(QStringLiteral("saat"), r.saat)
        .bind(QStringLiteral("kasiyer"), r.kasiyer)
        .bind(QStringLiteral("garson"), r.garson)
        .bind(QStringLiteral("cari"), r.cari)
        .bind(QStringLiteral("detay"), r.detay)
        .bind(QStringLiteral("tutar"), r.tutar)
        .bind(QStringLiteral("ind"), r.ind)
        .bind(QStringLiteral("servis"), r.servis)
        .bind(QStringLiteral("hall"), r.hall)
        .bind(QStringLiteral("masa"), r.masa)
        .bind(QStringLiteral("kuver"), r.kuver)
        .bind(QStringLiteral("pax"), r.pax)
        .exec();
}

struct StockRow
{
    QDate tarih;
    QString saat;
    QString islem = QStringLiteral("Satış");
    QString stokkodu;
    QString stokadi;
    QString grup;
    double adet = 1;
    double fiyat = 0;
    double tutar = 0;
    double maliyet = 0;
    int urun = 1;
    double adsno = 0;
    QString hall = QStringLiteral("SALON");
};

inline void addStockRow(Database &db, const StockRow &r)
{
    Query(db, QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, Islem, StokKodu, StokAdi, Grup, Adet, Cikan, Fiyat, "
                             "Tutar, Maliyet, urun, adsno, hall_name, HESNO, HESADI, hesgrup) VALUES (:tarih, :saat, "
                             ":islem, :kodu, :adi, :grup, :adet, :adet, :fiyat, :tutar, :maliyet, :urun, :adsno, :hall, "
                             ":hall, 'Günlük Müsteri', 'Kasa')"))
        .bind(QStringLiteral("tarih"), r.tarih)
        .bind(QStringLiteral("saat"), r.saat)
        .bind(QStringLiteral("islem"), r.islem)
        .bind(QStringLiteral("kodu"), r.stokkodu)
        .bind(QStringLiteral("adi"), r.stokadi)
        .bind(QStringLiteral("grup"), r.grup)
        .bind(QStringLiteral("adet"), r.adet)
        .bind(QStringLiteral("fiyat"), r.fiyat)
        .bind(QStringLiteral("tutar"), r.tutar)
        .bind(QStringLiteral("maliyet"), r.maliyet)
        .bind(QStringLiteral("urun"), r.urun)
        .bind(QStringLiteral("adsno"), r.adsno)
        .bind(QStringLiteral("hall"), r.hall)
        .exec();
}

struct JournalRow
{
    QDate gun;
    QString zaman;
    QString garson = QStringLiteral("Garson 1");
    QString sebep;
    QString urun_adi;
    double adet = 0;
    QString deta;
    double total = 0;
    double adisyon = 0;
    QString hall = QStringLiteral("SALON");
    QString masa = QStringLiteral("1");
    QString username = QStringLiteral("Kasiyer 1");
};

inline void addJournalRow(Database &db, const JournalRow &r)
{
    Query(db, QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, garson, sebep, URUN_ADI, ADET, deta, total, adisyon, "
                             "hall_name, masa, username) VALUES (:gun, :zaman, :garson, :sebep, :urun, :adet, :deta, "
                             ":total, :adisyon, :hall, :masa, :username)"))
        .bind(QStringLiteral("gun"), r.gun)
        .bind(QStringLiteral("zaman"), r.zaman)
        .bind(QStringLiteral("garson"), r.garson)
        .bind(QStringLiteral("sebep"), r.sebep)
        .bind(QStringLiteral("urun"), r.urun_adi)
        .bind(QStringLiteral("adet"), r.adet)
        .bind(QStringLiteral("deta"), r.deta)
        .bind(QStringLiteral("total"), r.total)
        .bind(QStringLiteral("adisyon"), r.adisyon)
        .bind(QStringLiteral("hall"), r.hall)
        .bind(QStringLiteral("masa"), r.masa)
        .bind(QStringLiteral("username"), r.username)
        .exec();
}

inline void addInvoice(Database &db, const QString &hesadi, double tutar, const QString &durum, const QDateTime &at)
{
    Query(db, QStringLiteral("INSERT INTO Q_invoice (HESNO, HESADI, tutar, durum, kayit_tar) "
                             "VALUES (:hesno, :hesadi, :tutar, :durum, :at)"))
        .bind(QStringLiteral("hesno"), hesadi.left(10))
        .bind(QStringLiteral("hesadi"), hesadi)
        .bind(QStringLiteral("tutar"), tutar)
        .bind(QStringLiteral("durum"), durum)
        .bind(QStringLiteral("at"), at)
        .exec();
}

// The day's range as the cashier report opens: today 07:00:00 to tomorrow
// 05:00:00.
inline const QDate kCashDay(2026, 12, 12);
inline const QDate kCashNight(2026, 12, 13);

inline ReportRange cashDayRange()
{
    return {kCashDay, QTime(7, 0), kCashNight, QTime(5, 0)};
}

// What the day needs besides the minimal data set: a second cash box
// ("Çiğdem Kasiyer", which Turkish order puts before "Kasiyer 1"), a second
// hall without a caption ("BAHÇE"), a payment type with a long name and a
// "%" that prints no receipt (FIS 1), and two customer accounts.
inline void writeCashDaySetup(Database &db)
{
    Query(db, QStringLiteral("INSERT INTO Q_Odemetipi (odemetipi, SIRA, FIS, POS) VALUES ('MULTINET YEMEK %10 KART', 4, 1, 1)"))
        .exec();
    Query(db, QStringLiteral("INSERT INTO Q_Kasa (KASAADI, KASANO, ACIKLAMA) VALUES ('Çiğdem Kasiyer', '2', 'Gece')")).exec();
    Query(db, QStringLiteral("INSERT INTO Q_Admin (hall_name, caption1, caption2, which_port) "
                             "VALUES ('BAHÇE', '', 'Bahçe Katı', '')"))
        .exec();
    Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, aktif) VALUES ('C001', 'Özgür Ltd', 'Firma', 1), "
                             "('C002', 'Ahmet Bey', 'Firma', 1)"))
        .exec();
}

// The day's rows; written again, every amount of the day doubles.
inline void writeCashDayRows(Database &db)
{
    const QString k1 = QStringLiteral("Kasiyer 1");
    const QString k2 = QStringLiteral("Çiğdem Kasiyer");
    const QString nakit = QStringLiteral("NAKIT");
    const QString kart = QStringLiteral("KREDI KARTI");
    const QString multinet = QStringLiteral("MULTINET YEMEK %10 KART");
    const QString kredi = QStringLiteral("KREDI");
    const QDate day = kCashDay, night = kCashNight;

    // Bills closed in the day, one after midnight, one on credit, one
    // complimentary; a bill number allocated but never paid; and bills just
    // before and just after the day.
    addBill(db, {101, nakit, day, "08:15:00", k1, "Garson 1", "", 350, 0, 0, "SALON", "1", 20, 2});
    addBill(db, {102, kart, day, "13:40:00", k1, "Garson 1", "", 520.5, 30, 25.5, "SALON", "2", 0, 3});
    addBill(db, {103, multinet, day, "21:05:00", k2, "Garson 2", "", 1234.56, 0, 0, "BAHÇE", "B1", 10, 1});
    addBill(db, {104, nakit, night, "01:30:00", k2, "Garson 2", "", 95, 5, 0, "BAHÇE", "B2", 0, 1});
    addBill(db, {105, kredi, day, "19:00:00", k1, "Garson 1", "Özgür Ltd", 300, 12, 0, "SALON", "3", 0, 4});
    addBill(db, {106, QStringLiteral("IKRAM"), day, "20:00:00", k1, "Garson 1", "", 10, 0, 0, "SALON", "4", 0, 1,
                 QStringLiteral("Müdür ikramı")});
    addBill(db, {107, QStringLiteral("ODENMEZ"), day, "22:30:00", k2, "Garson 2", "", 25, 0, 0, "BAHÇE", "B1", 0, 1,
                 QStringLiteral("Personel")});
    Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon) VALUES (108)")).exec();
    addBill(db, {100, nakit, day, "06:59:59", k1, "Garson 1", "", 777, 7, 7, "SALON", "5", 7, 7});
    addBill(db, {109, nakit, night, "05:00:01", k2, "Garson 2", "", 888, 8, 8, "BAHÇE", "B3", 8, 8});

    // The cash book: the bills' payments, two expenses, a collection and a
    // payment of customer accounts, and rows outside the day.
    addCashRow(db, {k1, day, "08:15:00", "101.Adisyon", nakit, 0, 350, "SALON", "", std::nullopt, 101});
    addCashRow(db, {k1, day, "13:40:00", "102.Adisyon", kart, 0, 520.5, "SALON", "", std::nullopt, 102});
    addCashRow(db, {k2, day, "21:05:00", "103.Adisyon", multinet, 0, 1234.56, "BAHÇE", "", std::nullopt, 103});
    addCashRow(db, {k2, night, "01:30:00", "104.Adisyon", nakit, 0, 95, "BAHÇE", "", std::nullopt, 104});
    addCashRow(db, {k1, day, "19:00:00", "105.Adisyon", kredi, 0, 300, "SALON", "", std::nullopt, 105});
    addCashRow(db, {k1, day, "10:00:00", "Ekmek alımı fırından", nakit, 150, 0, "Fırın Ekmekçisi", "", 0, 0});
    addCashRow(db, {k2, night, "02:10:00", "Buz", nakit, 40, 0, "Manav", "", 1, 0});
    const qint64 collection =
        addCashRow(db, {k1, day, "15:00:00", "Cari tahsilat", nakit, 0, 200, "Özgür Ltd", "C001", std::nullopt, 0});
    const qint64 payment =
        addCashRow(db, {k1, day, "16:00:00", "Cari ödeme", kart, 75, 0, "Ahmet Bey", "C002", std::nullopt, 0});
    addCashRow(db, {k1, day, "06:59:59", "100.Adisyon", nakit, 0, 777, "SALON", "", std::nullopt, 100});
    addCashRow(db, {k2, night, "05:00:01", "109.Adisyon", nakit, 0, 888, "BAHÇE", "", std::nullopt, 109});
    addCashRow(db, {k2, night, "05:01:00", "Gaz", nakit, 66, 0, "Tüpçü", "", 0, 0});

    // The customer ledger: the credit sale (and the hall's own row of it,
    // which the credit list leaves out), the cash entries' rows, and a
    // credit sale of the next day.
    addLedgerRow(db, {std::nullopt, "C001", "Özgür Ltd", "Firma", day, "19:00:00", 105, "Pos Ödeme", kredi, 300, 0, 12});
    addLedgerRow(db, {std::nullopt, "SALON", "SALON", "Kasa", day, "19:00:00", 105, "Pos Ödeme", kredi, 300, 300, 12});
    addLedgerRow(db, {collection, "C001", "Özgür Ltd", "Firma", day, "15:00:00", 0, "Kasiyer 1  Kasa Tahsilat", nakit, 0,
                      200, 0});
    addLedgerRow(db, {payment, "C002", "Ahmet Bey", "Firma", day, "16:00:00", 0, "Kasiyer 1  Kasa Tediye", kart, 75, 0, 0});
    addLedgerRow(db, {std::nullopt, "C002", "Ahmet Bey", "Firma", night, "07:30:00", 110, "Pos Ödeme", kredi, 99, 0, 0});

    // Stock movements: sales with their recipe rows, a product sold at two
    // prices, a free extra (no amount), a long product name, the
    // complimentary and non-payable lines, and a sale after the day.
    const QString corba = QStringLiteral("Çorbalar"), izgara = QStringLiteral("Izgaralar"),
                  icecek = QStringLiteral("İçecekler");
    addStockRow(db, {day, "08:15:00", "Satış", "C001", "Mercimek Çorbası", corba, 2, 60, 120, 30, 1, 101});
    addStockRow(db, {day, "08:15:00", "Satış", "H001", "Kırmızı Mercimek", "Hammadde", 0.16, 60, 9.6, 9.6, 0, 101});
    addStockRow(db, {day, "08:15:00", "Satış", "I002", "Köfte", izgara, 1, 230, 230, 95, 1, 101});
    addStockRow(db, {day, "13:40:00", "Satış", "D001", "Ayran", icecek, 3, 25, 75, 24, 1, 102});
    addStockRow(db, {day, "13:40:00", "Satış", "I003", "Karışık Izgara Tabağı Özel", izgara, 1, 445.5, 445.5, 180, 1, 102});
    addStockRow(db, {day, "21:05:00", "Satış", "D002", "Çay", icecek, 4, 15, 60, 12, 1, 103, "BAHÇE"});
    addStockRow(db, {night, "01:30:00", "Satış", "D002", "Çay", icecek, 5, 19, 95, 15, 1, 104, "BAHÇE"});
    addStockRow(db, {day, "21:05:00", "Satış", "E001", "Ekmek", icecek, 2, 0, 0, 1, 1, 103, "BAHÇE"});
    addStockRow(db, {day, "20:00:00", "IKRAM", "D003", "Su", icecek, 1, 10, 10, 3, 1, 106});
    addStockRow(db, {day, "22:30:00", "ODENMEZ", "D001", "Ayran", icecek, 1, 25, 25, 8, 1, 107, "BAHÇE"});
    addStockRow(db, {day, "22:30:00", "ODENMEZ", "H009", "Yoğurt", "Hammadde", 0.2, 10, 2, 2, 0, 107, "BAHÇE"});
    addStockRow(db, {night, "05:00:01", "Satış", "D001", "Ayran", icecek, 9, 25, 225, 72, 1, 109, "BAHÇE"});

    // The journal: refunds inside the day, one on the day's date before the
    // day starts and one on the night's date after it ends, a cancelled
    // bill, and rows of other kinds.
    addJournalRow(db, {day, "14:00:00", "Garson 1", "Iade", "Köfte", 1, "Soğuk geldi"});
    addJournalRow(db, {night, "04:30:00", "Garson 2", "Iade", "Ayran", 2, "Yanlış sipariş"});
    addJournalRow(db, {day, "06:30:00", "Garson 1", "Iade", "Su", 1, "Açılmadan"});
    addJournalRow(db, {night, "06:30:00", "Garson 2", "Iade", "Çay", 1, "Döküldü"});
    addJournalRow(db, {day, "18:00:00", "Kasiyer 1", "Adisyon Iptal", "Ads: 99", 0, "Ads: 99Cari: ", 180, 99});
    addJournalRow(db, {night, "06:00:00", "Kasiyer 1", "Adisyon Iptal", "Ads: 98", 0, "Ads: 98Cari: ", 60, 98});
    addJournalRow(db, {day, "12:00:00", "Garson 1", "Ekle", "Köfte", 1, ""});

    // Invoices: one closed in the day, one still open, one closed before.
    addInvoice(db, QStringLiteral("Özgür Ltd"), 300, QStringLiteral("Kapalı"), QDateTime(day, QTime(19, 30)));
    addInvoice(db, QStringLiteral("Ahmet Bey"), 99, QStringLiteral("Açık"), QDateTime(day, QTime(20, 0)));
    addInvoice(db, QStringLiteral("Ahmet Bey"), 55, QStringLiteral("Kapalı"), QDateTime(QDate(2026, 12, 11), QTime(20, 0)));
}

inline void writeCashDay(Database &db)
{
    writeCashDaySetup(db);
    writeCashDayRows(db);
}

} // namespace jux::test
