/*
 * Holds a report's query results as named datasets of raw rows under lower-cased field names, and
 * orders their rows the same way whichever database produced them. readDataset copies every row of
 * an executed query into a ReportDataset, and ReportData keeps datasets unique by name. The
 * accessors look fields up in any case and read missing rows or fields as null, empty text or 0.
 * orderBy first builds one comparable key per row and sort field, column by column, and then
 * stable-sorts the row indices on those keys.
 */
#include "core/report/report_data.h"

#include "core/db/query.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace jux {

namespace {

// A key that passes this compares by its number alone and never by its text.
bool isNumber(const QVariant &v)
{
    return isWholeNumber(v) || isFloatingNumber(v);
}

} // namespace

bool isWholeNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isFloatingNumber(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Field names are lower-cased so that fieldIndex, which lower-cases its argument too, matches any
// spelling.
ReportDataset::ReportDataset(const QString &name, const QStringList &fields) : name(name)
{
    for (const QString &f : fields)
        this->fields << f.toLower();
}

QSet<QString> ReportDataset::defaultPlainFields()
{
    return {QStringLiteral("adisyon"), QStringLiteral("adsno"),  QStringLiteral("ads"),   QStringLiteral("adegis"),
            QStringLiteral("pax"),     QStringLiteral("adet"),   QStringLiteral("giren"), QStringLiteral("cikan"),
            QStringLiteral("zayi"),    QStringLiteral("tuketim"), QStringLiteral("birimmik"), QStringLiteral("kdv")};
}

int ReportDataset::fieldIndex(const QString &field) const
{
    return int(fields.indexOf(field.toLower()));
}

QVariant ReportDataset::value(int row, const QString &field) const
{
    const int i = fieldIndex(field);
    // An unknown field or an out-of-range row gives a null QVariant, which text and num read as
    // empty text and 0.
    if (i < 0 || row < 0 || row >= rows.size())
        return {};
    // QList::value returns a null QVariant when a row holds fewer values than there are fields.
    return rows.at(row).value(i);
}

QString ReportDataset::text(int row, const QString &field) const
{
    const QVariant v = value(row, field);
    return v.isNull() ? QString() : v.toString();
}

double ReportDataset::num(int row, const QString &field) const
{
    const QVariant v = value(row, field);
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Text that does not parse as a number, such as "abc", reads as 0.
    return ok ? d : 0.0;
}

void ReportDataset::appendRow(const QVariantList &values)
{
    rows.append(values);
}

void ReportDataset::orderBy(const QStringList &keys)
{
    // Unknown keys are dropped; if none is left, or there are fewer than two rows, the rows keep
    // their order.
    QList<int> at;
    for (const QString &k : keys) {
        const int i = fieldIndex(k);
        if (i >= 0)
            at << i;
    }
    if (at.isEmpty() || rows.size() < 2)
        return;
    // Each key of a row as a number, or as the rank of its text among the
    // column's distinct texts in Turkish order: a month of sales orders a
    // hundred thousand rows whose texts (groups, products) repeat, so each
    // distinct text gets its collation key once and rows compare integers.
    struct Key
    {
        bool null = true;
        bool text = false;
        double number = 0;   // a text's too, as it compares with a number
        qsizetype rank = 0;
    };
    const qsizetype columns = at.size();
    // Row-major matrix of keys: the key of row r under sort field k sits at r * columns + k.
    QList<Key> keyed(rows.size() * columns);
    for (qsizetype k = 0; k < columns; ++k) {
        QHash<QString, qsizetype> distinct;
        QStringList texts;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            QVariant v = rows.at(r).value(at.at(k));
            Key &key = keyed[r * columns + k];
            if (v.isNull())
                continue;
            key.null = false;
            // Dates order as their ISO text, which is how SQLite returns
            // them; PostgreSQL's date values then order the same.
            if (v.typeId() == QMetaType::QDate)
                v = v.toDate().toString(Qt::ISODate);
            else if (v.typeId() == QMetaType::QDateTime)
                v = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // A text's number is kept because a column can mix types; "12" compared with the
            // number 5 compares 12 > 5.
            key.number = v.toDouble();
            if (isNumber(v))
                continue;
            key.text = true;
            const QString t = v.toString();
            auto it = distinct.constFind(t);
            if (it == distinct.constEnd()) {
                it = distinct.insert(t, texts.size());
                texts << t;
            }
            // The rank is replaced in the loop below. Texts "Dondurma" then "Çay" get 0 and 1
            // here; sorted, Çay comes first, so rankOf[1] = 0 and rankOf[0] = 1.
            key.rank = *it;   // the text's place in `texts` for now
        }
        if (texts.isEmpty())
            continue;
        // One collation key per distinct text, so the sort compares precomputed keys instead of
        // collating every pair of rows.
        QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
        QList<QCollatorSortKey> sortKeys;
        sortKeys.reserve(texts.size());
        for (const QString &t : std::as_const(texts))
            sortKeys << turkish.sortKey(t);
        QList<qsizetype> byText(texts.size());
        std::iota(byText.begin(), byText.end(), 0);
        std::sort(byText.begin(), byText.end(), [&](qsizetype a, qsizetype b) {
            const int c = sortKeys.at(a).compare(sortKeys.at(b));
            // Texts the collation holds equal but that differ still get one
            // order, the same on both engines.
            return c != 0 ? c < 0 : texts.at(a).compare(texts.at(b)) < 0;
        });
        QList<qsizetype> rankOf(texts.size());
        for (qsizetype i = 0; i < byText.size(); ++i)
            rankOf[byText.at(i)] = i;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            Key &key = keyed[r * columns + k];
            if (key.text)
                key.rank = rankOf.at(key.rank);
        }
    }
    auto compare = [](const Key &a, const Key &b) {
        // Null sorts first: with a null and b not, this gives 0 - 1 = -1; two nulls compare equal.
        if (a.null || b.null)
            return int(b.null) - int(a.null);
        // When either side is a number, both sides compare by number.
        if (!a.text || !b.text)
            return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        return a.rank < b.rank ? -1 : (a.rank > b.rank ? 1 : 0);
    };
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so rows equal on every key keep the order the query gave them.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        for (qsizetype k = 0; k < columns; ++k) {
            const int c = compare(keyed.at(a * columns + k), keyed.at(b * columns + k));
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    QList<QVariantList> sorted;
    sorted.reserve(rows.size());
    for (qsizetype r : order)
        sorted.append(rows.at(r));
    rows = sorted;
}

