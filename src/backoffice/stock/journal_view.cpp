/*
 * Builds the two Q_bugs listings: one day by a half-open date range, or every row.
 */
#include "backoffice/stock/journal_view.h"

namespace jux {

JournalList journalOf(const QDate &day)
{
    return {QStringLiteral("SELECT * FROM Q_bugs WHERE GUN >= :gun AND GUN < :ertesi ORDER BY GUN, ZAMAN, S_ID"), day,
            day.addDays(1)};
}

JournalList wholeJournal()
{
    return {QStringLiteral("SELECT * FROM Q_bugs ORDER BY GUN, ZAMAN, S_ID"), QDate(), QDate()};
}

} // namespace jux
