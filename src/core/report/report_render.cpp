#include "core/report/report_render.h"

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
#include <QTextDocument>

#include <kainjow/mustache.hpp>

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

class ContextBuilder
{
public:
    explicit ContextBuilder(const ReportData &data) : m_data(data)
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
            root.set(u8(d.name), rowList(d, all));
            sums.set(u8(d.name), sumsOf(d, all));
            if (!d.groupBy.isEmpty())
                groups.set(u8(d.name), groupList(d));
        }
        root.set(u8(kSums), sums);
        root.set(u8(kGroups), groups);
        return root;
    }

private:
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
                row.set(u8(detail->name), rowList(*detail, matching));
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
                const QVariant v = d.rows.at(r).value(i);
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
                    if (i >= 0 && d.rows.at(a).value(i) != d.rows.at(b).value(i))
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
            group.set(u8(kGroupRows), rowList(d, rows));
            group.set(u8(kSums), sumsOf(d, rows));
            groups.push_back(group);
            start = end;
        }
        return groups;
    }

    const ReportData &m_data;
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

} // namespace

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

std::unique_ptr<QTextDocument> reportDocument(const QString &html)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setHtml(html);
    return doc;
}

bool writeReportPdf(QTextDocument &document, const QString &path, QString *error)
{
    {
        // QPdfWriter says nothing about a file it could not create. The
        // export holds rows of the database: made 0600 here, QPdfWriter
        // keeps the mode when it writes into it.
        if (!createPrivateFile(path)) {
            *error = QStringLiteral("PDF dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setCreator(QStringLiteral("JuxPOS"));
        document.print(&pdf);
    }
    if (QFileInfo(path).size() == 0) {
        *error = QStringLiteral("PDF dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

} // namespace jux