ReportDataset &ReportData::add(const ReportDataset &dataset)
{
    // A dataset with an existing name replaces the old one in place and keeps its position.
    for (ReportDataset &d : m_datasets) {
        if (d.name == dataset.name) {
            d = dataset;
            return d;
        }
    }
    m_datasets.append(dataset);
    // The returned reference stays valid only until m_datasets changes.
    return m_datasets.last();
}

const ReportDataset *ReportData::find(const QString &name) const
{
    for (const ReportDataset &d : m_datasets)
        if (d.name == name)
            return &d;
    return nullptr;
}

ReportDataset *ReportData::find(const QString &name)
{
    for (ReportDataset &d : m_datasets)
        if (d.name == name)
            return &d;
    return nullptr;
}

const ReportDataset &ReportData::at(const QString &name) const
{
    // Unknown names all share this one static empty dataset, so the returned reference never
    // dangles.
    static const ReportDataset none;
    const ReportDataset *d = find(name);
    return d ? *d : none;
}

QStringList ReportData::names() const
{
    QStringList out;
    for (const ReportDataset &d : m_datasets)
        out << d.name;
    return out;
}

ReportDataset readDataset(Query &query, const QString &name)
{
    // Each row holds its values in the order of these field names, which matches the dataset's
    // lower-cased fields index for index.
    const QStringList names = query.fieldNames();
    ReportDataset d(name, names);
    while (query.next()) {
        QVariantList row;
        row.reserve(names.size());
        for (const QString &f : names)
            row << query.value(f);
        d.rows.append(row);
    }
    return d;
}

} // namespace jux
