#pragma once

#include "core/session/task_dialog.h"

#include <QString>

class QSqlRecord;

namespace jux {

struct Session;
class Prompts;

// The rules of the customer cards (Q_Customer) as the cards grid saves and
// deletes them; the grid calls them, tests call them without a screen.
namespace CustomerCards {

// A warning or notice of the cards window, titled "D I K K A T ...".
TaskDialog dikkat(TaskDialog::Icon icon, const QString &text);

// Completes an account row before it is saved: a credit limit left empty
// or 0 becomes -1 (no limit), an empty active flag becomes 1. An empty
// name or group stops the save: the person is told why and false comes
// back, the row staying in edit.
bool prepareRow(Prompts &prompts, QSqlRecord &row);

// Why an account cannot go: its balance is not zero, or ledger rows still
// carry its code (the ledger would keep rows of an account that no longer
// exists).
extern const QString kHasMovements;

// Deletes the account with the key CARIHESAP_ID, without a question. While
// its balance is not zero or any ledger row carries its HESNO, nothing is
// deleted and the person is told kHasMovements. The check and the deletion
// are one statement, so a booking made meanwhile by another terminal is
// not lost. True when the account is gone; one that another terminal
// deleted already is told (listedRowGoneText).
bool deleteAccount(Session &s, qint64 carihesapId);

} // namespace CustomerCards
} // namespace jux
