// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The split bill: a table settled in two parts, one with a discount, every
// row each settle books and its receipt byte for byte, the rest left open;
// the last lines settled free the table; taking lines in whole or in part;
// the discount; the refusals; the settle's own receipt where a register is
// configured, the table held while it prints and a retry standing on it.
#include "core/db/query.h"
#include "core/text/formats.h"
#include "domain/fiscal_handoff.h"
#include "domain/payable_limits.h"
#include "domain/servis_auto.h"
#include "domain/table_load.h"
#include "mainscreen/split_bill_opener.h"
#include "orders/split_bill_model.h"
#include "startup/password_pad_model.h"
#include "support/billed_table.h"
#include "support/printer_files.h"
#include "support/genius_stand_in.h"
#include "support/printout.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kNakit = QStringLiteral("NAKIT");
const QString kCard = QStringLiteral("KREDI KARTI");
const QString kChanged = QStringLiteral("Masadaki ürünler değişmiş, Lütfen bölünecek ürünleri tekrar seçiniz  !");

// Table 1 of SALON, bill 1 printed: a soup (60), a grill (260) and two
// ayran (2 x 25), waiter Garson 1, two covers; no fiscal register unless
// asked. The split bill is open on it and the hall's bill printer is a
// file of the test's folder.
struct SplitTable : BilledTable
{
    explicit SplitTable(bool withRegister = false) : BilledTable(withRegister)
    {
        setHallValue(db(), QStringLiteral("which_port"), billPrinter);
        model.FormShow();
    }

    // Takes line `index` of the table, typing `quantity` where the pad asks.
    void take(int index, const QString &quantity = QString())
    {
        if (!quantity.isNull())
            f.prompts.passwordAnswers << quantity;
        model.take(index);
    }
    SplitSettleResult settle(const QString &type)
    {
        model.chooseType(type);
        return model.hesapAl();
    }
    QList<QStringList> lines()
    {
        return rowsOf(db(), QStringLiteral("SELECT * FROM Q_master_detay WHERE masa = '1' ORDER BY QD_ID"),
                      {"ReceteKodu", "adet", "total", "mal"});
    }
    QStringList header()
    {
        return rowsOf(db(), QStringLiteral("SELECT * FROM Q_master_table WHERE Masa = '1'"),
                      {"waiter", "adisyaz", "Adsno", "total", "subtotal", "indtotal", "pax"})
            .value(0);
    }

    const QString billPrinter = printerFile(f.dbf, QStringLiteral("adisyon.prn"));
    SplitBillModel model{&f.s};
};

const QStringList kMoveColumns = {"adsno", "StokKodu", "Islem", "urun", "Adet", "Cikan", "Fiyat", "Tutar", "Maliyet",
                                  "HESNO", "HESADI", "hesgrup", "ack"};

} // namespace

class TestSplitBill : public QObject
{
    Q_OBJECT

private slots:
    void twoPartsOneWithDiscount();
    void lastLinesFreeTheTable();
    void takingLines_data();
    void takingLines();
    void discount_data();
    void discount();
    void refusals_data();
    void refusals();
    void changedLinesAreTakenAgain();
    void restMustCarryTheDiscount();
    void offeredTypes();
    void geniusWithoutTheLink();
    void geniusPartGoesToGenius3();
    void geniusPartNotExported();
    void registerGetsTheSettlesOwnReceipt();
    void retryStandsOnThePrintedReceipt();
    void openerRefusesWhileARegisterIsConfigured();
};

