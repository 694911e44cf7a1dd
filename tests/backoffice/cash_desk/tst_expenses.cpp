// JUX_DB_TEST: expenses booked, listed and deleted on both engines, without
// windows.
#include "backoffice/cash_desk/expenses.h"
#include "core/db/query.h"
#include "support/row_texts.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::rowsOf;
using jux::test::SessionFixture;

namespace {

struct Desk
{
    SessionFixture f;

    Desk()
    {
        // The cashier name set here is the box that saveExpense writes into (HESADI=Kasiyer 1 in
        // theRowWritten) and the name that listed() filters on, so tests that expect rows must
        // list "Kasiyer 1".
        f.s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        // The four places go in unsorted, so placesInOrder can show that expensePlaces returns
        // them sorted rather than in insertion order.
        Query(f.db(), QStringLiteral("INSERT INTO Q_masraflar (MASRAFYERI) VALUES ('Temizlik'), ('Elektrik'), "
                                     "('Çay Ocağı'), ('Aidat')"))
            .exec();
    }

    // Reads the first row of a query that names its single result column "n"; callers alias
    // count(*) AS n.
    qint64 count(const QString &sql)
    {
        Query q(f.db(), sql);
        q.exec().next();
        return q.key(QStringLiteral("n"));
    }

    // A cash-book row written by someone else: another cashier's expense,
    // an expense of another day, a collection (no CARIHESAP_ID).
    qint64 otherRow(const QString &kasa, const QDate &day, const QVariant &mark, double borc)
    {
        // Writes a cash-book row straight to the table, bypassing saveExpense, always at 09:30:00
        // with place Temizlik, and reads back the new KAYIT_NO through RETURNING so deletesByKey
        // can aim at it.
        Query q(f.db(), QStringLiteral("INSERT INTO Q_kasa_detay (CARIHESAP_ID, HESADI, Saat, Tarih, Detay, "
                                       "Q_odemetipi, Borc, Alacak, AADI) VALUES (:mark, :kasa, '09:30:00', :tarih, "
                                       "'başka', 'NAKIT', :borc, :alacak, 'Temizlik') RETURNING KAYIT_NO"));
        // A null mark makes the row a collection: CARIHESAP_ID stays NULL and Alacak becomes 40
        // (see the next bind). Any other mark is written as an int, for example 0 for the cash
        // book's own expense or 1, which is what saveExpense writes.
        if (mark.isNull())
            q.bindNull(QStringLiteral("mark"));
        else
            q.bind(QStringLiteral("mark"), mark.toInt());
        q.bind(QStringLiteral("kasa"), kasa).bind(QStringLiteral("tarih"), day)
            .bind(QStringLiteral("borc"), borc).bind(QStringLiteral("alacak"), mark.isNull() ? 40.0 : 0.0);
        q.exec().next();
        return q.key(QStringLiteral("KAYIT_NO"));
    }

    // Runs the SQL that expensesOf builds for the day and cashier, binding gun, ertesi (the day
    // after) and kasi from the returned ExpenseList. Each row comes back as "column=value" texts
    // for the seven columns, including the view's AYY and Gun.
    QList<QStringList> listed(const QDate &day, const QString &cashier)
    {
        const ExpenseList l = expensesOf(day, cashier);
        Query q(f.db(), l.sql);
        q.bind(QStringLiteral("gun"), l.day).bind(QStringLiteral("ertesi"), l.nextDay)
            .bind(QStringLiteral("kasi"), l.cashier).exec();
        QList<QStringList> out;
        while (q.next())
            out << jux::test::rowOf(q, {"Saat", "Detay", "Q_odemetipi", "Borc", "AADI", "AYY", "Gun"});
        return out;
    }
};

} // namespace

class TestExpenses : public QObject
{
    Q_OBJECT

private slots:
    void placesInOrder()
    {
        Desk d;
        // The expected order puts "Çay Ocağı" between Aidat and Elektrik, so the sort must place Ç
        // before E.
        QCOMPARE(expensePlaces(d.f.db()), (QStringList{"Aidat", "Çay Ocağı", "Elektrik", "Temizlik"}));
    }

