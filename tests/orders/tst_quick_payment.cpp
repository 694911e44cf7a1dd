// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Quick payment: the types it offers; the rows a one-touch close writes,
// column by column, for a walk-in guest and for a customer with a discount;
// its own stock rows; rooms and table notes booked as walk-in; the closing
// ticket and footer; its refusals; a second terminal paying the same table.
#include "core/db/query.h"
#include "orders/quick_payment.h"
#include "support/billed_table.h"
#include "support/printout.h"
#include "support/row_texts.h"

#include <QFile>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// The type pay() uses unless told otherwise. Every refusal row but the credit one uses it, and the
// register rows it writes carry PAYMENT_CARD with BankaIndex 1.
const QString kCard = QStringLiteral("KREDI KARTI");
const QString kCustomer = QStringLiteral("Deniz Turizm Ltd. Şti.");

// The billed table 1 (370, bill 1) and its quick payment.
struct QuickTable : BilledTable
{
    using BilledTable::BilledTable;

    // Pays through the fixture's own session f.s, so the close reads this terminal's panel context
    // (table, bill, cashier, shown total) and its clock and prompts.
    CloseResult pay(const QString &type = kCard) { return quickPay(f.s, type); }

    // The hall prints its closing documents to files of the test's folder.
    void closingDocuments()
    {
        // hesapkapanis 1 makes the close print its documents: which_port is where the ticket goes,
        // and which_portad is where the footer goes, as closingDocuments shows by overriding only
        // which_portad.
        setHallValue(db(), QStringLiteral("hesapkapanis"), 1);
        setHallValue(db(), QStringLiteral("which_port"), printer(QStringLiteral("adisyon.prn")));
        setHallValue(db(), QStringLiteral("which_portad"), printer(QStringLiteral("fatura.prn")));
    }
    // Returns a path inside the test's folder for use as a printer.
    QString printer(const QString &name)
    {
        const QString path = f.dbf.path(name);
        // Opening the file WriteOnly creates it or empties it, and the temporary QFile closes it
        // again. Each printer therefore exists and is empty before the close, which lets refusals
        // compare its contents with an empty QByteArray.
        QFile(path).open(QIODevice::WriteOnly);
        return path;
    }
};

// The Q_Items_mov columns compared row by row. rowsOf renders each one as "name=value" in this
// order, so a change here changes every expected row that uses it.
const QStringList kMoveColumns = {"StokKodu", "Islem", "urun", "Olcu", "BIRIMMIK", "Adet", "Cikan", "Fiyat",
                                  "Tutar", "Maliyet", "Vade", "HESNO", "HESADI", "hesgrup"};

} // namespace

class TestQuickPayment : public QObject
{
    Q_OBJECT

private slots:
    void offeredTypes();
    void walkInGuest();
    void customerWithDiscount();
    void wasteAsItStands();
    void noAccountIsWalkIn_data();
    void noAccountIsWalkIn();
    void closingDocuments_data();
    void closingDocuments();
    void refusals_data();
    void refusals();
    void secondTerminal_data();
    void secondTerminal();
    void claimedWhileTheRegisterPrints();
    void adHocHall();
};

// Every type offered at the point of sale, in its order, but credit, the
// hotel room and Genius3, whatever their settings.
void TestQuickPayment::offeredTypes()
{
    // A fixture with no billed table: only the payment types matter here.
    SessionFixture f;
    // HAVALE has POS 0 and stays out. OTEL_KREDI and GENIUS have POS 1 and still stay out. YEMEK
    // ÇEKİ, with SIRA 0, is expected ahead of the fixture's NAKIT and KREDI KARTI, and KREDI is
    // never offered.
    Query(f.db(), QStringLiteral("INSERT INTO Q_Odemetipi (odemetipi, ask_pwd, SIRA, POS, kasasira) VALUES "
                                 "('OTEL_KREDI', 'PAYMENT_ROOM', 0, 1, 4), ('GENIUS', 'PAYMENT_G3', 0, 1, 5), "
                                 "('YEMEK ÇEKİ', 'PAYMENT_TICKET', 0, 1, 6), ('HAVALE', 'PAYMENT_BANK', 0, 0, 7)"))
        .exec();
    QStringList offered;
    for (const QuickPaymentType &t : readQuickPaymentTypes(f.db()))
        offered << QStringLiteral("%1|%2|%3").arg(t.odemetipi, t.ask_pwd).arg(t.kasasira);
    QCOMPARE(offered, (QStringList{"YEMEK ÇEKİ|PAYMENT_TICKET|6", "NAKIT|PAYMENT_CASH_TL|0", "KREDI KARTI|PAYMENT_CARD|1"}));
}

