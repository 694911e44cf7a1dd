#pragma once

#include "core/session/task_dialog.h"

#include <QString>

#include <optional>

namespace jux {

struct Session;

// The most tables "Masa Ekle" makes in one hall: their codes, "X" and the
// number, must fit the map's code width.
int highestAddedTable();

// What "Masa Ekle" tells once the tables are there: an alert whose text
// is HTML.
TaskDialog masalarEklendi();

// "Masa Ekle": gives `hall` the free tables X1 ... Xn, n being `masaSayisi`,
// each at the map position of its number. Codes the hall already holds are
// left as they are, so a second press, or a second terminal pressing at the
// same moment, adds nothing. All of them are written together or none.
//
// A count that is no whole number, or no hall, adds nothing and says
// nothing; a count above highestAddedTable() adds nothing and says why:
// both give nullopt. Otherwise the person is told masalarEklendi(), and the
// number of tables added is returned.
std::optional<int> masaEkle(Session &s, const QString &hall, const QString &masaSayisi);

} // namespace jux
