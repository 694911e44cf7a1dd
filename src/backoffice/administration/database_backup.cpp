#include "backoffice/administration/database_backup.h"

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/platform/process_wait.h"
#include "core/platform/private_files.h"
#include "core/platform/processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace jux {

namespace {

// pg_dump waits this long for a table's lock before it gives up.
constexpr int kDumpLockWaitMs = 30000;

QString databaseName(const Database &db)
{
    const ConnectionTarget &t = db.target();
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

QString postgresDump(const Database &db, const QString &part, int limitMs)
{
    const QString program = findProgram(QStringLiteral("pg_dump"));
    if (program.isEmpty())
        return QStringLiteral("Yedekleme programı pg_dump bulunamadı.");
    const ConnectionTarget &t = db.target();
    QProcess dump;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes through the environment, never the command line,
    // which every user of the machine can read.
    if (!t.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), t.password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    dump.setProcessEnvironment(env);
    dump.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList args{QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                     QStringLiteral("--file=") + part, QStringLiteral("--port=") + QString::number(t.port),
                     QStringLiteral("--username=") + t.user, QStringLiteral("--dbname=") + t.database,
                     // A table another connection holds locked would keep
                     // the dump waiting without end.
                     QStringLiteral("--lock-wait-timeout=%1").arg(kDumpLockWaitMs)};
    if (!t.host.isEmpty())
        args << QStringLiteral("--host=") + t.host;
    dump.start(program, args);
    if (!dump.waitForStarted())
        return QStringLiteral("%1 başlatılamadı: %2").arg(program, dump.errorString());
    if (!waitWithoutFreezing(dump, limitMs))
        return QStringLiteral("Yedekleme %1 saniyede bitmedi ve durduruldu: sunucu yanıt vermiyor ya da veritabanı "
                              "çok büyük. Yedek alınmadı.")
            .arg(limitMs / 1000);
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        if (said.contains(QLatin1String("lock timeout")))
            return QStringLiteral("Başka bir bağlantı tabloları kilitli tutuyor; yedek %1 saniye bekledi ve alınmadı. "
                                  "Daha sonra tekrar deneyiniz.")
                .arg(kDumpLockWaitMs / 1000);
        return QStringLiteral("pg_dump hata verdi (%1): %2")
            .arg(dump.exitStatus() == QProcess::NormalExit ? QString::number(dump.exitCode()) : dump.errorString(), said);
    }
    return QString();
}

} // namespace

QString backupFileName(const Database &db, const QDateTime &at)
{
    return QStringLiteral("%1_%2%3")
        .arg(databaseName(db), at.toString(QStringLiteral("yyyyMMdd_HHmmss")),
             db.engine() == Engine::Postgres ? QStringLiteral(".dump") : QStringLiteral(".db"));
}

// Removes what earlier backups of this database left half-written (the
// program ended or was killed during one): the complete copies keep their
// own names, so a ".part" is never anything but a remnant.
static void removeUnfinishedBackups(const Database &db, const QString &folder)
{
    const QRegularExpression remnant(QStringLiteral("^%1_\\d{8}_\\d{6}\\.(dump|db)\\.part$")
                                         .arg(QRegularExpression::escape(databaseName(db))));
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
    for (const QString &f : files) {
        if (remnant.match(f).hasMatch())
            QFile::remove(QDir(folder).filePath(f));
    }
}

BackupResult backupDatabase(Database &db, const QString &folder, const QDateTime &at, int limitMs)
{
    BackupResult result;
    // The copy holds every row, user codes included: owner only.
    if (!makePrivateFolder(folder)) {
        result.error = QStringLiteral("Yedek klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    const QString file = QDir(folder).absoluteFilePath(backupFileName(db, at));
    if (QFileInfo::exists(file)) {
        result.error = QStringLiteral("Yedek dosyası zaten var: %1").arg(QDir::toNativeSeparators(file));
        return result;
    }
    const QString part = file + QStringLiteral(".part");
    removeUnfinishedBackups(db, folder);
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
    const QString failed = db.engine() == Engine::Postgres ? postgresDump(db, part, limitMs) : sqliteCopy(db, part);
    if (!failed.isEmpty() || QFileInfo(part).size() <= 0) {
        QFile::remove(part);
        result.error = failed.isEmpty() ? QStringLiteral("Yedek dosyası boş kaldı: %1").arg(QDir::toNativeSeparators(file))
                                        : failed;
        return result;
    }
    if (!QFile::rename(part, file)) {
        QFile::remove(part);
        result.error = QStringLiteral("Yedek dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(file));
        return result;
    }
    result.file = file;
    return result;
}

} // namespace jux
