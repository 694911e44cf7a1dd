/*
 * Maps a window's named objects and their texts onto the keys of the caption language file.
 * components walks the object tree to list the objects that can carry keys. For one object,
 * stringProperty turns a key's property name into a QMetaProperty, memoLines and setMemoLines read
 * and write multi-line edits line by line, and indexedTexts returns count, read and write closures
 * for numbered lists such as combo items, tabs and column titles. The closures hold raw widget
 * pointers, so an IndexedTexts must not be used after its widget is gone.
 */
#include "startup/lang_components.h"

#include "widgets/labeled_edit.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace jux::lang {

namespace {

// Walks depth first in pre-order: a child is appended before its own descendants, which gives the
// parents-before-children order. An unnamed object is skipped but still descended into, so a named
// widget inside an unnamed container is found.
void collect(QObject *parent, QList<QObject *> &out)
{
    for (QObject *child : parent->children()) {
        const QString name = child->objectName();
        const bool qtPart = name.startsWith(QLatin1String("qt_"));
        if (!name.isEmpty() && !qtPart)
            out << child;
        // Qt's parts still hold the window's own widgets (a tab widget's
        // pages, a scroll area's contents), so they are walked through.
        if (!qobject_cast<LabeledEdit *>(child))
            collect(child, out);
    }
}

// Gives the Qt property name that "Caption" stands for, or null when this kind has none;
// propertyNamed turns null into nullopt. The menu test must come before the window test, or a menu
// would map to windowTitle.
const char *captionProperty(const QObject *o)
{
    // A menu is a window of its own to Qt, but its caption is its title.
    if (qobject_cast<const QMenu *>(o) || qobject_cast<const QGroupBox *>(o))
        return "title";
    // A docked QDockWidget is not a window, so it is named here to keep mapping to its
    // windowTitle.
    if (auto *w = qobject_cast<const QWidget *>(o); w && (w->isWindow() || qobject_cast<const QDockWidget *>(o)))
        return "windowTitle";
    if (qobject_cast<const QAbstractButton *>(o) || qobject_cast<const QLabel *>(o) || qobject_cast<const QAction *>(o))
        return "text";
    return nullptr;
}

const char *hintProperty(const QObject *o)
{
    // Every widget maps to toolTip; an action is not a widget, so it reaches the next test.
    if (o->isWidgetType())
        return "toolTip";
    // An action's tool tip falls back to its text, so reading it would give
    // the caption a second time; its own hint is the one the status bar shows.
    if (qobject_cast<const QAction *>(o))
        return "statusTip";
    return nullptr;
}

const char *textProperty(const QObject *o)
{
    if (qobject_cast<const QLineEdit *>(o) || qobject_cast<const LabeledEdit *>(o))
        return "text";
    if (qobject_cast<const QComboBox *>(o))
        return "currentText";
    return nullptr;
}

// Null means the kind has no such property. A name the meta object lacks (index -1) also gives
// nullopt rather than an invalid QMetaProperty.
std::optional<QMetaProperty> propertyNamed(const QObject *o, const char *name)
{
    if (!name)
        return std::nullopt;
    const QMetaObject *mo = o->metaObject();
    const int index = mo->indexOfProperty(name);
    if (index < 0)
        return std::nullopt;
    return mo->property(index);
}

// A view without a model has no titles, so the empty text.
QString headerText(const QTableView *view, int section)
{
    const QAbstractItemModel *model = view->model();
    return model ? model->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

void setHeaderText(QTableView *view, int section, const QString &text)
{
    // A table widget keeps its titles in header items, which are created
    // on first use; other models take the title through the model.
    if (auto *table = qobject_cast<QTableWidget *>(view)) {
        // The table takes ownership of a header item created here.
        if (QTableWidgetItem *item = table->horizontalHeaderItem(section))
            item->setText(text);
        else
            table->setHorizontalHeaderItem(section, new QTableWidgetItem(text));
        return;
    }
    if (QAbstractItemModel *model = view->model())
        model->setHeaderData(section, Qt::Horizontal, text, Qt::DisplayRole);
}

// Zero without a model, so a count closure over such a view reports an empty list.
int columnCount(const QTableView *view)
{
    return view->model() ? view->model()->columnCount() : 0;
}

// The closures capture only the view, so each call reads the model it has at that moment.
IndexedTexts columnTitles(QTableView *view, const QString &suffix)
{
    return {suffix, [view] { return columnCount(view); }, [view](int i) { return headerText(view, i); },
            [view](int i, const QString &s) { setHeaderText(view, i, s); }};
}

// Serves both QTabWidget and QTabBar, since each has count, tabText and setTabText.
template<typename Tabs>
IndexedTexts tabTexts(Tabs *tabs)
{
    return {QStringLiteral(".Items["), [tabs] { return tabs->count(); }, [tabs](int i) { return tabs->tabText(i); },
            [tabs](int i, const QString &s) { tabs->setTabText(i, s); }};
}

} // namespace

// A null window gives an empty list; the window itself is never in the list, only its descendants.
QList<QObject *> components(QObject *window)
{
    QList<QObject *> out;
    if (window)
        collect(window, out);
    return out;
}

// The three file names are tested first and never fall through: for a QLabel, "Text" gives nullopt
// even though QLabel has a text property, because textProperty returns null. A Qt property
// literally named caption, hint or text is therefore never reached by the loop below.
std::optional<QMetaProperty> stringProperty(const QObject *object, const QString &name)
{
    if (!object)
        return std::nullopt;
    if (name.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
        return propertyNamed(object, captionProperty(object));
    if (name.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0)
        return propertyNamed(object, hintProperty(object));
    if (name.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
        return propertyNamed(object, textProperty(object));
    const QMetaObject *mo = object->metaObject();
    // Runs over inherited properties from index 0, so the first QString property matching without
    // regard to case wins; "OBJECTNAME", for example, finds objectName.
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (p.metaType().id() == QMetaType::QString && name.compare(QLatin1String(p.name()), Qt::CaseInsensitive) == 0)
            return p;
    }
    return std::nullopt;
}

// Example: "a\nb\n" splits into a, b and an empty text, and the trailing empty one is dropped,
// giving two lines; "a\n\n" gives a and one empty line. An object that is not a memo gives
// nullopt, which differs from an empty list.
std::optional<QStringList> memoLines(const QObject *object)
{
    QString text;
    // QPlainTextEdit does not derive from QTextEdit, so both casts are needed.
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(object))
        text = plain->toPlainText();
    else if (auto *rich = qobject_cast<const QTextEdit *>(object))
        text = rich->toPlainText();
    else
        return std::nullopt;
    if (text.isEmpty())
        return QStringList();
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Keeps the memo's final line break: if the old text ended in a newline and there are lines, one
// is added back, so "a\nb\n" read and written again stays unchanged. An empty list empties the
// memo. setPlainText drops any formatting a QTextEdit held.
void setMemoLines(QObject *object, const QStringList &lines)
{
    auto *plain = qobject_cast<QPlainTextEdit *>(object);
    auto *rich = qobject_cast<QTextEdit *>(object);
    if (!plain && !rich)
        return;
    const QString old = plain ? plain->toPlainText() : rich->toPlainText();
    QString text = lines.join(u'\n');
    if (old.endsWith(u'\n') && !lines.isEmpty())
        text += u'\n';
    if (plain)
        plain->setPlainText(text);
    else
        rich->setPlainText(text);
}

// Returns two entries for a value-list table, one for each other handled kind, and none otherwise,
// including for null. QTableWidget is a QTableView, so the value-list test must come before the
// grid test; a table widget without the property gets only its column titles there.
QList<IndexedTexts> indexedTexts(QObject *object)
{
    if (auto *combo = qobject_cast<QComboBox *>(object)) {
        return {{QStringLiteral(".Items["), [combo] { return combo->count(); },
                 [combo](int i) { return combo->itemText(i); },
                 [combo](int i, const QString &s) { combo->setItemText(i, s); }}};
    }
    // valueList is a dynamic property; an unset one reads as false.
    if (auto *table = qobject_cast<QTableWidget *>(object); table && table->property("valueList").toBool()) {
        // A value-list editor: the first column holds the captions of its
        // rows; the values beside them are data, not texts of the screen.
        IndexedTexts rows{QStringLiteral(".Strings["), [table] { return table->rowCount(); },
                          [table](int i) {
                              const QTableWidgetItem *item = table->item(i, 0);
                              return item ? item->text() : QString();
                          },
                          [table](int i, const QString &s) {
                              // With no columns there is no first column to hold the caption, so
                              // the write is dropped.
                              if (table->columnCount() < 1)
                                  return;
                              if (QTableWidgetItem *item = table->item(i, 0))
                                  item->setText(s);
                              else
                                  table->setItem(i, 0, new QTableWidgetItem(s));
                          }};
        return {rows, columnTitles(table, QStringLiteral(".TitleCaptions["))};
    }
    if (auto *grid = qobject_cast<QTableView *>(object))
        return {columnTitles(grid, QStringLiteral(".Items["))};
    if (auto *tabs = qobject_cast<QTabWidget *>(object))
        return {tabTexts(tabs)};
    if (auto *tabs = qobject_cast<QTabBar *>(object))
        return {tabTexts(tabs)};
    if (auto *list = qobject_cast<QListWidget *>(object)) {
        // The closures use item(i) without a check, so i must stay below count().
        return {{QStringLiteral(".Items["), [list] { return list->count(); },
                 [list](int i) { return list->item(i)->text(); },
                 [list](int i, const QString &s) { list->item(i)->setText(s); }}};
    }
    return {};
}

} // namespace jux::lang
