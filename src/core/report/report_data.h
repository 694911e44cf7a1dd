#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace jux {

class Query;

// One named dataset of a report: rows as the database returned them, under
// lower-case field names (PostgreSQL folds unquoted names, SQLite keeps
// them as written; templates see one spelling on both engines).
//
// Values stay raw here; the template context formats them (report_render.h),
// and printed layouts read them as numbers and texts.
class ReportDataset
{
public:
    ReportDataset() = default;
    explicit ReportDataset(const QString &name, const QStringList &fields = {});

    QString name;
    QStringList fields;
    QList<QVariantList> rows;

    // Numbers that are no amounts (bill numbers, quantities, covers) show as
    // the number itself ("12", "1,5") instead of "#,##0.00". The schema's
    // usual ones are preset; a dataset may add its own.
    QSet<QString> plainFields = defaultPlainFields();

    // Rows that follow each other with the same values of these fields form
    // a group with its own sums, as a report band with a group header.
    QStringList groupBy;

    // A detail dataset: each row of `master` carries this dataset's rows
    // whose `detailField` equals the master row's `masterField`.
    QString master;
    QString masterField;
    QString detailField;

    int rowCount() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    // Position of a field (any case), -1 when the dataset has none.
    int fieldIndex(const QString &field) const;
    QVariant value(int row, const QString &field) const;
    // NULL and missing fields read as empty text and 0.
    QString text(int row, const QString &field) const;
    double num(int row, const QString &field) const;

    void appendRow(const QVariantList &values);

    // Orders the rows by the given fields: texts in Turkish alphabetical
    // order ("Çay" before "Dondurma"), numbers by value, dates by date, NULL
    // first. Rows equal in every field keep their order, so the statement's
    // own ORDER BY decides among them. SQLite orders bytes and PostgreSQL its collation:
    // this makes both engines give the same report.
    void orderBy(const QStringList &keys);

    // Bill numbers, quantities and covers of the ledgers, stored in floating
    // columns.
    static QSet<QString> defaultPlainFields();
};

// Every dataset of one report, by name.
class ReportData
{
public:
    ReportDataset &add(const ReportDataset &dataset);
    const ReportDataset *find(const QString &name) const;
    ReportDataset *find(const QString &name);
    // The named dataset; an empty one when there is none.
    const ReportDataset &at(const QString &name) const;
    const QList<ReportDataset> &datasets() const { return m_datasets; }
    QStringList names() const;

private:
    QList<ReportDataset> m_datasets;
};

// Reads every row of an executed statement into a dataset named `name`.
ReportDataset readDataset(Query &query, const QString &name);

// Numbers as the drivers return them: whole numbers (keys, counts, flags)
// and floating ones (amounts, quantities, bill numbers).
bool isWholeNumber(const QVariant &v);
bool isFloatingNumber(const QVariant &v);

} // namespace jux
