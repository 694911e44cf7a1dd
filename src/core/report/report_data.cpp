#include "core/report/report_data.h"

#include "core/db/query.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace jux {

namespace {

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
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

} // namespace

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
    if (i < 0 || row < 0 || row >= rows.size())
        return {};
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
    return ok ? d : 0.0;
}

void ReportDataset::appendRow(const QVariantList &values)
{
    rows.append(values);
}

void ReportDataset::orderBy(const QStringList &keys)
{
    QList<int> at;
    for (const QString &k : keys) {
        const int i = fieldIndex(k);
        if (i >= 0)
            at << i;
    }
    if (at.isEmpty())
        return;
    QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    auto compare = [&](const QVariant &a, const QVariant &b) {
        if (a.isNull() || b.isNull())
            return int(b.isNull()) - int(a.isNull());
        if (isNumber(a) && isNumber(b)) {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const QString s = a.toString(), t = b.toString();
        const int c = turkish.compare(s, t);
        // Texts the collation holds equal but that differ still get one
        // order, the same on both engines.
        return c != 0 ? c : s.compare(t);
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList &a, const QVariantList &b) {
        for (int i : at) {
            const int c = compare(a.value(i), b.value(i));
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

ReportDataset &ReportData::add(const ReportDataset &dataset)
{
    for (ReportDataset &d : m_datasets) {
        if (d.name == dataset.name) {
            d = dataset;
            return d;
        }
    }
    m_datasets.append(dataset);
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
