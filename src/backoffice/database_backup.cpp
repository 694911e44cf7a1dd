/*
 * Writes a copy of the open database into a folder: a pg_dump archive in custom format for
 * Postgres, or VACUUM INTO for SQLite. The copy goes first into a private ".part" file. Only a
 * non-empty, error-free copy is renamed to the final name. Each helper returns an empty QString on
 * success and the message to show otherwise; backupDatabase puts that message into
 * BackupResult.error, or sets BackupResult.file when it succeeds.
 */
#include "backoffice/database_backup.h"

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/platform/private_files.h"
#include "core/platform/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace jux {

namespace {

QString databaseName(const Database &db)
{
    const ConnectionTarget &t = db.target();
    // For SQLite the name is the file's name without its last suffix, so "kasa.v2.db" gives
    // "kasa.v2".
    return t.engine == Engine::Postgres ? t.database : QFileInfo(t.sqliteFile).completeBaseName();
}

QString sqliteCopy(Database &db, const QString &part)
{
    try {
        Query(db, QStringLiteral("VACUUM INTO :file")).bind(QStringLiteral("file"), part).exec();
    } catch (const DbError &e) {
        return e.message();
    }
    return QString();
}

QString postgresDump(const Database &db, const QString &part)
{
    const QString program = findProgram(QStringLiteral("pg_dump"));
    // Without pg_dump on the machine no process is started, and the message names the missing
    // program.
    if (program.isEmpty())
        return QStringLiteral("Yedekleme programı pg_dump bulunamadı.");
    const ConnectionTarget &t = db.target();
    QProcess dump;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes through the environment, never the command line,
    // which every user of the machine can read.
    if (!t.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), t.password);
    // libpq reads PGCONNECT_TIMEOUT in seconds, so a server that cannot be reached ends the dump
    // after 10 seconds instead of hanging.
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    dump.setProcessEnvironment(env);
    // stderr is kept apart from stdout so that pg_dump's own complaint can be read into the
    // message on failure.
    dump.setProcessChannelMode(QProcess::SeparateChannels);
    // With --no-password, pg_dump never stops to ask for a password; it takes one only from
    // PGPASSWORD.
    QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                     QStringLiteral("--file=") + part, QStringLiteral("--port=") + QString::number(t.port),
                     QStringLiteral("--username=") + t.user, QStringLiteral("--dbname=") + t.database};
    // Without --host, pg_dump uses libpq's default connection.
    if (!t.host.isEmpty())
        args << QStringLiteral("--host=") + t.host;
    dump.start(program, args);
    if (!dump.waitForStarted())
        return QStringLiteral("%1 başlatılamadı: %2").arg(program, dump.errorString());
    // -1 means no timeout: the caller blocks until pg_dump exits.
    dump.waitForFinished(-1);
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        return QStringLiteral("pg_dump hata verdi (%1): %2")
            .arg(dump.exitStatus() == QProcess::NormalExit ? QString::number(dump.exitCode()) : dump.errorString(), said);
    }
    return QString();
}

} // namespace

QString backupFileName(const Database &db, const QDateTime &at)
{
    // A Postgres database named kasa gives "kasa_", then the moment as yyyyMMdd_HHmmss, then
    // ".dump"; SQLite gets ".db".
    return QStringLiteral("%1_%2%3")
        .arg(databaseName(db), at.toString(QStringLiteral("yyyyMMdd_HHmmss")),
             db.engine() == Engine::Postgres ? QStringLiteral(".dump") : QStringLiteral(".db"));
}

BackupResult backupDatabase(Database &db, const QString &folder, const QDateTime &at)
{
    BackupResult result;
    // The copy holds every row, user codes included: owner only.
    if (!makePrivateFolder(folder)) {
        result.error = QStringLiteral("Yedek klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    const QString file = QDir(folder).absoluteFilePath(backupFileName(db, at));
    // An existing backup is never replaced; a second backup within the same second fails here.
    if (QFileInfo::exists(file)) {
        result.error = QStringLiteral("Yedek dosyası zaten var: %1").arg(QDir::toNativeSeparators(file));
        return result;
    }
    const QString part = file + QStringLiteral(".part");
    // A leftover ".part" from an earlier failed attempt is removed, so the file prepared below
    // starts empty.
    QFile::remove(part);
    // This check applies to both engines. SQLite refuses VACUUM inside a transaction.
    if (db.inTransaction()) {
        result.error = QStringLiteral("Açık bir işlem sürerken yedek alınamaz.");
        return result;
    }
    // Made 0600 before anything is written into it: both pg_dump and
    // VACUUM INTO fill an empty file they find and keep its mode.
    if (!createPrivateFile(part)) {
        result.error = QStringLiteral("Yedek dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(part));
        return result;
    }
    const QString failed = db.engine() == Engine::Postgres ? postgresDump(db, part) : sqliteCopy(db, part);
    // A zero-size file counts as a failure even when the tool reported none, and the part file is
    // removed either way.
    if (!failed.isEmpty() || QFileInfo(part).size() <= 0) {
        QFile::remove(part);
        result.error = failed.isEmpty() ? QStringLiteral("Yedek dosyası boş kaldı: %1").arg(QDir::toNativeSeparators(file))
                                        : failed;
        return result;
    }
    // The final name appears only for a finished copy. It is known not to exist, because that was
    // checked above.
    if (!QFile::rename(part, file)) {
        QFile::remove(part);
        result.error = QStringLiteral("Yedek dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(file));
        return result;
    }
    result.file = file;
    return result;
}

} // namespace jux
