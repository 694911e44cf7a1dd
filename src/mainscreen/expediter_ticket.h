#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace jux {

// One queued food row as the expediter ticket prints it.
struct ExpediterTicketRow
{
    qint64 QT_ID = 0;
    QString ReceteAdi;
    double adet = 0;
    QString ozellik;
};

// Everything the expediter ticket prints, read once.
struct ExpediterTicketData
{
    QString pos_ed;        // hall
    QString masano;        // table code
    QString garson;        // waiter of the table header
    double pax = 0;        // covers of the table header
    QDateTime zaman;       // date and time of the send
    QList<ExpediterTicketRow> rows;   // in queue order; the first row's QT_ID is printed
};

// The terminal's own copy of the food about to go to the kitchen, one entry
// per printed line. Ends with both drawer pulses, as the expediter printer
// expects.
QStringList ExpediterTicket(const ExpediterTicketData &d);

} // namespace jux
