// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// "Nakit": the rows a cash close writes, column by column, for a walk-in
// guest and for a customer with a discount; its stops; the register's one
// cash payment; the register row a bill without one gets; an ad hoc hall.
#include "core/db/query.h"
#include "mainscreen/cash_close.h"
#include "support/billed_table.h"
#include "support/printout.h"
#include "support/row_texts.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// The billed table's code as the session context holds it; stops compares the panel's table
// against it, and the SQL in this file names the same table as the literal '1'.
const QString kTable = QStringLiteral("1");
// Passed to the fixture's customerWithDiscount setup and expected back verbatim as the ledger's
// HESADI and the register's cari.
const QString kCustomer = QStringLiteral("Deniz Turizm Ltd. Şti.");

// The billed table 1 and its "Nakit".
struct CashTable : BilledTable
{
    using BilledTable::BilledTable;

    // Runs the cash close straight through btn1Click on the fixture's session, with no window; the
    // caption defaults to the button's text, and paymentTypeIsTheCaption passes other captions to
    // show that the caption is what gets booked.
    CloseResult nakit(const QString &caption = QStringLiteral("NAKIT")) { return btn1Click(f.s, caption); }

    // The hall prints its closing ticket to a file of the test's folder.
    QString closingTicket()
    {
        const QString path = f.dbf.path(QStringLiteral("adisyon.prn"));
        // The file is created empty first, so that a stopped close can be checked as leaving it
        // with no bytes at all.
        QFile(path).open(QIODevice::WriteOnly);
        // The hall flag asks for a closing ticket, and the port then points that ticket at the
        // file.
        setHallValue(db(), QStringLiteral("hesapkapanis"), 1);
        setHallValue(db(), QStringLiteral("which_port"), path);
        return path;
    }
};

} // namespace

// Each slot builds its own CashTable, so no case sees rows another case wrote.
class TestCashClose : public QObject
{
    Q_OBJECT

private slots:
    void walkInGuest();
    void customerWithDiscount();
    // One row per setup word; stops reads the word and changes only that one thing before the
    // close.
    void stops_data();
    void stops();
    void paymentTypeIsTheCaption_data();
    void paymentTypeIsTheCaption();
    void billWithoutRegisterRow();
    void adHocHall();
};

