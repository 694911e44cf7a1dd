#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace jux {

// The result of a statement gathered by Database::Pipeline, filled when the
// gathered statements are sent; the Query that ran it reads from here.
struct PipelineResult
{
    bool done = false;
    // Set when the statement failed or was not run (an earlier one failed,
    // the transaction rolled back before it was sent, the connection went).
    QString error;
    QSqlRecord record;
    QList<QVariantList> rows;
    int rowsAffected = 0;
};

// One gathered statement: the text with $n placeholders and its values as
// PostgreSQL's text form (nullopt for NULL).
struct PipelineItem
{
    QByteArray sql;
    std::vector<std::optional<QByteArray>> values;
    std::shared_ptr<PipelineResult> result;
};

// The text PostgreSQL is sent for a bound value, as the QPSQL driver writes
// it into its statement; nullopt for NULL. False when the value is of a kind
// not sent through the pipeline (the statement then runs on its own).
bool pipelineText(const QVariant &value, std::optional<QByteArray> *out);

// Whether statements can be gathered on this connection (PostgreSQL
// through libpq).
bool canPipeline(const QSqlDatabase &db);

// "?" placeholders (Query::toPositional) as PostgreSQL's $1, $2, ...
QByteArray dollarPlaceholders(const QString &positionalSql);

} // namespace jux