// Every row of the close, and every working row of the table gone.
void TestQuickPayment::walkInGuest()
{
    QuickTable t;
    Database &db = t.db();
    // Paired with checkFreed at the end, which checks that the close took these rows away.
    t.leaveWorkingRows();

    const CloseResult r = t.pay();
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    // The close reports the bill number it closed: bill 1 of the billed table.
    QCOMPARE(r.adisyon, 1);
    // A close that succeeds shows no message or dialog.
    QCOMPARE(t.told(), QStringList{});

    // The register got the card's code and slot, for the amount booked.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = '' ORDER BY K_ID"),
                    {"TUTAR", "odemetipi", "BankaIndex", "fistutar", "onay"}),
             (QList<QStringList>{{"TUTAR=370", "odemetipi=PAYMENT_CARD", "BankaIndex=1", "fistutar=370", "onay=1"}}));
    // The three sold lines (C001, I001, D001) reach the register as stock rows, and each carries
    // the payment's code and slot too. With the one payment row that makes four, the count
    // refusals expects when the register refuses.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') <> '' "
                                    "AND odemetipi = 'PAYMENT_CARD' AND BankaIndex = 1")), 3);

    // Saat comes from the session's fixed clock, so it can be compared as text. Detay is built
    // from the bill number and ADEGIS holds that number.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_kasa_detay"),
                    {"HESADI", "Saat", "Detay", "Q_odemetipi", "Alacak", "Borc", "AADI", "ADEGIS"}),
             (QList<QStringList>{{"HESADI=Kasiyer 1", "Saat=21:30:05", "Detay=1.Adisyon", "Q_odemetipi=KREDI KARTI",
                                  "Alacak=370", "Borc=0", "AADI=SALON", "ADEGIS=1"}}));
    // A walk-in guest is booked on the hall's own account (HESNO and HESADI both SALON, Grup
    // Kasa), and only on the debit side: Borc 370, Alacak 0.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Customer_details"),
                    {"HESNO", "HESADI", "Grup", "ads", "Detay", "Q_odemetipi", "Borc", "Alacak", "Garson", "Salon", "Pax",
                     "indirim"}),
             (QList<QStringList>{{"HESNO=SALON", "HESADI=SALON", "Grup=Kasa", "ads=1", "Detay=Pos Ödeme",
                                  "Q_odemetipi=KREDI KARTI", "Borc=370", "Alacak=0", "Garson=Garson 1", "Salon=SALON",
                                  "Pax=2", "indirim=0"}}));
    // The close also leaves one log row with its reason, the hall and table, and the total.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_bugs"), {"sebep", "URUN_ADI", "deta", "total", "adisyon"}),
             (QList<QStringList>{{"sebep=HESAP ODEME", "URUN_ADI=P.O.S.: SALON MasaNo:1", "deta=Toplam:370", "total=370",
                                  "adisyon=1"}}));
    // No discount: Vade 0 on every row; no waste in these recipes.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Items_mov ORDER BY S_ID"), kMoveColumns),
             (QList<QStringList>{
                 {"StokKodu=C001", "Islem=Satış", "urun=1", "Olcu=0", "BIRIMMIK=0", "Adet=1", "Cikan=1", "Fiyat=60",
                  "Tutar=60", "Maliyet=15", "Vade=0", "HESNO=SALON", "HESADI=Günlük Müsteri", "hesgrup=Kasa"},
                 {"StokKodu=H001", "Islem=Satış", "urun=0", "Olcu=Kg", "BIRIMMIK=0.08", "Adet=1", "Cikan=0.08",
                  "Fiyat=4.8", "Tutar=4.8", "Maliyet=4.8", "Vade=0", "HESNO=SALON", "HESADI=Günlük Müsteri",
                  "hesgrup=Kasa"},
                 {"StokKodu=I001", "Islem=Satış", "urun=1", "Olcu=0", "BIRIMMIK=0", "Adet=1", "Cikan=1", "Fiyat=260",
                  "Tutar=260", "Maliyet=110", "Vade=0", "HESNO=SALON", "HESADI=Günlük Müsteri", "hesgrup=Kasa"},
                 {"StokKodu=H002", "Islem=Satış", "urun=0", "Olcu=Kg", "BIRIMMIK=0.2", "Adet=1", "Cikan=0.2",
                  "Fiyat=90", "Tutar=90", "Maliyet=90", "Vade=0", "HESNO=SALON", "HESADI=Günlük Müsteri",
                  "hesgrup=Kasa"},
                 {"StokKodu=D001", "Islem=Satış", "urun=1", "Olcu=0", "BIRIMMIK=0", "Adet=2", "Cikan=2", "Fiyat=25",
                  "Tutar=50", "Maliyet=16", "Vade=0", "HESNO=SALON", "HESADI=Günlük Müsteri", "hesgrup=Kasa"}}));
    // Without service the register row's service is empty (0).
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_adisyon"),
                    {"adisyon", "islem", "tutar", "ind", "servis", "detay", "kasiyer", "garson", "cari", "masa", "pax"}),
             (QList<QStringList>{{"adisyon=1", "islem=KREDI KARTI", "tutar=370", "ind=0", "servis=0", "detay=0",
                                  "kasiyer=Kasiyer 1", "garson=Garson 1", "cari=", "masa=1", "pax=2"}}));

    // The hall setting was never switched on here (closingDocuments was not called), so the close
    // returns no documents.
    t.checkFreed();
    // The hall asks for no closing documents.
    QVERIFY(r.documents.isEmpty());
}

