#pragma once

#include "widgets/bound_read.h"

#include <QSqlTableModel>

namespace jux {

class Database;

// The editable rows of one table for a grid. Which rows it holds is a
// condition with named parameters whose values are bound, never pasted into
// the text; changes are held until post() saves them (the grid posts a row
// when the person leaves it or presses the navigator's "Kaydet") or cancel()
// drops them. Every row is fetched when the rows are read.
//
// Writes are Qt's own statements with bound values, so typed values reach
// the database as the model holds them: the grid's model gives it numbers
// as numbers, flags as 0 or 1 and texts cut to their column's width.
class BoundTableModel : public QSqlTableModel
{
    Q_OBJECT

public:
    BoundTableModel(Database &db, const QString &table, QObject *parent = nullptr);

    Database &database() const { return m_db; }
    // The table's name as the schema spells it.
    QString schemaTable() const { return m_table; }

    // Which rows, e.g. "hall_name = :hall"; empty: every row.
    void setCondition(const QString &condition, const GridBinds &binds = {});
    void setBinds(const GridBinds &binds) { m_binds = binds; }
    // The order of the rows, e.g. "kurdate, auto_no"; empty: the key's.
    void setOrder(const QString &orderBy) { m_order = orderBy; }

    // Reads the rows, dropping changes not yet saved. Throws DbError.
    void load();

    // Saves every held change. False, with the database's own words in
    // `refusal`, when it refuses one; the changes stay held, so the row can
    // be corrected and posted again or cancelled.
    //
    // A changed or deleted row is written only as it was read: its update
    // or deletion must find the row by its key, else nothing is written,
    // `refusal` says so (listedRowGoneText) and rowGone() is true until the
    // next post, so that the grid reads the rows again.
    bool post(QString *refusal);
    bool rowGone() const { return m_rowGone; }
    // The person's words for the last refused post: the server named, the
    // database's own words left to the log.
    const QString &failureMessage() const { return m_failure; }
    // Drops every held change.
    void cancel() { revertAll(); }

    // True when `row` holds a change not yet saved.
    bool isPending(int row) const;
    // True when `row` is held for deletion.
    bool isRemoved(int row) const;

    // QSqlTableModel runs its own read as plain text; here the read is
    // prepared and its values bound. False with lastError() on failure.
    bool select() override;

protected:
    QString orderByClause() const override;
    QString selectStatement() const override;
    bool updateRowInTable(int row, const QSqlRecord &values) override;
    bool deleteRowFromTable(int row) override;

private:
    Database &m_db;
    QString m_table;
    QString m_condition;
    GridBinds m_binds;
    QString m_order;
    QString m_failure;
    // While the base class builds its part of the statement or clears its
    // rows (see select()).
    mutable bool m_bare = false;
    bool m_blank = false;
    bool m_rowGone = false;

    // Runs an update or deletion of the row whose key (or, without a key,
    // whose values as read) is `where`; false when it failed or found no row.
    bool writeListedRow(const QString &statement, const QSqlRecord &values, const QSqlRecord &where);
};

} // namespace jux
