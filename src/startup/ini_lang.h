#pragma once

#include "startup/lang_ini.h"

#include <QList>
#include <QString>
#include <memory>

class QObject;
class QWidget;

namespace jux {

// The caption language file "lang.ini" next to the executable replaces the
// built-in Turkish texts of the localised windows while they are created.
// Its sections are the windows' names; its keys are
//   <window>.Caption                          the window's title
//   <window>.<component>.Caption|Hint|Text    a text property
//   <window>.<component>.EditLabel.Caption    a labelled edit's label
//   <window>.<component>.Lines[i]             a memo's line i
//   <window>.<component>.Items[i]             combo box item, grid column title, tab, list box item
//   <window>.<component>.Strings[i]           a value-list editor's row caption
//   <window>.<component>.TitleCaptions[i]     a value-list editor's column title
// Components are found by their object names. An empty value never replaces
// a text, except on memo lines, where only "fsdef" keeps the built-in line.
// Only existing lines and items are replaced; nothing is ever added.

// The folder of the language and template files: the executable's.
QString langFolder();

// The named file in the executable's folder (or in `folder`), read whole;
// null when there is no such file or it cannot be read.
std::shared_ptr<LangIni> LoadLangFile(const QString &fileName);
std::shared_ptr<LangIni> LoadLangFile(const QString &folder, const QString &fileName);

// Applies the file to each window of the list. Keys that name no
// component, no index or a property the component lacks are ignored.
void ApplyLang(const QList<QWidget *> &windows, const LangIni &ini);

// The template: every translatable text of the given windows (and the data
// module), in their creation order, under the keys the language file uses.
// Components whose names begin with "out" are left out: their texts are
// written by the program at run time. The template has no `Misc` section.
LangIni LangTemplate(const QList<QObject *> &windowsInCreationOrder);
// Writes the template to "Custom.ini" in the executable's folder (or in
// `folder`), replacing any earlier one. False when it cannot be written.
bool ExportLangTemplate(const QList<QObject *> &windowsInCreationOrder);
bool ExportLangTemplate(const QString &folder, const QList<QObject *> &windowsInCreationOrder);

// Text properties by the file's names ("Caption", "Hint", "Text") or by a
// Qt property name; see lang::stringProperty for the mapping.
// GetStringProp is empty when the object has no such property.
QString GetStringProp(QObject *object, const QString &name);
// Does nothing when the value is empty or the property is missing.
void SetStringProp(QObject *object, const QString &name, const QString &value);
// True when the property exists and the object has a name of its own.
bool HasStringProp(QObject *object, const QString &name);

// The copy of the language file that the last localised window loaded;
// null when there was no file.
std::shared_ptr<LangIni> &LangIniFile();

// What a localised window's creation does: load "lang.ini" from the
// executable's folder (or `folder`) into LangIniFile, and apply it to the
// window when there is one.
void applyLangFileTo(QWidget *window);
void applyLangFileTo(QWidget *window, const QString &folder);

} // namespace jux
