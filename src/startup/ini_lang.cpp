#include "startup/ini_lang.h"

#include "widgets/labeled_edit.h"
#include "startup/lang_components.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSaveFile>
#include <QWidget>

namespace jux {

namespace {

const QString kCaption = QStringLiteral("Caption");
const QString kHint = QStringLiteral("Hint");
const QString kText = QStringLiteral("Text");
// The memo line value that keeps the built-in line.
const QString kKeepLine = QStringLiteral("fsdef");

QString indexedKey(const QString &prefix, const QString &suffix, int index)
{
    return prefix + suffix + QString::number(index) + u']';
}

void applyToComponent(const QString &section, QObject *c, const LangIni &ini)
{
    const QString prefix = section + u'.' + c->objectName();
    for (const QString &prop : {kCaption, kHint, kText}) {
        const QString v = ini.value(section, prefix + u'.' + prop);
        if (!v.isEmpty())
            SetStringProp(c, prop, v);
    }
    // Given for a component that has no label, the value finds nothing to
    // change, like any other key that names what is not there.
    if (auto *labeled = qobject_cast<LabeledEdit *>(c)) {
        const QString v = ini.value(section, prefix + QStringLiteral(".EditLabel.Caption"));
        if (!v.isEmpty())
            labeled->EditLabel()->setText(v);
    }
    if (std::optional<QStringList> lines = lang::memoLines(c)) {
        // Unlike every other text, an empty memo line in the file is a
        // wish for an empty line; "fsdef" is how a translator keeps one.
        bool changed = false;
        for (int i = 0; i < lines->size(); ++i) {
            const QString v = ini.value(section, indexedKey(prefix, QStringLiteral(".Lines["), i), kKeepLine);
            if (v != kKeepLine && v != lines->at(i)) {
                (*lines)[i] = v;
                changed = true;
            }
        }
        if (changed)
            lang::setMemoLines(c, *lines);
    }
    for (const lang::IndexedTexts &list : lang::indexedTexts(c)) {
        for (int i = 0; i < list.count(); ++i) {
            const QString v = ini.value(section, indexedKey(prefix, list.suffix, i));
            if (!v.isEmpty())
                list.setText(i, v);
        }
    }
}

// A template entry. The file has no escapes, so a text that spans lines
// cannot be written; leaving it out keeps its built-in text when the
// template comes back as a language file.
void put(LangIni &ini, const QString &section, const QString &key, const QString &value)
{
    auto breaksLine = [](const QString &s) { return s.contains(u'\n') || s.contains(u'\r'); };
    if (breaksLine(value) || breaksLine(key) || key.contains(u'='))
        return;
    ini.setValue(section, key, value);
}

void collectComponent(LangIni &ini, const QString &section, QObject *c)
{
    const QString name = c->objectName();
    const QString prefix = section + u'.' + name;
    if (HasStringProp(c, kCaption)) {
        const QString caption = GetStringProp(c, kCaption);
        // "-" is a menu separator, and a caption equal to the name is the
        // form designer's default: neither is a text meant for a person.
        if (!caption.isEmpty() && caption != QLatin1String("-") && caption != name)
            put(ini, section, prefix + QStringLiteral(".Caption"), caption);
    }
    if (HasStringProp(c, kHint)) {
        const QString hint = GetStringProp(c, kHint);
        if (!hint.isEmpty())
            put(ini, section, prefix + QStringLiteral(".Hint"), hint);
    }
    if (auto *labeled = qobject_cast<LabeledEdit *>(c)) {
        const QString caption = labeled->EditLabel()->text();
        if (!caption.isEmpty())
            put(ini, section, prefix + QStringLiteral(".EditLabel.Caption"), caption);
    }
    // Edits are listed even when empty, so the translator sees every one.
    if (HasStringProp(c, kText))
        put(ini, section, prefix + QStringLiteral(".Text"), GetStringProp(c, kText));
    if (const std::optional<QStringList> lines = lang::memoLines(c)) {
        // A line holding the memo's own name is the form designer's default
        // text; from there on the memo holds nothing meant for a person.
        for (int i = 0; i < lines->size() && lines->at(i) != name; ++i)
            put(ini, section, indexedKey(prefix, QStringLiteral(".Lines["), i), lines->at(i));
    }
    for (const lang::IndexedTexts &list : lang::indexedTexts(c)) {
        for (int i = 0; i < list.count(); ++i)
            put(ini, section, indexedKey(prefix, list.suffix, i), list.text(i));
    }
}

} // namespace

QString langFolder()
{
    return QCoreApplication::applicationDirPath();
}

std::shared_ptr<LangIni> LoadLangFile(const QString &fileName)
{
    return LoadLangFile(langFolder(), fileName);
}

std::shared_ptr<LangIni> LoadLangFile(const QString &folder, const QString &fileName)
{
    QFile file(QDir(folder).filePath(fileName));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::make_shared<LangIni>(LangIni::parse(file.readAll()));
}

void ApplyLang(const QList<QWidget *> &windows, const LangIni &ini)
{
    for (QWidget *w : windows) {
        if (!w || w->objectName().isEmpty())
            continue;
        const QString section = w->objectName();
        const QString caption = ini.value(section, section + QStringLiteral(".Caption"));
        if (!caption.isEmpty())
            w->setWindowTitle(caption);
        for (QObject *c : lang::components(w))
            applyToComponent(section, c, ini);
    }
}

LangIni LangTemplate(const QList<QObject *> &windowsInCreationOrder)
{
    LangIni ini;
    for (QObject *a : windowsInCreationOrder) {
        if (!a || a->objectName().isEmpty())
            continue;
        const QString section = a->objectName();
        if (HasStringProp(a, kCaption)) {
            const QString caption = GetStringProp(a, kCaption);
            if (caption != section)
                put(ini, section, section + QStringLiteral(".Caption"), caption);
        }
        for (QObject *c : lang::components(a)) {
            if (!c->objectName().startsWith(QLatin1String("out"), Qt::CaseInsensitive))
                collectComponent(ini, section, c);
        }
    }
    return ini;
}

bool ExportLangTemplate(const QList<QObject *> &windowsInCreationOrder)
{
    return ExportLangTemplate(langFolder(), windowsInCreationOrder);
}

bool ExportLangTemplate(const QString &folder, const QList<QObject *> &windowsInCreationOrder)
{
    const QByteArray bytes = LangTemplate(windowsInCreationOrder).toUtf8();
    QSaveFile file(QDir(folder).filePath(QStringLiteral("Custom.ini")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

QString GetStringProp(QObject *object, const QString &name)
{
    const std::optional<QMetaProperty> p = lang::stringProperty(object, name);
    return p ? p->read(object).toString() : QString();
}

void SetStringProp(QObject *object, const QString &name, const QString &value)
{
    if (value.isEmpty())
        return;
    if (const std::optional<QMetaProperty> p = lang::stringProperty(object, name); p && p->isWritable())
        p->write(object, value);
}

bool HasStringProp(QObject *object, const QString &name)
{
    return object && !object->objectName().isEmpty() && lang::stringProperty(object, name).has_value();
}

std::shared_ptr<LangIni> &LangIniFile()
{
    static std::shared_ptr<LangIni> file;
    return file;
}

void applyLangFileTo(QWidget *window)
{
    applyLangFileTo(window, langFolder());
}

void applyLangFileTo(QWidget *window, const QString &folder)
{
    LangIniFile() = LoadLangFile(folder, QStringLiteral("lang.ini"));
    if (LangIniFile())
        ApplyLang({window}, *LangIniFile());
}

} // namespace jux
