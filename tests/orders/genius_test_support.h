#pragma once

// The billed table 1 (370) of the payment tests in a restaurant linked to
// a Genius3 stand-in on the engine under test: the first terminal row has
// the link flag, the payment type "GENIUS" is offered, the Genius3
// parameters give POS 3, user 7 and the last line id 40, and the hall
// prints its bills and closing tickets into a file.

#include "orders/genius_export.h"
#include "orders/payment_test_support.h"
#include "support/genius_stand_in.h"
#include "support/printout.h"

namespace jux::test {

inline const QString kGenius = QStringLiteral("GENIUS");

inline void offerGenius(Database &db)
{
    Query(db, QStringLiteral("INSERT INTO Q_Odemetipi (odemetipi, ask_pwd, SIRA, POS, kasasira) "
                             "VALUES ('GENIUS', 'PAYMENT_GENIUS', 4, 1, 3)"))
        .exec();
}

// The Genius3 parameters and the link flag of the first terminal row.
inline void linkToGenius(Database &db, GeniusStandIn &genius)
{
    genius.linkFrom(db);
    Query(db, QStringLiteral("UPDATE Q_IBM_ENT SET FK_POS = 3, FK_USER = 7, kasano = 40")).exec();
    Query(db, QStringLiteral("UPDATE Q_admin_c SET ibmaktar = 1")).exec();
}

struct GeniusTable : PaymentTable
{
    explicit GeniusTable(bool withRegister = true) : PaymentTable(withRegister), genius(f.dbf, &f.s)
    {
        linkToGenius(db(), genius);
        offerGenius(db());
        open();
        printer = f.dbf.path(QStringLiteral("adisyon.prn"));
        QFile(printer).open(QIODevice::WriteOnly);
        setHallValue(db(), QStringLiteral("which_port"), printer);
        setHallValue(db(), QStringLiteral("hesapkapanis"), 1);
    }

    CloseResult payGenius()
    {
        amounts({{kGenius, amount}});
        return pay();
    }

    // Genius3's checks and lines, as texts.
    QList<QStringList> checks()
    {
        return rowsOf(genius.db(), QStringLiteral("SELECT * FROM CHECK_HEADER ORDER BY ID"),
                      {"ID", "TABLE_NUM", "FK_POS", "FK_USER", "FK_OPENING_USER", "FK_CLOSING_USER", "GROSS_TOTAL",
                       "BILL_NUMBER", "DISCOUNT_PERCENT"});
    }
    QList<QStringList> lines()
    {
        return rowsOf(genius.db(), QStringLiteral("SELECT * FROM CHECK_LINE ORDER BY ID"),
                      {"ID", "FK_CHECK_HEADER", "LINE_NO", "STOCK_CODE", "AMOUNT", "MULDIV", "UNIT_PRICE",
                       "DISCOUNT_TOTAL"});
    }
    qint64 geniusCount(const QString &sql) { return countOf(genius.db(), sql); }

    // Q_IBM_ENT's last table number and line id.
    QStringList parameters()
    {
        return rowsOf(db(), QStringLiteral("SELECT masa, kasano FROM Q_IBM_ENT"), {"masa", "kasano"}).value(0);
    }

    // The table's lines replaced by `lines`, the header carrying their sum
    // less `indtotal`; the bill printed again.
    void relayTable(const QList<TestLine> &lines, double indtotal = 0)
    {
        run(QStringLiteral("DELETE FROM Q_master_detay WHERE Masa = '1'"));
        const double sum = insertLines(db(), QStringLiteral("SALON"), QStringLiteral("1"), lines, adisyon);
        Query(db(), QStringLiteral("UPDATE Q_master_table SET total = :t, subtotal = :s, indtotal = :i, "
                                   "indpercent = 0, adisyaz = 1 WHERE Masa = '1'"))
            .bind(QStringLiteral("t"), sum)
            .bind(QStringLiteral("s"), sum - indtotal)
            .bind(QStringLiteral("i"), indtotal)
            .exec();
        amount = sum - indtotal;
        masa_yenile(f.s);
    }

    GeniusStandIn genius;
    QString printer;
};

} // namespace jux::test
