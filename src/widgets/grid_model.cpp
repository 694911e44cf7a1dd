/*
 * Presents a source model as the columns of a grid: each GridColumn is mapped by field name to a
 * source column, and offset() leading rows (the new-row line) stand before the source's rows.
 * Source signals are forwarded with rows shifted by that offset, while column changes, row moves
 * and resets become a reset that maps the fields again. Edits pass through stored(), which turns
 * them into what the column keeps or refuses them through refused(). They are then written by the
 * writer function when one is set, otherwise into the source, emitting written() or edited().
 */
#include "widgets/grid_model.h"

#include "core/db/query.h"
#include "core/db/text_columns.h"
#include "widgets/bound_table_model.h"

#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTime>

#include <cmath>

namespace jux {

GridModel::GridModel(QObject *parent) : QAbstractProxyModel(parent) {}

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    // The reset surrounds the remap so views never see columns whose source mapping is stale.
    beginResetModel();
    m_columns = columns;
    mapFields();
    endResetModel();
}

int GridModel::columnOf(const QString &field) const
{
    // The first grid column whose field matches without regard to case; -1 when none does.
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int GridModel::sourceColumnOf(const QString &field) const
{
    const QAbstractItemModel *src = sourceModel();
    if (!src)
        return -1;
    // Footers and totals ask for a field once per row: the answer is kept
    // until the source's fields change.
    const QString key = field.toLower();
    if (const auto it = m_fieldIndex.constFind(key); it != m_fieldIndex.constEnd())
        return *it;
    // A field the source lacks is cached as -1 as well, so it is not searched again until
    // mapFields clears the cache.
    const int c = findSourceColumn(field);
    m_fieldIndex.insert(key, c);
    return c;
}

// Needs a source; its only caller, sourceColumnOf, checks for one. A QSqlQueryModel is searched by
// its record's field names, any other source by its horizontal EditRole header, where GridModel
// and GroupTotalsModel give their field names.
int GridModel::findSourceColumn(const QString &field) const
{
    const QAbstractItemModel *src = sourceModel();
    if (const auto *sql = qobject_cast<const QSqlQueryModel *>(src))
        return sql->record().indexOf(field);
    for (int c = 0; c < src->columnCount(); ++c) {
        if (src->headerData(c, Qt::Horizontal, Qt::EditRole).toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void GridModel::mapFields()
{
    // The cache is cleared first so the per-column lookups below, and every later one, see the
    // current source.
    m_fieldIndex.clear();
    m_sourceColumns.clear();
    for (const GridColumn &c : std::as_const(m_columns))
        m_sourceColumns << sourceColumnOf(c.field);
}

void GridModel::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    // Connections to the previous source are dropped first, so it no longer drives this model.
    for (const QMetaObject::Connection &c : std::as_const(m_sourceConnections))
        disconnect(c);
    m_sourceConnections.clear();
    QAbstractProxyModel::setSourceModel(source);
    mapFields();
    if (source) {
        auto keep = [this](QMetaObject::Connection c) { m_sourceConnections << c; };
        keep(connect(source, &QAbstractItemModel::dataChanged, this,
                     [this](const QModelIndex &tl, const QModelIndex &br) {
                         // One source cell can feed several grid columns, so the whole width of
                         // the rows is reported changed; with no columns there is no valid index
                         // to report.
                         if (columnCount() > 0)
                             emit dataChanged(index(tl.row() + offset(), 0), index(br.row() + offset(), columnCount() - 1));
                     }));
        keep(connect(source, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
            // The source's vertical header marks rows it holds for saving.
            if (o == Qt::Vertical)
                emit headerDataChanged(o, first + offset(), last + offset());
        }));
        keep(connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                     [this](const QModelIndex &, int first, int last) {
                         // Source row 3 becomes grid row 3 + offset().
                         beginInsertRows(QModelIndex(), first + offset(), last + offset());
                     }));
        keep(connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); }));
        keep(connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                     [this](const QModelIndex &, int first, int last) {
                         beginRemoveRows(QModelIndex(), first + offset(), last + offset());
                     }));
        keep(connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); }));
        // Anything else that reshapes the source is taken as a new set of rows.
        auto aboutToReset = [this] { beginResetModel(); };
        auto reset = [this] {
            mapFields();
            endResetModel();
        };
        keep(connect(source, &QAbstractItemModel::modelAboutToBeReset, this, aboutToReset));
        keep(connect(source, &QAbstractItemModel::modelReset, this, reset));
        keep(connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this, aboutToReset));
        keep(connect(source, &QAbstractItemModel::columnsInserted, this, reset));
        keep(connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this, aboutToReset));
        keep(connect(source, &QAbstractItemModel::columnsRemoved, this, reset));
        keep(connect(source, &QAbstractItemModel::columnsAboutToBeMoved, this, aboutToReset));
        keep(connect(source, &QAbstractItemModel::columnsMoved, this, reset));
        keep(connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, aboutToReset));
        keep(connect(source, &QAbstractItemModel::rowsMoved, this, reset));
        // Before the source reorders, each persistent index is saved together with its source
        // index.
        keep(connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
            emit layoutAboutToBeChanged();
            m_layoutProxy.clear();
            m_layoutSource.clear();
            for (const QModelIndex &p : persistentIndexList()) {
                m_layoutProxy << p;
                m_layoutSource << mapToSource(p);
            }
        }));
        keep(connect(source, &QAbstractItemModel::layoutChanged, this, [this] {
            for (int i = 0; i < m_layoutProxy.size(); ++i) {
                const QModelIndex was = m_layoutProxy.at(i);
                // Afterwards each index moves to its source index's new row plus offset(), keeping
                // its grid column; one with no source index, such as on the new-row line or in an
                // unmapped column, stays where it was.
                const QModelIndex now = m_layoutSource.at(i).isValid()
                    ? index(m_layoutSource.at(i).row() + offset(), was.column())
                    : was;
                changePersistentIndex(was, now);
            }
            m_layoutProxy.clear();
            m_layoutSource.clear();
            emit layoutChanged();
        }));
    }
    endResetModel();
}