// Every row of the close, and every working row of the table gone.
void TestCashClose::walkInGuest()
{
    CashTable t;
    Database &db = t.db();
    // What an earlier attempt and the evening left behind.
    setFiscalPaymentSplit(db, t.adisyon, {{200, QStringLiteral("PAYMENT_CASH_TL"), 0},
                                          {170, QStringLiteral("PAYMENT_CARD"), 1}});
    // Leftover working rows the close must clear; checkFreed at the end asserts none of them
    // remain.
    t.leaveWorkingRows();

    // A plain cash close asks the cashier nothing: no message, task dialog or password code is
    // recorded.
    const CloseResult r = t.nakit();
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(r.adisyon, 1);
    QVERIFY(t.f.prompts.messages.isEmpty());
    QVERIFY(t.f.prompts.taskDialogs.isEmpty());
    QVERIFY(t.f.prompts.passwordCodes.isEmpty());

    // The register got the one cash payment that is booked.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_yazarkasa_C")), 0);
    // The stale 200 + 170 split from above sums to the bill's 370, but the close writes a single
    // confirmed cash row of 370 at slot 0 instead, so only the type and the row count tell the two
    // apart.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = '' ORDER BY K_ID"),
                    {"TUTAR", "odemetipi", "BankaIndex", "fistutar", "onay"}),
             (QList<QStringList>{{"TUTAR=370", "odemetipi=PAYMENT_CASH_TL", "BankaIndex=0", "fistutar=370", "onay=1"}}));
    // The register's other three rows carry a StokAdi, one for each product with urun = 1 among
    // the stock movements below; with the payment row they make the four receipt rows stops
    // expects.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') <> ''")), 3);

    // One cash book row credits the full 370 with no debit, and ADEGIS holds the bill number,
    // which is the key the fault test groups on.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_kasa_detay"),
                    {"HESADI", "Saat", "Detay", "Q_odemetipi", "Alacak", "Borc", "AADI", "ADEGIS"}),
             (QList<QStringList>{{"HESADI=Kasiyer 1", "Saat=21:30:05", "Detay=1.Adisyon", "Q_odemetipi=NAKIT",
                                  "Alacak=370", "Borc=0", "AADI=SALON", "ADEGIS=1"}}));
    // A half-open range on Tarih matches the row whether the engine stores a bare date or a
    // timestamp within that day.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE Tarih >= '2026-12-12' "
                                    "AND Tarih < '2026-12-13'")), 1);
    // A walk-in close books a single ledger row on the hall itself, debited 370;
    // customerWithDiscount shows the two-row case.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Customer_details"),
                    {"HESNO", "HESADI", "Grup", "ads", "Detay", "Q_odemetipi", "Borc", "Alacak", "Garson", "Salon", "Pax",
                     "indirim", "Saat"}),
             (QList<QStringList>{{"HESNO=SALON", "HESADI=SALON", "Grup=Kasa", "ads=1", "Detay=Pos Ödeme",
                                  "Q_odemetipi=NAKIT", "Borc=370", "Alacak=0", "Garson=Garson 1", "Salon=SALON", "Pax=2",
                                  "indirim=0", "Saat=21:30:05"}}));
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_bugs WHERE sebep = 'HESAP ODEME'"),
                    {"URUN_ADI", "deta", "total", "adisyon", "hall_name", "masa", "username"}),
             (QList<QStringList>{{"URUN_ADI=P.O.S.: SALON MasaNo:1", "deta=Toplam:370", "total=370", "adisyon=1",
                                  "hall_name=SALON", "masa=1", "username=Kasiyer 1"}}));
    // Products (urun = 1) sum to the bill: 60 + 260 + 50 = 370. The recipe components H001 and
    // H002 move fractional quantities, and their amounts, 4.8 and 90, are outside that sum.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Items_mov ORDER BY S_ID"),
                    {"StokKodu", "urun", "Islem", "Tutar", "Cikan", "HESNO", "HESADI", "hesgrup", "adsno"}),
             (QList<QStringList>{
                 {"StokKodu=C001", "urun=1", "Islem=Satış", "Tutar=60", "Cikan=1", "HESNO=SALON", "HESADI=Günlük Müsteri",
                  "hesgrup=Kasa", "adsno=1"},
                 {"StokKodu=H001", "urun=0", "Islem=Satış", "Tutar=4.8", "Cikan=0.08", "HESNO=SALON",
                  "HESADI=Günlük Müsteri", "hesgrup=Kasa", "adsno=1"},
                 {"StokKodu=I001", "urun=1", "Islem=Satış", "Tutar=260", "Cikan=1", "HESNO=SALON", "HESADI=Günlük Müsteri",
                  "hesgrup=Kasa", "adsno=1"},
                 {"StokKodu=H002", "urun=0", "Islem=Satış", "Tutar=90", "Cikan=0.2", "HESNO=SALON",
                  "HESADI=Günlük Müsteri", "hesgrup=Kasa", "adsno=1"},
                 {"StokKodu=D001", "urun=1", "Islem=Satış", "Tutar=50", "Cikan=2", "HESNO=SALON", "HESADI=Günlük Müsteri",
                  "hesgrup=Kasa", "adsno=1"}}));
    // The bill's register row is written with islem set to the caption; the fault test treats
    // islem not null as "closed".
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_adisyon"),
                    {"adisyon", "islem", "tutar", "ind", "servis", "detay", "kasiyer", "garson", "hall_name", "masa", "pax",
                     "saat"}),
             (QList<QStringList>{{"adisyon=1", "islem=NAKIT", "tutar=370", "ind=0", "servis=0", "detay=0",
                                  "kasiyer=Kasiyer 1", "garson=Garson 1", "hall_name=SALON", "masa=1", "pax=2",
                                  "saat=21:30:05"}}));

    // Asserts that the working rows left by leaveWorkingRows are gone and the table is free.
    t.checkFreed();
}

