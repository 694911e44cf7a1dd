// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// "Hesap Al": the checks that run before anything reaches the register or
// a printer, every row a payment in two types writes, the customer's credit
// and its limit (also when another terminal spends it meanwhile), the
// register's single payment after a split attempt, and a bill of 0.
#include "core/db/query.h"
#include "support/row_texts.h"
#include "orders/payment_test_support.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kNakit = QStringLiteral("NAKIT");
const QString kKart = QStringLiteral("KREDI KARTI");
const QString kKredi = QStringLiteral("KREDI");
// The expected messages are compared whole through told(), so the limit text must keep its
// trailing space and the confirm text its line break.
const QString kLimitText = QStringLiteral("Tanımlı Kredi Bakiyesi Yetersiz.. işlem Başarısız ");
const QString kConfirmText = QStringLiteral("Kredi Tutarı Cari Hesaba Borç Bakiyesi\nOlarak Aktarılacak Onaylıyor musunuz ?");

using Amounts = QHash<QString, double>;


} // namespace

// Registers Amounts with Qt's meta-type system so that QTest::addColumn<Amounts> and QFETCH can
// carry a hash of amounts per payment type in the data rows.
Q_DECLARE_METATYPE(Amounts)

class TestPaymentClose : public QObject
{
    Q_OBJECT

private slots:
    // Data-driven pair: refusedBeforeTheRegister runs once for each row that
    // refusedBeforeTheRegister_data adds, and QFETCH reads that row's columns by name.
    void refusedBeforeTheRegister_data();
    void refusedBeforeTheRegister();
    void twoTypesForACustomerWithDiscount();
    void creditWithinTheLimit_data();
    void creditWithinTheLimit();
    void creditSpentElsewhereMeanwhile();
    void oneTypeAfterASplitAttempt();
    void billOfZero();
    void geniusTakesTheWholeBill();
};

// setup picks extra preparation by keyword (empty means none), amounts is what is typed per type,
// outcome is a CloseOutcome held as int, and told lists every message the person must get, in
// order.
void TestPaymentClose::refusedBeforeTheRegister_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<Amounts>("amounts");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("told");

    // The outcome column holds int, not the enum, so the test compares int(r.outcome) with it.
    const int stopped = int(CloseOutcome::Stopped);
    // Every row's typed sum is checked against a bill of 370, the total of the other rows: 200 +
    // 169.99 is 369.99 and 200 + 170.01 is 370.01. Both are refused, so not even one cent of
    // difference is allowed.
    QTest::newRow("a cent short") << "" << Amounts{{kNakit, 200}, {kKart, 169.99}} << stopped
                                  << QStringList{"Toplamları Kontrol Ediniz"};
    QTest::newRow("a cent over") << "" << Amounts{{kNakit, 200}, {kKart, 170.01}} << stopped
                                 << QStringList{"Toplamları Kontrol Ediniz"};
    // Typing nothing gives 0 against 370 and gets the same totals message as a wrong sum.
    QTest::newRow("nothing typed") << "" << Amounts{} << stopped << QStringList{"Toplamları Kontrol Ediniz"};
    // 400 + (-30) is exactly 370, so the sum check passes and only the negative check can refuse
    // it. The message prints the amount with a decimal comma as -30,00.
    QTest::newRow("a negative amount that makes the sum")
        << "" << Amounts{{kNakit, 400}, {kKart, -30}} << stopped
        << QStringList{"Eksi tutar ile ödeme alınamaz: KREDI KARTI -30,00"};
    // Credit without a customer account is refused with the same message for the walk-in table and
    // for a table that only has a note (setup "note"). No confirmation is asked in either case.
    QTest::newRow("credit for the walk-in customer")
        << "" << Amounts{{kNakit, 70}, {kKredi, 300}} << stopped
        << QStringList{"Günlük Müşteri Borcu Krediye Kaldırılamaz"};
    QTest::newRow("credit for a table note, no account")
        << "note" << Amounts{{kKredi, 370}} << stopped << QStringList{"Günlük Müşteri Borcu Krediye Kaldırılamaz"};
    // With setup "no" the customer has no limit and the scripted answer is 7, so only the confirm
    // text appears. Rows that go past the confirmation queue 6 instead.
    QTest::newRow("credit not confirmed") << "no" << Amounts{{kKredi, 370}} << stopped << QStringList{kConfirmText};
    // A limit of 400 with 50 used leaves 350, which is 20 short of 370, so the confirm text is
    // followed by the limit text.
    QTest::newRow("credit over the limit") << "limit400used50" << Amounts{{kKredi, 370}} << stopped
                                           << QStringList{kConfirmText, kLimitText};
    // A limit of 0 refuses even 1 of credit. The no-limit case is -1 (see
    // creditWithinTheLimit_data), not 0.
    QTest::newRow("a limit of 0 allows no credit")
        << "limit0" << Amounts{{kNakit, 369}, {kKredi, 1}} << stopped << QStringList{kConfirmText, kLimitText};
    // setup "payable" passes 360 as the payable the dialog saw, while the table's bill is 370. The
    // amounts match 360, yet the close ends ChangedMeanwhile.
    QTest::newRow("the bill changed since the dialog opened")
        << "payable" << Amounts{{kNakit, 360}} << int(CloseOutcome::ChangedMeanwhile)
        << QStringList{"Hesap kapatılırken masaya yeni işlem girildi, Lütfen adisyonu tekrar yazdırınız  !"};
}

