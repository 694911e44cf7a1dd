#pragma once

#include <QString>
#include <QStringList>

namespace jux {

// The held item a fire ticket calls, read once.
struct FireTicketData
{
    QString hall_name;   // the item's hall
    QString Masa;        // its table
    QString MADI;        // the product's name as ordered
    double adet = 0;
};

// The course-firing ticket for the kitchen, one entry per printed line.
// The hall is folded to plain letters; the product's name prints as stored.
QStringList FireTicket(const FireTicketData &d);

} // namespace jux
