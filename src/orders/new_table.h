#pragma once

#include "core/session/session.h"

#include <QString>
#include <QStringList>

namespace jux {

// Codes of ad-hoc tables. The map reads the first five characters of a
// cell, so a longer code could never be opened again.

// The code typed on the new-table window's keys: a key does nothing once
// the code has five characters and replaces a lone "0"; backspace takes the
// last character off and leaves "0" where nothing is left.
QString pressTableCodeKey(const QString &masa, const QString &caption);
QString tableCodeBackspace(const QString &masa);

// Every distinct table code of the bill register that a new table could
// take again (at most five characters, not empty, not "0"), in Turkish
// alphabetical order.
QStringList usedTableCodes(Database &db);

enum class NewTableResult {
    Created,  // the table's row is in the hall, at the end of its map
    Refused,  // an empty code or "0": nothing happens and nothing is said
    InUse,    // the hall has the code already: "Masa Kodu Zaten Kullanılıyor"
    TooLong,  // more than five characters
};

// Creates the table `code` in `hall` at the hall's next map position (its
// highest sira + 1, or 1). Two terminals creating tables in one hall at the
// same moment never get the same position, and of two creating the same
// code one gets the warning.
NewTableResult createTable(Session &s, const QString &hall, const QString &code);

} // namespace jux
