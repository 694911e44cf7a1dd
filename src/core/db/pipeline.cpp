// Database::Pipeline: PostgreSQL statements of a transaction gathered and
// sent together with libpq's pipeline mode, one round trip for many.
#include "core/db/pipeline.h"

#include "core/db/database.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QTime>

#include <cmath>

#include <libpq-fe.h>

namespace jux {

namespace {

// PostgreSQL's type oids (catalog/pg_type_d.h, which only the server's
// headers carry).
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;

// Reaches libpq's own connection through the Qt driver's handle. Only the two type names checked
// here are accepted. A missing driver or any other handle gives nullptr, which canPipeline() and
// sendPipeline() take to mean that no pipeline is possible.
PGconn *connectionOf(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The variant's data points to the stored PGconn pointer, so it is read through one more level
    // of indirection.
    return *static_cast<PGconn *const *>(h.data());
}

// A value as the QPSQL driver reads it (by the column's type).
QVariant fromText(const char *text, Oid type)
{
    // sendPipeline() asks libpq for text results (format 0). Each value here is parsed from that
    // text into the kind of QVariant that metaTypeOf() reports for its column.
    const QString s = QString::fromUtf8(text);
    switch (type) {
    case kBool:
        return QVariant(s == QLatin1String("t"));
    case kInt2:
    case kInt4:
        return QVariant(s.toInt());
    case kInt8:
    case kOid: {
        // As the driver gives them: positive values unsigned.
        const qlonglong v = s.toLongLong();
        // For example, "42" becomes qulonglong 42, while "-5" stays qlonglong -5.
        return v >= 0 ? QVariant(qulonglong(v)) : QVariant(v);
    }
    case kFloat4:
    case kFloat8:
    case kNumeric:
        // PostgreSQL writes the special float values as these words, so they are mapped explicitly
        // before the plain parse.
        if (s == QLatin1String("Infinity"))
            return QVariant(qInf());
        if (s == QLatin1String("-Infinity"))
            return QVariant(-qInf());
        if (s == QLatin1String("NaN"))
            return QVariant(qQNaN());
        return QVariant(s.toDouble());
    case kDate:
        return QVariant(QDate::fromString(s, Qt::ISODate));
    case kTime:
        return QVariant(QTime::fromString(s, Qt::ISODateWithMs));
    case kTimestamp:
    case kTimestampTz: {
        // A timestamp as the wall time it holds, one with a zone as this
        // machine's local time, as the driver reads them.
        QString iso = s;
        iso.replace(u' ', u'T');
        // A zone written as hours only, such as "…12:30:00+03", has its sign three characters from
        // the end, so ":00" is appended to give the full ±hh:mm form. An offset already written as
        // "+05:30" is left alone.
        if (type == kTimestampTz && (iso.size() - iso.lastIndexOf(u'+') == 3 || iso.size() - iso.lastIndexOf(u'-') == 3))
            iso += QStringLiteral(":00");
        const QDateTime dt = QDateTime::fromString(iso, Qt::ISODateWithMs);
        return QVariant(type == kTimestampTz ? dt.toLocalTime() : dt);
    }
    default:
        return QVariant(s);
    }
}

// Gives the field types of the record so that an empty column, or a NULL cell, still carries the
// column's type.
QMetaType metaTypeOf(Oid type)
{
    switch (type) {
    case kBool:
        return QMetaType(QMetaType::Bool);
    case kInt2:
    case kInt4:
        return QMetaType(QMetaType::Int);
    case kInt8:
    case kOid:
        return QMetaType(QMetaType::LongLong);
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return QMetaType(QMetaType::Double);
    case kDate:
        return QMetaType(QMetaType::QDate);
    case kTime:
        return QMetaType(QMetaType::QTime);
    case kTimestamp:
    case kTimestampTz:
        return QMetaType(QMetaType::QDateTime);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// Copies a libpq result into PipelineResult: a record built from the column names and types, each
// row as QVariants in column order, and the affected-row count. PQcmdTuples is empty for
// statements without a count, so toInt() gives 0 for them.
void keep(PipelineResult &r, const PGresult *res)
{
    const int fields = PQnfields(res);
    QVector<Oid> types(fields);
    for (int f = 0; f < fields; ++f) {
        types[f] = PQftype(res, f);
        r.record.append(QSqlField(QString::fromUtf8(PQfname(res, f)), metaTypeOf(types[f])));
    }
    const int rows = PQntuples(res);
    r.rows.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        QVariantList row;
        row.reserve(fields);
        for (int f = 0; f < fields; ++f)
            row << (PQgetisnull(res, i, f) ? QVariant(metaTypeOf(types[f])) : fromText(PQgetvalue(res, i, f), types[f]));
        r.rows << row;
    }
    r.rowsAffected = QByteArray(PQcmdTuples(const_cast<PGresult *>(res))).toInt();
}

} // namespace

bool canPipeline(const QSqlDatabase &db)
{
    return connectionOf(db) != nullptr;
}

bool pipelineText(const QVariant &value, std::optional<QByteArray> *out)
{
    // A null or invalid value gives nullopt, which sendPipeline() passes as a null pointer,
    // meaning NULL to libpq.
    if (!value.isValid() || value.isNull()) {
        *out = std::nullopt;
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        *out = value.toString().toUtf8();
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        *out = value.toString().toLatin1();
        return true;
    case QMetaType::Bool:
        *out = QByteArray(value.toBool() ? "TRUE" : "FALSE");
        return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        // Infinities and NaN are written with PostgreSQL's own words. Other values use the
        // shortest text that reads back to the same double, so 0.1 is sent as "0.1".
        const double d = value.toDouble();
        if (std::isinf(d))
            *out = QByteArray(d < 0 ? "-Infinity" : "Infinity");
        else if (std::isnan(d))
            *out = QByteArray("NaN");
        else
            *out = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        return true;
    }
    default:
        // Any other kind, such as a QDate variant, makes Query::gather() fall back to running the
        // statement on its own.
        return false;
    }
}

// Numbers each ? outside quotes, starting at $1 in order. This matches the order in which
// Query::gather() pushes the values. For example, "a = ? and b = '?'" becomes "a = $1 and b =
// '?'".
QByteArray dollarPlaceholders(const QString &positionalSql)
{
    QString out;
    out.reserve(positionalSql.size() + 16);
    const int n = positionalSql.size();
    int next = 1;
    for (int i = 0; i < n; ++i) {
        const QChar c = positionalSql.at(i);
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n) {
                if (positionalSql.at(j) == c) {
                    // A doubled quote is an escaped quote, so the scan steps over both and stays
                    // inside the literal.
                    if (j + 1 < n && positionalSql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // The quoted part is copied whole, or to the end of the text if it is unclosed.
            // Setting i = j makes the loop's ++i move past the closing quote.
            out += QStringView(positionalSql).mid(i, qMin(j, n - 1) - i + 1);
            i = j;
            continue;
        }
        if (c == u'?') {
            out += u'$' + QString::number(next++);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

int Database::pipelineQueued() const
{
    return int(m_pipe.size());
}

std::shared_ptr<PipelineResult> Database::enqueue(PipelineItem &&item)
{
    // Each item gets a new result shared by the queue and the Query. The Query still holds it
    // after sendPipeline() swaps the queue out or dropPipeline() clears it.
    item.result = std::make_shared<PipelineResult>();
    auto r = item.result;
    m_pipe.push_back(std::move(item));
    ++m_statements;
    return r;
}

void Database::flushPipeline()
{
    // Sends with rethrow set, so the first failure reaches the caller that asked for a result.
    if (!m_pipe.empty())
        sendPipeline(true);
}

void Database::dropPipeline(const QString &why)
{
    // Marks every unanswered result as failed with `why`, so a Query that looks at it later throws
    // that reason instead of sending. Answered results are left as they are.
    for (PipelineItem &item : m_pipe) {
        if (item.result && !item.result->done) {
            item.result->done = true;
            item.result->error = why;
        }
    }
    m_pipe.clear();
    m_pipeBegin = -1;
}

// Sends every gathered statement and a sync, then reads each answer into
// its result. A statement that failed makes the server skip those after it
// up to the sync; they are marked not run. With `rethrow` the first failure
// is thrown after every answer has been read, so the connection is left
// with nothing pending either way.
void Database::sendPipeline(bool rethrow)
{
    std::vector<PipelineItem> items;
    // The queue is taken over before anything is sent, so m_pipe is already empty if this throws,
    // and any statement gathered later starts a new batch.
    items.swap(m_pipe);
    m_pipeBegin = -1;
    PGconn *conn = connectionOf(handle());
    QString firstError;
    // Each failed item keeps its own error. Only the first one, together with its SQL, becomes the
    // error that is logged and thrown.
    const auto fail = [&](PipelineItem &item, const QString &error) {
        item.result->done = true;
        item.result->error = error;
        if (firstError.isEmpty())
            firstError = QStringLiteral("%1\n%2").arg(error, QString::fromUtf8(item.sql));
    };
    // With no libpq connection, a bad connection, or a refusal to enter pipeline mode, nothing is
    // sent.
    bool broken = !conn || PQstatus(conn) != CONNECTION_OK || !PQenterPipelineMode(conn);
    size_t sent = 0;
    if (!broken) {
        for (PipelineItem &item : items) {
            std::vector<const char *> values;
            values.reserve(item.values.size());
            for (const auto &v : item.values)
                values.push_back(v ? v->constData() : nullptr);
            if (!PQsendQueryParams(conn, item.sql.constData(), int(values.size()), nullptr, values.data(), nullptr,
                                   nullptr, 0)) {
                // `sent` already counts the statements that went out before the failed one, so
                // their answers are still drained below.
                broken = true;
                break;
            }
            ++sent;
        }
        if (!broken && !PQpipelineSync(conn))
            broken = true;
    }
    // Every item is failed with libpq's message, including those already sent. The reading loop
    // below then skips keep() for them, because they are already done.
    if (broken) {
        const QString why = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : QStringLiteral("no connection");
        for (size_t i = 0; i < items.size(); ++i)
            fail(items[i], why);
    }
    // Reads the answers of what was sent, also after a failure, so that the
    // connection has nothing pending.
    bool synced = broken && sent == 0;
    for (size_t i = 0; i < sent && conn; ++i) {
        PipelineItem &item = items[i];
        bool gotOne = false;
        // The results of each statement end with a null PGresult, so this loop reads exactly one
        // statement's answers.
        while (PGresult *res = PQgetResult(conn)) {
            gotOne = true;
            switch (PQresultStatus(res)) {
            case PGRES_TUPLES_OK:
            case PGRES_COMMAND_OK:
                // A COMMIT of a transaction that failed earlier answers
                // ROLLBACK without an error.
                if (item.sql == "COMMIT" && qstrcmp(PQcmdStatus(res), "ROLLBACK") == 0)
                    fail(item, QStringLiteral("the transaction had failed and was rolled back"));
                else if (!item.result->done) {
                    keep(*item.result, res);
                    item.result->done = true;
                }
                break;
            // The server skipped this statement because an earlier one in the same sync failed.
            case PGRES_PIPELINE_ABORTED:
                fail(item, QStringLiteral("not run: an earlier statement sent with it failed"));
                break;
            default:
                fail(item, QString::fromUtf8(PQresultErrorMessage(res)).trimmed());
                break;
            }
            PQclear(res);
            if (PQstatus(conn) == CONNECTION_BAD)
                break;
        }
        // No answer at all, or a dropped connection, means the rest cannot be read. Every item
        // from this one on that has no answer is failed with libpq's message or a fallback text.
        if (!gotOne || PQstatus(conn) == CONNECTION_BAD) {
            const QString why = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
            for (size_t j = i; j < items.size(); ++j)
                if (!items[j].result->done)
                    fail(items[j], why.isEmpty() ? QStringLiteral("the connection was lost") : why);
            broken = true;
            break;
        }
    }
    // The sync's answer is looked for only when every statement's answers were read. A failed
    // PQpipelineSync leaves `synced` false, so the connection is marked suspect.
    if (conn && !broken) {
        // The sync's own answer.
        while (PGresult *res = PQgetResult(conn)) {
            const bool sync = PQresultStatus(res) == PGRES_PIPELINE_SYNC;
            PQclear(res);
            if (sync) {
                synced = true;
                break;
            }
        }
    }
    // Leaving pipeline mode lets later statements through QSqlQuery run normally. If exit fails,
    // results are still pending, and that is treated as broken.
    if (conn && PQpipelineStatus(conn) != PQ_PIPELINE_OFF && !PQexitPipelineMode(conn))
        broken = true;
    // Any item still without an answer is failed, so every result ends with done set.
    for (PipelineItem &item : items) {
        if (!item.result->done)
            fail(item, QStringLiteral("no answer from the server"));
    }
    if (broken || !synced) {
        // The connection is checked before the next statement outside a
        // transaction; inside one, nothing is tried again.
        m_suspect = true;
        if (firstError.isEmpty())
            firstError = QStringLiteral("the connection was lost while statements were sent");
    }
    // Without rethrow, the errors stay only in each failed result, and piped() throws them when
    // the result is looked at.
    if (!firstError.isEmpty()) {
        // A failure is logged once, whoever looks at it.
        const DbError error = failure(firstError);
        if (rethrow)
            throw error;
    }
}

} // namespace jux
