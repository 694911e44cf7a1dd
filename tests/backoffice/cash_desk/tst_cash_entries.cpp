// JUX_DB_TEST: collections and payments (cash-book row plus ledger row),
// their change and deletion, cashier handovers and the cash book's lists,
// as operations on both engines.
#include "backoffice/cash_desk/cash_book.h"
#include "backoffice/cash_desk/cash_entry.h"
#include "backoffice/cash_desk/cash_handover.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "support/row_texts.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::rowsOf;
using jux::test::SessionFixture;

namespace {

// Cash-book columns that rowsOf renders as "name=value". AHESAP, AADI and AGRUP carry the
// customer's number, name and group on a collection, and the other box's name in AADI on a
// handover row.
const QStringList kBookColumns{"HESADI", "Saat", "Detay", "Q_odemetipi", "Borc", "Alacak", "AHESAP", "AADI", "AGRUP"};
// Ledger columns compared for the row that each collection or payment adds to Q_Customer_details.
const QStringList kLedgerColumns{"HESNO", "HESADI", "Grup", "Saat", "Detay", "Q_odemetipi", "Borc", "Alacak"};

// One cash desk per slot: a fresh session database holding customer C001 "Ali Veli" and a second
// box "Kasiyer 2", plus helpers that run the same prepare-then-save path the form uses. The
// fixture clock reads 12:00:00 on the day the slots expect.
struct Desk
{
    SessionFixture f;

    // The seed rows are what the checks look up. "Ali Veli" is the only customer, so any other
    // name is unknown, and "Kasiyer 2" is the receiving box of every handover.
    Desk()
    {
        exec(QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, aktif) VALUES ('C001', 'Ali Veli', 'Firma', 1)"));
        exec(QStringLiteral("INSERT INTO Q_Kasa (KASAADI, KASANO, ACIKLAMA) VALUES ('Kasiyer 2', '2', 'Kasiyer')"));
        // Sets the session's cash-desk user. deleteCashEntry is handed this session (f.s), not
        // just its database.
        f.s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
    }

    Database &db() { return f.db(); }
    // Runs a statement and ignores its rows; used to seed data.
    void exec(const QString &sql) { Query(db(), sql).exec(); }

    // Reads the first row's column aliased "n", so every query passed here must name its single
    // value "n". For example, "SELECT count(*) AS n FROM Q_bugs" gives the journal's row count.
    qint64 count(const QString &sql)
    {
        Query q(db(), sql);
        q.exec().next();
        return q.key(QStringLiteral("n"));
    }

    // A form as typed: the amount stays text, as the form holds it, and exactly one of the two
    // kind flags is set. fields("40", false) is a payment of 40; the defaults are a collection of
    // 150.5.
    CashEntryFields fields(const QString &amount = QStringLiteral("150.5"), bool in = true)
    {
        CashEntryFields e;
        e.kasa = QStringLiteral("Kasiyer 1");
        e.acari = QStringLiteral("Ali Veli");
        e.odetip = QStringLiteral("NAKIT");
        e.borc = amount;
        e.detay = QStringLiteral("Hesap kapama");
        e.tahsilat = in;
        e.tediye = !in;
        return e;
    }

    // Books a form end to end. It returns the new cash-book key, or -1 when prepareCashEntry
    // refuses or the save returns no key. DbError from a refusing database is not caught, so
    // callers can assert on it.
    qint64 book(CashEntryFields e, std::optional<qint64> replaces = std::nullopt)
    {
        CashMovement m;
        // Only a Ready check goes on; the clock's now fills an empty date and time.
        if (prepareCashEntry(db(), e, f.clock.now(), &m) != CashEntryCheck::Ready)
            return -1;
        // An empty result from saveCashEntry is a replacement that found no listed movement, which
        // here becomes -1.
        return saveCashEntry(db(), m, replaces).value_or(-1);
    }

    // `to` is the receiving box and `from` the giving one. The result is saveHandover's link,
    // which is the receiving row's key, or -1 when prepareHandover refuses.
    qint64 handover(const QString &to, const QString &from, const QString &amount, const QString &detay = {})
    {
        HandoverFields h;
        h.kasa = to;
        h.acari = from;
        h.borc = amount;
        h.detay = detay;
        Handover out;
        // prepareHandover needs no database: only the typed fields and the clock decide.
        if (prepareHandover(h, f.clock.now(), &out) != HandoverCheck::Ready)
            return -1;
        return saveHandover(db(), out);
    }