// A refused payment hands nothing to the register, prints nothing, books
// nothing, raises no credit and leaves the table open with its rows.
void TestPaymentClose::refusedBeforeTheRegister()
{
    QFETCH(QString, setup);
    QFETCH(Amounts, amounts);
    QFETCH(int, outcome);
    QFETCH(QStringList, told);
    PaymentTable t;
    // The ticket file is created empty and set as the hall's which_port with hesapkapanis 1, so
    // any printed closing ticket would make its size non-zero.
    const QString ticket = t.f.dbf.path(QStringLiteral("adisyon.prn"));
    QFile(ticket).open(QIODevice::WriteOnly);
    setHallValue(t.db(), QStringLiteral("which_port"), ticket);
    setHallValue(t.db(), QStringLiteral("hesapkapanis"), 1);
    if (setup == QLatin1String("note"))
        t.onTable(QStringLiteral("Pencere kenarı"));
    if (setup == QLatin1String("no")) {
        // customer(ustlimit, used): -1 is the no-limit value, as in creditWithinTheLimit_data.
        t.customer(-1, 0);
        t.f.prompts.taskAnswers << 7;
    }
    if (setup.startsWith(QLatin1String("limit"))) {
        if (setup == QLatin1String("limit400used50"))
            t.customer(400, 50);
        else
            t.customer(0, 0);
        // Answer 6 confirms the credit, so these rows go on to the limit check.
        t.f.prompts.taskAnswers << 6;
    }
    t.amounts(amounts);
    // Only the "payable" row hands the close a payable different from the table's amount.
    const double payable = setup == QLatin1String("payable") ? 360 : t.amount;

    const CloseResult r = t.pay(payable);
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(t.f.prompts.told(), told);
    // answered stays 0, so the register was never asked.
    QCOMPARE(t.clock.answered, 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_yazarkasa_C")), 0);
    QCOMPARE(bookedRows(t.db()), 0);
    QCOMPARE(QFileInfo(ticket).size(), 0);
    // All three detail rows stay, and Q_sanal still has one row per id in t.ids.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal")), t.ids.size());
    // The credit used is unchanged: 50 or 0 as set up.
    if (setup.startsWith(QLatin1String("limit")))
        QCOMPARE(t.usedCredit(), setup == QLatin1String("limit0") ? 0.0 : 50.0);
}

// Two payment types for a customer with a discount: the register gets both
// payments, every book a row per type, the goods their share of the
// discount, the closing ticket both types; the table is free.
void TestPaymentClose::twoTypesForACustomerWithDiscount()
{
    PaymentTable t;
    Database &db = t.db();
    const QString ticket = t.f.dbf.path(QStringLiteral("adisyon.prn"));
    QFile(ticket).open(QIODevice::WriteOnly);
    setHallValue(db, QStringLiteral("which_port"), ticket);
    setHallValue(db, QStringLiteral("hesapkapanis"), 1);
    // The header gets a discount of 37 (10 %), so subtotal is 370 - 37 = 333, plus cover 8 and
    // service 5. masa_yenile then rereads the table into the session before the amounts are typed.
    t.customer(-1, 0);
    t.run(QStringLiteral("UPDATE Q_master_table SET indpercent = 10, indtotal = 37, subtotal = 333, kuv_tut = 8, "
                         "manser = 5 WHERE Masa = '1'"));
    masa_yenile(t.f.s);
    t.amounts({{kNakit, 200}, {kKart, 133}});

    // 200 + 133 pays the 333 exactly.
    const CloseResult r = t.pay(333);
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QVERIFY2(t.f.prompts.told().isEmpty(), qPrintable(t.f.prompts.told().join(u'\n')));
    // One register answer covers both payments.
    QCOMPARE(t.clock.answered, 1);

    // BankaIndex is 0 for cash and 1 for card. Credit gets 2, as creditWithinTheLimit checks.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_yazarkasa_C ORDER BY ID"), {"TUTAR", "odemetipi", "BankaIndex"}),
             (QList<QStringList>{{"TUTAR=200", "odemetipi=PAYMENT_CASH_TL", "BankaIndex=0"},
                                 {"TUTAR=133", "odemetipi=PAYMENT_CARD", "BankaIndex=1"}}));
    // Rows without StokAdi are the payment rows. The discount adds a third row, INDIRIM 37.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = '' ORDER BY K_ID"),
                    {"TUTAR", "odemetipi", "BankaIndex", "onay"}),
             (QList<QStringList>{{"TUTAR=200", "odemetipi=PAYMENT_CASH_TL", "BankaIndex=0", "onay=1"},
                                 {"TUTAR=133", "odemetipi=PAYMENT_CARD", "BankaIndex=1", "onay=1"},
                                 {"TUTAR=37", "odemetipi=INDIRIM", "BankaIndex=0", "onay=1"}}));
    // The cash book gets one Alacak row per type and none for the discount.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_kasa_detay ORDER BY KAYIT_NO"),
                    {"HESADI", "Detay", "Q_odemetipi", "Alacak", "AADI", "ADEGIS", "subeonay"}),
             (QList<QStringList>{{"HESADI=Kasiyer 1", "Detay=1.Adisyon", "Q_odemetipi=NAKIT", "Alacak=200", "AADI=SALON",
                                  "ADEGIS=1", "subeonay=0"},
                                 {"HESADI=Kasiyer 1", "Detay=1.Adisyon", "Q_odemetipi=KREDI KARTI", "Alacak=133",
                                  "AADI=SALON", "ADEGIS=1", "subeonay=0"}}));
    // Each type writes a pair of rows, the customer's and then the hall's Kasa row, and both carry
    // the discount 37.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Customer_details ORDER BY KAYIT_NO"),
                    {"HESNO", "HESADI", "Grup", "Detay", "Q_odemetipi", "Borc", "Alacak", "indirim", "ads"}),
             (QList<QStringList>{
                 {"HESNO=C0002", "HESADI=" + kCustomerName, "Grup=Firma", "Detay=NAKIT", "Q_odemetipi=NAKIT", "Borc=200",
                  "Alacak=200", "indirim=37", "ads=1"},
                 {"HESNO=SALON", "HESADI=SALON", "Grup=Kasa", "Detay=NAKIT", "Q_odemetipi=NAKIT", "Borc=200",
                  "Alacak=200", "indirim=37", "ads=1"},
                 {"HESNO=C0002", "HESADI=" + kCustomerName, "Grup=Firma", "Detay=KREDI KARTI",
                  "Q_odemetipi=KREDI KARTI", "Borc=133", "Alacak=133", "indirim=37", "ads=1"},
                 {"HESNO=SALON", "HESADI=SALON", "Grup=Kasa", "Detay=KREDI KARTI", "Q_odemetipi=KREDI KARTI",
                  "Borc=133", "Alacak=133", "indirim=37", "ads=1"}}));
    // The journal gets one HESAP ODEME row per type with that type's total.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_bugs WHERE sebep = 'HESAP ODEME' ORDER BY S_ID"),
                    {"URUN_ADI", "deta", "adisyon"}),
             (QList<QStringList>{{"URUN_ADI=P.O.S.: SALON MasaNo:1", "deta=Toplam: NAKIT  200", "adisyon=1"},
                                 {"URUN_ADI=P.O.S.: SALON MasaNo:1", "deta=Toplam: KREDI KARTI  133", "adisyon=1"}}));
    // The register: one row per type in the grid's order, on the customer
    // and its code; the bill's figures once, on the last.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_adisyon ORDER BY ADS_NO"),
                    {"adisyon", "islem", "tutar", "cari", "carikod", "ind", "servis", "kuver", "pax", "kasiyer", "garson"}),
             (QList<QStringList>{{"adisyon=1", "islem=NAKIT", "tutar=200", "cari=" + kCustomerName, "carikod=C0002",
                                  "ind=0", "servis=0", "kuver=0", "pax=0", "kasiyer=Kasiyer 1", "garson=Garson 1"},
                                 {"adisyon=1", "islem=KREDI KARTI", "tutar=133", "cari=" + kCustomerName,
                                  "carikod=C0002", "ind=37", "servis=5", "kuver=8", "pax=2", "kasiyer=Kasiyer 1",
                                  "garson=Garson 1"}}));
    // 37 of 370 is 10 %: every line books 90 % of its total.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Items_mov WHERE urun = 1 ORDER BY S_ID"),
                    {"StokKodu", "Tutar", "Islem", "HESNO", "ack"}),
             (QList<QStringList>{{"StokKodu=C001", "Tutar=54", "Islem=Satış", "HESNO=C0002", "ack=Garson 1"},
                                 {"StokKodu=I001", "Tutar=234", "Islem=Satış", "HESNO=C0002", "ack=Garson 1"},
                                 {"StokKodu=D001", "Tutar=45", "Islem=Satış", "HESNO=C0002", "ack=Garson 1"}}));
    // There are three goods rows (urun = 1) and two rows with urun = 0, making the five that
    // billOfZero also counts.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE urun = 0")), 2);
    QFile printed(ticket);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    // The closing ticket lists both types in the order they were typed.
    QVERIFY(printed.readAll().contains("Odeme Tipi:...NAKIT 200KREDI KARTI 133"));

    // The table is freed: no Q_sanal or detail rows, an empty waiter, no odeme_clnum, and no table
    // selected in the session.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_sanal")), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' AND waiter = '' "
                                    "AND coalesce(odeme_clnum, '') = ''")), 1);
    QVERIFY(t.f.s.ctx.masano.isEmpty());
    QCOMPARE(t.usedCredit(), 0.0);
}

