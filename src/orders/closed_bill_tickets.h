#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace jux {

// A closed bill as a ticket prints it, read once: its bill-register row
// and the product rows of its stock movements.
struct ClosedBillTicketData
{
    QString hall_name;
    QString masa;
    QDate tarih;
    QString garson;
    double tutar = 0;    // the register row's amount
    struct Line
    {
        QString StokAdi;
        double Adet = 0;
        double Tutar = 0;
    };
    QList<Line> lines;
};

// "Adisyon Yaz": the closed bill printed again on the bill printer. Names
// of products and the waiter are folded to plain letters; the hall and the
// table print as stored.
QStringList BillReprint(const ClosedBillTicketData &bill);

// "Adisyon İptal": the ticket every kitchen printer gets when a closed bill
// is cancelled.
QStringList BillCancelTicket(const ClosedBillTicketData &bill);

} // namespace jux
