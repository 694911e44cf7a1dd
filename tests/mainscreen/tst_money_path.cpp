// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The receipt is the record: a transferred bill can be paid, a receipt the
// register printed late is booked only by the close that would print the
// same, nothing changes a table while its receipt is with the register, the
// register's questions come before the table is claimed, and a change of a
// printed bill's payable asks for a new bill.
#include "core/db/dialect.h"
#include "core/db/query.h"
#include "domain/bill_close.h"
#include "domain/order_rows.h"
#include "mainscreen/bill_command.h"
#include "mainscreen/cash_close.h"
#include "mainscreen/complimentary_line.h"
#include "mainscreen/covers.h"
#include "mainscreen/discounts.h"
#include "mainscreen/refund.h"
#include "mainscreen/service_charge.h"
#include "mainscreen/table_commands.h"
#include "mainscreen/table_transfer.h"
#include "mainscreen/timed_game.h"
#include "orders/complimentary_close.h"
#include "orders/customer_choice.h"
#include "orders/order_exits.h"
#include "orders/quick_payment.h"
#include "support/billed_table.h"
#include "support/closes.h"

#include <QtTest>
#include <utility>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");

// Prompts that let another terminal work while a question is open.
struct QuestionPrompts : ScriptedPrompts
{
    int taskDialog(const TaskDialog &d) override
    {
        if (during)
            std::exchange(during, nullptr)();
        return ScriptedPrompts::taskDialog(d);
    }
    std::function<void()> during;
};

// The cash book, the bill register and the receipts, to the cent.
struct Books
{
    QList<QStringList> kasa;
    QList<QStringList> register_;
    QList<QStringList> receiptPayments;
};

Books booksOf(Database &db)
{
    return {rowsOf(db, QStringLiteral("SELECT * FROM Q_kasa_detay ORDER BY KAYIT_NO"), {"Q_odemetipi", "Alacak"}),
            rowsOf(db, QStringLiteral("SELECT * FROM Q_adisyon WHERE islem IS NOT NULL ORDER BY ADS_NO"), {"islem", "tutar"}),
            rowsOf(db, QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = '' "
                                      "AND odemetipi <> 'INDIRIM' AND onay = 1 ORDER BY K_ID"),
                   {"odemetipi", "TUTAR"})};
}

} // namespace

class TestMoneyPath : public QObject
{
    Q_OBJECT

private slots:
    void transferredBillCloses_data();
    void transferredBillCloses();
    void lateAnswerBookedOnlyByTheSameReceipt_data();
    void lateAnswerBookedOnlyByTheSameReceipt();
    void unansweredReceiptWithdrawnByTheNextClose();
    void changesRefusedWhileWithRegister_data();
    void changesRefusedWhileWithRegister();
    void questionAnsweredAfterAnotherTerminalClosed();
    void customerChoiceAsksForANewBill_data();
    void customerChoiceAsksForANewBill();
};

void TestMoneyPath::transferredBillCloses_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *k : {"Nakit", "Hızlı Hesap", "Ikram", "Ödenmez"})
        QTest::newRow(k) << QString::fromUtf8(k);
}

// Table 1 billed, moved onto the free table 2, billed there: every close
// takes it (the source's register row says "Transfer", not closed).
void TestMoneyPath::transferredBillCloses()
{
    QFETCH(QString, kind);
    BilledTable t;
    WorkingContext &c = t.f.s.ctx;
    c.edtsalon = kHall;
    c.edtmasa = QStringLiteral("1");
    c.masano = QStringLiteral("2");
    t.f.prompts.taskAnswers << 100;
    QCOMPARE(int(masatransfer(t.f.s)), int(TransferOutcome::Done));
    t.f.prompts.taskDialogs.clear();
    // The bill printed again on table 2, under the number it came with.
    setBillPrinted(t.db(), kHall, QStringLiteral("2"));
    masa_yenile(t.f.s);
    QCOMPARE(c.adi_ed, t.adisyon);

    const CloseResult r = closeBy(kind)(t.f.s);
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.told(), QStringList{});
    QCOMPARE(t.clock.answered, 1);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 0);
}

void TestMoneyPath::lateAnswerBookedOnlyByTheSameReceipt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("books");
    QTest::newRow("the same cash receipt") << "Nakit" << true;
    QTest::newRow("the same cash through quick payment") << "Hızlı Hesap" << true;
    QTest::newRow("complimentary") << "Ikram" << false;
    QTest::newRow("non-payable") << "Ödenmez" << false;
    QTest::newRow("by card") << "Hızlı Hesap kart" << false;
}

