#pragma once

#include "widgets/bound_read.h"

#include <QHash>
#include <QSqlQueryModel>
#include <QStringList>
#include <optional>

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
//
// Paged (setPageRows): select() reads the first page only and the view asks
// for the next pages as the person scrolls (canFetchMore/fetchMore), each
// page a statement of its own (LIMIT and OFFSET), so again no read stays
// open. The statement must then end in an ORDER BY that tells every row
// apart (e.g. by its key), so that pages neither skip nor repeat rows. The
// totals of the fields named by setTotals come from one aggregate statement
// over every row of the statement, read with the first page; so are the
// totals per group named by setGroupTotals (a grid of group totals beside
// the rows shows them), the footer's totals then added up over the groups,
// so that the rows are aggregated once.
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

    // Rows per page; 0 (the default): every row at once.
    void setPageRows(int rows) { m_pageRows = rows; }
    int pageRows() const { return m_pageRows; }
    bool isPaged() const { return m_pageRows > 0; }
    // The fields whose sum, and those whose count of values not empty, the
    // next select() reads over every row (paged only).
    void setTotals(const QStringList &sums, const QStringList &counts);
    // A field's sum or count over every row of the statement; nullopt when
    // not read (not paged, or not named by setTotals).
    std::optional<double> sum(const QString &field) const;
    std::optional<int> count(const QString &field) const;
    // Totals per group that the next select() reads over every row (paged
    // only): one row per distinct value of `groupFields`, in the order that
    // `order` gives over the groups (an expression such as min(KAYIT_NO)
    // for the order in which they first appear), each row holding the
    // group fields' values, the number of rows and the sum of each of
    // `sumFields`.
    void setGroupTotals(const QStringList &groupFields, const QStringList &sumFields, const QString &order);
    // The rows read for those groups and fields; nullopt when none were
    // read for them (not paged, other fields, or not yet read).
    std::optional<QList<QVariantList>> groupTotals(const QStringList &groupFields, const QStringList &sumFields) const;
    // True when every row of the statement has been read.
    bool isComplete() const { return !isPaged() || m_complete; }
    // Reads the pages not read yet. Throws DbError.
    void fetchAll();

    // Runs the statement and takes its rows (the first page when paged).
    // Throws DbError; the model is then empty.
    void select();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    // The next page; a failure (logged by the database) ends the list
    // where it is, the rows read staying.
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;
    void clear() override;

private:
    GridBinds pageBinds(int offset) const;
    QString pageSql() const;
    void readTotals();
    void readGroupTotals();
    void readPage();

    Database &m_db;
    QString m_sql;
    GridBinds m_binds;
    int m_pageRows = 0;
    bool m_complete = true;
    QStringList m_sumFields;
    QStringList m_countFields;
    QHash<QString, double> m_sums;   // by field, lower case
    QHash<QString, int> m_counts;
    QStringList m_groupFields;
    QStringList m_groupSums;
    QString m_groupOrder;
    std::optional<QList<QVariantList>> m_groups;
    QList<QList<QVariant>> m_more;   // rows of the pages after the first
};

} // namespace jux
