#pragma once

// The engines' halves of runTypedSql (typed_sql.h): each runs statements
// already split and checked, on the connection opened for them.

#include "backoffice/administration/typed_sql.h"

namespace jux {

// The rows of an answer as far as the limits keep them.
class KeptRows
{
public:
    KeptRows(TypedSqlResult &result, const TypedSqlLimits &limits) : m_result(result), m_limits(limits) {}

    // A statement answers with rows under these columns: its answer
    // replaces the one kept before.
    void begin(const QStringList &columns);
    // Whether a further row is kept; when not, the answer is marked as
    // having more rows than were kept.
    bool wantsRow();
    void add(QStringList row);

private:
    TypedSqlResult &m_result;
    const TypedSqlLimits &m_limits;
    qsizetype m_chars = 0;
};

// What the person is told when a statement ran past its limit.
TypedSqlStopped statementTimedOut(const Database &own, const QString &statement, int limitMs);

TypedSqlResult runTypedSqlite(Database &own, const QStringList &statements, const TypedSqlLimits &limits);
TypedSqlResult runTypedPostgres(Database &own, const QStringList &statements, const TypedSqlLimits &limits);

} // namespace jux
