// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/session/wait_notice.h"
#include "domain/fiscal_handoff.h"
#include "support/fiscal_clock.h"
#include "support/session_fixture.h"
#include "support/table_lines.h"

#include <QtTest>

using namespace jux;
using jux::test::FiscalRegisterClock;
using jux::test::SessionFixture;
using jux::test::TestLine;

namespace {

// Hall, table and bill number of every hand-off here; rows() selects by kBill, so only this bill's
// register rows are counted.
const QString kHall = QStringLiteral("SALON");
const QString kTable = QStringLiteral("1");
constexpr qint64 kBill = 41;

// A session whose register answers through the clock, on a table with lines.
struct Register
{
    SessionFixture f;
    // Declared after `f`, so the fixture's database exists when the clock is built on it.
    FiscalRegisterClock clock{QDateTime(QDate(2026, 12, 12), QTime(12, 0)), f.db()};

    // The session's waits and register answers go through this clock, which lets the tests set
    // `answerAtWait` and `hatakodu` and read `waitedMs()` and `waits()`.
    Register() { f.s.clock = &clock; }

    Database &db() { return f.db(); }

    // Adds the single register row. The limit column is quoted because LIMIT is an SQL keyword; a
    // limit of 0 or below acts as no limit in buyer().
    void configure(bool kasaaktif, double limit)
    {
        Query(db(), QStringLiteral("INSERT INTO Q_Yazarkasa (KASA, \"limit\", kasaaktif, urunadyaz) "
                                   "VALUES ('Profilo', :limit, :aktif, 1)"))
            .bind(QStringLiteral("limit"), limit)
            .bind(QStringLiteral("aktif"), kasaaktif)
            .exec();
    }

