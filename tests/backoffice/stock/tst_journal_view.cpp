// JUX_DB_TEST: the journal viewer's rows on both engines, without windows:
// one day by bound dates, whatever time a row's day carries, and every day
// in date and time order.
#include "backoffice/stock/journal_view.h"
#include "core/db/query.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Journal rows as the program writes them (a day without a time) and as
// older rows or other writers leave them (a day with a time).
void journalRow(Database &db, const QVariant &gun, const QString &zaman, const QString &urun, double adet)
{
    Query q(db, QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, URUN_ADI, ADET, sebep) "
                               "VALUES (:gun, :zaman, :urun, :adet, 'Iade')"));
    if (gun.typeId() == QMetaType::QDate)
        q.bind(QStringLiteral("gun"), gun.toDate());
    else
        q.bind(QStringLiteral("gun"), gun.toDateTime());
    q.bind(QStringLiteral("zaman"), zaman).bind(QStringLiteral("urun"), urun).bind(QStringLiteral("adet"), adet).exec();
}

QStringList listed(Database &db, const JournalList &l)
{
    Query q(db, l.sql);
    if (l.day.isValid())
        q.bind(QStringLiteral("gun"), l.day).bind(QStringLiteral("ertesi"), l.nextDay);
    q.exec();
    QStringList out;
    while (q.next())
        out << q.text(QStringLiteral("URUN_ADI"));
    return out;
}

} // namespace

class TestJournalView : public QObject
{
    Q_OBJECT

private slots:
    void daysAndAll()
    {
        SessionFixture f;
        Database &db = f.db();
        const QDate day(2026, 12, 12);
        journalRow(db, day.addDays(-1), QStringLiteral("23:59:59"), QStringLiteral("dün"), 1);
        journalRow(db, QDateTime(day.addDays(-1), QTime(23, 59, 59)), QStringLiteral("23:59:59"),
                   QStringLiteral("dün geç"), 1);
        journalRow(db, day, QStringLiteral("14:00:00"), QStringLiteral("öğleden sonra"), 2);
        journalRow(db, day, QStringLiteral("09:05:00"), QStringLiteral("sabah"), 1);
        journalRow(db, QDateTime(day, QTime(18, 30)), QStringLiteral("18:30:00"), QStringLiteral("saatli"), -1.5);
        journalRow(db, day.addDays(1), QStringLiteral("00:00:00"), QStringLiteral("yarın"), 4);

        QCOMPARE(listed(db, journalOf(day)), (QStringList{"sabah", "öğleden sonra", "saatli"}));
        QCOMPARE(listed(db, journalOf(day.addDays(-1))), (QStringList{"dün", "dün geç"}));
        QCOMPARE(listed(db, journalOf(day.addDays(-2))), QStringList());
        QCOMPARE(listed(db, wholeJournal()),
                 (QStringList{"dün", "dün geç", "sabah", "öğleden sonra", "saatli", "yarın"}));
    }
};

QTEST_GUILESS_MAIN(TestJournalView)
#include "tst_journal_view.moc"