// The table settled in two parts, the first with a discount of 5: each a
// bill of its own, booked row by row under its new number; each receipt
// byte for byte; the table open with what is left.
void TestSplitBill::twoPartsOneWithDiscount()
{
    SplitTable t;
    Database &db = t.db();

    // The soup whole, one of the two ayran; 85 less 5.
    t.take(0);
    t.take(2, QStringLiteral("1"));
    t.f.prompts.numberAnswers << QStringLiteral("5");
    t.model.indirim();
    QCOMPARE(t.model.sum(), 85.0);
    QCOMPARE(t.model.payable(), 80.0);
    QCOMPARE(t.f.prompts.passwordCodes, QList<int>{601});
    QCOMPARE(t.f.prompts.numberModes, QList<int>{15});
    SplitSettleResult r = t.settle(kNakit);
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(r.adisyon, 2);
    QVERIFY(!r.freed);
    QVERIFY(r.receipt && r.receipt->printed);
    QCOMPARE(t.told(), QStringList{});
    QCOMPARE(fileContents(t.billPrinter), expectedPrintout(QStringLiteral("orders/expected/split_receipt_discount.prn")));
    // The window starts the next part afresh.
    QVERIFY(t.model.rows().isEmpty());
    QVERIFY(t.model.odemetipi().isEmpty());
    QVERIFY(!t.model.discount());

    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_adisyon WHERE adisyon = 2"),
                    {"islem", "tutar", "ind", "servis", "pax", "kuver", "detay", "kasiyer", "garson", "hall_name", "masa",
                     "saat"}),
             (QList<QStringList>{{"islem=NAKIT", "tutar=80", "ind=5", "servis=0", "pax=1", "kuver=0", "detay=0",
                                  "kasiyer=Kasiyer 1", "garson=Garson 1", "hall_name=SALON", "masa=1", "saat=21:30:05"}}));
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_kasa_detay"),
                    {"HESADI", "Saat", "Detay", "Q_odemetipi", "Alacak", "Borc", "AADI", "ADEGIS"}),
             (QList<QStringList>{{"HESADI=Kasiyer 1", "Saat=21:30:05", "Detay=2.Adisyon", "Q_odemetipi=NAKIT",
                                  "Alacak=80", "Borc=0", "AADI=SALON", "ADEGIS=2"}}));
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Customer_details"),
                    {"HESNO", "HESADI", "Grup", "ads", "Detay", "Q_odemetipi", "Borc", "Alacak", "Garson", "Salon", "Pax",
                     "indirim"}),
             (QList<QStringList>{{"HESNO=SALON", "HESADI=SALON", "Grup=Kasa", "ads=2", "Detay=Pos Ödeme",
                                  "Q_odemetipi=NAKIT", "Borc=80", "Alacak=80", "Garson=Garson 1", "Salon=SALON", "Pax=1",
                                  "indirim=5"}}));
    // The discount's row and the settle's, both on the settle's number.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_bugs ORDER BY S_ID"),
                    {"sebep", "garson", "URUN_ADI", "ADET", "servis", "total", "deta", "adisyon", "masa"}),
             (QList<QStringList>{{"sebep=Indirim Tut.", "garson=Kasiyer 1", "URUN_ADI=", "ADET=80", "servis=80",
                                  "total=85", "deta=Indirim Tut.", "adisyon=2", "masa=1"},
                                 {"sebep=HESAP BÖLME", "garson=Kasiyer 1", "URUN_ADI=P.O.S.: SALON MasaNo:1", "ADET=0",
                                  "servis=0", "total=370", "deta=Toplam:80", "adisyon=2", "masa=1"}}));
    // 5 of 85 is 5.88 %, taken as 6 % off each line; the recipe's row too
    // carries the settle's number; each line's own waiter.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Items_mov ORDER BY S_ID"), kMoveColumns),
             (QList<QStringList>{
                 {"adsno=2", "StokKodu=C001", "Islem=Satış", "urun=1", "Adet=1", "Cikan=1", "Fiyat=60", "Tutar=56.4",
                  "Maliyet=15", "HESNO=SALON", "HESADI=SALON", "hesgrup=Kasa", "ack=Garson 1"},
                 {"adsno=2", "StokKodu=H001", "Islem=Satış", "urun=0", "Adet=1", "Cikan=0.08", "Fiyat=4.8", "Tutar=4.8",
                  "Maliyet=4.8", "HESNO=SALON", "HESADI=SALON", "hesgrup=Kasa", "ack="},
                 {"adsno=2", "StokKodu=D001", "Islem=Satış", "urun=1", "Adet=1", "Cikan=1", "Fiyat=25", "Tutar=23.5",
                  "Maliyet=8", "HESNO=SALON", "HESADI=SALON", "hesgrup=Kasa", "ack=Garson 1"}}));

    // The table: the soup gone, one ayran left, the totals recomputed, the
    // bill no longer the one printed; same waiter, covers and bill number.
    QCOMPARE(t.lines(), (QList<QStringList>{{"ReceteKodu=I001", "adet=1", "total=260", "mal=110"},
                                             {"ReceteKodu=D001", "adet=1", "total=25", "mal=8"}}));
    QCOMPARE(t.header(), (QStringList{"waiter=Garson 1", "adisyaz=0", "Adsno=1", "total=285", "subtotal=285",
                                      "indtotal=0", "pax=2"}));
    QCOMPARE(t.f.s.ctx.masano, QStringLiteral("1"));
    QCOMPARE(t.f.s.ctx.masadetay.size(), 2);
    QCOMPARE(t.f.s.ctx.toplam_ed, 285.0);

    // The grill by card, no discount: the next number, its own receipt.
    QFile::remove(t.billPrinter);
    printerFile(t.f.dbf, QStringLiteral("adisyon.prn"));
    t.take(0);
    r = t.settle(kCard);
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(r.adisyon, 3);
    QCOMPARE(fileContents(t.billPrinter), expectedPrintout(QStringLiteral("orders/expected/split_receipt_card.prn")));
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_adisyon WHERE islem IS NOT NULL ORDER BY adisyon"),
                    {"adisyon", "islem", "tutar", "ind"}),
             (QList<QStringList>{{"adisyon=2", "islem=NAKIT", "tutar=80", "ind=5"},
                                 {"adisyon=3", "islem=KREDI KARTI", "tutar=260", "ind=0"}}));
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_kasa_detay ORDER BY KAYIT_NO"), {"ADEGIS", "Alacak", "Q_odemetipi"}),
             (QList<QStringList>{{"ADEGIS=2", "Alacak=80", "Q_odemetipi=NAKIT"},
                                 {"ADEGIS=3", "Alacak=260", "Q_odemetipi=KREDI KARTI"}}));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE adsno = 3")), 2);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details WHERE ads = 3 AND indirim = 0")), 1);
    // The rest stays open: one ayran.
    QCOMPARE(t.lines(), (QList<QStringList>{{"ReceteKodu=D001", "adet=1", "total=25", "mal=8"}}));
    QCOMPARE(t.header(), (QStringList{"waiter=Garson 1", "adisyaz=0", "Adsno=1", "total=25", "subtotal=25",
                                      "indtotal=0", "pax=2"}));
    // The table's own bill is still to be paid.
    QVERIFY(!billClosed(db, 1));
}

