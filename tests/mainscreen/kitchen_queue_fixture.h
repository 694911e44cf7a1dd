/*
 * Test helpers write kitchen-queue rows (Q_master_delete), unsent order lines (Q_master_detay),
 * header waiter and covers, department printer paths and the terminal's expediter path, all for
 * the hall kHall. Lines default to table 1. Each insert returns the new row's id through
 * RETURNING, so a test can refer to that row later. queueOfTable1 turns table 1's queue into
 * sorted strings, so tests compare it regardless of the order the database returns rows in.
 */
#pragma once

// Order lines, kitchen-queue rows and printers for the tests of the kitchen
// send and of the shortcuts that end in one.

#include "core/db/query.h"
#include "core/text/code_page.h"
#include "support/printer_files.h"
#include "support/printout.h"
#include "support/session_fixture.h"

#include <QDir>
#include <QMetaType>
#include <QFile>
#include <QStringList>

namespace jux::test {

// Every helper here binds this hall, and queueOfTable1 reads only its rows.
inline const QString kHall = QStringLiteral("SALON");

// The defaults describe one sent kitchen line of table 1 in MUTFAK. A test overrides only the
// fields it cares about.
struct QueueRow
{
    QString name;
    QString department = QStringLiteral("MUTFAK");
    double adet = 1;
    int articel_id = 1;
    QString ozellik;
    int iade = 0;
    QString category = QStringLiteral("Yiyecek");
    qint64 sil = 0;
    QString masa = QStringLiteral("1");
    QString gndr = QStringLiteral("gonder");   // a null text writes NULL, as the refund does
};

// A refunded quantity waiting for its refund ticket: no gndr, as the
// refund writes it.
inline QueueRow refundRow(const QString &name, const QString &department = QStringLiteral("MUTFAK"), double adet = 1)
{
    // Designated initializers leave the unnamed fields at their defaults: table "1", category
    // "Yiyecek", articel_id 1, sil 0. A null QString here turns into a NULL gndr in addQueueRow.
    return {.name = name, .department = department, .adet = adet, .iade = 1, .gndr = QString()};
}

} // namespace jux::test

// The macro must sit at global scope, hence the namespace is closed and reopened. It lets QueueRow
// serve as a QTest data column.
Q_DECLARE_METATYPE(jux::test::QueueRow)

namespace jux::test {

inline qint64 addQueueRow(Database &db, const QueueRow &r)
{
    Query q(db, QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteAdi, adet, department, "
                               "articel_id, ozellik, iade, category, sil, gndr) VALUES (:hall, :masa, :adi, "
                               ":adet, :dep, :articel, :ozellik, :iade, :category, :sil, :gndr) RETURNING QT_ID"));
    q.bind(QStringLiteral("hall"), kHall)
        .bind(QStringLiteral("masa"), r.masa)
        .bind(QStringLiteral("adi"), r.name)
        .bind(QStringLiteral("adet"), r.adet)
        .bind(QStringLiteral("dep"), r.department)
        .bind(QStringLiteral("articel"), r.articel_id)
        .bind(QStringLiteral("ozellik"), r.ozellik)
        .bind(QStringLiteral("iade"), r.iade)
        .bind(QStringLiteral("category"), r.category)
        .bind(QStringLiteral("sil"), r.sil);
    // Only a null text writes NULL. QString() gives NULL, while an empty but non-null text such as
    // QStringLiteral("") is bound as an empty string. queueOfTable1 shows the first as "-" and the
    // second as an empty field.
    if (r.gndr.isNull())
        q.bindNull(QStringLiteral("gndr"));
    else
        q.bind(QStringLiteral("gndr"), r.gndr);
    q.exec().next();
    return q.key(QStringLiteral("QT_ID"));
}

// An order line of table 1, not yet sent.
inline qint64 addLine(Database &db, const QString &name, qint64 sil, const QString &waiter, double total = 10,
                      const QString &masa = QStringLiteral("1"))
{
    // With adet fixed at 1, the price and the total are both bound from total. For example, total
    // 10 gives bfiyat 10 and total 10. yaz 0 leaves the line unsent.
    Query q(db, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, sil, waiter, adet, bfiyat, "
                               "total, yaz) VALUES (:hall, :masa, :adi, :sil, :waiter, 1, :total, :total, 0) "
                               "RETURNING QD_ID"));
    q.bind(QStringLiteral("hall"), kHall)
        .bind(QStringLiteral("masa"), masa)
        .bind(QStringLiteral("adi"), name)
        .bind(QStringLiteral("sil"), sil)
        .bind(QStringLiteral("waiter"), waiter)
        .bind(QStringLiteral("total"), total)
        .exec()
        .next();
    return q.key(QStringLiteral("QD_ID"));
}

// This only updates an existing header row. For a table without one, it changes nothing.
inline void setHeader(Database &db, const QString &waiter, double pax, const QString &masa = QStringLiteral("1"))
{
    Query(db, QStringLiteral("UPDATE Q_master_table SET waiter = :waiter, pax = :pax "
                             "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("waiter"), waiter)
        .bind(QStringLiteral("pax"), pax)
        .bind(QStringLiteral("hall"), kHall)
        .bind(QStringLiteral("masa"), masa)
        .exec();
}

// As with the header, this only updates an existing department row of the hall. A department with
// no row gets no printer.
inline void setPrinter(Database &db, const QString &department, const QString &path)
{
    Query(db, QStringLiteral("UPDATE Q_Admin_Details SET PRNT_PATH = :path WHERE hall_name = :hall "
                             "AND DEPARTMENT = :dep"))
        .bind(QStringLiteral("path"), path)
        .bind(QStringLiteral("hall"), kHall)
        .bind(QStringLiteral("dep"), department)
        .exec();
}

// The path is stored for the terminal "TEST-TERMINAL" alone.
inline void setExpediter(Database &db, const QString &path)
{
    Query(db, QStringLiteral("UPDATE Q_admin_c SET abiyer = :path WHERE clnum = :clnum"))
        .bind(QStringLiteral("path"), path)
        .bind(QStringLiteral("clnum"), QStringLiteral("TEST-TERMINAL"))
        .exec();
}

// The SQL must yield at least one row with a column named n. Only the first row is read.
inline qint64 count(Database &db, const QString &sql)
{
    Query q(db, sql);
    q.exec().next();
    return q.key(QStringLiteral("n"));
}

// Queue rows of table 1, as "department/name/gndr" sorted, gndr "-" for NULL.
inline QStringList queueOfTable1(Database &db)
{
    // Rows come back in no guaranteed order, so the list is sorted before returning. For example,
    // a refund of Köfte reads "MUTFAK/Köfte/-" and a queued line reads "MUTFAK/Köfte/gonder".
    Query q(db, QStringLiteral("SELECT department, ReceteAdi, gndr FROM Q_master_delete "
                               "WHERE hall_name = :hall AND masa = :masa"));
    q.bind(QStringLiteral("hall"), kHall).bind(QStringLiteral("masa"), QStringLiteral("1")).exec();
    QStringList out;
    while (q.next())
        out << q.text(QStringLiteral("department")) + u'/' + q.text(QStringLiteral("ReceteAdi")) + u'/'
                + (q.isNull(QStringLiteral("gndr")) ? QStringLiteral("-") : q.text(QStringLiteral("gndr")));
    out.sort();
    return out;
}

} // namespace jux::test
