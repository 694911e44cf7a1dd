#pragma once

// Making a table refuse writes, as a full disk or a lost server would
// half-way through an operation, to show that the operation's other writes
// are undone with it.

#include "core/db/database.h"

namespace jux::test {

// Every statement `op` ("INSERT", "UPDATE", "DELETE") on `table` fails from
// now on. On SQLite the refusal comes per row (a table without rows refuses
// nothing), on PostgreSQL per statement.
inline void failEvery(Database &db, const QString &op, const QString &table)
{
    if (db.engine() == Engine::Sqlite) {
        db.execute(QStringLiteral("CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(table, op));
        return;
    }
    db.execute(QStringLiteral("CREATE OR REPLACE FUNCTION fail_write() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
    db.execute(QStringLiteral("CREATE TRIGGER fail_%1_%2 BEFORE %2 ON %1 FOR EACH STATEMENT EXECUTE FUNCTION fail_write()")
                   .arg(table, op));
}

} // namespace jux::test
