#pragma once

#include "core/session/session.h"

#include <QList>
#include <QString>

namespace jux {

// An item held back until its course is called (Q_mars).
struct HeldItem
{
    qint64 BQO_ID = 0;
    QString MADI;
    QString hall_name;
    QString Masa;
    double adet = 0;
};

// The held items of a table in the order they were held, leaving out those
// another terminal is printing at this moment.
QList<HeldItem> readHeldItems(Session &s, const QString &hall, const QString &table);

enum class FireOutcome {
    Printed,      // the ticket reached the kitchen printer; the item is gone
    Gone,         // fired or closed on another terminal meanwhile
    NoPrinter,    // product, group department or printer row missing; the item stays
    DeviceFailed, // the printer did not take the ticket; the item stays
};

// "Marş": prints the fire ticket of the held item `id` on the kitchen
// printer of its department and then deletes it. What did not print stays
// held, and the person is told which product and department failed.
FireOutcome fireHeldItem(Session &s, qint64 id);

} // namespace jux