// A customer with a 10 % discount: the register and the books take the
// header's payable, not the panel's stale copy; the customer's and the
// hall's ledger rows balance; every stock row carries -10 in Vade.
void TestQuickPayment::customerWithDiscount()
{
    QuickTable t;
    Database &db = t.db();
    // Puts a customer with a 10 % discount on the table: 370 less 10 % gives a payable of 333 and
    // a discount of 37.
    t.customerWithDiscount(kCustomer);
    // The panel still shows the total before the discount.
    t.f.s.ctx.toplam_ed = 370;

    // The panel still reads 370. A close that took the panel's figure would book 370 and fail
    // every comparison below.
    QCOMPARE(int(t.pay(QStringLiteral("NAKIT")).outcome), int(CloseOutcome::Closed));
    // The register gets two rows that add back to the bill: 333 in cash and the 37 discount under
    // INDIRIM.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = '' ORDER BY K_ID"),
                    {"TUTAR", "odemetipi", "HESADI"}),
             (QList<QStringList>{{"TUTAR=333", "odemetipi=PAYMENT_CASH_TL", "HESADI="},
                                 {"TUTAR=37", "odemetipi=INDIRIM", "HESADI="}}));
    // count() returns the n column of the first row, so the alias lets it read the single
    // cash-book credit, 333.
    QCOMPARE(t.count(QStringLiteral("SELECT Alacak AS n FROM Q_kasa_detay")), 333);
    // Both ledger rows carry Borc and Alacak of 333, so the customer's and the hall's accounts
    // each balance, and each records the 37 discount.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Customer_details ORDER BY KAYIT_NO"),
                    {"HESNO", "HESADI", "Grup", "Borc", "Alacak", "indirim", "Q_odemetipi"}),
             (QList<QStringList>{{"HESNO=C0002", "HESADI=" + kCustomer, "Grup=Firma", "Borc=333", "Alacak=333",
                                  "indirim=37", "Q_odemetipi=NAKIT"},
                                 {"HESNO=SALON", "HESADI=SALON", "Grup=Kasa", "Borc=333", "Alacak=333", "indirim=37",
                                  "Q_odemetipi=NAKIT"}}));
    // Each sold line is cut by 10 %: 60 → 54, 260 → 234 and 50 → 45, which adds up to the 333
    // booked.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Items_mov WHERE urun = 1 ORDER BY S_ID"), {"Tutar", "HESNO", "HESADI"}),
             (QList<QStringList>{{"Tutar=54", "HESNO=C0002", "HESADI=" + kCustomer},
                                 {"Tutar=234", "HESNO=C0002", "HESADI=" + kCustomer},
                                 {"Tutar=45", "HESNO=C0002", "HESADI=" + kCustomer}}));
    // DISTINCT returns a single row, so every stock row, component rows included, has Vade -10.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT DISTINCT Vade FROM Q_Items_mov"), {"Vade"}),
             (QList<QStringList>{{"Vade=-10"}}));
    // The discount changes amounts, not rows: still the five of the walk-in close.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov")), 5);
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_adisyon"), {"tutar", "ind", "cari", "islem"}),
             (QList<QStringList>{{"tutar=333", "ind=37", "cari=" + kCustomer, "islem=NAKIT"}}));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE deta = 'Toplam:333'")), 1);
}

