#include "core/report/report_render.h"

#include "core/report/report_pages.h"

#include "core/platform/private_files.h"
#include "core/text/formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <kainjow/mustache.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace jux {

namespace mu = kainjow::mustache;

namespace {

const QString kSums = QStringLiteral("toplamlar");
const QString kGroups = QStringLiteral("gruplar");
const QString kGroupRows = QStringLiteral("satirlar");
const QString kRowCount = QStringLiteral("kayit_sayisi");

std::string u8(const QString &s)
{
    return s.toStdString();
}

QString dateTimeText(const QDateTime &dt)
{
    if (dt.time() == QTime(0, 0))
        return Formats::shortDate(dt.date());
    return Formats::shortDate(dt.date()) + u' ' + Formats::timeText(dt.time());
}

// Dates come back as QDate or QDateTime from PostgreSQL and as ISO text
// from SQLite; both show the same.
QString isoTextShown(const QString &s)
{
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?:[ T](\\d{2}:\\d{2}(?::\\d{2})?)(?:\\.\\d+)?)?$"));
    const QRegularExpressionMatch m = iso.match(s);
    if (!m.hasMatch())
        return s;
    const QDate d = QDate::fromString(m.captured(1), Qt::ISODate);
    if (!d.isValid())
        return s;
    QTime t(0, 0);
    if (m.hasCaptured(2)) {
        const QString time = m.captured(2);
        t = QTime::fromString(time, time.size() == 5 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            return s;
    }
    return dateTimeText(QDateTime(d, t));
}

QString shown(const QVariant &v, bool plain)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (isFloatingNumber(v))
        return plain ? Formats::ticketNumber(v.toDouble()) : Formats::picture(v.toDouble(), u"#,##0.00");
    if (isWholeNumber(v))
        return QString::number(v.toLongLong());
    switch (v.typeId()) {
    case QMetaType::QDate:
        return Formats::shortDate(v.toDate());
    case QMetaType::QDateTime:
        return dateTimeText(v.toDateTime());
    case QMetaType::QTime:
        return Formats::timeText(v.toTime());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return isoTextShown(v.toString());
    }
}

