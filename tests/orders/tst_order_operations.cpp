// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The operations beside the full add: price lookup, quick sale, taking a
// queued line back, waste, saving without printing, and the options rules.
#include "core/db/query.h"
#include "order_test_support.h"
#include "orders/order_exits.h"
#include "orders/price_lookup.h"
#include "orders/product_options.h"
#include "orders/quick_sale.h"
#include "orders/take_back.h"
#include "orders/zayi.h"

#include <QtTest>

using namespace jux;
using jux::test::OrderFixture;

namespace {
// Group and product names used by most tests of this file.
const QString kIzgara = QStringLiteral("Izgaralar");
const QString kAdana = QStringLiteral("Adana Kebap");
} // namespace

class TestOrderOperations : public QObject
{
    Q_OBJECT

private slots:
    void priceLookup_data();
    void priceLookup();
    void quickSaleFind_data();
    void quickSaleFind();
    void quickSaleWritesAnOrdinaryLine();
    void quickSaleTakesTheDepartmentOfItsRow();
    void takeBackWholeLine();
    void takeBackRestoresDailyLimit();
    void takeBackLeavesRefundRows();
    void takeBackPartOfALine();
    void takeBackRefusesALineBeingSent();
    void wasteBooking();
    void wasteWithoutQuantityOrProduct_data();
    void wasteWithoutQuantityOrProduct();
    void kaydetMarksSentAndEmptiesQueue();
    void optionsListsSharedFirst();
    void optionsTamam_data();
    void optionsTamam();
    void optionsIkram();
    void headerTotalsFollowTheLines();
};

void TestOrderOperations::priceLookup_data()
{
    // Each row runs its SQL on the fixture, then looks up the price of a product in a group for
    // the fixture's hall, passing "5" as last argument.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("grup");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<QString>("fiy");
    QTest::addColumn<QString>("kodu");

    QTest::newRow("level 1") << QStringList{} << kIzgara << kAdana << "260" << "I001";
    // fiyattipi 2 selects the second price, 290 instead of 260.
    QTest::newRow("level 2") << QStringList{"UPDATE Q_Admin SET fiyattipi = 2"} << kIzgara << kAdana << "290" << "I001";
    // A price of 0 comes back formatted as "0.00".
    QTest::newRow("priced 0") << QStringList{"UPDATE Q_ITEMS SET SFIYAT = 0 WHERE KODU = 'I001'"} << kIzgara << kAdana
                              << "0.00" << "I001";
    // A negative price passes through as "-1", unlike 0.
    QTest::newRow("typed at sale") << QStringList{"UPDATE Q_ITEMS SET SFIYAT = -1 WHERE KODU = 'I001'"} << kIzgara
                                   << kAdana << "-1" << "I001";
    // A product outside the asked group gives "0" and an empty code.
    QTest::newRow("other group") << QStringList{} << QStringLiteral("Çorbalar") << kAdana << "0" << "";
    QTest::newRow("not sold") << QStringList{"UPDATE Q_ITEMS SET URUN = 0 WHERE KODU = 'I001'"} << kIzgara << kAdana
                              << "0" << "";
    // Level 3 with a NULL price gives an empty price but still the code.
    QTest::newRow("no price at the hall's level") << QStringList{"UPDATE Q_Admin SET fiyattipi = 3",
                                                                 "UPDATE Q_ITEMS SET sfiyat3 = NULL WHERE KODU = 'I001'"}
                                                  << kIzgara << kAdana << "" << "I001";
    // An unknown level leaves the price as the "5" passed in.
    QTest::newRow("unknown level keeps the last") << QStringList{"UPDATE Q_Admin SET fiyattipi = 7"} << kIzgara
                                                  << kAdana << "5" << "I001";
}

void TestOrderOperations::priceLookup()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, grup);
    QFETCH(QString, urun);
    QFETCH(QString, fiy);
    QFETCH(QString, kodu);
    OrderFixture t;
    for (const QString &sql : setup)
        t.exec(sql);
    const std::optional<PriceLookup> p = lookupPrice(t.db(), jux::test::kHall, grup, urun, QStringLiteral("5"));
    QVERIFY(p);
    QCOMPARE(p->fiy, fiy);
    QCOMPARE(p->KODU, kodu);
    // Product "0" gives no result at all.
    QVERIFY(!lookupPrice(t.db(), jux::test::kHall, grup, QStringLiteral("0"), QStringLiteral("5")));
}