// The last lines settled free the table: nothing of the evening stays on
// it, a discount given on the table included, and the panel shows no table.
void TestSplitBill::lastLinesFreeTheTable()
{
    SplitTable t;
    t.leaveWorkingRows();
    // An amount off the whole table, which no line is left to carry.
    t.run(QStringLiteral("UPDATE Q_master_table SET manindyuz = 20, indtotal = 20, subtotal = 350 WHERE Masa = '1'"));
    masa_yenile(t.f.s);
    t.take(0);
    t.take(1);
    t.take(2, QStringLiteral("2"));
    QCOMPARE(t.model.payable(), 370.0);
    const SplitSettleResult r = t.settle(kCard);
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QVERIFY(r.freed);
    t.checkFreed();
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' AND indtotal = 0 "
                                    "AND manindyuz = 0")), 1);
    QCOMPARE(t.count(QStringLiteral("SELECT Alacak AS n FROM Q_kasa_detay WHERE ADEGIS = 2")), 370);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE adsno = 2 AND urun = 1")), 3);
}

// A line of quantity 1 goes whole without asking; any other line for the
// quantity typed on the password pad (601), its cost in proportion; a
// quantity above the line's or not above 0 takes nothing without a word;
// no number takes nothing and is told.
void TestSplitBill::takingLines_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("taken");   // adet, toplam, mal; empty: nothing
    QTest::addColumn<QStringList>("left");    // the line once the part is settled; empty: gone
    QTest::addColumn<QString>("told");        // the pad's refusal, if any

    QTest::newRow("two of five") << "2" << QStringList{"2", "20", "8"} << QStringList{"adet=3", "total=30", "mal=12"}
                                 << QString();
    QTest::newRow("all five") << "5" << QStringList{"5", "50", "20"} << QStringList{} << QString();
    QTest::newRow("two and a half") << "2.5" << QStringList{"2,5", "25", "10"}
                                    << QStringList{"adet=2.5", "total=25", "mal=10"} << QString();
    QTest::newRow("more than the line") << "6" << QStringList{} << QStringList{} << QString();
    QTest::newRow("zero") << "0" << QStringList{} << QStringList{} << QString();
    QTest::newRow("no number") << "2..5" << QStringList{} << QStringList{}
                               << QStringLiteral("Girilen Değer Sayı Değil: 2..5");
}

