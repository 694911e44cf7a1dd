#include "backoffice/settings/free_tables.h"

#include "core/db/query.h"

#include <QSqlError>
#include <QSqlRecord>

namespace jux {

FreeTablesModel::FreeTablesModel(Database &db, QObject *parent) : BoundTableModel(db, QStringLiteral("Q_master_table"), parent)
{
    setOrder(QStringLiteral("hall_name, Masa, Q_ID"));
    setCondition(freeCondition(), {{QStringLiteral("sifir"), QStringLiteral("0")}});
}

QString FreeTablesModel::freeCondition()
{
    // A table opened with nothing ordered, or whose payable is 0 (a
    // complimentary line, a whole discount), still has its waiter, lines
    // or number: the subtotal alone does not tell a free table.
    return QStringLiteral("Masa <> :sifir AND subtotal = 0 AND coalesce(waiter, '') = '' AND Adsno = 0 "
                          "AND NOT EXISTS (SELECT 1 FROM Q_master_detay d "
                          "WHERE d.hall_name = Q_master_table.hall_name AND d.masa = Q_master_table.Masa)");
}

QString FreeTablesModel::occupiedText()
{
    return QStringLiteral("Masa açık (garsonu, siparişi veya adisyonu var): değiştirilemez, silinemez  !");
}

bool FreeTablesModel::stillFree(int row, bool remove)
{
    const qint64 id = primaryValues(row).value(QStringLiteral("Q_ID")).toLongLong();
    QString where = freeCondition();
    where.replace(QStringLiteral("Q_master_table."), QStringLiteral("t."));
    Query q(database(), (remove ? QStringLiteral("DELETE FROM Q_master_table WHERE Q_ID IN (SELECT t.Q_ID FROM Q_master_table t "
                                                 "WHERE t.Q_ID = :id AND ")
                                : QStringLiteral("SELECT count(*) AS n FROM (SELECT t.Q_ID FROM Q_master_table t "
                                                 "WHERE t.Q_ID = :id AND "))
                            + where + QStringLiteral(")") + (remove ? QString() : QStringLiteral(" AS serbest")));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("sifir"), QStringLiteral("0")).exec();
    const bool found = remove ? q.rowsAffected() > 0 : (q.next() && q.key(QStringLiteral("n")) > 0);
    if (!found)
        setLastError(QSqlError(occupiedText(), occupiedText(), QSqlError::StatementError));
    return found;
}

bool FreeTablesModel::deleteRowFromTable(int row)
{
    // One statement that finds the row only while it is free.
    return stillFree(row, true);
}

bool FreeTablesModel::updateRowInTable(int row, const QSqlRecord &values)
{
    return stillFree(row, false) && BoundTableModel::updateRowInTable(row, values);
}

} // namespace jux
