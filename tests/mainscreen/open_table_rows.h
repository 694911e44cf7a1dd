#pragma once

// Open tables as the refund and transfer tests set them up: header columns,
// sent or queued order lines with their line ids, and one-value reads.

#include "core/db/query.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace jux::test {

// An order line as order entry leaves it, sent to the kitchen unless
// `queued` (then with its kitchen-queue row, "gonder").
struct PlacedLine
{
    QString hall = QStringLiteral("SALON");
    QString masa = QStringLiteral("1");
    QString kodu;
    QString adi;
    double adet = 1;
    double bfiyat = 0;
    double mal = 0;
    qint64 sil = 0;
    QString department = QStringLiteral("MUTFAK");
    QString categori = QStringLiteral("Yiyecek");
    bool queued = false;
};

inline qint64 placeLine(Database &db, const PlacedLine &l)
{
    Query q(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, "
                               "mal, sil, department, categori, yaz, waiter, sip_time, fatura) "
                               "VALUES (:hall, :masa, :kodu, :adi, :adet, :bfiyat, :total, :mal, :sil, :dep, :cat, :yaz, "
                               "'Garson 1', '11:00:00', 'KDV10') RETURNING QD_ID"));
    q.bind(QStringLiteral("hall"), l.hall)
        .bind(QStringLiteral("masa"), l.masa)
        .bind(QStringLiteral("kodu"), l.kodu)
        .bind(QStringLiteral("adi"), l.adi)
        .bind(QStringLiteral("adet"), l.adet)
        .bind(QStringLiteral("bfiyat"), l.bfiyat)
        .bind(QStringLiteral("total"), l.bfiyat * l.adet)
        .bind(QStringLiteral("mal"), l.mal)
        .bind(QStringLiteral("sil"), double(l.sil))
        .bind(QStringLiteral("dep"), l.department)
        .bind(QStringLiteral("cat"), l.categori)
        .bind(QStringLiteral("yaz"), l.queued ? 0 : 1)
        .exec()
        .next();
    const qint64 id = q.key(QStringLiteral("QD_ID"));
    if (l.queued)
        Query(db, QStringLiteral("INSERT INTO Q_master_delete (sil, gndr, hall_name, masa, ReceteKodu, ReceteAdi, adet, "
                                 "category, department, articel_id, total) VALUES (:sil, 'gonder', :hall, :masa, :kodu, "
                                 ":adi, :adet, :cat, :dep, 2, :total)"))
            .bind(QStringLiteral("sil"), double(l.sil))
            .bind(QStringLiteral("hall"), l.hall)
            .bind(QStringLiteral("masa"), l.masa)
            .bind(QStringLiteral("kodu"), l.kodu)
            .bind(QStringLiteral("adi"), l.adi)
            .bind(QStringLiteral("adet"), l.adet)
            .bind(QStringLiteral("cat"), l.categori)
            .bind(QStringLiteral("dep"), l.department)
            .bind(QStringLiteral("total"), l.bfiyat * l.adet)
            .exec();
    return id;
}

// Sets columns of a table's header (fixed names, bound values).
inline void setTable(Database &db, const QString &hall, const QString &masa,
                     const QList<QPair<QString, QVariant>> &columns)
{
    for (const auto &[column, value] : columns)
        Query(db, QStringLiteral("UPDATE Q_master_table SET %1 = :v WHERE hall_name = :hall AND Masa = :masa").arg(column))
            .bind(QStringLiteral("v"), value)
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), masa)
            .exec();
}

// The first row's first column of `sql` (a column named v).
inline QVariant valueOf(Database &db, const QString &sql)
{
    Query q(db, sql);
    return q.exec().next() ? q.value(QStringLiteral("v")) : QVariant();
}

inline double numberOf(Database &db, const QString &sql)
{
    return valueOf(db, sql).toDouble();
}

inline QString textOf(Database &db, const QString &sql)
{
    return valueOf(db, sql).toString();
}

} // namespace jux::test
