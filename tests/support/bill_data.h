/*
 * Writes bill test data straight into the database with plain SQL: order lines, a table's header
 * figures, customers, exchange rates and hall settings, plus a counting helper. BillLine and
 * BillHeader default to table 1 of SALON, so a test sets only what it varies. Nothing is derived:
 * line totals and header totals are written exactly as given. setBillHeader only updates, so the
 * table's Q_master_table row must already exist.
 */
#pragma once

// Tables with lines, customers and rates for the tests of bills, bill
// numbers and closes, written straight into a minimal database.

#include "core/db/query.h"

#include <QDateTime>

namespace jux::test {

struct BillLine
{
    QString kodu;
    QString adi;
    double bfiyat = 0;
    double adet = 1;
    // Not computed from bfiyat and adet; the caller sets it, and a mismatch is written as it
    // stands.
    double total = 0;
    QString fatura;
    QString masa = QStringLiteral("1");
    QString hall = QStringLiteral("SALON");
};

// An order line already sent to the kitchen.
inline qint64 addBillLine(Database &db, const BillLine &l)
{
    // Every line is written with yaz = 1 and a fixed order time and waiter. RETURNING hands back
    // the new row's key in the same statement.
    Query q(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, bfiyat, adet, "
                               "total, fatura, yaz, sip_time, waiter) VALUES (:hall, :masa, :kodu, :adi, :bfiyat, "
                               ":adet, :total, :fatura, 1, '11:00:00', 'Garson 1') RETURNING QD_ID"));
    q.bind(QStringLiteral("hall"), l.hall)
        .bind(QStringLiteral("masa"), l.masa)
        .bind(QStringLiteral("kodu"), l.kodu)
        .bind(QStringLiteral("adi"), l.adi)
        .bind(QStringLiteral("bfiyat"), l.bfiyat)
        .bind(QStringLiteral("adet"), l.adet)
        .bind(QStringLiteral("total"), l.total)
        .bind(QStringLiteral("fatura"), l.fatura)
        .exec()
        .next();
    // The key of the inserted line, read from the row that next() moved to.
    return q.key(QStringLiteral("QD_ID"));
}

struct BillHeader
{
    QString waiter = QStringLiteral("Garson 1");
    QString gelissaat = QStringLiteral("11:00:00");
    QString HESADI;
    double pax = 2;
    double total = 0;
    double subtotal = 0;
    double indpercent = 0;
    double indtotal = 0;
    double manindyuz = 0;
    double servpercent = 0;
    double manser = 0;
    double kuv_tut = 0;
    double Adsno = 0;
    QString masa = QStringLiteral("1");
    QString hall = QStringLiteral("SALON");
};

// Opens the table with these figures.
inline void setBillHeader(Database &db, const BillHeader &h)
{
    // If no row matches the hall and table, the update changes nothing and gives no error. adisyaz
    // is reset to 0 on every call.
    Query(db, QStringLiteral("UPDATE Q_master_table SET waiter = :waiter, gelissaat = :gelis, HESADI = :hesadi, "
                             "pax = :pax, total = :total, subtotal = :subtotal, indpercent = :indpercent, "
                             "indtotal = :indtotal, manindyuz = :manindyuz, servpercent = :servpercent, "
                             "manser = :manser, kuv_tut = :kuv, Adsno = :adsno, adisyaz = 0 "
                             "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("waiter"), h.waiter)
        .bind(QStringLiteral("gelis"), h.gelissaat)
        .bind(QStringLiteral("hesadi"), h.HESADI)
        .bind(QStringLiteral("pax"), h.pax)
        .bind(QStringLiteral("total"), h.total)
        .bind(QStringLiteral("subtotal"), h.subtotal)
        .bind(QStringLiteral("indpercent"), h.indpercent)
        .bind(QStringLiteral("indtotal"), h.indtotal)
        .bind(QStringLiteral("manindyuz"), h.manindyuz)
        .bind(QStringLiteral("servpercent"), h.servpercent)
        .bind(QStringLiteral("manser"), h.manser)
        .bind(QStringLiteral("kuv"), h.kuv_tut)
        .bind(QStringLiteral("adsno"), h.Adsno)
        .bind(QStringLiteral("hall"), h.hall)
        .bind(QStringLiteral("masa"), h.masa)
        .exec();
}

// The customer is always written in the group Müşteri and as active.
inline void addCustomer(Database &db, const QString &hesno, const QString &hesadi, const QString &telefon,
                        const QString &adres)
{
    Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, Telefon, Adres, aktif) "
                             "VALUES (:hesno, :hesadi, 'Müşteri', :telefon, :adres, 1)"))
        .bind(QStringLiteral("hesno"), hesno)
        .bind(QStringLiteral("hesadi"), hesadi)
        .bind(QStringLiteral("telefon"), telefon)
        .bind(QStringLiteral("adres"), adres)
        .exec();
}

// A selling rate entered at `at`.
inline void addRate(Database &db, const QDateTime &at, const QString &kisa, double tlsat)
{
    // The same rate goes into both tlsat and tlal, and the short name fills both kisa and ad.
    Query(db, QStringLiteral("INSERT INTO kur (kurdate, kisa, ad, tlsat, tlal) VALUES (:at, :kisa, :kisa, :tlsat, :tlsat)"))
        .bind(QStringLiteral("at"), at)
        .bind(QStringLiteral("kisa"), kisa)
        .bind(QStringLiteral("tlsat"), tlsat)
        .exec();
}

// The column name is pasted into the statement text with arg; only the value and the hall are
// bound.
inline void setHallValue(Database &db, const QString &column, const QVariant &value,
                         const QString &hall = QStringLiteral("SALON"))
{
    // Column names come from the tests themselves, never from input.
    Query(db, QStringLiteral("UPDATE Q_Admin SET %1 = :v WHERE hall_name = :hall").arg(column))
        .bind(QStringLiteral("v"), value)
        .bind(QStringLiteral("hall"), hall)
        .exec();
}

inline qint64 countOf(Database &db, const QString &sql)
{
    Query q(db, sql);
    q.exec().next();
    // The query must name its count column n; only the first row is read.
    return q.key(QStringLiteral("n"));
}

} // namespace jux::test