// A component with a waste quantity adds its waste row after its own row,
// with the waste quantity and amount as they stand, whatever the line's
// quantity.
void TestQuickPayment::wasteAsItStands()
{
    QuickTable t;
    // Gives the I001 recipe's component a waste quantity of 0.05 and a waste amount of 0.4.
    t.run(QStringLiteral("UPDATE Q_ITEMS_DETAY SET firemik = 0.05, firetut = 0.4 WHERE ReceteKodu = 'I001'"));
    // Three portions at 260 make 780.
    t.run(QStringLiteral("UPDATE Q_master_detay SET adet = 3, total = 780 WHERE ReceteKodu = 'I001'"));
    // The header's total follows the lines: 60 + 780 + 50 = 890.
    t.run(QStringLiteral("UPDATE Q_master_table SET total = 890, subtotal = 890 WHERE Masa = '1'"));

    QCOMPARE(int(t.pay().outcome), int(CloseOutcome::Closed));
    // The component's sale row scales with the line (0.2 × 3 = 0.6 Kg, 90 × 3 = 270), while its
    // waste row keeps 0.05 and 0.4 as they stand, not × 3.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Items_mov WHERE StokKodu IN ('I001', 'H002') ORDER BY S_ID"),
                    kMoveColumns),
             (QList<QStringList>{
                 {"StokKodu=I001", "Islem=Satış", "urun=1", "Olcu=0", "BIRIMMIK=0", "Adet=3", "Cikan=3", "Fiyat=260",
                  "Tutar=780", "Maliyet=110", "Vade=0", "HESNO=SALON", "HESADI=Günlük Müsteri", "hesgrup=Kasa"},
                 {"StokKodu=H002", "Islem=Satış", "urun=0", "Olcu=Kg", "BIRIMMIK=0.2", "Adet=3", "Cikan=0.6",
                  "Fiyat=90", "Tutar=270", "Maliyet=90", "Vade=0", "HESNO=SALON", "HESADI=Günlük Müsteri",
                  "hesgrup=Kasa"},
                 {"StokKodu=H002", "Islem=Zayi", "urun=0", "Olcu=Kg", "BIRIMMIK=0.05", "Adet=0.05", "Cikan=0.05",
                  "Fiyat=0.4", "Tutar=0.4", "Maliyet=0.4", "Vade=0", "HESNO=SALON", "HESADI=Günlük Müsteri",
                  "hesgrup=Kasa"}}));
    // One waste row for the line, not one per portion.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE Islem = 'Zayi'")), 1);
}

void TestQuickPayment::noAccountIsWalkIn_data()
{
    QTest::addColumn<QString>("HESADI");
    // A room number, a free note and the walk-in name typed as text: none of them names an
    // account.
    QTest::newRow("a hotel room") << "204";
    QTest::newRow("a table note") << "Pencere kenarı";
    QTest::newRow("the walk-in customer by name") << "Günlük Müsteri";
}

