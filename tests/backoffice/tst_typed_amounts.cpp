// JUX_DB_TEST: hostile entries typed into every amount of the back office
// (cash entry, cashier handover, expense, the cash book's expense grid, the
// customer cards grid) and into the currency page's quantity: each is
// refused with the number checker's words and writes nothing, or is taken
// exactly as typed.
#include "backoffice/cash_desk/cash_entry.h"
#include "backoffice/cash_desk/cash_handover.h"
#include "backoffice/cash_desk/expenses.h"
#include "core/db/query.h"
#include "core/text/cents.h"
#include "orders/currency_exchange.h"
#include "widgets/bound_table_model.h"
#include "widgets/grid_model.h"
#include "support/bill_data.h"
#include "support/session_fixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// Gives each hostile entry a cash desk to book against: a customer, a second cash desk, the USD
// currency and its rate. The cash book, ledger and exchange tables start empty, so written() reads
// 0 until something is booked.
struct Desk
{
    Desk()
    {
        // The session's cashier is the same "Kasiyer 1" that the cash entry uses as its desk and
        // the handover uses as the desk handing over.
        f.s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        run(QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, aktif, maas) VALUES ('C001', 'Ali Veli', 'Firma', 1, 5)"));
        run(QStringLiteral("INSERT INTO Q_Kasa (KASAADI, KASANO, ACIKLAMA) VALUES ('Kasiyer 2', '2', 'Kasiyer')"));
        run(QStringLiteral("INSERT INTO kurtanim (ad, kisa) VALUES ('Amerikan Doları', 'USD')"));
        // The rate is bound as a date-time on 12.12.2026 at 09:00 and sells at 30.5.
        // currencyQuantity prices its lira with it, for example 12.5 × 30.5 = 381.25.
        Query(f.db(), QStringLiteral("INSERT INTO kur (kurdate, kisa, ad, tlsat, tlal) VALUES (:d, 'USD', 'USD', 30.5, 30)"))
            .bind(QStringLiteral("d"), QDateTime(QDate(2026, 12, 12), QTime(9, 0)))
            .exec();
    }

    void run(const QString &sql) { Query(f.db(), sql).exec(); }
    qint64 count(const QString &sql) { return countOf(f.db(), sql); }
    // Reads the column aliased "n" from the first row, or gives -1 when the query returns no row.
    double number(const QString &sql)
    {
        Query q(f.db(), sql);
        return q.exec().next() ? q.num(QStringLiteral("n")) : -1;
    }
    // Written rows of the cash book and of the ledger, all told.
    qint64 written()
    {
        // Counts the rows in the cash book, the customer ledger and the exchange table together. A
        // refused entry must leave this at 0, because Desk seeds none of these tables.
        return count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay"))
            + count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details"))
            + count(QStringLiteral("SELECT count(*) AS n FROM exchanget"));
    }

    // Declared last, but like every member it is built before the constructor body runs, so the
    // inserts above can use its database.
    SessionFixture f;
};

// Types `text` into the first row's `field` of a grid over `table` and
// posts it; what the grid told comes back in `told`.
void typeIntoGridRow(Database &db, const QString &table, const QString &condition, const GridColumn &column,
                     const QString &text, QStringList *told)
{
    // Loads only the rows matching `condition`. With a single column in the grid, index(0, 0) is
    // that column's cell in the first matching row.
    BoundTableModel source(db, table);
    source.setCondition(condition);
    source.load();
    GridModel grid;
    grid.setColumns({column});
    grid.setSourceModel(&source);
    // The spy is attached before setData so that refusals raised while the value is being set are
    // caught.
    QSignalSpy refused(&grid, &GridModel::refused);
    const bool set = grid.setData(grid.index(0, 0), text);
    for (const QList<QVariant> &r : refused)
        *told << r.at(0).toString();
    QString refusal;
    // Posts only when the grid took the value. A database refusal on post is added to `told` after
    // any grid refusals.
    if (set && !source.post(&refusal))
        *told << refusal;
    // Either the cell takes the text or the grid emits refused; taking it and refusing it, or
    // neither, fails here.
    QCOMPARE(set, refused.isEmpty());
}

} // namespace

class TestTypedAmounts : public QObject
{
    Q_OBJECT

private slots:
    void hostileEntries_data();
    void cashEntry();
    void cashEntry_data() { hostileEntries_data(); }
    void handover();
    void handover_data() { hostileEntries_data(); }
    void expense();
    void expense_data() { hostileEntries_data(); }
    void grids();
    void grids_data() { hostileEntries_data(); }
    void currencyQuantity();
    void currencyQuantity_data() { hostileEntries_data(); }
    void currencyTotalOutOfRange();
};