void TestSplitBill::takingLines()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, taken);
    QFETCH(QStringList, left);
    QFETCH(QString, told);
    SplitTable t;
    t.run(QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, mal, "
                         "waiter, department, yaz) VALUES ('SALON', '1', 'D001', 'Ayran', 5, 10, 50, 20, 'Garson 2', "
                         "'BAR', 1)"));
    masa_yenile(t.f.s);
    t.take(3, typed);
    QCOMPARE(t.f.prompts.passwordCodes, QList<int>{601});
    if (taken.isEmpty()) {
        QVERIFY(t.model.rows().isEmpty());
    } else {
        QCOMPARE(t.model.rows().size(), 1);
        const SplitRow &row = t.model.rows().first();
        QCOMPARE((QStringList{Formats::fieldText(row.adet), Formats::fieldText(row.toplam), Formats::fieldText(row.mal)}),
                 taken);
        QCOMPARE(row.waiter, QStringLiteral("Garson 2"));
        QCOMPARE(t.model.payable(), row.toplam);
    }

    // A line of one goes whole, asked nothing; taking it again is told.
    t.take(1);
    t.take(1);
    QCOMPARE(t.f.prompts.passwordCodes, QList<int>{601});
    QStringList messages{QStringLiteral("Ürün zaten eklenmiş")};
    if (!told.isEmpty())
        messages.prepend(told);
    QCOMPARE(t.f.prompts.messages, messages);
    QCOMPARE(t.model.rows().last().toplam, 260.0);
    if (taken.isEmpty())
        return;

    // Settled, the part leaves the line with the rest of its quantity,
    // amount and cost.
    QCOMPARE(int(t.settle(kNakit).outcome), int(CloseOutcome::Closed));
    const QList<QStringList> line =
        rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_master_detay WHERE waiter = 'Garson 2'"), {"adet", "total", "mal"});
    QCOMPARE(line, left.isEmpty() ? QList<QStringList>{} : QList<QStringList>{left});
}

// The discount: asked on the number pad (15), behind an administrator's
// code where the hall asks for one; only the number just entered counts,
// up to the rows' sum; a refused or closed pad keeps the one given before.
void TestSplitBill::discount_data()
{
    QTest::addColumn<bool>("askDisc");
    QTest::addColumn<QString>("code");         // typed on the password pad
    QTest::addColumn<QString>("number");       // typed on the number pad
    QTest::addColumn<QList<int>>("numberModes");
    QTest::addColumn<double>("discount");      // in force afterwards
    QTest::addColumn<QString>("user");

    // A discount of 10 stands from before; the rows cost 85.
    QTest::newRow("number pad") << false << QString() << "7" << QList<int>{15, 15} << 7.0 << "Kasiyer 1";
    QTest::newRow("administrator's code") << true << "9999" << "7" << QList<int>{15, 15} << 7.0 << "Yönetici";
    QTest::newRow("refused code") << true << "1234" << "7" << QList<int>{15} << 10.0 << "Kasiyer 1";
    QTest::newRow("pad closed") << false << QString() << "0" << QList<int>{15, 15} << 10.0 << "Kasiyer 1";
    QTest::newRow("more than the rows") << false << QString() << "85.01" << QList<int>{15, 15} << 10.0 << "Kasiyer 1";
    QTest::newRow("the rows' whole sum") << false << QString() << "85" << QList<int>{15, 15} << 85.0 << "Kasiyer 1";
}

void TestSplitBill::discount()
{
    QFETCH(bool, askDisc);
    QFETCH(QString, code);
    QFETCH(QString, number);
    QFETCH(QList<int>, numberModes);
    QFETCH(double, discount);
    QFETCH(QString, user);
    SplitTable t;
    t.take(0);
    t.take(2, QStringLiteral("1"));
    // Nothing to discount before a row is taken.
    t.model.kapat();
    t.model.indirim();
    QVERIFY(t.f.prompts.numberModes.isEmpty());
    t.take(0);
    t.take(2, QStringLiteral("1"));
    t.f.prompts.numberAnswers << QStringLiteral("10");
    t.model.indirim();
    QCOMPARE(t.model.discount()->amount, 10.0);

    setHallValue(t.db(), QStringLiteral("ask_disc"), int(askDisc));
    // A number an earlier use of the pad left behind does not count.
    t.f.s.ctx.indt_pnlSonuc = QStringLiteral("500");
    t.f.prompts.numberAnswers << number;
    t.f.prompts.onPasswordPad = [&](int padCode) {
        PasswordPadModel pad(&t.f.s);
        pad.show(padCode);
        pad.setEntry(code);
        pad.ok();
    };
    t.model.indirim();
    QCOMPARE(t.f.prompts.numberModes, numberModes);
    QCOMPARE(t.f.prompts.passwordCodes, askDisc ? (QList<int>{601, 601, 3001}) : (QList<int>{601, 601}));
    QCOMPARE(t.model.discount()->amount, discount);
    QCOMPARE(t.model.discount()->user, user);
    QCOMPARE(t.model.payable(), 85 - discount);

    // The discount settled is the one in force, on the register's row, the
    // ledger row and the discount's journal row; the whole sum pays nothing.
    const SplitSettleResult r = t.settle(kNakit);
    if (discount == 85) {
        QCOMPARE(int(r.outcome), int(CloseOutcome::Stopped));
        QCOMPARE(t.f.prompts.messages.last(), QStringLiteral("Tutar Sıfır"));
        QCOMPARE(bookedRows(t.db()), 0);
        return;
    }
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = 2 AND ind = %1 AND tutar = %2")
                         .arg(discount).arg(85 - discount)), 1);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details WHERE indirim = %1").arg(discount)), 1);
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_bugs WHERE sebep = 'Indirim Tut.'"), {"garson", "username", "adisyon"}),
             (QList<QStringList>{{"garson=" + user, "username=" + user, "adisyon=2"}}));
}