    // The table's lines and header; the working context points at them.
    void openTable(const QList<TestLine> &lines, double indtotal = 0, double subtotal = -1)
    {
        // The fourth field of a TestLine is the line's total, so kTwoLines sums to 120 + 25 = 145.
        const double sum = jux::test::insertLines(db(), kHall, kTable, lines, kBill);
        // A negative subtotal (the default) means derive it: with kTwoLines and a discount of 14.5
        // the payable is 145 − 14.5 = 130.5.
        const double payable = subtotal >= 0 ? subtotal : sum - indtotal;
        Query(db(), QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1', Adsno = :adsno, adisyaz = 1, "
                                   "total = :total, indtotal = :ind, subtotal = :sub WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("adsno"), double(kBill))
            .bind(QStringLiteral("total"), sum)
            .bind(QStringLiteral("ind"), indtotal)
            .bind(QStringLiteral("sub"), payable)
            .bind(QStringLiteral("hall"), kHall)
            .bind(QStringLiteral("masa"), kTable)
            .exec();
        // The hand-off reads hall, table, terminal, bill number and payable from the working
        // context, not from the arguments.
        WorkingContext &c = f.s.ctx;
        c.pos_ed = kHall;
        c.masano = kTable;
        c.lblpcadi = QStringLiteral("TEST-TERMINAL");
        c.adi_ed = kBill;
        c.toplam_ed = payable;
    }

    // Payment code, amount and slot go to yakasaClick; the slot comes back as each row's
    // BankaIndex. The result tells whether the screen may go on.
    bool handOff(double tutar, const QString &kod = QStringLiteral("PAYMENT_CASH_TL"), int slot = 0)
    {
        return yakasaClick(f.s, FiscalInputs{kod, tutar, slot});
    }

    // One row of Q_Yazarkasa_total as the driver sees it, with the columns the tests compare.
    struct Row
    {
        qint64 K_ID;
        QString DEPARTMENT;
        double TUTAR;
        double Adet;
        QString odemetipi;
        QString HESADI, verda, verno;
        int TaksitSayisi;
        int BankaIndex;
        double fistutar;
        QString StokAdi;
        double Fiyat;
        bool onay;
    };

    // Ordering by K_ID gives write order: item rows first, then payment rows, and the INDIRIM row
    // last when there is one.
    QList<Row> rows()
    {
        Query q(db(), QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE adsno = :a ORDER BY K_ID"));
        q.bind(QStringLiteral("a"), double(kBill)).exec();
        QList<Row> out;
        while (q.next())
            out.append({q.key(QStringLiteral("K_ID")), q.text(QStringLiteral("DEPARTMENT")), q.num(QStringLiteral("TUTAR")),
                        q.num(QStringLiteral("Adet")), q.text(QStringLiteral("odemetipi")), q.text(QStringLiteral("HESADI")),
                        q.text(QStringLiteral("verda")), q.text(QStringLiteral("verno")),
                        q.integer(QStringLiteral("TaksitSayisi")), q.integer(QStringLiteral("BankaIndex")),
                        q.num(QStringLiteral("fistutar")), q.text(QStringLiteral("StokAdi")), q.num(QStringLiteral("Fiyat")),
                        q.flag(QStringLiteral("onay"))});
        return out;
    }
};

// Two portions of soup for 120 and one ayran for 25; most tests hand off their sum, 145.
const QList<TestLine> kTwoLines = {{QStringLiteral("C001"), QStringLiteral("Mercimek Çorbası"), 2, 120},
                               {QStringLiteral("D001"), QStringLiteral("Ayran"), 1, 25}};

} // namespace

// Exercises yakasaClick against a simulated register: refusals, waits, buyer checks, the rows
// written and repeated hand-offs of one bill.
class TstFiscalHandoff : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void buyer_data();
    void buyer();
    void receiptRows();
    void discountRowAndReceiptTotal_data();
    void discountRowAndReceiptTotal();
    void severalPaymentRows();
    void repeatedAfterLateAnswerIsNotSentAgain();
    void repeatedAfterErrorStartsAfresh();
    void limitDialogAsTheMainScreenShowsIt();
    void refusedInsideATransaction();
    void demoRegisterPrintsEveryProduct();
};

// Every way a hand-off ends. `answerAt` is the wait at which the register
// answers (0: never), `hatakodu` its error text.
void TstFiscalHandoff::outcomes_data()
{
    // A register row with kasaaktif false counts as off, and no row at all lets the close go on
    // without the register.
    QTest::addColumn<int>("kasa");           // 0 no register row, 1 register off, 2 register on
    // An empty department and the text "NULL" both make the soup a line without a register
    // department.
    QTest::addColumn<QString>("department"); // the soup's register department; "-" leaves the data's
    QTest::addColumn<int>("answerAt");
    QTest::addColumn<QString>("hatakodu");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("rows");
    // The milliseconds the clock recorded as spent waiting for the answer.
    QTest::addColumn<qint64>("waited");

    const QString keep = QStringLiteral("-");
    const QString depMessage = QStringLiteral("Urun Kdv Departmanı Boş , Urun Tanımlarından Düzenleme Yapınız");
    // The bare failure prefix, which ends in a space where the driver's error text would go.
    const QStringList failed{QStringLiteral("KASA YAZDIRMA HATASI ")};
    // Without a register row nothing is sent, written or waited for, and the close goes on.
    QTest::newRow("no register: go on, nothing written")
        << 0 << keep << 1 << QString() << true << QStringList() << 0 << qint64(0);
    // A register that is off refuses before any row is written.
    QTest::newRow("register off")
        << 1 << keep << 1 << QString() << false << QStringList{QStringLiteral("Kasa Baglantı Hatası - KASA KULLANIM DIŞI")}
        << 0 << qint64(0);
    // Three rows are two items and one payment; one poll interval passes before the first answer
    // is seen.
    QTest::newRow("printed at the first look")
        << 2 << keep << 1 << QString() << true << QStringList() << 3 << kFiscalPollMs;
    // An answer at the 40th wait ends the wait at 40 × kFiscalPollMs, not at the full answer time.
    QTest::newRow("printed later: the wait ends with the answer")
        << 2 << keep << 40 << QString() << true << QStringList() << 3 << 40 * kFiscalPollMs;
    // The last wait that still fits kFiscalAnswerMs counts, so the bound is inclusive.
    QTest::newRow("printed at the last look")
        << 2 << keep << int(kFiscalAnswerMs / kFiscalPollMs) << QString() << true << QStringList() << 3 << kFiscalAnswerMs;
    // The driver's error text is appended to the failure prefix, and the rows stay written.
    QTest::newRow("driver error text")
        << 2 << keep << 1 << QStringLiteral("KAGIT YOK") << false
        << QStringList{QStringLiteral("KASA YAZDIRMA HATASI KAGIT YOK")} << 3 << kFiscalPollMs;
    // Without any answer the whole kFiscalAnswerMs is spent and the bare prefix is told.
    QTest::newRow("no answer within the wait")
        << 2 << keep << 0 << QString() << false << failed << 3 << kFiscalAnswerMs;
    // An answer one poll after the bound is never seen; the wait still stops at kFiscalAnswerMs.
    QTest::newRow("answer after the wait")
        << 2 << keep << int(kFiscalAnswerMs / kFiscalPollMs) + 1 << QString() << false << failed << 3 << kFiscalAnswerMs;
    QTest::newRow("a line without register department")
        << 2 << QString() << 1 << QString() << false << QStringList{depMessage} << 0 << qint64(0);
    // A Q_yazarkasa_dep row named 'NULL' exists (outcomes inserts it), yet the text still counts
    // as no department and nothing reaches the register.
    QTest::newRow("register department the text NULL")
        << 2 << QStringLiteral("NULL") << 1 << QString() << false << QStringList{depMessage} << 0 << qint64(0);
}

void TstFiscalHandoff::outcomes()
{
    QFETCH(int, kasa);
    QFETCH(QString, department);
    QFETCH(int, answerAt);
    QFETCH(QString, hatakodu);
    QFETCH(bool, goOn);
    QFETCH(QStringList, messages);
    QFETCH(int, rows);
    QFETCH(qint64, waited);

    Register r;
    // kasa 1 inserts an inactive register and kasa 2 an active one, both with limit 0 so no buyer
    // dialog interferes.
    if (kasa > 0)
        r.configure(kasa == 2, 0);
    if (department != QLatin1String("-")) {
        Query(r.db(), QStringLiteral("UPDATE Q_ITEMS SET DEPARTMENT = :dep WHERE KODU = 'C001'"))
            .bind(QStringLiteral("dep"), department)
            .exec();
        Query(r.db(), QStringLiteral("INSERT INTO Q_yazarkasa_dep (DEPARTMENT, kdv, KSM) VALUES ('NULL', 0, '09')")).exec();
    }
    r.clock.answerAtWait = answerAt;
    r.clock.hatakodu = hatakodu;
    r.openTable(kTwoLines);
    // The notice, with the number of messages told when it changed.
    QStringList notices;
    // Each notice is stored with the number of messages shown so far, so "@0" proves it came
    // before any refusal was told.
    WaitNotice::setShower([&](const QString &text) { notices << QStringLiteral("%1@%2").arg(text).arg(r.f.prompts.messages.size()); });

    QCOMPARE(r.handOff(145), goOn);
    // The shower captures locals by reference; clearing it keeps later notices from reaching them
    // after this test ends.
    WaitNotice::setShower({});
    // While a receipt is with the register the person is told what the
    // screen waits for, until the answer and before a refusal is told.
    const QStringList told = rows > 0 ? QStringList{QStringLiteral("Yazar kasa bekleniyor…@0"), QStringLiteral("@0")}
                                      : QStringList();
    // A notice appears and is then cleared with empty text only when a receipt went to the
    // register; refusals before sending show none.
    QCOMPARE(notices, told);
    // kasa_sonuc records the outcome in the context, matching the returned flag.
    QCOMPARE(r.f.s.ctx.kasa_sonuc, goOn ? kFiscalGoOn : kFiscalRefused);
    QCOMPARE(r.f.prompts.messages, messages);
    QCOMPARE(r.rows().size(), rows);
    QCOMPARE(r.clock.waitedMs(), waited);
    // Every row of the bill carries the answer the driver gave.
    for (const Register::Row &row : r.rows())
        QCOMPARE(row.onay, goOn);
}

// Buyer identification at and above the register's limit.
void TstFiscalHandoff::buyer_data()
{
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<int>("limitAnswer");    // -1: the dialog closes by itself
    QTest::addColumn<QString>("taxNumber");  // null: the input is cancelled
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("limitAsked");
    QTest::addColumn<bool>("taxAsked");
    QTest::addColumn<QStringList>("buyer");  // HESADI, verda, verno on every row

    const QString deniz = QStringLiteral("Deniz Turizm Ltd. Şti.");
    const QStringList nobody{QString(), QString(), QString()};
    const QString walkIn = QStringLiteral("Günlük Müsteri");
    // A limit of 145.01 is above the 145 bill, so neither dialog opens.
    QTest::newRow("below the limit") << 145.01 << QString() << 100 << QString() << true << false << false << nobody;
    QTest::newRow("limit 0 is no limit") << 0.0 << QString() << 100 << QString() << true << false << false << nobody;
    // A negative limit disables the check even for a named account.
    QTest::newRow("negative limit is no limit") << -5.0 << deniz << 100 << QString() << true << false << false << nobody;
    // The check applies at the limit, not only above it, and the typed number is stored trimmed.
    QTest::newRow("exactly at the limit, walk-in types a tax number")
        << 145.0 << QString() << 100 << QStringLiteral(" 1234567890 ") << true << true << true
        << QStringList{QString(), QString(), QStringLiteral("1234567890")};
    // The walk-in name is treated like no customer, so a tax number is asked for.
    QTest::newRow("Günlük Müsteri is the walk-in customer")
        << 100.0 << walkIn << 100 << QStringLiteral("11111111111") << true << true << true
        << QStringList{QString(), QString(), QStringLiteral("11111111111")};
    // With no queued answer the limit dialog takes its default and goes on to the tax number.
    QTest::newRow("unanswered limit dialog goes on")
        << 100.0 << QString() << -1 << QStringLiteral("42") << true << true << true
        << QStringList{QString(), QString(), QStringLiteral("42")};
    // A null answer is a cancelled input and refuses the hand-off, writing no rows.
    QTest::newRow("tax number cancelled") << 100.0 << QString() << 100 << QString() << false << true << true << nobody;
    // A tax number of only spaces is empty after trimming and refuses like a cancel.
    QTest::newRow("tax number empty") << 100.0 << QString() << 100 << QStringLiteral("  ") << false << true << true << nobody;
    // Result 101 returns to choosing a customer, refusing without asking for a tax number.
    QTest::newRow("back to choose a customer") << 100.0 << QString() << 101 << QString() << false << true << false << nobody;
    // A customer matching an account's HESADI supplies its Verda and Verno, so no tax number is
    // asked.
    QTest::newRow("customer account: its tax data")
        << 100.0 << deniz << 100 << QString() << true << true << false
        << QStringList{deniz, QStringLiteral("Kadıköy"), QStringLiteral("1234567890")};
    // A name that matches no account is treated as no account.
    QTest::newRow("a table note is no account: tax number asked")
        << 100.0 << QStringLiteral("Pencere kenarı") << 100 << QStringLiteral("77") << true << true << true
        << QStringList{QString(), QString(), QStringLiteral("77")};
}

void TstFiscalHandoff::buyer()
{
    QFETCH(double, limit);
    QFETCH(QString, customer);
    QFETCH(int, limitAnswer);
    QFETCH(QString, taxNumber);
    QFETCH(bool, goOn);
    QFETCH(bool, limitAsked);
    QFETCH(bool, taxAsked);
    QFETCH(QStringList, buyer);

    Register r;
    r.configure(true, limit);
    Query(r.db(), QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, Verda, Verno) "
                                 "VALUES ('C0002', 'Deniz Turizm Ltd. Şti.', 'Firma', 'Kadıköy', '1234567890')"))
        .exec();
    r.openTable(kTwoLines);
    r.f.s.ctx.cari_ed = customer;
    // For -1 nothing is queued, so the dialog closes by itself.
    if (limitAnswer >= 0)
        r.f.prompts.taskAnswers.enqueue(limitAnswer);
    // Always queued, but taken only when the tax number input actually opens.
    r.f.prompts.inputAnswers.enqueue(taxNumber);

    QCOMPARE(r.handOff(145), goOn);
    QCOMPARE(r.f.prompts.taskDialogs.size(), limitAsked ? 1 : 0);
    QCOMPARE(r.f.prompts.inputDialogs.size(), taxAsked ? 1 : 0);
    // No path here shows a message; refusals come only from the dialog answers.
    QVERIFY(r.f.prompts.messages.isEmpty());
    const QList<Register::Row> rows = r.rows();
    // Going on writes two item rows and one payment row; a refusal writes nothing.
    QCOMPARE(rows.size(), goOn ? 3 : 0);
    for (const Register::Row &row : rows)
        QCOMPARE((QStringList{row.HESADI, row.verda, row.verno}), buyer);
}

