/*
 * Reads the CREATE TABLE blocks of the two bundled schema files once, into a shared table of each
 * column's kind and text width. columnWidth and columnKind look that table up by a lower-cased
 * table.column key. textColumnsOf scans INSERT and UPDATE statements with a quote- and
 * parenthesis-aware scanner to find which named parameters are written straight into a column, and
 * caches the result per statement text. storedText then removes NUL characters and cuts by
 * characters rather than by UTF-16 units.
 */
#include "core/db/text_columns.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>

namespace jux {

namespace {

QString key(const QString &table, const QString &column)
{
    // ("T", "Name") and ("t", "NAME") share the key "t.name", so lookups ignore case.
    return table.toLower() + u'.' + column.toLower();
}

struct SchemaColumns
{
    QHash<QString, int> widths;       // table.column -> width, where the schema gives one
    QHash<QString, ColumnKind> kinds; // table.column -> kind
};

ColumnKind kindOf(const QString &type)
{
    const QString t = type.toUpper();
    if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("NVARCHAR"))
        || t.startsWith(QLatin1String("CHAR")))
        return ColumnKind::Text;
    if (t == QLatin1String("SMALLINT"))
        return ColumnKind::Flag;
    if (t == QLatin1String("INTEGER") || t == QLatin1String("BIGINT") || t == QLatin1String("%ID%"))
        return ColumnKind::Whole;
    if (t == QLatin1String("DOUBLE") || t.startsWith(QLatin1String("NUMERIC")))
        return ColumnKind::Number;
    if (t == QLatin1String("TIMESTAMP"))
        return ColumnKind::DateTime;
    return ColumnKind::Other;
}

// The program's own schema and the Genius3 stand-in's, whose check lines
// the program writes; their table names differ.
void readSchema(const QString &resource, SchemaColumns *out)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("the schema %s is not among the program's resources", qPrintable(resource));
    static const QRegularExpression table(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(\w+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Captures the column name, its type word and the first number in parentheses: "name
    // VARCHAR(40) NOT NULL" gives name, VARCHAR and 40.
    static const QRegularExpression column(QStringLiteral(R"(^\s*(\w+)\s+(%ID%|%BLOB%|\w+)(?:\s*\(\s*(\d+)\s*[,)])?)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString current;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString &line : lines) {
        if (const QRegularExpressionMatch m = table.match(line); m.hasMatch()) {
            current = m.captured(1);
            continue;
        }
        // A line starting with a closing parenthesis ends the current table, and later lines are
        // skipped until the next CREATE TABLE.
        if (line.trimmed().startsWith(u')')) {
            current.clear();
            continue;
        }
        // Lines outside a table and comment lines are skipped. Any other line that fits the column
        // pattern, such as "PRIMARY KEY (id)", is recorded with kind Other.
        if (current.isEmpty() || line.trimmed().startsWith(QLatin1String("--")))
            continue;
        const QRegularExpressionMatch m = column.match(line);
        if (!m.hasMatch())
            continue;
        const ColumnKind kind = kindOf(m.captured(2));
        out->kinds.insert(key(current, m.captured(1)), kind);
        // Only text columns keep a width, so NUMERIC(15, 2) gives columnWidth 0.
        if (kind == ColumnKind::Text && !m.captured(3).isEmpty())
            out->widths.insert(key(current, m.captured(1)), m.captured(3).toInt());
    }
}

const SchemaColumns &schemaColumns()
{
    // A function-local static is built once, on first use, even when several threads call. The
    // second schema is read after the first, so for a table.column both declare, the second's
    // entries win.
    static const SchemaColumns columns = [] {
        SchemaColumns c;
        readSchema(QStringLiteral(":/db/schema.sql"), &c);
        readSchema(QStringLiteral(":/db/genius3/schema.sql"), &c);
        return c;
    }();
    return columns;
}

// Index just past the quoted literal or identifier that starts at i.
qsizetype skipQuoted(QStringView s, qsizetype i)
{
    // A doubled quote is part of the text: for 'it''s' the inner pair is stepped over, and the
    // result is the index after the final quote. A quote that is never closed runs to the end.
    const QChar q = s.at(i);
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s.at(j) != q)
            continue;
        if (j + 1 < s.size() && s.at(j + 1) == q) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return s.size();
}

// Walks the characters that stand outside quotes and parentheses (an
// opening parenthesis itself included) and returns the index of the first
// one `stop` accepts; the size when none.
template <typename Stop>
qsizetype scanTopLevel(QStringView s, Stop stop)
{
    int depth = 0;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s.at(i);
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(s, i);
            continue;
        }
        // Stop is tested before the depth changes, so both a top-level '(' and a ')' at depth 0
        // are offered to it; closingParen relies on the latter.
        if (depth == 0 && stop(i))
            return i;
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        ++i;
    }
    return s.size();
}

// Index of the parenthesis that closes the one at `open`; -1 when none.
qsizetype closingParen(QStringView s, qsizetype open)
{
    // Scanning starts after the opening parenthesis, so the match is the first ')' met at depth 0.
    // For "(a, (b), c)" with open 0, the nested pair is passed over and 10 is returned.
    const QStringView inside = s.mid(open + 1);
    const qsizetype i = scanTopLevel(inside, [&](qsizetype j) { return inside.at(j) == u')'; });
    return i < inside.size() ? open + 1 + i : -1;
}

// The pieces of a list separated by commas outside parentheses and quotes.
QStringList splitTopLevel(QStringView s)
{
    QStringList parts;
    qsizetype start = 0;
    // The callback never accepts, so the scan covers the whole text and only serves to see each
    // top-level comma: "a, f(b, c)" gives "a" and "f(b, c)".
    scanTopLevel(s, [&](qsizetype i) {
        if (s.at(i) == u',') {
            parts << s.mid(start, i - start).trimmed().toString();
            start = i + 1;
        }
        return false;
    });
    parts << s.mid(start).trimmed().toString();
    return parts;
}