// What stops a settle before anything is written: told, nothing booked,
// the table as it was.
void TestSplitBill::refusals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("meanwhile");   // what happens to the table after the rows are taken
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("told");

    const int stopped = int(CloseOutcome::Stopped);
    const int changed = int(CloseOutcome::ChangedMeanwhile);
    QTest::newRow("no payment type") << QString() << QStringList{} << stopped << "ödeme Tipi Seçiniz";
    QTest::newRow("credit is not offered") << "KREDI" << QStringList{} << stopped
                                           << "KREDI ödeme tipi hesap bölmede kullanılamaz  !";
    QTest::newRow("line now holds less")
        << kNakit << QStringList{"UPDATE Q_master_detay SET adet = 1, total = 25 WHERE ReceteKodu = 'D001'"} << changed
        << kChanged;
    QTest::newRow("line gone") << kNakit << QStringList{"DELETE FROM Q_master_detay WHERE ReceteKodu = 'C001'"} << changed
                               << kChanged;
    QTest::newRow("price changed")
        << kNakit << QStringList{"UPDATE Q_master_detay SET bfiyat = 30, total = 60 WHERE ReceteKodu = 'D001'"} << changed
        << kChanged;
    QTest::newRow("table's own receipt with the register")
        << kNakit
        << QStringList{"INSERT INTO Q_Yazarkasa_total (adsno, odemetipi, TUTAR) VALUES (1, 'PAYMENT_CASH_TL', 370)"}
        << int(CloseOutcome::BeingPaid) << receiptWithRegisterText(QStringLiteral("1"));
    QTest::newRow("table closed elsewhere")
        << kNakit << QStringList{"UPDATE Q_adisyon SET islem = 'NAKIT' WHERE adisyon = 1"} << int(CloseOutcome::AlreadyClosed)
        << "1 Nolu adisyon başka bir terminalde kapatılmış  !";
}

void TestSplitBill::refusals()
{
    QFETCH(QString, type);
    QFETCH(QStringList, meanwhile);
    QFETCH(int, outcome);
    QFETCH(QString, told);
    SplitTable t;
    t.take(0);
    t.take(2, QStringLiteral("2"));
    for (const QString &sql : meanwhile)
        t.run(sql);
    const qint64 booked = bookedRows(t.db());
    const QList<QStringList> linesBefore = t.lines();
    const QStringList headerBefore = t.header();

    const SplitSettleResult r = t.settle(type);
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(t.told(), QStringList{told});
    QCOMPARE(bookedRows(t.db()), booked);
    QCOMPARE(t.lines(), linesBefore);
    QCOMPARE(t.header(), headerBefore);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")), 1);
    QCOMPARE(fileContents(t.billPrinter), QByteArray());
}

// A settle that found the table changed leaves the rows to be taken again
// from the lines as they are now; with them it goes through.
void TestSplitBill::changedLinesAreTakenAgain()
{
    SplitTable t;
    t.take(2, QStringLiteral("2"));
    t.f.prompts.numberAnswers << QStringLiteral("5");
    t.model.indirim();
    // Another terminal takes one ayran back.
    t.run(QStringLiteral("UPDATE Q_master_detay SET adet = 1, total = 25 WHERE ReceteKodu = 'D001'"));
    QCOMPARE(int(t.settle(kNakit).outcome), int(CloseOutcome::ChangedMeanwhile));
    QVERIFY(t.model.rows().isEmpty());
    QVERIFY(!t.model.discount());
    QCOMPARE(t.model.odemetipi(), kNakit);
    QCOMPARE(t.model.lines().at(2).adet, 1.0);
    t.take(2);
    QCOMPARE(int(t.model.hesapAl().outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.count(QStringLiteral("SELECT Alacak AS n FROM Q_kasa_detay WHERE ADEGIS = 2")), 25);
}

// The table of 370 with an amount discount of 300: settling the 260 grill
// alone would leave a rest of 110 that cannot carry the discount (a payable
// of -190 that no close takes). Refused with the number pad's discount
// warning before anything reaches the register; the soup alone still goes.
void TestSplitBill::restMustCarryTheDiscount()
{
    SplitTable t(true);
    t.run(QStringLiteral("UPDATE Q_master_table SET manindyuz = 300 WHERE Masa = '1'"));
    servis_auto(t.f.s);
    masa_yenile(t.f.s);
    t.model.FormShow();
    QCOMPARE(t.header().at(4), QStringLiteral("subtotal=70"));
    const qint64 booked = bookedRows(t.db());
    const QList<QStringList> linesBefore = t.lines();
    const QStringList headerBefore = t.header();
    t.take(1);
    const SplitSettleResult r = t.settle(kNakit);
    QCOMPARE(int(r.outcome), int(CloseOutcome::Stopped));
    QCOMPARE(t.told(), QStringList{discountTooLargeWarning().instruction});
    QCOMPARE(t.f.prompts.taskDialogs.last().instruction, QStringLiteral("Indirim Tutarı Hatalı "));
    QCOMPARE(bookedRows(t.db()), booked);
    QCOMPARE(t.lines(), linesBefore);
    QCOMPARE(t.header(), headerBefore);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), 0);
    QCOMPARE(fileContents(t.billPrinter), QByteArray());

    // The soup alone: the 310 left carry the discount.
    t.model.FormShow();
    t.take(0);
    QCOMPARE(int(t.settle(kNakit).outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.header().at(4), QStringLiteral("subtotal=10"));
}

