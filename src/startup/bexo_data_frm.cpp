#include "startup/bexo_data_frm.h"

#include "startup/startup_file.h"

#include "core/db/db_error.h"
#include "core/db/schema_upgrade.h"

#include <QDir>
#include <QPlainTextEdit>

namespace jux {

Tbexo_data_frm::Tbexo_data_frm(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("bexo_data_frm"));
}

bool Tbexo_data_frm::DataModuleCreate(const QString &workingDir, QPlainTextEdit *mmo1, QString *failure)
{
    // Database failures are logged in the working folder, beside the spool
    // files, where the administrator looks after an outage.
    const QString log = QDir(workingDir).filePath(QStringLiteral("juxpos.log"));
    data.setLogFile(log);
    ibmdata.setLogFile(log);
    const QString path = QDir(workingDir).filePath(StartupFile::fileName());
    const StartupFile file = StartupFile::read(path);
    // The messages name the file with its folder: "ayar.INI" alone does not
    // say where the program looked.
    const QString shown = QDir::toNativeSeparators(path);
    switch (file.status) {
    case StartupFile::Status::Missing:
        *failure = QStringLiteral("File %1  BULUNAMADI").arg(shown);
        return false;
    case StartupFile::Status::Unreadable:
        *failure = QStringLiteral("Başlangıç dosyası okunamadı: %1").arg(shown);
        return false;
    case StartupFile::Status::TooShort:
        *failure = QStringLiteral("Başlangıç dosyası %1 iki satır içermeli: 1. satır veritabanı sunucusu "
                                  "(gömülü veritabanı için boş), 2. satır veritabanının adı.").arg(shown);
        return false;
    case StartupFile::Status::Ok:
        break;
    }
    if (mmo1)
        mmo1->setPlainText(file.lines.join(u'\n'));
    FServer = file.server;
    FDataBase = file.database;

    const ConnectionTarget target = file.target(workingDir);
    if (!data.open(target)) {
        *failure = QStringLiteral("Veritabanına bağlanılamadı (%1).\nSunucu: %2\nVeritabanı: %3\n"
                                  "Başlangıç dosyası: %4\nAyrıntı: %5")
                       .arg(target.describe(), FServer.isEmpty() ? QStringLiteral("(gömülü)") : FServer, FDataBase,
                            shown, data.lastError());
        return false;
    }
    // A database made by an earlier version gains the indexes added since.
    // They only make lists faster: one that cannot be made (the user may
    // not create indexes) is in the log, and the start goes on.
    try {
        bringSchemaUpToDate(data);
    } catch (const DbError &) {
    }
    return true;
}

} // namespace jux