// `taken`: the amount booked; -1 when refused.
void TestTypedAmounts::hostileEntries_data()
{
    // `typed` goes into each amount exactly as a user would key it in.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("taken");
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("letters") << "abc" << -1.0;
    QTest::newRow("nan") << "nan" << -1.0;
    QTest::newRow("inf") << "inf" << -1.0;
    QTest::newRow("negative") << "-1" << -1.0;
    QTest::newRow("exponent") << "1e308" << -1.0;
    QTest::newRow("16 digits") << "1234567890123456" << -1.0;
    // A comma is read as the decimal mark, so "7,25" is booked as 7.25.
    QTest::newRow("keyboard comma") << "7,25" << 7.25;
    // A point used as a thousands separator next to a decimal comma is refused rather than read as
    // 1234.5.
    QTest::newRow("thousands and comma") << "1.234,50" << -1.0;
    // A point with no comma is the decimal mark, so "12.5" is booked as 12.5.
    QTest::newRow("keypad point") << "12.5" << 12.5;
}

void TestTypedAmounts::cashEntry()
{
    QFETCH(QString, typed);
    QFETCH(double, taken);
    Desk d;
    CashEntryFields e;
    e.kasa = QStringLiteral("Kasiyer 1");
    e.acari = QStringLiteral("Ali Veli");
    e.borc = typed;
    e.tahsilat = true;
    CashMovement m;
    // Only checks the fields and fills `m`. Nothing is written until saveCashEntry is called.
    const CashEntryCheck check = prepareCashEntry(d.f.db(), e, d.f.clock.now(), &m);
    if (taken < 0) {
        QVERIFY(check != CashEntryCheck::Ready);
        QVERIFY(!cashEntryRefusalText(check, typed).isEmpty());
        // An empty amount may be refused with other words. Only text that was actually typed must
        // be answered with the number checker's "Girilen Değer".
        if (!typed.isEmpty())
            QVERIFY2(cashEntryRefusalText(check, typed).startsWith(QStringLiteral("Girilen Değer")),
                     qPrintable(cashEntryRefusalText(check, typed)));
        QCOMPARE(d.written(), 0);
        return;
    }
    QCOMPARE(check, CashEntryCheck::Ready);
    // With tahsilat set, the typed amount is booked as Alacak both in the cash book and in the
    // customer's ledger.
    QVERIFY(saveCashEntry(d.f.db(), m));
    QCOMPARE(d.number(QStringLiteral("SELECT Alacak AS n FROM Q_kasa_detay")), taken);
    QCOMPARE(d.number(QStringLiteral("SELECT Alacak AS n FROM Q_Customer_details")), taken);
}

void TestTypedAmounts::handover()
{
    QFETCH(QString, typed);
    QFETCH(double, taken);
    Desk d;
    HandoverFields h;
    h.kasa = QStringLiteral("Kasiyer 2");
    h.acari = QStringLiteral("Kasiyer 1");
    h.borc = typed;
    Handover out;
    // The handover is checked without the database, so a refusal cannot have written anything.
    const HandoverCheck check = prepareHandover(h, d.f.clock.now(), &out);
    if (taken < 0) {
        QVERIFY(check != HandoverCheck::Ready);
        QVERIFY(!handoverRefusalText(check, typed).isEmpty());
        // A non-empty refused text must fail as an amount, not on the desk or cashier fields.
        if (!typed.isEmpty())
            QCOMPARE(check, HandoverCheck::BadAmount);
        QCOMPARE(d.written(), 0);
        return;
    }
    QCOMPARE(check, HandoverCheck::Ready);
    saveHandover(d.f.db(), out);
    // Both sides of the handover go into the cash book, so the Alacak sum and the Borc sum each
    // equal the amount, for example 7.25 each.
    QCOMPARE(d.number(QStringLiteral("SELECT sum(Alacak) AS n FROM Q_kasa_detay")), taken);
    QCOMPARE(d.number(QStringLiteral("SELECT sum(Borc) AS n FROM Q_kasa_detay")), taken);
}

void TestTypedAmounts::expense()
{
    QFETCH(QString, typed);
    QFETCH(double, taken);
    Desk d;
    // Checks and saves in one call and reports a refusal through the session's prompts.
    const bool saved = saveExpense(d.f.s, {QStringLiteral("Temizlik"), QString(), typed});
    QCOMPARE(saved, taken >= 0);
    if (!saved) {
        // A refused expense is told exactly once.
        QCOMPARE(d.f.prompts.told().size(), 1);
        QCOMPARE(d.written(), 0);
        return;
    }
    QVERIFY(d.f.prompts.told().isEmpty());
    QCOMPARE(d.number(QStringLiteral("SELECT Borc AS n FROM Q_kasa_detay")), taken);
}