    // An insert into `table` that the database refuses, like a server that
    // fails half way through.
    void refuseInserts(const QString &table, const QString &when = QStringLiteral("1 = 1"))
    {
        // The condition is written against column names. "Borc" is rewritten to NEW.Borc on a
        // copy, so it tests the row being inserted: "Borc > 0" refuses only a row with money out.
        // The default "1 = 1" refuses every insert into the table.
        if (f.dbf.engine() == Engine::Sqlite) {
            db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(table, QString(when).replace(QStringLiteral("Borc"), QStringLiteral("NEW.Borc"))));
        } else {
            // PostgreSQL triggers need a function. RETURN NEW lets rows that fail the condition go
            // in unchanged, so only matching rows raise "refused".
            db().execute(QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE EXCEPTION 'refused'; "
                                "END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                     .arg(QString(when).replace(QStringLiteral("Borc"), QStringLiteral("NEW.Borc"))));
            // Both engines name the trigger "refuse", so a Desk can refuse inserts only once.
            db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION refuse()").arg(table));
        }
    }

    // Takes the first column of every row by whatever name the result gives it. This lets a UNION
    // ALL of two tables be read as one list of dates.
    QList<QDate> dates(const QString &sql)
    {
        Query q(db(), sql);
        q.exec();
        QList<QDate> out;
        while (q.next())
            out << q.date(q.fieldNames().value(0));
        return out;
    }

    // The rows a cash-book statement returns, each as its named columns.
    QList<QStringList> rows(const CashBookStatement &st, const QStringList &columns)
    {
        // Runs a cash-book list the way the screen would: its SQL with each of its bound values,
        // then every row as the given columns.
        Query q(db(), st.sql);
        for (const auto &b : st.binds)
            q.bind(b.first, b.second);
        q.exec();
        QList<QStringList> out;
        while (q.next())
            out << jux::test::rowOf(q, columns);
        return out;
    }
};

} // namespace

