#pragma once

// Occupied tables on the minimal data set, for the tests and benchmarks of
// bills and closes that need many of them.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/bill_number.h"
#include "domain/bill_print.h"
#include "support/table_lines.h"

namespace jux::test {

// The products the lines take in turn: a soup and a grill with recipes, a
// drink without.
inline const QList<TestLine> &menuLines()
{
    static const QList<TestLine> lines = {
        {QStringLiteral("C001"), QStringLiteral("Mercimek Çorbası"), 1, 60, 15},
        {QStringLiteral("I001"), QStringLiteral("Adana Kebap"), 1, 260, 110},
        {QStringLiteral("D001"), QStringLiteral("Ayran"), 2, 50, 16, QStringLiteral("Garson 1"), QStringLiteral("BAR")},
    };
    return lines;
}

// Table `masa` of `hall` (its header row written when it has none) occupied
// by Garson 1 with `count` lines sent to the kitchen, no bill yet; the
// header carries their sum. Returns the sum.
inline double occupyTable(Database &db, const QString &hall, const QString &masa, int count)
{
    Transaction tx(db);
    QList<TestLine> lines;
    for (int i = 0; i < count; ++i)
        lines << menuLines().at(i % menuLines().size());
    Query exists(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE hall_name = :h AND Masa = :m"));
    exists.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).exec().next();
    if (exists.key(QStringLiteral("n")) == 0) {
        Query(db, QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES (:h, :m, 100)"))
            .bind(QStringLiteral("h"), hall)
            .bind(QStringLiteral("m"), masa)
            .exec();
    }
    const double sum = insertLines(db, hall, masa, lines, 0);
    Query(db, QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1', gelissaat = '11:00:00', pax = 2, "
                             "total = :sum, subtotal = :sum, adisyaz = 0, Adsno = 0 "
                             "WHERE hall_name = :h AND Masa = :m"))
        .bind(QStringLiteral("sum"), sum)
        .bind(QStringLiteral("h"), hall)
        .bind(QStringLiteral("m"), masa)
        .exec();
    tx.commit();
    return sum;
}

// The table's bill numbered and marked printed, as "Adisyon" leaves it;
// returns the bill number.
inline qint64 billTable(Database &db, const QString &hall, const QString &masa)
{
    Transaction tx(db);
    const qint64 adisyon = tableBillNumber(db, hall, masa).adisyon;
    setBillPrinted(db, hall, masa);
    tx.commit();
    return adisyon;
}

// A fiscal register that every receipt goes to, with no buyer limit.
inline void configureRegister(Database &db)
{
    Query(db, QStringLiteral("INSERT INTO Q_Yazarkasa (KASA, \"limit\", kasaaktif, urunadyaz) "
                             "VALUES ('Profilo', 0, 1, 1)"))
        .exec();
}

} // namespace jux::test
