/*
 * Seeds a test database with a day of already closed bills so the closed-bills list, changes,
 * reprints and cancellations have data to work on. bookBill writes one BookedBill into every table
 * a close fills, inside one transaction. billTwo describes the richest bill, and ClosedDay books
 * it with several simpler ones around the day boundary through a SessionFixture. ClosedDay then
 * sets the working context and the clock. Its helpers count what remains of a bill and send the
 * printers to files.
 */
#pragma once

// A day of closed bills as the closes leave them: register rows per payment
// type, the cash book, the customer ledger, product and component stock
// movements, the journal and the fiscal hand-off, for the closed-bills
// list, its changes, reprints and cancellations.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "support/bill_data.h"
#include "support/printer_files.h"
#include "support/session_fixture.h"

#include <QDateTime>

namespace jux::test {

// One bill to book; the defaults put it at table 4 of SALON with a named waiter, no customer and a
// cash-book row for each payment.
struct BookedBill
{
    // One payment type and its amount; each becomes a register row, a customer-ledger row and, if
    // cashBook is set, a cash-book row.
    struct Row
    {
        QString islem;
        double tutar = 0;
    };
    // One sold product; bookBill turns it into two stock movements.
    struct Line
    {
        QString StokAdi;
        double Adet = 0;
        double Tutar = 0;
    };
    qint64 adisyon = 0;
    QDateTime at;
    QList<Row> rows;
    QList<Line> lines;
    QString hall = QStringLiteral("SALON");
    QString masa = QStringLiteral("4");
    QString garson = QStringLiteral("Şükrü Garson");
    QString cari;
    QString carikod;
    // When false, only the Q_kasa_detay rows are left out; every other table is still written.
    bool cashBook = true;
};

// Every insert runs inside one Transaction that is committed only after the fiscal row, so a bill
// is written as a whole.
inline void bookBill(Database &db, const BookedBill &b)
{
    Transaction tx(db);
    // The time is stored as text, e.g. "21:30:05" for bill two. Q_adisyon gets the full date-time,
    // while the other tables get only the date.
    const QString time = b.at.time().toString(QStringLiteral("HH:mm:ss"));
    for (const BookedBill::Row &r : b.rows) {
        // The cashier 'Kasiyer 1', detay '0', ind 5 and servis 10 are fixed for every bill.
        Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tarih, saat, kasiyer, garson, cari, carikod, "
                                 "detay, tutar, ind, servis, hall_name, masa) VALUES (:a, :islem, :tarih, :saat, "
                                 "'Kasiyer 1', :garson, :cari, :carikod, '0', :tutar, 5, 10, :hall, :masa)"))
            .bind(QStringLiteral("a"), double(b.adisyon))
            .bind(QStringLiteral("islem"), r.islem)
            .bind(QStringLiteral("tarih"), b.at)
            .bind(QStringLiteral("saat"), time)
            .bind(QStringLiteral("garson"), b.garson)
            .bind(QStringLiteral("cari"), b.cari)
            .bind(QStringLiteral("carikod"), b.carikod)
            .bind(QStringLiteral("tutar"), r.tutar)
            .bind(QStringLiteral("hall"), b.hall)
            .bind(QStringLiteral("masa"), b.masa)
            .exec();
        // Detay reads like "2.Adisyon", and ADEGIS carries the bill number that bookedRowsOf
        // counts by.
        if (b.cashBook)
            Query(db, QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Saat, Tarih, Detay, Q_odemetipi, Alacak, AADI, ADEGIS) "
                                     "VALUES ('Kasiyer 1', :saat, :tarih, :detay, :islem, :tutar, :hall, :a)"))
                .bind(QStringLiteral("saat"), time)
                .bind(QStringLiteral("tarih"), b.at.date())
                .bind(QStringLiteral("detay"), QStringLiteral("%1.Adisyon").arg(b.adisyon))
                .bind(QStringLiteral("islem"), r.islem)
                .bind(QStringLiteral("tutar"), r.tutar)
                .bind(QStringLiteral("hall"), b.hall)
                .bind(QStringLiteral("a"), double(b.adisyon))
                .exec();
        // The ledger row uses the hall as both HESNO and HESADI and books the amount as Borc. It
        // is written even when the bill has no customer.
        Query(db, QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Grup, Detay, Q_odemetipi, Borc, Alacak, "
                                 "ads, Tarih, Saat) VALUES (:hall, :hall, 'Kasa', 'Pos Ödeme', :islem, :tutar, 0, :a, "
                                 ":tarih, :saat)"))
            .bind(QStringLiteral("hall"), b.hall)
            .bind(QStringLiteral("islem"), r.islem)
            .bind(QStringLiteral("tutar"), r.tutar)
            .bind(QStringLiteral("a"), double(b.adisyon))
            .bind(QStringLiteral("tarih"), b.at.date())
            .bind(QStringLiteral("saat"), time)
            .exec();
    }
    // urun 1 is the product row under its own name, and urun 0 is a component row named "Kıyma"
    // with the same quantity and amounts. Fiyat is Tutar / Adet, e.g. 345 / 1.5 = 230. A zero
    // quantity gives a price of 0 instead of dividing by zero.
    for (const BookedBill::Line &l : b.lines) {
        // The product row and one component row of its recipe.
        for (int urun : {1, 0})
            Query(db, QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, Islem, StokKodu, StokAdi, Grup, department, "
                                     "Adet, Cikan, urun, Fiyat, Tutar, Maliyet, hall_name, adsno) VALUES (:tarih, :saat, "
                                     "'Satış', 'X', :adi, 'Çorbalar', 'MUTFAK', :adet, :adet, :urun, :fiyat, :tutar, 3, "
                                     ":hall, :a)"))
                .bind(QStringLiteral("tarih"), b.at.date())
                .bind(QStringLiteral("saat"), time)
                .bind(QStringLiteral("adi"), urun == 1 ? l.StokAdi : QStringLiteral("Kıyma"))
                .bind(QStringLiteral("adet"), l.Adet)
                .bind(QStringLiteral("urun"), urun)
                .bind(QStringLiteral("fiyat"), l.Adet > 0 ? l.Tutar / l.Adet : 0.0)
                .bind(QStringLiteral("tutar"), l.Tutar)
                .bind(QStringLiteral("hall"), b.hall)
                .bind(QStringLiteral("a"), double(b.adisyon))
                .exec();
    }
    // One journal row per bill, however many payment rows it has.
    Query(db, QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, sebep, adisyon, hall_name, masa) "
                             "VALUES (:gun, :zaman, 'Adisyon', :a, :hall, :masa)"))
        .bind(QStringLiteral("gun"), b.at.date())
        .bind(QStringLiteral("zaman"), time)
        .bind(QStringLiteral("a"), double(b.adisyon))
        .bind(QStringLiteral("hall"), b.hall)
        .bind(QStringLiteral("masa"), b.masa)
        .exec();
    // One fiscal row per bill, always department '01' with TUTAR 1 and onay 1.
    Query(db, QStringLiteral("INSERT INTO Q_Yazarkasa_total (DEPARTMENT, TUTAR, adsno, onay) VALUES ('01', 1, :a, 1)"))
        .bind(QStringLiteral("a"), double(b.adisyon))
        .exec();
    tx.commit();
}

