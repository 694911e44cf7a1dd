// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/servis_auto.h"
#include "support/session_fixture.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// One detail row, inserted with adet 1 and bfiyat equal to its total.
struct Line
{
    QString code;
    QString name;
    double total = 0;
};

// A hall's settings and a table's header and lines before the recomputation.
struct Setup
{
    // The hall's settings, written to the Q_Admin row of SALON.
    bool servisac = false;
    double serviskota = 0;
    double add_service_percent = 0;
    bool auto_cust_ind = false;
    bool urunind = false;

    // The table's header figures, written to its Q_master_table row.
    double indpercent = 0;
    double manindyuz = 0;
    double manser = 0;
    double kuv_tut = 0;
    double servpercent = 0;
    QString HESADI;
    double total = 0;
    double subtotal = 0;
    double indtotal = 0;

    QList<Line> lines;
    double customerAutoInd = -1; // below 0: no customer row for HESADI
    QStringList listed;          // names on the non-discount list
};

// Every setup and lookup uses this hall.
const QString kHall = QStringLiteral("SALON");

// Writes a Setup into the fixture in order: the hall's settings, the table's header (waiter fixed
// to Garson 1), its lines, an optional customer and the non-discount list. Hall and header are
// UPDATEs, so they change only rows the fixture already has.
void apply(Database &db, const QString &masa, const Setup &c)
{
    Query(db, QStringLiteral("UPDATE Q_Admin SET servisac = :servisac, serviskota = :kota, "
                             "add_service_percent = :add, auto_cust_ind = :cust, urunind = :urunind "
                             "WHERE hall_name = :hall"))
        .bind(QStringLiteral("servisac"), c.servisac)
        .bind(QStringLiteral("kota"), c.serviskota)
        .bind(QStringLiteral("add"), c.add_service_percent)
        .bind(QStringLiteral("cust"), c.auto_cust_ind)
        .bind(QStringLiteral("urunind"), c.urunind)
        .bind(QStringLiteral("hall"), kHall)
        .exec();
    Query(db, QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1', indpercent = :indpercent, "
                             "manindyuz = :manindyuz, manser = :manser, kuv_tut = :kuv, servpercent = :servpercent, "
                             "HESADI = :hesadi, total = :total, subtotal = :subtotal, indtotal = :indtotal "
                             "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("indpercent"), c.indpercent)
        .bind(QStringLiteral("manindyuz"), c.manindyuz)
        .bind(QStringLiteral("manser"), c.manser)
        .bind(QStringLiteral("kuv"), c.kuv_tut)
        .bind(QStringLiteral("servpercent"), c.servpercent)
        .bind(QStringLiteral("hesadi"), c.HESADI)
        .bind(QStringLiteral("total"), c.total)
        .bind(QStringLiteral("subtotal"), c.subtotal)
        .bind(QStringLiteral("indtotal"), c.indtotal)
        .bind(QStringLiteral("hall"), kHall)
        .bind(QStringLiteral("masa"), masa)
        .exec();
    // Every line goes in with yaz = 1.
    for (const Line &l : c.lines) {
        Query(db, QStringLiteral("INSERT INTO Q_master_detay "
                                 "(hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, yaz) "
                                 "VALUES (:hall, :masa, :kod, :adi, 1, :fiyat, :total, 1)"))
            .bind(QStringLiteral("hall"), kHall)
            .bind(QStringLiteral("masa"), masa)
            .bind(QStringLiteral("kod"), l.code)
            .bind(QStringLiteral("adi"), l.name)
            .bind(QStringLiteral("fiyat"), l.total)
            .bind(QStringLiteral("total"), l.total)
            .exec();
    }
    if (c.customerAutoInd >= 0) {
        // The customer always gets account C1 and the table's HESADI.
        Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, auto_ind) VALUES ('C1', :hesadi, :ind)"))
            .bind(QStringLiteral("hesadi"), c.HESADI)
            .bind(QStringLiteral("ind"), c.customerAutoInd)
            .exec();
    }
    // Each listed name becomes a Q_ITEMS_IND row with SFIYAT 0.
    for (const QString &name : c.listed) {
        Query(db, QStringLiteral("INSERT INTO Q_ITEMS_IND (ADI, SFIYAT) VALUES (:adi, 0)"))
            .bind(QStringLiteral("adi"), name)
            .exec();
    }
}