// Values that tie a detail row to its master row compare as numbers when
// they are numbers (a bill number may be 12 in one table and 12.0 in the
// other).
QString linkKey(const QVariant &v)
{
    if (isFloatingNumber(v) || isWholeNumber(v))
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// A row's value without copying it: a null one past its end.
const QVariant &valueAt(const QVariantList &row, qsizetype i)
{
    static const QVariant none;
    return i >= 0 && i < row.size() ? row.at(i) : none;
}

// Rows of one row section on the page: which dataset, which of its rows.
struct RowRun
{
    const ReportDataset *dataset = nullptr;
    QList<int> rows;
    int ordinal = 0;   // which section of the page, counting every one with rows
};

const std::string kRunKey = "__satir_kosusu";

class ContextBuilder
{
public:
    // `direct`: the names of the row sections whose rows go straight into
    // the document; their lists become one placeholder object each, whose
    // rows are kept in runs().
    // `firstRows`: above 0, each direct section keeps that many of its
    // rows and the widest (firstPageRows), for a document whose first page
    // alone is wanted.
    // `presence`: datasets the page only asks whether they have rows
    // ({{^name}}); their lists hold one empty row or none.
    // `pick`: when set, which of each direct section's rows (positions in
    // its list) the document keeps; a section keeping none keeps its table
    // row, empty.
    explicit ContextBuilder(const ReportData &data, const QSet<QString> &direct = {}, int firstRows = 0,
                            const QSet<QString> &presence = {}, const ReportRowPick &pick = {})
        : m_data(data), m_direct(direct), m_firstRows(firstRows), m_presence(presence), m_pick(pick)
    {
        for (const ReportDataset &d : data.datasets())
            if (!d.master.isEmpty())
                m_details[d.master].append(&d);
    }

    mu::data root()
    {
        mu::data root{mu::data::type::object};
        mu::data sums{mu::data::type::object};
        mu::data groups{mu::data::type::object};
        for (const ReportDataset &d : m_data.datasets()) {
            // A detail dataset also stands alone, with all its rows.
            const QList<int> all = allRows(d);
            if (m_presence.contains(d.name)) {
                mu::data list{mu::data::type::list};
                if (!all.isEmpty())
                    list.push_back(mu::data{mu::data::type::object});
                root.set(u8(d.name), list);
            } else {
                root.set(u8(d.name), listFor(d.name, d, all));
            }
            sums.set(u8(d.name), sumsOf(d, all));
            if (!d.groupBy.isEmpty())
                groups.set(u8(d.name), groupList(d));
        }
        root.set(u8(kSums), sums);
        root.set(u8(kGroups), groups);
        return root;
    }

    const QList<RowRun> &runs() const { return m_runs; }
    // Every direct section's rows, all of them, by ordinal.
    const QList<ReportRowSection> &sections() const { return m_sections; }

private:
    mu::data listFor(const QString &name, const ReportDataset &d, const QList<int> &rows)
    {
        if (!m_direct.contains(name) || rows.isEmpty())
            return rowList(d, rows);
        mu::data run{mu::data::type::object};
        run.set(kRunKey, mu::data(u8(QString::number(m_runs.size()))));
        const int ordinal = int(m_sections.size());
        m_sections.append({&d, rows});
        QList<int> kept = rows;
        if (m_pick || m_firstRows > 0) {
            const QList<int> at = m_pick ? m_pick(ordinal, rows) : firstPageRows(d, rows);
            kept.clear();
            kept.reserve(at.size());
            for (int k : at)
                kept << rows.at(k);
        }
        m_runs.append({&d, kept, ordinal});
        return run;
    }

    // The first rows of a section, then those of its rows whose texts are
    // the longest in some field or hold its longest word: the columns of a
    // table are as wide as its widest cells, so these keep the first page's
    // columns where the whole table puts them, and come after what the first
    // page shows.
    QList<int> firstPageRows(const ReportDataset &d, const QList<int> &rows)
    {
        if (rows.size() <= m_firstRows + 1) {
            QList<int> all;
            for (int k = 0; k < rows.size(); ++k)
                all << k;
            return all;
        }
        constexpr int kWidest = 4;
        const Fields &f = fieldsOf(d);
        QSet<int> widest;
        for (size_t field = 0; field < f.names.size(); ++field) {
            // The longest texts and the longest words of this field, each
            // list the kWidest longest, by length.
            QList<QPair<qsizetype, int>> texts, words;
            auto keep = [](QList<QPair<qsizetype, int>> &top, qsizetype length, int row) {
                if (top.size() == kWidest && length <= top.constLast().first)
                    return;
                auto at = std::find_if(top.begin(), top.end(), [length](const auto &p) { return p.first < length; });
                top.insert(at, {length, row});
                if (top.size() > kWidest)
                    top.removeLast();
            };
            // Ranked without formatting every value: a number's text is the
            // longer the larger it is, a date's is as long as any other,
            // and a text's is the text.
            for (qsizetype k = m_firstRows; k < rows.size(); ++k) {
                const int r = rows.at(k);
                const QVariant &v = valueAt(d.rows.at(r), qsizetype(field));
                if (isFloatingNumber(v) || isWholeNumber(v)) {
                    const double x = v.toDouble();
                    keep(texts, qsizetype(std::min(std::abs(x) * (x < 0 ? 10 : 1), 1e15)), r);
                    continue;
                }
                if (v.typeId() != QMetaType::QString) {
                    if (texts.isEmpty())
                        keep(texts, 0, r);
                    continue;
                }
                const QString text = v.toString();
                keep(texts, text.size(), r);
                qsizetype word = 0, longest = 0;
                for (const QChar c : text) {
                    word = c.isSpace() ? 0 : word + 1;
                    longest = qMax(longest, word);
                }
                keep(words, longest, r);
            }
            for (const auto &p : std::as_const(texts))
                widest.insert(p.second);
            for (const auto &p : std::as_const(words))
                widest.insert(p.second);
        }
        QList<int> out;
        for (int k = 0; k < m_firstRows; ++k)
            out << k;
        for (qsizetype k = m_firstRows; k < rows.size(); ++k)
            if (widest.contains(rows.at(k)))
                out << int(k);
        return out;
    }

    static QList<int> allRows(const ReportDataset &d)
    {
        QList<int> rows;
        rows.reserve(d.rowCount());
        for (int i = 0; i < d.rowCount(); ++i)
            rows << i;
        return rows;
    }

    mu::data rowList(const ReportDataset &d, const QList<int> &rows)
    {
        mu::data list{mu::data::type::list};
        for (int r : rows)
            list.push_back(rowObject(d, r));
        return list;
    }

    // A dataset's field names as the template knows them, and which of
    // them show plain numbers: worked out once, not for every cell.
    struct Fields
    {
        std::vector<std::string> names;
        std::vector<bool> plain;
    };

    const Fields &fieldsOf(const ReportDataset &d)
    {
        auto it = m_fields.find(d.name);
        if (it == m_fields.end()) {
            Fields f;
            for (const QString &name : d.fields) {
                f.names.push_back(u8(name));
                f.plain.push_back(d.plainFields.contains(name));
            }
            it = m_fields.insert(d.name, f);
        }
        return *it;
    }

    mu::data rowObject(const ReportDataset &d, int r)
    {
        mu::data row{mu::data::type::object};
        const QVariantList &values = d.rows.at(r);
        const Fields &f = fieldsOf(d);
        for (size_t i = 0; i < f.names.size(); ++i)
            row.set(f.names[i], mu::data(u8(shown(values.value(qsizetype(i)), f.plain[i]))));
        const QList<const ReportDataset *> details = m_details.value(d.name);
        if (!details.isEmpty()) {
            mu::data sums{mu::data::type::object};
            for (const ReportDataset *detail : details) {
                const QList<int> matching = detailRows(*detail, d.value(r, detail->masterField));
                row.set(u8(detail->name), listFor(detail->name, *detail, matching));
                sums.set(u8(detail->name), sumsOf(*detail, matching));
            }
            row.set(u8(kSums), sums);
        }
        return row;
    }

    QList<int> detailRows(const ReportDataset &detail, const QVariant &masterValue)
    {
        auto index = m_indexes.find(detail.name);
        if (index == m_indexes.end()) {
            QHash<QString, QList<int>> byKey;
            const int at = detail.fieldIndex(detail.detailField);
            for (int i = 0; at >= 0 && i < detail.rowCount(); ++i)
                byKey[linkKey(detail.rows.at(i).value(at))].append(i);
            index = m_indexes.insert(detail.name, byKey);
        }
        return masterValue.isNull() ? QList<int>() : index->value(linkKey(masterValue));
    }

    static mu::data sumsOf(const ReportDataset &d, const QList<int> &rows)
    {
        mu::data sums{mu::data::type::object};
        for (int i = 0; i < d.fields.size(); ++i) {
            bool numeric = false, floating = false;
            double total = 0;
            for (int r : rows) {
                const QVariant &v = valueAt(d.rows.at(r), i);
                if (isFloatingNumber(v) || isWholeNumber(v)) {
                    numeric = true;
                    floating = floating || isFloatingNumber(v);
                    total += v.toDouble();
                }
            }
            // A field with no number to add (texts, or no rows) sums to
            // nothing in the number's form: 0 as an amount.
            const bool plain = d.plainFields.contains(d.fields.at(i));
            QString text;
            if (numeric && !floating)
                text = QString::number(qint64(total));
            else
                text = shown(QVariant(total), plain);
            sums.set(u8(d.fields.at(i)), mu::data(u8(text)));
        }
        sums.set(u8(kRowCount), mu::data(u8(QString::number(rows.size()))));
        return sums;
    }

    mu::data groupList(const ReportDataset &d)
    {
        mu::data groups{mu::data::type::list};
        QList<int> at;
        for (const QString &f : d.groupBy)
            at << d.fieldIndex(f);
        int start = 0;
        while (start < d.rowCount()) {
            int end = start + 1;
            auto sameGroup = [&](int a, int b) {
                for (int i : at)
                    if (i >= 0 && valueAt(d.rows.at(a), i) != valueAt(d.rows.at(b), i))
                        return false;
                return true;
            };
            while (end < d.rowCount() && sameGroup(start, end))
                ++end;
            QList<int> rows;
            for (int r = start; r < end; ++r)
                rows << r;
            mu::data group{mu::data::type::object};
            for (int k = 0; k < at.size(); ++k)
                if (at.at(k) >= 0)
                    group.set(u8(d.fields.at(at.at(k))),
                              mu::data(u8(shown(d.rows.at(start).value(at.at(k)),
                                                d.plainFields.contains(d.fields.at(at.at(k)))))));
            group.set(u8(kGroupRows), listFor(kGroupRows, d, rows));
            group.set(u8(kSums), sumsOf(d, rows));
            groups.push_back(group);
            start = end;
        }
        return groups;
    }

    const ReportData &m_data;
    QSet<QString> m_direct;
    int m_firstRows = 0;
    QSet<QString> m_presence;
    ReportRowPick m_pick;
    QList<RowRun> m_runs;
    QList<ReportRowSection> m_sections;
    QHash<QString, Fields> m_fields;
    QHash<QString, QList<const ReportDataset *>> m_details;
    QHash<QString, QHash<QString, QList<int>>> m_indexes;
};

// The partials a template names ({{> _stil}}), read from the template's
// folder, those they name in turn included.
bool addPartials(const ReportTemplate &report, mu::data &root, QString *error)
{
    static const QRegularExpression tag(QStringLiteral("\\{\\{>\\s*([^}\\s]+)\\s*\\}\\}"));
    const QString folder = QFileInfo(report.path).absolutePath();
    QStringList pending{report.text};
    QSet<QString> seen;
    while (!pending.isEmpty()) {
        const QString text = pending.takeFirst();
        auto it = tag.globalMatch(text);
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            if (seen.contains(name))
                continue;
            seen.insert(name);
            ReportTemplate part;
            if (!loadReportTemplate(folder, name, &part, error)) {
                *error = QStringLiteral("%1 şablonunun parçası okunamadı: %2")
                             .arg(QDir::toNativeSeparators(report.path), *error);
                return false;
            }
            const std::string body = u8(part.text);
            root.set(u8(name), mu::partial([body] { return body; }));
            pending << part.text;
        }
    }
    return true;
}

