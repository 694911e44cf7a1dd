#pragma once

#include <QDate>
#include <QString>

namespace jux {

// The operations journal (Q_bugs) as the journal viewer lists it: the rows
// of one day, selected by bound dates (the day <= GUN < the next day) so
// that a day written with or without a time is found on both engines, or
// every row ever written, in date and time order.
struct JournalList
{
    QString sql;
    QDate day;        // invalid for every day
    QDate nextDay;
};

JournalList journalOf(const QDate &day);
JournalList wholeJournal();

} // namespace jux