// The whole header row, every column, for "nothing changed" checks.
QVariantMap headerRow(Database &db, const QString &masa)
{
    Query q(db, QStringLiteral("SELECT * FROM Q_master_table WHERE hall_name = :hall AND Masa = :masa"));
    q.bind(QStringLiteral("hall"), kHall).bind(QStringLiteral("masa"), masa).exec();
    QVariantMap row;
    // A missing header gives an empty map. Keys are lower-cased so rows from either engine compare
    // the same way.
    if (q.next()) {
        for (const QString &f : q.fieldNames())
            row.insert(f.toLower(), q.value(f));
    }
    return row;
}

// Drops the four figures a recomputation may change, so the rest of the row can be compared before
// and after.
QVariantMap withoutFigures(QVariantMap row)
{
    for (const char *col : {"total", "subtotal", "servpercent", "indtotal"})
        row.remove(QLatin1String(col));
    return row;
}

struct Figures
{
    double total, subtotal, servpercent, indtotal;
};

Figures storedFigures(Database &db, const QString &masa)
{
    const QVariantMap r = headerRow(db, masa);
    return {r.value(QStringLiteral("total")).toDouble(), r.value(QStringLiteral("subtotal")).toDouble(),
            r.value(QStringLiteral("servpercent")).toDouble(), r.value(QStringLiteral("indtotal")).toDouble()};
}