// The template's text and that of every partial it names, in turn.
QString withPartials(const ReportTemplate &report)
{
    static const QRegularExpression tag(QStringLiteral("\\{\\{>\\s*([^}\\s]+)\\s*\\}\\}"));
    const QString folder = QFileInfo(report.path).absolutePath();
    QString all = report.text;
    QStringList pending{report.text};
    QSet<QString> seen;
    while (!pending.isEmpty()) {
        auto it = tag.globalMatch(pending.takeFirst());
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            ReportTemplate part;
            QString ignored;
            if (seen.contains(name) || !loadReportTemplate(folder, name, &part, &ignored))
                continue;
            seen.insert(name);
            all += part.text;
            pending << part.text;
        }
    }
    return all;
}

// The datasets a page names only in {{^name}} (shown when it has no rows)
// and {{/name}}: their rows need not be made into the context, which for a
// month of sales are a hundred thousand objects.
QSet<QString> presenceOnly(const QString &text, const ReportData &data)
{
    static const QRegularExpression tag(QStringLiteral("\\{\\{\\s*([#^/&{]?)\\s*([^}\\s]+)\\s*\\}?\\}\\}"));
    QSet<QString> used;
    auto it = tag.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) != QLatin1String("^") && m.captured(1) != QLatin1String("/"))
            used.insert(m.captured(2));
    }
    QSet<QString> out;
    for (const ReportDataset &d : data.datasets())
        if (!used.contains(d.name))
            out.insert(d.name);
    return out;
}