// A customer's close: the register and the books take the payable after
// the discount, the customer's and the hall's ledger rows balance, the
// goods carry their share of the discount.
void TestCashClose::customerWithDiscount()
{
    CashTable t;
    Database &db = t.db();
    t.customerWithDiscount(kCustomer);

    QCOMPARE(int(t.nakit().outcome), int(CloseOutcome::Closed));
    // The payable is 370 less the 37 discount, so 333; the discount goes to the register as its
    // own INDIRIM row.
    QCOMPARE(t.count(QStringLiteral("SELECT TUTAR AS n FROM Q_Yazarkasa_total WHERE odemetipi = 'PAYMENT_CASH_TL' "
                                    "AND coalesce(StokAdi, '') = ''")), 333);
    QCOMPARE(t.count(QStringLiteral("SELECT TUTAR AS n FROM Q_Yazarkasa_total WHERE odemetipi = 'INDIRIM'")), 37);
    QCOMPARE(t.count(QStringLiteral("SELECT Alacak AS n FROM Q_kasa_detay")), 333);
    // Two ledger rows, the customer's and the hall's, each debited and credited 333, so each
    // balances on its own.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Customer_details ORDER BY KAYIT_NO"),
                    {"HESNO", "HESADI", "Grup", "Borc", "Alacak", "indirim"}),
             (QList<QStringList>{{"HESNO=C0002", "HESADI=" + kCustomer, "Grup=Firma", "Borc=333", "Alacak=333", "indirim=37"},
                                 {"HESNO=SALON", "HESADI=SALON", "Grup=Kasa", "Borc=333", "Alacak=333", "indirim=37"}}));
    // Each product keeps 333 / 370 of its price: 60 → 54, 260 → 234, 50 → 45, which again sum to
    // 333.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Items_mov WHERE urun = 1 ORDER BY S_ID"), {"Tutar", "HESNO"}),
             (QList<QStringList>{{"Tutar=54", "HESNO=C0002"}, {"Tutar=234", "HESNO=C0002"}, {"Tutar=45", "HESNO=C0002"}}));
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_adisyon"), {"tutar", "ind", "cari"}),
             (QList<QStringList>{{"tutar=333", "ind=37", "cari=" + kCustomer}}));
}

void TestCashClose::stops_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QList<int>>("codes");   // password pad codes asked
    QTest::addColumn<int>("receiptRows");

    // A prepaid hall stops before anything is shown or written to the register.
    QTest::newRow("a prepaid hall: silent") << "aqua" << int(CloseOutcome::Stopped) << QStringList{} << QList<int>{} << 0;
    // The refused and the accepted rows ask the same pad code once and differ only in the scripted
    // answer set in stops.
    QTest::newRow("password refused") << "password0" << int(CloseOutcome::Stopped) << QStringList{} << QList<int>{4048}
                                      << 0;
    QTest::newRow("password accepted") << "password" << int(CloseOutcome::Closed) << QStringList{} << QList<int>{4048}
                                       << 4;
    // The register rows are already written when the register answers with the paper error, so
    // four remain even though nothing is booked.
    QTest::newRow("the register out of paper")
        << "paper" << int(CloseOutcome::RegisterRefused) << QStringList{"KASA YAZDIRMA HATASI KAGIT YOK"}
        << QList<int>{} << 4;
    // With the register inactive nothing reaches it, and the cashier sees the connection message.
    QTest::newRow("the register switched off")
        << "off" << int(CloseOutcome::RegisterRefused) << QStringList{"Kasa Baglantı Hatası - KASA KULLANIM DIŞI"}
        << QList<int>{} << 0;
    // The fixture is built without a register for this row, so the close completes with no receipt
    // rows.
    QTest::newRow("no register: closed without a receipt")
        << "none" << int(CloseOutcome::Closed) << QStringList{} << QList<int>{} << 0;
    QTest::newRow("a line added after the bill")
        << "unprinted" << int(CloseOutcome::NotPrinted)
        << QStringList{"Masanın adisyonu güncel değil, Lütfen adisyonu tekrar yazdırınız  !"} << QList<int>{} << 0;
}

