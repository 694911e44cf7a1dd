// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Adding an order line: the checks in their order, pricing, and every row
// an add writes, all or nothing.
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "order_test_support.h"
#include "domain/order_rows.h"
#include "mainscreen/shortcut_line.h"
#include "orders/add_line.h"
#include "orders/product_options.h"
#include "orders/quick_sale.h"

#include <QtTest>

using namespace jux;
using jux::test::OrderFixture;

namespace {

// Product group and product name used by most cases. In the fixture they resolve to product I001
// at list price 260 and cost 110, since two units give mal 220.
const QString kIzgara = QStringLiteral("Izgaralar");
const QString kAdana = QStringLiteral("Adana Kebap");
// A product priced 10 for the portion and pricing cases.
const QString kDenemeSql = QStringLiteral(
    "INSERT INTO Q_ITEMS (KODU, ADI, GRUP, SFIYAT, sfiyat2, MALIYET, URUN) VALUES ('T001', 'Deneme', 'Izgaralar', 10, 12, 4, 1)");

// The state an add may touch, read in one go so that a refused add can be shown to have changed
// nothing. It holds the row counts of the line, queue, journal, kitchen-screen and held tables,
// the SILME_NO id counter, I001's BGNSAT stock, and the table header's totals and waiter.
struct Snapshot
{
    qint64 lines, queue, journal, screen, held;
    double silmeNo, bgnsat, total, subtotal;
    QString waiter;

    // Reads every field for table 1 of hall SALON and product I001 through the fixture's count,
    // num and text helpers.
    static Snapshot of(OrderFixture &t)
    {
        Snapshot s;
        s.lines = t.count(QStringLiteral("Q_master_detay"));
        s.queue = t.count(QStringLiteral("Q_master_delete"));
        s.journal = t.count(QStringLiteral("Q_bugs"));
        s.screen = t.count(QStringLiteral("Q_Pda_screen"));
        s.held = t.count(QStringLiteral("Q_mars"));
        s.silmeNo = t.num(QStringLiteral("SELECT SILME_NO FROM Q_SETUP"));
        s.bgnsat = t.num(QStringLiteral("SELECT BGNSAT FROM Q_ITEMS WHERE KODU = 'I001'"));
        s.total = t.headerTotal();
        s.subtotal = t.headerSubtotal();
        s.waiter = t.text(QStringLiteral("SELECT waiter FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '1'"));
        return s;
    }
};

// Compares two snapshots field by field; silmeNo and bgnsat are doubles because they are read
// through num.
void compareSnapshots(const Snapshot &a, const Snapshot &b)
{
    QCOMPARE(a.lines, b.lines);
    QCOMPARE(a.queue, b.queue);
    QCOMPARE(a.journal, b.journal);
    QCOMPARE(a.screen, b.screen);
    QCOMPARE(a.held, b.held);
    QCOMPARE(a.silmeNo, b.silmeNo);
    QCOMPARE(a.bgnsat, b.bgnsat);
    QCOMPARE(a.total, b.total);
    QCOMPARE(a.subtotal, b.subtotal);
    QCOMPARE(a.waiter, b.waiter);
}

} // namespace

// Each private slot is a QtTest case; a _data slot feeds rows to the slot of the same name without
// the suffix, which fetches the columns with QFETCH.
class TestAddLine : public QObject
{
    Q_OBJECT

private slots:
    void addWritesEveryRow();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void moreThanTenConfirmed();
    void pricing_data();
    void pricing();
    void coverChargeWithFirstPricedLineOnly();
    void prepaidCreditUsedUpToZero();
    void dailyLimit_data();
    void dailyLimit();
    void extrasShareTheLineId();
    void extrasEnterOnlyAnAddThatGoesThrough_data();
    void extrasEnterOnlyAnAddThatGoesThrough();
    void mandatoryOptionsWithSubItem();
    void subItemGoesWithItsLine();
    void complimentaryLineAddedAtZero();
    void kitchenScreen_data();
    void kitchenScreen();
    void heldItemWrittenWithItsLine();
    void databaseErrorUndoesTheAdd();
    void lineWaiterFallsBackToTheHeader();
    void addWithoutItsTableWritesNothing_data();
    void addWithoutItsTableWritesNothing();
    void longTextsAndNulAreStoredAlikeOnBothEngines();
    void failedPriceLookupIsNoZeroPrice();
    void productRowHandedOverFromTheLookup_data();
    void productRowHandedOverFromTheLookup();
    void limitSetWhileOptionsAreOpenIsTaken();
};

// The plain add: two Adana Kebap at 260 with no options, checked column by column in each table it
// writes.
void TestAddLine::addWritesEveryRow()
{
    OrderFixture t;
    // Ends up in the journal row's adisyon field, checked as 77 below.
    t.f.s.ctx.adi_ed = 77;
    const AddLineResult r = t.add(t.request(kIzgara, kAdana, QStringLiteral("2")));
    QCOMPARE(r.outcome, AddOutcome::Added);
    // The first id handed out from SILME_NO is 1, and the line and the queue row both carry it.
    QCOMPARE(r.sil, qint64(1));

    Query line(t.db(), QStringLiteral("SELECT * FROM Q_master_detay"));
    line.exec();
    QVERIFY(line.next());
    QCOMPARE(line.key(QStringLiteral("sil")), qint64(1));
    QCOMPARE(line.text(QStringLiteral("hall_name")), QStringLiteral("SALON"));
    QCOMPARE(line.text(QStringLiteral("masa")), QStringLiteral("1"));
    QCOMPARE(line.text(QStringLiteral("ReceteKodu")), QStringLiteral("I001"));
    QCOMPARE(line.text(QStringLiteral("ReceteAdi")), kAdana);
    QCOMPARE(line.text(QStringLiteral("ozellik")), QString());
    QCOMPARE(line.text(QStringLiteral("categori")), QStringLiteral("Yiyecek"));
    QCOMPARE(line.text(QStringLiteral("department")), QStringLiteral("MUTFAK"));
    QCOMPARE(line.text(QStringLiteral("fatura")), QStringLiteral("KDV10"));
    // mal is cost times quantity, 110 × 2 = 220; total is bfiyat × adet, 260 × 2 = 520.
    QCOMPARE(line.num(QStringLiteral("mal")), 220.0);
    QCOMPARE(line.num(QStringLiteral("bfiyat")), 260.0);
    QCOMPARE(line.num(QStringLiteral("adet")), 2.0);
    QCOMPARE(line.num(QStringLiteral("total")), 520.0);
    QCOMPARE(line.flag(QStringLiteral("yaz")), false);
    QCOMPARE(line.text(QStringLiteral("sip_time")), QStringLiteral("12:00:00"));
    QCOMPARE(line.text(QStringLiteral("waiter")), QStringLiteral("Garson 1"));
    QVERIFY(!line.next());

    // The kitchen queue row, keyed by the same sil; for a plain add gndr holds 'gonder' and iade
    // holds 0.
    Query queue(t.db(), QStringLiteral("SELECT * FROM Q_master_delete"));
    queue.exec();
    QVERIFY(queue.next());
    QCOMPARE(queue.key(QStringLiteral("sil")), qint64(1));
    QCOMPARE(queue.text(QStringLiteral("gndr")), QStringLiteral("gonder"));
    QCOMPARE(queue.integer(QStringLiteral("iade")), 0);
    QCOMPARE(queue.text(QStringLiteral("ReceteKodu")), QStringLiteral("I001"));
    QCOMPARE(queue.text(QStringLiteral("ReceteAdi")), kAdana);
    QCOMPARE(queue.num(QStringLiteral("adet")), 2.0);
    QCOMPARE(queue.text(QStringLiteral("category")), QStringLiteral("Yiyecek"));
    QCOMPARE(queue.text(QStringLiteral("department")), QStringLiteral("MUTFAK"));
    // A main line's queue row has articel_id 2, against 1 for the sub-item in
    // mandatoryOptionsWithSubItem.
    QCOMPARE(queue.integer(QStringLiteral("articel_id")), 2);
    QCOMPARE(queue.num(QStringLiteral("total")), 520.0);
    QVERIFY(!queue.next());

    // The header takes the line total into both total and subtotal, gets the waiter into waiter
    // and waipwd, and has its ILAVESIP flag set.
    Query header(t.db(), QStringLiteral("SELECT * FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '1'"));
    header.exec();
    QVERIFY(header.next());
    QCOMPARE(header.num(QStringLiteral("total")), 520.0);
    QCOMPARE(header.num(QStringLiteral("subtotal")), 520.0);
    QCOMPARE(header.text(QStringLiteral("waiter")), QStringLiteral("Garson 1"));
    QCOMPARE(header.text(QStringLiteral("waipwd")), QStringLiteral("Garson 1"));
    QCOMPARE(header.text(QStringLiteral("gelissaat")), QStringLiteral("12:00:00"));
    QCOMPARE(header.date(QStringLiteral("today")), QDate(2026, 12, 12));
    QCOMPARE(header.flag(QStringLiteral("adisyaz")), false);
    QCOMPARE(header.flag(QStringLiteral("ILAVESIP")), true);

    // Exactly one journal row, with sebep and deta 'Ekle', carrying the line's name, quantity and
    // total.
    Query journal(t.db(), QStringLiteral("SELECT * FROM Q_bugs"));
    journal.exec();
    QVERIFY(journal.next());
    QCOMPARE(journal.date(QStringLiteral("GUN")), QDate(2026, 12, 12));
    QCOMPARE(journal.text(QStringLiteral("ZAMAN")), QStringLiteral("12:00:00"));
    QCOMPARE(journal.text(QStringLiteral("garson")), QStringLiteral("Garson 1"));
    QCOMPARE(journal.text(QStringLiteral("username")), QStringLiteral("Garson 1"));
    QCOMPARE(journal.text(QStringLiteral("sebep")), QStringLiteral("Ekle"));
    QCOMPARE(journal.text(QStringLiteral("deta")), QStringLiteral("Ekle"));
    QCOMPARE(journal.text(QStringLiteral("URUN_ADI")), kAdana);
    QCOMPARE(journal.num(QStringLiteral("ADET")), 2.0);
    QCOMPARE(journal.text(QStringLiteral("masa")), QStringLiteral("1"));
    QCOMPARE(journal.num(QStringLiteral("total")), 520.0);
    QCOMPARE(journal.num(QStringLiteral("adisyon")), 77.0);
    QVERIFY(!journal.next());

    // SILME_NO now holds the last id given out. There is no kitchen-screen row for department
    // MUTFAK and no held row, and no prompt of either kind was shown.
    QCOMPARE(t.num(QStringLiteral("SELECT SILME_NO FROM Q_SETUP")), 1.0);
    QCOMPARE(t.count(QStringLiteral("Q_Pda_screen")), qint64(0));
    QCOMPARE(t.count(QStringLiteral("Q_mars")), qint64(0));
    QVERIFY(t.f.prompts.taskDialogs.isEmpty());
    QVERIFY(t.f.prompts.messages.isEmpty());
}

