#pragma once

#include "widgets/grid_column.h"

#include <QAbstractProxyModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>

#include <functional>

namespace jux {

// The rows of a grid's source (a BoundQueryModel, a BoundTableModel, or any
// model whose horizontal header names its fields) as its columns show them:
// only the listed fields, in the listed order, under their captions (which
// the language file may replace), numbers and dates in the Turkish forms,
// flags as tick boxes.
//
// Values typed into it reach the source in their stored form: texts without
// NUL and cut to their column's width, numbers as numbers read by the
// number checker with the column's range (what it refuses is told through
// refused() and not written; likewise a fraction in a column of whole
// numbers), dates as yyyy-MM-dd, times as HH:mm:ss, flags as 0 or 1.
//
// A grid over a read-only statement whose edits an operation saves (one
// value at a time, in a transaction of its own) gives it a writer: edits
// then go to the writer instead of the source, and written() tells the grid
// to read its rows again.
//
// With a new-row line the first row is an empty line under its caption
// ("Ekle"); typing into it starts a new row of the source just below it.
class GridModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    enum Role {
        // The most characters a text cell takes; 0: no limit.
        MaxLengthRole = Qt::UserRole + 1,
        // True on the new-row line.
        NewRowLineRole,
        // True on a row holding changes not saved yet.
        PendingRole,
    };

    // Saves `value` into `field` of the source's `row`; true when it did.
    using Writer = std::function<bool(int row, const QString &field, const QVariant &value)>;

    explicit GridModel(QObject *parent = nullptr);

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    const GridColumn &column(int c) const { return m_columns.at(c); }
    // The column showing `field`; -1 when none does.
    int columnOf(const QString &field) const;

    void setSourceModel(QAbstractItemModel *source) override;
    // The table whose column widths cut typed texts; a BoundTableModel's own
    // table unless set.
    void setTextTable(const QString &table) { m_textTable = table; }
    QString textTable() const;

    void setWriter(Writer writer) { m_writer = std::move(writer); }
    // A grid that only shows: nothing can be typed into it.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // True when rows can be added and removed (a BoundTableModel source).
    bool canInsert() const;

    // The new-row line's caption; empty: none.
    void setNewRowLine(const QString &caption);
    QString newRowLine() const { return m_newRowLine; }
    bool isNewRowLine(int row) const { return !m_newRowLine.isEmpty() && row == 0; }

    // The source row behind `row`, -1 for the new-row line; and back.
    int sourceRow(int row) const;
    int rowOfSource(int sourceRow) const { return sourceRow + offset(); }
    // The stored value of any field of the source's row, shown or not.
    QVariant sourceValue(int sourceRow, const QString &field) const;
    // True when the row holds changes not saved yet.
    bool isPending(int row) const;
    // Starts a new source row just below the new-row line (or first); its
    // row here, -1 when the source takes no rows.
    int startNewRow();

    // QAbstractProxyModel
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &idx) const override;
    // Every cell is its own: the new-row line has no source cell to lean on.
    QModelIndex buddy(const QModelIndex &index) const override { return index; }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    bool submit() override { return true; }
    void revert() override {}

signals:
    // The writer saved a value: the grid reads its rows again.
    void written();
    // A new source row was started at `row` (from the new-row line or the
    // navigator).
    void newRowStarted(int row);
    // A typed value was refused, in the number checker's words; nothing
    // was written.
    void refused(const QString &text);
    // A typed value reached a row of the source (not through a writer).
    void edited();

private:
    int offset() const { return m_newRowLine.isEmpty() ? 0 : 1; }
    void mapFields();
    int sourceColumnOf(const QString &field) const;
    int findSourceColumn(const QString &field) const;
    // A typed value in the form the column stores; a number the checker
    // refuses gives its words in `refusal` and an empty value.
    QVariant stored(const GridColumn &c, const QVariant &value, QString *refusal) const;
    bool editableColumn(int column) const;
    int maxLength(const GridColumn &c) const;
    // True when the schema declares the field a column of whole numbers.
    bool wholeNumberField(const QString &field) const;

    QList<GridColumn> m_columns;
    QList<int> m_sourceColumns;   // per column, the source's; -1 when the source lacks it
    mutable QHash<QString, int> m_fieldIndex;   // field (lower case) -> the source's column
    QString m_textTable;
    Writer m_writer;
    bool m_readOnly = false;
    QString m_newRowLine;
    QList<QMetaObject::Connection> m_sourceConnections;
    // Persistent indexes across a layout change of the source.
    QList<QPersistentModelIndex> m_layoutProxy;
    QList<QPersistentModelIndex> m_layoutSource;
};

} // namespace jux