// A customer that names no account is booked on the hall's own account,
// while the bill register keeps what the table carried.
void TestQuickPayment::noAccountIsWalkIn()
{
    QFETCH(QString, HESADI);
    QuickTable t;
    // The value lands on the header's HESADI, where the close looks for the customer.
    Query(t.db(), QStringLiteral("UPDATE Q_master_table SET HESADI = :h WHERE Masa = '1'")).bind(QStringLiteral("h"), HESADI).exec();

    QCOMPARE(int(t.pay().outcome), int(CloseOutcome::Closed));
    // Booked like a walk-in: the hall account, with a debit and no credit.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Customer_details"), {"HESNO", "Borc", "Alacak"}),
             (QList<QStringList>{{"HESNO=SALON", "Borc=370", "Alacak=0"}}));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT DISTINCT HESNO, HESADI, hesgrup FROM Q_Items_mov"),
                    {"HESNO", "HESADI", "hesgrup"}),
             (QList<QStringList>{{"HESNO=SALON", "HESADI=Günlük Müsteri", "hesgrup=Kasa"}}));
    // The bill register keeps the header's text as it was typed, even though the books ignore it.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_adisyon"), {"cari"}), (QList<QStringList>{{"cari=" + HESADI}}));
}

void TestQuickPayment::closingDocuments_data()
{
    // A non-empty value replaces the footer printer set by closingDocuments with a port name.
    QTest::addColumn<QString>("footerPrinter");   // empty: a file of the test's folder
    QTest::addColumn<QStringList>("told");
    QTest::newRow("ticket and footer") << QString() << QStringList{};
    // The double space before "!" belongs to the expected message text.
    QTest::newRow("a footer printer that is not there: the close stands, the person is told")
        << "LPT1" << QStringList{"Kapanış bilgisi yazdırılamadı: LPT1 yazıcısına ulaşılamıyor  !"};
}

// The closing ticket on the bill printer and the footer on the sheet
// printer, both naming the payment type, once the close is booked.
void TestQuickPayment::closingDocuments()
{
    QFETCH(QString, footerPrinter);
    QFETCH(QStringList, told);
    QuickTable t;
    t.closingDocuments();
    // Must come after closingDocuments, which would otherwise write the file path back over it.
    if (!footerPrinter.isEmpty())
        setHallValue(t.db(), QStringLiteral("which_portad"), footerPrinter);

    const CloseResult r = t.pay();
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.told(), told);
    // Both documents are reported either way. The ticket prints, and the footer prints only when
    // it goes to a file.
    QCOMPARE(r.documents.size(), 2);
    QVERIFY(r.documents.at(0).printed);
    QCOMPARE(r.documents.at(1).printed, footerPrinter.isEmpty());
    // One cash-book row: a footer that fails to print does not undo the close.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 1);
    const QStringList ticket = printoutLines(t.f.dbf.path(QStringLiteral("adisyon.prn")));
    QVERIFY(ticket.contains(QStringLiteral("Odeme Tipi:...KREDI KARTI")));
    QVERIFY(ticket.contains(QStringLiteral("Adisyon Nosu :  1")));
    // The expected literal is split at "\x1b" "e5" because a hex escape is greedy in C++: "\x1be5"
    // would run the e5 into the escape.
    if (footerPrinter.isEmpty())
        QCOMPARE(printoutLines(t.f.dbf.path(QStringLiteral("fatura.prn"))),
                 (QStringList{"", "", "", "Odeme:...KREDI KARTI", "Kapanis Saati: 21:30:05", "\x1b" "e5", "\x1b"}));
}