// Each row gives setup SQL, the product, a forced lookup result, the typed quantity and the queued
// password answers. It then gives the expected outcome and the dialog instruction or message
// expected, empty meaning none.
void TestAddLine::refusalsWriteNothing_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<QString>("fiy");        // empty: as the price lookup gives it
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QStringList>("passwords");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("dialog");     // instruction of the task dialog shown
    QTest::addColumn<QString>("message");

    // With kritik set, BGNSAT is counted down as the product's stock for the day.
    const QString kritik = QStringLiteral("UPDATE Q_admin_c SET kritik = 1");
    // Twelve is more than ten, so a confirmation task dialog comes up; with no answer queued it
    // ends in Cancelled.
    QTest::newRow("more than 10, cancelled") << QStringList{} << kAdana << "" << "12" << QStringList{}
                                             << int(AddOutcome::Cancelled) << "10 dan Fazla Girdiniz" << "";
    // '1..' does not parse, so the add is refused with the quantity quoted in a message rather
    // than a dialog.
    QTest::newRow("quantity no number") << QStringList{} << kAdana << "" << "1.." << QStringList{}
                                        << int(AddOutcome::NotANumber) << ""
                                        << "Miktar '1..' geçerli bir sayı değil.";
    // What a scale, a label or a hostile keyboard may give: refused before
    // anything is worked out from it.
    QTest::newRow("quantity 1e308") << QStringList{} << kAdana << "" << "1e308" << QStringList{}
                                    << int(AddOutcome::NotANumber) << "" << "Miktar '1e308' geçerli bir sayı değil.";
    // NaN parses as a double but is refused the same way as text.
    QTest::newRow("quantity NaN") << QStringList{} << kAdana << "" << "NaN" << QStringList{}
                                  << int(AddOutcome::NotANumber) << "" << "Miktar 'NaN' geçerli bir sayı değil.";
    // One million passes the largest quantity a line holds, 999.999,999, so the add is OutOfRange
    // with that limit quoted.
    QTest::newRow("quantity past a line's") << QStringList{} << kAdana << "" << "1000000" << QStringList{}
                                            << int(AddOutcome::OutOfRange) << ""
                                            << "Girilen Değer En Fazla 999.999,999 Olabilir: 1000000";
    // An empty product name gives the product-choice dialog and NoProduct.
    QTest::newRow("no product") << QStringList{} << "" << "" << "1" << QStringList{} << int(AddOutcome::NoProduct)
                                << "Ürün Seçiniz " << "";
    // A fiy of "0", as the lookup gives it when no price is found, is refused with the zero-price
    // dialog.
    QTest::newRow("no price found") << QStringList{} << kAdana << "0" << "1" << QStringList{}
                                    << int(AddOutcome::ZeroPrice) << "Ürünün Satış Fiyatı Sıfır" << "";
    // At price level 2 the product's sfiyat2 is the price, so NULL there gives the same zero-price
    // refusal.
    QTest::newRow("no price at the hall's level")
        << QStringList{"UPDATE Q_Admin SET fiyattipi = 2", "UPDATE Q_ITEMS SET sfiyat2 = NULL WHERE KODU = 'I001'"}
        << kAdana << "" << "1" << QStringList{} << int(AddOutcome::ZeroPrice) << "Ürünün Satış Fiyatı Sıfır" << "";
    // Stock 1 with quantity 1 is refused. These cases and dailyLimit show an add goes through only
    // when at least 1 stays after it.
    QTest::newRow("sold out at 1") << QStringList{kritik, "UPDATE Q_ITEMS SET BGNSAT = 1 WHERE KODU = 'I001'"} << kAdana
                                   << "" << "1" << QStringList{} << int(AddOutcome::SoldOut) << "" << "Ürün Kalmadı";
    // 3 − 3 = 0 is below 1, so the add is refused.
    QTest::newRow("sold out by the quantity")
        << QStringList{kritik, "UPDATE Q_ITEMS SET BGNSAT = 3 WHERE KODU = 'I001'"} << kAdana << "" << "3"
        << QStringList{} << int(AddOutcome::SoldOut) << "" << "Ürün Kalmadı";
    // SFIYAT −1 makes the add ask the price through a password prompt; an answer of 0 refuses it
    // with no dialog or message.
    QTest::newRow("price asked and refused") << QStringList{"UPDATE Q_ITEMS SET SFIYAT = -1 WHERE KODU = 'I001'"}
                                             << kAdana << "" << "1" << QStringList{"0"}
                                             << int(AddOutcome::PriceRefused) << "" << "";
    const QString askedPrice = QStringLiteral("UPDATE Q_ITEMS SET SFIYAT = -1 WHERE KODU = 'I001'");
    // An asked price of 1e308 is refused before any total is worked out from it.
    QTest::newRow("price asked: 1e308") << QStringList{askedPrice} << kAdana << "" << "1" << QStringList{"1e308"}
                                        << int(AddOutcome::OutOfRange) << "" << "Girilen Değer Sayı Değil: 1e308";
    QTest::newRow("price asked: sixteen digits")
        << QStringList{askedPrice} << kAdana << "" << "1" << QStringList{"9999999999999999"}
        << int(AddOutcome::OutOfRange) << ""
        << "Girilen Değer En Fazla 999.999.999.999,99 Olabilir: 9999999999999999";
    // The price itself is in range, but 5 × 999999999999 passes the largest bill amount, so the
    // dialog about the total is shown instead of a message.
    QTest::newRow("a line total past the largest amount")
        << QStringList{askedPrice} << kAdana << "" << "5" << QStringList{"999999999999"} << int(AddOutcome::OutOfRange)
        << "Hesap Tutarı Çok Büyük " << "";
    QTest::newRow("priced 0, no fixed menu") << QStringList{"UPDATE Q_ITEMS SET SFIYAT = 0 WHERE KODU = 'I001'"}
                                             << kAdana << "" << "1" << QStringList{}
                                             << int(AddOutcome::ZeroUnitPrice) << "" << "";
    // aqua marks a prepaid hall, where a header subtotal of −50 is 50 of credit, short of the 260
    // line.
    QTest::newRow("prepaid hall, credit short")
        << QStringList{"UPDATE Q_Admin SET aqua = 1",
                       "UPDATE Q_master_table SET subtotal = -50, total = 0, waiter = 'Garson 1' WHERE Masa = '1'"}
        << kAdana << "" << "1" << QStringList{} << int(AddOutcome::NoCredit) << "KREDI YETERSIZ" << "";
}