// The cards: every type offered at the point of sale, in its order, but
// customer credit and the hotel room; Genius3 is one of them.
void TestSplitBill::offeredTypes()
{
    SplitTable t;
    t.run(QStringLiteral("INSERT INTO Q_Odemetipi (odemetipi, ask_pwd, SIRA, POS, kasasira) VALUES "
                         "('OTEL_KREDI', 'PAYMENT_ROOM', 0, 1, 4), ('GENIUS', 'PAYMENT_G3', 0, 1, 5), "
                         "('HAVALE', 'PAYMENT_BANK', 0, 0, 7)"));
    t.model.FormShow();
    QStringList offered;
    for (const PaymentType &type : t.model.types())
        offered << type.odemetipi;
    QCOMPARE(offered, (QStringList{"GENIUS", "NAKIT", "KREDI KARTI"}));
}

// A "GENIUS" part while the export is off: booked as a Genius3 movement,
// amount and note left to Genius3 as every Genius3 close books them, and
// no transfer block on the receipt.
void TestSplitBill::geniusWithoutTheLink()
{
    SplitTable t;
    t.run(QStringLiteral("INSERT INTO Q_Odemetipi (odemetipi, ask_pwd, SIRA, POS, kasasira) VALUES "
                         "('GENIUS', 'PAYMENT_G3', 5, 1, 3)"));
    t.model.FormShow();
    t.take(1);
    QCOMPARE(int(t.settle(QStringLiteral("GENIUS")).outcome), int(CloseOutcome::Closed));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Items_mov WHERE urun = 1"), {"Islem", "Tutar", "ack", "adsno"}),
             (QList<QStringList>{{"Islem=GENIUS", "Tutar=0", "ack=", "adsno=2"}}));
    QCOMPARE(t.count(QStringLiteral("SELECT Alacak AS n FROM Q_kasa_detay WHERE Q_odemetipi = 'GENIUS'")), 260);
    QVERIFY(!printoutLines(t.billPrinter).contains(QStringLiteral("GENIUS MASA TRANSFER")));
}