void TestQuickPayment::refusals_data()
{
    // setup names the state that makes the payment fail, and receiptRows is how many
    // Q_Yazarkasa_total rows remain afterwards.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<int>("receiptRows");

    const QStringList none;
    // adisyaz 0 marks the bill as not printed since its last change.
    QTest::newRow("a line added after the bill")
        << "unprinted" << kCard << int(CloseOutcome::NotPrinted)
        << QStringList{"Masanın adisyonu güncel değil, Lütfen adisyonu tekrar yazdırınız  !"} << 0;
    // The receipt did reach the register before it refused: one payment row and three stock rows.
    QTest::newRow("the register out of paper") << "paper" << kCard << int(CloseOutcome::RegisterRefused)
                                               << QStringList{"KASA YAZDIRMA HATASI KAGIT YOK"} << 4;
    // With no answer the register returns no error code, so the message ends in a bare space.
    QTest::newRow("the register never answers") << "silent" << kCard << int(CloseOutcome::RegisterRefused)
                                                << QStringList{"KASA YAZDIRMA HATASI "} << 4;
    // Credit is refused before anything is handed to the register, so it leaves no receipt rows.
    QTest::newRow("customer credit is not a quick payment")
        << "" << "KREDI" << int(CloseOutcome::Stopped)
        << QStringList{"KREDI ödeme tipi hızlı hesapta kullanılamaz  !"} << 0;
    QTest::newRow("a type taken off the point of sale")
        << "offpos" << kCard << int(CloseOutcome::Stopped)
        << QStringList{"KREDI KARTI ödeme tipi hızlı hesapta kullanılamaz  !"} << 0;
    QTest::newRow("a price not typed in") << "openprice" << kCard << int(CloseOutcome::PriceMissing)
                                          << QStringList{"FIYAT GIRISI YAPINIZ"} << 0;
    // An empty list: these refusals show nothing.
    QTest::newRow("a negative payable: silent") << "negative" << kCard << int(CloseOutcome::NegativeTotal) << none << 0;
    QTest::newRow("no table on the panel: silent") << "notable" << kCard << int(CloseOutcome::NoTable) << none << 0;
}

// A refused payment books nothing, prints no closing document (the hall
// asks for them) and leaves the table open and printed.
void TestQuickPayment::refusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, type);
    QFETCH(int, outcome);
    QFETCH(QStringList, told);
    QFETCH(int, receiptRows);
    QuickTable t;
    // Closing documents are switched on, so the empty printer files prove that a refusal printed
    // nothing.
    t.closingDocuments();
    if (setup == QLatin1String("unprinted"))
        t.run(QStringLiteral("UPDATE Q_master_table SET adisyaz = 0 WHERE Masa = '1'"));
    if (setup == QLatin1String("paper"))
        t.clock.hatakodu = QStringLiteral("KAGIT YOK");
    if (setup == QLatin1String("silent"))
        t.clock.answerAtWait = 0;
    if (setup == QLatin1String("offpos"))
        t.run(QStringLiteral("UPDATE Q_Odemetipi SET POS = 0 WHERE odemetipi = 'KREDI KARTI'"));
    if (setup == QLatin1String("openprice"))
        t.run(QStringLiteral("UPDATE Q_master_detay SET total = -1 WHERE ReceteKodu = 'D001'"));
    if (setup == QLatin1String("negative"))
        t.run(QStringLiteral("UPDATE Q_master_table SET subtotal = -5 WHERE Masa = '1'"));
    if (setup == QLatin1String("notable"))
        t.f.s.ctx.masano.clear();

    const CloseResult r = t.pay(type);
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(t.told(), told);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), receiptRows);
    // No cash-book, ledger or other booked rows.
    QCOMPARE(t.bookedRows(), 0);
    for (const char *printer : {"adisyon.prn", "fatura.prn"})
        QCOMPARE(fileContents(t.f.dbf.path(QString::fromLatin1(printer))), QByteArray());
    // The table's three lines and its header with bill 1 stay in place, so the table can still be
    // paid.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' AND Adsno = 1")), 1);
}

void TestQuickPayment::secondTerminal_data()
{
    QTest::addColumn<bool>("whileTheRegisterPrints");
    QTest::newRow("after the first one closed it") << false;
    QTest::newRow("while its own register prints") << true;
}

