/*
 * Query turns named parameters into positional ones, keeps the bound values, and runs the
 * statement in one of two ways. It either runs on a prepared QSqlQuery leased from Database
 * through acquire() and release(), or, while the Database is gathering, it queues the statement
 * into the pipeline. exec() chooses the path. Each reader checks m_piped first and otherwise reads
 * from the prepared query. A pipelined result is only sent when piped() first needs it, through
 * flushPipeline(). The typed readers all go through value() and turn NULL into a zero, empty or
 * false value.
 */
#include "core/db/query.h"

#include "core/db/db_error.h"
#include "core/db/pipeline.h"
#include "core/db/text_columns.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace jux {

// Uses the same fixed text form that bind() writes for dates, so toDate() can read it back from
// the first ten characters.
QString isoDate(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString isoTime(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

// A QDate or QDateTime variant is used as it is. Any other value is read from its first ten
// characters, so a text such as "yyyy-MM-dd HH:mm:ss" gives its date part, and text that does not
// parse gives an invalid QDate.
QDate toDate(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate();
    case QMetaType::QDateTime:
        return v.toDateTime().date();
    default:
        return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    }
}

// Each :name becomes ? and its lower-cased name is appended to names in order, so a name used
// twice appears twice and its value is bound at both positions. For example, "a = :Hall and b =
// :hall::int" becomes "a = ? and b = ?::int" with names [hall, hall]. An unclosed quote is copied
// through to the end of the text.
QString Query::toPositional(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // Copy a quoted literal or identifier whole; doubled quotes stay inside.
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, qMin(j, n - 1) - i + 1);
            i = j;
            continue;
        }
        if (c == u':' && i + 1 < n && sql.at(i + 1) == u':') {
            out += QStringLiteral("::"); // PostgreSQL cast
            ++i;
            continue;
        }
        // A name must start with a letter or underscore, so text such as ":1" or ": x" is copied
        // unchanged.
        if (c == u':' && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')) {
            int j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
                ++j;
            names->append(sql.mid(i + 1, j - i - 1).toLower());
            out += u'?';
            // Set to the last character of the name because the loop's ++i steps past it.
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

Query::Query(Database &db, const QString &sql) : m_db(db)
{
    m_sql = toPositional(sql, &m_names);
    // Only text that starts with SELECT after trimming counts as a read and may be run again on a
    // reopened connection. Text widths are looked up only for INSERT and UPDATE, because only
    // those write into columns.
    const QString head = sql.trimmed().left(6).toUpper();
    m_read = head == QLatin1String("SELECT");
    if (head == QLatin1String("INSERT") || head == QLatin1String("UPDATE"))
        m_widths = textColumnsOf(sql);
}

Query::~Query()
{
    // Gives the leased prepared statement back to the Database that handed it out.
    if (m_prepared)
        m_db.release(m_prepared);
}

Query &Query::bind(const QString &name, const QVariant &value)
{
    QVariant v = value;
    // Flags are stored as 0/1 integers. Names are lower-cased to match m_names, and binding the
    // same name again replaces the earlier value.
    if (v.typeId() == QMetaType::Bool)
        v = QVariant(int(v.toBool() ? 1 : 0));
    m_values.insert(name.toLower(), v);
    return *this;
}

Query &Query::bind(const QString &name, const QDate &value)
{
    // An invalid date or date-time is bound as NULL rather than as empty text.
    return value.isValid() ? bind(name, QVariant(isoDate(value))) : bindNull(name);
}

Query &Query::bind(const QString &name, const QDateTime &value)
{
    return value.isValid() ? bind(name, QVariant(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))))
                           : bindNull(name);
}

Query &Query::bind(const QString &name, const QTime &value)
{
    return bind(name, QVariant(isoTime(value)));
}

Query &Query::bindNull(const QString &name)
{
    // NULL is a null QString-typed variant. Because run() and gather() skip storedText() for null
    // strings, it is bound as NULL, and pipelineText() turns it into nullopt.
    m_values.insert(name.toLower(), QVariant(QMetaType(QMetaType::QString)));
    return *this;
}