QString GridModel::textTable() const
{
    // A text table set explicitly wins; otherwise a BoundTableModel names its schema table;
    // otherwise it is empty.
    if (!m_textTable.isEmpty())
        return m_textTable;
    if (const auto *t = qobject_cast<const BoundTableModel *>(sourceModel()))
        return t->schemaTable();
    return QString();
}

bool GridModel::canInsert() const
{
    // Only a BoundTableModel source takes new rows.
    return !m_readOnly && qobject_cast<const BoundTableModel *>(sourceModel()) != nullptr;
}

void GridModel::setNewRowLine(const QString &caption)
{
    // A reset, so views read the line again with its new caption.
    beginResetModel();
    m_newRowLine = caption;
    endResetModel();
}

int GridModel::sourceRow(int row) const
{
    return row - offset();
}

QVariant GridModel::sourceValue(int row, const QString &field) const
{
    // Takes a source row, not a grid row; an unknown field, a negative row or no source gives a
    // null value.
    const int c = sourceColumnOf(field);
    if (c < 0 || row < 0 || !sourceModel())
        return QVariant();
    return sourceModel()->data(sourceModel()->index(row, c), Qt::EditRole);
}

bool GridModel::isPending(int row) const
{
    const auto *t = qobject_cast<const BoundTableModel *>(sourceModel());
    // Rows before offset() have no source row to ask about.
    return t && !isNewRowLine(row) && row >= offset() && t->isPending(sourceRow(row));
}

int GridModel::startNewRow()
{
    // Inserts at source row 0, which is grid row offset(), the first row after the leading ones;
    // -1 when inserting is not allowed or the source refuses.
    if (!canInsert() || !sourceModel()->insertRows(0, 1))
        return -1;
    emit newRowStarted(offset());
    return offset();
}

QModelIndex GridModel::index(int row, int column, const QModelIndex &parent) const
{
    // Every index out of range is invalid, and the table is flat, so any valid parent yields none.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex GridModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QModelIndex GridModel::sibling(int row, int column, const QModelIndex &) const
{
    return index(row, column);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Source rows plus the offset() leading rows; with no source, only those.
    return (sourceModel() ? sourceModel()->rowCount() : 0) + offset();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QModelIndex GridModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || isNewRowLine(proxyIndex.row()))
        return QModelIndex();
    // A grid column whose field the source lacks maps to no source index.
    const int c = m_sourceColumns.value(proxyIndex.column(), -1);
    if (c < 0)
        return QModelIndex();
    return sourceModel()->index(sourceRow(proxyIndex.row()), c);
}

