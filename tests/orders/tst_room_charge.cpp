// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// "Oda Kredi": the bill of a room guest's table on the room's folio; the
// charge, its running totals on every row of the reservation, the ledger,
// register and stock rows, nothing for the register or a printer; the
// refusals, also of a guest gone while the question was open; two tables
// charged to one room at the same moment.
#include "core/db/query.h"
#include "orders/closed_bills.h"
#include "orders/room_charge.h"
#include "support/billed_table.h"
#include "support/terminals.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

constexpr int kEvet = 6;
const QString kNoRoom = QStringLiteral("Tanımlı Oda Bulunamadı ");
const QString kQuestion = QStringLiteral("Odayı Krediye Atmak istiyor musunuz ?");

// Room 101 occupied by reservation 24101, whose guest has paid `topalacak`.
void occupyRoom(Database &db, double topalacak)
{
    Query(db, QStringLiteral("INSERT INTO folioex (auto_folex, rezno, odano, musteriadi, topalacak) "
                             "VALUES (1, 24101, '101', 'John Smith', :paid)"))
        .bind(QStringLiteral("paid"), topalacak)
        .exec();
}

// An earlier charge of `borc` to the reservation, with its running totals.
void earlierCharge(Database &db, double borc, double topalacak)
{
    Query(db, QStringLiteral("INSERT INTO folioextra (detay, rezno, borc, alacak, kalan, odano, musteriadi, topborc, "
                             "topalacak) VALUES ('55', 24101, :b, 0, :k, '101', 'John Smith', :b, :a)"))
        .bind(QStringLiteral("b"), borc)
        .bind(QStringLiteral("k"), borc - topalacak)
        .bind(QStringLiteral("a"), topalacak)
        .exec();
}

QList<QStringList> folioRows(Database &db)
{
    return rowsOf(db, QStringLiteral("SELECT * FROM folioextra ORDER BY auto_no"),
                  {"detay", "rezno", "borc", "alacak", "kalan", "odano", "musteriadi", "emp", "ack", "topborc",
                   "topalacak"});
}

// Table 1 (370) in a hotel hall with room 101 as its customer.
struct RoomTable : BilledTable
{
    RoomTable() : BilledTable(true)
    {
        Query(db(), QStringLiteral("UPDATE Q_Admin SET otel = 1, hesapkapanis = 1")).exec();
        Query(db(), QStringLiteral("UPDATE Q_master_table SET HESADI = '101' WHERE Masa = '1'")).exec();
        masa_yenile(f.s);
    }
};

} // namespace

class TestRoomCharge : public QObject
{
    Q_OBJECT

private slots:
    void chargedToTheRoom_data();
    void chargedToTheRoom();
    void refused_data();
    void refused();
    void checkedOutMeanwhile();
    void twoTablesOnOneRoomAtOnce();
    void cancelledBillLeavesTheFolio();
    void hotelTriggersDoNotFire();
};

void TestRoomCharge::chargedToTheRoom_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::newRow("first charge of the reservation") << false;
    QTest::newRow("after an earlier charge") << true;
}

