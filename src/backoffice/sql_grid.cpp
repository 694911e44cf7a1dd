#include "backoffice/sql_grid.h"

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/text_columns.h"
#include "core/keypad/typed_number.h"
#include "core/text/formats.h"
#include "startup/bound_read.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTransposeProxyModel>

namespace jux {

namespace {

constexpr int kRowHeight = 40;

// A number typed with "." or ",", as keypads and keyboards give it, read
// by the number checker: a setting may be of either sign, and a column of
// whole numbers takes only whole ones.
TypedNumber typedSetting(const QString &text, bool whole)
{
    const NumberRange amounts = rangeOf(NumberKind::Amount);
    NumberRange range = amounts.atLeast(-amounts.highest);
    if (whole) {
        range.whole = true;
        range.decimals = 0;
    }
    return TypedNumber::read(text, range);
}

// Reads the model's rows; the first read after the server came back meets
// the old, broken connection, which the next statement of the program's
// own opens again: then the read runs once more, as the program's own reads
// do, instead of leaving the person an empty grid. False with the model's
// error when it still fails; throws the person's message while the server
// is away.
bool selectAgainAfterReconnect(QSqlTableModel &model, Database &db)
{
    if (model.select())
        return true;
    if (!connectionRenewed(db))
        return false;
    // The failed read left the model without the table's columns, read
    // again from the new connection (which forgets the order too).
    model.setTable(model.tableName());
    model.setSort(0, Qt::AscendingOrder);
    return model.select();
}

} // namespace

SqlGrid::SqlGrid(const QString &table, const QList<Column> &columns, Qt::Orientation records, QWidget *parent)
    : QTableView(parent), m_table(table), m_columns(columns), m_records(records)
{
    setItemDelegate(new SqlGridEditors(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Records are told apart by their values, not by numbers in a header.
    if (m_records == Qt::Vertical) {
        // Captions down the side, one column per record.
        horizontalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setDefaultSectionSize(220);
        horizontalHeader()->setStretchLastSection(true);
    } else {
        verticalHeader()->hide();
        // An empty column still leaves room to type into.
        horizontalHeader()->setMinimumSectionSize(90);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        horizontalHeader()->setStretchLastSection(true);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    }
}

SqlGrid::~SqlGrid() = default;

void SqlGrid::open(Database &db)
{
    close();
    m_db = &db;
    // PostgreSQL folds the schema's unquoted names to lower case, and the
    // model quotes the name it is given; SQLite ignores the case.
    m_model = new QSqlTableModel(this, db.handle());
    m_model->setEditStrategy(QSqlTableModel::OnRowChange);
    m_model->setTable(m_table.toLower());
    m_model->setSort(0, Qt::AscendingOrder);
    if (!selectAgainAfterReconnect(*m_model, db)) {
        const QString why = m_model->lastError().text();
        close();
        throw db.failure(QStringLiteral("%1: %2").arg(m_table, why));
    }
    for (const Column &c : std::as_const(m_columns)) {
        const int at = m_model->record().indexOf(c.field);
        if (at >= 0)
            m_model->setHeaderData(at, Qt::Horizontal, c.caption);
    }
    if (m_records == Qt::Vertical) {
        m_transposed = new QTransposeProxyModel(this);
        m_transposed->setSourceModel(m_model);
        setModel(m_transposed);
    } else {
        setModel(m_model);
    }
    layOutColumns();
    if (recordCount() > 0)
        setCurrentRecord(0);
}

void SqlGrid::close()
{
    setModel(nullptr);
    delete m_transposed;
    m_transposed = nullptr;
    delete m_model;
    m_model = nullptr;
}

void SqlGrid::layOutColumns()
{
    QHeaderView *fields = m_records == Qt::Vertical ? verticalHeader() : horizontalHeader();
    const int count = m_model->columnCount();
    for (int i = 0; i < count; ++i)
        fields->setSectionHidden(i, true);
    // The listed columns go last, in their order, so that the last one
    // shown takes the room left.
    for (const Column &c : std::as_const(m_columns)) {
        const int at = m_model->record().indexOf(c.field);
        if (at < 0)
            continue;
        fields->setSectionHidden(at, false);
        fields->moveSection(fields->visualIndex(at), count - 1);
    }
    if (m_records == Qt::Vertical) {
        verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        verticalHeader()->setMinimumSectionSize(kRowHeight);
    } else {
        resizeColumnsToContents();
        // The header finds its last section again only when told anew.
        horizontalHeader()->setStretchLastSection(false);
        horizontalHeader()->setStretchLastSection(true);
    }
}

QModelIndex SqlGrid::viewIndex(int record, int column) const
{
    if (!m_model)
        return {};
    return m_transposed ? m_transposed->index(column, record) : m_model->index(record, column);
}

int SqlGrid::recordOf(const QModelIndex &cell) const
{
    return m_transposed ? cell.column() : cell.row();
}

int SqlGrid::columnOf(const QModelIndex &cell) const
{
    return m_transposed ? cell.row() : cell.column();
}

QModelIndex SqlGrid::cell(int record, const QString &field) const
{
    return m_model ? viewIndex(record, m_model->record().indexOf(field)) : QModelIndex();
}

QString SqlGrid::fieldAt(const QModelIndex &cell) const
{
    return m_model ? m_model->record().fieldName(columnOf(cell)) : QString();
}

int SqlGrid::currentRecord() const
{
    const QModelIndex at = currentIndex();
    return at.isValid() ? recordOf(at) : -1;
}

void SqlGrid::setCurrentRecord(int record)
{
    if (!m_model || record < 0 || record >= recordCount())
        return;
    int column = 0;
    const QModelIndex now = currentIndex();
    if (now.isValid())
        column = columnOf(now);
    else if (!m_columns.isEmpty())
        column = qMax(0, m_model->record().indexOf(m_columns.first().field));
    const QModelIndex to = viewIndex(record, column);
    setCurrentIndex(to);
    scrollTo(to);
}

int SqlGrid::recordCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

QVariant SqlGrid::value(int record, const QString &field) const
{
    if (!m_model)
        return {};
    return m_model->data(m_model->index(record, m_model->record().indexOf(field)));
}

bool SqlGrid::post(int record, const QString &field, const QVariant &value)
{
    if (!m_model)
        return false;
    const int column = m_model->record().indexOf(field);
    if (column < 0 || record < 0 || record >= recordCount())
        return false;
    if (!m_model->setData(m_model->index(record, column), value))
        return false;
    return submit();
}

bool SqlGrid::postAt(const QModelIndex &cell, const QVariant &value)
{
    return post(recordOf(cell), fieldAt(cell), value);
}

bool SqlGrid::submit()
{
    if (m_model->submitAll()) {
        if (posted)
            posted();
        return true;
    }
    const QString why = m_model->lastError().text();
    m_model->revertAll();
    if (failed)
        failed(m_db->failure(QStringLiteral("%1: %2").arg(m_table, why)).message());
    return false;
}

void SqlGrid::reselect()
{
    const int keep = currentRecord();
    if (!selectAgainAfterReconnect(*m_model, *m_db)) {
        const QString why = m_model->lastError().text();
        throw m_db->failure(QStringLiteral("%1: %2").arg(m_table, why));
    }
    layOutColumns();
    setCurrentRecord(qMin(keep < 0 ? 0 : keep, recordCount() - 1));
}

bool SqlGrid::appendRecord()
{
    if (!m_model || m_columns.isEmpty())
        return false;
    const int record = recordCount();
    if (!m_model->insertRow(record))
        return false;
    // A record is written with at least one column: the first, empty.
    const QString first = m_columns.first().field;
    const ColumnKind kind = columnKind(m_table, first);
    m_model->setData(m_model->index(record, m_model->record().indexOf(first)),
                     kind == ColumnKind::Text ? QVariant(QString()) : QVariant(0));
    const bool ok = submit();
    reselect();
    if (ok)
        setCurrentRecord(recordCount() - 1);
    return ok;
}

bool SqlGrid::deleteRecord(int record)
{
    if (!m_model || record < 0 || record >= recordCount())
        return false;
    const bool ok = m_model->removeRow(record) && submit();
    reselect();
    return ok;
}

SqlGridEditors::SqlGridEditors(SqlGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget *SqlGridEditors::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const QString field = m_grid->fieldAt(index);
    switch (columnKind(m_grid->table(), field)) {
    case ColumnKind::Flag:
        return nullptr; // ticked in place
    case ColumnKind::Text: {
        auto *e = new QLineEdit(parent);
        if (const int width = columnWidth(m_grid->table(), field); width > 0)
            e->setMaxLength(width);
        return e;
    }
    case ColumnKind::Whole: {
        auto *e = new QLineEdit(parent);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,18}")), e));
        return e;
    }
    case ColumnKind::Number: {
        auto *e = new QLineEdit(parent);
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,15}([.,]\\d{0,6})?")), e));
        return e;
    }
    case ColumnKind::DateTime:
    case ColumnKind::Other:
        break;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void SqlGridEditors::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant v = index.data(Qt::EditRole);
    switch (columnKind(m_grid->table(), m_grid->fieldAt(index))) {
    case ColumnKind::Whole:
        line->setText(QString::number(v.toLongLong()));
        break;
    case ColumnKind::Number:
        line->setText(Formats::fieldText(v.toDouble()));
        break;
    default:
        line->setText(v.toString());
        break;
    }
}

void SqlGridEditors::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    const QString field = m_grid->fieldAt(index);
    QVariant value;
    auto *line = qobject_cast<QLineEdit *>(editor);
    switch (columnKind(m_grid->table(), field)) {
    case ColumnKind::Text:
        value = storedText(line->text(), columnWidth(m_grid->table(), field));
        break;
    case ColumnKind::Whole:
    case ColumnKind::Number: {
        // What the checker refuses is told and not written.
        const bool whole = columnKind(m_grid->table(), field) == ColumnKind::Whole;
        const TypedNumber n = typedSetting(line->text(), whole);
        if (!n) {
            if (m_grid->failed)
                m_grid->failed(n.refusal());
            return;
        }
        value = whole ? QVariant(qint64(n.value())) : QVariant(n.value());
        break;
    }
    default: {
        const QMetaProperty user = editor->metaObject()->userProperty();
        value = user.isValid() ? editor->property(user.name()) : QVariant();
        break;
    }
    }
    if (value == index.data(Qt::EditRole))
        return;
    m_grid->postAt(index, value);
}

bool SqlGridEditors::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (columnKind(m_grid->table(), m_grid->fieldAt(index)) != ColumnKind::Flag)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // A flag is ticked with one touch, or with the space bar.
    const bool touched = event->type() == QEvent::MouseButtonRelease
        && option.rect.contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    const bool spaced = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    if (touched || spaced) {
        m_grid->postAt(index, index.data(Qt::EditRole).toInt() != 0 ? 0 : 1);
        return true;
    }
    // The press still picks the cell; a double touch is two touches.
    return event->type() == QEvent::MouseButtonDblClick;
}

void SqlGridEditors::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant v = index.data(Qt::EditRole);
    switch (columnKind(m_grid->table(), m_grid->fieldAt(index))) {
    case ColumnKind::Flag:
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = v.toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        option->text.clear();
        break;
    case ColumnKind::Number:
        option->text = Formats::fieldText(v.toDouble());
        break;
    case ColumnKind::Whole:
        option->text = QString::number(v.toLongLong());
        break;
    default:
        break;
    }
}

} // namespace jux
