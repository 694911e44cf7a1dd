#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace jux {

// One refunded quantity waiting for its ticket.
struct RefundTicketRow
{
    QString ReceteAdi;
    double adet = 0;
};

// Everything one department's refund ticket prints, read once.
struct RefundTicketData
{
    QString pos_ed;        // hall
    QString masano;        // table code
    QString garson;        // waiter of the table header
    QDateTime zaman;       // date and time of the send
    QList<RefundTicketRow> rows;
};

// The refund ticket ("I A D E / CANCEL") of one department, one entry per
// printed line.
QStringList RefundTicket(const RefundTicketData &d);

} // namespace jux
