/*
 * Frees a table in one transaction. Discount markers, order lines, held course items and payment
 * scratch rows are deleted by hall and code, and the header is zeroed. The kitchen queue and the
 * header row are deleted or kept as TableReset says. The header row goes only when keepHeaderRow
 * is off and masaac holds, taken from the caller or else read from the hall settings.
 */
#include "domain/table_reset.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/hall_settings.h"

namespace jux {

namespace {

void deleteTableRows(Database &db, const QString &tableName, const QString &hall, const QString &table)
{
    // The table name goes into the statement text, since names cannot be bound, while hall and
    // code are bound.
    Query(db, QStringLiteral("DELETE FROM %1 WHERE hall_name = :hall AND masa = :masa").arg(tableName))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .exec();
}

} // namespace

bool temizle(Database &db, const QString &hall, const QString &tableCode, const TableReset &how)
{
    // Trimmed once, so every statement below matches the same code.
    const QString table = tableCode.trimmed();
    Transaction tx(db);
    // Every marker goes: a table that had its discount changed on two
    // terminals may hold more than one.
    deleteTableRows(db, QStringLiteral("Q_disc_bqo"), hall, table);
    // The header is zeroed rather than deleted, so the row remains unless the deletion further
    // down runs.
    Query(db, QStringLiteral("UPDATE Q_master_table SET on_odeme = 0, harici_kuv_tut = 0, servtotal = 0, "
                             "ma_baslik = 0, kuv_tut = 0, manser = 0, manindyuz = 0, gelissaat = '', "
                             "servpercent = 0, adisyaz = 0, pax = 0, Adsno = 0, waiter = '', waipwd = '', "
                             "HESADI = '', indpercent = 0, subtotal = 0, indtotal = 0, total = 0 "
                             "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .exec();
    deleteTableRows(db, QStringLiteral("Q_master_detay"), hall, table);
    // A refund's cancellation keeps these rows, because its refund ticket still waits for the
    // kitchen.
    if (!how.keepKitchenQueue)
        deleteTableRows(db, QStringLiteral("Q_master_delete"), hall, table);
    deleteTableRows(db, QStringLiteral("Q_master_detay_MA"), hall, table);
    deleteTableRows(db, QStringLiteral("Q_mars"), hall, table);
    // Every terminal's payment rows: the table they were for is closed.
    deleteTableRows(db, QStringLiteral("Q_sanal"), hall, table);

    bool headerDeleted = false;
    // The hall settings are read only when the caller gave no masaac; a missing hall row falls
    // back to a default HallSettings.
    if (!how.keepHeaderRow
        && (how.masaac ? *how.masaac : readHallSettings(db, hall).value_or(HallSettings{}).masaac)) {
        deleteTableRows(db, QStringLiteral("Q_master_table"), hall, table);
        headerDeleted = true;
    }
    tx.commit();
    // Tells the caller whether the table's header row still exists after the reset.
    return headerDeleted;
}

} // namespace jux