// Runs the setup and queues the answers, then adds. It checks that nothing in the snapshot moved
// and that exactly the expected dialog or message was shown.
void TestAddLine::refusalsWriteNothing()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, urun);
    QFETCH(QString, fiy);
    QFETCH(QString, quantity);
    QFETCH(QStringList, passwords);
    QFETCH(int, outcome);
    QFETCH(QString, dialog);
    QFETCH(QString, message);

    OrderFixture t;
    for (const QString &sql : setup)
        t.exec(sql);
    for (const QString &p : passwords)
        t.f.prompts.passwordAnswers.enqueue(p);
    AddLineRequest r = t.request(kIzgara, urun, quantity);
    // Only a non-empty fiy overrides what the request carries from the lookup.
    if (!fiy.isEmpty())
        r.fiy = fiy;
    // Taken after the setup SQL, so only the add's own effect is compared.
    const Snapshot before = Snapshot::of(t);
    QCOMPARE(int(t.add(r).outcome), outcome);
    compareSnapshots(Snapshot::of(t), before);

    if (dialog.isEmpty()) {
        QVERIFY(t.f.prompts.taskDialogs.isEmpty());
    } else {
        QCOMPARE(t.f.prompts.taskDialogs.size(), 1);
        // Every refusal dialog in these rows has the title "D I K K A T".
        QCOMPARE(t.f.prompts.taskDialogs.first().title, QStringLiteral("D I K K A T"));
        QCOMPARE(t.f.prompts.taskDialogs.first().instruction, dialog);
    }
    QCOMPARE(t.f.prompts.messages, message.isEmpty() ? QStringList{} : QStringList{message});
    // One password prompt per queued answer was shown, and the first one carries code 501.
    QCOMPARE(t.f.prompts.passwordCodes.size(), int(passwords.size()));
    if (!passwords.isEmpty())
        QCOMPARE(t.f.prompts.passwordCodes.first(), 501);
}

// The same twelve as the cancelled row, now confirmed by the queued task answer, so the line is
// written with adet 12.
void TestAddLine::moreThanTenConfirmed()
{
    OrderFixture t;
    t.f.prompts.taskAnswers.enqueue(1); // "Devam Et Onaylıyorum"
    const AddLineResult r = t.add(t.request(kIzgara, kAdana, QStringLiteral("12")));
    QCOMPARE(r.outcome, AddOutcome::Added);
    // value(0) returns a default dialog if none was recorded, so the field comparisons fail
    // instead of reading past the list.
    const TaskDialog &d = t.f.prompts.taskDialogs.value(0);
    QCOMPARE(d.content, QStringLiteral("İşleme Devam Etmek istiyormusunuz ?"));
    QCOMPARE(d.expandedText, QStringLiteral("Devam Etmek İçin Onaylayınız"));
    QCOMPARE(d.buttons.size(), 2);
    QCOMPARE(d.buttons.at(0).caption, QStringLiteral("Devam Et Onaylıyorum"));
    QCOMPARE(d.buttons.at(1).caption, QStringLiteral("İşlemi İptal Et"));
    QCOMPARE(t.num(QStringLiteral("SELECT adet FROM Q_master_detay")), 12.0);
}

// Columns: setup SQL, product, quantity, portion and asked-price answers. Then come the options
// total left by the options window and the expected unit price, line total and stored name.
void TestAddLine::pricing_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("portion");
    QTest::addColumn<QStringList>("passwords");
    QTest::addColumn<double>("optionsSum");   // left by the options window
    QTest::addColumn<double>("bfiyat");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("name");

    const QString deneme = QStringLiteral("Deneme");
    // List price: 260 × 2 = 520.
    QTest::newRow("list price") << QStringList{} << kAdana << "2" << int(Portion::T) << QStringList{} << 0.0
                                << 260.0 << 520.0 << kAdana;
    // A zero quantity counts as one: 260 × 1 = 260.
    QTest::newRow("zero quantity counts one") << QStringList{} << kAdana << "0" << int(Portion::T) << QStringList{}
                                              << 0.0 << 260.0 << 260.0 << kAdana;
    // Portion D doubles the unit price, 10 → 20 × 2 = 40, and appends " D" to the name.
    QTest::newRow("double portion") << QStringList{kDenemeSql} << deneme << "2" << int(Portion::D) << QStringList{}
                                    << 0.0 << 20.0 << 40.0 << "Deneme D";
    // Bucuk is one and a half: 10 × 1.5 = 15, × 2 = 30, with the name suffix " 1.5".
    QTest::newRow("one and a half") << QStringList{kDenemeSql} << deneme << "2" << int(Portion::Bucuk)
                                    << QStringList{} << 0.0 << 15.0 << 30.0 << "Deneme 1.5";
    // The fixture's setting prices the small portion at 8 from Deneme's 10, with the name suffix "
    // A".
    QTest::newRow("small portion at azyuzde") << QStringList{kDenemeSql} << deneme << "1" << int(Portion::A)
                                              << QStringList{} << 0.0 << 8.0 << 8.0 << "Deneme A";
    // fiyattipi 2 takes sfiyat2, 12, in place of SFIYAT, 10.
    QTest::newRow("price level 2") << QStringList{kDenemeSql, "UPDATE Q_Admin SET fiyattipi = 2"} << deneme << "1"
                                   << int(Portion::T) << QStringList{} << 0.0 << 12.0 << 12.0 << deneme;
    // The options total is added to the unit price: 10 + 2.5 = 12.5, × 2 = 25.
    QTest::newRow("options on the list price") << QStringList{kDenemeSql} << deneme << "2" << int(Portion::T)
                                               << QStringList{} << 2.5 << 12.5 << 25.0 << deneme;
    // SFIYAT −1 asks the price; the answer 35 plus 5 of options gives 40.
    QTest::newRow("asked at sale, plus options") << QStringList{"UPDATE Q_ITEMS SET SFIYAT = -1 WHERE KODU = 'I001'"}
                                                 << kAdana << "1" << int(Portion::T) << QStringList{"35"} << 5.0
                                                 << 40.0 << 40.0 << kAdana;
    // An asked price typed with a decimal point is read as 12.5, so two units give 25.
    QTest::newRow("asked price typed with the point")
        << QStringList{"UPDATE Q_ITEMS SET SFIYAT = -1 WHERE KODU = 'I001'"} << kAdana << "2" << int(Portion::T)
        << QStringList{"12.5"} << 0.0 << 12.5 << 25.0 << kAdana;
    // A price below −1 is kept as it is, and the options total is neither added nor spent. That is
    // why the edttop check after the add is skipped for this row.
    QTest::newRow("below -1 keeps the price, no options")
        << QStringList{"UPDATE Q_ITEMS SET SFIYAT = -5 WHERE KODU = 'I001'"} << kAdana << "1" << int(Portion::T)
        << QStringList{} << 2.5 << -5.0 << -5.0 << kAdana;
    QTest::newRow("fixed menu priced 0") << QStringList{"UPDATE Q_ITEMS SET fixmenu = 1, SFIYAT = 0 WHERE KODU = 'I001'"}
                                         << kAdana << "1" << int(Portion::T) << QStringList{} << 0.0 << 0.0 << 0.0
                                         << kAdana;
    QTest::newRow("fixed menu with a price") << QStringList{"UPDATE Q_ITEMS SET fixmenu = 1 WHERE KODU = 'I001'"}
                                             << kAdana << "1" << int(Portion::T) << QStringList{} << 0.0 << 0.0
                                             << 0.0 << kAdana;
    // A Q_CONSTANT of 15 prices the table's first line at 15 in place of 260: 15 × 2 = 30.
    QTest::newRow("first line at the constant") << QStringList{"UPDATE Q_CONSTANT SET CONSTANT = 15"} << kAdana << "2"
                                                << int(Portion::T) << QStringList{} << 0.0 << 15.0 << 30.0 << kAdana;
    // A constant of −1 makes the table's first line free.
    QTest::newRow("first line free") << QStringList{"UPDATE Q_CONSTANT SET CONSTANT = -1"} << kAdana << "1"
                                     << int(Portion::T) << QStringList{} << 0.0 << 0.0 << 0.0 << kAdana;
    // The constant replaces the price after the portion is applied: Deneme D would be 20 but goes
    // in at 15, and the " D" suffix stays.
    QTest::newRow("constant after the portion")
        << QStringList{kDenemeSql, "UPDATE Q_CONSTANT SET CONSTANT = 15"} << deneme << "1" << int(Portion::D)
        << QStringList{} << 0.0 << 15.0 << 15.0 << "Deneme D";
    // A line already on the table means this add is not the first, so the list price 260 applies
    // despite the constant.
    QTest::newRow("constant only for the first line")
        << QStringList{"UPDATE Q_CONSTANT SET CONSTANT = 15",
                       "INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, adet, bfiyat, total) "
                       "VALUES ('SALON', '1', 'Çay', 1, 15, 15)"}
        << kAdana << "1" << int(Portion::T) << QStringList{} << 0.0 << 260.0 << 260.0 << kAdana;
}

