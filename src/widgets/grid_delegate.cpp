/*
 * Supplies the editors of a back-office grid's cells, chosen by the GridColumn each cell belongs
 * to: a drop-down list for a column with a lookup, date and time editors, none for a flag, and a
 * line edit otherwise. columnOf() finds that column by following the view's index down through any
 * proxy models to the GridModel given at construction. setEditorData() and setModelData() move
 * values between the model's EditRole and the editor. editorEvent() lets a whole tick-box cell
 * toggle on a click or a key.
 */
#include "widgets/grid_delegate.h"

#include "core/db/query.h"
#include "core/text/formats.h"
#include "widgets/grid_column.h"
#include "widgets/grid_lookup.h"
#include "widgets/grid_model.h"

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimeEdit>
#include <QTimer>

namespace jux {

namespace {

// As tall as a grid row (DataGrid::kRowHeight), so a fingertip can hit the editor.
constexpr int kEditorHeight = 40;

} // namespace

const GridColumn &GridDelegate::columnOf(const QModelIndex &index) const
{
    // The view may show the columns through further proxies (the filter
    // and order, a vertical grid's transposition): its cell is followed
    // down to the grid's own model, whose column it is.
    QModelIndex at = index;
    while (at.isValid() && at.model() != m_columns) {
        const auto *proxy = qobject_cast<const QAbstractProxyModel *>(at.model());
        if (!proxy)
            break;
        at = proxy->mapToSource(at);
    }
    // When the chain ends at a model that is neither the grid's model nor a proxy, the column
    // number of the index as given is used.
    return m_columns->column(at.isValid() && at.model() == m_columns ? at.column() : index.column());
}

GridDelegate::GridDelegate(GridModel *columns, QObject *parent) : QStyledItemDelegate(parent), m_columns(columns) {}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const GridColumn &c = columnOf(index);
    QWidget *editor = nullptr;
    // A lookup takes precedence over the kind, so a Number or Date column with choices is edited
    // through its list.
    if (c.lookup) {
        auto *list = new QComboBox(parent);
        for (const GridLookup::Choice &choice : c.lookup->choices())
            list->addItem(choice.text, choice.value);
        // Picking is choosing: the choice is saved at the touch that picks it.
        connect(list, &QComboBox::activated, this, [this, list] {
            // commitData and closeEditor are the delegate's own signals, emitted from this const
            // method through a cast; committing first puts the choice into the model before the
            // editor goes.
            emit const_cast<GridDelegate *>(this)->commitData(list);
            emit const_cast<GridDelegate *>(this)->closeEditor(list);
        });
        // One touch opens the list, as a fingertip expects.
        QPointer<QComboBox> open(list);
        // Deferred to the event loop, after the view has placed and shown the editor; the QPointer
        // covers an editor closed and deleted in between.
        QTimer::singleShot(0, list, [open] {
            if (open && open->isVisible())
                open->showPopup();
        });
        editor = list;
    } else {
        switch (c.kind) {
        case GridColumn::Kind::Date: {
            auto *date = new QDateEdit(parent);
            date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            date->setCalendarPopup(true);
            editor = date;
            break;
        }
        case GridColumn::Kind::Time: {
            auto *time = new QTimeEdit(parent);
            time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
            editor = time;
            break;
        }
        case GridColumn::Kind::Flag:
            // Flags get no editor, their tick being handled in editorEvent(); returning here also
            // keeps the height step below from touching a null editor.
            return nullptr;
        default: {
            auto *line = new QLineEdit(parent);
            // The limit comes from the model's MaxLengthRole, not from the column directly; 0 or
            // less sets no limit.
            const int most = index.data(GridModel::MaxLengthRole).toInt();
            if (most > 0)
                line->setMaxLength(most);
            if (c.kind == GridColumn::Kind::Password)
                line->setEchoMode(QLineEdit::Password);
            if (c.kind == GridColumn::Kind::Number) {
                line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            }
            editor = line;
            break;
        }
        }
    }
    editor->setMinimumHeight(kEditorHeight);
    return editor;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const GridColumn &c = columnOf(index);
    const QVariant value = index.data(Qt::EditRole);
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // Without a lookup the index is -1, leaving the list with nothing chosen.
        list->setCurrentIndex(c.lookup ? c.lookup->indexOf(value) : -1);
    } else if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        const QDate d = toDate(value);
        // An empty or unreadable date opens on today, and an unreadable time below on midnight, so
        // each editor starts from a valid value.
        date->setDate(d.isValid() ? d : QDate::currentDate());
    } else if (auto *time = qobject_cast<QTimeEdit *>(editor)) {
        // Text is read only in the HH:mm:ss form Time columns are stored in.
        const QTime t = value.typeId() == QMetaType::QTime ? value.toTime()
                                                            : QTime::fromString(value.toString(), QStringLiteral("HH:mm:ss"));
        time->setTime(t.isValid() ? t : QTime(0, 0));
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (c.kind == GridColumn::Kind::Number && !value.isNull())
            line->setText(isGridNumber(value) ? Formats::fieldText(value.toDouble()) : value.toString());
        else
            line->setText(value.toString());
    }
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // With nothing chosen nothing is written, so the cell keeps its old value.
        if (list->currentIndex() >= 0)
            model->setData(index, list->currentData(), Qt::EditRole);
    } else if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        model->setData(index, date->date(), Qt::EditRole);
    } else if (auto *time = qobject_cast<QTimeEdit *>(editor)) {
        model->setData(index, time->time(), Qt::EditRole);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // The line's text goes to the model as a plain string, left for the model to read as the
        // column's kind.
        model->setData(index, line->text(), Qt::EditRole);
    }
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The editor covers exactly the cell's rectangle.
    editor->setGeometry(option.rect);
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    // Only tick-box cells get the handling below; every other cell keeps the standard behaviour.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // The whole cell is the tick box's target, not only the small box.
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Presses are taken but change nothing, so a click toggles once, on its release.
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A release counts only inside the cell, so sliding off the cell before lifting leaves the
        // tick as it was.
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        // Any other event is declined, so the view handles it itself.
        return false;
    }
    if (!toggle)
        return false;
    // A partly checked state counts as not ticked and becomes Checked; the return says whether the
    // model took the change.
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, int(ticked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
}

} // namespace jux