void TstFiscalHandoff::receiptRows()
{
    Register r;
    r.configure(true, 0);
    // A 31-character name; the register row keeps only its first 20 characters.
    const QString longName = QStringLiteral("Karışık Izgara Tabağı Büyük Boy");
    r.openTable({{QStringLiteral("I001"), longName, 2, 520}, {QStringLiteral("D001"), QStringLiteral("Ayran"), 1, 25}});

    // A card payment in slot 1; 545 is the items' total, 520 + 25.
    QVERIFY(r.handOff(545, QStringLiteral("PAYMENT_CARD"), 1));
    const QList<Register::Row> rows = r.rows();
    QCOMPARE(rows.size(), 3);

    struct Expected
    {
        QString DEPARTMENT;
        double TUTAR;
        QString StokAdi;
        double Fiyat;
    };
    // Item rows carry department, name and price with TUTAR 0; the payment row carries the 545
    // paid with no department, name or price.
    const QList<Expected> expected{{QStringLiteral("01"), 0, longName.left(20), 520},
                                   {QStringLiteral("02"), 0, QStringLiteral("Ayran"), 25},
                                   {QString(), 545, QString(), 0}};
    // Every row repeats quantity 1, the payment code, the slot, no instalments and the receipt
    // total.
    for (int i = 0; i < rows.size(); ++i) {
        const Register::Row &row = rows.at(i);
        QCOMPARE(row.DEPARTMENT, expected.at(i).DEPARTMENT);
        QCOMPARE(row.TUTAR, expected.at(i).TUTAR);
        QCOMPARE(row.StokAdi, expected.at(i).StokAdi);
        QCOMPARE(row.Fiyat, expected.at(i).Fiyat);
        QCOMPARE(row.Adet, 1.0);
        QCOMPARE(row.odemetipi, QStringLiteral("PAYMENT_CARD"));
        QCOMPARE(row.BankaIndex, 1);
        QCOMPARE(row.TaksitSayisi, 0);
        QCOMPARE(row.fistutar, 545.0);
    }
    // Spells out the cut, so the 20-character limit is checked against a fixed value and not only
    // against left(20).
    QCOMPARE(rows.at(0).StokAdi, QStringLiteral("Karışık Izgara Tabağ"));

    // The context shows what was handed over and the answer.
    const WorkingContext &c = r.f.s.ctx;
    // The context keeps the code, amount and slot that were handed over, with the go-on result.
    QCOMPARE(c.kasa_sonuc, kFiscalGoOn);
    QCOMPARE(c.kasa_odeme_kodu, QStringLiteral("PAYMENT_CARD"));
    QCOMPARE(c.kasa_tutar, 545.0);
    QCOMPARE(c.kasa_banka_sira, 1);
}