// The day the tests list: 12.12.2026.
inline QDate closedDay()
{
    return QDate(2026, 12, 12);
}

// Bill 2 of the closed day: two payment types, a customer on credit for
// part of it, and the lines the expected tickets print.
inline BookedBill billTwo()
{
    BookedBill b;
    b.adisyon = 2;
    b.at = QDateTime(closedDay(), QTime(21, 30, 5));
    // The payments total 1715.5, the same as the lines' 120 + 345 + 1250.5.
    b.rows = {{QStringLiteral("NAKIT"), 1665.5}, {QStringLiteral("KREDI"), 50}};
    b.lines = {{QStringLiteral("Mercimek Çorbası"), 2, 120},
               {QStringLiteral("Karışık Izgara Tabağı Özel Soslu Büyük Boy"), 1.5, 345},
               {QStringLiteral("%d Ayran"), 10, 1250.5}};
    b.cari = QStringLiteral("Firma A");
    b.carikod = QStringLiteral("C0002");
    return b;
}

// A session on the closed day: bills 7 and 8 dated without a time, 1 in the
// morning, 2 (above) in the evening, 6 a second before midnight and without
// a cash-book row, 5 wholly on credit; 3 on the day before; 4 a number
// taken but never paid. The customer's used credit holds bills 2 and 5.
struct ClosedDay
{
    ClosedDay()
    {
        Database &db = f.db();
        addCustomer(db, QStringLiteral("C0002"), QStringLiteral("Firma A"), QString(), QString());
        // The used credit of 130 is the 50 on credit in bill two plus the 80 of bill five.
        Query(db, QStringLiteral("UPDATE Q_Customer SET usedkredi = 130, ustlimit = 1000 WHERE HESNO = 'C0002'")).exec();
        // Builds a bill with one payment row and one "Ayran" line for the full amount and no
        // customer.
        auto bill = [](qint64 n, const QDateTime &at, const QString &islem, double tutar) {
            BookedBill b;
            b.adisyon = n;
            b.at = at;
            b.rows = {{islem, tutar}};
            b.lines = {{QStringLiteral("Ayran"), 1, tutar}};
            return b;
        };
        const QDate day = closedDay();
        bookBill(db, bill(1, QDateTime(day, QTime(9, 15)), QStringLiteral("NAKIT"), 60));
        bookBill(db, billTwo());
        // At 23:59 on the previous date, so it falls outside the closed day.
        bookBill(db, bill(3, QDateTime(day.addDays(-1), QTime(23, 59)), QStringLiteral("NAKIT"), 40));
        BookedBill credit = bill(5, QDateTime(day, QTime(12, 0)), QStringLiteral("KREDI"), 80);
        credit.cari = QStringLiteral("Firma A");
        credit.carikod = QStringLiteral("C0002");
        bookBill(db, credit);
        // One second before midnight, still on the closed day.
        BookedBill card = bill(6, QDateTime(day, QTime(23, 59, 59)), QStringLiteral("KREDI KARTI"), 25);
        card.cashBook = false;
        bookBill(db, card);
        // Midnight gives the stored time "00:00:00".
        bookBill(db, bill(7, QDateTime(day, QTime(0, 0)), QStringLiteral("NAKIT"), 70));
        bookBill(db, bill(8, QDateTime(day, QTime(0, 0)), QStringLiteral("KREDI KARTI"), 80));
        // Bill 4 has only this bare register row and no rows in the other tables, so
        // bookedRowsOf(4) is 1.
        Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon) VALUES (4)")).exec();

