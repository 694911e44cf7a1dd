#pragma once

// One table with everything a bill can print, for the tests of the bill
// layouts and the official bills: the hall's three captions, the bill
// number, a discount by percent and by amount, service, covers and their
// charge, a customer account with a long address, two of the day's rates,
// lines of two VAT groups (one product on two lines, one name too long for
// every layout) and a terminal that shows the service. The printers are
// files of the test's folder.

#include "core/db/query.h"
#include "mainscreen/kitchen_queue_fixture.h"
#include "support/bill_data.h"

namespace jux::test {

// 70 characters: three address lines of 33, 33 and 4.
inline const QString kLongAddress =
    QStringLiteral("Rıhtım Cad. No:20 Kat:3 Daire:12 Kadıköy İstanbul 34710 Türkiye Avrupa");

// The instructions of the warnings titled "D İ K K A T . . ." that the
// person was shown; anything else shows as "<not a warning>".
inline QStringList billWarnings(const ScriptedPrompts &p)
{
    QStringList out;
    for (const TaskDialog &d : p.taskDialogs)
        out << (d.title == QStringLiteral("D İ K K A T . . .") && d.icon == TaskDialog::Icon::Warning
                    ? d.instruction
                    : QStringLiteral("<not a warning>"));
    return out;
}

struct FullBill
{
    explicit FullBill(SessionFixture &f) : f(f)
    {
        Database &db = f.db();
        setHallValue(db, QStringLiteral("caption1"), QStringLiteral("LEZZET SOFRASI"));
        setHallValue(db, QStringLiteral("caption2"), QStringLiteral("Bağdat Cad. No:112 Kadıköy"));
        setHallValue(db, QStringLiteral("caption3"), QStringLiteral("Yine bekleriz, teşekkürler"));
        for (const char *flag : {"adisyonyaz", "cariadres", "DVZ", "malifis"})
            setHallValue(db, QString::fromLatin1(flag), 1);
        setHallValue(db, QStringLiteral("which_port"), billPrinter);
        setHallValue(db, QStringLiteral("which_portad"), sheetPrinter);
        Query(db, QStringLiteral("UPDATE Q_admin_c SET servisgoster = 1")).exec();

        addCustomer(db, QStringLiteral("C0002"), QStringLiteral("Deniz Turizm Ltd. Şti."),
                    QStringLiteral("0216 444 55 66"), kLongAddress);
        addRate(db, QDateTime(QDate(2026, 12, 12), QTime(9, 0)), QStringLiteral("EUR"), 35.5);
        addRate(db, QDateTime(QDate(2026, 12, 12), QTime(9, 0)), QStringLiteral("USD"), 32.25);
        // Yesterday's pound counts no more.
        addRate(db, QDateTime(QDate(2026, 12, 11), QTime(9, 0)), QStringLiteral("GBP"), 41);
        // The bill takes number 42.
        Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem) VALUES (41, 'NAKIT')")).exec();

        BillHeader h;
        h.waiter = QStringLiteral("Şükrü Öztürk");
        h.gelissaat = QStringLiteral("19:02:11");
        h.HESADI = QStringLiteral("Deniz Turizm Ltd. Şti.");
        h.pax = 3;
        h.total = 485;
        h.indpercent = 10;
        h.indtotal = 48.5;
        h.manindyuz = 5;
        h.servpercent = 10;
        h.kuv_tut = 30;
        h.subtotal = 504.65;
        setBillHeader(db, h);
        Query(db, QStringLiteral("UPDATE Q_master_table SET masaadi = 'Cam Kenarı' WHERE Masa = '1'")).exec();
        addBillLine(db, {"C001", "Mercimek Çorbası", 60, 2, 120, "KDV10"});
        addBillLine(db, {"I001", "Adana Kebap Közlenmiş Domatesli Porsiyon", 260, 1, 260, "KDV10"});
        addBillLine(db, {"D001", "Ayran", 25, 2, 50, "KDV20"});
        addBillLine(db, {"D002", "Çay", 15, 2, 30, "KDV20"});
        addBillLine(db, {"D001", "Ayran", 25, 1, 25, "KDV20"});

        WorkingContext &c = f.s.ctx;
        c.pos_ed = kHall;
        c.masano = QStringLiteral("1");
        c.lblpcadi = QStringLiteral("TEST-TERMINAL");
        c.cash_ed = QStringLiteral("Ayşe Kasiyer");
        // The bill in the evening.
        f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30, 45)));
    }

    qint64 count(const QString &sql) { return countOf(f.db(), sql); }
    int adisyaz() { return int(count(QStringLiteral("SELECT adisyaz AS n FROM Q_master_table WHERE Masa = '1'"))); }
    QString spool(const QString &name) const { return f.dbf.path(name); }

    SessionFixture &f;
    const QString billPrinter = printerFile(f.dbf, QStringLiteral("adisyon.prn"));
    const QString sheetPrinter = printerFile(f.dbf, QStringLiteral("fatura.prn"));
};

} // namespace jux::test