// Sums to 270.
const QList<Line> kMixedLines = {
    {QStringLiteral("I002"), QStringLiteral("Köfte"), 230},
    {QStringLiteral("D001"), QStringLiteral("Ayran"), 25},
    {QStringLiteral("D002"), QStringLiteral("Çay D"), 15}, // a portion: listed through its product
};

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestServisAuto : public QObject
{
    Q_OBJECT

private slots:
    // Columns: code is the table code as the caller passes it, sometimes with a trailing space.
    // transferSource picks servis_auto2 over servis_auto. written is whether the header is
    // expected to change. The rest are the expected figures.
    void recomputesTheHeader_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("transferSource");
        QTest::addColumn<bool>("written");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("servpercent");
        QTest::addColumn<double>("indtotal");

        const QList<Line> lines200 = {{QStringLiteral("I002"), QStringLiteral("Köfte"), 150},
                                      {QStringLiteral("C001"), QStringLiteral("Mercimek Çorbası"), 50}};
        const QList<Line> lines80 = {{QStringLiteral("I002"), QStringLiteral("Köfte"), 80}};
        const QList<Line> lines100 = {{QStringLiteral("I002"), QStringLiteral("Köfte"), 100}};
        const QList<Line> lines100c = {{QStringLiteral("I002"), QStringLiteral("Köfte"), 100.01}};
        const QList<Line> lines150 = {{QStringLiteral("I002"), QStringLiteral("Köfte"), 150}};

        // 200 of lines, 10 % service over 100, 5 % discount, 20 of covers.
        QTest::newRow("automatic service, discount and covers")
            << Setup{.servisac = true, .serviskota = 100, .add_service_percent = 10,
                     .indpercent = 5, .kuv_tut = 20, .lines = lines200}
            << "1" << false << true << 200.0 << 230.0 << 10.0 << 10.0;
        // The percentage stored by the run above now counts as manual and
        // applies although the table is below the threshold.
        QTest::newRow("stored percentage applies below the threshold")
            << Setup{.servisac = true, .serviskota = 100, .add_service_percent = 10,
                     .indpercent = 5, .kuv_tut = 20, .servpercent = 10,
                     .total = 200, .subtotal = 230, .indtotal = 10, .lines = lines80}
            << "1" << false << true << 80.0 << 104.0 << 10.0 << 4.0;
        // Service needs a subtotal strictly above serviskota; 100 against 100 gets none.
        QTest::newRow("subtotal equal to the threshold: no service")
            << Setup{.servisac = true, .serviskota = 100, .add_service_percent = 10, .lines = lines100}
            << "1" << false << true << 100.0 << 100.0 << 0.0 << 0.0;
        // 100.01 + 10.001 = 110.011, stored as 110.01.
        QTest::newRow("one cent over the threshold: service")
            << Setup{.servisac = true, .serviskota = 100, .add_service_percent = 10, .lines = lines100c}
            << "1" << false << true << 100.01 << 110.01 << 10.0 << 0.0;
        QTest::newRow("service switched off in the hall")
            << Setup{.servisac = false, .serviskota = 100, .add_service_percent = 10, .lines = lines200}
            << "1" << false << true << 200.0 << 200.0 << 0.0 << 0.0;

        // A customer auto_ind of 0 leaves the table's 20 %: 40 off 200 gives 160.
        QTest::newRow("customer with auto_ind 0 keeps the table's percentage")
            << Setup{.auto_cust_ind = true, .indpercent = 20, .HESADI = QStringLiteral("Deniz Yılmaz"),
                     .lines = lines200, .customerAutoInd = 0}
            << "1" << false << true << 200.0 << 160.0 << 0.0 << 40.0;
        // The customer's 5 % replaces the 20 %: 10 off gives 190.
        QTest::newRow("customer's auto_ind replaces the table's percentage")
            << Setup{.auto_cust_ind = true, .indpercent = 20, .HESADI = QStringLiteral("Deniz Yılmaz"),
                     .lines = lines200, .customerAutoInd = 5}
            << "1" << false << true << 200.0 << 190.0 << 0.0 << 10.0;
        QTest::newRow("customer discount needs the hall's switch")
            << Setup{.auto_cust_ind = false, .indpercent = 20, .HESADI = QStringLiteral("Deniz Yılmaz"),
                     .lines = lines200, .customerAutoInd = 5}
            << "1" << false << true << 200.0 << 160.0 << 0.0 << 40.0;

        // Köfte 230 is discountable; Ayran and the Çay portion are listed.
        QTest::newRow("per-product discount spares listed lines")
            << Setup{.urunind = true, .indpercent = 10, .lines = kMixedLines,
                     .listed = {QStringLiteral("Ayran"), QStringLiteral("Çay")}}
            << "1" << false << true << 270.0 << 247.0 << 0.0 << 23.0;
        // With no discount only the covers apply: 270 + 10 = 280.
        QTest::newRow("per-product hall without a discount amount")
            << Setup{.urunind = true, .kuv_tut = 10, .lines = kMixedLines,
                     .listed = {QStringLiteral("Ayran"), QStringLiteral("Çay")}}
            << "1" << false << true << 270.0 << 280.0 << 0.0 << 0.0;

        // Discount 10 % of 200 = 20 plus manual 12 = 32; service manual 15. 200 + 15 − 32 = 183.
        // The trailing space in "2 " must be trimmed by the call.
        QTest::newRow("manual service and discount amounts")
            << Setup{.indpercent = 10, .manindyuz = 12, .manser = 15, .lines = lines200}
            << "2 " << false << true << 200.0 << 183.0 << 0.0 << 32.0;
        // 200 − 300 = −100 is stored, not refused, because the hall is not per-product.
        QTest::newRow("negative payable total stored outside per-product halls")
            << Setup{.manindyuz = 300, .lines = lines200}
            << "2" << false << true << 200.0 << -100.0 << 0.0 << 300.0;

        // Without lines the stored total of 100 stays and covers are added, ignoring the stored
        // 999: 100 + 20 = 120.
        QTest::newRow("no lines: stored total kept, covers still applied")
            << Setup{.kuv_tut = 20, .total = 100, .subtotal = 999}
            << "3" << false << true << 100.0 << 120.0 << 0.0 << 0.0;
        // With manindyuz and manser at −1, no lines and no other setting, the header row is left
        // exactly as it was.
        QTest::newRow("no lines and nothing to apply: untouched")
            << Setup{.manindyuz = -1, .manser = -1, .total = 100, .subtotal = 90, .indtotal = 5}
            << "3" << false << false << 100.0 << 90.0 << 0.0 << 5.0;
        // Only the total becomes the line sum of 200 and the subtotal follows it; indtotal 5 is
        // kept.
        QTest::newRow("nothing to apply: only the line sum is stored")
            << Setup{.manindyuz = -1, .manser = -1, .total = 100, .subtotal = 90, .indtotal = 5, .lines = lines200}
            << "3" << false << true << 200.0 << 200.0 << 0.0 << 5.0;
        // The per-product hall writes anyway: indtotal drops to 0, while total 100 and subtotal 90
        // stay.
        QTest::newRow("per-product hall writes even with nothing to apply")
            << Setup{.urunind = true, .manindyuz = -1, .manser = -1, .total = 100, .subtotal = 90, .indtotal = 5}
            << "3" << false << true << 100.0 << 90.0 << 0.0 << 0.0;

        // The payable and the discount in whole cents, halves away from zero
        // as the decimal amount has them.
        QTest::newRow("12.5 % service and a cover of 7.77: 148.035 pays 148.04")
            << Setup{.kuv_tut = 7.77, .servpercent = 12.5, .lines = {{QStringLiteral("I002"), QStringLiteral("Köfte"), 124.68}}}
            << "5" << false << true << 124.68 << 148.04 << 12.5 << 0.0;
        // 33.333 % of 200 = 66.666, rounded to 66.67; 200 − 66.67 = 133.33.
        QTest::newRow("33.333 % off 200: 66.67 off, 133.33 to pay")
            << Setup{.indpercent = 33.333, .lines = lines200}
            << "5" << false << true << 200.0 << 133.33 << 0.0 << 66.67;
        // The payable follows the discount as the bill shows it.
        QTest::newRow("half a cent off: the bill says 0.01 off")
            << Setup{.indpercent = 0.005, .lines = lines100}
            << "5" << false << true << 100.0 << 99.99 << 0.0 << 0.01;
        // The total keeps the unrounded 10.005 while the payable becomes 10.01.
        QTest::newRow("a weighed line of 10.005 pays 10.01")
            << Setup{.lines = {{QStringLiteral("D002"), QStringLiteral("Çay"), 10.005}}}
            << "5" << false << true << 10.005 << 10.01 << 0.0 << 0.0;
        // The discount is taken from the stored total of 200, not from the 150 of lines: 66.67 off
        // and 133.33 to pay, while the total becomes 150.
        QTest::newRow("transfer source: in whole cents too")
            << Setup{.indpercent = 33.333, .total = 200, .subtotal = 200, .lines = lines150}
            << "5" << true << true << 150.0 << 133.33 << 0.0 << 66.67;

        // The line transfer's source: the header as the transfer left it.
        QTest::newRow("transfer source computes from the reduced header")
            << Setup{.indpercent = 10, .total = 180, .subtotal = 180, .lines = lines150}
            << "4" << true << true << 150.0 << 162.0 << 0.0 << 18.0;
        // Unlike servis_auto, the transfer source in a per-product hall stores a negative payable:
        // 150 − 500 = −350.
        QTest::newRow("transfer source: per-product hall stores a negative total")
            << Setup{.urunind = true, .manindyuz = 500, .total = 150, .subtotal = 150, .lines = lines150}
            << "4" << true << true << 150.0 << -350.0 << 0.0 << 500.0;
        // Unlike servis_auto's per-product case, nothing is written here, so the header stays
        // unchanged.
        QTest::newRow("transfer source: per-product hall does not write by itself")
            << Setup{.urunind = true, .manindyuz = -1, .manser = -1, .total = 100, .subtotal = 90, .indtotal = 5}
            << "4 " << true << false << 100.0 << 90.0 << 0.0 << 5.0;
        // The total and subtotal become the line sum of 150; indtotal 5 is kept.
        QTest::newRow("transfer source: the line sum is stored without a mark")
            << Setup{.manindyuz = -1, .manser = -1, .total = 180, .subtotal = 170, .indtotal = 5, .lines = lines150}
            << "4" << true << true << 150.0 << 150.0 << 0.0 << 5.0;
    }

    void recomputesTheHeader()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, code);
        QFETCH(bool, transferSource);
        QFETCH(bool, written);
        QFETCH(double, total);
        QFETCH(double, subtotal);
        QFETCH(double, servpercent);
        QFETCH(double, indtotal);

        SessionFixture f;
        // The header and lines are stored under the trimmed code while the call gets the code as
        // given, so the "2 " and "4 " rows also check trimming.
        const QString masa = code.trimmed();
        apply(f.db(), masa, setup);
        const QVariantMap before = headerRow(f.db(), masa);
        // Table 6's row is captured to show a call never touches it. In the transfer-source rows,
        // table 6 is the session's current table.
        const QVariantMap current = headerRow(f.db(), QStringLiteral("6"));

        f.s.ctx.pos_ed = kHall;
        ServisAutoResult r;
        // servis_auto2 takes the hall and code as arguments; servis_auto reads them from
        // ctx.pos_ed and ctx.masano.
        if (transferSource) {
            f.s.ctx.masano = QStringLiteral("6"); // the current table is another one
            r = servis_auto2(f.s, kHall, code);
        } else {
            f.s.ctx.masano = code;
            r = servis_auto(f.s);
        }

        QVERIFY(r.found);
        QVERIFY(!r.refused);
        QCOMPARE(r.written, written);
        const Figures after = storedFigures(f.db(), masa);
        QCOMPARE(after.total, total);
        QCOMPARE(after.subtotal, subtotal);
        QCOMPARE(after.servpercent, servpercent);
        QCOMPARE(after.indtotal, indtotal);
        // The returned figures must equal the stored ones, also when nothing was written.
        QCOMPARE(r.total, total);
        QCOMPARE(r.subtotal, subtotal);
        QCOMPARE(r.servpercent, servpercent);
        QCOMPARE(r.indtotal, indtotal);
        // When nothing is written, the whole row must be unchanged, not only the four figures.
        if (!written)
            QCOMPARE(headerRow(f.db(), masa), before);

        // Nothing but the four figures changes, and a transfer source call
        // leaves the current table alone.
        QCOMPARE(withoutFigures(headerRow(f.db(), masa)), withoutFigures(before));
        QCOMPARE(headerRow(f.db(), QStringLiteral("6")), current);
    }

    // Two accounts of one name: the account with the lowest number counts,
    // whichever was created first.
    void sharedCustomerNameTakesTheLowestAccountNumber()
    {
        SessionFixture f;
        const QString name = QStringLiteral("Deniz Yılmaz");
        apply(f.db(), QStringLiteral("1"),
              Setup{.auto_cust_ind = true, .HESADI = name, .lines = {{QStringLiteral("I002"), QStringLiteral("Köfte"), 200}}});
        // Accounts C2 (5 %), C10 (8 %) and C1 (10 %) go in in that order. C1 must win: 10 % of 200
        // = 20 off, so the payable is 180.
        for (const auto &[hesno, ind] : {std::pair{"C2", 5.0}, std::pair{"C10", 8.0}, std::pair{"C1", 10.0}})
            Query(f.db(), QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, auto_ind) VALUES (:no, :ad, :ind)"))
                .bind(QStringLiteral("no"), QString::fromLatin1(hesno))
                .bind(QStringLiteral("ad"), name)
                .bind(QStringLiteral("ind"), ind)
                .exec();
        f.s.ctx.pos_ed = kHall;
        f.s.ctx.masano = QStringLiteral("1");
        const ServisAutoResult r = servis_auto(f.s);
        QVERIFY(r.written);
        QCOMPARE(r.indtotal, 20.0);
        QCOMPARE(storedFigures(f.db(), QStringLiteral("1")).subtotal, 180.0);
    }

    void negativeTotalInPerProductHallWritesNothing()
    {
        SessionFixture f;
        // The stored figures are stale on purpose: not even the line sum may land.
        apply(f.db(), QStringLiteral("5"),
              Setup{.urunind = true, .indpercent = 10, .manindyuz = 500, .kuv_tut = 20, .servpercent = 5,
                    .total = 100, .subtotal = 100, .indtotal = 3, .lines = kMixedLines});
        const QVariantMap before = headerRow(f.db(), QStringLiteral("5"));
        f.s.ctx.pos_ed = kHall;
        f.s.ctx.masano = QStringLiteral("5");

        const ServisAutoResult r = servis_auto(f.s);

        QVERIFY(r.found);
        QVERIFY(r.refused);
        QVERIFY(!r.written);
        QVERIFY(r.subtotal < 0);
        // Even the line sum is not stored; the stale 100 stays.
        QCOMPARE(headerRow(f.db(), QStringLiteral("5")), before);
    }

    void refusalKeepsTheCallersTransactionUsable()
    {
        // Callers run the recomputation inside their own transaction (a
        // transfer moves lines first); a refusal must not doom it.
        SessionFixture f;
        apply(f.db(), QStringLiteral("5"), Setup{.urunind = true, .manindyuz = 500, .lines = kMixedLines});
        f.s.ctx.pos_ed = kHall;
        f.s.ctx.masano = QStringLiteral("5");
        {
            // The outer transaction first changes table 1 and then runs a refused recomputation on
            // table 5. The commit must still keep HESADI = 'kept'.
            Transaction outer(f.db());
            Query(f.db(), QStringLiteral("UPDATE Q_master_table SET HESADI = 'kept' "
                                         "WHERE hall_name = 'SALON' AND Masa = '1'"))
                .exec();
            QVERIFY(servis_auto(f.s).refused);
            outer.commit();
        }
        QCOMPARE(headerRow(f.db(), QStringLiteral("1")).value(QStringLiteral("hesadi")).toString(),
                 QStringLiteral("kept"));
    }

    // An empty code, a blank code and a code with no header all give no header found.
    void withoutAHeaderNothingIsWritten_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("no current table") << "";
        QTest::newRow("blank code") << "  ";
        QTest::newRow("code without a header row") << "77";
    }

    void withoutAHeaderNothingIsWritten()
    {
        QFETCH(QString, code);
        SessionFixture f;
        f.s.ctx.pos_ed = kHall;
        f.s.ctx.masano = code;
        const ServisAutoResult r = servis_auto(f.s);
        QVERIFY(!r.found);
        QVERIFY(!r.written);
        // No transaction is left open after the early return.
        QVERIFY(!f.db().inTransaction());
    }

    void waitsForAnotherTerminalsHeaderWrite()
    {
        // Terminal B adds a line and raises the header in one transaction.
        // A recomputation started meanwhile on terminal A must see B's line
        // once B commits, not finish with figures from before it.
        SessionFixture f;
        // The test needs row locks, so SQLite skips it.
        if (f.dbf.engine() != Engine::Postgres)
            QSKIP("row locks are a PostgreSQL matter; SQLite serialises every writer");
        apply(f.db(), QStringLiteral("1"),
              Setup{.kuv_tut = 10, .lines = {{QStringLiteral("I002"), QStringLiteral("Köfte"), 100}}});
        // Watches pg_stat_activity on a connection of its own, separate from terminals A and B.
        auto watcher = f.dbf.openSecond();

        // B uses the fixture's main connection; A opens its own inside the thread.
        Database &b = f.db();
        ServisAutoResult seen;
        QThread *terminalA = nullptr;
        {
            Transaction tb(b);
            // The UPDATE in B's open transaction holds the header row, so A's recomputation waits
            // on it.
            Query(b, QStringLiteral("UPDATE Q_master_table SET adisyaz = 0 WHERE hall_name = 'SALON' AND Masa = '1'"))
                .exec();

            // seen is written by the thread and read only after wait() returns.
            terminalA = QThread::create([&f, &seen] {
                auto a = f.dbf.openSecond();
                Session s;
                s.data = a.get();
                s.ctx.pos_ed = kHall;
                s.ctx.masano = QStringLiteral("1");
                seen = servis_auto(s);
            });
            terminalA->start();

            // Wait until A is blocked on B's row lock.
            QElapsedTimer waited;
            waited.start();
            bool blocked = false;
            // Checks every 10 ms, for up to 20 s, whether any session of this database waits on a
            // lock.
            while (!blocked && waited.elapsed() < 20000) {
                Query q(*watcher, QStringLiteral("SELECT count(*) AS n FROM pg_stat_activity "
                                                 "WHERE datname = current_database() AND wait_event_type = 'Lock'"));
                q.exec().next();
                blocked = q.key(QStringLiteral("n")) > 0;
                if (!blocked)
                    QThread::msleep(10);
            }
            QVERIFY(blocked);

            // B's line is added while A waits and becomes visible to A only at the commit.
            Query(b, QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, adet, total) "
                                    "VALUES ('SALON', '1', 'Ayran', 1, 25)"))
                .exec();
            tb.commit();
        }
        QVERIFY(terminalA->wait(20000));
        delete terminalA;

        QVERIFY(seen.written);
        const Figures after = storedFigures(f.db(), QStringLiteral("1"));
        // 100 + 25 = 125 in lines, plus 10 of covers, gives 135. Only a run that saw B's line
        // reaches these figures.
        QCOMPARE(after.total, 125.0);
        QCOMPARE(after.subtotal, 135.0);
    }
};

QTEST_GUILESS_MAIN(TestServisAuto)
#include "tst_servis_auto.moc"