void TestPaymentClose::creditWithinTheLimit_data()
{
    QTest::addColumn<double>("ustlimit");
    QTest::addColumn<double>("used");
    QTest::addColumn<Amounts>("amounts");
    QTest::addColumn<double>("usedAfter");

    // With -1 there is no ceiling, so 5000 + 370 = 5370 is accepted.
    QTest::newRow("no limit") << -1.0 << 5000.0 << Amounts{{kKredi, 370}} << 5370.0;
    // 630 + 370 reaches 1000 exactly, and reaching the limit is allowed.
    QTest::newRow("exactly up to the limit") << 1000.0 << 630.0 << Amounts{{kKredi, 370}} << 1000.0;
    // Only the credit part counts: 250 + 199.5 = 449.5. The cash 170.5 does not raise it.
    QTest::newRow("part on credit") << 1000.0 << 250.0 << Amounts{{kNakit, 170.5}, {kKredi, 199.5}} << 449.5;
}

// A customer's credit: confirmed, within the limit, raises the credit used;
// the customer's ledger row charges the account (Alacak 0).
void TestPaymentClose::creditWithinTheLimit()
{
    QFETCH(double, ustlimit);
    QFETCH(double, used);
    QFETCH(Amounts, amounts);
    QFETCH(double, usedAfter);
    PaymentTable t;
    t.customer(ustlimit, used);
    t.amounts(amounts);
    t.f.prompts.taskAnswers << 6;

    QCOMPARE(int(t.pay().outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.f.prompts.told(), QStringList{kConfirmText});
    QCOMPARE(t.usedCredit(), usedAfter);
    // The hall's credit row carries Alacak equal to Borc, while the customer's row has Borc and no
    // Alacak.
    const double kredi = amounts.value(kKredi);
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Customer_details WHERE Q_odemetipi = 'KREDI' ORDER BY KAYIT_NO"),
                    {"HESNO", "Borc", "Alacak"}),
             (QList<QStringList>{{"HESNO=C0002", "Borc=" + QString::number(kredi), "Alacak=0"},
                                 {"HESNO=SALON", "Borc=" + QString::number(kredi), "Alacak=" + QString::number(kredi)}}));
    // Credit reaches the register as PAYMENT_CREDIT with BankaIndex 2.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE odemetipi = 'PAYMENT_CREDIT' "
                                           "AND coalesce(StokAdi, '') = ''"),
                    {"TUTAR", "BankaIndex"}),
             (QList<QStringList>{{"TUTAR=" + QString::number(kredi), "BankaIndex=2"}}));
}

