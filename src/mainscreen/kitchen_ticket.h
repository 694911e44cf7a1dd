#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace jux {

// One queued order row as the kitchen ticket prints it.
struct KitchenTicketRow
{
    qint64 QT_ID = 0;
    QString ReceteAdi;
    double adet = 0;
    QString ozellik;
    int articel_id = 0;   // print order of the line's group
};

// Everything one department's kitchen ticket prints, read once.
struct KitchenTicketData
{
    QString pos_ed;        // hall
    QString masano;        // table code
    QString garson;        // waiter of the order line behind the first row
    QTime saat;            // time of the send
    double pax = 0;        // covers from the table header
    // Print order of the row printed before this ticket in the same send;
    // empty for the first ticket, so that its first row gets dashes too.
    QString oncekiSira;
    QList<KitchenTicketRow> rows;   // in print order: articel_id, then QT_ID
};

// The kitchen ticket of one department, one entry per printed line. Texts
// from the database are folded to plain letters; a line of dashes opens
// every run of rows that share a print order.
QStringList KitchenTicket(const KitchenTicketData &d);

// The print order the next ticket of the same send compares with.
QString lastPrintOrder(const KitchenTicketData &d);

} // namespace jux