// Adds one line per row and checks the result, the stored line and the name written to queue and
// journal. It also checks that the header grew by exactly the line total.
void TestAddLine::pricing()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, urun);
    QFETCH(QString, quantity);
    QFETCH(int, portion);
    QFETCH(QStringList, passwords);
    QFETCH(double, optionsSum);
    QFETCH(double, bfiyat);
    QFETCH(double, total);
    QFETCH(QString, name);

    OrderFixture t;
    for (const QString &sql : setup)
        t.exec(sql);
    for (const QString &p : passwords)
        t.f.prompts.passwordAnswers.enqueue(p);
    AddLineRequest r = t.request(kIzgara, urun, quantity);
    r.portion = Portion(portion);
    // Sets the options total as the options window would leave it; the add reads it from here and
    // is expected to spend it.
    t.options.edttop = optionsSum;
    const double headerBefore = t.headerTotal();

    const AddLineResult res = t.add(r);
    QCOMPARE(res.outcome, AddOutcome::Added);
    QCOMPARE(res.bfiyat, bfiyat);
    QCOMPARE(res.total, total);
    Query line(t.db(), QStringLiteral("SELECT ReceteAdi, bfiyat, total FROM Q_master_detay WHERE sil = :sil"));
    line.bind(QStringLiteral("sil"), double(res.sil)).exec();
    QVERIFY(line.next());
    QCOMPARE(line.text(QStringLiteral("ReceteAdi")), name);
    QCOMPARE(line.num(QStringLiteral("bfiyat")), bfiyat);
    QCOMPARE(line.num(QStringLiteral("total")), total);
    QCOMPARE(t.text(QStringLiteral("SELECT ReceteAdi FROM Q_master_delete")), name);
    QCOMPARE(t.text(QStringLiteral("SELECT URUN_ADI FROM Q_bugs")), name);
    // The header grows by the line total alone, whatever the price path was.
    QCOMPARE(t.headerTotal(), headerBefore + total);
    // The options' price is spent on this line only.
    if (bfiyat > -1)
        QCOMPARE(t.options.edttop, 0.0);
}

// The cover charge in kuv_tut goes into the subtotal with the first priced line only, and never
// into total.
void TestAddLine::coverChargeWithFirstPricedLineOnly()
{
    OrderFixture t;
    t.exec(QStringLiteral("UPDATE Q_master_table SET kuv_tut = 20, pax = 2 WHERE Masa = '1'"));
    QCOMPARE(t.add(t.request(kIzgara, kAdana, QStringLiteral("1"))).outcome, AddOutcome::Added);
    // Subtotal is 260 + 20 = 280, while total is the line alone, 260.
    QCOMPARE(t.headerSubtotal(), 280.0);
    QCOMPARE(t.headerTotal(), 260.0);
    QCOMPARE(t.add(t.request(kIzgara, QStringLiteral("Köfte"), QStringLiteral("1"))).outcome, AddOutcome::Added);
    // Köfte adds only its own price, 280 → 510, with no second charge, and total stays the sum of
    // the lines.
    QCOMPARE(t.headerSubtotal(), 510.0);
    QCOMPARE(t.headerTotal(), t.lineSum());
}

// In a prepaid hall a negative subtotal is credit. Each line draws it toward 0, and a line that
// would take it past 0 is refused.
void TestAddLine::prepaidCreditUsedUpToZero()
{
    OrderFixture t;
    t.exec(QStringLiteral("UPDATE Q_Admin SET aqua = 1"));
    t.exec(QStringLiteral("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, SFIYAT, URUN) VALUES ('T030', 'Otuz', 'Izgaralar', 30, 1)"));
    t.exec(QStringLiteral("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, SFIYAT, URUN) VALUES ('T020', 'Yirmi', 'Izgaralar', 20, 1)"));
    // −50 is 50 of credit; waiter is set so the header is a table already in use.
    t.exec(QStringLiteral("UPDATE Q_master_table SET subtotal = -50, waiter = 'Garson 1' WHERE Masa = '1'"));
    QCOMPARE(t.add(t.request(kIzgara, QStringLiteral("Otuz"), QStringLiteral("1"))).outcome, AddOutcome::Added);
    // −50 + 30 = −20.
    QCOMPARE(t.headerSubtotal(), -20.0);
    QCOMPARE(t.add(t.request(kIzgara, QStringLiteral("Yirmi"), QStringLiteral("1"))).outcome, AddOutcome::Added);
    // −20 + 20 = 0: using the credit up exactly is allowed.
    QCOMPARE(t.headerSubtotal(), 0.0);
    // With 0 left, another 20 is refused and only the two earlier lines remain.
    QCOMPARE(t.add(t.request(kIzgara, QStringLiteral("Yirmi"), QStringLiteral("1"))).outcome, AddOutcome::NoCredit);
    QCOMPARE(t.count(QStringLiteral("Q_master_detay")), qint64(2));
}

// Each row sets kritik and BGNSAT, adds the quantities in turn, and expects one outcome per add
// and the stock left at the end.
void TestAddLine::dailyLimit_data()
{
    QTest::addColumn<bool>("kritik");
    QTest::addColumn<double>("bgnsat");
    QTest::addColumn<QStringList>("quantities");
    QTest::addColumn<QList<int>>("outcomes");
    QTest::addColumn<double>("left");

    const int added = int(AddOutcome::Added);
    const int soldOut = int(AddOutcome::SoldOut);
    // 5 − 4 = 1 is allowed; then 1 − 1 = 0 is below 1 and refused, so 1 stays.
    QTest::newRow("5 less 4 leaves 1, then sold out") << true << 5.0 << QStringList{"4", "1"}
                                                      << QList<int>{added, soldOut} << 1.0;
    QTest::newRow("last unit of 3 (2 left plus one)") << true << 3.0 << QStringList{"2", "1"}
                                                      << QList<int>{added, soldOut} << 1.0;
    // Halves take 2 → 1.5 → 1; a third half would leave 0.5, so it is refused.
    QTest::newRow("fractions count") << true << 2.0 << QStringList{"0.5", "0.5", "0.5"}
                                     << QList<int>{added, added, soldOut} << 1.0;
    // BGNSAT 0 means no limit, and it is never counted down.
    QTest::newRow("0 is no limit") << true << 0.0 << QStringList{"9", "9"} << QList<int>{added, added} << 0.0;
    // Without kritik the stock is neither checked nor lowered: two adds of 4 both go through and 5
    // stays.
    QTest::newRow("not counted without kritik") << false << 5.0 << QStringList{"4", "4"} << QList<int>{added, added}
                                                << 5.0;
    QTest::newRow("sold out ignored without kritik") << false << 1.0 << QStringList{"1"} << QList<int>{added} << 1.0;
}