bool Query::run(QString *error)
{
    // A statement prepared on a connection that has since been replaced cannot be reused, so it is
    // released and a new one is acquired below. Otherwise finish() drops the previous result
    // before values are bound again.
    if (m_prepared && !m_db.isCurrent(m_prepared)) {
        m_db.release(m_prepared);
        m_prepared = nullptr;
    }
    if (m_prepared) {
        m_prepared->query.finish();
    } else {
        m_prepared = m_db.acquire(m_sql, error);
        if (!m_prepared)
            return false;
    }
    QSqlQuery &q = m_prepared->query;
    // Values are bound by position in m_names order. A parameter that was never bound throws at
    // once instead of returning false, so exec() does not retry it.
    for (int i = 0; i < m_names.size(); ++i) {
        const QString &name = m_names.at(i);
        auto it = m_values.constFind(name);
        if (it == m_values.constEnd())
            throw m_db.failure(QStringLiteral("parameter :%1 is not bound\n%2").arg(name, m_sql));
        // Non-null text passes through storedText() with the width of the column it writes into,
        // or 0 when m_widths has no entry for that name.
        if (it->typeId() == QMetaType::QString && !it->isNull())
            q.bindValue(i, storedText(it->toString(), m_widths.value(name, 0)));
        else
            q.bindValue(i, *it);
    }
    m_db.countStatement();
    // Cached field positions belong to the previous run's record, so they are cleared before this
    // run.
    m_fieldIndex.clear();
    m_recordRead = false;
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    m_rowsAffected = q.numRowsAffected();
    return true;
}

// Gathers the statement into the open pipeline; false when it must run on
// its own (a value of a kind the pipeline does not send).
bool Query::gather()
{
    // Values are prepared the same way as in run(). If any value cannot be sent, false is returned
    // before anything is queued or released, so exec() can still run the statement on its own.
    PipelineItem item;
    item.values.reserve(m_names.size());
    for (const QString &name : m_names) {
        auto it = m_values.constFind(name);
        if (it == m_values.constEnd())
            throw m_db.failure(QStringLiteral("parameter :%1 is not bound\n%2").arg(name, m_sql));
        std::optional<QByteArray> text;
        const QVariant v = it->typeId() == QMetaType::QString && !it->isNull()
                               ? QVariant(storedText(it->toString(), m_widths.value(name, 0)))
                               : *it;
        if (!pipelineText(v, &text))
            return false;
        item.values.push_back(std::move(text));
    }
    item.sql = dollarPlaceholders(m_sql);
    // The result will come from the pipeline, so the prepared statement is no longer needed. m_row
    // starts at -1 so that the first next() moves to row 0.
    if (m_prepared) {
        m_db.release(m_prepared);
        m_prepared = nullptr;
    }
    m_fieldIndex.clear();
    m_recordRead = false;
    m_row = -1;
    m_piped = m_db.enqueue(std::move(item));
    return true;
}

const PipelineResult &Query::piped() const
{
    // If this result is not answered yet, everything gathered is sent now. piped() is const, but
    // it flushes through the Database reference. A failure is rethrown with a person-facing
    // message that names the target.
    if (!m_piped->done)
        m_db.flushPipeline();
    if (!m_piped->error.isEmpty())
        throw DbError(m_piped->error, QStringLiteral("Veritabanı Hatası : İşlem yapılamadı (%1).").arg(m_db.target().describe()));
    return *m_piped;
}

QVariant Query::cell(int index) const
{
    const PipelineResult &r = piped();
    // Before the first next(), after the last row, or when a row is short, this returns an invalid
    // QVariant.
    if (m_row < 0 || m_row >= r.rows.size())
        return {};
    return r.rows.at(m_row).value(index);
}

Query &Query::exec()
{
    // Clearing m_piped keeps the readers from seeing a pipelined result from an earlier run of
    // this query.
    m_piped.reset();
    if (m_db.gathering() && gather()) {
        m_executed = true;
        return *this;
    }
    // What was gathered goes first.
    m_db.flushPipeline();
    m_db.beforeStatement();
    QString error;
    bool ok = run(&error);
    // A read that met a broken connection runs once more on the new one.
    if (!ok && m_db.recover() && m_read)
        ok = run(&error);
    if (!ok)
        throw m_db.failure(QStringLiteral("%1\n%2").arg(error, m_sql));
    m_executed = true;
    return *this;
}

