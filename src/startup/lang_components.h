#pragma once

#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;

namespace jux::lang {

// The components of a window, as the language file sees them: every
// descendant with a name, in creation order (parents before their
// children). Qt's own parts (names beginning "qt_") are not components,
// and the parts of a labelled edit belong to it, not to the window.
QList<QObject *> components(QObject *window);

// The text property that stands for one of the file's property names on
// this object. "Caption", "Hint" and "Text" (any case) are the file's own
// names and map by the kind of widget: a caption is a window's title, a
// group box's title or a button's, label's or action's text; a hint is a
// widget's tool tip or an action's status tip; a text is what an edit or
// combo box holds. Only edits have a
// "Text", so a label's ".Text" key or an edit's ".Caption" key finds
// nothing. Any other name is looked up among the object's Qt properties of
// type QString, without regard to case.
std::optional<QMetaProperty> stringProperty(const QObject *object, const QString &name);

// A memo's lines: its plain text split at line breaks; an empty memo has
// none, and a final line break does not start another line.
std::optional<QStringList> memoLines(const QObject *object);
void setMemoLines(QObject *object, const QStringList &lines);

// One numbered list of texts of a component: combo box items, a grid's
// column titles, tabs, list box items, a value-list editor's rows or its
// column titles. `suffix` is the key suffix as the template spells it.
struct IndexedTexts
{
    QString suffix;
    std::function<int()> count;
    std::function<QString(int)> text;
    std::function<void(int, const QString &)> setText;
};
QList<IndexedTexts> indexedTexts(QObject *object);

} // namespace jux::lang