// Each slot builds its own Desk or clock, so no rows or triggers carry over between slots or data
// rows.
class TestCashEntries : public QObject
{
    Q_OBJECT

private slots:
    // A collection is a cash-book row (money in) and a ledger row pointing
    // at it by its own key; an empty date and a time left at "00:00:00"
    // take the clock's, written back into the fields.
    void collectionWritesBookAndLedgerRows()
    {
        Desk d;
        CashEntryFields e = d.fields();
        CashMovement m;
        // The fields leave the date empty and the time at "00:00:00", so the check writes the
        // clock's day and "12:00:00" back into `e`.
        QCOMPARE(prepareCashEntry(d.db(), e, d.f.clock.now(), &m), CashEntryCheck::Ready);
        QCOMPARE(e.tar, QDate(2026, 12, 12));
        QCOMPARE(e.saat, QStringLiteral("12:00:00"));
        const qint64 kayit = saveCashEntry(d.db(), m).value_or(-1);
        // A collection is money in on the box: the amount goes to Alacak and Borc is 0. The
        // customer's number, name and group are copied onto the cash-book row.
        QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"), kBookColumns),
                 (QList<QStringList>{{"HESADI=Kasiyer 1", "Saat=12:00:00", "Detay=Hesap kapama",
                                      "Q_odemetipi=NAKIT", "Borc=0", "Alacak=150.5", "AHESAP=C001", "AADI=Ali Veli",
                                      "AGRUP=Firma"}}));
        // The ledger Detay is the box name, two spaces, then "Kasa Tahsilat", and the amount is in
        // Alacak there too.
        QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_Customer_details"), kLedgerColumns),
                 (QList<QStringList>{{"HESNO=C001", "HESADI=Ali Veli", "Grup=Firma", "Saat=12:00:00",
                                      "Detay=Kasiyer 1  Kasa Tahsilat", "Q_odemetipi=NAKIT", "Borc=0", "Alacak=150.5"}}));
        // The ledger row's CARIHESAP_ID is the cash-book key that the save returned, which is how
        // the pair stays linked.
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details WHERE CARIHESAP_ID = %1").arg(kayit)), 1);
        // UNION ALL keeps both dates, so one row from each table must carry the clock's day.
        QCOMPARE(d.dates(QStringLiteral("SELECT Tarih FROM Q_kasa_detay UNION ALL SELECT Tarih FROM Q_Customer_details")),
                 (QList<QDate>{QDate(2026, 12, 12), QDate(2026, 12, 12)}));
        // Nothing is journalled for a saved movement.
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), 0);
    }

    // A typed time stays; a payment is money out on both rows.
    void paymentKeepsTypedTime()
    {
        Desk d;
        CashEntryFields e = d.fields(QStringLiteral("40"), false);
        // A date set directly and a time other than "00:00:00" are both kept as given.
        e.tar = QDate(2026, 12, 1);
        e.saat = QStringLiteral("09:15:00");
        QVERIFY(d.book(e) > 0);
        // A payment puts the amount in Borc on the cash book and, below, on the ledger row, whose
        // Detay ends "Kasa Tediye".
        QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"), {"Saat", "Borc", "Alacak"}),
                 (QList<QStringList>{{"Saat=09:15:00", "Borc=40", "Alacak=0"}}));
        QCOMPARE(d.dates(QStringLiteral("SELECT Tarih FROM Q_kasa_detay")), QList<QDate>{QDate(2026, 12, 1)});
        QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_Customer_details"), {"Detay", "Borc", "Alacak"}),
                 (QList<QStringList>{{"Detay=Kasiyer 1  Kasa Tediye", "Borc=40", "Alacak=0"}}));
    }

    // The expected check is stored as an int because it is a data column.
    void refusals_data()
    {
        QTest::addColumn<QString>("kasa");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("kind");
        QTest::addColumn<int>("expected");
        const int missing = int(CashEntryCheck::Missing);
        QTest::newRow("no cash box") << "" << "Ali Veli" << "10" << true << missing;
        QTest::newRow("no customer") << "Kasiyer 1" << "" << "10" << true << missing;
        // An amount of "" counts as a missing field, while one that is no number gets its own
        // BadAmount.
        QTest::newRow("no amount") << "Kasiyer 1" << "Ali Veli" << "" << true << missing;
        QTest::newRow("amount no number") << "Kasiyer 1" << "Ali Veli" << "12a" << true << int(CashEntryCheck::BadAmount);
        QTest::newRow("amount two points") << "Kasiyer 1" << "Ali Veli" << "1.2.3" << true << int(CashEntryCheck::BadAmount);
        // An unknown customer gives Missing, not a separate check.
        QTest::newRow("unknown customer") << "Kasiyer 1" << "Veli Ali" << "10" << true << missing;
        // An empty box with no kind gives Missing, so empty fields are checked before the kind.
        QTest::newRow("empty fields before no kind") << "" << "Ali Veli" << "10" << false << missing;
        QTest::newRow("no kind") << "Kasiyer 1" << "Ali Veli" << "10" << false << int(CashEntryCheck::NoKind);
        // Zero passes: only empty or non-numeric amounts are refused.
        QTest::newRow("zero is a movement") << "Kasiyer 1" << "Ali Veli" << "0" << true << int(CashEntryCheck::Ready);
        // A comma typed as the decimal point is accepted as a number.
        QTest::newRow("keyboard comma") << "Kasiyer 1" << "Ali Veli" << "7,25" << true << int(CashEntryCheck::Ready);
    }

    // Refused entries write nothing and leave the date and time as typed.
    void refusals()
    {
        QFETCH(QString, kasa);
        QFETCH(QString, cari);
        QFETCH(QString, amount);
        QFETCH(bool, kind);
        QFETCH(int, expected);
        Desk d;
        CashEntryFields e = d.fields(amount);
        e.kasa = kasa;
        e.acari = cari;
        // tediye is cleared, so the `kind` column alone decides whether any kind is chosen.
        e.tahsilat = kind;
        e.tediye = false;
        CashMovement m;
        const CashEntryCheck check = prepareCashEntry(d.db(), e, d.f.clock.now(), &m);
        QCOMPARE(int(check), expected);
        if (check != CashEntryCheck::Ready) {
            // A refusal writes no date back and leaves the time at the form's "00:00:00". The
            // clock's values reach the fields only on Ready.
            QVERIFY(e.tar.isNull());
            QCOMPARE(e.saat, QStringLiteral("00:00:00"));
            // The amount text is passed along, and every refusal kind must yield some message.
            QVERIFY(!cashEntryRefusalText(check, amount).isEmpty());
        }
    }

    void typedDateAndTime_data()
    {
        QTest::addColumn<QString>("tar");
        QTest::addColumn<QString>("saat");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("handover");
        QTest::addColumn<QDate>("booked");
        QTest::addColumn<QString>("bookedTime");
        const int ready = int(CashEntryCheck::Ready);
        const int badDate = int(CashEntryCheck::BadDate);
        const int badTime = int(CashEntryCheck::BadTime);
        // The date is typed as day.month.year and parsed from tarText.
        QTest::newRow("a whole date and time") << "13.12.2026" << "09:15:30" << ready << int(HandoverCheck::Ready)
                                               << QDate(2026, 12, 13) << "09:15:30";
        // A time without seconds is stored padded, so "9:15" becomes "09:15:00".
        QTest::newRow("time without seconds") << "01.12.2026" << "9:15" << ready << int(HandoverCheck::Ready)
                                              << QDate(2026, 12, 1) << "09:15:00";
        // Both empty means the clock's now, as for a new entry.
        QTest::newRow("empty date, empty time: now") << "" << "" << ready << int(HandoverCheck::Ready)
                                                     << QDate(2026, 12, 12) << "12:00:00";
        // A day that does not exist in the calendar is BadDate, not rolled over into the next
        // month.
        QTest::newRow("no such day") << "31.02.2024" << "09:00:00" << badDate << int(HandoverCheck::BadDate)
                                     << QDate() << "";
        QTest::newRow("letters for a date") << "abc" << "09:00:00" << badDate << int(HandoverCheck::BadDate)
                                            << QDate() << "";
        // An hour of 25 is BadTime; `booked` is only read for Ready rows.
        QTest::newRow("no time of day") << "12.12.2026" << "25:99:99" << badTime << int(HandoverCheck::BadTime)
                                        << QDate() << "";
    }

    // A typed date or time that is none is refused with its words and
    // writes nothing; it never turns into today or goes in as typed.
    void typedDateAndTime()
    {
        QFETCH(QString, tar);
        QFETCH(QString, saat);
        QFETCH(int, entry);
        QFETCH(int, handover);
        QFETCH(QDate, booked);
        QFETCH(QString, bookedTime);
        Desk d;
        CashEntryFields e = d.fields();
        e.tarText = tar;
        e.saat = saat;
        CashMovement m;
        const CashEntryCheck check = prepareCashEntry(d.db(), e, d.f.clock.now(), &m);
        QCOMPARE(int(check), entry);
        if (check == CashEntryCheck::Ready) {
            saveCashEntry(d.db(), m);
            QCOMPARE(d.dates(QStringLiteral("SELECT Tarih FROM Q_kasa_detay")), QList<QDate>{booked});
            QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"), {"Saat"}),
                     (QList<QStringList>{{"Saat=" + bookedTime}}));
        } else {
            QVERIFY(e.tar.isNull());
            // On refusal the typed time stays in the form untouched.
            QCOMPARE(e.saat, saat);
            QVERIFY(cashEntryRefusalText(check).contains(QStringLiteral("Geçersiz")));
        }

        // The same typed text goes through the handover form, which must agree with the entry form
        // on both the date it books and the kind of refusal.
        HandoverFields h;
        h.kasa = QStringLiteral("Kasiyer 2");
        h.acari = QStringLiteral("Kasiyer 1");
        h.borc = QStringLiteral("5");
        h.tarText = tar;
        h.saat = saat;
        Handover out;
        const HandoverCheck hc = prepareHandover(h, d.f.clock.now(), &out);
        QCOMPARE(int(hc), handover);
        if (hc == HandoverCheck::Ready) {
            QCOMPARE(out.tarih, booked);
            QCOMPARE(out.saat, bookedTime);
        } else {
            QVERIFY(handoverRefusalText(hc).contains(QStringLiteral("Geçersiz")));
        }
    }

    // These are the exact texts the user sees. Missing reads the same on both forms.
    void refusalTexts()
    {
        QCOMPARE(cashEntryRefusalText(CashEntryCheck::Missing), QStringLiteral("Gerekli Alanları Boş Bırakmayınız !!!"));
        QCOMPARE(cashEntryRefusalText(CashEntryCheck::NoKind), QStringLiteral("Tahsilat yada Tediye Seçilmedi"));
        QCOMPARE(handoverRefusalText(HandoverCheck::Missing), QStringLiteral("Gerekli Alanları Boş Bırakmayınız !!!"));
        QCOMPARE(handoverRefusalText(HandoverCheck::SameBox), QStringLiteral("Her iki Kasada Aynı Olamaz"));
    }

    // Changing a listed collection into a payment replaces both rows by new
    // ones under a new key.
    void changeCollectionIntoPayment()
    {
        Desk d;
        const qint64 old = d.book(d.fields(QStringLiteral("150")));
        // Passing the old key replaces it: the new pair gets a larger key.
        const qint64 fresh = d.book(d.fields(QStringLiteral("60"), false), old);
        QVERIFY(fresh > old);
        // Only the new cash-book row is left, so the old one was removed rather than updated.
        QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"), {"KAYIT_NO", "Borc", "Alacak"}),
                 (QList<QStringList>{{QStringLiteral("KAYIT_NO=%1").arg(fresh), "Borc=60", "Alacak=0"}}));
        // The ledger row follows the new key and the new kind.
        QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_Customer_details"), {"CARIHESAP_ID", "Detay", "Borc"}),
                 (QList<QStringList>{{QStringLiteral("CARIHESAP_ID=%1").arg(fresh), "Detay=Kasiyer 1  Kasa Tediye", "Borc=60"}}));
    }

    // A change whose new rows the database refuses keeps the old movement
    // whole: the removal and the new rows are one transaction.
    void failedChangeKeepsTheOldMovement()
    {
        Desk d;
        const qint64 old = d.book(d.fields(QStringLiteral("150")));
        // The original movement goes in first; only the replacement's ledger insert is refused.
        d.refuseInserts(QStringLiteral("Q_Customer_details"));
        QVERIFY_THROWS_EXCEPTION(DbError, d.book(d.fields(QStringLiteral("60"), false), old));
        // The old row is still there under its old key with its old amount, so its removal was
        // undone along with the failed inserts.
        QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"), {"KAYIT_NO", "Alacak"}),
                 (QList<QStringList>{{QStringLiteral("KAYIT_NO=%1").arg(old), "Alacak=150"}}));
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details WHERE CARIHESAP_ID = %1").arg(old)), 1);
    }

    // A new movement whose ledger row fails leaves no cash-book row either.
    void failedLedgerRowLeavesNoBookRow()
    {
        Desk d;
        d.refuseInserts(QStringLiteral("Q_Customer_details"));
        // The cash-book row is inserted before the ledger row, which is then refused.
        QVERIFY_THROWS_EXCEPTION(DbError, d.book(d.fields()));
        // No cash-book row remains, so the pair's inserts share one transaction.
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
    }

    // Deleting takes both rows and leaves one journal row; a second delete
    // of the same movement (gone meanwhile) writes nothing.
    void deleteRemovesBothRowsAndJournals()
    {
        Desk d;
        // A second movement shows that a deletion takes only its own rows.
        const qint64 other = d.book(d.fields(QStringLiteral("5")));
        const qint64 kayit = d.book(d.fields(QStringLiteral("75.5"), false));
        // The clock moves 90 seconds, so the journal time of 12:01:30 proves the journal is
        // stamped when the deletion runs, not with the movement's time.
        d.f.clock.wait(90 * 1000);
        // A deletion carries the key plus the box, customer, kind, date and amount text as listed;
        // the journal row is built from these.
        CashEntryDeletion del{kayit, QStringLiteral("Kasiyer 1"), QStringLiteral("Ali Veli"), CashKind::Tediye,
                              QDate(2026, 12, 12), QStringLiteral("75.5")};
        QVERIFY(deleteCashEntry(d.f.s, del));
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE KAYIT_NO = %1").arg(kayit)), 0);
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details WHERE CARIHESAP_ID = %1").arg(kayit)), 0);
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details WHERE CARIHESAP_ID = %1").arg(other)), 1);
        // The journal gets one row: reason "<box> DAN Silindi", the customer name, two spaces and
        // the kind word in URUN_ADI, and the amount in total.
        QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_bugs"), {"ZAMAN", "sebep", "username", "total", "URUN_ADI"}),
                 (QList<QStringList>{{"ZAMAN=12:01:30", "sebep=Kasiyer 1 DAN Silindi", "username=Kasiyer 1",
                                      "total=75.5", "URUN_ADI=Ali Veli  Tediye"}}));
        QCOMPARE(d.dates(QStringLiteral("SELECT GUN FROM Q_bugs")), QList<QDate>{QDate(2026, 12, 12)});
        // A second deletion returns false and adds no journal row.
        QVERIFY(!deleteCashEntry(d.f.s, del));
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), 1);
    }

    void listedMovementGone_data()
    {
        QTest::addColumn<bool>("deletedElsewhere");
        QTest::newRow("deleted on another terminal") << true;
        QTest::newRow("changed on another terminal") << false;
    }

    // A change or deletion applies to the movement as it was listed: once
    // another terminal deleted or changed it, saving this terminal's change
    // writes nothing (the movement is not brought back beside its journal
    // row, nor doubled) and deleting it finds nothing.
    void listedMovementGone()
    {
        QFETCH(bool, deletedElsewhere);
        Desk d;
        const qint64 listed = d.book(d.fields(QStringLiteral("100")));
        if (deletedElsewhere) {
            QVERIFY(deleteCashEntry(d.f.s, {listed, QStringLiteral("Kasiyer 1"), QStringLiteral("Ali Veli"),
                                            CashKind::Tahsilat, QDate(2026, 12, 12), QStringLiteral("100")}));
        } else {
            // A change on the other terminal gives a new key, so the listed key no longer names
            // any row.
            QVERIFY(d.book(d.fields(QStringLiteral("120")), listed) > listed);
        }
        // A snapshot to show that neither a late change nor a late deletion touches anything.
        const auto before = rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_kasa_detay ORDER BY KAYIT_NO"), {"KAYIT_NO", "Alacak"});
        const qint64 journal = d.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs"));

        // The late change finds no listed movement and returns no key, which here becomes -1.
        QCOMPARE(d.book(d.fields(QStringLiteral("60"), false), listed), -1);
        QVERIFY(!deleteCashEntry(d.f.s, {listed, QStringLiteral("Kasiyer 1"), QStringLiteral("Ali Veli"), CashKind::Tahsilat,
                                        QDate(2026, 12, 12), QStringLiteral("100")}));
        QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_kasa_detay ORDER BY KAYIT_NO"), {"KAYIT_NO", "Alacak"}), before);
        // After a deletion no ledger row is left; after a change, only the replacement's one.
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")), deletedElsewhere ? 0 : 1);
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), journal);
    }

    // A listed key that now names a handover's half or an expense is no
    // listed movement: it is neither replaced nor deleted.
    void otherRowKindsAreNoListedMovement()
    {
        Desk d;
        // `link` is the receiving row's key, a cash-book key that is no movement of a customer.
        const qint64 link = d.handover(QStringLiteral("Kasiyer 2"), QStringLiteral("Kasiyer 1"), QStringLiteral("30"));
        // Replacing the handover's row as if it were a collection is refused with no key.
        QCOMPARE(d.book(d.fields(QStringLiteral("60")), link), -1);
        QVERIFY(!deleteCashEntry(d.f.s, {link, QStringLiteral("Kasiyer 2"), QStringLiteral("Ali Veli"), CashKind::Tahsilat,
                                        QDate(2026, 12, 12), QStringLiteral("30")}));
        // Both halves of the pair survive the refused replacement and deletion.
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 2);
        // The pair deleted on another terminal: a second deletion finds nothing.
        QCOMPARE(deleteHandover(d.db(), link), 2);
        // deleteHandover returns how many rows it removed: 2 for a pair, and 0 once it is gone.
        QCOMPARE(deleteHandover(d.db(), link), 0);
    }

    // A handover is two rows linked by the receiving row's own key; the
    // description defaults to "Kasa Devir", the payment type may be empty.
    void handoverWritesTwoLinkedRows()
    {
        Desk d;
        // A collection first, so one row exists with no link.
        d.book(d.fields());
        const qint64 link = d.handover(QStringLiteral("Kasiyer 2"), QStringLiteral("Kasiyer 1"), QStringLiteral("300"));
        QVERIFY(link > 0);
        // The receiving row is written first and its key becomes the link of both rows, so the
        // giving row's key is link + 1. The receiving row has money in (Alacak) and the giving row
        // money out (Borc). AADI names the other box; the payment type and AHESAP are empty.
        QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_kasa_detay WHERE DOVIZ_ID IS NOT NULL ORDER BY KAYIT_NO"),
                        {"KAYIT_NO", "DOVIZ_ID", "HESADI", "Saat", "Detay", "Q_odemetipi", "Borc", "Alacak", "AADI",
                         "AHESAP"}),
                 (QList<QStringList>{{QStringLiteral("KAYIT_NO=%1").arg(link), QStringLiteral("DOVIZ_ID=%1").arg(link),
                                      "HESADI=Kasiyer 2", "Saat=12:00:00", "Detay=Kasa Devir",
                                      "Q_odemetipi=", "Borc=0", "Alacak=300", "AADI=Kasiyer 1", "AHESAP="},
                                     {QStringLiteral("KAYIT_NO=%1").arg(link + 1), QStringLiteral("DOVIZ_ID=%1").arg(link),
                                      "HESADI=Kasiyer 1", "Saat=12:00:00", "Detay=Kasa Devir",
                                      "Q_odemetipi=", "Borc=300", "Alacak=0", "AADI=Kasiyer 2", "AHESAP="}}));
        // A movement outside a handover carries no link.
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE DOVIZ_ID IS NULL")), 1);
    }

    void handoverRefusals_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("expected");
        const int missing = int(HandoverCheck::Missing);
        // Every missing field gives Missing, before the amount is parsed.
        QTest::newRow("no receiving box") << "" << "Kasiyer 1" << "10" << missing;
        QTest::newRow("no giving box") << "Kasiyer 2" << "" << "10" << missing;
        QTest::newRow("no amount") << "Kasiyer 2" << "Kasiyer 1" << "" << missing;
        // "on" is no number, so BadAmount.
        QTest::newRow("amount no number") << "Kasiyer 2" << "Kasiyer 1" << "on" << int(HandoverCheck::BadAmount);
        // Both boxes empty are "the same", yet give Missing: emptiness is checked before SameBox.
        QTest::newRow("empty before same") << "" << "" << "10" << missing;
        QTest::newRow("same box") << "Kasiyer 1" << "Kasiyer 1" << "10" << int(HandoverCheck::SameBox);
    }

    void handoverRefusals()
    {
        QFETCH(QString, to);
        QFETCH(QString, from);
        QFETCH(QString, amount);
        QFETCH(int, expected);
        HandoverFields h;
        h.kasa = to;
        h.acari = from;
        h.borc = amount;
        Handover out;
        // A fixed clock with no session, since preparing a handover reads no database.
        SetClock clock(QDateTime(QDate(2026, 12, 12), QTime(8, 0)));
        QCOMPARE(int(prepareHandover(h, clock.now(), &out)), expected);
        // The description is filled in first, whatever follows.
        QCOMPARE(h.detay, QStringLiteral("Kasa Devir"));
        // A refusal writes no date back.
        QVERIFY(h.tar.isNull());
    }

    // A failing second row leaves no half handover.
    void failedHandoverLeavesNothing()
    {
        Desk d;
        // Refuses only rows with Borc above 0, which is the giving row inserted after the
        // receiving one.
        d.refuseInserts(QStringLiteral("Q_kasa_detay"), QStringLiteral("Borc > 0"));
        QVERIFY_THROWS_EXCEPTION(DbError, d.handover(QStringLiteral("Kasiyer 2"), QStringLiteral("Kasiyer 1"), QStringLiteral("5")));
        // No receiving row is left either, so both halves are one transaction.
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
    }

    // Either row of the pair shows the same two boxes under the same labels;
    // deleting the pair takes both rows and nothing else.
    void handoverShownFromEitherRowAndDeleted()
    {
        Desk d;
        const qint64 kept = d.book(d.fields());
        const qint64 link = d.handover(QStringLiteral("Kasiyer 2"), QStringLiteral("Kasiyer 1"), QStringLiteral("12.5"), QStringLiteral("Akşam"));
        // Runs a list and returns the first row carrying this handover's link as
        // CashBookRowValues, or an empty value when no such row is found.
        auto read = [&](const CashBookStatement &st) {
            Query q(d.db(), st.sql);
            for (const auto &b : st.binds)
                q.bind(b.first, b.second);
            q.exec();
            while (q.next()) {
                if (q.key(QStringLiteral("DOVIZ_ID")) != link)
                    continue;
                return CashBookRowValues{q.text("HESADI"), q.text("AADI"), q.text("Q_odemetipi"), q.date("Tarih"),
                                         q.text("Saat"), q.num("Borc"), q.num("Alacak"), q.text("Detay"),
                                         q.key("DOVIZ_ID")};
            }
            return CashBookRowValues{};
        };
        // The receiving half is listed among Kasiyer 2's collections and the giving half among
        // Kasiyer 1's payments. The flag tells handoverOf which side of the pair the row is.
        const HandoverView in = handoverOf(read(collectionsOf(QStringLiteral("Kasiyer 2"), QDate(2026, 12, 12))), true);
        const HandoverView out = handoverOf(read(paymentsOf(QStringLiteral("Kasiyer 1"), QDate(2026, 12, 12))), false);
        for (const HandoverView &v : {in, out}) {
            QCOMPARE(v.kasadan, QStringLiteral("Kasiyer 1"));
            QCOMPARE(v.kasaya, QStringLiteral("Kasiyer 2"));
            // The amount comes back as text with two decimals, so 12.5 shows as "12.50".
            QCOMPARE(v.borc, QStringLiteral("12.50"));
            QCOMPARE(v.detay, QStringLiteral("Akşam"));
            QCOMPARE(v.link, link);
            QCOMPARE(v.tar, QDate(2026, 12, 12));
        }
        const qint64 ledger = d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details"));
        // The pair's two rows go; the collection booked before stays, and no ledger or journal row
        // is touched.
        QCOMPARE(deleteHandover(d.db(), link), 2);
        QCOMPARE(rowsOf(d.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"), {"KAYIT_NO"}),
                 (QList<QStringList>{{QStringLiteral("KAYIT_NO=%1").arg(kept)}}));
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")), ledger);
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), 0);
    }

    // Each list holds its kind of row of the box, of the day or of every
    // day; the grouped tabs sum them.
    void listsAndTotalsPerTab()
    {
        Desk d;
        const QDate today(2026, 12, 12);
        const QDate yesterday = today.addDays(-1);
        CashEntryFields old = d.fields(QStringLiteral("100"));
        old.tar = yesterday;
        d.book(old);
        d.book(d.fields(QStringLiteral("50")));
        d.book(d.fields(QStringLiteral("20"), false));
        d.handover(QStringLiteral("Kasiyer 2"), QStringLiteral("Kasiyer 1"), QStringLiteral("30"));
        // An expense row as the expense grid writes it: money out, AADI naming the place, and
        // CARIHESAP_ID 0.
        d.exec(QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AADI, CARIHESAP_ID) "
                              "VALUES ('Kasiyer 1', '10:00:00', '2026-12-12', 'Ekmek', 'NAKIT', 7, 0, 'Mutfak', 0)"));
        const QString k1 = QStringLiteral("Kasiyer 1");
        const QStringList amounts{"Borc", "Alacak"};
        // Today's collections of Kasiyer 1 hold only the 50; yesterday's 100 appears only when no
        // day is given.
        QCOMPARE(d.rows(collectionsOf(k1, today), amounts), (QList<QStringList>{{"Borc=0", "Alacak=50"}}));
        QCOMPARE(d.rows(collectionsOf(k1, std::nullopt), amounts),
                 (QList<QStringList>{{"Borc=0", "Alacak=100"}, {"Borc=0", "Alacak=50"}}));
        // The handover's giving row (30) is listed among the giving box's payments.
        QCOMPARE(d.rows(paymentsOf(k1, today), amounts), (QList<QStringList>{{"Borc=20", "Alacak=0"}, {"Borc=30", "Alacak=0"}}));
        // The expense shows only in the expense list, and only on its own day.
        QCOMPARE(d.rows(expensesOf(k1, today), {"AADI", "Borc"}), (QList<QStringList>{{"AADI=Mutfak", "Borc=7"}}));
        QCOMPARE(d.rows(expensesOf(k1, yesterday), {"AADI"}), QList<QStringList>{});
        // The receiving box sees the handover as a collection from the giving box.
        QCOMPARE(d.rows(collectionsOf(QStringLiteral("Kasiyer 2"), today), {"Alacak", "AADI"}),
                 (QList<QStringList>{{"Alacak=30", "AADI=Kasiyer 1"}}));
        // Today there are 5 rows: 50, 20, the two handover rows and the expense of 7. Over every
        // day there are 6, with yesterday's 100.
        QCOMPARE(d.rows(kasaSorgu(today), {"HESADI"}).size(), 5);
        QCOMPARE(d.rows(kasaSorgu(std::nullopt), {"HESADI"}).size(), 6);
        // Sums per box and payment type over every day. Kasiyer 1's NAKIT has Borc 20 + 7 = 27 and
        // Alacak 100 + 50 = 150, so Bakiye is 123. The handover rows, with no type, form their own
        // lines.
        QCOMPARE(d.rows(generalState(), {"HESADI", "Q_odemetipi", "Borc", "Alacak", "Bakiye"}),
                 (QList<QStringList>{{"HESADI=Kasiyer 1", "Q_odemetipi=", "Borc=30", "Alacak=0", "Bakiye=-30"},
                                     {"HESADI=Kasiyer 1", "Q_odemetipi=NAKIT", "Borc=27", "Alacak=150", "Bakiye=123"},
                                     {"HESADI=Kasiyer 2", "Q_odemetipi=", "Borc=0", "Alacak=30", "Bakiye=30"}}));
        // The same grouping for one day: Kasiyer 1's NAKIT is 50 - 27 = 23.
        QCOMPARE(d.rows(dailyState(today), {"HESADI", "Q_odemetipi", "Bakiye"}),
                 (QList<QStringList>{{"HESADI=Kasiyer 1", "Q_odemetipi=", "Bakiye=-30"},
                                     {"HESADI=Kasiyer 1", "Q_odemetipi=NAKIT", "Bakiye=23"},
                                     {"HESADI=Kasiyer 2", "Q_odemetipi=", "Bakiye=30"}}));
        // Per date and type, with boxes combined. The two handover halves cancel to a balance of
        // 0, and yesterday's 100 stands alone.
        QCOMPARE(d.rows(byDate(), {"Q_odemetipi", "Borc", "Alacak", "Bakiye"}),
                 (QList<QStringList>{{"Q_odemetipi=NAKIT", "Borc=0", "Alacak=100", "Bakiye=100"},
                                     {"Q_odemetipi=", "Borc=30", "Alacak=30", "Bakiye=0"},
                                     {"Q_odemetipi=NAKIT", "Borc=27", "Alacak=50", "Bakiye=23"}}));
        // Kasiyer 2 comes before Kasiyer 1 in the box list.
        QCOMPARE(d.rows(cashBoxes(), {"KASAADI"}), (QList<QStringList>{{"KASAADI=Kasiyer 2"}, {"KASAADI=Kasiyer 1"}}));
    }

    void expenseRowBeforePost_data()
    {
        // `missing` names the column taken out of an otherwise complete row.
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("posted");
        QTest::newRow("complete") << "" << true;
        QTest::newRow("no payment type") << "Q_odemetipi" << false;
        QTest::newRow("no amount") << "Borc" << false;
        QTest::newRow("no place") << "AADI" << false;
        // A missing date alone does not stop the post; today's date is filled in.
        QTest::newRow("no date: today") << "Tarih" << true;
    }

    // The expense grid's row is completed before it is posted, or not
    // posted at all, silently.
    void expenseRowBeforePost()
    {
        QFETCH(QString, missing);
        QFETCH(bool, posted);
        QHash<QString, QVariant> row{{"Q_odemetipi", "NAKIT"}, {"Borc", 12.0}, {"AADI", "Temizlik"},
                                     {"Tarih", "2026-12-01"}, {"Saat", "08:00:00"}, {"HESADI", "Kasiyer 2"}};
        row.remove(missing);
        const QHash<QString, QVariant> before = row;
        // The grid row is reached only through a getter and a setter. The box name and the moment
        // are passed in rather than read from a clock.
        const bool ready = prepareExpenseRow([&](const QString &f) { return row.value(f); },
                                             [&](const QString &f, const QVariant &v) { row[f] = v; },
                                             QStringLiteral("Kasiyer 1"), QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9)));
        QCOMPARE(ready, posted);
        if (!posted) {
            // A refused row is left exactly as it was, with no partial fill.
            QCOMPARE(row, before);
            return;
        }
        // The date is filled as year-month-day text from the given moment, and only when it is
        // missing.
        QCOMPARE(row.value("Tarih").toString(), missing == "Tarih" ? QStringLiteral("2026-12-12") : QStringLiteral("2026-12-01"));
        // The time is always replaced by the given moment's, even over the row's own 08:00:00.
        QCOMPARE(row.value("Saat").toString(), QStringLiteral("14:05:09"));
        // The box is always the one passed in, overriding the row's "Kasiyer 2". Alacak and
        // CARIHESAP_ID are set to 0.
        QCOMPARE(row.value("HESADI").toString(), QStringLiteral("Kasiyer 1"));
        QCOMPARE(row.value("Alacak").toDouble(), 0.0);
        QCOMPARE(row.value("CARIHESAP_ID").toLongLong(), 0);
    }
};

// Runs every slot without a GUI application.
QTEST_GUILESS_MAIN(TestCashEntries)
#include "tst_cash_entries.moc"