void TestOrderOperations::quickSaleFind_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("kodu");
    QTest::newRow("number") << "2" << "D001";
    // Leading zeros are ignored when matching a quick-sale number, "0003" finding D003.
    QTest::newRow("leading zeros") << "0003" << "D003";
    // A 13-digit number is matched through SATNO.
    QTest::newRow("barcode-sized number") << "8690000000011" << "T013";
    QTest::newRow("unknown number") << "99" << "";
    // A non-number or an empty code finds nothing.
    QTest::newRow("not a number") << "AB12" << "";
    QTest::newRow("empty") << "" << "";
}

void TestOrderOperations::quickSaleFind()
{
    QFETCH(QString, code);
    QFETCH(QString, kodu);
    OrderFixture t;
    t.exec(QStringLiteral("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, SFIYAT, URUN, SATNO) "
                          "VALUES ('T013', 'Barkodlu', 'İçecekler', 5, 1, 8690000000011)"));
    const std::optional<FastSaleRow> row = findFastSale(t.db(), code);
    QCOMPARE(row ? row->KODU : QString(), kodu);
}

void TestOrderOperations::quickSaleWritesAnOrdinaryLine()
{
    OrderFixture t;
    // adi_ed 5 appears as adisyon in the journal row.
    t.f.s.ctx.adi_ed = 5;
    const std::optional<FastSaleRow> ayran = findFastSale(t.db(), QStringLiteral("2"));
    QVERIFY(ayran);
    const EntryHeaderValues header{QStringLiteral("Garson 1"), QStringLiteral("2222"), QStringLiteral("11:59:00")};
    // 1.5 at 25 gives 37.5, the total checked on the line, its queue row and the header.
    const AddLineResult r = h_adetClick(t.f.s, *ayran, QStringLiteral("1.5"), header, QDate(2026, 12, 12));
    QCOMPARE(r.outcome, AddOutcome::Added);

    Query line(t.db(), QStringLiteral("SELECT * FROM Q_master_detay"));
    line.exec();
    QVERIFY(line.next());
    QCOMPARE(line.key(QStringLiteral("sil")), r.sil);
    QCOMPARE(line.text(QStringLiteral("ReceteKodu")), QStringLiteral("D001"));
    QCOMPARE(line.text(QStringLiteral("ReceteAdi")), QStringLiteral("Ayran"));
    QCOMPARE(line.text(QStringLiteral("categori")), QStringLiteral("İçecek"));
    QCOMPARE(line.text(QStringLiteral("department")), QStringLiteral("BAR"));
    QCOMPARE(line.text(QStringLiteral("fatura")), QStringLiteral("KDV20"));
    QCOMPARE(line.text(QStringLiteral("waiter")), QStringLiteral("Garson 1"));
    QCOMPARE(line.num(QStringLiteral("bfiyat")), 25.0);
    QCOMPARE(line.num(QStringLiteral("adet")), 1.5);
    QCOMPARE(line.num(QStringLiteral("total")), 37.5);
    QCOMPARE(line.num(QStringLiteral("mal")), 12.0);
    // sip_time 12:00:00 comes from the fixture clock, not from the 11:59:00 arrival time passed in
    // the header values.
    QCOMPARE(line.text(QStringLiteral("sip_time")), QStringLiteral("12:00:00"));
    QCOMPARE(line.flag(QStringLiteral("yaz")), false);

    Query queue(t.db(), QStringLiteral("SELECT * FROM Q_master_delete"));
    queue.exec();
    QVERIFY(queue.next());
    QCOMPARE(queue.key(QStringLiteral("sil")), r.sil);
    // The queue row waits to be sent ("gonder") and the line is not yet printed.
    QCOMPARE(queue.text(QStringLiteral("gndr")), QStringLiteral("gonder"));
    QCOMPARE(queue.integer(QStringLiteral("articel_id")), 3);
    QCOMPARE(queue.num(QStringLiteral("total")), 37.5);

    Query header2(t.db(), QStringLiteral("SELECT * FROM Q_master_table WHERE Masa = '1'"));
    header2.exec();
    QVERIFY(header2.next());
    QCOMPARE(header2.num(QStringLiteral("total")), 37.5);
    QCOMPARE(header2.num(QStringLiteral("subtotal")), 37.5);
    QCOMPARE(header2.text(QStringLiteral("waiter")), QStringLiteral("Garson 1"));
    QCOMPARE(header2.text(QStringLiteral("waipwd")), QStringLiteral("2222"));
    QCOMPARE(header2.text(QStringLiteral("gelissaat")), QStringLiteral("11:59:00"));
    QCOMPARE(header2.date(QStringLiteral("today")), QDate(2026, 12, 12));

    QCOMPARE(t.text(QStringLiteral("SELECT sebep FROM Q_bugs")), QStringLiteral("Ekle"));
    QCOMPARE(t.num(QStringLiteral("SELECT ADET FROM Q_bugs")), 1.5);
    QCOMPARE(t.num(QStringLiteral("SELECT adisyon FROM Q_bugs")), 5.0);
    // The quick sale writes no Q_Pda_screen row.
    QCOMPARE(t.count(QStringLiteral("Q_Pda_screen")), qint64(0));

    // No daily limit on this path.
    t.exec(QStringLiteral("UPDATE Q_admin_c SET kritik = 1"));
    // With kritik on and BGNSAT 1, adding 1 still succeeds and BGNSAT stays at 1.
    t.exec(QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = 1 WHERE KODU = 'D001'"));
    QCOMPARE(h_adetClick(t.f.s, *ayran, QStringLiteral("1"), header, {}).outcome, AddOutcome::Added);
    QCOMPARE(t.num(QStringLiteral("SELECT BGNSAT FROM Q_ITEMS WHERE KODU = 'D001'")), 1.0);
    // "1.." is refused as NotANumber and adds no line.
    QCOMPARE(h_adetClick(t.f.s, *ayran, QStringLiteral("1.."), header, {}).outcome, AddOutcome::NotANumber);
    QCOMPARE(t.count(QStringLiteral("Q_master_detay")), qint64(2));
    // A label whose kilograms no line holds is told and adds nothing.
    QCOMPARE(h_adetClick(t.f.s, *ayran, QStringLiteral("9999999.500"), header, {}).outcome, AddOutcome::OutOfRange);
    QCOMPARE(t.f.prompts.messages.constLast(), QStringLiteral("Girilen Değer En Fazla 999.999,999 Olabilir: 9999999.500"));
    QCOMPARE(t.count(QStringLiteral("Q_master_detay")), qint64(2));
}

void TestOrderOperations::quickSaleTakesTheDepartmentOfItsRow()
{
    // findFastSale takes DEPARTMENT from the inserted Q_Admin_Second row, and h_adetClick writes
    // it on both the line and its queue row.
    OrderFixture t;
    // The quick-sale view names another department for drinks than this
    // hall's menu does.
    t.exec(QStringLiteral("INSERT INTO Q_Admin_Second (hall_name, GRUP, DEPARTMENT, articel_id) "
                          "VALUES ('BAHCE', 'İçecekler', 'AABAR', 1)"));
    const std::optional<FastSaleRow> ayran = findFastSale(t.db(), QStringLiteral("2"));
    QVERIFY(ayran);
    QCOMPARE(ayran->DEPARTMENT, QStringLiteral("AABAR"));
    const EntryHeaderValues header{QStringLiteral("Garson 1"), QStringLiteral("2222"), QStringLiteral("11:59:00")};
    QCOMPARE(h_adetClick(t.f.s, *ayran, QStringLiteral("1"), header, {}).outcome, AddOutcome::Added);
    QCOMPARE(t.text(QStringLiteral("SELECT department FROM Q_master_detay")), QStringLiteral("AABAR"));
    QCOMPARE(t.text(QStringLiteral("SELECT department FROM Q_master_delete")), QStringLiteral("AABAR"));
}

void TestOrderOperations::takeBackWholeLine()
{
    OrderFixture t;
    QCOMPARE(t.add(t.request(kIzgara, kAdana, QStringLiteral("2"))).outcome, AddOutcome::Added);
    AddLineRequest withExtra = t.request(kIzgara, QStringLiteral("Köfte"), QStringLiteral("1"));
    ExtraRow x;
    x.detay = QStringLiteral("Ekmek");
    x.secc = true;
    x.kodu = QStringLiteral("H001");
    withExtra.extras = {x};
    QCOMPARE(t.add(withExtra).outcome, AddOutcome::Added);
    // 2 × 260 for Adana is 520; Köfte with its Ekmek extra brings the header to 750.
    QCOMPARE(t.headerTotal(), 750.0);

    const QList<QueueRow> queue = readQueue(t.db(), jux::test::kHall, QStringLiteral("1"));
    QCOMPARE(queue.size(), 2);
    QCOMPARE(queue.at(0).ReceteAdi, kAdana);

    // Köfte with its extra line goes; Adana stays.
    QVERIFY(cxGrid1DBTableView1DblClick(t.f.s, queue.at(1).QT_ID));
    QCOMPARE(t.count(QStringLiteral("Q_master_detay")), qint64(1));
    QCOMPARE(t.count(QStringLiteral("Q_master_delete")), qint64(1));
    QCOMPARE(t.headerTotal(), 520.0);
    QCOMPARE(t.headerSubtotal(), 520.0);

    QVERIFY(cxGrid1DBTableView1DblClick(t.f.s, queue.at(0).QT_ID));
    QCOMPARE(t.count(QStringLiteral("Q_master_detay")), qint64(0));
    QCOMPARE(t.count(QStringLiteral("Q_master_delete")), qint64(0));
    QCOMPARE(t.headerTotal(), 0.0);
    // No journal row for a line taken back.
    QCOMPARE(t.count(QStringLiteral("Q_bugs")), qint64(2));
    // Gone already: nothing more happens.
    QVERIFY(!cxGrid1DBTableView1DblClick(t.f.s, queue.at(0).QT_ID));
    QCOMPARE(t.headerTotal(), 0.0);
}

void TestOrderOperations::takeBackRestoresDailyLimit()
{
    OrderFixture t;
    t.exec(QStringLiteral("UPDATE Q_admin_c SET kritik = 1"));
    // With kritik on, BGNSAT 5 drops to 3 after adding 2 and returns to 5 when the line is taken
    // back.
    t.exec(QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = 5 WHERE KODU = 'I001'"));
    QCOMPARE(t.add(t.request(kIzgara, kAdana, QStringLiteral("2"))).outcome, AddOutcome::Added);
    QCOMPARE(t.num(QStringLiteral("SELECT BGNSAT FROM Q_ITEMS WHERE KODU = 'I001'")), 3.0);
    const QList<QueueRow> queue = readQueue(t.db(), jux::test::kHall, QStringLiteral("1"));
    QVERIFY(cxGrid1DBTableView1DblClick(t.f.s, queue.at(0).QT_ID));
    QCOMPARE(t.num(QStringLiteral("SELECT BGNSAT FROM Q_ITEMS WHERE KODU = 'I001'")), 5.0);
}

void TestOrderOperations::takeBackLeavesRefundRows()
{
    OrderFixture t;
    // A printed line (yaz 1) whose queue row is a refund (iade 1): take-back is refused and
    // quantity and header stay.
    t.exec(QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, sil, yaz) "
                          "VALUES ('SALON', '1', 'I001', 'Adana Kebap', 2, 260, 520, 9, 1)"));
    t.exec(QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteKodu, ReceteAdi, adet, sil, iade) "
                          "VALUES ('SALON', '1', 'I001', 'Adana Kebap', 1, 9, 1)"));
    t.exec(QStringLiteral("UPDATE Q_master_table SET total = 520, subtotal = 520 WHERE Masa = '1'"));
    const QList<QueueRow> queue = readQueue(t.db(), jux::test::kHall, QStringLiteral("1"));
    QCOMPARE(queue.size(), 1);
    QVERIFY(!cxGrid1DBTableView1DblClick(t.f.s, queue.at(0).QT_ID));
    QCOMPARE(t.num(QStringLiteral("SELECT adet FROM Q_master_detay")), 2.0);
    QCOMPARE(t.headerTotal(), 520.0);
}