// Two terminals have the table on their panel and both pay it: it is
// closed once, on one receipt, and the other terminal is told.
void TestQuickPayment::secondTerminal()
{
    QFETCH(bool, whileTheRegisterPrints);
    QuickTable t;
    ScriptedPrompts otherPrompts;
    // The second terminal has its own register clock on the same database.
    FiscalRegisterClock otherClock{QDateTime(QDate(2026, 12, 12), QTime(21, 30, 0)), t.db()};
    Session other;
    // The same Database object as this terminal, not a second connection.
    other.data = &t.db();
    other.prompts = &otherPrompts;
    other.clock = &otherClock;
    other.devices.spoolDir = t.f.dbf.dir();
    // A copy of this terminal's panel context: same hall, table and bill, with only the cashier
    // changed.
    other.ctx = t.f.s.ctx;
    other.ctx.cash_ed = QStringLiteral("Kasiyer 2");

    CloseResult first;
    // meanwhile runs while this terminal's register is printing, so the other terminal pays in
    // between. Otherwise it pays before this one starts.
    if (whileTheRegisterPrints)
        t.clock.meanwhile = [&] { first = quickPay(other, QStringLiteral("NAKIT")); };
    else
        first = quickPay(other, QStringLiteral("NAKIT"));
    // Either way this terminal pays second, and must find the bill already closed.
    const CloseResult second = t.pay();

    QCOMPARE(int(first.outcome), int(CloseOutcome::Closed));
    QCOMPARE(otherPrompts.messages, QStringList{});
    QCOMPARE(int(second.outcome), int(CloseOutcome::AlreadyClosed));
    QCOMPARE(t.told(), QStringList{"1 Nolu adisyon başka bir terminalde kapatılmış  !"});
    // The books name the other cashier and cash: the card payment booked nothing.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"), {"HESADI", "Q_odemetipi", "Alacak"}),
             (QList<QStringList>{{"HESADI=Kasiyer 2", "Q_odemetipi=NAKIT", "Alacak=370"}}));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")), 1);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), 1);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov")), 5);
    // One payment row on the register, the other terminal's cash. The card left none.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = ''"),
                    {"odemetipi", "onay"}),
             (QList<QStringList>{{"odemetipi=PAYMENT_CASH_TL", "onay=1"}}));
}

// Another terminal pays the table while this one waits for its register:
// it is told at once, and hands nothing to the register.
void TestQuickPayment::claimedWhileTheRegisterPrints()
{
    QuickTable t;
    // This test needs two terminals on one database at the same time.
    if (t.db().engine() == Engine::Sqlite)
        QSKIP("one terminal per SQLite database");
    OtherTerminal other(t);

    CloseResult meanwhile;
    // The other terminal tries to pay while this terminal waits for its register.
    t.clock.meanwhile = [&] { meanwhile = quickPay(other.s, QStringLiteral("NAKIT")); };
    QCOMPARE(int(t.pay().outcome), int(CloseOutcome::Closed));
    QCOMPARE(int(meanwhile.outcome), int(CloseOutcome::BeingPaid));
    QCOMPARE(other.told().size(), 1);
    QVERIFY(other.told().first().startsWith(
        QStringLiteral("1 Nolu masanın hesabı şu anda başka bir terminalde alınıyor, en geç ")));
    // Zero waits on the other terminal's clock: it was turned away before any hand-off to its
    // register.
    QCOMPARE(other.clock.waits(), 0);
    QCOMPARE(t.told(), QStringList{});
    // Only this terminal's card payment was recorded.
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = ''"),
                    {"odemetipi", "onay"}),
             (QList<QStringList>{{"odemetipi=PAYMENT_CARD", "onay=1"}}));
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"), {"Q_odemetipi", "Alacak"}),
             (QList<QStringList>{{"Q_odemetipi=KREDI KARTI", "Alacak=370"}}));

    // Once this terminal has let go, the other finds the bill closed.
    QCOMPARE(int(quickPay(other.s, QStringLiteral("NAKIT")).outcome), int(CloseOutcome::AlreadyClosed));
}

// A hall that opens its tables ad hoc loses the table with the payment.
void TestQuickPayment::adHocHall()
{
    QuickTable t;
    // masaac 1 marks the hall as one that opens its tables ad hoc.
    setHallValue(t.db(), QStringLiteral("masaac"), 1);
    const CloseResult r = t.pay();
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    // The result reports that the table's header row was removed, and the count confirms the table
    // is gone.
    QVERIFY(r.headerDeleted);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1'")), 0);
}

QTEST_GUILESS_MAIN(TestQuickPayment)
#include "tst_quick_payment.moc"
