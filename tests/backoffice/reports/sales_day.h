#pragma once

// Sales around 12.12.2026 for the charts: stock movements of products and
// of a component, a complimentary line, and the bill register with paid,
// unpaid, complimentary and split bills, some of them at a late hour.

#include "core/db/query.h"

#include <QDateTime>

namespace jux::test {

inline void addMove(Database &db, const QDateTime &at, const QString &islem, int urun, const QString &grup,
                    const QString &stokAdi, double fiyat, double cikan)
{
    Query(db, QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, Islem, urun, Grup, StokAdi, StokKodu, Fiyat, "
                             "Cikan, Adet, Tutar) VALUES (:tarih, :saat, :islem, :urun, :grup, :adi, :adi, :fiyat, "
                             ":cikan, :cikan, :tutar)"))
        .bind(QStringLiteral("tarih"), at)
        .bind(QStringLiteral("saat"), at.time())
        .bind(QStringLiteral("islem"), islem)
        .bind(QStringLiteral("urun"), urun)
        .bind(QStringLiteral("grup"), grup)
        .bind(QStringLiteral("adi"), stokAdi)
        .bind(QStringLiteral("fiyat"), fiyat)
        .bind(QStringLiteral("cikan"), cikan)
        .bind(QStringLiteral("tutar"), fiyat * cikan)
        .exec();
}

// A register row of bill `adisyon`; a null `islem` stands for a bill
// numbered but not paid.
inline void addRegisterRow(Database &db, double adisyon, const QString &islem, const QDateTime &at, double tutar,
                           double ind = 0, double servis = 0)
{
    Query q(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tarih, saat, tutar, ind, servis) "
                               "VALUES (:adisyon, :islem, :tarih, :saat, :tutar, :ind, :servis)"));
    q.bind(QStringLiteral("adisyon"), adisyon)
        .bind(QStringLiteral("tarih"), at)
        .bind(QStringLiteral("saat"), at.time())
        .bind(QStringLiteral("tutar"), tutar)
        .bind(QStringLiteral("ind"), ind)
        .bind(QStringLiteral("servis"), servis);
    if (islem.isNull())
        q.bindNull(QStringLiteral("islem"));
    else
        q.bind(QStringLiteral("islem"), islem);
    q.exec();
}

inline QDateTime at(int day, int month, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

inline void writeSalesDays(Database &db)
{
    const QString sale = QStringLiteral("Satış");
    addMove(db, at(11, 12, 20), sale, 1, QStringLiteral("Tatlılar"), QStringLiteral("Künefe"), 90, 1);
    addMove(db, at(12, 12, 12), sale, 1, QStringLiteral("Çorbalar"), QStringLiteral("Mercimek Çorbası"), 60, 2);
    addMove(db, at(12, 12, 13), sale, 1, QStringLiteral("Çorbalar"), QStringLiteral("Ezogelin Çorbası"), 60, 1);
    addMove(db, at(12, 12, 14), sale, 1, QStringLiteral("İçecekler"), QStringLiteral("Ayran"), 25, 3);
    addMove(db, at(12, 12, 23, 59), sale, 1, QStringLiteral("Izgaralar"), QStringLiteral("Adana Kebap"), 260, 1);
    // A recipe's component and a complimentary line are no sales of products.
    addMove(db, at(12, 12, 12), sale, 0, QStringLiteral("Hammadde"), QStringLiteral("Kıyma"), 450, 0.2);
    addMove(db, at(12, 12, 15), QStringLiteral("IKRAM"), 1, QStringLiteral("Çorbalar"), QStringLiteral("Mercimek Çorbası"),
            60, 1);
    addMove(db, at(13, 12, 0, 30), sale, 1, QStringLiteral("Çorbalar"), QStringLiteral("Mercimek Çorbası"), 60, 1);

    addRegisterRow(db, 7, QStringLiteral("NAKIT"), at(20, 11, 19), 400);
    addRegisterRow(db, 1, QStringLiteral("NAKIT"), at(12, 12, 12), 200);
    addRegisterRow(db, 2, QStringLiteral("KREDI KARTI"), at(12, 12, 13), 300, 10, 5);
    addRegisterRow(db, 3, QStringLiteral("NAKIT"), at(12, 12, 23, 30), 100);
    addRegisterRow(db, 4, QString(), at(12, 12, 23, 40), 0);
    addRegisterRow(db, 6, QStringLiteral("IKRAM"), at(12, 12, 21), 0);
    // Paid in two parts; each row carries the bill's discount.
    addRegisterRow(db, 8, QStringLiteral("NAKIT"), at(12, 12, 22), 60, 10);
    addRegisterRow(db, 8, QStringLiteral("KREDI KARTI"), at(12, 12, 22), 40, 10);
    addRegisterRow(db, 5, QStringLiteral("NAKIT"), at(13, 12, 1), 50);
}

} // namespace jux::test