QModelIndex GridModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    // Only the first grid column showing a source column maps back from it.
    const int c = int(m_sourceColumns.indexOf(sourceIndex.column()));
    return c < 0 ? QModelIndex() : index(sourceIndex.row() + offset(), c);
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const GridColumn &c = m_columns.at(index.column());
    const bool newRow = isNewRowLine(index.row());
    // Roles answered from the column and row alone are handled before the source is read.
    switch (role) {
    case NewRowLineRole:
        return newRow;
    case PendingRole:
        return isPending(index.row());
    case MaxLengthRole:
        // Only text and password columns report a length; every other kind reports 0.
        return c.kind == GridColumn::Kind::Text || c.kind == GridColumn::Kind::Password ? maxLength(c) : 0;
    case Qt::TextAlignmentRole:
        if (c.kind == GridColumn::Kind::Number)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        if (newRow) {
            QFont f;
            f.setItalic(true);
            return f;
        }
        return QVariant();
    case Qt::ForegroundRole:
        return newRow ? QVariant(QPalette().brush(QPalette::Disabled, QPalette::Text)) : QVariant();
    default:
        break;
    }
    // The new-row line shows its caption in column 0 and an unchecked box in flag columns, and
    // nothing else.
    if (newRow) {
        if (role == Qt::DisplayRole && index.column() == 0)
            return m_newRowLine;
        if (role == Qt::CheckStateRole && c.kind == GridColumn::Kind::Flag)
            return Qt::Unchecked;
        return QVariant();
    }
    const QModelIndex s = mapToSource(index);
    if (!s.isValid())
        return QVariant();
    // Every remaining role starts from the source's EditRole value; DisplayRole formats it with
    // gridText.
    const QVariant value = sourceModel()->data(s, Qt::EditRole);
    switch (role) {
    case Qt::DisplayRole:
        return gridText(c, value);
    case Qt::EditRole:
        return value;
    case Qt::CheckStateRole:
        if (c.kind == GridColumn::Kind::Flag)
            return gridFlag(value) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant GridModel::stored(const GridColumn &c, const QVariant &value, QString *refusal) const
{
    // A null stays null whatever the kind.
    if (value.isNull())
        return QVariant();
    switch (c.kind) {
    case GridColumn::Kind::Flag:
        // Any value is kept as 1 or 0 by gridFlag.
        return int(gridFlag(value) ? 1 : 0);
    case GridColumn::Kind::Number: {
        // Every number reaches the column through the number checker, with
        // the column's range: a text that is no number, an "inf", a "-1" in
        // a column of amounts or 16 digits is refused and nothing is
        // written. A cleared cell is empty.
        QString text;
        if (value.typeId() == QMetaType::QString) {
            text = value.toString();
            if (text.trimmed().isEmpty())
                return QVariant();
        } else {
            // A value that is not a text is turned into its shortest text, 2.5 as "2.5", so it
            // meets the same checker as typed text.
            text = QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        }
        // SQLite would keep 2,5 in a column of whole numbers where
        // PostgreSQL refuses or rounds it: it is refused as no whole number.
        const bool whole = wholeNumberField(c.field);
        const TypedNumber n = typedGridNumber(c, text, whole);
        if (!n) {
            if (refusal)
                *refusal = n.refusal();
            return QVariant();
        }
        // A whole-number column stores a qint64, any other number column a double.
        return whole ? QVariant(qint64(n.value())) : QVariant(n.value());
    }
    case GridColumn::Kind::Date: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QVariant();
        // A text is read as dd.MM.yyyy and any other value through toDate; a valid date is kept as
        // isoDate text.
        const QDate d = value.typeId() == QMetaType::QString
            ? QDate::fromString(value.toString().trimmed(), QStringLiteral("dd.MM.yyyy"))
            : toDate(value);
        return d.isValid() ? QVariant(isoDate(d)) : QVariant();
    }
    case GridColumn::Kind::Time:
        if (value.typeId() == QMetaType::QTime)
            return isoTime(value.toTime());
        // A time given as anything but a QTime goes through storedText with the column's width in
        // the text table.
        return storedText(value.toString(), columnWidth(textTable(), c.field));
    default:
        // A lookup may store keys that are numbers.
        if (c.lookup && value.typeId() != QMetaType::QString)
            return value;
        return storedText(value.toString(), maxLength(c));
    }
}