// The cash book's expense grid and the customer cards grid: a refused
// number is told and not written; the row keeps what it had.
void TestTypedAmounts::grids()
{
    QFETCH(QString, typed);
    QFETCH(double, taken);
    // An empty cell is not judged by the number checker, so the empty row is skipped here.
    if (typed.isEmpty())
        QSKIP("a cleared cell is empty: the window's own row check decides");
    Desk d;
    // The expense row starts at Borc 7 and the customer at maas 5, the values a refused text must
    // leave in place.
    d.run(QStringLiteral("INSERT INTO Q_kasa_detay (CARIHESAP_ID, HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AADI) "
                         "VALUES (0, 'Kasiyer 1', '10:00:00', '2026-12-12', 'Ekmek', 'NAKIT', 7, 0, 'Mutfak')"));
    QStringList told;
    // The same text goes into both grids, so a refusal gives exactly two messages, one per grid.
    typeIntoGridRow(d.f.db(), QStringLiteral("Q_kasa_detay"), QStringLiteral("AADI = 'Mutfak'"),
                    GridColumn::number(QStringLiteral("Borc"), QStringLiteral("Tutar")).editing(), typed, &told);
    typeIntoGridRow(d.f.db(), QStringLiteral("Q_Customer"), QStringLiteral("HESNO = 'C001'"),
                    GridColumn::number(QStringLiteral("maas"), QStringLiteral("Tutar")).editing(), typed, &told);
    const double book = d.number(QStringLiteral("SELECT Borc AS n FROM Q_kasa_detay"));
    const double maas = d.number(QStringLiteral("SELECT maas AS n FROM Q_Customer WHERE HESNO = 'C001'"));
    if (taken < 0) {
        QCOMPARE(told.size(), 2);
        for (const QString &t : told)
            QVERIFY2(t.startsWith(QStringLiteral("Girilen Değer")), qPrintable(t));
        QCOMPARE(book, 7.0);
        QCOMPARE(maas, 5.0);
        return;
    }
    QVERIFY2(told.isEmpty(), qPrintable(told.join(u'\n')));
    QCOMPARE(book, taken);
    QCOMPARE(maas, taken);
}

// The currency page's quantity: the total is rate × quantity, shown as the
// number it is; what the checker refuses shows no total and writes nothing.
void TestTypedAmounts::currencyQuantity()
{
    QFETCH(QString, typed);
    QFETCH(double, taken);
    Desk d;
    ExchangeModel page;
    page.setSession(&d.f.s);
    // The order matters: show the page, pick USD so a rate is known, then type the quantity, then
    // record it with kaydet.
    page.FormShow();
    page.dvzExit(QStringLiteral("USD"));
    page.mikChanged(typed);
    const ExchangeOutcome outcome = page.kaydet();
    if (taken < 0) {
        QVERIFY(outcome != ExchangeOutcome::Recorded);
        // A refused quantity leaves the total empty rather than showing a partial or clamped
        // figure.
        QVERIFY(page.topla().isEmpty());
        QCOMPARE(d.f.prompts.told().size(), 1);
        if (!typed.isEmpty())
            QVERIFY2(d.f.prompts.told().first().startsWith(QStringLiteral("Girilen Değer")),
                     qPrintable(d.f.prompts.told().first()));
        QCOMPARE(d.written(), 0);
        return;
    }
    QCOMPARE(outcome, ExchangeOutcome::Recorded);
    QCOMPARE(d.number(QStringLiteral("SELECT miktar AS n FROM exchanget")), taken);
    QCOMPARE(d.number(QStringLiteral("SELECT sum(Alacak) AS n FROM Q_kasa_detay")), taken);
    // The lira side is the rate times the quantity rounded to cents, for example 30.5 × 12.5 =
    // 381.25.
    QCOMPARE(d.number(QStringLiteral("SELECT sum(Borc) AS n FROM Q_kasa_detay")), roundedToCents(30.5 * taken));
}

// A quantity within range whose lira are not: refused in the checker's
// words, never clamped; a key that would make the quantity too large is
// refused at the keypad.
void TestTypedAmounts::currencyTotalOutOfRange()
{
    Desk d;
    ExchangeModel page;
    page.setSession(&d.f.s);
    page.FormShow();
    page.dvzExit(QStringLiteral("USD"));
    // Twelve digits is a valid quantity, but 100000000000 × 30.5 = 3.05e12 lira is too large, so
    // it is refused at recording time.
    page.mikChanged(QStringLiteral("100000000000"));
    QVERIFY(page.topla().isEmpty());
    QCOMPARE(page.kaydet(), ExchangeOutcome::NumberRefused);
    QCOMPARE(d.f.prompts.told().size(), 1);
    QVERIFY(d.f.prompts.told().first().startsWith(QStringLiteral("Girilen Değer En Fazla")));
    QCOMPARE(d.written(), 0);

    // Clears the quantity so the keypad test starts from nothing.
    page.sil();
    // Twelve nines fill the quantity to its longest length.
    for (int i = 0; i < 12; ++i)
        page.pressKey(QStringLiteral("9"));
    QCOMPARE(page.mik(), QStringLiteral("999999999999"));
    // A thirteenth key is refused: the quantity stays twelve nines and a second message is told.
    page.pressKey(QStringLiteral("9"));
    QCOMPARE(page.mik(), QStringLiteral("999999999999"));
    QCOMPARE(d.f.prompts.told().size(), 2);
}

QTEST_GUILESS_MAIN(TestTypedAmounts)
#include "tst_typed_amounts.moc"
