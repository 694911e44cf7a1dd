/*
 * Fills one database with the report benchmarks' ledgers in two transactions. The first builds
 * helper tables of 100 days, 1,440 minutes and the numbers 1..300,000. The second fills each
 * ledger by one INSERT ... SELECT over those helpers, and statistics are refreshed at the end. The
 * helpers are made with plain CREATE TABLE, so fillLedgers can run only once per database. Every
 * ledger shares one FROM clause, so a row's number fixes its day and minute the same way in each
 * table.
 */
#pragma once

// A large restaurant's ledgers for the report benchmarks: 100,000 bills,
// 100,000 cash-book rows, 300,000 stock movements, 100,000 customer-ledger
// rows, 50,000 journal rows and 10,000 waste bookings spread over 100 days.

#include "bench_support.h"
#include "core/db/query.h"
#include "core/db/transaction.h"

#include <QDate>
#include <QTime>

namespace jux::bench {

// bench_day holds kDays rows, while the shared join below matches n.i % 100; the two must agree
// for every row to find its day.
inline constexpr int kDays = 100;
inline const QDate kFirstDay(2026, 9, 4);

// Helper tables of numbers, days and times, from which each ledger is
// filled by one set-based statement on both engines.
inline void fillLedgers(Database &db)
{
    {
        Transaction t(db);
        db.execute(QStringLiteral("CREATE TABLE bench_day (d INTEGER, tarih TIMESTAMP)"));
        db.execute(QStringLiteral("CREATE TABLE bench_time (t INTEGER, saat VARCHAR(8))"));
        db.execute(QStringLiteral("CREATE TABLE bench_n (i INTEGER)"));
        Query day(db, QStringLiteral("INSERT INTO bench_day (d, tarih) VALUES (:d, :t)"));
        for (int d = 0; d < kDays; ++d)
            day.bind(QStringLiteral("d"), d).bind(QStringLiteral("t"), kFirstDay.addDays(d)).exec();
        Query time(db, QStringLiteral("INSERT INTO bench_time (t, saat) VALUES (:t, :s)"));
        // One row per minute of a day; for example, m = 75 is stored as "01:15:00".
        for (int m = 0; m < 1440; ++m)
            time.bind(QStringLiteral("t"), m).bind(QStringLiteral("s"), QTime(0, 0).addSecs(m * 60).toString(QStringLiteral("HH:mm:ss"))).exec();
        // 300,000 is the size of the largest ledger, the stock movements, so every from.arg(n)
        // stays within bench_n.
        db.execute(QStringLiteral("INSERT INTO bench_n (i) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < 300000) SELECT i FROM n"));
        t.commit();
    }
    // Row i falls on day i % 100 at minute (i * 7) % 1440.
    const QString from = QStringLiteral(" FROM bench_n n JOIN bench_day d ON d.d = n.i % 100 "
                                        "JOIN bench_time t ON t.t = (n.i * 7) % 1440 WHERE n.i <= %1");
    // from.arg(n) limits the numbers to 1..n. For example, row 150 lands on day 50 at minute
    // 1,050, which is 17:30:00.
    Transaction t(db);
    // Bills are numbered 1..100,000: the payment way follows i % 3, the amount is 100 + i % 50,
    // and every tenth bill has a discount of 5. For example, bill 10 is KREDI KARTI, 110, discount
    // 5, servis 2, SALON.
    db.execute(QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tarih, saat, kasiyer, garson, tutar, ind, servis, "
                              "hall_name, masa, kuver, pax) SELECT n.i, CASE n.i % 3 WHEN 0 THEN 'NAKIT' WHEN 1 THEN "
                              "'KREDI KARTI' ELSE 'KREDI' END, d.tarih, t.saat, CASE n.i % 2 WHEN 0 THEN 'Kasiyer 1' ELSE "
                              "'Çiğdem Kasiyer' END, 'Garson 1', 100 + n.i % 50, CASE WHEN n.i % 10 = 0 THEN 5 ELSE 0 END, "
                              "n.i % 4, CASE n.i % 2 WHEN 0 THEN 'SALON' ELSE 'BAHÇE' END, '1', 10, 2")
                   + from.arg(100000));
    // Every twentieth cash row is a debit of 40 with CARIHESAP_ID 0. The rest are credits of 100 +
    // i % 50 with CARIHESAP_ID NULL, since that CASE has no ELSE.
    db.execute(QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Tarih, Saat, Detay, Q_odemetipi, Borc, Alacak, AADI, "
                              "CARIHESAP_ID, ADEGIS) SELECT CASE n.i % 2 WHEN 0 THEN 'Kasiyer 1' ELSE 'Çiğdem Kasiyer' END, "
                              "d.tarih, t.saat, 'Adisyon', CASE n.i % 3 WHEN 0 THEN 'NAKIT' WHEN 1 THEN 'KREDI KARTI' ELSE "
                              "'KREDI' END, CASE WHEN n.i % 20 = 0 THEN 40 ELSE 0 END, CASE WHEN n.i % 20 = 0 THEN 0 ELSE "
                              "100 + n.i % 50 END, 'SALON', CASE WHEN n.i % 20 = 0 THEN 0 END, n.i")
                   + from.arg(100000));
    // Products at 10 % or 20 % VAT; one component row in 97 wastes stock
    // and one in 89 consumes it.
    db.execute(QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, Islem, StokKodu, StokAdi, Grup, Adet, Fiyat, Tutar, "
                              "Maliyet, urun, adsno, hall_name, Kdv, department, Zayi, tuketim) SELECT d.tarih, t.saat, "
                              "CASE WHEN n.i % 40 = 0 THEN 'IKRAM' "
                              "ELSE 'Satış' END, 'K' || (n.i % 60), 'Ürün ' || (n.i % 60), 'Grup ' || (n.i % 8), 1 + n.i % 3, "
                              "10 + n.i % 60, (1 + n.i % 3) * (10 + n.i % 60), 4, CASE WHEN n.i % 3 = 0 THEN 0 ELSE 1 END, "
                              "n.i / 3, 'SALON', CASE WHEN n.i % 8 < 4 THEN 10 ELSE 20 END, CASE WHEN n.i % 8 < 4 THEN "
                              "'MUTFAK' ELSE 'BAR' END, CASE WHEN n.i % 3 = 0 AND n.i % 97 = 0 THEN 1 ELSE 0 END, "
                              "CASE WHEN n.i % 3 = 0 AND n.i % 89 = 0 THEN 1 ELSE 0 END")
                   + from.arg(300000));
    db.execute(QStringLiteral("INSERT INTO Q_Items_zayi (Saat, Islem, tarih, StokKodu, StokAdi, Grup, department, Adet, "
                              "Fiyat, Tutar, urun, waiter, Maliyet) SELECT t.saat, 'Zayi', d.tarih, 'K' || (n.i % 60), "
                              "'Ürün ' || (n.i % 60), 'Grup ' || (n.i % 8), 'MUTFAK', 1, 20, 20, 1, 'Garson ' || (n.i % 5), 4")
                   + from.arg(10000));
    // Groups 'Grup 0'..'Grup 7' match the movements' 'Grup ' || (n.i % 8). Groups 0 to 3 are food,
    // and they are also the rows booked to MUTFAK at 10 % VAT.
    db.execute(QStringLiteral("INSERT INTO Q_Grups (Grup, CATEGORY) SELECT 'Grup ' || (n.i - 1), CASE WHEN n.i <= 4 THEN "
                              "'Yiyecek' ELSE 'İçecek' END FROM bench_n n WHERE n.i <= 8"));
    // The reason is Iade on every tenth row, 'Adisyon Iptal' where i % 50 = 1, and Ekle otherwise;
    // adisyon = i ties each row to a bill number.
    db.execute(QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, garson, sebep, URUN_ADI, ADET, deta, total, adisyon) "
                              "SELECT d.tarih, t.saat, 'Garson 1', CASE WHEN n.i % 10 = 0 THEN 'Iade' WHEN n.i % 50 = 1 "
                              "THEN 'Adisyon Iptal' ELSE 'Ekle' END, 'Ürün ' || (n.i % 60), 1, 'not', 120, n.i")
                   + from.arg(50000));
    // Two hundred accounts, C0..C199, with 500 rows each at a debit of 150; one row in ten is paid
    // by KREDI.
    db.execute(QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Grup, Tarih, Saat, ads, Q_odemetipi, Borc, "
                              "Alacak, indirim) SELECT 'C' || (n.i % 200), 'Cari ' || (n.i % 200), 'Firma', d.tarih, t.saat, "
                              "n.i, CASE WHEN n.i % 10 = 0 THEN 'KREDI' ELSE 'NAKIT' END, 150, 0, 0")
                   + from.arg(100000));
    t.commit();
    // Statistics are refreshed after the commit, so both engines plan the report queries on the
    // filled tables.
    bench::analyze(db);
}

} // namespace jux::bench