// A "GENIUS" part while the export is on goes to Genius3 as a check of its
// own: the settle's number, the rows taken at their amounts, the payable
// after the split's discount; the receipt names Genius3's table, and the
// part is booked as a Genius3 close books it.
void TestSplitBill::geniusPartGoesToGenius3()
{
    SplitTable t;
    GeniusStandIn genius(t.f.dbf, &t.f.s);
    genius.linkFrom(t.db());
    t.run(QStringLiteral("UPDATE Q_IBM_ENT SET FK_POS = 3, FK_USER = 7, kasano = 40"));
    t.run(QStringLiteral("UPDATE Q_admin_c SET ibmaktar = 1"));
    t.run(QStringLiteral("INSERT INTO Q_Odemetipi (odemetipi, ask_pwd, SIRA, POS, kasasira) VALUES "
                         "('GENIUS', 'PAYMENT_G3', 5, 1, 3)"));
    t.model.FormShow();
    t.take(1);
    t.take(2, QStringLiteral("1"));
    const SplitSettleResult r = t.settle(QStringLiteral("GENIUS"));
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(r.adisyon, 2);
    QCOMPARE(rowsOf(genius.db(), QStringLiteral("SELECT * FROM CHECK_HEADER ORDER BY ID"),
                    {"ID", "TABLE_NUM", "FK_POS", "GROSS_TOTAL", "DISCOUNT_PERCENT"}),
             (QList<QStringList>{{"ID=2", "TABLE_NUM=1", "FK_POS=3", "GROSS_TOTAL=285", "DISCOUNT_PERCENT=0"}}));
    QCOMPARE(rowsOf(genius.db(), QStringLiteral("SELECT * FROM CHECK_LINE ORDER BY ID"),
                    {"ID", "FK_CHECK_HEADER", "STOCK_CODE", "UNIT_PRICE", "DISCOUNT_TOTAL"}),
             (QList<QStringList>{{"ID=41", "FK_CHECK_HEADER=2", "STOCK_CODE=I001", "UNIT_PRICE=260", "DISCOUNT_TOTAL=0"},
                                 {"ID=42", "FK_CHECK_HEADER=2", "STOCK_CODE=D001", "UNIT_PRICE=25", "DISCOUNT_TOTAL=0"}}));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT masa, kasano FROM Q_IBM_ENT"), {"masa", "kasano"}).value(0),
             (QStringList{"masa=1", "kasano=42"}));
    QCOMPARE(t.count(QStringLiteral("SELECT Alacak AS n FROM Q_kasa_detay WHERE Q_odemetipi = 'GENIUS'")), 285);
    const QStringList printed = printoutLines(t.billPrinter);
    const qsizetype block = printed.indexOf(QStringLiteral("GENIUS MASA TRANSFER"));
    QVERIFY(block > 0);
    QCOMPARE(printed.value(block + 2), QStringLiteral("MASA  :1"));
}

// A part whose check Genius3 cannot take is not settled: told, nothing
// booked, the rows still on the table.
void TestSplitBill::geniusPartNotExported()
{
    SplitTable t;
    GeniusStandIn genius(t.f.dbf, &t.f.s);
    genius.linkFrom(t.db());
    t.run(QStringLiteral("UPDATE Q_admin_c SET ibmaktar = 1"));
    t.run(QStringLiteral("INSERT INTO Q_Odemetipi (odemetipi, ask_pwd, SIRA, POS, kasasira) VALUES "
                         "('GENIUS', 'PAYMENT_G3', 5, 1, 3)"));
    t.run(QStringLiteral("UPDATE Q_IBM_ENT SET FK_IP_NUM = 'nowhere/genius3.db'"));
    t.model.FormShow();
    t.take(1);
    const qint64 booked = bookedRows(t.db());
    const QList<QStringList> linesBefore = t.lines();
    const SplitSettleResult r = t.settle(QStringLiteral("GENIUS"));
    QCOMPARE(int(r.outcome), int(CloseOutcome::ExportFailed));
    QCOMPARE(bookedRows(t.db()), booked);
    QCOMPARE(t.lines(), linesBefore);
    QCOMPARE(countOf(genius.db(), QStringLiteral("SELECT count(*) AS n FROM CHECK_HEADER")), 0);
    QCOMPARE(fileContents(t.billPrinter), QByteArray());
}

// Where a register is configured it gets the settle's own receipt: the
// lines taken for the amounts taken, the payable, the discount, under the
// settle's number; while it prints the table is held; the receipt is
// booked with the settle.
void TestSplitBill::registerGetsTheSettlesOwnReceipt()
{
    SplitTable t(true);
    t.take(0);
    t.take(2, QStringLiteral("1"));
    t.f.prompts.numberAnswers << QStringLiteral("5");
    t.model.indirim();
    bool heldWhilePrinting = false;
    t.clock.meanwhile = [&] {
        OtherTerminal other(t);
        heldWhilePrinting = receiptWithRegister(*other.db, QStringLiteral("SALON"), QStringLiteral("1"));
    };
    const SplitSettleResult r = t.settle(kNakit);
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(r.adisyon, 2);
    QVERIFY(heldWhilePrinting);
    QCOMPARE(t.clock.answered, 1);
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Yazarkasa_total ORDER BY K_ID"),
                    {"adsno", "StokAdi", "DEPARTMENT", "Fiyat", "TUTAR", "odemetipi", "fistutar", "islendi"}),
             (QList<QStringList>{{"adsno=2", "StokAdi=Mercimek Çorbası", "DEPARTMENT=01", "Fiyat=60", "TUTAR=0",
                                  "odemetipi=PAYMENT_CASH_TL", "fistutar=85", "islendi=1"},
                                 {"adsno=2", "StokAdi=Ayran", "DEPARTMENT=02", "Fiyat=25", "TUTAR=0",
                                  "odemetipi=PAYMENT_CASH_TL", "fistutar=85", "islendi=1"},
                                 {"adsno=2", "StokAdi=", "DEPARTMENT=", "Fiyat=0", "TUTAR=80", "odemetipi=PAYMENT_CASH_TL",
                                  "fistutar=85", "islendi=1"},
                                 {"adsno=2", "StokAdi=", "DEPARTMENT=", "Fiyat=0", "TUTAR=5", "odemetipi=INDIRIM",
                                  "fistutar=85", "islendi=1"}}));
    QCOMPARE(t.count(QStringLiteral("SELECT ADEGIS AS n FROM Q_kasa_detay")), 2);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = 2 AND islem = 'NAKIT' "
                                    "AND hall_name = 'SALON' AND masa = '1'")), 1);
    // Booked: the table is the register's no more, and the next part gets
    // a new number.
    QVERIFY(!receiptWithRegister(t.db(), QStringLiteral("SALON"), QStringLiteral("1")));
    t.take(0);
    QCOMPARE(t.settle(kCard).adisyon, 3);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE adsno = 3 AND islendi = 1")), 2);
}

