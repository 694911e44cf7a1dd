#include "startup/login.h"

#include "core/db/query.h"
#include "domain/terminal_settings.h"

#include <QSerialPort>

namespace jux {

std::optional<QString> cashierForCode(Database &db, const QString &code)
{
    // A keyboard can send an empty entry; a user row without a code must
    // not open the till to it.
    if (code.trimmed().isEmpty())
        return std::nullopt;
    Query q(db, QStringLiteral("SELECT username FROM Q_Userkontrol WHERE pwd = :pwd AND bolum = :bolum "
                               "ORDER BY auto_no"));
    q.bind(QStringLiteral("pwd"), code).bind(QStringLiteral("bolum"), QStringLiteral("Kasiyer")).exec();
    if (!q.next())
        return std::nullopt;
    return q.text(QStringLiteral("username"));
}

QString terminalDefaultHall(Database &db, const QString &terminalId)
{
    return readTerminalSettings(db, terminalId).dpos;
}

void probeBillPrinterPorts(Database &db)
{
    Query q(db, QStringLiteral("SELECT which_port FROM Q_Admin ORDER BY hall_name"));
    q.exec();
    while (q.next()) {
        const QString port = q.text(QStringLiteral("which_port")).trimmed();
        // Printers on files, folders or the network are no serial ports.
        if (!port.startsWith(QLatin1String("/dev/tty")))
            continue;
        QSerialPort dene(port);
        dene.setBaudRate(QSerialPort::Baud9600);
        if (dene.open(QIODevice::ReadWrite))
            dene.close();
    }
}

} // namespace jux
