#pragma once

#include "core/db/database.h"

#include <optional>

namespace jux {

// A message that an outside program left for the main screen (table mesaj).
struct Mesaj
{
    qint64 id = 0;
    QString kime;
    QString mesaj;

    // The alert's text, shown as plain text: "   Mesaj:..  " sender, three blanks, text.
    QString alertText() const;
};

// The oldest message, if any.
std::optional<Mesaj> firstMesaj(Database &db);
// Deletes the message that was shown, by its key.
void deleteMesaj(Database &db, qint64 id);

} // namespace jux
