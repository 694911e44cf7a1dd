#pragma once

#include "widgets/grid_column.h"

#include <QTableView>
#include <functional>

class QAbstractItemModel;
class QSqlRecord;
class QTransposeProxyModel;

namespace jux {

class BoundTableModel;
class Database;
class GridFilterModel;
class GridModel;
class Prompts;

// A back-office grid: a table view over a source model (BoundQueryModel to
// show rows, BoundTableModel to edit them) through its columns (GridModel)
// and its filter row and order (GridFilterModel). Rows are a fingertip high;
// the narrow column at the left marks the new-row line ("*") and a row
// holding changes not saved yet ("✎").
//
// Rows are counted as the grid shows them, filtered and ordered, the
// new-row line left out. An edited row is saved (posted) when the person
// leaves it or presses "Kaydet"; when the database refuses it, the person is
// told the database's own words and the row stays in edit, to be corrected
// or cancelled. A grid that posts at once (the settings grids) saves every
// change as it is made instead.
//
// A vertical grid (showVertically) shows each row as a column, the columns
// down its side under their captions: one hall or terminal per column.
//
//   auto *kur = new DataGrid(QStringLiteral("cxGrid1"), this);
//   kur->setColumns({GridColumn::date("kurdate", "Tarih").editing(), ...});
//   kur->setSource(new BoundTableModel(db, QStringLiteral("kur"), kur));
//   kur->setPrompts(session.prompts);
//   kur->setNewRowLine(QStringLiteral("Ekle"));
//   kur->reload();
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 40;
    static constexpr int kIndicatorWidth = 40;

    explicit DataGrid(const QString &name, QWidget *parent = nullptr);

    // The columns, before or after the source; the language file finds their
    // captions once the window is built.
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const;
    // The rows; a model without a parent is given the grid as one.
    void setSource(QAbstractItemModel *source);
    QAbstractItemModel *source() const;
    // A grid over one whole table (the settings grids): reads `table` of
    // `db` afresh, in its key's order, through a BoundTableModel of the
    // grid's own. Throws DbError.
    void openTable(Database &db, const QString &table);
    // Lets go of the rows and of the source the grid owns, until the next
    // openTable() or setSource(): a window closing its query as it closes.
    void closeTable();
    bool isOpen() const { return source() != nullptr; }
    // Each row shown as a column, the columns down the side; for good.
    void showVertically();
    // Every change saved as it is made: a typed cell or a tick at once, a
    // new row written at once with its first column empty and made current
    // (the last, rows coming in their key's order), a deletion at once.
    // Nothing stays in edit: a refused change is undone and the person told
    // (Database::failure's words, or that the row changed elsewhere), and
    // posted() follows every write, a deletion too. With no row ever held
    // in edit, a grid of rows leaves out the indicator column that marks
    // them.
    void setPostAtOnce(bool atOnce);
    // Where refusals and the delete question go.
    void setPrompts(Prompts *prompts) { m_prompts = prompts; }
    Prompts *prompts() const { return m_prompts; }
    // A field that tells rows apart, so that the current row stays the same
    // row when the rows are read again.
    void setKeyField(const QString &field) { m_keyField = field; }
    // Columns at or below this level show (GridColumn::level).
    void setDetailLevel(int level);
    int detailLevel() const { return m_detailLevel; }
    void setNewRowLine(const QString &caption);
    // Rows shown ordered by a column, e.g. the date ascending.
    void sortBy(const QString &field, Qt::SortOrder order = Qt::AscendingOrder);

    GridModel *gridModel() const { return m_model; }
    GridFilterModel *shownModel() const { return m_shown; }

    // Reads the source's rows again (and the lookup columns' lists), keeping
    // the current row; changes not posted yet are dropped. Throws DbError.
    void reload();

    int rows() const;
    int currentRow() const;   // -1: none, or the new-row line
    void setCurrentRow(int row);
    QVariant value(int row, const QString &field) const;
    QVariant currentValue(const QString &field) const { return value(currentRow(), field); }
    // The column index showing `field`; -1 when none.
    int columnOf(const QString &field) const;
    // The view's index of a row and column as counted here.
    QModelIndex cell(int row, const QString &field) const;

    // Editing, for grids over a BoundTableModel.
    bool canEdit() const;
    bool isEditing() const;
    // Saves the rows holding changes, each first through `checkRow`. False
    // when a check refused (it has told the person why) or the database
    // did (the person has been told its words): the row stays in edit (is
    // undone, posting at once).
    bool post();
    // The window's check of each row about to be saved, new or changed
    // (not one being deleted): it sees every field of the table's row as
    // it will be written, may complete it (the values it sets are
    // written), and refuses it by returning false, having told the person
    // why itself, once, or silently when the row is only not complete yet.
    // The grid tells nothing more; nothing of any row is written.
    std::function<bool(QSqlRecord &row)> checkRow;
    // Drops the changes not saved yet.
    void cancel();
    // Starts a new row at the top and makes it current.
    bool insertRow();
    // Asks "Kayıt silinsin mi ?" (when `ask`) and deletes the current row.
    bool deleteCurrentRow(bool ask = true);

    // A grid over a read-only statement whose rows an operation deletes (by
    // the row's key, in a transaction of its own) gives it a remover: "Sil"
    // then asks, calls it with the current row, and reads the rows again.
    // The remover throws DbError when the database refuses.
    using Remover = std::function<void(int row)>;
    void setRemover(Remover remover) { m_remover = std::move(remover); }
    // True when the current row can be deleted: an editable grid, or one
    // with a remover.
    bool canDelete() const;
    // A window's own deletion, optional: it deletes the grid's current row
    // in place of the grid's own deletion and its question, and says
    // whether it went; the rows are then read again.
    std::function<bool(int row)> deleteRow;

    void first();
    void prior();
    void next();
    void last();

signals:
    void currentRowChanged(int row);
    // Rows came or went, were read again, filtered or changed: footers and
    // counters follow it.
    void rowsChanged();
    // A row started or stopped holding changes not saved yet.
    void editingChanged(bool editing);
    // Changes were saved (post() that wrote something): what other grids
    // show of these rows can be read again.
    void posted();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The view's cell of a cell of the shown rows, and back (the same but
    // for a vertical grid).
    QModelIndex toView(const QModelIndex &shown) const;
    QModelIndex fromView(const QModelIndex &view) const;
    bool isFieldHidden(int column) const;
    void setFieldHidden(int column, bool hidden);
    // Makes `column` of `row` current; -1: the first column shown.
    void setCurrent(int row, int column);
    BoundTableModel *table() const;
    // A post or deletion refused: told (unless the window's check refused,
    // `refusal` then empty) and, posting at once, undone.
    bool refused(BoundTableModel *rows, const QString &instruction, const QString &refusal);
    int viewRow(int row) const;
    int rowOfView(int viewRow) const;
    int firstDataViewRow() const;
    void applyDetailLevel();
    void applyWidths();
    void fitColumns();
    void afterPost(const QVariant &key, int row, int column = -1);
    void rereadLater();
    void emitEditing();
    bool askDelete() const;
    bool removeCurrentRow(bool ask);
    Database *database() const;

    GridModel *m_model = nullptr;
    GridFilterModel *m_shown = nullptr;
    QTransposeProxyModel *m_transposed = nullptr;
    Prompts *m_prompts = nullptr;
    QString m_keyField;
    int m_detailLevel = 0;
    bool m_wasEditing = false;
    bool m_posting = false;
    bool m_postAtOnce = false;
    bool m_typedToPost = false;   // posting at once: a typed value waits for its editor to close
    Remover m_remover;
};

} // namespace jux
