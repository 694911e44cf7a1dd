#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QSqlRecord>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <memory>

namespace jux {

// A statement with named parameters (:name). Every value is bound, never
// pasted into the text. Fields are read by name without regard to case;
// NULL reads as 0, empty text or false.
//
// Texts are bound as the database stores them (see text_columns.h): NUL
// characters removed, and a text written into a column (INSERT ... VALUES,
// UPDATE ... SET) cut to the column's width.
//
// Inside a Database::Pipeline scope, in a transaction on PostgreSQL, exec()
// only gathers the statement; it is sent, with every statement gathered
// before it, when its result is first looked at (next(), value(),
// rowsAffected(), fieldNames()) or the transaction commits. So a piece of
// work that runs its reads one after the other and looks at them afterwards
// costs one round trip; a failure is thrown where it is looked at.
//
// A read never ends early without saying so: rows that cannot be fetched,
// or a connection opened again under a read in progress, raise DbError.
//
//   Query q(db, "select total from Q_master_table where hall_name = :hall and Masa = :masa");
//   q.bind("hall", hall).bind("masa", masa).exec();
//   while (q.next()) total += q.num("total");
class Query
{
public:
    Query(Database &db, const QString &sql);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    // Typed binding: flags become 0/1, dates ISO text, times HH:mm:ss.
    Query &bind(const QString &name, const QVariant &value);
    Query &bind(const QString &name, const QString &value) { return bind(name, QVariant(value)); }
    Query &bind(const QString &name, const char *value) { return bind(name, QVariant(QString::fromUtf8(value))); }
    Query &bind(const QString &name, bool value) { return bind(name, QVariant(int(value ? 1 : 0))); }
    Query &bind(const QString &name, int value) { return bind(name, QVariant(value)); }
    Query &bind(const QString &name, qint64 value) { return bind(name, QVariant(value)); }
    Query &bind(const QString &name, double value) { return bind(name, QVariant(value)); }
    Query &bind(const QString &name, const QDate &value);
    Query &bind(const QString &name, const QDateTime &value);
    Query &bind(const QString &name, const QTime &value);
    // Binds NULL.
    Query &bindNull(const QString &name);

    // Runs the statement; throws DbError on failure. Returns *this so that
    // a single-row read can be written as Query(db, sql).bind(...).exec().next().
    Query &exec();
    // The next row; false after the last one. Throws when a row cannot be read.
    bool next();
    int rowsAffected() const;

    QVariant value(const QString &field) const;
    bool isNull(const QString &field) const;
    QString text(const QString &field) const;
    double num(const QString &field) const;
    qint64 key(const QString &field) const;
    int integer(const QString &field) const;
    bool flag(const QString &field) const;
    QDate date(const QString &field) const;
    QDateTime dateTime(const QString &field) const;
    QStringList fieldNames() const;

    // Named-to-positional rewriting; public for tests.
    static QString toPositional(const QString &sql, QStringList *names);

private:
    int indexOf(const QString &field) const;
    bool run(QString *error);
    bool gather();
    // The gathered statement's result, sent and read; throws its failure.
    const PipelineResult &piped() const;
    QVariant cell(int index) const;

    Database &m_db;
    QString m_sql;
    QStringList m_names;
    // Parameter -> width of the text column it writes into.
    QHash<QString, int> m_widths;
    // A read, which may run again on a connection opened anew.
    bool m_read = false;
    QHash<QString, QVariant> m_values;
    Database::Prepared *m_prepared = nullptr;
    bool m_executed = false;
    // Field positions by name, looked up once per statement run.
    mutable QHash<QString, int> m_fieldIndex;
    mutable bool m_recordRead = false;
    mutable QSqlRecord m_record;
    // Set while the last run went through the pipeline.
    std::shared_ptr<PipelineResult> m_piped;
    int m_row = -1;
    // Taken when the statement ran: SQLite counts per connection, so a
    // later statement would change what the driver tells.
    int m_rowsAffected = 0;
};

// Text form of dates and times stored in the database.
QString isoDate(const QDate &d);
QString isoTime(const QTime &t);
QDate toDate(const QVariant &v);

} // namespace jux
