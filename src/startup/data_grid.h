#pragma once

#include "startup/grid_column.h"

#include <QTableView>
#include <functional>

class QAbstractItemModel;
class QSqlRecord;

namespace jux {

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
// or cancelled.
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
    // Saves the rows holding changes. False when the database refused (the
    // person has been told) or a check did (the source's own silently, the
    // window's `checkRow` or `beforePost` after telling the person): the
    // row stays in edit.
    bool post();
    // The window's check of each row about to be saved (`sourceRow` the
    // row of the BoundTableModel); it may still set the row's values, tells
    // the person itself when it refuses and returns false to keep the row
    // in edit.
    std::function<bool(int sourceRow)> beforePost;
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
    // A window's own rules around saving and deleting, both optional.
    // `checkRow` sees each changed row before it is saved and may complete
    // its values; false stops the save (it has told the person why), the
    // row staying in edit. `deleteRow` deletes the grid's current row in
    // place of the grid's own deletion and its question, and says whether
    // it went; the rows are then read again.
    std::function<bool(QSqlRecord &row)> checkRow;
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

private:
    int viewRow(int row) const;
    int rowOfView(int viewRow) const;
    int firstDataViewRow() const;
    void applyDetailLevel();
    void applyWidths();
    void fitColumns();
    void afterPost(const QVariant &key, int row);
    void rereadLater();
    void emitEditing();
    bool askDelete() const;
    bool removeCurrentRow(bool ask);
    Database *database() const;

    GridModel *m_model = nullptr;
    GridFilterModel *m_shown = nullptr;
    Prompts *m_prompts = nullptr;
    QString m_keyField;
    int m_detailLevel = 0;
    bool m_wasEditing = false;
    bool m_posting = false;
    Remover m_remover;
};

} // namespace jux
