#pragma once

#include "startup/bound_read.h"

#include <QSqlQueryModel>

namespace jux {

class Database;

// The read-only rows of one statement for a grid: its values bound by name,
// every row fetched when it runs (so no read stays open on the connection
// while the window is shown), run again by select() with the values it was
// last given.
//
//   auto *oku = new BoundQueryModel(db, this);
//   oku->setStatement("SELECT * FROM Q_Ads WHERE tarih >= :gun AND tarih < :ertesi",
//                     {{"gun", day}, {"ertesi", day.addDays(1)}});
//   oku->select();
class BoundQueryModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    explicit BoundQueryModel(Database &db, QObject *parent = nullptr);

    Database &database() const { return m_db; }

    // The statement and its values; nothing runs until select().
    void setStatement(const QString &sql, const GridBinds &binds = {});
    // New values for the same statement.
    void setBinds(const GridBinds &binds) { m_binds = binds; }
    const GridBinds &binds() const { return m_binds; }

    // Runs the statement and takes its rows. Throws DbError; the model is
    // then empty.
    void select();

private:
    Database &m_db;
    QString m_sql;
    GridBinds m_binds;
};

} // namespace jux