// The register printed after the settle had given up waiting: the table is
// held, a settle of other lines is refused naming what was printed, and
// the same part settles on the printed receipt, under its number, without
// a second receipt.
void TestSplitBill::retryStandsOnThePrintedReceipt()
{
    SplitTable t(true);
    t.clock.answerAtWait = 0;
    t.take(1);
    SplitSettleResult r = t.settle(kCard);
    QCOMPARE(int(r.outcome), int(CloseOutcome::RegisterRefused));
    QCOMPARE(t.f.prompts.messages.last(), QStringLiteral("KASA YAZDIRMA HATASI "));
    QCOMPARE(bookedRows(t.db()), 0);
    // The register prints it late.
    fiscal::answerPending(t.db(), QString());
    QVERIFY(receiptWithRegister(t.db(), QStringLiteral("SALON"), QStringLiteral("1")));

    t.model.kapat();
    t.take(0);
    r = t.settle(kCard);
    QCOMPARE(int(r.outcome), int(CloseOutcome::ReceiptDiffers));
    QCOMPARE(t.told().last(), QStringLiteral("Yazarkasa 2 Nolu adisyonun fişini yazdı: KREDI KARTI 260,00. Masa bu fişle "
                                             "\"Hesap Bölme\" ile aynı ürünler ve aynı ödeme ile kapatılır  !"));
    QCOMPARE(bookedRows(t.db()), 0);

    t.model.kapat();
    t.take(1);
    r = t.settle(kCard);
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(r.adisyon, 2);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), 2);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE islendi = 1")), 2);
    QCOMPARE(t.count(QStringLiteral("SELECT ADEGIS AS n FROM Q_kasa_detay")), 2);
    QVERIFY(!receiptWithRegister(t.db(), QStringLiteral("SALON"), QStringLiteral("1")));
}

// "Hesap Bölme" refuses before anything else while a register is
// configured, switched on or not; otherwise it shows the window for the
// chosen table, as it stands now.
void TestSplitBill::openerRefusesWhileARegisterIsConfigured()
{
    SplitTable t(true);
    t.f.s.ctx.masano.clear();
    QCOMPARE(int(btnhesapbolClick(t.f.s)), int(SplitBillOpening::RegisterActive));
    t.run(QStringLiteral("UPDATE Q_Yazarkasa SET kasaaktif = 0"));
    t.f.s.ctx.masano = QStringLiteral("1");
    QCOMPARE(int(btnhesapbolClick(t.f.s)), int(SplitBillOpening::RegisterActive));
    QCOMPARE(t.f.prompts.messages, (QStringList{"Yazar Kasa Aktifken Kullanılmaz", "Yazar Kasa Aktifken Kullanılmaz"}));
    QCOMPARE(t.f.prompts.splitBills, 0);

    t.run(QStringLiteral("DELETE FROM Q_Yazarkasa"));
    t.f.s.ctx.masano.clear();
    QCOMPARE(int(btnhesapbolClick(t.f.s)), int(SplitBillOpening::NoTable));
    t.f.s.ctx.masano = QStringLiteral("1");
    t.f.s.ctx.masadetay.clear();
    int linesShown = 0;
    bool before = false;
    t.f.prompts.onSplitBill = [&] { linesShown = int(t.f.s.ctx.masadetay.size()); };
    QCOMPARE(int(btnhesapbolClick(t.f.s, [&] { before = true; })), int(SplitBillOpening::Shown));
    QCOMPARE(t.f.prompts.splitBills, 1);
    QCOMPARE(linesShown, 3);
    QVERIFY(before);
}

QTEST_MAIN(TestSplitBill)
#include "tst_split_bill.moc"
