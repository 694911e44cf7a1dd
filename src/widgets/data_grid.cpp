#include "widgets/data_grid.h"

#include "core/session/prompts.h"
#include "domain/dikkat.h"
#include "widgets/bound_query_model.h"
#include "widgets/bound_table_model.h"
#include "widgets/grid_delegate.h"
#include "widgets/grid_filter_model.h"
#include "widgets/grid_footer.h"
#include "widgets/grid_lookup.h"
#include "widgets/grid_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QSqlRecord>
#include <QTimer>
#include <QTransposeProxyModel>

namespace jux {

namespace {

constexpr int kYes = 100;
constexpr int kNo = 101;
// A column sized to its contents stays readable without crowding the rest.
constexpr int kMinColumn = 48;
constexpr int kMaxColumn = 320;
// Room a footer cell keeps around its text (frame and margins).
constexpr int kFooterPadding = 14;

bool sameKey(const QVariant &a, const QVariant &b)
{
    return !a.isNull() && a.toString() == b.toString();
}

} // namespace

DataGrid::DataGrid(const QString &name, QWidget *parent) : QTableView(parent)
{
    setObjectName(name);
    m_model = new GridModel(this);
    m_shown = new GridFilterModel(m_model, this);
    setModel(m_shown);
    setItemDelegate(new GridDelegate(m_model, this));

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A touch on the current row's cell opens its editor.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setFixedWidth(kIndicatorWidth);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setMinimumHeight(kRowHeight);
    horizontalHeader()->setHighlightSections(false);

    auto changed = [this] {
        if (m_shown->isRefiltering())
            return;
        emit rowsChanged();
        emitEditing();
    };
    connect(m_shown, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_shown, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(m_shown, &QAbstractItemModel::modelReset, this, [this, changed] {
        applyDetailLevel();
        changed();
    });
    connect(m_shown, &QAbstractItemModel::layoutChanged, this, changed);
    connect(m_shown, &QAbstractItemModel::dataChanged, this, changed);
    connect(m_shown, &GridFilterModel::filtersChanged, this, changed);
    // What an operation saved is read back as the database holds it.
    connect(m_model, &GridModel::written, this, &DataGrid::rereadLater);
    // A typed number the checker refused: told, nothing written.
    connect(m_model, &GridModel::refused, this, [this](const QString &text) {
        if (m_prompts)
            m_prompts->message(text);
    });
    // Posting at once: the change just ticked is saved now, one typed once
    // its editor has closed (closeEditor); one made while the grid posts
    // is saved with it.
    connect(m_model, &GridModel::edited, this, [this] {
        if (!m_postAtOnce || m_posting)
            return;
        if (state() == QAbstractItemView::EditingState)
            m_typedToPost = true;
        else
            post();
    });
    // A row typed into the new-row line becomes the current row, once the
    // editor that started it has closed.
    connect(m_model, &GridModel::newRowStarted, this, [this](int row) {
        const QPersistentModelIndex started(m_model->index(row, 0));
        QTimer::singleShot(0, this, [this, started] {
            if (started.isValid())
                setCurrentRow(rowOfView(m_shown->mapFromSource(started).row()));
        });
    });
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
    applyWidths();
    applyDetailLevel();
}

const QList<GridColumn> &DataGrid::columns() const
{
    return m_model->columns();
}

void DataGrid::setSource(QAbstractItemModel *source)
{
    if (source && !source->parent())
        source->setParent(this);
    m_model->setSourceModel(source);
    applyDetailLevel();
}

QAbstractItemModel *DataGrid::source() const
{
    return m_model->sourceModel();
}

void DataGrid::openTable(Database &db, const QString &table)
{
    const BoundTableModel *t = this->table();
    if (!t || &t->database() != &db || t->schemaTable() != table) {
        closeTable();
        setSource(new BoundTableModel(db, table, this));
    }
    reload();
}

void DataGrid::closeTable()
{
    QAbstractItemModel *was = source();
    setSource(nullptr);
    if (was && was->parent() == this)
        delete was;
}

void DataGrid::setPostAtOnce(bool atOnce)
{
    m_postAtOnce = atOnce;
    if (!m_transposed)
        verticalHeader()->setVisible(!atOnce);
}

void DataGrid::showVertically()
{
    if (m_transposed)
        return;
    m_transposed = new QTransposeProxyModel(this);
    m_transposed->setSourceModel(m_shown);
    setModel(m_transposed);
    // A row is a column; its columns' captions go down the side, as wide
    // as they need, each a fingertip high; the last row shown takes the
    // room left.
    setSelectionBehavior(QAbstractItemView::SelectColumns);
    horizontalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(220);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->show();
    verticalHeader()->setMinimumWidth(0);
    verticalHeader()->setMaximumWidth(QWIDGETSIZE_MAX);
    // The current row's captions in bold would no longer fit their width.
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    applyDetailLevel();
}

QModelIndex DataGrid::toView(const QModelIndex &shown) const
{
    return m_transposed ? m_transposed->mapFromSource(shown) : shown;
}

QModelIndex DataGrid::fromView(const QModelIndex &view) const
{
    return m_transposed ? m_transposed->mapToSource(view) : view;
}

bool DataGrid::isFieldHidden(int column) const
{
    return m_transposed ? isRowHidden(column) : isColumnHidden(column);
}

void DataGrid::setFieldHidden(int column, bool hidden)
{
    if (m_transposed)
        setRowHidden(column, hidden);
    else
        setColumnHidden(column, hidden);
}

BoundTableModel *DataGrid::table() const
{
    return qobject_cast<BoundTableModel *>(source());
}

Database *DataGrid::database() const
{
    if (auto *q = qobject_cast<BoundQueryModel *>(source()))
        return &q->database();
    if (auto *t = qobject_cast<BoundTableModel *>(source()))
        return &t->database();
    return nullptr;
}

void DataGrid::setDetailLevel(int level)
{
    m_detailLevel = level;
    applyDetailLevel();
    emit rowsChanged();
}

void DataGrid::applyDetailLevel()
{
    const QList<GridColumn> &cols = m_model->columns();
    for (int c = 0; c < cols.size(); ++c)
        setFieldHidden(c, cols.at(c).level > m_detailLevel);
}

void DataGrid::applyWidths()
{
    // A vertical grid's columns are its rows, all of one width.
    if (m_transposed)
        return;
    const QList<GridColumn> &cols = m_model->columns();
    for (int c = 0; c < cols.size(); ++c) {
        if (cols.at(c).width > 0)
            setColumnWidth(c, cols.at(c).width);
        else
            setColumnWidth(c, qBound(kMinColumn, horizontalHeader()->sectionSizeHint(c), kMaxColumn));
    }
}

void DataGrid::fitColumns()
{
    // Columns fit what they now show, their footer's sum included; a
    // column with a width of its own keeps it unless its texts need more,
    // so that no date, time or name is cut.
    if (m_transposed)
        return;
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics footerText(bold);
    const QList<GridColumn> &cols = m_model->columns();
    for (int c = 0; c < cols.size(); ++c) {
        if (isColumnHidden(c))
            continue;
        resizeColumnToContents(c);
        int width = columnWidth(c);
        if (cols.at(c).summary != GridColumn::Summary::None)
            width = qMax(width, footerText.horizontalAdvance(gridSummaryText(*this, c)) + kFooterPadding);
        const int given = cols.at(c).width;
        if (given > 0)
            width = qMax(width, given);
        const int least = given > 0 ? qMin(given, kMinColumn) : kMinColumn;
        setColumnWidth(c, qBound(least, width, qMax(kMaxColumn, given)));
    }
}

void DataGrid::setNewRowLine(const QString &caption)
{
    m_model->setNewRowLine(caption);
}

void DataGrid::sortBy(const QString &field, Qt::SortOrder order)
{
    const int c = columnOf(field);
    if (c >= 0)
        m_shown->sort(c, order);
}

void DataGrid::reload()
{
    const int row = currentRow();
    const QVariant key = m_keyField.isEmpty() || row < 0 ? QVariant() : value(row, m_keyField);
    if (Database *db = database()) {
        for (const GridColumn &c : m_model->columns()) {
            if (c.lookup)
                c.lookup->reload(*db);
        }
    }
    if (auto *q = qobject_cast<BoundQueryModel *>(source())) {
        if (q->isPaged()) {
            // The footer's sums and counts over every row, not the page.
            QStringList sums, counts;
            for (const GridColumn &c : m_model->columns()) {
                if (c.summary == GridColumn::Summary::Sum)
                    sums << c.field;
                else if (c.summary == GridColumn::Summary::Count)
                    counts << c.field;
            }
            q->setTotals(sums, counts);
        }
        q->select();
        // A filter keeps rows of every page: a filtered list reads them all.
        if (m_shown->isFiltered())
            q->fetchAll();
    } else if (auto *t = qobject_cast<BoundTableModel *>(source())) {
        t->load();
    }
    fitColumns();
    afterPost(key, row);
}

void DataGrid::rereadLater()
{
    // Not from inside the editor's commit, whose index reading the rows
    // again would take away.
    QTimer::singleShot(0, this, [this] {
        try {
            reload();
        } catch (const DbError &e) {
            if (m_prompts)
                m_prompts->message(e.message());
        }
    });
}

void DataGrid::afterPost(const QVariant &key, int row, int column)
{
    int target = -1;
    if (!key.isNull()) {
        for (int r = 0; r < rows(); ++r) {
            if (sameKey(value(r, m_keyField), key)) {
                target = r;
                break;
            }
        }
    }
    if (target < 0)
        target = qMin(qMax(row, 0), rows() - 1);
    if (target >= 0)
        setCurrent(target, column);
    else
        emit currentRowChanged(-1);
}

int DataGrid::firstDataViewRow() const
{
    return m_model->newRowLine().isEmpty() ? 0 : 1;
}

int DataGrid::viewRow(int row) const
{
    return row < 0 ? -1 : row + firstDataViewRow();
}

int DataGrid::rowOfView(int view) const
{
    if (view < 0)
        return -1;
    const QModelIndex s = m_shown->mapToSource(m_shown->index(view, 0));
    if (!s.isValid() || m_model->isNewRowLine(s.row()))
        return -1;
    return view - firstDataViewRow();
}

int DataGrid::rows() const
{
    return qMax(0, m_shown->rowCount() - firstDataViewRow());
}

int DataGrid::currentRow() const
{
    return rowOfView(fromView(currentIndex()).row());
}

void DataGrid::setCurrentRow(int row)
{
    // A vertical grid stays on the column (its side's row) it is on.
    setCurrent(row, m_transposed ? fromView(currentIndex()).column() : -1);
}

void DataGrid::setCurrent(int row, int column)
{
    if (row < 0 || row >= rows())
        return;
    if (column < 0 || column >= m_model->columnCount() || isFieldHidden(column)) {
        column = 0;
        while (column < m_model->columnCount() - 1 && isFieldHidden(column))
            ++column;
    }
    const QModelIndex at = toView(m_shown->index(viewRow(row), column));
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect
                                              | (m_transposed ? QItemSelectionModel::Columns : QItemSelectionModel::Rows));
    scrollTo(at);
}

QVariant DataGrid::value(int row, const QString &field) const
{
    if (row < 0 || row >= rows())
        return QVariant();
    const QModelIndex s = m_shown->mapToSource(m_shown->index(viewRow(row), 0));
    return m_model->sourceValue(m_model->sourceRow(s.row()), field);
}

int DataGrid::columnOf(const QString &field) const
{
    return m_model->columnOf(field);
}

QModelIndex DataGrid::cell(int row, const QString &field) const
{
    const int c = columnOf(field);
    if (c < 0)
        return QModelIndex();
    if (row < 0)
        return firstDataViewRow() > 0 ? toView(m_shown->index(0, c)) : QModelIndex();
    return toView(m_shown->index(viewRow(row), c));
}

bool DataGrid::canEdit() const
{
    return m_model->canInsert();
}

bool DataGrid::isEditing() const
{
    const BoundTableModel *t = table();
    return t && canEdit() && t->isDirty();
}

void DataGrid::emitEditing()
{
    const bool editing = isEditing();
    if (editing != m_wasEditing) {
        m_wasEditing = editing;
        emit editingChanged(editing);
    }
}

bool DataGrid::post()
{
    BoundTableModel *t = table();
    if (!t)
        return true;
    // Neither a value the open editor gives now nor leaving the row starts
    // a post of its own while this one runs.
    const QScopedValueRollback<bool> posting(m_posting, true);
    // What is typed into an open editor belongs to the row being saved.
    if (state() == QAbstractItemView::EditingState) {
        QWidget *editor = QApplication::focusWidget();
        if (editor && isAncestorOf(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    if (!t->isDirty())
        return true;
    if (checkRow) {
        for (int r = 0; r < t->rowCount(); ++r) {
            if (!t->isPending(r) || t->isRemoved(r))
                continue;
            const QSqlRecord before = t->record(r);
            QSqlRecord checked = before;
            if (!checkRow(checked))
                return refused(t, QString(), QString());
            // What the check set is written; a NULL it filled with 0 or an
            // empty text compares equal to it, so its NULL counts apart.
            for (int c = 0; c < checked.count(); ++c) {
                if (checked.isNull(c) != before.isNull(c) || checked.value(c) != before.value(c))
                    t->setData(t->index(r, c), checked.value(c));
            }
        }
    }
    const int row = currentRow();
    // Posting at once, the person stays on the cell just changed, which
    // stays where it was on the screen.
    const int column = m_postAtOnce ? fromView(currentIndex()).column() : -1;
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QVariant key = m_keyField.isEmpty() || row < 0 ? QVariant() : value(row, m_keyField);
    QString refusal;
    if (!t->post(&refusal))
        return refused(t, QStringLiteral("Kayıt yapılamadı"), refusal);
    afterPost(key, row, column);
    if (m_postAtOnce) {
        executeDelayedItemsLayout();
        horizontalScrollBar()->setValue(scrolled.x());
        verticalScrollBar()->setValue(scrolled.y());
    }
    emitEditing();
    emit rowsChanged();
    emit posted();
    return true;
}

bool DataGrid::refused(BoundTableModel *rows, const QString &instruction, const QString &refusal)
{
    const bool gone = !refusal.isEmpty() && rows->rowGone();
    if (m_postAtOnce) {
        // Nothing stays in edit: the grid shows what is stored.
        rows->cancel();
        if (m_prompts && !refusal.isEmpty())
            m_prompts->message(gone ? refusal : rows->failureMessage());
    } else if (m_prompts && !refusal.isEmpty()) {
        m_prompts->taskDialog(dikkat(TaskDialog::Icon::Warning, instruction, refusal));
    }
    // A row another terminal changed or deleted: the rows are read again.
    if (gone)
        rereadLater();
    emitEditing();
    return false;
}

void DataGrid::cancel()
{
    BoundTableModel *t = table();
    if (!t)
        return;
    if (state() == QAbstractItemView::EditingState) {
        QWidget *editor = QApplication::focusWidget();
        if (editor && isAncestorOf(editor))
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    const int row = currentRow();
    t->cancel();
    afterPost(QVariant(), row);
    emitEditing();
    emit rowsChanged();
}

bool DataGrid::insertRow()
{
    if (!canEdit() || !post())
        return false;
    const int at = m_model->startNewRow();
    if (at < 0)
        return false;
    setCurrentRow(rowOfView(m_shown->mapFromSource(m_model->index(at, 0)).row()));
    emitEditing();
    if (!m_postAtOnce)
        return true;
    // A row is written with at least one column: the first, empty.
    BoundTableModel *t = table();
    const GridColumn &first = m_model->columns().constFirst();
    const int field = t->fieldIndex(first.field);
    if (field >= 0)
        t->setData(t->index(m_model->sourceRow(at), field),
                   first.kind == GridColumn::Kind::Text ? QVariant(QString()) : QVariant(0));
    if (!post())
        return false;
    setCurrentRow(rows() - 1);
    return true;
}

bool DataGrid::canDelete() const
{
    return canEdit() || bool(m_remover);
}

bool DataGrid::askDelete() const
{
    if (!m_prompts)
        return true;
    TaskDialog d = dikkat(TaskDialog::Icon::Question, QStringLiteral("Kayıt silinsin mi ?"));
    d.buttons = {{QStringLiteral("Evet"), kYes}, {QStringLiteral("Hayır"), kNo}};
    d.defaultResult = kNo;
    return m_prompts->taskDialog(d) == kYes;
}

bool DataGrid::removeCurrentRow(bool ask)
{
    const int row = currentRow();
    if (row < 0 || (ask && !askDelete()))
        return false;
    try {
        m_remover(row);
        reload();
    } catch (const DbError &e) {
        if (m_prompts)
            m_prompts->message(e.message());
        return false;
    }
    emit rowsChanged();
    return true;
}

bool DataGrid::deleteCurrentRow(bool ask)
{
    BoundTableModel *t = table();
    if (!t && m_remover)
        return removeCurrentRow(ask);
    if (!t || !canEdit() || currentRow() < 0)
        return false;
    if (deleteRow) {
        if (!post() || currentRow() < 0 || !deleteRow(currentRow()))
            return false;
        try {
            reload();
        } catch (const DbError &e) {
            if (m_prompts)
                m_prompts->message(e.message());
        }
        emit rowsChanged();
        return true;
    }
    if (ask && !askDelete())
        return false;
    // Changes held on the rows are saved first, so a refused delete drops
    // nothing but itself.
    if (!post())
        return false;
    const int row = currentRow();
    if (row < 0)
        return false;
    const int sourceRow = m_model->sourceRow(m_shown->mapToSource(m_shown->index(viewRow(row), 0)).row());
    if (sourceRow < 0 || !t->removeRows(sourceRow, 1))
        return false;
    QString refusal;
    if (!t->post(&refusal)) {
        t->cancel();
        return refused(t, QStringLiteral("Kayıt silinemedi"), refusal);
    }
    afterPost(QVariant(), row);
    emitEditing();
    emit rowsChanged();
    if (m_postAtOnce)
        emit posted();
    return true;
}

void DataGrid::first()
{
    setCurrentRow(0);
}

void DataGrid::prior()
{
    setCurrentRow(qMax(0, currentRow() - 1));
}

void DataGrid::next()
{
    setCurrentRow(qMin(rows() - 1, currentRow() + 1));
}

void DataGrid::last()
{
    setCurrentRow(rows() - 1);
}

void DataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    if (m_typedToPost && !m_posting) {
        m_typedToPost = false;
        post();
    }
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Commits what an open editor holds into the row being left.
    QTableView::currentChanged(current, previous);
    if (!m_posting && previous.isValid() && fromView(current).row() != fromView(previous).row()) {
        const QModelIndex left = m_shown->mapToSource(fromView(previous));
        if (left.isValid() && m_model->isPending(left.row())) {
            // Saved once the touch that moved on is through: saving reads
            // the rows again, which must not happen under the view's feet.
            const QPersistentModelIndex back(previous);
            QTimer::singleShot(0, this, [this, back] {
                if (!isEditing())
                    return;
                if (!post() && back.isValid()) {
                    // Refused: back to the row in edit.
                    m_posting = true;
                    selectionModel()->setCurrentIndex(back, QItemSelectionModel::ClearAndSelect
                                                                | (m_transposed ? QItemSelectionModel::Columns
                                                                                : QItemSelectionModel::Rows));
                    m_posting = false;
                }
            });
        }
    }
    emitEditing();
    emit currentRowChanged(currentRow());
}

} // namespace jux