void TestOrderOperations::takeBackPartOfALine()
{
    OrderFixture t;
    // A line of 3 whose queue row asks for 1 (another part was printed).
    t.exec(QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, mal, sil) "
                          "VALUES ('SALON', '1', 'I001', 'Adana Kebap', 3, 260, 780, 330, 4)"));
    t.exec(QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteKodu, ReceteAdi, adet, sil, gndr) "
                          "VALUES ('SALON', '1', 'I001', 'Adana Kebap', 1, 4, 'gonder')"));
    t.exec(QStringLiteral("UPDATE Q_master_table SET total = 780, subtotal = 780 WHERE Masa = '1'"));
    const QList<QueueRow> queue = readQueue(t.db(), jux::test::kHall, QStringLiteral("1"));
    // Taking back the queue row's 1 leaves the line at 2: total 2 × 260 = 520 and cost 330 / 3 × 2
    // = 220; the queue row ends at 2, matching the line.
    QVERIFY(cxGrid1DBTableView1DblClick(t.f.s, queue.at(0).QT_ID));
    Query line(t.db(), QStringLiteral("SELECT adet, total, mal FROM Q_master_detay"));
    line.exec();
    QVERIFY(line.next());
    QCOMPARE(line.num(QStringLiteral("adet")), 2.0);
    QCOMPARE(line.num(QStringLiteral("total")), 520.0);
    QCOMPARE(line.num(QStringLiteral("mal")), 220.0);
    QCOMPARE(t.num(QStringLiteral("SELECT adet FROM Q_master_delete")), 2.0);
    QCOMPARE(t.headerTotal(), 520.0);
}