// The charge row and the reservation's new running totals on every one of
// its rows; one "KREDI" ledger row on the hall's account naming the room;
// the register's row closed as "KREDI"; the goods as a sale. Nothing goes
// to the register, the cash book, the journal or a printer; the table is
// free.
void TestRoomCharge::chargedToTheRoom()
{
    QFETCH(bool, earlier);
    RoomTable t;
    occupyRoom(t.db(), 100);
    if (earlier)
        earlierCharge(t.db(), 200, 100);
    t.f.prompts.taskAnswers << kEvet;

    const CloseResult r = roomCharge(t.f.s);
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.f.prompts.told(), QStringList{kQuestion});
    const QString bill = QString::number(t.adisyon);
    const QString topborc = earlier ? QStringLiteral("570") : QStringLiteral("370");
    const QString kalan = earlier ? QStringLiteral("470") : QStringLiteral("270");
    QList<QStringList> expected;
    if (earlier)
        expected << QStringList{"detay=55", "rezno=24101", "borc=200", "alacak=0", "kalan=" + kalan, "odano=101",
                                "musteriadi=John Smith", "emp=", "ack=", "topborc=" + topborc, "topalacak=100"};
    expected << QStringList{"detay=" + bill, "rezno=24101", "borc=370", "alacak=0", "kalan=" + kalan, "odano=101",
                            "musteriadi=John Smith", "emp=Kasiyer 1", "ack=SALON", "topborc=" + topborc,
                            "topalacak=100"};
    QCOMPARE(folioRows(t.db()), expected);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM folioextra WHERE tar IS NOT NULL")), 1);

    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Customer_details"),
                    {"HESNO", "HESADI", "Grup", "ads", "Detay", "Q_odemetipi", "Borc", "Alacak", "Salon", "Garson"}),
             (QList<QStringList>{{"HESNO=SALON", "HESADI=101", "Grup=Kasa", "ads=" + bill, "Detay=KREDI",
                                  "Q_odemetipi=KREDI", "Borc=370", "Alacak=0", "Salon=SALON", "Garson=Garson 1"}}));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_adisyon"), {"islem", "detay", "cari", "tutar", "masa"}),
             (QList<QStringList>{{"islem=KREDI", "detay=0", "cari=101", "tutar=370", "masa=1"}}));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE Islem = 'Satış'")),
             t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov")));
    QVERIFY(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov")) > 0);
    for (const char *table : {"Q_kasa_detay", "Q_bugs", "Q_Yazarkasa_total"})
        QVERIFY2(t.count(QStringLiteral("SELECT count(*) AS n FROM %1").arg(QLatin1String(table))) == 0, table);
    QCOMPARE(t.clock.waits(), 0);
    QVERIFY(r.documents.isEmpty());
    t.checkFreed();
}

void TestRoomCharge::refused_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("a room without a folio") << "204" << kEvet << QStringList{kNoRoom};
    QTest::newRow("no customer on the table") << "" << kEvet << QStringList{kNoRoom};
    QTest::newRow("not confirmed") << "101" << 7 << QStringList{kQuestion};
}

// Refused, nothing is written and the table stays as it was.
void TestRoomCharge::refused()
{
    QFETCH(QString, customer);
    QFETCH(int, answer);
    QFETCH(QStringList, told);
    RoomTable t;
    occupyRoom(t.db(), 0);
    Query(t.db(), QStringLiteral("UPDATE Q_master_table SET HESADI = :h WHERE Masa = '1'"))
        .bind(QStringLiteral("h"), customer)
        .exec();
    masa_yenile(t.f.s);
    t.f.prompts.taskAnswers << answer;

    QCOMPARE(int(roomCharge(t.f.s).outcome), int(CloseOutcome::Stopped));
    QCOMPARE(t.f.prompts.told(), told);
    QCOMPARE(t.bookedRows(), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM folioextra")), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
}

// The guest checks out while the cashier answers the question: the close
// finds no folio under its lock, books nothing and says so.
void TestRoomCharge::checkedOutMeanwhile()
{
    RoomTable t;
    occupyRoom(t.db(), 0);
    t.f.prompts.taskAnswers << kEvet;
    t.f.prompts.onTaskDialog = [&t] { t.run(QStringLiteral("DELETE FROM folioex")); };

    QCOMPARE(int(roomCharge(t.f.s).outcome), int(CloseOutcome::LimitExceeded));
    QCOMPARE(t.f.prompts.told(), (QStringList{kQuestion, kNoRoom}));
    QCOMPARE(t.bookedRows(), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM folioextra")), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' "
                                    "AND coalesce(odeme_clnum, '') = ''")), 1);
}