// A stopped close books nothing, prints no closing ticket (the hall asks
// for one) and leaves the table open, printed, on the panel.
void TestCashClose::stops()
{
    QFETCH(QString, setup);
    QFETCH(int, outcome);
    QFETCH(QStringList, told);
    QFETCH(QList<int>, codes);
    QFETCH(int, receiptRows);
    // The constructor flag is false only for the "none" row.
    CashTable t(setup != QLatin1String("none"));
    // Set up for every row, so each stopped row can be checked as leaving the ticket file empty.
    const QString ticket = t.closingTicket();
    if (setup == QLatin1String("aqua"))
        setHallValue(t.db(), QStringLiteral("aqua"), 1);
    if (setup.startsWith(QLatin1String("password"))) {
        // Turns on the password for payments. The scripted answer is "1111" for the accepted row
        // and "0" for the refused row.
        t.run(QStringLiteral("UPDATE Q_admin_c SET sifreliodeme = 1"));
        t.f.prompts.passwordAnswers << (setup == QLatin1String("password") ? QStringLiteral("1111") : QStringLiteral("0"));
    }
    // The simulated register answers with this error code, and the code reaches the cashier inside
    // the message.
    if (setup == QLatin1String("paper"))
        t.clock.hatakodu = QStringLiteral("KAGIT YOK");
    if (setup == QLatin1String("off"))
        t.run(QStringLiteral("UPDATE Q_Yazarkasa SET kasaaktif = 0"));
    // Clears the printed flag, as if a line had been added after the bill.
    if (setup == QLatin1String("unprinted"))
        t.run(QStringLiteral("UPDATE Q_master_table SET adisyaz = 0 WHERE Masa = '1'"));

    const CloseResult r = t.nakit();
    QCOMPARE(int(r.outcome), outcome);
    // The texts shown to the cashier, in order; an empty list means a silent outcome.
    QCOMPARE(t.told(), told);
    QCOMPARE(t.f.prompts.passwordCodes, codes);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), receiptRows);
    // A closed row only confirms one cash book row and a ticket naming the payment type, then
    // returns; the checks below apply to stopped outcomes.
    if (outcome == int(CloseOutcome::Closed)) {
        QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 1);
        QVERIFY(fileContents(ticket).contains("Odeme Tipi:...NAKIT"));
        return;
    }
    QCOMPARE(fileContents(ticket), QByteArray());
    QCOMPARE(t.bookedRows(), 0);
    // The table's three working lines are still there, and the session still holds the table.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
    QCOMPARE(t.f.s.ctx.masano, kTable);
}

void TestCashClose::paymentTypeIsTheCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("slot");
    QTest::newRow("a payment type's register slot") << "NAKIT" << 3;
    QTest::newRow("a caption that is no payment type: the first slot") << "Peşin" << 0;
}

// The caption is the payment type booked; the register gets the cash code
// and the type's slot.
void TestCashClose::paymentTypeIsTheCaption()
{
    QFETCH(QString, caption);
    QFETCH(int, slot);
    CashTable t;
    // Gives NAKIT register slot 3, so the NAKIT row expects BankaIndex 3, while a caption with no
    // payment type row falls back to slot 0.
    t.run(QStringLiteral("UPDATE Q_Odemetipi SET kasasira = 3 WHERE odemetipi = 'NAKIT'"));
    QCOMPARE(int(t.nakit(caption).outcome), int(CloseOutcome::Closed));
    // The register's payment type is the cash code for either caption; only the slot follows the
    // caption.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = ''"), {"odemetipi", "BankaIndex"}),
             (QList<QStringList>{{"odemetipi=PAYMENT_CASH_TL", QStringLiteral("BankaIndex=%1").arg(slot)}}));
    // The cash book, the ledger and the bill's register row each store the caption unchanged.
    for (const QString &sql : {QStringLiteral("SELECT Q_odemetipi AS v FROM Q_kasa_detay"),
                               QStringLiteral("SELECT Q_odemetipi AS v FROM Q_Customer_details"),
                               QStringLiteral("SELECT islem AS v FROM Q_adisyon")}) {
        Query q(t.db(), sql);
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(QStringLiteral("v")), caption);
    }
}

// Every paid bill leaves its record, also one whose number lost its row.
void TestCashClose::billWithoutRegisterRow()
{
    CashTable t;
    // Removes the bill's row before the close, so the close must write it rather than update it.
    t.run(QStringLiteral("DELETE FROM Q_adisyon"));
    QCOMPARE(int(t.nakit().outcome), int(CloseOutcome::Closed));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_adisyon"), {"adisyon", "islem", "tutar"}),
             (QList<QStringList>{{"adisyon=1", "islem=NAKIT", "tutar=370"}}));
}

// A hall that opens its tables ad hoc loses the table with the close.
void TestCashClose::adHocHall()
{
    CashTable t;
    // With ad hoc tables the close deletes the header, and CloseResult reports that it did.
    setHallValue(t.db(), QStringLiteral("masaac"), 1);
    const CloseResult r = t.nakit();
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QVERIFY(r.headerDeleted);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1'")), 0);
}

// No widgets are needed, so only a core application is started.
QTEST_GUILESS_MAIN(TestCashClose)
#include "tst_cash_close.moc"