// With a discount the register gets an "INDIRIM" row, and the receipt total
// is the items' sum when that differs from the payable total.
void TstFiscalHandoff::discountRowAndReceiptTotal_data()
{
    QTest::addColumn<double>("indtotal");
    QTest::addColumn<double>("subtotal");
    QTest::addColumn<double>("toplam_ed");
    QTest::addColumn<double>("fistutar");
    QTest::addColumn<bool>("discountRow");
    QTest::addColumn<int>("items");

    // Without a discount the receipt total is the payable 145 and no INDIRIM row is written.
    QTest::newRow("no discount: payable total, no discount row") << 0.0 << 145.0 << 145.0 << 145.0 << false << 2;
    // A 14.5 discount leaves 130.5 payable, while the receipt total is the items' 145.
    QTest::newRow("discount: items' sum") << 14.5 << 130.5 << 130.5 << 145.0 << true << 2;
    // The service is an item of its own: the items less the discount are
    // the payable.
    QTest::newRow("discount made up by service: the service an item, the items' sum")
        << 10.0 << 145.0 << 145.0 << 155.0 << true << 3;
}

void TstFiscalHandoff::discountRowAndReceiptTotal()
{
    QFETCH(double, indtotal);
    QFETCH(double, subtotal);
    QFETCH(double, toplam_ed);
    QFETCH(double, fistutar);
    QFETCH(bool, discountRow);
    QFETCH(int, items);

    Register r;
    r.configure(true, 0);
    r.openTable(kTwoLines, indtotal, subtotal);
    // The amount handed over equals the data's payable.
    r.f.s.ctx.toplam_ed = toplam_ed;
    QVERIFY(r.handOff(toplam_ed));

    const QList<Register::Row> rows = r.rows();
    // The items, one payment row and, with a discount, one INDIRIM row.
    QCOMPARE(rows.size(), items + (discountRow ? 2 : 1));
    for (const Register::Row &row : rows)
        QCOMPARE(row.fistutar, fistutar);
    // In the service case the third item is SERVIS priced subtotal − 145 + indtotal = 145 − 145 +
    // 10 = 10, so the receipt total is 155.
    if (items == 3) {
        QCOMPARE(rows.at(2).StokAdi, QStringLiteral("SERVIS"));
        QCOMPARE(rows.at(2).Fiyat, subtotal - 145 + indtotal);
    }
    // The discount row holds only the discount amount, with no slot, department or price.
    if (discountRow) {
        const Register::Row &d = rows.last();
        QCOMPARE(d.odemetipi, QStringLiteral("INDIRIM"));
        QCOMPARE(d.TUTAR, indtotal);
        QCOMPARE(d.BankaIndex, 0);
        QCOMPARE(d.DEPARTMENT, QString());
        QCOMPARE(d.Fiyat, 0.0);
    }
}