// The register prints a cash receipt of 370 after the wait gave up. Only a
// close that would hand over the same receipt books it, once; any other is
// refused, naming what the register printed, and books nothing.
void TestMoneyPath::lateAnswerBookedOnlyByTheSameReceipt()
{
    QFETCH(QString, kind);
    QFETCH(bool, books);
    BilledTable t;
    t.clock.answerAtWait = 0;
    QCOMPARE(int(btn1Click(t.f.s, QStringLiteral("NAKIT")).outcome), int(CloseOutcome::RegisterRefused));
    QCOMPARE(t.told(), QStringList{"KASA YAZDIRMA HATASI "});
    QCOMPARE(fiscal::answerPending(t.db()).size(), 1);
    t.f.prompts.messages.clear();
    t.clock.answerAtWait = 1;

    const CloseResult r = closeBy(kind)(t.f.s);
    if (books) {
        QVERIFY2(r.outcome == CloseOutcome::Closed, qPrintable(t.told().join(u'|')));
        QCOMPARE(t.told(), QStringList{});
        const Books b = booksOf(t.db());
        QCOMPARE(b.kasa, (QList<QStringList>{{"Q_odemetipi=NAKIT", "Alacak=370"}}));
        QCOMPARE(b.register_, (QList<QStringList>{{"islem=NAKIT", "tutar=370"}}));
        QCOMPARE(b.receiptPayments, (QList<QStringList>{{"odemetipi=PAYMENT_CASH_TL", "TUTAR=370"}}));
    } else {
        QCOMPARE(int(r.outcome), int(CloseOutcome::ReceiptDiffers));
        QCOMPARE(t.told(), QStringList{QStringLiteral("Yazarkasa %1 Nolu adisyonun fişini yazdı: NAKIT 370,00. Masa bu fişle "
                                                      "aynı ödeme (\"Nakit\", \"Hesap Al\" veya \"Hızlı Hesap\") ile "
                                                      "kapatılır  !").arg(t.adisyon)});
        QCOMPARE(t.bookedRows(), 0);
        QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
    }
    // One receipt went to the register, whatever came after.
    QCOMPARE(t.clock.answered, 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = ''")), 1);
}

// A receipt the register never answered is withdrawn by the next close,
// which hands over its own: one receipt printed, booked as printed.
void TestMoneyPath::unansweredReceiptWithdrawnByTheNextClose()
{
    BilledTable t;
    t.clock.answerAtWait = 0;
    QCOMPARE(int(btn1Click(t.f.s, QStringLiteral("NAKIT")).outcome), int(CloseOutcome::RegisterRefused));
    QVERIFY(receiptWithRegister(t.db(), kHall, QStringLiteral("1")));
    t.f.prompts.messages.clear();
    t.clock.answerAtWait = 1;

    QCOMPARE(int(btn_ikramClick(t.f.s).outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.clock.answered, 1);
    const Books b = booksOf(t.db());
    QCOMPARE(b.kasa, QList<QStringList>{});
    QCOMPARE(b.register_, (QList<QStringList>{{"islem=IKRAM", "tutar=0"}}));
    QCOMPARE(b.receiptPayments, (QList<QStringList>{{"odemetipi=PAYMENT_IKRAM", "TUTAR=0"}}));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE odemetipi = 'PAYMENT_CASH_TL'")), 0);
}

void TestMoneyPath::changesRefusedWhileWithRegister_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("printed");
    for (const char *c : {"discount", "service", "covers", "complimentary line", "refund", "customer", "customer removed",
                          "table transfer out", "table transfer in", "timed game", "order entry's Kaydet"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, unanswered").arg(QLatin1String(c)))) << QString::fromLatin1(c) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, printed").arg(QLatin1String(c)))) << QString::fromLatin1(c) << true;
    }
}

