#include "juxpos-db/genius3_standin.h"

#include "core/db/dialect.h"
#include "core/db/query.h"
#include "core/db/transaction.h"

namespace jux::genius3 {

void createStandIn(Database &db, bool demo)
{
    Transaction tx(db);
    // The schema script runs first so that the demo script finds its tables.
    Dialect::runScript(db, QStringLiteral(":/db/genius3/schema.sql"));
    if (demo)
        Dialect::runScript(db, QStringLiteral(":/db/genius3/demo.sql"));
    tx.commit();
}

void link(Database &juxpos, const QString &fkIpNum)
{
    Transaction tx(juxpos);
    // Ordering by Q_I picks the row with the lowest key, the same row that demoDay in main.cpp
    // reads back.
    Query first(juxpos, QStringLiteral("SELECT Q_I FROM Q_IBM_ENT ORDER BY Q_I"));
    if (first.exec().next()) {
        Query(juxpos, QStringLiteral("UPDATE Q_IBM_ENT SET FK_IP_NUM = :s WHERE Q_I = :k"))
            .bind(QStringLiteral("s"), fkIpNum)
            .bind(QStringLiteral("k"), first.key(QStringLiteral("Q_I")))
            .exec();
    } else {
        Query(juxpos, QStringLiteral("INSERT INTO Q_IBM_ENT (FK_IP_NUM) VALUES (:s)")).bind(QStringLiteral("s"), fkIpNum).exec();
    }
    tx.commit();
}

qint64 closeCheck(Database &db, qint64 checkId)
{
    Transaction tx(db);
    // The next number is the highest FK_TRANSACTION_HEADER plus one. It is 1 when the table is
    // empty or every check is open; with 7 and 12 present it is 13.
    Query next(db, QStringLiteral("SELECT coalesce(max(FK_TRANSACTION_HEADER), 0) + 1 AS n FROM CHECK_HEADER"));
    next.exec().next();
    const qint64 transaction = next.key(QStringLiteral("n"));
    Query close(db, QStringLiteral("UPDATE CHECK_HEADER SET FK_TRANSACTION_HEADER = :t "
                                   "WHERE ID = :id AND FK_TRANSACTION_HEADER IS NULL"));
    close.bind(QStringLiteral("t"), transaction).bind(QStringLiteral("id"), checkId).exec();
    // Zero rows means there is no check with that ID or it was closed already; returning here
    // skips commit().
    if (close.rowsAffected() == 0)
        return 0;
    tx.commit();
    return transaction;
}

} // namespace jux::genius3