void TstFiscalHandoff::severalPaymentRows()
{
    Register r;
    r.configure(true, 0);
    r.openTable(kTwoLines);
    // The split pays 100 cash and 45 by card in slot 3, 145 in all.
    setFiscalPaymentSplit(r.db(), kBill,
                          {{100, QStringLiteral("PAYMENT_CASH_TL"), 0}, {45, QStringLiteral("PAYMENT_CARD"), 3}});

    // The split takes the place of the single payment, whose amount is ignored.
    r.clock.hatakodu = QStringLiteral("KAGIT YOK");
    // The amount 999, code X and slot 7 are ignored because the split replaces them.
    QVERIFY(!r.handOff(999, QStringLiteral("X"), 7));
    QList<Register::Row> rows = r.rows();
    // Two item rows, then one row for each part of the split, in the split's order.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(2).TUTAR, 100.0);
    QCOMPARE(rows.at(2).odemetipi, QStringLiteral("PAYMENT_CASH_TL"));
    QCOMPARE(rows.at(2).BankaIndex, 0);
    QCOMPARE(rows.at(3).TUTAR, 45.0);
    QCOMPARE(rows.at(3).odemetipi, QStringLiteral("PAYMENT_CARD"));
    QCOMPARE(rows.at(3).BankaIndex, 3);

    // A close in one payment type clears the split first: the register then
    // receives exactly that one payment.
    setFiscalPaymentSplit(r.db(), kBill, {});
    r.clock.hatakodu.clear();
    QVERIFY(r.handOff(145));
    rows = r.rows();
    // After the earlier error the bill is sent afresh, with a single payment row of the full 145.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(2).TUTAR, 145.0);
    QCOMPARE(rows.at(2).odemetipi, QStringLiteral("PAYMENT_CASH_TL"));
}

