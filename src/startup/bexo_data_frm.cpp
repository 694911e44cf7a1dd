#include "startup/bexo_data_frm.h"

#include "startup/startup_file.h"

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
    switch (file.status) {
    case StartupFile::Status::Missing:
        *failure = QStringLiteral("File %1  BULUNAMADI").arg(StartupFile::fileName());
        return false;
    case StartupFile::Status::Unreadable:
        *failure = QStringLiteral("%1 cannot be read.").arg(path);
        return false;
    case StartupFile::Status::TooShort:
        *failure = QStringLiteral("%1 must hold two lines: the database server (empty for the "
                                  "embedded database) and the database name.").arg(path);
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
        *failure = QStringLiteral("Cannot connect to the database.\n%1\nServer: %2\nDatabase: %3\n%4")
                       .arg(target.describe(),
                            FServer.isEmpty() ? QStringLiteral("(embedded)") : FServer, FDataBase,
                            data.lastError());
        return false;
    }
    return true;
}

} // namespace jux