bool Query::next()
{
    // m_row stops at rows.size(), so calls after the end keep returning false. For example, with
    // two rows, m_row goes -1→0 (true), 0→1 (true), 1→2 (false), and then stays at 2.
    if (m_piped) {
        const PipelineResult &r = piped();
        if (m_row < r.rows.size())
            ++m_row;
        return m_row < r.rows.size();
    }
    if (!m_prepared)
        return false;
    // Rows from a prepared statement of a replaced connection cannot be fetched. Rather than
    // ending the read quietly, this throws.
    if (!m_db.isCurrent(m_prepared))
        throw m_db.failure(QStringLiteral("the connection was opened again while rows were being read\n%1").arg(m_sql));
    QSqlQuery &q = m_prepared->query;
    if (!q.isActive() || !q.isSelect())
        return false;
    if (q.next())
        return true;
    // When q.next() is false and there is an error, a row failed to arrive; it is not the end of
    // the rows.
    if (q.lastError().isValid())
        throw m_db.failure(QStringLiteral("%1\n%2").arg(q.lastError().text(), m_sql));
    return false;
}

int Query::rowsAffected() const
{
    if (m_piped)
        return piped().rowsAffected;
    // The count was saved when the statement ran. Before any run it is 0.
    return m_prepared ? m_rowsAffected : 0;
}

int Query::indexOf(const QString &field) const
{
    if (m_piped) {
        auto it = m_fieldIndex.constFind(field);
        if (it != m_fieldIndex.constEnd())
            return *it;
        const int i = piped().record.indexOf(field);
        if (i < 0)
            throw m_db.failure(QStringLiteral("no field %1 in\n%2").arg(field, m_sql));
        m_fieldIndex.insert(field, i);
        return i;
    }
    // Reading a field before exec() throws here, so value() and isNull() never use a null
    // m_prepared.
    if (!m_prepared)
        throw m_db.failure(QStringLiteral("field %1 read before the statement ran").arg(field));
    auto it = m_fieldIndex.constFind(field);
    if (it != m_fieldIndex.constEnd())
        return *it;
    // The record is copied once per run. run() and gather() reset m_recordRead.
    if (!m_recordRead) {
        m_record = m_prepared->query.record();
        m_recordRead = true;
    }
    const int i = m_record.indexOf(field);
    if (i < 0)
        throw m_db.failure(QStringLiteral("no field %1 in\n%2").arg(field, m_sql));
    m_fieldIndex.insert(field, i);
    return i;
}

QVariant Query::value(const QString &field) const
{
    if (m_piped)
        return cell(indexOf(field));
    return m_prepared->query.value(indexOf(field));
}

bool Query::isNull(const QString &field) const
{
    if (m_piped)
        return cell(indexOf(field)).isNull();
    return m_prepared->query.isNull(indexOf(field));
}

QString Query::text(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

double Query::num(const QString &field) const
{
    // NULL and text that is not a number both read as 0.0.
    const QVariant v = value(field);
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

qint64 Query::key(const QString &field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        return 0;
    bool ok = false;
    // Text such as "12.7" fails toLongLong(), so it is read as a double and truncated to 12.
    qint64 k = v.toLongLong(&ok);
    if (!ok)
        k = qint64(v.toDouble());
    return k;
}

int Query::integer(const QString &field) const
{
    // Narrows the 64-bit key to int.
    return int(key(field));
}

bool Query::flag(const QString &field) const
{
    // A bool is returned as it is, and any nonzero number is true. Otherwise only "true" or "t"
    // (PostgreSQL's text for true) count as true, so "yes" reads as false.
    const QVariant v = value(field);
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return d != 0.0;
    const QString s = v.toString().trimmed().toLower();
    return s == QLatin1String("true") || s == QLatin1String("t");
}

QDate Query::date(const QString &field) const
{
    return toDate(value(field));
}

QDateTime Query::dateTime(const QString &field) const
{
    // Tries the form bind() writes, then ISO with a 'T', then a bare date at midnight. Only 19
    // characters are read, so fractional seconds and a zone suffix are ignored.
    const QVariant v = value(field);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString();
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s.left(19), Qt::ISODate);
    if (!dt.isValid())
        dt = toDate(v).startOfDay();
    return dt;
}

QStringList Query::fieldNames() const
{
    // Returns an empty list when the statement has not run.
    QStringList out;
    if (m_piped) {
        const QSqlRecord &r = piped().record;
        for (int i = 0; i < r.count(); ++i)
            out << r.fieldName(i);
        return out;
    }
    if (!m_prepared)
        return out;
    const QSqlRecord r = m_prepared->query.record();
    for (int i = 0; i < r.count(); ++i)
        out << r.fieldName(i);
    return out;
}

} // namespace jux
