#pragma once

#include <QDateTime>
#include <QString>

namespace jux {

class Database;

// What a backup made: the file, or why there is none.
struct BackupResult
{
    QString file;    // the complete backup; empty when it failed
    QString error;   // Turkish, naming the file or program; empty on success

    bool ok() const { return !file.isEmpty(); }
};

// "DATABASE BACKUP": a copy of the whole database into `folder` (made when
// missing), named after the database and `at` (NAME_yyyyMMdd_HHmmss):
// SQLite's VACUUM INTO a ".db" file, PostgreSQL's pg_dump in its custom
// format (".dump", for pg_restore) with the connection's host, port,
// database and user. The copy is written under a temporary name and given
// its own only once it is complete, so a file of that name is always a
// whole backup; what earlier runs left half-written is removed first.
// pg_dump runs while the windows keep painting, and is stopped after
// `limitMs` (the failure says so). Runs outside a transaction; never throws.
constexpr int kBackupLimitMs = 5 * 60 * 1000;
BackupResult backupDatabase(Database &db, const QString &folder, const QDateTime &at, int limitMs = kBackupLimitMs);

// The file name a backup of `db` made at `at` gets.
QString backupFileName(const Database &db, const QDateTime &at);

} // namespace jux