// Row sections: {{#name}}<tr>...</tr>{{/name}}, a table row repeated for
// every row of a list with nothing in its cells but text and the row's
// fields. A long report is mostly such rows; read as HTML they cost far more
// than the data (a month of sales: megabytes of text parsed again). Their
// rows are put into the document's table cell by cell instead: the page is
// rendered with one template row per list, marked, and that row's cells
// give the formats and texts of the rows put after it.
const QChar kTagOpen(0x27E6);    // fields of a template row: "⟦name⟧"
// Rows of a section that surely fill more than a page, whatever comes
// before them on it.
constexpr int kFirstPageRows = 150;
const QChar kTagClose(0x27E7);

struct RowSection
{
    QString name;
    qsizetype start = 0;   // the section with its tags
    qsizetype end = 0;
    QString body;
    QStringList fields;
};

bool plainRowBody(const QString &body)
{
    const QString t = body.trimmed();
    if (!t.startsWith(QLatin1String("<tr"), Qt::CaseInsensitive) || !t.endsWith(QLatin1String("</tr>"), Qt::CaseInsensitive))
        return false;
    if (t.count(QLatin1String("<tr"), Qt::CaseInsensitive) != 1)
        return false;
    // Tags other than a field's, and cells with more than one line or
    // spanning others, take the HTML road.
    for (const char *no : {"{{#", "{{^", "{{/", "{{>", "{{{", "{{&", "{{!", "{{=", "colspan", "rowspan", "<br", "<p",
                           "<div", "<table", "<img", "<ul", "<ol"})
        if (t.contains(QLatin1String(no), Qt::CaseInsensitive))
            return false;
    return true;
}