void TestAddLine::dailyLimit()
{
    QFETCH(bool, kritik);
    QFETCH(double, bgnsat);
    QFETCH(QStringList, quantities);
    QFETCH(QList<int>, outcomes);
    QFETCH(double, left);

    OrderFixture t;
    // Bound as values, because each row supplies different ones.
    Query(t.db(), QStringLiteral("UPDATE Q_admin_c SET kritik = :k")).bind(QStringLiteral("k"), kritik).exec();
    Query(t.db(), QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = :b WHERE KODU = 'I001'"))
        .bind(QStringLiteral("b"), bgnsat)
        .exec();
    for (int i = 0; i < quantities.size(); ++i)
        QCOMPARE(int(t.add(t.request(kIzgara, kAdana, quantities.at(i))).outcome), outcomes.at(i));
    QCOMPARE(t.num(QStringLiteral("SELECT BGNSAT FROM Q_ITEMS WHERE KODU = 'I001'")), left);
}

// An extra with a kodu gets its own line row under the main line's sil, and an extra without kodu
// lives only in the text. An unticked extra is ignored.
void TestAddLine::extrasShareTheLineId()
{
    OrderFixture t;
    AddLineRequest r = t.request(kIzgara, kAdana, QStringLiteral("1"));
    ExtraRow ketcap;
    ketcap.detay = QStringLiteral("Ketçap");
    ketcap.fyt = 2;
    ketcap.secc = true;
    ketcap.kodu = QStringLiteral("H001");
    ExtraRow acili;
    acili.detay = QStringLiteral("Acılı");
    acili.fyt = 0;
    acili.secc = true;
    ExtraRow unticked;
    unticked.detay = QStringLiteral("Soğansız");
    unticked.fyt = 5;
    unticked.kodu = QStringLiteral("H002");
    r.extras = {ketcap, acili, unticked};

    const AddLineResult res = t.add(r);
    QCOMPARE(res.outcome, AddOutcome::Added);
    // The ticked extras in order, each as " - name - 1"; Soğansız is unticked and absent.
    const QString text = QStringLiteral(" - Ketçap - 1 - Acılı - 1");
    // 260 + 2 for Ketçap; Acılı adds 0, and the unticked 5 is not counted.
    QCOMPARE(res.bfiyat, 262.0);

    Query lines(t.db(), QStringLiteral("SELECT sil, ReceteKodu, ReceteAdi, ozellik, bfiyat, adet, total, department "
                                       "FROM Q_master_detay ORDER BY QD_ID"));
    lines.exec();
    QVERIFY(lines.next()); // the stock extra comes first
    // The extra has the same sil as the main line, so one id covers both and SILME_NO ends at 1.
    QCOMPARE(lines.key(QStringLiteral("sil")), res.sil);
    QCOMPARE(lines.text(QStringLiteral("ReceteKodu")), QStringLiteral("H001"));
    QCOMPARE(lines.text(QStringLiteral("ReceteAdi")), text);
    QCOMPARE(lines.text(QStringLiteral("ozellik")), text);
    // The extra's price is already in the main line's bfiyat, so its own row carries 0.
    QCOMPARE(lines.num(QStringLiteral("bfiyat")), 0.0);
    QCOMPARE(lines.num(QStringLiteral("adet")), 1.0);
    QCOMPARE(lines.num(QStringLiteral("total")), 0.0);
    QCOMPARE(lines.text(QStringLiteral("department")), QStringLiteral("MUTFAK"));
    QVERIFY(lines.next());
    QCOMPARE(lines.key(QStringLiteral("sil")), res.sil);
    QCOMPARE(lines.text(QStringLiteral("ReceteKodu")), QStringLiteral("I001"));
    QCOMPARE(lines.text(QStringLiteral("ozellik")), text);
    QCOMPARE(lines.num(QStringLiteral("total")), 262.0);
    QVERIFY(!lines.next());
    // Only the main line is queued; the extras reach the queue through its ozellik text.
    QCOMPARE(t.count(QStringLiteral("Q_master_delete")), qint64(1));
    QCOMPARE(t.text(QStringLiteral("SELECT ozellik FROM Q_master_delete")), text);
    QCOMPARE(t.num(QStringLiteral("SELECT SILME_NO FROM Q_SETUP")), 1.0);
}

// Three ways an add with a ticked extra gets refused after the extras have been taken into
// account.
void TestAddLine::extrasEnterOnlyAnAddThatGoesThrough_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::newRow("price asked at sale, cancelled") << "price";
    QTest::newRow("prepaid hall without credit") << "credit";
    QTest::newRow("sold out while written") << "limit";
}

