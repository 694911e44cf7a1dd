#pragma once

// Rows read back as texts, for comparing what an operation wrote column by
// column on both engines.

#include "core/db/query.h"

#include <QList>
#include <QStringList>

namespace jux::test {

// One row's named columns as "name=value" texts, numbers in their shortest form.
inline QStringList rowOf(Query &q, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns) {
        const QVariant v = q.value(c);
        const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
            || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::ULongLong;
        out << c + QLatin1Char('=') + (number ? QString::number(v.toDouble(), 'g', 15) : q.text(c));
    }
    return out;
}

// Every row `sql` returns, each as rowOf gives it.
inline QList<QStringList> rowsOf(Database &db, const QString &sql, const QStringList &columns)
{
    Query q(db, sql);
    q.exec();
    QList<QStringList> out;
    while (q.next())
        out << rowOf(q, columns);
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
