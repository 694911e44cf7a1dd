#include "domain/bill_number.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/order_rows.h"
#include "domain/table_load.h"

#include <cmath>

namespace jux {

namespace {

// The lock of the allocation: the one counter row of Q_SETUP, written
// without a change. The write waits for any other transaction holding the
// row (PostgreSQL) or the database (SQLite), so the highest number read
// after it includes every number allocated before. Line ids come from the
// same row and wait the few statements an allocation takes.
void lockAllocation(Database &db)
{
    Query q(db, QStringLiteral("UPDATE Q_SETUP SET SILME_NO = SILME_NO"));
    q.exec();
    if (q.rowsAffected() < 1)
        throw DbError(QStringLiteral("Q_SETUP holds no counter row"));
}

QString lastNumberSql()
{
    return QStringLiteral("SELECT coalesce(max(n), 0) AS son FROM ("
                          "SELECT max(adisyon) AS n FROM Q_adisyon "
                          "UNION ALL SELECT max(Adsno) AS n FROM Q_master_table "
                          "UNION ALL SELECT max(Adsno) AS n FROM Q_master_detay "
                          "UNION ALL SELECT max(adsno) AS n FROM Q_Yazarkasa_total "
                          "UNION ALL SELECT max(adisyon) AS n FROM Q_bugs) AS alinan");
}

} // namespace

qint64 newBillNumber(Database &db)
{
    Transaction tx(db);
    lockAllocation(db);
    // max() passes over rows without a number. A number is taken while any
    // row still carries it: the register, a table's header or lines (a
    // transfer leaves the number on the target table), the fiscal hand-off,
    // and the journal, which keeps the number of a cancelled bill.
    Query sayac(db, lastNumberSql());
    sayac.exec();
    const double son = sayac.next() ? sayac.num(QStringLiteral("son")) : 0.0;
    const qint64 adisyon = qint64(std::floor(son)) + 1;
    Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon) VALUES (:adisyon)"))
        .bind(QStringLiteral("adisyon"), double(adisyon))
        .exec();
    tx.commit();
    return adisyon;
}

TableBillNumber tableBillNumber(Database &db, const QString &hall, const QString &table)
{
    TableBillNumber r;
    const QString masa = table.trimmed();
    Transaction tx(db);
    // The header first, as every writer of the table takes it: a second
    // terminal billing the table waits here and then finds the number.
    claimTableHeader(db, hall, masa);
    const TableHeader h = readTableHeader(db, hall, masa);
    if (!h.loaded) {
        tx.commit();
        return r;
    }
    r.adisyon = h.Adsno;
    if (r.adisyon <= 0) {
        r.adisyon = newBillNumber(db);
        r.yeni = true;
        Query(db, QStringLiteral("UPDATE Q_master_table SET Adsno = :adisyon WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("adisyon"), double(r.adisyon))
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), masa)
            .exec();
    }
    Query(db, QStringLiteral("UPDATE Q_master_detay SET Adsno = :adisyon WHERE hall_name = :hall AND masa = :masa"))
        .bind(QStringLiteral("adisyon"), double(r.adisyon))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), masa)
        .exec();
    tx.commit();
    return r;
}

qint64 reserveBillNumber(Database &db, const QString &hall, const QString &table)
{
    Transaction tx(db);
    // Under the allocation's lock: two terminals settling the same table at
    // once find one reservation. The lock, the reservation and the last
    // number taken are read together (one round trip in a pipeline); the
    // number is used only where there is no reservation.
    Query lock(db, QStringLiteral("UPDATE Q_SETUP SET SILME_NO = SILME_NO"));
    lock.exec();
    Query reserved(db, QStringLiteral("SELECT adisyon FROM Q_adisyon WHERE hall_name = :hall AND masa = :masa "
                                      "AND islem IS NULL ORDER BY adisyon"));
    reserved.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table.trimmed()).exec();
    Query sayac(db, lastNumberSql());
    sayac.exec();
    if (lock.rowsAffected() < 1)
        throw DbError(QStringLiteral("Q_SETUP holds no counter row"));
    qint64 adisyon = reserved.next() ? qint64(reserved.num(QStringLiteral("adisyon"))) : 0;
    const double son = sayac.next() ? sayac.num(QStringLiteral("son")) : 0.0;
    if (adisyon == 0) {
        adisyon = qint64(std::floor(son)) + 1;
        Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon) VALUES (:adisyon)"))
            .bind(QStringLiteral("adisyon"), double(adisyon))
            .exec();
        Query(db, QStringLiteral("UPDATE Q_adisyon SET hall_name = :hall, masa = :masa "
                                 "WHERE adisyon = :adisyon AND islem IS NULL"))
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), table.trimmed())
            .bind(QStringLiteral("adisyon"), double(adisyon))
            .exec();
    }
    tx.commit();
    return adisyon;
}

bool billNumberReserved(Database &db, qint64 adisyon, const QString &hall, const QString &table)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = :adisyon "
                               "AND hall_name = :hall AND masa = :masa AND islem IS NULL"));
    q.bind(QStringLiteral("adisyon"), double(adisyon))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table.trimmed())
        .exec()
        .next();
    return q.key(QStringLiteral("n")) > 0;
}

} // namespace jux