QList<RowSection> rowSections(const QString &text)
{
    static const QRegularExpression open(QStringLiteral("\\{\\{#\\s*([^}\\s]+)\\s*\\}\\}"));
    static const QRegularExpression field(QStringLiteral("\\{\\{\\s*([^}\\s]+)\\s*\\}\\}"));
    QList<RowSection> found;
    QHash<QString, bool> usable;
    auto it = open.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        const QRegularExpression close(QStringLiteral("\\{\\{/\\s*%1\\s*\\}\\}").arg(QRegularExpression::escape(name)));
        const QRegularExpressionMatch c = close.match(text, m.capturedEnd());
        const QString body = c.hasMatch() ? text.mid(m.capturedEnd(), c.capturedStart() - m.capturedEnd()) : QString();
        const bool ok = c.hasMatch() && !name.contains(u'.') && name != QLatin1String(kRunKey.c_str()) && plainRowBody(body);
        usable[name] = usable.value(name, true) && ok;
        if (!ok)
            continue;
        RowSection r{name, m.capturedStart(), c.capturedEnd(), body, {}};
        auto f = field.globalMatch(body);
        while (f.hasNext())
            r.fields << f.next().captured(1);
        found << r;
    }
    // A name also used otherwise in the page is left to the HTML road.
    QList<RowSection> out;
    for (const RowSection &r : found)
        if (usable.value(r.name))
            out << r;
    return out;
}

// The datasets whose lists a section name stands for: the dataset of that
// name, or for a group's rows every grouped dataset.
QList<const ReportDataset *> listsNamed(const ReportData &data, const QString &name)
{
    QList<const ReportDataset *> out;
    for (const ReportDataset &d : data.datasets())
        if (name == kGroupRows ? !d.groupBy.isEmpty() : d.name == name)
            out << &d;
    return out;
}