// Where the SET list of an UPDATE ends: at WHERE, FROM or RETURNING outside
// parentheses and quotes, else at the end.
qsizetype setListEnd(QStringView s)
{
    static const QRegularExpression word(QStringLiteral(R"(^(WHERE|FROM|RETURNING)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return scanTopLevel(s, [&](qsizetype i) {
        // A keyword must begin the remaining text and not follow a letter or digit. So "a = :x
        // WHERE id = 1" ends before WHERE, while the "where" inside "nowhere" is passed over.
        return (i == 0 || !s.at(i - 1).isLetterOrNumber()) && s.at(i).isLetter()
            && word.match(s.mid(i).toString()).hasMatch();
    });
}

QString parameterName(const QString &expression)
{
    // Only an expression that is a single parameter counts: ":Ad" gives "ad", while ":a || 'x'" or
    // "UPPER(:a)" gives nothing.
    static const QRegularExpression param(QStringLiteral(R"(^:(\w+)$)"));
    const QRegularExpressionMatch m = param.match(expression);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QHash<QString, int> analyse(const QString &sql)
{
    QHash<QString, int> out;
    auto note = [&](const QString &table, const QString &column, const QString &expression) {
        const QString name = parameterName(expression);
        if (name.isEmpty())
            return;
        // A parameter written into two columns fits the narrower one.
        const int width = columnWidth(table, column);
        const int known = out.value(name, 0);
        // Keeps the smaller positive width: 40 then 20 gives 20, 20 then a non-text 0 keeps 20,
        // and 0 then 30 gives 30.
        out.insert(name, known > 0 && (width == 0 || known < width) ? known : width);
    };

    static const QRegularExpression insert(QStringLiteral(R"(^\s*INSERT\s+INTO\s+(\w+)\s*\()"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression values(QStringLiteral(R"(^\s*VALUES\s*\()"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(QStringLiteral(R"(^\s*UPDATE\s+(\w+)\s+SET\s)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression assignment(QStringLiteral(R"(^(\w+)\s*=\s*(.+)$)"),
                                               QRegularExpression::DotMatchesEverythingOption);

    const QStringView s(sql);
    if (const QRegularExpressionMatch m = insert.match(sql); m.hasMatch()) {
        const qsizetype open = m.capturedEnd(0) - 1;
        const qsizetype close = closingParen(s, open);
        if (close < 0)
            return out;
        const QStringList columns = splitTopLevel(s.mid(open + 1, close - open - 1));
        const QRegularExpressionMatch v = values.match(s.mid(close + 1).toString());
        if (!v.hasMatch())
            return out;
        // Every row of a multi-row insert: VALUES (...), (...), ...
        qsizetype vOpen = close + 1 + v.capturedEnd(0) - 1;
        while (vOpen < s.size() && s.at(vOpen) == u'(') {
            const qsizetype vClose = closingParen(s, vOpen);
            if (vClose < 0)
                return out;
            const QStringList exprs = splitTopLevel(s.mid(vOpen + 1, vClose - vOpen - 1));
            for (qsizetype i = 0; i < qMin(columns.size(), exprs.size()); ++i)
                note(m.captured(1), columns.at(i), exprs.at(i));
            qsizetype next = vClose + 1;
            while (next < s.size() && s.at(next).isSpace())
                ++next;
            if (next >= s.size() || s.at(next) != u',')
                break;
            ++next;
            while (next < s.size() && s.at(next).isSpace())
                ++next;
            vOpen = next;
        }
        return out;
    }
    if (const QRegularExpressionMatch m = update.match(sql); m.hasMatch()) {
        const QStringView rest = s.mid(m.capturedEnd(0));
        // Only the SET list is split, so "UPDATE t SET a = :x, b = :y WHERE c = :z" notes :x and
        // :y but not :z.
        for (const QString &item : splitTopLevel(rest.left(setListEnd(rest)))) {
            const QRegularExpressionMatch a = assignment.match(item);
            if (a.hasMatch())
                note(m.captured(1), a.captured(1), a.captured(2).trimmed());
        }
    }
    return out;
}

} // namespace

int columnWidth(const QString &table, const QString &column)
{
    return schemaColumns().widths.value(key(table, column), 0);
}

ColumnKind columnKind(const QString &table, const QString &column)
{
    return schemaColumns().kinds.value(key(table, column), ColumnKind::Other);
}

QString storedText(const QString &text, int width)
{
    QString out = text;
    out.remove(QChar(u'\0'));
    if (width > 0 && out.size() > width) {
        // PostgreSQL counts characters; a pair of UTF-16 units is one.
        qsizetype units = 0;
        int characters = 0;
        while (units < out.size() && characters < width) {
            // A high surrogate followed by another unit counts as one character together with it.
            // With width 2, "a", a surrogate pair and "b" (four units) stop at 3 units, so the
            // pair stays whole.
            units += out.at(units).isHighSurrogate() && units + 1 < out.size() ? 2 : 1;
            ++characters;
        }
        out.truncate(units);
    }
    return out;
}

QHash<QString, int> textColumnsOf(const QString &sql)
{
    static QMutex lock;
    // The cache is keyed by the whole statement text and guarded by the mutex, so each distinct
    // statement is analysed once. Entries stay for the life of the program.
    static QHash<QString, QHash<QString, int>> cache;
    QMutexLocker locked(&lock);
    auto it = cache.constFind(sql);
    if (it == cache.constEnd())
        it = cache.insert(sql, analyse(sql));
    return *it;
}

} // namespace jux
