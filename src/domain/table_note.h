#pragma once

#include "core/db/database.h"

#include <QString>

namespace jux {

// "Masa Notu" writes its text into the header's HESADI, the column that also
// holds the table's customer and that servis_auto reads a customer's
// automatic discount from. A note that names a customer account would grant
// that discount without anyone authorising it, so such a note is refused:
// customers are chosen with "Cari Seç". The text is compared as the column
// will store it.
bool noteNamesCustomer(Database &db, const QString &note);

// What the person is told when a note is refused.
QString noteNamesCustomerText();

} // namespace jux