// The template with each row section's body turned into one marked
// template row; `direct` gets the names so turned.
QString markRowSections(const QString &text, const ReportData &data, QSet<QString> *direct)
{
    const QList<RowSection> sections = rowSections(text);
    QHash<QString, bool> fits;
    for (const RowSection &r : sections) {
        const QList<const ReportDataset *> lists = listsNamed(data, r.name);
        bool ok = !lists.isEmpty() && fits.value(r.name, true);
        for (const ReportDataset *d : lists)
            for (const QString &f : r.fields)
                ok = ok && d->fields.contains(f);
        fits[r.name] = ok;
    }
    static const QRegularExpression field(QStringLiteral("\\{\\{\\s*([^}\\s]+)\\s*\\}\\}"));
    static const QRegularExpression firstCell(QStringLiteral("<t[dh]\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    for (qsizetype i = sections.size() - 1; i >= 0; --i) {
        const RowSection &r = sections.at(i);
        if (!fits.value(r.name))
            continue;
        QString body = r.body;
        body.replace(field, QString(kTagOpen) + QStringLiteral("\\1") + kTagClose);
        const QRegularExpressionMatch cell = firstCell.match(body);
        if (!cell.hasMatch())
            continue;
        body.insert(cell.capturedEnd(),
                    QString(kTagOpen) + u'#' + QStringLiteral("{{") + QString::fromStdString(kRunKey) + QStringLiteral("}}") + kTagClose);
        out.replace(r.start, r.end - r.start,
                    QStringLiteral("{{#%1}}").arg(r.name) + body + QStringLiteral("{{/%1}}").arg(r.name));
        direct->insert(r.name);
    }
    return out;
}

// One cell of a template row: its formats and its text in parts, each a
// literal or a field of the row.
struct TemplateCell
{
    QTextTableCellFormat cellFormat;
    QTextBlockFormat blockFormat;
    QTextCharFormat blockCharFormat;
    QTextCharFormat charFormat;
    QStringList literals;   // literal i comes before field i
    QList<int> fields;      // index into the dataset's fields; -1: nothing
};

bool readTemplateCell(QTextTableCell cell, const ReportDataset &d, TemplateCell *out)
{
    if (cell.rowSpan() != 1 || cell.columnSpan() != 1)
        return false;
    QTextCursor all = cell.firstCursorPosition();
    all.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    QString text = all.selectedText();
    if (text.contains(QChar::ParagraphSeparator))
        return false;
    static const QRegularExpression run(QString(kTagOpen) + QStringLiteral("#\\d+") + kTagClose);
    text.remove(run);
    out->cellFormat = cell.format().toTableCellFormat();
    QTextCursor first = cell.firstCursorPosition();
    out->blockFormat = first.blockFormat();
    out->blockCharFormat = first.blockCharFormat();
    QTextCursor at = first;
    if (at.movePosition(QTextCursor::NextCharacter) && at.position() <= cell.lastPosition())
        out->charFormat = at.charFormat();
    else
        out->charFormat = first.charFormat();
    out->literals.clear();
    out->fields.clear();
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(kTagOpen, from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(kTagClose, open);
        if (close < 0) {
            out->literals << text.mid(from);
            break;
        }
        out->literals << text.mid(from, open - from);
        out->fields << d.fields.indexOf(text.mid(open + 1, close - open - 1));
        from = close + 1;
    }
    return true;
}

// As HTML shows a cell's text: each run of white space one blank, none at
// the start (one at the end stays, as the HTML reader keeps it).
QString asHtmlShows(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool blank = true;
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (!blank)
                out += u' ';
            blank = true;
        } else {
            out += c;
            blank = false;
        }
    }
    return out;
}

QString cellText(const TemplateCell &t, const QVariantList &values, const QList<bool> &plain)
{
    QString text = t.literals.value(0);
    for (int i = 0; i < t.fields.size(); ++i) {
        const int f = t.fields.at(i);
        if (f >= 0)
            text += f < values.size() ? shown(values.at(f), plain.at(f)) : QString();
        text += t.literals.value(i + 1);
    }
    return text;
}

