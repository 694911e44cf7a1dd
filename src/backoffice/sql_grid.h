#pragma once

#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

class QSqlTableModel;
class QTransposeProxyModel;

namespace jux {

class Database;

// A grid of the settings windows: one table of the database in a
// QTableView through a QSqlTableModel. Every edited field is posted at once,
// as the settings grids always did, and the editors hold only what the
// column holds: texts cut to their column's width (the grid writes without
// Query, which would cut them), flags as tick boxes, numbers typed with "."
// or ",". Laid out vertically, a grid shows one column per row and one
// record per column (a QTransposeProxyModel in between).
class SqlGrid : public QTableView
{
    Q_OBJECT

public:
    struct Column
    {
        QString field;    // as the schema names it
        QString caption;
    };

    SqlGrid(const QString &table, const QList<Column> &columns, Qt::Orientation records, QWidget *parent = nullptr);
    ~SqlGrid() override;

    // Reads the table again, in the order of its first column (the key);
    // the columns not listed stay hidden.
    void open(Database &db);
    // Forgets the rows until the next open().
    void close();
    bool isOpen() const { return m_model != nullptr; }

    // The record the person is on: its row in the table's order, -1 when none.
    int currentRecord() const;
    void setCurrentRecord(int record);
    int recordCount() const;
    // The value of `field` in `record`.
    QVariant value(int record, const QString &field) const;

    // Adds an empty record (its columns get their defaults) or deletes one,
    // at once. False when the database refused; failed() has been told.
    bool appendRecord();
    bool deleteRecord(int record);

    // Writes `value` into `field` of `record` as an edit in the grid does.
    bool post(int record, const QString &field, const QVariant &value);
    // The cell of the grid that shows `field` of `record`.
    QModelIndex cell(int record, const QString &field) const;
    // The same for a cell of the grid, and the field a cell shows.
    bool postAt(const QModelIndex &cell, const QVariant &value);
    QString fieldAt(const QModelIndex &cell) const;
    const QString &table() const { return m_table; }

    // Told when the database refused a post: the text to show.
    std::function<void(const QString &)> failed;
    // Told after a post the database took (an edit, a new or deleted
    // record), once the grid shows it.
    std::function<void()> posted;

private:
    QModelIndex viewIndex(int record, int column) const;
    int recordOf(const QModelIndex &cell) const;
    int columnOf(const QModelIndex &cell) const;
    bool submit();
    void reselect();
    void layOutColumns();

    QString m_table;
    QList<Column> m_columns;
    Qt::Orientation m_records;
    Database *m_db = nullptr;
    QSqlTableModel *m_model = nullptr;
    QTransposeProxyModel *m_transposed = nullptr;
};

// The editors of a SqlGrid, chosen by what the schema declares a column
// to hold (columnKind); an edit goes through SqlGrid::post.
class SqlGridEditors : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SqlGridEditors(SqlGrid *grid);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    SqlGrid *m_grid;
};

} // namespace jux