// While the table's receipt is with the register (unanswered, or printed
// and not booked) every change is refused with one message and writes
// nothing.
void TestMoneyPath::changesRefusedWhileWithRegister()
{
    QFETCH(QString, change);
    QFETCH(bool, printed);
    BilledTable t;
    Database &db = t.db();
    occupyTable(db, kHall, QStringLiteral("2"), 1);
    t.clock.answerAtWait = 0;
    QCOMPARE(int(btn1Click(t.f.s, QStringLiteral("NAKIT")).outcome), int(CloseOutcome::RegisterRefused));
    if (printed)
        fiscal::answerPending(db);
    t.f.prompts.messages.clear();
    if (change == QLatin1String("timed game")) {
        // The grill is a timed game that began at eight: priced now, it
        // would cost another amount.
        t.run(QStringLiteral("INSERT INTO Q_oyun (oyun, sure, fiyat, ekfiyat, herbirsure) "
                             "VALUES ('Adana Kebap', 60, 100, 20, 30)"));
        t.run(QStringLiteral("UPDATE Q_master_detay SET sip_time = '20:00:00' WHERE ReceteAdi = 'Adana Kebap'"));
    }
    if (change == QLatin1String("order entry's Kaydet")) {
        // A drink waits in the kitchen queue, unsent.
        t.run(QStringLiteral("UPDATE Q_master_detay SET yaz = 0 WHERE ReceteAdi = 'Ayran' AND masa = '1'"));
        t.run(QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteAdi, adet, department, gndr, iade) "
                             "VALUES ('SALON', '1', 'Ayran', 1, 'BAR', 'gonder', 0)"));
    }
    masa_yenile(t.f.s);
    const QList<QStringList> before =
        rowsOf(db, QStringLiteral("SELECT * FROM Q_master_table ORDER BY Masa"),
               {"Masa", "waiter", "pax", "kuv_tut", "total", "subtotal", "indtotal", "servpercent", "HESADI", "adisyaz"});
    const QList<QStringList> linesBefore = rowsOf(db, QStringLiteral("SELECT * FROM Q_master_detay ORDER BY QD_ID"),
                                                  {"masa", "adet", "total", "mal", "ozellik", "yaz"});
    const QList<QStringList> queueBefore =
        rowsOf(db, QStringLiteral("SELECT * FROM Q_master_delete ORDER BY QT_ID"), {"masa", "ReceteAdi", "gndr"});

    Session &s = t.f.s;
    ScriptedPrompts &p = t.f.prompts;
    Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, aktif) VALUES ('C0002', 'Deniz', 'Firma', 1)")).exec();
    const auto run = [&] {
        if (change == QLatin1String("discount")) {
            p.numberAnswers << QStringLiteral("10");
            p.passwordAnswers << QStringLiteral("10");
            btn13Click(s);
        } else if (change == QLatin1String("service")) {
            p.numberAnswers << QStringLiteral("10");
            p.passwordAnswers << QStringLiteral("10");
            btn11Click(s);
        } else if (change == QLatin1String("covers")) {
            p.passwordAnswers << QStringLiteral("4");
            kuv_edClick(s);
        } else if (change == QLatin1String("complimentary line")) {
            p.passwordAnswers << QStringLiteral("1");
            btnurunikramClick(s, s.ctx.masadetay.first().QD_ID);
        } else if (change == QLatin1String("refund")) {
            p.passwordAnswers << QStringLiteral("1");
            p.taskAnswers << 101 << 101;
            btnIadeClick(s);
        } else if (change == QLatin1String("customer")) {
            p.onCustomerPicker = [&] { s.ctx.cari_ed = QStringLiteral("Deniz"); };
            AdvGlowButton18Click(s);
        } else if (change == QLatin1String("customer removed")) {
            cariIptal(s);
        } else if (change == QLatin1String("table transfer out")) {
            s.ctx.edtsalon = kHall;
            s.ctx.edtmasa = QStringLiteral("1");
            s.ctx.masano = QStringLiteral("2");
            p.taskAnswers << 100;
            masatransfer(s);
        } else if (change == QLatin1String("table transfer in")) {
            s.ctx.edtsalon = kHall;
            s.ctx.edtmasa = QStringLiteral("2");
            s.ctx.masano = QStringLiteral("1");
            p.taskAnswers << 100;
            masatransfer(s);
        } else if (change == QLatin1String("timed game")) {
            oyunekleClick(s);
        } else {
            kaydetTable(db, kHall, QStringLiteral("1"));
        }
    };
    bool refused = false;
    try {
        run();
    } catch (const DbError &e) {
        refused = true;
        QCOMPARE(e.message(), receiptWithRegisterText(QStringLiteral("1")));
    }
    if (!refused)
        QCOMPARE(t.told(), QStringList{receiptWithRegisterText(QStringLiteral("1"))});
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_master_table ORDER BY Masa"),
                    {"Masa", "waiter", "pax", "kuv_tut", "total", "subtotal", "indtotal", "servpercent", "HESADI", "adisyaz"}),
             before);
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_master_detay ORDER BY QD_ID"),
                    {"masa", "adet", "total", "mal", "ozellik", "yaz"}),
             linesBefore);
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_master_delete ORDER BY QT_ID"), {"masa", "ReceteAdi", "gndr"}),
             queueBefore);

    // The close that stands on the receipt still books it.
    s.ctx.masano = QStringLiteral("1");
    masa_yenile(s);
    t.clock.answerAtWait = 1;
    QCOMPARE(int(btn1Click(s, QStringLiteral("NAKIT")).outcome), int(CloseOutcome::Closed));
    QCOMPARE(booksOf(db).receiptPayments, (QList<QStringList>{{"odemetipi=PAYMENT_CASH_TL", "TUTAR=370"}}));
    QVERIFY(!receiptWithRegister(db, kHall, QStringLiteral("1")));
}