bool fillRun(QTextDocument &doc, QTextCursor marker, const RowRun &run, ReportFilledRows *filled)
{
    QTextTable *table = marker.currentTable();
    if (!table)
        return false;
    const int row = table->cellAt(marker.position()).row();
    const int columns = table->columns();
    const ReportDataset &d = *run.dataset;
    QList<TemplateCell> cells(columns);
    for (int c = 0; c < columns; ++c)
        if (!readTemplateCell(table->cellAt(row, c), d, &cells[c]))
            return false;
    QList<bool> plain;
    for (const QString &f : d.fields)
        plain << d.plainFields.contains(f);
    QList<int> sole;
    for (const TemplateCell &t : std::as_const(cells)) {
        bool bare = t.fields.size() == 1;
        for (const QString &literal : t.literals)
            bare = bare && literal.trimmed().isEmpty();
        sole << (bare ? t.fields.first() : -1);
    }
    *filled = {run.ordinal, table, row, int(run.rows.size()), [cells, plain, &d](int dataRow, int column) {
                   return asHtmlShows(cellText(cells.at(column), d.rows.at(dataRow), plain));
               }, sole};

    // The new rows go in before the template row, so that their cells take
    // its cells' formats; the template row itself takes the last row.
    const int count = int(run.rows.size());
    {
        QTextCursor clear(&doc);
        for (int c = 0; c < columns; ++c) {
            QTextTableCell cell = table->cellAt(row, c);
            clear.setPosition(cell.firstPosition());
            clear.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
            clear.removeSelectedText();
        }
    }
    // No rows kept: the template row stays, empty, so that the page keeps
    // its tables and texts as they are.
    if (count == 0)
        return true;
    if (count > 1)
        table->insertRows(row, count - 1);
    // Cell after cell, each a block of its own: one cursor walks them, so
    // that no cell is looked up in a table that grows with every row.
    QTextCursor cursor(&doc);
    cursor.setPosition(table->cellAt(row, 0).firstPosition());
    QString text;
    for (int k = 0; k < count; ++k) {
        const QVariantList &values = d.rows.at(run.rows.at(k));
        for (int c = 0; c < columns; ++c) {
            const TemplateCell &t = cells.at(c);
            text = cellText(t, values, plain);
            cursor.setBlockFormat(t.blockFormat);
            cursor.setBlockCharFormat(t.blockCharFormat);
            cursor.insertText(asHtmlShows(text), t.charFormat);
            cursor.movePosition(QTextCursor::NextBlock);
        }
    }
    return true;
}

// The template filled with the datasets, each direct section's rows put
// into its table cell by cell: those `pick` keeps (or with `firstRows`, the
// first rows and the widest), else all. `direct` false when some section
// did not turn out a table row (the document is then not to be used).
std::unique_ptr<QTextDocument> directDocument(const ReportTemplate &report, const ReportData &data, int firstRows,
                                              const ReportRowPick &pick, QList<ReportRowSection> *sections,
                                              QList<ReportFilledRows> *filled, bool *direct, QString *error)
{
    QSet<QString> directNames;
    ReportTemplate marked = report;
    marked.text = markRowSections(report.text, data, &directNames);
    mu::mustache tmpl(u8(marked.text));
    if (!tmpl.is_valid()) {
        *error = QStringLiteral("Rapor şablonu hatalı: %1\n%2")
                     .arg(QDir::toNativeSeparators(report.path), QString::fromStdString(tmpl.error_message()));
        return nullptr;
    }
    ContextBuilder context(data, directNames, firstRows, presenceOnly(withPartials(marked), data), pick);
    mu::data root = context.root();
    if (!addPartials(report, root, error))
        return nullptr;
    const std::string out = tmpl.render(root);
    if (!tmpl.is_valid()) {
        *error = QStringLiteral("Rapor şablonu hatalı: %1\n%2")
                     .arg(QDir::toNativeSeparators(report.path), QString::fromStdString(tmpl.error_message()));
        return nullptr;
    }
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setHtml(QString::fromStdString(out));
    static const QRegularExpression marker(QString(kTagOpen) + QStringLiteral("#(\\d+)") + kTagClose);
    QList<QPair<QTextCursor, int>> runs;
    for (QTextCursor c = doc->find(marker); !c.isNull(); c = doc->find(marker, c))
        runs.append({c, marker.match(c.selectedText()).captured(1).toInt()});
    bool ok = true;
    for (const auto &[cursor, n] : std::as_const(runs)) {
        ReportFilledRows rows;
        ok = ok && n >= 0 && n < context.runs().size() && fillRun(*doc, cursor, context.runs().at(n), &rows);
        if (ok && filled)
            filled->append(rows);
    }
    *direct = ok;
    if (sections)
        *sections = context.sections();
    return doc;
}

} // namespace

std::unique_ptr<QTextDocument> reportDocument(const ReportTemplate &report, const ReportData &data, int firstRows,
                                              QString *error);

QString reportTemplatePath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name + QStringLiteral(".html"));
}