// A refused add leaves the ticked extras as they were: the next "Ekle"
// takes their text and price once, not twice.
void TestAddLine::extrasEnterOnlyAnAddThatGoesThrough()
{
    QFETCH(QString, refusal);
    OrderFixture t;
    AddLineRequest r = t.request(kIzgara, kAdana, QStringLiteral("1"));
    ExtraRow ketcap;
    ketcap.detay = QStringLiteral("Ketçap");
    ketcap.fyt = 2;
    ketcap.secc = true;
    r.extras = {ketcap};
    // Each branch sets up one refusal and the outcome it must give.
    AddOutcome refused = AddOutcome::Added;
    if (refusal == QLatin1String("price")) {
        // −1 asks the price at sale; the first answer, 0, refuses this add, and the second, 260,
        // serves the retry.
        r.fiy = QStringLiteral("-1");
        t.f.prompts.passwordAnswers << QStringLiteral("0") << QStringLiteral("260");
        refused = AddOutcome::PriceRefused;
    } else if (refusal == QLatin1String("credit")) {
        // A prepaid hall with no credit on the header.
        t.exec(QStringLiteral("UPDATE Q_Admin SET aqua = 1"));
        refused = AddOutcome::NoCredit;
    } else {
        t.exec(QStringLiteral("UPDATE Q_admin_c SET kritik = 1"));
        t.exec(QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = 5 WHERE KODU = 'I001'"));
        // Another terminal sells the rest between the check and the write.
        if (t.f.dbf.engine() == Engine::Sqlite) {
            // The trigger lowers the stock to 1 when the add inserts its queue row. The add must
            // see that during its own write and refuse, undoing everything; SQLite takes the
            // trigger body inline.
            t.db().execute(QStringLiteral("CREATE TRIGGER sell_out BEFORE INSERT ON Q_master_delete "
                                          "BEGIN UPDATE Q_ITEMS SET BGNSAT = 1 WHERE KODU = 'I001'; END"));
        } else {
            // A PostgreSQL trigger runs a function, so the function is created first and the
            // trigger below calls it.
            t.db().execute(QStringLiteral("CREATE FUNCTION sell_out() RETURNS trigger AS $$ BEGIN "
                                          "UPDATE Q_ITEMS SET BGNSAT = 1 WHERE KODU = 'I001'; RETURN NEW; END "
                                          "$$ LANGUAGE plpgsql"));
            t.db().execute(QStringLiteral("CREATE TRIGGER sell_out BEFORE INSERT ON Q_master_delete "
                                          "FOR EACH ROW EXECUTE FUNCTION sell_out()"));
        }
        refused = AddOutcome::SoldOut;
    }
    // After the refusal the options state is emptied: mmo1 blank, pnldeger "0" and edttop 0.
    QCOMPARE(t.add(r).outcome, refused);
    QCOMPARE(t.options.mmo1, QString());
    QCOMPARE(t.options.pnldeger, QStringLiteral("0"));
    QCOMPARE(t.options.edttop, 0.0);

    // Removes the cause of the refusal so the same request can go through.
    if (refusal == QLatin1String("credit"))
        t.exec(QStringLiteral("UPDATE Q_Admin SET aqua = 0"));
    if (refusal == QLatin1String("limit")) {
        // PostgreSQL's DROP TRIGGER names the table, while SQLite's form takes the trigger name
        // alone.
        t.db().execute(t.f.dbf.engine() == Engine::Sqlite ? QStringLiteral("DROP TRIGGER sell_out")
                                                          : QStringLiteral("DROP TRIGGER sell_out ON Q_master_delete"));
        t.exec(QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = 5 WHERE KODU = 'I001'"));
    }
    // The retry with the still-ticked extra gives 262 and one " - Ketçap - 1", so the refused add
    // left nothing behind in the request.
    const AddLineResult res = t.add(r);
    QCOMPARE(res.outcome, AddOutcome::Added);
    QCOMPARE(res.bfiyat, 262.0);
    QCOMPARE(t.text(QStringLiteral("SELECT ozellik FROM Q_master_detay")), QStringLiteral(" - Ketçap - 1"));
}

// A product with secenek = 1 opens the options window before the add; the choices made there price
// the line and can add a sub-item.
void TestAddLine::mandatoryOptionsWithSubItem()
{
    OrderFixture t;
    t.exec(QStringLiteral("UPDATE Q_ITEMS SET secenek = 1 WHERE KODU = 'I001'"));
    // The option Sos, priced 2.5 for I001.
    t.exec(QStringLiteral("INSERT INTO Q_ITEMS_DETAYX (receno, DETAY, FIYAT) VALUES ('I001', 'Sos', 2.5)"));
    // Ayran as a sub-item that can be picked in the window.
    t.exec(QStringLiteral("INSERT INTO Q_Items_D_Urun (KODU, ADI, GRUP) VALUES ('D001', 'Ayran', 'Izgaralar')"));

    // The options window as a person uses it: a note, the sauce ticked,
    // the drink picked, "Tamam".
    ProductOptions rules;
    QList<OptionsRequest> asked;
    // Records each request and drives ProductOptions as the window would: FormShow, then Tamam
    // with a note, option 0 ticked and Ayran picked.
    const OptionsWindow window = [&](const OptionsRequest &req, OptionsState &state) {
        asked << req;
        rules.FormShow(t.f.s, req, state);
        rules.Tamam(QStringLiteral("az pismis"), {0}, QStringLiteral("Ayran"), state);
    };
    const AddLineResult res = t.add(t.request(kIzgara, kAdana, QStringLiteral("2")), window);
    QCOMPARE(res.outcome, AddOutcome::Added);
    // The window opened once, for I001.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().KODU, QStringLiteral("I001"));
    // 260 + 2.5 for Sos.
    QCOMPARE(res.bfiyat, 262.5);
    // The sub-item gets its id before the main line, so its sil is lower and above 0.
    QVERIFY(res.subItemSil > 0 && res.subItemSil < res.sil);

    Query sub(t.db(), QStringLiteral("SELECT * FROM Q_master_detay WHERE sil = :sil"));
    sub.bind(QStringLiteral("sil"), double(res.subItemSil)).exec();
    QVERIFY(sub.next());
    // The sub-item row has its own department, BAR, the main product's name in ozellik, a price of
    // 0 and the main line's quantity, 2.
    QCOMPARE(sub.text(QStringLiteral("ReceteKodu")), QStringLiteral("D001"));
    QCOMPARE(sub.text(QStringLiteral("ReceteAdi")), QStringLiteral("Ayran"));
    QCOMPARE(sub.text(QStringLiteral("department")), QStringLiteral("BAR"));
    QCOMPARE(sub.text(QStringLiteral("ozellik")), kAdana);
    QCOMPARE(sub.num(QStringLiteral("bfiyat")), 0.0);
    QCOMPARE(sub.num(QStringLiteral("total")), 0.0);
    QCOMPARE(sub.num(QStringLiteral("adet")), 2.0);
    QCOMPARE(sub.text(QStringLiteral("waiter")), QStringLiteral("Garson 1"));
    Query subQueue(t.db(), QStringLiteral("SELECT * FROM Q_master_delete WHERE sil = :sil"));
    subQueue.bind(QStringLiteral("sil"), double(res.subItemSil)).exec();
    QVERIFY(subQueue.next());
    QCOMPARE(subQueue.text(QStringLiteral("department")), QStringLiteral("BAR"));
    // articel_id 1 for the sub-item, against 2 for a main line in addWritesEveryRow.
    QCOMPARE(subQueue.integer(QStringLiteral("articel_id")), 1);
    QCOMPARE(subQueue.text(QStringLiteral("ozellik")), kAdana);
    QCOMPARE(subQueue.text(QStringLiteral("gndr")), QStringLiteral("gonder"));

    Query main(t.db(), QStringLiteral("SELECT ozellik FROM Q_master_detay WHERE sil = :sil"));
    main.bind(QStringLiteral("sil"), double(res.sil)).exec();
    QVERIFY(main.next());
    // The main line's ozellik is the note followed by the ticked option. The header total checked
    // next is 262.5 × 2 = 525.
    QCOMPARE(main.text(QStringLiteral("ozellik")), QStringLiteral("az pismis Sos"));
    // The sub-item adds nothing to the bill.
    QCOMPARE(t.headerTotal(), 525.0);
    // Two ids were given out, one for the sub-item and one for the line.
    QCOMPARE(t.num(QStringLiteral("SELECT SILME_NO FROM Q_SETUP")), 2.0);
}

// A sub-item picked for a line that is then refused, here for lack of credit in a prepaid hall, is
// not written either, and subItemSil stays 0.
void TestAddLine::subItemGoesWithItsLine()
{
    OrderFixture t;
    t.exec(QStringLiteral("UPDATE Q_ITEMS SET secenek = 1 WHERE KODU = 'I001'"));
    t.exec(QStringLiteral("INSERT INTO Q_Items_D_Urun (KODU, ADI, GRUP) VALUES ('D001', 'Ayran', 'Izgaralar')"));
    // A prepaid hall with no credit on the header.
    t.exec(QStringLiteral("UPDATE Q_Admin SET aqua = 1"));
    ProductOptions rules;
    const OptionsWindow window = [&](const OptionsRequest &req, OptionsState &state) {
        rules.FormShow(t.f.s, req, state);
        rules.Tamam(QString(), {}, QStringLiteral("Ayran"), state);
    };
    const Snapshot before = Snapshot::of(t);
    const AddLineResult res = t.add(t.request(kIzgara, kAdana, QStringLiteral("1")), window);
    QCOMPARE(res.outcome, AddOutcome::NoCredit);
    QCOMPARE(res.subItemSil, qint64(0));
    compareSnapshots(Snapshot::of(t), before);
}

// A complimentary item from the options window: a password prompt comes up, then the line goes in
// at 0.
void TestAddLine::complimentaryLineAddedAtZero()
{
    OrderFixture t;
    t.exec(QStringLiteral("UPDATE Q_ITEMS SET secenek = 1 WHERE KODU = 'I001'"));
    // The answer to the password prompt IkramIsle shows; the code the prompt used is checked
    // below.
    t.f.prompts.passwordAnswers.enqueue(QStringLiteral("9999"));
    ProductOptions rules;
    bool closed = false;
    const OptionsWindow window = [&](const OptionsRequest &req, OptionsState &state) {
        rules.FormShow(t.f.s, req, state);
        // IkramIsle reports whether it closed the window.
        closed = rules.IkramIsle(t.f.s, state);
    };
    const AddLineResult res = t.add(t.request(kIzgara, kAdana, QStringLiteral("1")), window);
    QVERIFY(closed);
    QCOMPARE(t.f.prompts.passwordCodes, QList<int>{1111});
    QCOMPARE(res.outcome, AddOutcome::Added);
    QCOMPARE(res.bfiyat, 0.0);
    QCOMPARE(t.headerTotal(), 0.0);
    // The earliest journal row is the complimentary one, with the quantity in the name; the add's
    // own row makes two in all.
    QCOMPARE(t.text(QStringLiteral("SELECT sebep FROM Q_bugs ORDER BY S_ID")), QStringLiteral("Urun Ikram"));
    QCOMPARE(t.text(QStringLiteral("SELECT URUN_ADI FROM Q_bugs ORDER BY S_ID")), QStringLiteral("Adana Kebap Adet: 1"));
    QCOMPARE(t.text(QStringLiteral("SELECT deta FROM Q_bugs ORDER BY S_ID")), QStringLiteral("Özellik Ekle"));
    QCOMPARE(t.count(QStringLiteral("Q_bugs")), qint64(2));
}

// Rows: the department set for Izgaralar, and whether a kitchen-screen row must follow.
void TestAddLine::kitchenScreen_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<bool>("screenRow");
    // Only departments starting with uppercase SCREEN get a row; the match is case-sensitive and
    // anchored at the start.
    QTest::newRow("SCREEN1") << "SCREEN1" << true;
    QTest::newRow("SCREEN alone") << "SCREEN" << true;
    QTest::newRow("KITCHEN") << "KITCHEN" << false;
    QTest::newRow("screen in lower case") << "screen2" << false;
    QTest::newRow("SCREEN further in") << "XSCREEN" << false;
}

void TestAddLine::kitchenScreen()
{
    QFETCH(QString, department);
    QFETCH(bool, screenRow);
    OrderFixture t;
    Query(t.db(), QStringLiteral("UPDATE Q_Admin_Second SET DEPARTMENT = :d WHERE GRUP = 'Izgaralar'"))
        .bind(QStringLiteral("d"), department)
        .exec();
    // pnldeger and mmo1 differ, and the screen row's ozellik takes mmo1's text.
    t.options.pnldeger = QStringLiteral("x");
    t.options.mmo1 = QStringLiteral("acılı");
    AddLineRequest r = t.request(kIzgara, kAdana, QStringLiteral("3"));
    r.portion = Portion::D;
    // The active waiter goes into the screen row's garson.
    t.f.s.ctx.aktif_garson = QStringLiteral("Ayşe");
    QCOMPARE(t.add(r).outcome, AddOutcome::Added);

    Query q(t.db(), QStringLiteral("SELECT * FROM Q_Pda_screen"));
    q.exec();
    // next() is false when no row was written, which is the expected result for the other
    // departments.
    QCOMPARE(q.next(), screenRow);
    if (!screenRow)
        return;
    // The screen row's name carries the portion suffix, and department and PRNT_PATH both hold the
    // department.
    QCOMPARE(q.text(QStringLiteral("ReceteAdi")), QStringLiteral("Adana Kebap D"));
    QCOMPARE(q.text(QStringLiteral("hall_name")), QStringLiteral("SALON"));
    QCOMPARE(q.text(QStringLiteral("masa")), QStringLiteral("1"));
    QCOMPARE(q.text(QStringLiteral("department")), department);
    QCOMPARE(q.text(QStringLiteral("PRNT_PATH")), department);
    QCOMPARE(q.num(QStringLiteral("adet")), 3.0);
    QCOMPARE(q.text(QStringLiteral("ozellik")), QStringLiteral("acılı"));
    QCOMPARE(q.text(QStringLiteral("garson")), QStringLiteral("Ayşe"));
    QVERIFY(!q.next());
}

// r.mars writes a Q_mars row beside the line, with the plain product name and no portion suffix.
void TestAddLine::heldItemWrittenWithItsLine()
{
    OrderFixture t;
    // With both option fields set to RESERVE, the line's and queue row's ozellik read RESERVE.
    t.options.pnldeger = QStringLiteral("RESERVE");
    t.options.mmo1 = QStringLiteral("RESERVE");
    AddLineRequest r = t.request(kIzgara, kAdana, QStringLiteral("2"));
    r.mars = true;
    r.portion = Portion::D;
    QCOMPARE(t.add(r).outcome, AddOutcome::Added);
    Query q(t.db(), QStringLiteral("SELECT hall_name, Masa, MADI, adet FROM Q_mars"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.text(QStringLiteral("hall_name")), QStringLiteral("SALON"));
    QCOMPARE(q.text(QStringLiteral("Masa")), QStringLiteral("1"));
    QCOMPARE(q.text(QStringLiteral("MADI")), kAdana);
    QCOMPARE(q.num(QStringLiteral("adet")), 2.0);
    QVERIFY(!q.next());
    QCOMPARE(t.text(QStringLiteral("SELECT ozellik FROM Q_master_detay")), QStringLiteral("RESERVE"));
    QCOMPARE(t.text(QStringLiteral("SELECT ozellik FROM Q_master_delete")), QStringLiteral("RESERVE"));

    // A held line that is refused is not held either.
    t.exec(QStringLiteral("UPDATE Q_admin_c SET kritik = 1"));
    // Stock 1 refuses the same held add, and Q_mars keeps only its first row.
    t.exec(QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = 1 WHERE KODU = 'I001'"));
    QCOMPARE(t.add(r).outcome, AddOutcome::SoldOut);
    QCOMPARE(t.count(QStringLiteral("Q_mars")), qint64(1));
}

// A database error in the add's last write rolls back every earlier write and leaves no
// transaction open.
void TestAddLine::databaseErrorUndoesTheAdd()
{
    OrderFixture t;
    t.exec(QStringLiteral("UPDATE Q_admin_c SET kritik = 1"));
    t.exec(QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = 5 WHERE KODU = 'I001'"));
    // SCREEN1 makes the add write a kitchen-screen row, which is its last write.
    t.exec(QStringLiteral("UPDATE Q_Admin_Second SET DEPARTMENT = 'SCREEN1' WHERE GRUP = 'Izgaralar'"));
    // The kitchen-screen row is the last thing written; make it fail.
    t.db().execute(QStringLiteral("DROP TABLE Q_Pda_screen"));
    // A partial snapshot of only what the add would change, because Snapshot::of would count the
    // dropped screen table.
    const Snapshot before = [&] {
        Snapshot s;
        s.lines = t.count(QStringLiteral("Q_master_detay"));
        s.queue = t.count(QStringLiteral("Q_master_delete"));
        s.journal = t.count(QStringLiteral("Q_bugs"));
        s.silmeNo = t.num(QStringLiteral("SELECT SILME_NO FROM Q_SETUP"));
        s.bgnsat = t.num(QStringLiteral("SELECT BGNSAT FROM Q_ITEMS WHERE KODU = 'I001'"));
        s.total = t.headerTotal();
        return s;
    }();
    // The DbError comes out of add as an exception, not as an outcome.
    bool thrown = false;
    try {
        t.add(t.request(kIzgara, kAdana, QStringLiteral("1")));
    } catch (const DbError &) {
        thrown = true;
    }
    QVERIFY(thrown);
    // The transaction was ended and not left open for the next add.
    QVERIFY(!t.db().inTransaction());
    QCOMPARE(t.count(QStringLiteral("Q_master_detay")), before.lines);
    QCOMPARE(t.count(QStringLiteral("Q_master_delete")), before.queue);
    QCOMPARE(t.count(QStringLiteral("Q_bugs")), before.journal);
    QCOMPARE(t.num(QStringLiteral("SELECT SILME_NO FROM Q_SETUP")), before.silmeNo);
    // BGNSAT stays 5, so the stock decrement was rolled back with the rest.
    QCOMPARE(t.num(QStringLiteral("SELECT BGNSAT FROM Q_ITEMS WHERE KODU = 'I001'")), before.bgnsat);
    QCOMPARE(t.headerTotal(), before.total);
}

// With no active waiter, the line and journal take the header's waiter, and the header's waiter
// fields and arrival time are left as they were.
void TestAddLine::lineWaiterFallsBackToTheHeader()
{
    OrderFixture t;
    t.exec(QStringLiteral("UPDATE Q_master_table SET waiter = 'Mehmet', waipwd = '2222', gelissaat = '11:30:00' "
                          "WHERE Masa = '1'"));
    // An empty active waiter is what makes the add use the header's waiter.
    t.f.s.ctx.aktif_garson.clear();
    QCOMPARE(t.add(t.request(kIzgara, kAdana, QStringLiteral("1"))).outcome, AddOutcome::Added);
    QCOMPARE(t.text(QStringLiteral("SELECT waiter FROM Q_master_detay")), QStringLiteral("Mehmet"));
    QCOMPARE(t.text(QStringLiteral("SELECT garson FROM Q_bugs")), QStringLiteral("Mehmet"));
    // An existing header is not stamped again.
    QCOMPARE(t.text(QStringLiteral("SELECT waipwd FROM Q_master_table WHERE Masa = '1'")), QStringLiteral("2222"));
    QCOMPARE(t.text(QStringLiteral("SELECT gelissaat FROM Q_master_table WHERE Masa = '1'")), QStringLiteral("11:30:00"));
}


// The table was closed and its header removed while order entry stood open
// on it (a hall that opens tables ad hoc): whatever path adds the line, no
// line, queue row or journal row is written without its header, and the
// person is told.
void TestAddLine::addWithoutItsTableWritesNothing_data()
{
    // Three ways a line is added: the Ekle button, the quick sale grid, and the repeat and
    // favourites shortcuts.
    QTest::addColumn<QString>("path");
    QTest::newRow("Ekle") << QStringLiteral("ekle");
    QTest::newRow("quick sale") << QStringLiteral("hizli");
    QTest::newRow("repeat and favourites") << QStringLiteral("shortcut");
}

void TestAddLine::addWithoutItsTableWritesNothing()
{
    QFETCH(QString, path);
    OrderFixture t;
    // Built before the header goes, as the open order entry would still hold it.
    const AddLineRequest r = t.request(kIzgara, kAdana, QStringLiteral("1"));
    t.exec(QStringLiteral("DELETE FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '1'"));
    const qint64 silmeNo = qint64(t.num(QStringLiteral("SELECT SILME_NO FROM Q_SETUP")));
    // The same noTableText serves as the message for the refused Ekle and as the message of the
    // DbError the other two paths throw.
    const QString told = noTableText(QStringLiteral("SALON"), QStringLiteral("1"));

    if (path == QLatin1String("ekle")) {
        // The Ekle path returns NoTable and tells the person in one message.
        QCOMPARE(t.add(r).outcome, AddOutcome::NoTable);
        QCOMPARE(t.f.prompts.messages, QStringList{told});
    } else {
        try {
            if (path == QLatin1String("hizli")) {
                // A product row as the quick sale grid would hold it.
                FastSaleRow row{.KODU = QStringLiteral("I001"), .ADI = kAdana, .GRUP = kIzgara,
                                .CATEGORY = QStringLiteral("Yiyecek"), .DEPARTMENT = QStringLiteral("MUTFAK"),
                                .SFIYAT = 260, .MALIYET = 110};
                h_adetClick(t.f.s, row, QStringLiteral("1"), std::nullopt, QDate());
            } else {
                ShortcutLine line{.ReceteKodu = QStringLiteral("I001"), .ReceteAdi = kAdana,
                                  .department = QStringLiteral("MUTFAK"), .bfiyat = 260, .adet = 1, .total = 260};
                writeShortcutLine(t.f.s, line);
            }
            // Reached only if neither call threw.
            QFAIL("an add without its table must be refused");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), told);
        }
    }
    // Every path ends with no open transaction, no rows in the three tables and an unchanged
    // SILME_NO.
    QVERIFY(!t.db().inTransaction());
    QCOMPARE(t.count(QStringLiteral("Q_master_detay")), qint64(0));
    QCOMPARE(t.count(QStringLiteral("Q_master_delete")), qint64(0));
    QCOMPARE(t.count(QStringLiteral("Q_bugs")), qint64(0));
    QCOMPARE(qint64(t.num(QStringLiteral("SELECT SILME_NO FROM Q_SETUP"))), silmeNo);
}

// A note longer than its column and a NUL typed in it are stored the same
// on both engines, instead of one storing them and the other refusing the
// whole add.
void TestAddLine::longTextsAndNulAreStoredAlikeOnBothEngines()
{
    OrderFixture t;
    // SCREEN1, so the kitchen-screen row is written and checked too.
    t.exec(QStringLiteral("UPDATE Q_Admin_Second SET DEPARTMENT = 'SCREEN1' WHERE GRUP = 'Izgaralar'"));
    // A NUL in the middle, and far more than 200 characters in all.
    const QString note = QStringLiteral("az") + QChar(u'\0') + QStringLiteral("pişmiş ") + QString(300, u'ş');
    t.options.pnldeger = note;
    t.options.mmo1 = note;
    AddLineRequest r = t.request(kIzgara, kAdana, QStringLiteral("1"));
    r.portion = Portion::D;
    QCOMPARE(t.add(r).outcome, AddOutcome::Added);
    // Both engines drop the NUL and keep the first 200 characters, in all three tables.
    const QString stored = (QStringLiteral("azpişmiş ") + QString(300, u'ş')).left(200);
    QCOMPARE(t.text(QStringLiteral("SELECT ozellik FROM Q_master_detay")), stored);
    QCOMPARE(t.text(QStringLiteral("SELECT ozellik FROM Q_master_delete")), stored);
    QCOMPARE(t.text(QStringLiteral("SELECT ozellik FROM Q_Pda_screen")), stored);
    // The name column still gets its portion suffix.
    QCOMPARE(t.text(QStringLiteral("SELECT ReceteAdi FROM Q_master_delete")), kAdana + QStringLiteral(" D"));
}

// A lookup that fails is no price of 0: "Ürünün Satış Fiyatı Sıfır" would
// send the waiter to the price settings for a product whose price is there.
void TestAddLine::failedPriceLookupIsNoZeroPrice()
{
    OrderFixture t;
    // With the products table renamed, the lookup's query fails.
    t.db().execute(QStringLiteral("ALTER TABLE Q_ITEMS RENAME TO Q_ITEMS_AWAY"));
    // The failure comes out as DbError, not as a price "0", which add would refuse as ZeroPrice.
    QVERIFY_THROWS_EXCEPTION(DbError, lookupPrice(t.db(), jux::test::kHall, kIzgara, kAdana, QStringLiteral("0")));
}

// Order entry hands the add the product row its price lookup read, so that
// the add does not read it again before its questions. What changed in the
// row between the choice and "Ekle" is what the add works with: the
// transaction reads the row again.
void TestAddLine::productRowHandedOverFromTheLookup_data()
{
    // Columns: SQL run before the lookup, SQL run between the lookup and Ekle, then the outcome,
    // unit price, mal and the stock left on the product.
    QTest::addColumn<QStringList>("before");  // before the lookup
    QTest::addColumn<QStringList>("since");   // between the lookup and "Ekle"
    QTest::addColumn<int>("outcome");
    QTest::addColumn<double>("bfiyat");
    QTest::addColumn<double>("mal");
    QTest::addColumn<double>("bgnsat");       // left on the product
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("message");

    const QString kritik = QStringLiteral("UPDATE Q_admin_c SET kritik = 1");
    // Two at 260 with cost 110 give mal 220; there is no limit.
    QTest::newRow("unchanged") << QStringList{} << QStringList{} << int(AddOutcome::Added) << 260.0 << 220.0 << 0.0
                               << "" << "";
    // Cost changed to 100 after the lookup gives mal 100 × 2 = 200, so the add works from a fresh
    // read of the row.
    QTest::newRow("cost changed") << QStringList{} << QStringList{"UPDATE Q_ITEMS SET MALIYET = 100 WHERE KODU = 'I001'"}
                                  << int(AddOutcome::Added) << 260.0 << 200.0 << 0.0 << "" << "";
    // A limit of 5 set after the lookup is counted: 5 − 2 = 3.
    QTest::newRow("limit set since") << QStringList{kritik}
                                     << QStringList{"UPDATE Q_ITEMS SET BGNSAT = 5 WHERE KODU = 'I001'"}
                                     << int(AddOutcome::Added) << 260.0 << 220.0 << 3.0 << "" << "";
    // A limit lifted to 0 after the lookup is no limit, and the stock stays 0.
    QTest::newRow("limit lifted since") << QStringList{kritik, "UPDATE Q_ITEMS SET BGNSAT = 5 WHERE KODU = 'I001'"}
                                        << QStringList{"UPDATE Q_ITEMS SET BGNSAT = 0 WHERE KODU = 'I001'"}
                                        << int(AddOutcome::Added) << 260.0 << 220.0 << 0.0 << "" << "";
    // 2 − 2 = 0 is below 1, so the add is sold out, with a message and no dialog.
    QTest::newRow("sold out since") << QStringList{kritik, "UPDATE Q_ITEMS SET BGNSAT = 5 WHERE KODU = 'I001'"}
                                    << QStringList{"UPDATE Q_ITEMS SET BGNSAT = 2 WHERE KODU = 'I001'"}
                                    << int(AddOutcome::SoldOut) << 0.0 << 0.0 << 2.0 << "" << "Ürün Kalmadı";
    QTest::newRow("made a fixed menu since") << QStringList{}
                                             << QStringList{"UPDATE Q_ITEMS SET fixmenu = 1 WHERE KODU = 'I001'"}
                                             << int(AddOutcome::Added) << 0.0 << 220.0 << 0.0 << "" << "";
    // A product deleted since the lookup gives NoProduct and the product-choice dialog.
    QTest::newRow("removed since") << QStringList{} << QStringList{"DELETE FROM Q_ITEMS WHERE KODU = 'I001'"}
                                   << int(AddOutcome::NoProduct) << 0.0 << 0.0 << 0.0 << "Ürün Seçiniz " << "";
}

void TestAddLine::productRowHandedOverFromTheLookup()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, since);
    QFETCH(int, outcome);
    QFETCH(double, bfiyat);
    QFETCH(double, mal);
    QFETCH(double, bgnsat);
    QFETCH(QString, dialog);
    QFETCH(QString, message);

    OrderFixture t;
    for (const QString &sql : before)
        t.exec(sql);
    AddLineRequest r = t.request(kIzgara, kAdana, QStringLiteral("2"));
    // The lookup's product row, read with the terminal's lblpcadi, travels on the request into the
    // add.
    r.product = lookupPrice(t.db(), jux::test::kHall, kIzgara, kAdana, QStringLiteral("0"), t.f.s.ctx.lblpcadi)->product;
    QVERIFY(r.product);
    for (const QString &sql : since)
        t.exec(sql);
    // Taken after the "since" changes, so a refusal is compared against them.
    const Snapshot unchanged = Snapshot::of(t);

    const AddLineResult res = t.add(r);
    QCOMPARE(int(res.outcome), outcome);
    if (res.outcome == AddOutcome::Added) {
        QCOMPARE(t.num(QStringLiteral("SELECT bfiyat FROM Q_master_detay")), bfiyat);
        QCOMPARE(t.num(QStringLiteral("SELECT mal FROM Q_master_detay")), mal);
        // The header total is two units of the line's price.
        QCOMPARE(t.headerTotal(), bfiyat * 2);
        QCOMPARE(t.count(QStringLiteral("Q_master_delete")), qint64(1));
        QCOMPARE(t.count(QStringLiteral("Q_bugs")), qint64(1));
    } else {
        compareSnapshots(Snapshot::of(t), unchanged);
    }
    // With the product gone there is no BGNSAT left to read.
    if (res.outcome != AddOutcome::NoProduct)
        QCOMPARE(t.num(QStringLiteral("SELECT BGNSAT FROM Q_ITEMS WHERE KODU = 'I001'")), bgnsat);
    if (dialog.isEmpty()) {
        QVERIFY(t.f.prompts.taskDialogs.isEmpty());
    } else {
        QCOMPARE(t.f.prompts.taskDialogs.size(), 1);
        QCOMPARE(t.f.prompts.taskDialogs.first().instruction, dialog);
    }
    QCOMPARE(t.f.prompts.messages, message.isEmpty() ? QStringList{} : QStringList{message});
}

// The options window may stay open for a while; a daily limit the back
// office sets meanwhile counts for the line added when it closes.
void TestAddLine::limitSetWhileOptionsAreOpenIsTaken()
{
    OrderFixture t;
    t.exec(QStringLiteral("UPDATE Q_admin_c SET kritik = 1"));
    t.exec(QStringLiteral("UPDATE Q_ITEMS SET secenek = 1 WHERE KODU = 'I001'"));
    // The window changes the limit while it is open, as the back office would.
    const OptionsWindow window = [&](const OptionsRequest &, OptionsState &) {
        t.exec(QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = 5 WHERE KODU = 'I001'"));
    };
    QCOMPARE(t.add(t.request(kIzgara, kAdana, QStringLiteral("2")), window).outcome, AddOutcome::Added);
    // 5 − 2 = 3: the limit set while the window was open was applied.
    QCOMPARE(t.num(QStringLiteral("SELECT BGNSAT FROM Q_ITEMS WHERE KODU = 'I001'")), 3.0);
}

// Creates a QCoreApplication and runs the private slots as test cases.
QTEST_GUILESS_MAIN(TestAddLine)
#include "tst_add_line.moc"