// The register's limit question stays open while another terminal takes
// the table over (this terminal's old claim long gone) and closes it: the
// answer hands nothing over. One receipt, booked once.
void TestMoneyPath::questionAnsweredAfterAnotherTerminalClosed()
{
    BilledTable t;
    QuestionPrompts prompts;
    t.f.s.prompts = &prompts;
    Query(t.db(), QStringLiteral("UPDATE Q_Yazarkasa SET \"limit\" = 100")).exec();
    Query(t.db(), QStringLiteral("UPDATE Q_admin_c SET sorusure = 0")).exec();
    prompts.inputAnswers << QStringLiteral("1234567890");
    OtherTerminal other(t);
    other.prompts.inputAnswers << QStringLiteral("1234567890");
    prompts.during = [&] {
        // A claim this terminal may hold has aged out.
        Query(*other.db, QStringLiteral("UPDATE Q_master_table SET odeme_zaman = :z WHERE Masa = '1' "
                                        "AND coalesce(odeme_clnum, '') <> ''"))
            .bind(QStringLiteral("z"), Dialect::serverTime(*other.db).addSecs(-60 * (kCloseClaimMinutes + 1)))
            .exec();
        QCOMPARE(int(btn1Click(other.s, QStringLiteral("NAKIT")).outcome), int(CloseOutcome::Closed));
    };

    const CloseResult r = btn1Click(t.f.s, QStringLiteral("NAKIT"));
    QCOMPARE(int(r.outcome), int(CloseOutcome::AlreadyClosed));
    QCOMPARE(t.clock.answered + other.clock.answered, 1);
    const Books b = booksOf(t.db());
    QCOMPARE(b.kasa, (QList<QStringList>{{"Q_odemetipi=NAKIT", "Alacak=370"}}));
    QCOMPARE(b.receiptPayments, (QList<QStringList>{{"odemetipi=PAYMENT_CASH_TL", "TUTAR=370"}}));
}

void TestMoneyPath::customerChoiceAsksForANewBill_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("Cari Seç: the customer's own discount") << false;
    QTest::newRow("Cari Iptal: the discount goes") << true;
}

// A customer whose discount changes the payable of the printed bill (or
// its removal) leaves the bill unprinted: the close asks for a new bill
// instead of booking what the guest's bill did not say.
void TestMoneyPath::customerChoiceAsksForANewBill()
{
    QFETCH(bool, removed);
    BilledTable t;
    Database &db = t.db();
    setHallValue(db, QStringLiteral("auto_cust_ind"), 1);
    if (removed) {
        t.customerWithDiscount(QStringLiteral("Deniz"));
        QVERIFY(cariIptal(t.f.s));
    } else {
        Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, aktif, auto_ind) "
                                 "VALUES ('C0002', 'Deniz', 'Firma', 1, 10)")).exec();
        t.f.prompts.onCustomerPicker = [&] { t.f.s.ctx.cari_ed = QStringLiteral("Deniz"); };
        QVERIFY(AdvGlowButton18Click(t.f.s));
    }
    QCOMPARE(t.count(QStringLiteral("SELECT adisyaz AS n FROM Q_master_table WHERE Masa = '1'")), 0);
    masa_yenile(t.f.s);
    QCOMPARE(int(btn1Click(t.f.s, QStringLiteral("NAKIT")).outcome), int(CloseOutcome::NotPrinted));
    QCOMPARE(t.bookedRows(), 0);
    QCOMPARE(t.clock.answered, 0);
}

QTEST_GUILESS_MAIN(TestMoneyPath)
#include "tst_money_path.moc"