// Another terminal's send has claimed the row and is printing it: the
// kitchen will get the line, so it stays on the bill.
void TestOrderOperations::takeBackRefusesALineBeingSent()
{
    OrderFixture t;
    QCOMPARE(t.add(t.request(kIzgara, kAdana, QStringLiteral("2"))).outcome, AddOutcome::Added);
    const QList<QueueRow> queue = readQueue(t.db(), jux::test::kHall, QStringLiteral("1"));
    QCOMPARE(queue.size(), 1);
    // A gndr other than "gonder" marks the row as claimed by another send.
    t.exec(QStringLiteral("UPDATE Q_master_delete SET gndr = '@OTHER'"));

    QVERIFY(!cxGrid1DBTableView1DblClick(t.f.s, queue.at(0).QT_ID));
    // Exactly one message, and line, queue row and header are unchanged.
    QCOMPARE(t.f.prompts.messages, QStringList{QStringLiteral("Bu ürün şu anda mutfağa gönderiliyor; geri alınamaz.")});
    QCOMPARE(t.count(QStringLiteral("Q_master_detay")), qint64(1));
    QCOMPARE(t.count(QStringLiteral("Q_master_delete")), qint64(1));
    QCOMPARE(t.num(QStringLiteral("SELECT adet FROM Q_master_delete")), 2.0);
    QCOMPARE(t.headerTotal(), 520.0);

    // Once the claim is given back (the printer failed), the row waits again.
    t.exec(QStringLiteral("UPDATE Q_master_delete SET gndr = 'gonder'"));
    QVERIFY(cxGrid1DBTableView1DblClick(t.f.s, queue.at(0).QT_ID));
    QCOMPARE(t.count(QStringLiteral("Q_master_delete")), qint64(0));
    // Once gndr is "gonder" again the take-back succeeds and shows no further message.
    QCOMPARE(t.f.prompts.messages.size(), 1);
}