// The credit is checked before the register and raised after it, in the
// close's transaction, only while it still fits: spent meanwhile on another
// terminal, this close books nothing and says why.
void TestPaymentClose::creditSpentElsewhereMeanwhile()
{
    PaymentTable t;
    // A limit of 400 with 0 used fits 370 when the credit is checked.
    t.customer(400, 0);
    t.amounts({{kKredi, 370}});
    t.f.prompts.taskAnswers << 6;
    std::unique_ptr<Database> other = t.f.dbf.openSecond();
    // meanwhile runs on a second connection between the check and the raise, adding 100. 100 + 370
    // = 470 then exceeds 400.
    t.clock.meanwhile = [&] {
        Query(*other, QStringLiteral("UPDATE Q_Customer SET usedkredi = usedkredi + 100 WHERE HESNO = 'C0002'")).exec();
    };

    const CloseResult r = t.pay();
    QCOMPARE(int(r.outcome), int(CloseOutcome::LimitExceeded));
    QCOMPARE(t.f.prompts.told(), (QStringList{kConfirmText, kLimitText}));
    // Only the other terminal's 100 remains, and this close raised nothing.
    QCOMPARE(t.usedCredit(), 100.0);
    QCOMPARE(bookedRows(t.db()), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' "
                                    "AND coalesce(odeme_clnum, '') = ''")), 1);
    // The table stays selected, so the person can retry.
    QCOMPARE(t.f.s.ctx.masano, QStringLiteral("1"));

    // The register printed the credit: no close books another payment on
    // that receipt, and the person is told which close takes it.
    t.f.prompts.messages.clear();
    t.f.prompts.taskDialogs.clear();
    // Paying 370 in cash differs from the credit 370 the register already printed, so the close
    // ends ReceiptDiffers.
    t.amounts({{kKredi, 0}, {kNakit, 370}});
    QCOMPARE(int(t.pay().outcome), int(CloseOutcome::ReceiptDiffers));
    QCOMPARE(t.f.prompts.told(),
             QStringList{"Yazarkasa 1 Nolu adisyonun fişini yazdı: KREDI 370,00. Masa bu fişle aynı ödeme "
                         "(\"Nakit\", \"Hesap Al\" veya \"Hızlı Hesap\") ile kapatılır  !"});
    QCOMPARE(bookedRows(t.db()), 0);

    // With room in the credit again, the receipt printed is booked; it goes
    // to the register not again.
    Query(t.db(), QStringLiteral("UPDATE Q_Customer SET ustlimit = 500 WHERE HESNO = 'C0002'")).exec();
    t.amounts({{kKredi, 370}, {kNakit, 0}});
    t.f.prompts.taskAnswers << 6;
    QCOMPARE(int(t.pay().outcome), int(CloseOutcome::Closed));
    // There is still one register answer in total, so the printed receipt is booked without asking
    // the register again.
    QCOMPARE(t.clock.answered, 1);
    QCOMPARE(t.usedCredit(), 470.0);
}