    // What "&Kaydet" books or refuses for what was typed.
    void savesOrRefuses_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("booked");   // Detay|Borc of the row written; empty: none
        // With neither a place nor an amount, only the missing-information message is shown. A
        // detail on its own changes nothing.
        QTest::newRow("nothing given") << "" << "" << "" << "Eksiksiz Bilgi Girişi Yapınız " << "";
        QTest::newRow("detail alone") << "" << "kira" << "" << "Eksiksiz Bilgi Girişi Yapınız " << "";
        // Once a place is given, an empty amount or the text "0" is refused as zero. Yet "0.00"
        // (the "zero with decimals" row) is booked with Borc 0.
        QTest::newRow("no amount") << "Temizlik" << "" << "" << "Tutar Sıfır ve Boş Olamaz" << "";
        QTest::newRow("zero") << "Temizlik" << "" << "0" << "Tutar Sıfır ve Boş Olamaz" << "";
        // Two decimal points are refused as not a number even without a place, so this check comes
        // before the place check. A valid amount without a place (the next-but-one row) is refused
        // silently, with no message and no row.
        QTest::newRow("two points") << "Temizlik" << "" << "1.2.3" << "Girilen Değer Sayı Değil: 1.2.3" << "";
        QTest::newRow("two points, no place") << "" << "" << "1.2.3" << "Girilen Değer Sayı Değil: 1.2.3" << "";
        QTest::newRow("amount without place") << "" << "deterjan" << "25" << "" << "";
        // Without a detail, the row gets Detay "POS ODEME". An amount of "40." reads as 40.
        QTest::newRow("zero with decimals") << "Temizlik" << "" << "0.00" << "" << "POS ODEME|0";
        QTest::newRow("with detail") << "Elektrik" << "Aralık faturası" << "125.50" << "" << "Aralık faturası|125.5";
        QTest::newRow("a point alone after digits") << "Aidat" << "" << "40." << "" << "POS ODEME|40";
    }

    void savesOrRefuses()
    {
        QFETCH(QString, place);
        QFETCH(QString, detail);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, booked);
        Desk d;
        // The expense is a {place, detail, amount} triple of raw texts. The result must be true
        // exactly when the table row expects a booking.
        const bool saved = saveExpense(d.f.s, {place, detail, amount});
        QCOMPARE(saved, !booked.isEmpty());
        // Each attempt shows at most one message, and none when the expense is booked.
        QCOMPARE(d.f.prompts.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // booked holds "Detay|Borc". It is split on "|" to build the one expected row.
        const auto rows = rowsOf(d.f.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"), {"Detay", "Borc"});
        if (booked.isEmpty()) {
            QCOMPARE(rows.size(), 0);
        } else {
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.first(), (QStringList{"Detay=" + booked.section(u'|', 0, 0),
                                                "Borc=" + booked.section(u'|', 1, 1)}));
        }
    }

    // The row an expense writes: the cashier's box, now, cash, the place;
    // nothing in the customer ledger or the journal.
    void theRowWritten()
    {
        Desk d;
        // Saat 12:00:00 and Tarih 2026-12-12 come from the fixture's clock; listsTheCashiersDay
        // moves that clock and sees the new time. CARIHESAP_ID=1 marks the row as an expense, and
        // AHESAP and AGRUP stay empty.
        QVERIFY(saveExpense(d.f.s, {QStringLiteral("Çay Ocağı"), QStringLiteral("şeker"), QStringLiteral("17.25")}));
        QCOMPARE(rowsOf(d.f.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"),
                        {"CARIHESAP_ID", "HESADI", "Saat", "Detay", "Q_odemetipi", "Borc", "Alacak", "AADI", "AHESAP",
                         "AGRUP"}),
                 (QList<QStringList>{{"CARIHESAP_ID=1", "HESADI=Kasiyer 1", "Saat=12:00:00", "Detay=şeker",
                                      "Q_odemetipi=NAKIT", "Borc=17.25", "Alacak=0", "AADI=Çay Ocağı", "AHESAP=",
                                      "AGRUP="}}));
        Query day(d.f.db(), QStringLiteral("SELECT Tarih FROM Q_kasa_detay"));
        QVERIFY(day.exec().next());
        QCOMPARE(day.date(QStringLiteral("Tarih")), QDate(2026, 12, 12));
        // DOVIZ_ID is left NULL on the written row.
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE DOVIZ_ID IS NULL")), 1);
        // Booking an expense writes neither a customer-ledger row nor a journal row in Q_bugs.
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")), 0);
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), 0);
    }

    // The list holds the cashier's expenses of the day only, with the
    // view's month and day texts.
    void listsTheCashiersDay()
    {
        Desk d;
        const QDate today(2026, 12, 12);
        // Each direct row tests one filter of the list. Another box, yesterday and tomorrow
        // (beyond the ertesi bound) are left out. So is the collection with its NULL CARIHESAP_ID.
        // The row with mark 0 is listed, as the Borc=12 row below shows.
        d.otherRow(QStringLiteral("Kasiyer 2"), today, 1, 99);           // another box
        d.otherRow(QStringLiteral("Kasiyer 1"), today.addDays(-1), 1, 98); // yesterday
        d.otherRow(QStringLiteral("Kasiyer 1"), today.addDays(1), 1, 97);  // tomorrow
        d.otherRow(QStringLiteral("Kasiyer 1"), today, QVariant(), 0);   // a collection
        d.otherRow(QStringLiteral("Kasiyer 1"), today, 0, 12);            // the cash book's expense
        QVERIFY(saveExpense(d.f.s, {QStringLiteral("Temizlik"), QString(), QStringLiteral("30")}));
        // Moving the clock to 23:59:59 shows that the last second of the day still falls before
        // the next day's bound. The list comes ordered by Saat.
        d.f.clock.set(QDateTime(today, QTime(23, 59, 59)));
        QVERIFY(saveExpense(d.f.s, {QStringLiteral("Aidat"), QStringLiteral("Ocak"), QStringLiteral("450")}));
        QCOMPARE(d.listed(today, QStringLiteral("Kasiyer 1")),
                 (QList<QStringList>{
                     {"Saat=09:30:00", "Detay=başka", "Q_odemetipi=NAKIT", "Borc=12", "AADI=Temizlik", "AYY=Aralık",
                      "Gun=2026-12-12"},
                     {"Saat=12:00:00", "Detay=POS ODEME", "Q_odemetipi=NAKIT", "Borc=30", "AADI=Temizlik",
                      "AYY=Aralık", "Gun=2026-12-12"},
                     {"Saat=23:59:59", "Detay=Ocak", "Q_odemetipi=NAKIT", "Borc=450", "AADI=Aidat", "AYY=Aralık",
                      "Gun=2026-12-12"}}));
        // A cashier with no rows gets an empty list, not an error.
        QCOMPARE(d.listed(today, QStringLiteral("Kasiyer 3")).size(), 0);
        // The view's zaman column joins Tarih and Saat into one timestamp, here the 23:59:59
        // booking.
        Query zaman(d.f.db(), QStringLiteral("SELECT zaman FROM Q_Masraf_graf WHERE Borc = 450"));
        QVERIFY(zaman.exec().next());
        QCOMPARE(zaman.dateTime(QStringLiteral("zaman")), QDateTime(today, QTime(23, 59, 59)));
    }

    // Every month has its Turkish name, whatever the machine's language.
    void monthNames()
    {
        Desk d;
        // Each month gets a row on the 28th with Borc equal to its number. ORDER BY Borc then
        // yields January to December, which lines up with names.at(m - 1).
        const QStringList names = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos",
                                   "Eylül", "Ekim", "Kasım", "Aralık"};
        for (int m = 1; m <= 12; ++m)
            d.otherRow(QStringLiteral("Kasiyer 1"), QDate(2026, m, 28), 1, m);
        const auto rows = rowsOf(d.f.db(), QStringLiteral("SELECT Borc, AYY, Gun FROM Q_Masraf_graf ORDER BY Borc"),
                                 {"AYY", "Gun"});
        QCOMPARE(rows.size(), 12);
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(rows.at(m - 1), (QStringList{"AYY=" + names.at(m - 1),
                                                  "Gun=" + QDate(2026, m, 28).toString(Qt::ISODate)}));
    }

    // A listed expense goes by its cash-book key; rows that are no expense
    // stay whatever key is given, and no journal row is written.
    void deletesByKey()
    {
        Desk d;
        // The collection is written first, so ordered by KAYIT_NO it stays ahead of the Aidat
        // expense among the survivors.
        const qint64 collection = d.otherRow(QStringLiteral("Kasiyer 1"), QDate(2026, 12, 12), QVariant(), 0);
        QVERIFY(saveExpense(d.f.s, {QStringLiteral("Temizlik"), QString(), QStringLiteral("30")}));
        QVERIFY(saveExpense(d.f.s, {QStringLiteral("Aidat"), QString(), QStringLiteral("45")}));
        Query first(d.f.db(), QStringLiteral("SELECT KAYIT_NO FROM Q_Masraf_graf WHERE AADI = 'Temizlik'"));
        QVERIFY(first.exec().next());
        // The key comes from the view, and deleting by it removes the Temizlik expense of 30.
        QVERIFY(deleteExpense(d.f.db(), first.key(QStringLiteral("KAYIT_NO"))));
        // A collection is no expense, so its key deletes nothing and returns false. An unknown key
        // (999999) also returns false.
        QVERIFY(!deleteExpense(d.f.db(), collection));
        QVERIFY(!deleteExpense(d.f.db(), 999999));
        // The survivors are the collection (Borc 0, Temizlik) and the Aidat expense of 45. The
        // deleted row of 30 is gone.
        QCOMPARE(rowsOf(d.f.db(), QStringLiteral("SELECT Borc, AADI FROM Q_kasa_detay ORDER BY KAYIT_NO"),
                        {"Borc", "AADI"}),
                 (QList<QStringList>{{"Borc=0", "AADI=Temizlik"}, {"Borc=45", "AADI=Aidat"}}));
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), 0);
    }
};

QTEST_GUILESS_MAIN(TestExpenses)
#include "tst_expenses.moc"