bool loadReportTemplate(const QString &folder, const QString &name, ReportTemplate *out, QString *error)
{
    const QString path = reportTemplatePath(folder, name);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.exists() ? QStringLiteral("Rapor şablonu okunamıyor: %1").arg(QDir::toNativeSeparators(path))
                            : QStringLiteral("Rapor şablonu bulunamadı: %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    out->name = name;
    out->path = path;
    out->text = QString::fromUtf8(f.readAll());
    return true;
}

bool renderReportHtml(const ReportTemplate &report, const ReportData &data, QString *html, QString *error)
{
    mu::mustache tmpl(u8(report.text));
    if (!tmpl.is_valid()) {
        *error = QStringLiteral("Rapor şablonu hatalı: %1\n%2")
                     .arg(QDir::toNativeSeparators(report.path), QString::fromStdString(tmpl.error_message()));
        return false;
    }
    mu::data root = ContextBuilder(data).root();
    if (!addPartials(report, root, error))
        return false;
    const std::string out = tmpl.render(root);
    if (!tmpl.is_valid()) {
        *error = QStringLiteral("Rapor şablonu hatalı: %1\n%2")
                     .arg(QDir::toNativeSeparators(report.path), QString::fromStdString(tmpl.error_message()));
        return false;
    }
    *html = QString::fromStdString(out);
    return true;
}

std::unique_ptr<QTextDocument> reportDocument(const ReportTemplate &report, const ReportData &data, QString *error)
{
    return reportDocument(report, data, 0, error);
}

std::unique_ptr<QTextDocument> reportFirstPage(const ReportTemplate &report, const ReportData &data, QString *error)
{
    return reportDocument(report, data, kFirstPageRows, error);
}

bool isLongReport(const ReportTemplate &report, const ReportData &data)
{
    QSet<QString> direct;
    markRowSections(report.text, data, &direct);
    for (const QString &name : std::as_const(direct))
        for (const ReportDataset *d : listsNamed(data, name))
            if (d->rowCount() > kFirstPageRows)
                return true;
    return false;
}

std::unique_ptr<QTextDocument> reportDocument(const ReportTemplate &report, const ReportData &data, int firstRows,
                                              QString *error)
{
    bool direct = true;
    auto doc = directDocument(report, data, firstRows, {}, nullptr, nullptr, &direct, error);
    if (!doc || direct)
        return doc;
    // A row section the document did not take as a table row: the page
    // the long way.
    QString html;
    if (!renderReportHtml(report, data, &html, error))
        return nullptr;
    return reportDocument(html);
}

std::unique_ptr<QTextDocument> reportRowsDocument(const ReportTemplate &report, const ReportData &data,
                                                  const ReportRowPick &pick, QList<ReportRowSection> *sections,
                                                  QList<ReportFilledRows> *filled, QString *error, int firstRows)
{
    bool direct = true;
    auto doc = directDocument(report, data, firstRows, pick, sections, filled, &direct, error);
    if (doc && !direct) {
        error->clear();
        return nullptr;
    }
    return doc;
}

QStringList directRowSections(const ReportTemplate &report, const ReportData &data)
{
    QSet<QString> direct;
    markRowSections(report.text, data, &direct);
    QStringList names(direct.begin(), direct.end());
    names.sort();
    return names;
}

std::unique_ptr<QTextDocument> reportDocument(const QString &html)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setHtml(html);
    return doc;
}

namespace {

// QPdfWriter says nothing about a file it could not create. The export
// holds rows of the database: made 0600 here, QPdfWriter keeps the mode
// when it writes into it.
bool writePdf(const QString &path, const std::function<bool(QPdfWriter &)> &print, QString *error)
{
    bool printed = createPrivateFile(path);
    if (printed) {
        QPdfWriter pdf(path);
        pdf.setPageLayout(reportPageLayout());
        pdf.setResolution(kReportResolution);
        pdf.setCreator(QStringLiteral("JuxPOS"));
        printed = print(pdf);
    }
    if (!printed || QFileInfo(path).size() == 0) {
        *error = QStringLiteral("PDF dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

} // namespace

bool writeReportPdf(QTextDocument &document, const QString &path, QString *error)
{
    return writePdf(path, [&document](QPdfWriter &pdf) {
        document.print(&pdf);
        return true;
    }, error);
}

bool writeReportPdf(ReportPages &pages, const QString &path, QString *error)
{
    return writePdf(path, [&pages](QPdfWriter &pdf) { return pages.print(pdf); }, error);
}

} // namespace jux
