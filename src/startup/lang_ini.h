#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace jux {

// The caption language file held in memory: sections of key=value entries.
//
// Translators edit these files by hand with whatever editor they have, so
// the reading is forgiving: sections and keys match without regard to case,
// the text may be UTF-8 (with or without a byte-order mark) or the older
// Windows-1254 Turkish code page, and lines may end in CR LF or LF. There
// are no escapes and no quoting: a value is everything after the first '='
// on its line, kept exactly, so that a text with leading or trailing blanks
// (a receipt line, say) survives a write and a read unchanged.
class LangIni
{
public:
    // Decodes and parses a whole file's bytes.
    static LangIni parse(const QByteArray &bytes);
    // The file's text: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1254.
    static QString decode(const QByteArray &bytes);

    // The value of a key, `defaultValue` when the key is absent. A key that
    // is present with an empty value gives the empty text, not the default.
    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    bool contains(const QString &section, const QString &key) const;

    // Replaces the value of an existing key in place (as first spelled), or
    // appends the key to its section, creating the section at the end.
    void setValue(const QString &section, const QString &key, const QString &value);

    bool isEmpty() const { return m_sections.isEmpty(); }
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // The file as written: UTF-8 without a byte-order mark, CR LF line ends,
    // a blank line between sections.
    QByteArray toUtf8() const;

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
        QHash<QString, qsizetype> byKey; // folded key -> index in entries
    };

    const Section *findSection(const QString &name) const;
    static QString fold(const QString &s) { return s.toCaseFolded(); }

    QList<Section> m_sections;
    QHash<QString, qsizetype> m_byName; // folded section name -> index in m_sections
};

} // namespace jux