bool GridModel::wholeNumberField(const QString &field) const
{
    return columnKind(textTable(), field) == ColumnKind::Whole;
}

int GridModel::maxLength(const GridColumn &c) const
{
    // A maxLength of 0 or more set on the column wins over the table's width; a negative one asks
    // the table.
    return c.maxLength >= 0 ? c.maxLength : columnWidth(textTable(), c.field);
}

bool GridModel::editableColumn(int column) const
{
    // A column is editable only when a writer or a BoundTableModel source is there to take the
    // value.
    return !m_readOnly && m_columns.at(column).editable
        && (m_writer || qobject_cast<const BoundTableModel *>(sourceModel()) != nullptr);
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !editableColumn(index.column()))
        return false;
    if (role != Qt::EditRole && role != Qt::CheckStateRole)
        return false;
    const GridColumn &c = m_columns.at(index.column());
    if (role == Qt::CheckStateRole && c.kind != GridColumn::Kind::Flag)
        return false;
    QString refusal;
    // A check becomes 1 for Qt::Checked and 0 otherwise, skipping stored().
    const QVariant v = role == Qt::CheckStateRole ? QVariant(int(value.toInt() == Qt::Checked ? 1 : 0))
                                                  : stored(c, value, &refusal);
    // Only a refusal stops the write: an empty value from stored() is still written, which clears
    // the cell.
    if (!refusal.isEmpty()) {
        emit refused(refusal);
        return false;
    }

    int row = index.row();
    if (isNewRowLine(row)) {
        // With a writer the new-row line takes no edits; otherwise the edit starts a new source
        // row and lands in it.
        if (m_writer)
            return false;
        row = startNewRow();
        if (row < 0)
            return false;
    }
    if (m_writer) {
        // The writer gets the source row and the field name; a false from it means nothing was
        // written.
        if (!m_writer(sourceRow(row), c.field, v))
            return false;
        emit written();
        return true;
    }
    // The index is built again because row may now be the new row rather than the line.
    const QModelIndex s = mapToSource(this->index(row, index.column()));
    if (!s.isValid() || !sourceModel()->setData(s, v, Qt::EditRole))
        return false;
    emit edited();
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool newRow = isNewRowLine(index.row());
    // The new-row line is editable only when rows can be inserted.
    if (!editableColumn(index.column()) || (newRow && !canInsert()))
        return f;
    // Flag columns are ticked, not edited: they are checkable but not editable.
    if (m_columns.at(index.column()).kind == GridColumn::Kind::Flag)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return m_columns.at(section).caption;
        // EditRole gives the field name, which findSourceColumn matches on when this model is
        // itself a source.
        if (role == Qt::EditRole)
            return m_columns.at(section).field;
        return QVariant();
    }
    // The row indicator: the new-row line and rows not saved yet.
    if (role != Qt::DisplayRole)
        return QVariant();
    // The row indicator shows a star on the new-row line and a mark on rows with changes not saved
    // yet.
    if (isNewRowLine(section))
        return QStringLiteral("*");
    return isPending(section) ? QStringLiteral("\u270E") : QString();
}

bool GridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    // Either role sets only the caption; the field never changes here.
    m_columns[section].caption = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

bool GridModel::canFetchMore(const QModelIndex &parent) const
{
    // Paging belongs to the source and is asked only for the top level; GridFilterModel keeps
    // fetching until nothing is left before it filters.
    return !parent.isValid() && sourceModel() && sourceModel()->canFetchMore(QModelIndex());
}

void GridModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid() && sourceModel())
        sourceModel()->fetchMore(QModelIndex());
}

} // namespace jux