// A register that prints after the wait has given up: the next hand-off of
// that bill finds the answer and does not send the receipt a second time.
void TstFiscalHandoff::repeatedAfterLateAnswerIsNotSentAgain()
{
    Register r;
    r.configure(true, 0);
    r.openTable(kTwoLines);
    // The clock gives no answer within the wait, so this hand-off fails with its three rows
    // written.
    r.clock.answerAtWait = 0;
    QVERIFY(!r.handOff(145));
    const QList<Register::Row> first = r.rows();
    QCOMPARE(first.size(), 3);

    // The failed wait leaves exactly one hand-off recorded as awaiting an answer.
    QCOMPARE(fiscal::answerPending(r.db()).size(), 1);
    // The wait count is kept so the repeat can be shown to wait not at all.
    const int waits = r.clock.waits();
    r.f.prompts.messages.clear();
    QVERIFY(r.handOff(145));
    QCOMPARE(r.f.s.ctx.kasa_sonuc, kFiscalGoOn);
    QCOMPARE(r.clock.waits(), waits);
    QVERIFY(r.f.prompts.messages.isEmpty());
    const QList<Register::Row> second = r.rows();
    // The repeat reuses the same rows, same K_IDs, now all confirmed, instead of writing new ones.
    QCOMPARE(second.size(), first.size());
    for (int i = 0; i < second.size(); ++i) {
        QCOMPARE(second.at(i).K_ID, first.at(i).K_ID);
        QVERIFY(second.at(i).onay);
    }
}

