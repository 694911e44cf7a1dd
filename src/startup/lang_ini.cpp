/*
 * Reads and writes the caption language file as an ordered, case-insensitive key store. parse
 * decodes the bytes as UTF-8, or with a single-byte table when they are not valid UTF-8, then
 * walks the lines and stores each entry through setValue. Lookups fold case and go through hashes
 * that hold indices into ordered lists, so toUtf8 writes sections and keys back in first-seen
 * order with their first spelling.
 */
#include "startup/lang_ini.h"

#include <QStringDecoder>

namespace jux {

namespace {

// Windows-1254, bytes 0x80 to 0xFF. Qt 6.4 converts only the Unicode
// encodings and Latin-1 by name, so the table is kept here. The bytes the
// code page leaves undefined map to the C1 control of the same number, as
// Windows' own conversion does.
constexpr char16_t kWindows1254High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178, // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // C8
    0x011E, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // D0 Ğ
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x0130, 0x015E, 0x00DF, // D8 İ Ş
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // E8
    0x011F, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // F0 ğ
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0131, 0x015F, 0x00FF, // F8 ı ş
};

// Each byte becomes exactly one UTF-16 unit, so reserving bytes.size() is exact. Bytes below 0x80
// pass through unchanged; the others index the table at b - 0x80.
QString fromWindows1254(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Cast first: a plain char may be signed, and a negative value would index before the
        // table.
        const auto b = static_cast<unsigned char>(c);
        text.append(b < 0x80 ? QChar(b) : QChar(kWindows1254High[b - 0x80]));
    }
    return text;
}

} // namespace

QString LangIni::decode(const QByteArray &bytes)
{
    // The byte-order mark is removed so it does not end up in the text of the first line.
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // The whole buffer is decoded in one call; a single invalid sequence sets hasError and the
    // whole file is read again with the table, so the two decodings are never mixed.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    // Files saved by older Windows editors on Turkish systems.
    return fromWindows1254(body);
}

LangIni LangIni::parse(const QByteArray &bytes)
{
    LangIni ini;
    QString section;
    bool inSection = false;
    // Split at LF only; a CR left before it is chopped per line, so both CR LF and LF endings
    // work.
    const QStringList lines = decode(bytes).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // The trimmed form is used only for the blank, comment and header tests; key and value are
        // cut from the untrimmed line.
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // Example: "[ Main ]" gives the section name Main.
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            inSection = true;
            continue;
        }
        // Example: "  Title = Hello  " gives the key Title and the value " Hello  ", blanks kept.
        const qsizetype eq = line.indexOf(u'=');
        // Lines before the first header and lines without '=' are dropped.
        if (!inSection || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        // The first of two equal keys is the one that counts, as when the
        // file is read by eye from the top.
        if (!ini.contains(section, key))
            ini.setValue(section, key, line.mid(eq + 1));
    }
    return ini;
}

// The pointer goes into m_sections and is valid only until setValue next appends a section.
const LangIni::Section *LangIni::findSection(const QString &name) const
{
    const auto it = m_byName.constFind(fold(name));
    return it == m_byName.constEnd() ? nullptr : &m_sections.at(*it);
}

QString LangIni::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *s = findSection(section)) {
        const auto it = s->byKey.constFind(fold(key));
        if (it != s->byKey.constEnd())
            return s->entries.at(*it).value;
    }
    return defaultValue;
}

bool LangIni::contains(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && s->byKey.contains(fold(key));
}

// Both hashes store indices, not pointers, so appending to the lists leaves them valid. A new
// section keeps the caller's spelling as its name; an existing key keeps its first spelling and
// only its value changes.
void LangIni::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString sectionId = fold(section);
    auto sit = m_byName.constFind(sectionId);
    if (sit == m_byName.constEnd()) {
        m_sections.append(Section{section, {}, {}});
        sit = m_byName.insert(sectionId, m_sections.size() - 1);
    }
    Section &s = m_sections[*sit];
    const QString keyId = fold(key);
    const auto kit = s.byKey.constFind(keyId);
    if (kit != s.byKey.constEnd()) {
        s.entries[*kit].value = value;
        return;
    }
    s.entries.append(Entry{key, value});
    s.byKey.insert(keyId, s.entries.size() - 1);
}

QStringList LangIni::sections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

// An unknown section gives an empty list.
QStringList LangIni::keys(const QString &section) const
{
    QStringList names;
    if (const Section *s = findSection(section)) {
        for (const Entry &e : s->entries)
            names << e.key;
    }
    return names;
}

// CR LF is added before each section after the first, which gives the blank line between sections.
// Keys and values are written as stored, with no escaping. An empty store gives empty bytes.
QByteArray LangIni::toUtf8() const
{
    QString text;
    for (const Section &s : m_sections) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += u'[' + s.name + QStringLiteral("]\r\n");
        for (const Entry &e : s.entries)
            text += e.key + u'=' + e.value + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace jux
