#pragma once

#include "core/session/task_dialog.h"

#include <QDate>
#include <QString>

namespace jux {

struct Session;

// The monthly run ("Aylık Borçlandırma"): every active account with a
// monthly amount direction gets one ledger row for the current month,
// debited ("B") or credited ("A") with its `maas`.
namespace MonthlyRun {

// The month's Turkish name, "Ocak" .. "Aralık", whatever the machine's
// language: the run finds its earlier rows by it.
QString ayAdi(int month);

// The question before the run, with the month's name as its title.
constexpr int kEvet = 6;
constexpr int kHayir = 7;
TaskDialog question(const QString &month);

struct Result
{
    bool ran = false;   // false: not answered Yes, nothing changed
    int removed = 0;    // rows of an earlier run this month
    int written = 0;
};

// Asks, then removes the rows of an earlier run in this month of this year
// (Islem is the month's name, Tarih within the current year: the same
// month of earlier years stays) and writes one row per active account
// whose borclandirma is "B" or "A"; others get none. All in one
// transaction: a failure leaves the ledger as it was.
Result aylikBorclandirma(Session &s);

} // namespace MonthlyRun
} // namespace jux