// Tables 1 and 2, both room 101's, charged on two terminals at the same
// moment: both charges are on the folio and every row of the reservation
// carries their sum.
void TestRoomCharge::twoTablesOnOneRoomAtOnce()
{
    SessionFixture f;
    Database &db = f.db();
    occupyRoom(db, 50);
    QList<double> amounts;
    for (const QString &masa : {QStringLiteral("1"), QStringLiteral("2")}) {
        amounts << occupyTable(db, QStringLiteral("SALON"), masa, masa == QLatin1String("1") ? 3 : 2);
        billTable(db, QStringLiteral("SALON"), masa);
        Query(db, QStringLiteral("UPDATE Q_master_table SET HESADI = '101' WHERE Masa = :m"))
            .bind(QStringLiteral("m"), masa)
            .exec();
    }
    QList<CloseOutcome> outcomes(2);
    const TerminalRun run = runTerminals(f.dbf, 2, [&](Session &s, int t) {
        static_cast<ScriptedPrompts *>(s.prompts)->taskAnswers << kEvet;
        s.ctx.pos_ed = QStringLiteral("SALON");
        s.ctx.masano = QString::number(t + 1);
        s.ctx.cash_ed = QStringLiteral("Kasiyer %1").arg(t);
        outcomes[t] = roomCharge(s).outcome;
    });
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));
    QCOMPARE(int(outcomes.at(0)), int(CloseOutcome::Closed));
    QCOMPARE(int(outcomes.at(1)), int(CloseOutcome::Closed));

    const double sum = amounts.at(0) + amounts.at(1);
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM folioextra")), 2);
    const QStringList totals{"topborc=" + QString::number(sum), "kalan=" + QString::number(sum - 50), "topalacak=50"};
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM folioextra ORDER BY auto_no"), {"topborc", "kalan", "topalacak"}),
             (QList<QStringList>{totals, totals}));
    QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details WHERE HESADI = '101'")), 2);
}

// Cancelling the charged bill in "Kapalı Adisyonlar" takes its charge back
// from the folio in the same transaction: the reservation is left as the
// earlier charge left it, and nothing of the bill stays in the ledger.
void TestRoomCharge::cancelledBillLeavesTheFolio()
{
    RoomTable t;
    occupyRoom(t.db(), 100);
    earlierCharge(t.db(), 200, 100);
    const QList<QStringList> before = folioRows(t.db());
    t.f.prompts.taskAnswers << kEvet;
    QCOMPARE(int(roomCharge(t.f.s).outcome), int(CloseOutcome::Closed));
    QCOMPARE(folioRows(t.db()).size(), 2);

    t.f.prompts.inputAnswers.enqueue(QString::number(t.adisyon));
    t.f.prompts.taskAnswers.enqueue(100);
    QCOMPARE(int(cancelBill(t.f.s).outcome), int(CancelOutcome::Cancelled));
    QCOMPARE(folioRows(t.db()), before);
    for (const char *table : {"Q_adisyon", "Q_Customer_details", "Q_Items_mov"})
        QVERIFY2(t.count(QStringLiteral("SELECT count(*) AS n FROM %1").arg(QLatin1String(table))) == 0, table);
}

// The hotel program's own triggers on its folio rows do not fire: the
// charge takes the folio row's lock without writing it.
void TestRoomCharge::hotelTriggersDoNotFire()
{
    RoomTable t;
    if (t.db().engine() == Engine::Sqlite)
        QSKIP("SQLite has no row locks: the charge takes the database's write lock with a write");
    occupyRoom(t.db(), 100);
    t.db().execute(QStringLiteral("CREATE TABLE folio_log (n INTEGER)"));
    t.db().execute(QStringLiteral("CREATE FUNCTION folio_touched() RETURNS trigger AS $$ BEGIN "
                                  "INSERT INTO folio_log VALUES (1); RETURN NEW; END $$ LANGUAGE plpgsql"));
    t.db().execute(QStringLiteral("CREATE TRIGGER folioex_changed AFTER UPDATE ON folioex "
                                  "FOR EACH ROW EXECUTE FUNCTION folio_touched()"));
    t.f.prompts.taskAnswers << kEvet;
    QCOMPARE(int(roomCharge(t.f.s).outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM folio_log")), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM folioextra")), 1);
}

QTEST_GUILESS_MAIN(TestRoomCharge)
#include "tst_room_charge.moc"