void TstFiscalHandoff::repeatedAfterErrorStartsAfresh()
{
    Register r;
    r.configure(true, 0);
    r.openTable(kTwoLines);
    r.clock.hatakodu = QStringLiteral("KAGIT YOK");
    // A driver error fails the first hand-off.
    QVERIFY(!r.handOff(145));
    const QList<Register::Row> first = r.rows();

    r.clock.hatakodu.clear();
    QVERIFY(r.handOff(145));
    const QList<Register::Row> second = r.rows();
    QCOMPARE(second.size(), 3);
    // The repeat writes new rows, with K_IDs above the failed ones.
    QVERIFY(second.first().K_ID > first.last().K_ID);
    // No row in the table keeps an error text after the successful repeat.
    Query q(r.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE hatakodu IS NOT NULL AND hatakodu <> ''"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.key(QStringLiteral("n")), qint64(0));
}

void TstFiscalHandoff::limitDialogAsTheMainScreenShowsIt()
{
    Register r;
    // A limit of 100.5 appears in the dialog with a decimal comma, "100,5".
    r.configure(true, 100.5);
    // The terminal's sorusure becomes the dialog's timeout; TEST-TERMINAL is the terminal
    // openTable sets.
    Query(r.db(), QStringLiteral("UPDATE Q_admin_c SET sorusure = 3000 WHERE clnum = 'TEST-TERMINAL'")).exec();
    r.openTable(kTwoLines);
    // No dialog answer is queued, so the limit dialog takes its default (100) and the tax number
    // input follows.
    r.f.prompts.inputAnswers.enqueue(QStringLiteral("1234567890"));
    QVERIFY(r.handOff(145));

    QCOMPARE(r.f.prompts.taskDialogs.size(), 1);
    const TaskDialog &d = r.f.prompts.taskDialogs.first();
    QCOMPARE(d.title, QStringLiteral("D I K K A T"));
    QCOMPARE(d.icon, TaskDialog::Icon::Information);
    QCOMPARE(d.instruction, QStringLiteral("100,5  TL Fiş Limiti Aşıldı"));
    QCOMPARE(d.content, QStringLiteral(" Vergi No Yaz ve Devam Et"));
    QCOMPARE(d.expandedText, QStringLiteral("Devam Etmek İçin Onaylayınız"));
    QCOMPARE(d.buttons.size(), 2);
    QCOMPARE(d.buttons.at(0).caption, QStringLiteral("Devam Et Onaylıyorum"));
    // Result 100 goes on and 101 cancels to choose a customer, as buyer() relies on.
    QCOMPARE(d.buttons.at(0).result, 100);
    QCOMPARE(d.buttons.at(1).caption, QStringLiteral("İşlemi İptal Et Cari Sec"));
    QCOMPARE(d.buttons.at(1).result, 101);
    QCOMPARE(d.defaultResult, 100);
    QCOMPARE(d.timeoutMs, 3000);

    QCOMPARE(r.f.prompts.inputDialogs.size(), 1);
    const TaskDialog &tax = r.f.prompts.inputDialogs.first();
    QCOMPARE(tax.title, QStringLiteral("DIKKAT"));
    QCOMPARE(tax.content, QStringLiteral("Vergi Numarası Yazınız"));
}

// The driver reads committed rows only: a hand-off inside a transaction
// would wait for rows nobody can see.
void TstFiscalHandoff::refusedInsideATransaction()
{
    Register r;
    r.configure(true, 0);
    r.openTable(kTwoLines);
    // An open transaction would keep the rows from the driver, so the hand-off must throw rather
    // than wait.
    Transaction tx(r.db());
    QVERIFY_THROWS_EXCEPTION(DbError, r.handOff(145));
    // It throws before the first wait.
    QCOMPARE(r.clock.waits(), 0);
}

// The demo's register: every product sold in the demo reaches it with its
// register department, and the simulator answers.
void TstFiscalHandoff::demoRegisterPrintsEveryProduct()
{
    // The demo fixture's own data, with its products and register departments.
    SessionFixture f(QStringLiteral("demo"));
    FiscalRegisterClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)), f.db());
    f.s.clock = &clock;
    // Every product with URUN = 1 becomes one line of bill 7 on table 3, priced at its SFIYAT.
    Query(f.db(), QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, Adsno) "
                                 "SELECT 'SALON', '3', KODU, ADI, 1, SFIYAT, SFIYAT, 7 FROM Q_ITEMS WHERE URUN = 1"))
        .exec();
    Query sum(f.db(), QStringLiteral("SELECT count(*) AS n, coalesce(sum(total), 0) AS s FROM Q_master_detay"));
    QVERIFY(sum.exec().next());
    const int lines = sum.integer(QStringLiteral("n"));
    // At least 30 lines, so this covers many products.
    QVERIFY(lines >= 30);
    WorkingContext &c = f.s.ctx;
    c.pos_ed = QStringLiteral("SALON");
    c.masano = QStringLiteral("3");
    c.lblpcadi = QStringLiteral("DEMO-TERMINAL");
    c.adi_ed = 7;
    // The payable is the sum of all the inserted lines.
    c.toplam_ed = sum.num(QStringLiteral("s"));

    QVERIFY(yakasaClick(f.s, FiscalInputs{QStringLiteral("PAYMENT_CASH_TL"), c.toplam_ed, 0}));
    QVERIFY(f.prompts.messages.isEmpty());
    // Only item rows have a department, so a count equal to the line count means every product got
    // department 01 or 02 and a confirmed answer.
    Query rows(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE adsno = 7 AND onay = 1 "
                                      "AND DEPARTMENT IN ('01', '02')"));
    QVERIFY(rows.exec().next());
    QCOMPARE(rows.integer(QStringLiteral("n")), lines);
}

QTEST_GUILESS_MAIN(TstFiscalHandoff)
#include "tst_fiscal_handoff.moc"
