#pragma once

#include <QString>

#include <optional>

namespace jux {

class Database;

// The one row of Q_CONSTANT, which the installation creates and the
// program never adds: its CONSTANT as the settings window's edit shows it;
// nullopt when the table holds no row.
std::optional<QString> constantMetni(Database &db);

// "Ok": writes `text`, a number ("0" off, "-1" free, otherwise the price),
// into that row. False, writing nothing, for an empty text, one that is no
// number, or a table without its row.
bool constantKaydet(Database &db, const QString &text);

} // namespace jux
