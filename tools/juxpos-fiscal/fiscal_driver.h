#pragma once

#include "core/db/database.h"

#include <QList>
#include <QString>

namespace jux::fiscal {

// Where a simulated register's refusal comes from when no flag gives one.
inline const char *const kErrorVariable = "JUXPOS_FISCAL_ERROR";

// A receipt the simulated register has answered.
struct AnsweredReceipt
{
    qint64 adsno = 0;
    int rows = 0;
    double fistutar = 0;
    bool printed = false;   // false: refused with the error text
};

// One pass of a fiscal register driver over the hand-off table: every bill
// whose rows wait for an answer (no onay, no error text) is answered on all
// its rows, as the program expects of a driver: onay set when `hatakodu` is
// empty, else the error text written and onay left unset. Rows answered
// before are left alone. Each bill is answered by one conditional
// statement, so that two drivers never print one receipt twice: returns
// the receipts this pass answered itself.
QList<AnsweredReceipt> answerPending(Database &db, const QString &hatakodu = QString());

} // namespace jux::fiscal