// Paid in one type after an attempt in two: the register gets the one
// payment, the split of the earlier attempt is gone.
void TestPaymentClose::oneTypeAfterASplitAttempt()
{
    PaymentTable t;
    t.amounts({{kNakit, 200}, {kKart, 170}});
    // hatakodu makes the register refuse, and the two split rows stay in Q_yazarkasa_C.
    t.clock.hatakodu = QStringLiteral("KAGIT YOK");
    QCOMPARE(int(t.pay().outcome), int(CloseOutcome::RegisterRefused));
    QCOMPARE(t.f.prompts.told(), QStringList{"KASA YAZDIRMA HATASI KAGIT YOK"});
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_yazarkasa_C")), 2);

    // With the error cleared, 0 cash and 370 card close the table. The leftover split rows are
    // gone and only the card payment remains.
    t.clock.hatakodu.clear();
    t.amounts({{kNakit, 0}, {kKart, 370}});
    QCOMPARE(int(t.pay().outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_yazarkasa_C")), 0);
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = '' ORDER BY K_ID"),
                    {"TUTAR", "odemetipi", "BankaIndex"}),
             (QList<QStringList>{{"TUTAR=370", "odemetipi=PAYMENT_CARD", "BankaIndex=1"}}));
    // No customer was set, so cari is SALON and carikod is empty.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_adisyon"), {"islem", "tutar", "cari", "carikod"}),
             (QList<QStringList>{{"islem=KREDI KARTI", "tutar=370", "cari=SALON", "carikod="}}));
}

