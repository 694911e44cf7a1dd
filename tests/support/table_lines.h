#pragma once

#include "core/db/query.h"

#include <QList>
#include <QString>

namespace jux::test {

// An order line as a test puts it on a table.
struct TestLine
{
    QString kodu;
    QString adi;
    double adet = 1;
    double total = 0;
    double mal = 0;
    QString waiter = QStringLiteral("Garson 1");
    QString department = QStringLiteral("MUTFAK");
};

// Writes the lines onto the table, sent to the kitchen and carrying the
// bill number; returns their sum.
inline double insertLines(Database &db, const QString &hall, const QString &table, const QList<TestLine> &lines,
                          qint64 adsno)
{
    double sum = 0;
    for (const TestLine &l : lines) {
        Query(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, "
                                 "total, mal, waiter, department, yaz, Adsno) "
                                 "VALUES (:hall, :masa, :kodu, :adi, :adet, :fiyat, :total, :mal, :waiter, :dep, 1, :adsno)"))
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), table)
            .bind(QStringLiteral("kodu"), l.kodu)
            .bind(QStringLiteral("adi"), l.adi)
            .bind(QStringLiteral("adet"), l.adet)
            .bind(QStringLiteral("fiyat"), l.total / l.adet)
            .bind(QStringLiteral("total"), l.total)
            .bind(QStringLiteral("mal"), l.mal)
            .bind(QStringLiteral("waiter"), l.waiter)
            .bind(QStringLiteral("dep"), l.department)
            .bind(QStringLiteral("adsno"), double(adsno))
            .exec();
        sum += l.total;
    }
    return sum;
}

} // namespace jux::test
