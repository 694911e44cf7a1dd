/*
 * Reaches under Qt's SQL layer to the raw SQLite handle and turns two connection options off
 * through sqlite3_db_config. Each result is read back to confirm the option took.
 */
#include "core/db/sqlite_connection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace jux {

sqlite3 *sqliteConnection(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // A driver other than QSQLITE gives a handle of another type, which must not be cast to
    // sqlite3*.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

QString makeSqliteDefensive(sqlite3 *db)
{
    if (!db)
        return QStringLiteral("the SQLite connection offers no handle to make it defensive");
    // Each output is seeded with the opposite of the wanted value, so an output SQLite leaves
    // unchanged counts as a refusal.
    int defensive = 0;
    int tokenizer = 1;
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive) != SQLITE_OK || defensive != 1)
        return QStringLiteral("SQLite refused SQLITE_DBCONFIG_DEFENSIVE: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)));
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, &tokenizer) != SQLITE_OK || tokenizer != 0)
        return QStringLiteral("SQLite refused to switch fts3_tokenizer off: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)));
    return QString();
}

} // namespace jux