        WorkingContext &c = f.s.ctx;
        c.pos_ed = QStringLiteral("SALON");
        // The same cashier name that bookBill writes into the register and cash-book rows.
        c.cash_ed = QStringLiteral("Kasiyer 1");
        c.lblpcadi = QStringLiteral("TEST-TERMINAL");
        // The clock stands at 22:10 on the closed day, after bill two's 21:30:05 and before bill
        // six's 23:59:59.
        f.clock.set(QDateTime(day, QTime(22, 10, 0)));
    }

    Database &db() { return f.db(); }
    qint64 count(const QString &sql) { return countOf(db(), sql); }
    // What is left of a bill in the four tables a cancellation empties.
    qint64 bookedRowsOf(qint64 adisyon)
    {
        // Adds four counts keyed by the bill number. For bill two this is 2 register + 6 stock + 2
        // cash-book + 2 ledger = 12. For bill six, which has no cash-book row, it is 1 + 2 + 0 + 1
        // = 4.
        return count(QStringLiteral("SELECT (SELECT count(*) FROM Q_adisyon WHERE adisyon = %1) "
                                    "+ (SELECT count(*) FROM Q_Items_mov WHERE adsno = %1) "
                                    "+ (SELECT count(*) FROM Q_kasa_detay WHERE ADEGIS = %1) "
                                    "+ (SELECT count(*) FROM Q_Customer_details WHERE ads = %1) AS n")
                         .arg(adisyon));
    }
    // The bill printer of the hall and the kitchen printers as files.
    void printersToFiles()
    {
        // The hall's bill port becomes the file adisyon.prn under the fixture's directory.
        setHallValue(db(), QStringLiteral("which_port"), printerFile(f.dbf, QStringLiteral("adisyon.prn")));
        // MUTFAK is the department of every stock row bookBill writes.
        departmentPrintersToFiles(f.dbf, {QStringLiteral("MUTFAK"), QStringLiteral("BAR")});
    }

    // Used by the constructor and by every helper for the database, the session context and the
    // clock.
    SessionFixture f;
};

} // namespace jux::test