void TestOrderOperations::wasteBooking()
{
    OrderFixture t;
    t.exec(QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1' WHERE Masa = '1'"));
    // Minced meat counted in half units.
    t.exec(QStringLiteral("UPDATE Q_ITEMS SET BIRIMAGR = 0.5 WHERE KODU = 'H002'"));
    // The password prompt is asked with code 9990 and answered "9999".
    t.f.prompts.passwordAnswers.enqueue(QStringLiteral("9999"));
    QCOMPARE(zayi(t.f.s, kIzgara, kAdana, QStringLiteral("2"), QDate(2026, 12, 12)), ZayiOutcome::Written);
    QCOMPARE(t.f.prompts.passwordCodes, QList<int>{9990});

    Query z(t.db(), QStringLiteral("SELECT * FROM Q_Items_zayi"));
    z.exec();
    QVERIFY(z.next());
    QCOMPARE(z.text(QStringLiteral("Saat")), QStringLiteral("12:00:00"));
    QCOMPARE(z.text(QStringLiteral("Islem")), QStringLiteral("Zayi"));
    QCOMPARE(z.date(QStringLiteral("tarih")), QDate(2026, 12, 12));
    QCOMPARE(z.text(QStringLiteral("StokKodu")), QStringLiteral("I001"));
    QCOMPARE(z.text(QStringLiteral("StokAdi")), kAdana);
    QCOMPARE(z.text(QStringLiteral("Grup")), kIzgara);
    QCOMPARE(z.text(QStringLiteral("department")), QStringLiteral("MUTFAK"));
    // One waste row for the product: 2 at 260 gives 520, cost 220.
    QCOMPARE(z.num(QStringLiteral("BIRIMMIK")), 1.0);
    QCOMPARE(z.num(QStringLiteral("Adet")), 2.0);
    QCOMPARE(z.num(QStringLiteral("Fiyat")), 260.0);
    QCOMPARE(z.num(QStringLiteral("Tutar")), 520.0);
    QCOMPARE(z.num(QStringLiteral("Maliyet")), 220.0);
    QCOMPARE(z.flag(QStringLiteral("urun")), true);
    QCOMPARE(z.text(QStringLiteral("waiter")), QStringLiteral("Garson 1"));
    QVERIFY(!z.next());

    Query m(t.db(), QStringLiteral("SELECT * FROM Q_Items_mov"));
    m.exec();
    QVERIFY(m.next());
    QCOMPARE(m.text(QStringLiteral("Islem")), QStringLiteral("Zayi"));
    QCOMPARE(m.date(QStringLiteral("tarih")), QDate(2026, 12, 12));
    // One movement row for the raw material H002 instead of the product.
    QCOMPARE(m.text(QStringLiteral("StokKodu")), QStringLiteral("H002"));
    QCOMPARE(m.text(QStringLiteral("StokAdi")), QStringLiteral("Kıyma"));
    QCOMPARE(m.text(QStringLiteral("Grup")), QStringLiteral("Hammadde"));
    QCOMPARE(m.text(QStringLiteral("department")), QStringLiteral("MUTFAK"));
    QCOMPARE(m.text(QStringLiteral("Olcu")), QStringLiteral("Kg"));
    // BIRIMAGR 0.5 is written with a comma, "0,5"; Adet and Zayi are 0.4, twice the unit amount
    // 0.2.
    QCOMPARE(m.text(QStringLiteral("Birim")), QStringLiteral("0,5"));
    QCOMPARE(m.num(QStringLiteral("BIRIMMIK")), 0.2);
    QCOMPARE(m.num(QStringLiteral("Adet")), 0.4);
    QCOMPARE(m.num(QStringLiteral("Zayi")), 0.4);
    QCOMPARE(m.num(QStringLiteral("Fiyat")), 450.0);
    QCOMPARE(m.num(QStringLiteral("Tutar")), 900.0);
    QVERIFY(!m.next());
    // Waste leaves the table and the journal alone.
    QCOMPARE(t.count(QStringLiteral("Q_master_detay")), qint64(0));
    QCOMPARE(t.count(QStringLiteral("Q_bugs")), qint64(0));
}

void TestOrderOperations::wasteWithoutQuantityOrProduct_data()
{
    // Each row books waste with a product, quantity and password answer; asked tells whether the
    // password prompt was reached.
    QTest::addColumn<QString>("urun");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("asked");

    // A zero or unreadable quantity, or a missing or unknown product, ends before the password is
    // asked.
    QTest::newRow("quantity 0") << kAdana << "0" << "9999" << int(ZayiOutcome::NothingToBook) << false;
    QTest::newRow("quantity no number") << kAdana << "1.." << "9999" << int(ZayiOutcome::NothingToBook) << false;
    QTest::newRow("no product") << "" << "2" << "9999" << int(ZayiOutcome::NothingToBook) << false;
    QTest::newRow("unknown product") << "Yok" << "2" << "9999" << int(ZayiOutcome::NothingToBook) << false;
    // Answer "0" to the password is refused after asking once.
    QTest::newRow("code refused") << kAdana << "2" << "0" << int(ZayiOutcome::Refused) << true;
    // A quantity over the limit shows the over-range message and books nothing.
    QTest::newRow("a scale's reading no line holds")
        << kAdana << "9999999" << "9999" << int(ZayiOutcome::NothingToBook) << false;
}

void TestOrderOperations::wasteWithoutQuantityOrProduct()
{
    QFETCH(QString, urun);
    QFETCH(QString, quantity);
    QFETCH(QString, password);
    QFETCH(int, outcome);
    QFETCH(bool, asked);
    OrderFixture t;
    t.f.prompts.passwordAnswers.enqueue(password);
    // The outcome is compared as int since the data column holds an int.
    QCOMPARE(int(zayi(t.f.s, kIzgara, urun, quantity, {})), outcome);
    QCOMPARE(t.f.prompts.passwordCodes.size(), asked ? 1 : 0);
    QCOMPARE(t.count(QStringLiteral("Q_Items_zayi")), qint64(0));
    QCOMPARE(t.count(QStringLiteral("Q_Items_mov")), qint64(0));
    // Only the over-range row shows a message.
    QCOMPARE(t.f.prompts.messages,
             quantity == QLatin1String("9999999")
                 ? QStringList{QStringLiteral("Girilen Değer En Fazla 999.999,999 Olabilir: 9999999")}
                 : QStringList{});
}

void TestOrderOperations::kaydetMarksSentAndEmptiesQueue()
{
    OrderFixture t;
    QCOMPARE(t.add(t.request(kIzgara, kAdana, QStringLiteral("1"))).outcome, AddOutcome::Added);
    t.exec(QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteAdi, adet, iade) VALUES ('SALON', '1', 'İade', 1, 1)"));
    // Another table keeps its queue.
    t.exec(QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteAdi, adet, gndr) VALUES ('SALON', '2', 'Çay', 1, 'gonder')"));
    // "1 " with a trailing space still matches table 1: its queue rows, the refund row included,
    // are deleted and its lines marked yaz 1, while table 2's row stays.
    kaydetTable(t.db(), jux::test::kHall, QStringLiteral("1 "));
    QCOMPARE(t.num(QStringLiteral("SELECT count(*) FROM Q_master_delete WHERE masa = '1'")), 0.0);
    QCOMPARE(t.num(QStringLiteral("SELECT count(*) FROM Q_master_delete WHERE masa = '2'")), 1.0);
    QCOMPARE(t.num(QStringLiteral("SELECT min(yaz) FROM Q_master_detay WHERE masa = '1'")), 1.0);
}

void TestOrderOperations::optionsListsSharedFirst()
{
    OrderFixture t;
    // Shared option of another group and a sub-item of another group are added so the test shows
    // both left out.
    t.exec(QStringLiteral("INSERT INTO Q_ITEMS_ORTAK (OZELLIK, FIYAT, ADI) VALUES ('Bol Soslu', 1, 'Izgaralar')"));
    t.exec(QStringLiteral("INSERT INTO Q_ITEMS_ORTAK (OZELLIK, FIYAT, ADI) VALUES ('Başka', 1, 'Çorbalar')"));
    t.exec(QStringLiteral("INSERT INTO Q_ITEMS_DETAYX (receno, DETAY, FIYAT) VALUES ('I001', 'Pilavsız', 0)"));
    t.exec(QStringLiteral("INSERT INTO Q_ITEMS_DETAYX (receno, DETAY, FIYAT) VALUES ('I001', 'Acılı', 3)"));
    t.exec(QStringLiteral("INSERT INTO Q_Items_D_Urun (KODU, ADI, GRUP) VALUES ('D001', 'Ayran', 'Izgaralar')"));
    t.exec(QStringLiteral("INSERT INTO Q_Items_D_Urun (KODU, ADI, GRUP) VALUES ('D002', 'Çay', 'İçecekler')"));
    t.exec(QStringLiteral("UPDATE Q_master_table SET waiter = 'Mehmet' WHERE Masa = '1'"));

    OptionsState state;
    // edttop, pnldeger and mmo1 are seeded to see which FormShow resets: mmo1 is emptied, edttop
    // set to 0, pnldeger kept.
    state.edttop = 9;
    state.pnldeger = QStringLiteral("önceki");
    state.mmo1 = QStringLiteral("önceki");
    OptionsRequest req{jux::test::kHall, QStringLiteral("1"), kIzgara, kAdana, QStringLiteral("260"), QStringLiteral("1"),
                       QStringLiteral("I001")};
    ProductOptions rules;
    rules.FormShow(t.f.s, req, state);
    QStringList captions;
    for (const OptionRow &r : rules.rows())
        captions << r.caption;
    // The group's shared option comes first, then the product's own.
    QCOMPARE(captions, (QStringList{"Bol Soslu", "Acılı", "Pilavsız"}));
    QCOMPARE(rules.subItems().size(), 1);
    QCOMPARE(rules.subItems().first().ADI, QStringLiteral("Ayran"));
    // oz_garson comes from the table's waiter, not the session's.
    QCOMPARE(rules.oz_garson(), QStringLiteral("Mehmet"));
    QCOMPARE(state.mmo1, QString());
    QCOMPARE(state.edttop, 0.0);
    QCOMPARE(state.pnldeger, QStringLiteral("önceki"));

    // Without a product code the sum is left as it was.
    state.edttop = 9;
    // Without a product code only the shared row is listed and edttop keeps its 9.
    req.KODU.clear();
    rules.FormShow(t.f.s, req, state);
    QCOMPARE(rules.rows().size(), 1);
    QCOMPARE(state.edttop, 9.0);
}

void TestOrderOperations::optionsTamam_data()
{
    // ticked holds row indexes: 0 is the shared Sos, 1 is the product's Buz.
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("sum");
    QTest::addColumn<QString>("subItem");

    // The text is the note followed by each ticked caption after a blank, "az pismis" + " Sos" + "
    // Buz"; the sum is 2.5 + 0.
    QTest::newRow("note and two options") << "az pismis" << QList<int>{0, 1} << "Menu Secim" << "az pismis Sos Buz"
                                          << 2.5 << "";
    // With no note the text starts with the blank.
    QTest::newRow("no note starts with a blank") << "" << QList<int>{0, 1} << "Menu Secim" << " Sos Buz" << 2.5 << "";
    QTest::newRow("note only") << "az tuzlu" << QList<int>{} << "Menu Secim" << "az tuzlu" << 0.0 << "";
    // "Menu Secim" picks no sub-item; a name found among the sub-items becomes the sub-item, an
    // unknown one leaves none.
    QTest::newRow("sub-item picked") << "" << QList<int>{} << "Ayran" << "" << 0.0 << "Ayran";
    QTest::newRow("unknown sub-item") << "" << QList<int>{} << "Kola" << "" << 0.0 << "";
}

void TestOrderOperations::optionsTamam()
{
    QFETCH(QString, memo);
    QFETCH(QList<int>, ticked);
    QFETCH(QString, menu);
    QFETCH(QString, text);
    QFETCH(double, sum);
    QFETCH(QString, subItem);
    OrderFixture t;
    // The group's shared option comes first, the product's own after it.
    t.exec(QStringLiteral("INSERT INTO Q_ITEMS_ORTAK (OZELLIK, FIYAT, ADI) VALUES ('Sos', 2.5, 'Izgaralar')"));
    t.exec(QStringLiteral("INSERT INTO Q_ITEMS_DETAYX (receno, DETAY, FIYAT) VALUES ('I001', 'Buz', 0)"));
    t.exec(QStringLiteral("INSERT INTO Q_Items_D_Urun (KODU, ADI, GRUP) VALUES ('D001', 'Ayran', 'Izgaralar')"));
    OptionsState state;
    ProductOptions rules;
    rules.FormShow(t.f.s, {jux::test::kHall, QStringLiteral("1"), kIzgara, kAdana, QStringLiteral("260"),
                           QStringLiteral("2"), QStringLiteral("I001")}, state);
    rules.Tamam(memo, ticked, menu, state);
    QCOMPARE(state.mmo1, text);
    // pnldeger receives the same text as mmo1.
    QCOMPARE(state.pnldeger, text);
    QCOMPARE(state.edttop, sum);
    QCOMPARE(state.subItem ? state.subItem->item.ADI : QString(), subItem);
    if (state.subItem)
        QCOMPARE(state.subItem->ozellik, kAdana);
}

void TestOrderOperations::optionsIkram()
{
    OrderFixture t;
    OptionsState state;
    ProductOptions rules;
    rules.FormShow(t.f.s, {jux::test::kHall, QStringLiteral("1"), kIzgara, kAdana, QStringLiteral("260"),
                           QStringLiteral("2"), QStringLiteral("I001")}, state);
    // Answer "0" is refused: no ikram, sum still 0, no journal row.
    t.f.prompts.passwordAnswers.enqueue(QStringLiteral("0"));
    QVERIFY(!rules.IkramIsle(t.f.s, state));
    QVERIFY(!state.ikram);
    QCOMPARE(state.edttop, 0.0);
    QCOMPARE(t.count(QStringLiteral("Q_bugs")), qint64(0));

    t.f.prompts.passwordAnswers.enqueue(QStringLiteral("9999"));
    QVERIFY(rules.IkramIsle(t.f.s, state));
    QVERIFY(state.ikram);
    // Accepted, the sum becomes -260, the negated unit price, not multiplied by the quantity 2;
    // pnldeger goes to "0".
    QCOMPARE(state.edttop, -260.0);
    QCOMPARE(state.pnldeger, QStringLiteral("0"));
    // Both attempts ask the password with code 1111.
    QCOMPARE(t.f.prompts.passwordCodes, (QList<int>{1111, 1111}));
    QCOMPARE(t.text(QStringLiteral("SELECT URUN_ADI FROM Q_bugs")), QStringLiteral("Adana Kebap Adet: 2"));
    QCOMPARE(t.text(QStringLiteral("SELECT sebep FROM Q_bugs")), QStringLiteral("Urun Ikram"));
}

void TestOrderOperations::headerTotalsFollowTheLines()
{
    OrderFixture t;
    // A price of 12.35 makes the header sum fractional amounts.
    t.exec(QStringLiteral("UPDATE Q_ITEMS SET SFIYAT = 12.35 WHERE KODU = 'D002'"));
    QCOMPARE(t.add(t.request(kIzgara, kAdana, QStringLiteral("2"))).outcome, AddOutcome::Added);
    QCOMPARE(t.add(t.request(QStringLiteral("İçecekler"), QStringLiteral("Çay"), QStringLiteral("3"))).outcome,
             AddOutcome::Added);
    const std::optional<FastSaleRow> su = findFastSale(t.db(), QStringLiteral("3"));
    QVERIFY(su);
    // No header values are passed for this add.
    QCOMPARE(h_adetClick(t.f.s, *su, QStringLiteral("0.5"), std::nullopt, {}).outcome, AddOutcome::Added);
    const QList<QueueRow> queue = readQueue(t.db(), jux::test::kHall, QStringLiteral("1"));
    // Queue row 1 is Çay, 3 × 12.35 = 37.05; after it goes, 520 for Adana plus 5 for half a Su
    // leave 525, and the header matches the lines.
    QVERIFY(cxGrid1DBTableView1DblClick(t.f.s, queue.at(1).QT_ID));
    QCOMPARE(t.headerTotal(), t.lineSum());
    QCOMPARE(t.headerSubtotal(), t.lineSum());
    QCOMPARE(t.lineSum(), 525.0);
}

QTEST_GUILESS_MAIN(TestOrderOperations)
#include "tst_order_operations.moc"