// A bill of 0, nothing typed: no money is booked, the goods are, the
// register row records the close, the table is free.
void TestPaymentClose::billOfZero()
{
    PaymentTable t(false);
    // Every line and the header are zeroed, then masa_yenile rereads the table before paying 0.
    t.run(QStringLiteral("UPDATE Q_master_detay SET total = 0"));
    t.run(QStringLiteral("UPDATE Q_master_table SET total = 0, subtotal = 0 WHERE Masa = '1'"));
    masa_yenile(t.f.s);
    QCOMPARE(int(t.pay(0).outcome), int(CloseOutcome::Closed));
    QVERIFY(t.f.prompts.told().isEmpty());
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")), 0);
    // The goods are still booked: the same five Q_Items_mov rows as a paid close.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov")), 5);
    // The single register row records the close as NAKIT with amount 0.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_adisyon"), {"adisyon", "islem", "tutar"}),
             (QList<QStringList>{{"adisyon=1", "islem=NAKIT", "tutar=0"}}));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' AND waiter = ''")), 1);
}

// "GENIUS" beside another type would have Genius3 collect the whole bill
// again: refused before the register, Genius3 or a book gets anything.
void TestPaymentClose::geniusTakesTheWholeBill()
{
    PaymentTable t;
    Query(t.db(), QStringLiteral("INSERT INTO Q_Odemetipi (odemetipi, ask_pwd, SIRA, POS) "
                                 "VALUES ('GENIUS', 'PAYMENT_CASH_TL', 4, 1)"))
        .exec();
    t.open();
    // 100 + 270 matches the bill of 370, so only mixing GENIUS with another type can cause the
    // refusal.
    t.amounts({{QStringLiteral("GENIUS"), 100}, {kNakit, 270}});
    const CloseResult r = t.pay();
    QCOMPARE(int(r.outcome), int(CloseOutcome::Stopped));
    // The expected text comes from geniusMixedText, so the wording lives in one place.
    QCOMPARE(t.f.prompts.told(), QStringList{geniusMixedText()});
    QCOMPARE(t.clock.answered, 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), 0);
    QCOMPARE(bookedRows(t.db()), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
}

// The tests run without a GUI, and the moc include builds the Q_OBJECT class declared in this
// file.
QTEST_GUILESS_MAIN(TestPaymentClose)
#include "tst_payment_close.moc"
