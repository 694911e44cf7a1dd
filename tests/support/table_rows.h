#pragma once

// Rows of a query as texts, for comparing what a test wrote with what it
// expects in one QCOMPARE.

#include "core/db/query.h"

#include <QList>
#include <QStringList>

namespace jux::test {

// Each row's named columns as "name=value" texts, numbers in their
// shortest form ("Tutar=4.8"), the same on both engines.
inline QList<QStringList> rowsOf(Database &db, const QString &sql, const QStringList &columns)
{
    Query q(db, sql);
    q.exec();
    QList<QStringList> out;
    while (q.next()) {
        QStringList row;
        for (const QString &c : columns) {
            const QVariant v = q.value(c);
            const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
                || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::ULongLong;
            row << c + QLatin1Char('=') + (number ? QString::number(v.toDouble(), 'g', 15) : q.text(c));
        }
        out << row;
    }
    return out;
}

// Rows any close books: cash book, customer ledger, stock movements,
// journal and closed bill-register rows; 0 for a close that booked nothing.
inline qint64 bookedRows(Database &db)
{
    Query q(db, QStringLiteral("SELECT (SELECT count(*) FROM Q_kasa_detay) + (SELECT count(*) FROM Q_Customer_details) "
                               "+ (SELECT count(*) FROM Q_Items_mov) + (SELECT count(*) FROM Q_bugs) "
                               "+ (SELECT count(*) FROM Q_adisyon WHERE islem IS NOT NULL) AS n"));
    q.exec().next();
    return q.key(QStringLiteral("n"));
}

} // namespace jux::test
