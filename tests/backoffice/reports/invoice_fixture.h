#pragma once

// An open table of the minimal hall for the invoice's tests: the hall's
// official-bill sheet printer as a file, the table on the panel, a buyer
// with an address longer than one printed line.

#include "backoffice/reports/invoice_sheet.h"
#include "domain/table_load.h"
#include "mainscreen/kitchen_queue_fixture.h"
#include "support/bill_data.h"

namespace jux::test {

// 70 characters: two printed pieces of 35.
inline const QString kInvoiceAddress =
    QStringLiteral("Rıhtım Cad. No:20 Kat:3 Daire:12 Kadıköy İstanbul 34710 Türkiye Avrupa");

inline InvoiceBuyer invoiceBuyer()
{
    InvoiceBuyer b;
    b.unvan = QStringLiteral("Deniz Turizm Ltd. Şti.");
    b.adres = kInvoiceAddress;
    b.adres2 = QStringLiteral("Moda Mah.");
    b.vergiDairesi = QStringLiteral("Kadıköy");
    b.vergiNo = QStringLiteral("2910045871");
    b.tarih = QDate(2026, 12, 12);
    return b;
}

// A product at a VAT rate the minimal data has not got.
inline void addProduct(Database &db, const QString &kodu, const QString &adi, double kdv)
{
    Query(db, QStringLiteral("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, SFIYAT, KDV, URUN, DEPARTMENT) "
                             "VALUES (:kodu, :adi, 'Çorbalar', 0, :kdv, 1, 'KDV10')"))
        .bind(QStringLiteral("kodu"), kodu)
        .bind(QStringLiteral("adi"), adi)
        .bind(QStringLiteral("kdv"), kdv)
        .exec();
}

struct InvoiceTableFixture
{
    explicit InvoiceTableFixture(SessionFixture &f) : f(f)
    {
        setHallValue(f.db(), QStringLiteral("which_portad"), sheetPrinter);
        WorkingContext &c = f.s.ctx;
        c.pos_ed = kHall;
        c.masano = QStringLiteral("1");
        c.lblpcadi = QStringLiteral("TEST-TERMINAL");
        c.cash_ed = QStringLiteral("Ayşe Kasiyer");
        f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30, 45)));
    }

    // The header's figures, then the table on the panel.
    void open(const BillHeader &h)
    {
        setBillHeader(f.db(), h);
        masa_yenile(f.s);
    }

    void line(const QString &kodu, double total, const QString &fatura, const QString &masa = QStringLiteral("1"))
    {
        addBillLine(f.db(), {kodu, kodu, total, 1, total, fatura, masa});
    }

    QString spool(const QString &name) const { return f.dbf.path(name); }

    SessionFixture &f;
    const QString sheetPrinter = printerFile(f.dbf, QStringLiteral("fatura.prn"));
};

} // namespace jux::test
