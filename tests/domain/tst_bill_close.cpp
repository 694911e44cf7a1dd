// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The close every way of paying a table runs through: its common checks,
// the register before the bookings, one transaction that finds the table as
// the close read it or books nothing, a retry that books and hands over
// nothing twice, several payments, a close without money, a table left
// open, and the closing documents after the commit.
#include "core/db/dialect.h"
#include "core/db/query.h"
#include "domain/bill_close.h"
#include "support/billed_table.h"
#include "support/printout.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");
const QString kTable = QStringLiteral("1");
const QString kDikkat = QStringLiteral("D İ K K A T . . .");
const QString kNotPrinted = QStringLiteral("Masanın adisyonu güncel değil, Lütfen adisyonu tekrar yazdırınız  !");
const QString kChanged =
    QStringLiteral("Hesap kapatılırken masaya yeni işlem girildi, Lütfen adisyonu tekrar yazdırınız  !");

QString closedText(qint64 adisyon)
{
    return QStringLiteral("%1 Nolu adisyon başka bir terminalde kapatılmış  !").arg(adisyon);
}

// A terminal with the billed table 1 on its panel: the close's own checks
// and counts.
struct Terminal : BilledTable
{
    using BilledTable::BilledTable;

    qint64 cashRows() { return count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")); }
    qint64 ledgerRows() { return count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")); }
    qint64 stockRows() { return count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov")); }
    qint64 journalRows() { return count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'HESAP ODEME'")); }
    qint64 lines() { return count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE masa = '1'")); }
    qint64 closedRegisterRows()
    {
        return count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE islem IS NOT NULL"));
    }
    qint64 receiptRows() { return count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")); }
    qint64 receiptKeys() { return count(QStringLiteral("SELECT coalesce(sum(K_ID), 0) AS n FROM Q_Yazarkasa_total")); }

    // A close in one payment type, like the cash close.
    ClosePlan cashPlan() const
    {
        ClosePlan p;
        p.fiscal = FiscalInputs{QStringLiteral("PAYMENT_CASH_TL"), amount, 0};
        p.payments = {ClosePayment{PaidAmount{QStringLiteral("NAKIT"), amount}}};
        p.journal = {CloseJournal{QStringLiteral("HESAP ODEME"), QStringLiteral("P.O.S.: SALON MasaNo:1"),
                                  QStringLiteral("Toplam:370")}};
        p.documents = ClosingDocuments{QStringLiteral("NAKIT"), true, false};
        return p;
    }

    CloseResult close(const ClosePlan &plan, const CloseChecks &checks = {})
    {
        const CloseStart start = beginClose(f.s, checks);
        if (!start)
            return CloseResult{start.stop};
        return finishClose(f.s, *start.bill, plan);
    }

    QStringList told() const
    {
        QStringList out = f.prompts.messages;
        for (const TaskDialog &d : f.prompts.taskDialogs)
            out << (d.title == kDikkat ? d.instruction : QStringLiteral("<%1>").arg(d.title));
        return out;
    }
};

} // namespace

class TestBillClose : public QObject
{
    Q_OBJECT

private slots:
    void closesInOneGo();
    void commonChecks_data();
    void commonChecks();
    void unprintedTableWhenAllowed();
    void changedWhileTheRegisterPrints_data();
    void changedWhileTheRegisterPrints();
    void retryAfterAFailureBooksOnce();
    void severalPayments();
    void noMoneyTaken();
    void tableLeftOpen();
    void closingDocuments_data();
    void closingDocuments();
    void claimedByAnotherTerminal_data();
    void claimedByAnotherTerminal();
    void changedBeforeTheHandOff();
    void limitSettledInTheTransaction();
};

void TestBillClose::closesInOneGo()
{
    Terminal t;
    const CloseResult r = t.close(t.cashPlan());
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(r.adisyon, t.adisyon);
    QVERIFY(t.told().isEmpty());
    QCOMPARE(t.clock.answered, 1);
    QCOMPARE(t.cashRows(), 1);
    QCOMPARE(t.ledgerRows(), 1);
    QCOMPARE(t.journalRows(), 1);
    // Three lines, two of them with one recipe component each.
    QCOMPARE(t.stockRows(), 5);
    QCOMPARE(t.closedRegisterRows(), 1);
    QCOMPARE(t.lines(), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' AND waiter = ''")), 1);
    // The panel shows no table.
    QVERIFY(t.f.s.ctx.masano.isEmpty());
    QCOMPARE(t.f.s.ctx.adi_ed, 0);
    QVERIFY(t.f.s.ctx.masadetay.isEmpty());
    // The hall asks for no closing ticket.
    QVERIFY(r.documents.isEmpty());
}

void TestBillClose::commonChecks_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("told");

    QTest::newRow("no table") << "masano" << int(CloseOutcome::NoTable) << QStringList{};
    QTest::newRow("a table without a header row") << "header" << int(CloseOutcome::NoTable) << QStringList{};
    QTest::newRow("a negative payable: silent") << "subtotal" << int(CloseOutcome::NegativeTotal) << QStringList{};
    QTest::newRow("a line without its price")
        << "price" << int(CloseOutcome::PriceMissing) << QStringList{"FIYAT GIRISI YAPINIZ"};
    QTest::newRow("a line added on another terminal after the bill")
        << "adisyaz" << int(CloseOutcome::NotPrinted) << QStringList{kNotPrinted};
    QTest::newRow("marked printed without a bill number")
        << "adsno" << int(CloseOutcome::NotPrinted) << QStringList{kNotPrinted};
    QTest::newRow("the bill closed already") << "closed" << int(CloseOutcome::AlreadyClosed) << QStringList{closedText(1)};
    QTest::newRow("the panel's bill closed on another terminal, the table free now")
        << "elsewhere" << int(CloseOutcome::AlreadyClosed) << QStringList{closedText(1)};
    QTest::newRow("the panel's bill closed, the table open again under another bill")
        << "reopened" << int(CloseOutcome::AlreadyClosed) << QStringList{closedText(1)};
}

// A close stopped by the common checks asks nothing, hands nothing to the
// register and writes nothing.
void TestBillClose::commonChecks()
{
    QFETCH(QString, setup);
    QFETCH(int, outcome);
    QFETCH(QStringList, told);
    Terminal t;
    Database &db = t.db();
    const auto run = [&](const QString &sql) { Query(db, sql).exec(); };
    if (setup == QLatin1String("masano"))
        t.f.s.ctx.masano = QStringLiteral(" ");
    else if (setup == QLatin1String("header"))
        t.f.s.ctx.masano = QStringLiteral("99");
    else if (setup == QLatin1String("subtotal"))
        run(QStringLiteral("UPDATE Q_master_table SET subtotal = -1 WHERE Masa = '1'"));
    else if (setup == QLatin1String("price"))
        run(QStringLiteral("UPDATE Q_master_detay SET total = -1 WHERE ReceteKodu = 'D001'"));
    else if (setup == QLatin1String("adisyaz"))
        run(QStringLiteral("UPDATE Q_master_table SET adisyaz = 0 WHERE Masa = '1'"));
    else if (setup == QLatin1String("adsno"))
        run(QStringLiteral("UPDATE Q_master_table SET Adsno = 0 WHERE Masa = '1'"));
    else if (setup == QLatin1String("closed"))
        run(QStringLiteral("UPDATE Q_adisyon SET islem = 'NAKIT' WHERE adisyon = 1"));
    else if (setup == QLatin1String("elsewhere") || setup == QLatin1String("reopened")) {
        run(QStringLiteral("UPDATE Q_adisyon SET islem = 'NAKIT' WHERE adisyon = 1"));
        temizle(db, kHall, kTable);
        if (setup == QLatin1String("reopened")) {
            occupyTable(db, kHall, kTable, 1);
            billTable(db, kHall, kTable);
        }
    }

    const qint64 registerBefore = t.closedRegisterRows();
    const CloseResult r = t.close(t.cashPlan());
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(t.told(), told);
    QVERIFY(t.f.prompts.passwordCodes.isEmpty());
    QCOMPARE(t.receiptRows(), 0);
    QCOMPARE(t.cashRows(), 0);
    QCOMPARE(t.ledgerRows(), 0);
    QCOMPARE(t.stockRows(), 0);
    QCOMPARE(t.closedRegisterRows(), registerBefore);
}

// A close that does not need the printed bill (a split bill) takes the
// table as it stands.
void TestBillClose::unprintedTableWhenAllowed()
{
    Terminal t;
    Query(t.db(), QStringLiteral("UPDATE Q_master_table SET adisyaz = 0 WHERE Masa = '1'")).exec();
    const CloseResult r = t.close(t.cashPlan(), CloseChecks{false});
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.cashRows(), 1);
}

void TestBillClose::changedWhileTheRegisterPrints_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("outcome");
    QTest::newRow("a line added") << "line" << int(CloseOutcome::ChangedMeanwhile);
    QTest::newRow("a discount") << "discount" << int(CloseOutcome::ChangedMeanwhile);
    QTest::newRow("a line added and the bill printed again") << "reprinted" << int(CloseOutcome::ChangedMeanwhile);
    QTest::newRow("the other terminal tries to close it") << "closed" << int(CloseOutcome::Closed);
}

// Another terminal works on the table while this one waits for the
// register: a change makes this close book nothing; a close of its own is
// turned away at once, since this terminal holds the table. Two terminals
// never both close one table.
void TestBillClose::changedWhileTheRegisterPrints()
{
    QFETCH(QString, change);
    QFETCH(int, outcome);
    Terminal t;
    OtherTerminal other(t);
    Database &db2 = *other.db;
    t.clock.meanwhile = [&] {
        if (change == QLatin1String("closed")) {
            const CloseStart start = beginClose(other.s);
            QVERIFY(start);
            QCOMPARE(int(finishClose(other.s, *start.bill, t.cashPlan()).outcome), int(CloseOutcome::BeingPaid));
            return;
        }
        if (change == QLatin1String("discount")) {
            Query(db2, QStringLiteral("UPDATE Q_master_table SET indtotal = 10, subtotal = 360, adisyaz = 0 "
                                      "WHERE Masa = '1'")).exec();
            return;
        }
        insertLines(db2, kHall, kTable, {menuLines().first()}, t.adisyon);
        Query(db2, QStringLiteral("UPDATE Q_master_table SET total = 430, subtotal = 430, adisyaz = 0 "
                                  "WHERE Masa = '1'")).exec();
        if (change == QLatin1String("reprinted"))
            setBillPrinted(db2, kHall, kTable);
    };

    const CloseResult r = t.close(t.cashPlan());
    QCOMPARE(int(r.outcome), outcome);
    const bool closedElsewhere = change == QLatin1String("closed");
    if (closedElsewhere) {
        QCOMPARE(t.told(), QStringList{});
        QCOMPARE(other.told().size(), 1);
        QVERIFY2(other.told().first().startsWith(
                     QStringLiteral("1 Nolu masanın hesabı şu anda başka bir terminalde alınıyor, en geç ")),
                 qPrintable(other.told().first()));
    } else {
        QCOMPARE(t.told(), QStringList{kChanged});
    }
    // The one receipt the register printed for the bill, booked once or,
    // after a change, not at all.
    QCOMPARE(t.clock.answered + other.clock.answered, 1);
    QCOMPARE(t.cashRows(), closedElsewhere ? 1 : 0);
    QCOMPARE(t.ledgerRows(), closedElsewhere ? 1 : 0);
    QCOMPARE(t.stockRows(), closedElsewhere ? 5 : 0);
    QCOMPARE(t.closedRegisterRows(), closedElsewhere ? 1 : 0);
    if (!closedElsewhere) {
        QCOMPARE(t.lines(), change == QLatin1String("discount") ? 3 : 4);
        QCOMPARE(t.f.s.ctx.masano, kTable);
    }
}

// A close that fails in its transaction leaves nothing booked; tried again
// it books once and does not hand the answered receipt over again; a third
// try from a stale panel finds the bill closed.
void TestBillClose::retryAfterAFailureBooksOnce()
{
    Terminal t;
    ClosePlan failing = t.cashPlan();
    failing.ownRows = [](Session &, const Booking &) { throw DbError(QStringLiteral("connection lost")); };
    QVERIFY_THROWS_EXCEPTION(DbError, t.close(failing));
    QCOMPARE(t.clock.answered, 1);
    QCOMPARE(t.cashRows(), 0);
    QCOMPARE(t.ledgerRows(), 0);
    QCOMPARE(t.journalRows(), 0);
    QCOMPARE(t.stockRows(), 0);
    QCOMPARE(t.closedRegisterRows(), 0);
    QCOMPARE(t.lines(), 3);
    QCOMPARE(t.count(QStringLiteral("SELECT adisyaz AS n FROM Q_master_table WHERE Masa = '1'")), 1);
    const qint64 receipt = t.receiptKeys();
    const qint64 receiptRows = t.receiptRows();

    OtherTerminal stale(t);
    QCOMPARE(int(t.close(t.cashPlan()).outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.clock.answered, 1);
    QCOMPARE(t.receiptKeys(), receipt);
    QCOMPARE(t.receiptRows(), receiptRows);
    QCOMPARE(t.cashRows(), 1);
    QCOMPARE(t.ledgerRows(), 1);
    QCOMPARE(t.journalRows(), 1);
    QCOMPARE(t.stockRows(), 5);
    QCOMPARE(t.closedRegisterRows(), 1);

    const CloseStart again = beginClose(stale.s);
    QVERIFY(!again);
    QCOMPARE(int(again.stop), int(CloseOutcome::AlreadyClosed));
    QCOMPARE(stale.prompts.taskDialogs.size(), 1);
    QCOMPARE(stale.prompts.taskDialogs.first().instruction, closedText(t.adisyon));
    QCOMPARE(t.receiptKeys(), receipt);
    QCOMPARE(t.cashRows(), 1);
}

// Two payment types: the register gets both payments, the cash book and the
// ledger a row each, the bill register one row per type with the bill's
// discount on the last.
void TestBillClose::severalPayments()
{
    Terminal t;
    Database &db = t.db();
    Query(db, QStringLiteral("UPDATE Q_master_table SET indtotal = 20, subtotal = 350, manser = 7 WHERE Masa = '1'")).exec();
    masa_yenile(t.f.s);
    ClosePlan plan;
    plan.fiscal = FiscalInputs{};
    plan.fiscalSplit = {FiscalPayment{200, QStringLiteral("PAYMENT_CASH_TL"), 0},
                        FiscalPayment{150, QStringLiteral("PAYMENT_CARD"), 1}};
    plan.payments = {ClosePayment{PaidAmount{QStringLiteral("NAKIT"), 200}},
                     ClosePayment{PaidAmount{QStringLiteral("KREDI KARTI"), 150}}};
    QCOMPARE(int(t.close(plan).outcome), int(CloseOutcome::Closed));

    Query pay(db, QStringLiteral("SELECT TUTAR, odemetipi, BankaIndex FROM Q_Yazarkasa_total "
                                 "WHERE TUTAR > 0 AND odemetipi <> 'INDIRIM' ORDER BY K_ID"));
    pay.exec();
    QStringList payments;
    while (pay.next())
        payments << QStringLiteral("%1 %2 %3").arg(pay.text(QStringLiteral("odemetipi"))).arg(pay.num(QStringLiteral("TUTAR")))
                        .arg(pay.integer(QStringLiteral("BankaIndex")));
    QCOMPARE(payments, (QStringList{"PAYMENT_CASH_TL 200 0", "PAYMENT_CARD 150 1"}));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_yazarkasa_C")), 2);

    Query reg(db, QStringLiteral("SELECT islem, tutar, ind, servis FROM Q_adisyon WHERE adisyon = 1 ORDER BY ADS_NO"));
    reg.exec();
    QStringList rows;
    while (reg.next())
        rows << QStringLiteral("%1 %2 %3 %4").arg(reg.text(QStringLiteral("islem"))).arg(reg.num(QStringLiteral("tutar")))
                    .arg(reg.num(QStringLiteral("ind"))).arg(reg.num(QStringLiteral("servis")));
    QCOMPARE(rows, (QStringList{"NAKIT 200 0 0", "KREDI KARTI 150 20 7"}));
    QCOMPARE(t.count(QStringLiteral("SELECT coalesce(sum(Alacak), 0) AS n FROM Q_kasa_detay")), 350);
    QCOMPARE(t.cashRows(), 2);
    QCOMPARE(t.ledgerRows(), 2);
}

// A complimentary close: no money in, the ledger rows at 0, the register
// row the close record, the goods booked as given away.
void TestBillClose::noMoneyTaken()
{
    Terminal t;
    ClosePlan plan;
    plan.fiscal = FiscalInputs{QStringLiteral("PAYMENT_IKRAM")};
    plan.payments = {ClosePayment{PaidAmount{QStringLiteral("IKRAM"), 0}, false, false,
                                  LedgerText{QStringLiteral("IKRAM  doğum günü"), QStringLiteral("IKRAM")}}};
    plan.stock = StockRows{kStockIkram, QStringLiteral("doğum günü")};
    plan.registerEntries = [](const Booking &b) {
        RegisterEntry e;
        e.islem = QStringLiteral("IKRAM");
        e.ind = b.header.indtotal;
        e.servis = b.header.servtotal;
        return QList<RegisterEntry>{e};
    };
    QCOMPARE(int(t.close(plan).outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.cashRows(), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details "
                                    "WHERE Borc = 0 AND Alacak = 0 AND Detay = 'IKRAM  doğum günü'")), 1);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE islem = 'IKRAM' AND tutar = 0")), 1);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE Islem = 'IKRAM'")), 5);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE odemetipi = 'PAYMENT_IKRAM'")),
             4);
}

// Without a reset the table stays on the panel, open, with its lines; the
// close's own rows are written in its transaction.
void TestBillClose::tableLeftOpen()
{
    Terminal t;
    ClosePlan plan = t.cashPlan();
    plan.reset.reset();
    plan.stock.reset();
    plan.ownRows = [](Session &s, const Booking &b) {
        Query(s.db(), QStringLiteral("DELETE FROM Q_master_detay WHERE QD_ID = :id"))
            .bind(QStringLiteral("id"), b.lines.first().QD_ID)
            .exec();
    };
    QCOMPARE(int(t.close(plan).outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.lines(), 2);
    QCOMPARE(t.stockRows(), 0);
    QCOMPARE(t.cashRows(), 1);
    QCOMPARE(t.f.s.ctx.masano, kTable);
}

void TestBillClose::closingDocuments_data()
{
    QTest::addColumn<bool>("hesapkapanis");
    QTest::addColumn<bool>("ticket");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("printers");   // the device files exist
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<int>("told");

    QTest::newRow("the hall asks for none") << false << true << true << true << QStringList{} << 0;
    QTest::newRow("the ticket") << true << true << false << true << QStringList{"plhsk.txt"} << 0;
    QTest::newRow("ticket and footer") << true << true << true << true << QStringList{"plhsk.txt", "ba.txt"} << 0;
    QTest::newRow("printers unreachable: told, closed all the same")
        << true << true << true << false << QStringList{} << 2;
}

// The documents come after the commit, from the bill as read at the start;
// a printer that fails is named to the person and undoes nothing.
void TestBillClose::closingDocuments()
{
    QFETCH(bool, hesapkapanis);
    QFETCH(bool, ticket);
    QFETCH(bool, footer);
    QFETCH(bool, printers);
    QFETCH(QStringList, printed);
    QFETCH(int, told);
    Terminal t;
    Database &db = t.db();
    const QString ticketPrinter = t.f.dbf.path(QStringLiteral("adisyon.prn"));
    const QString sheetPrinter = t.f.dbf.path(QStringLiteral("fatura.prn"));
    if (printers) {
        for (const QString &p : {ticketPrinter, sheetPrinter})
            QFile(p).open(QIODevice::WriteOnly);
    }
    setHallValue(db, QStringLiteral("which_port"), ticketPrinter);
    setHallValue(db, QStringLiteral("which_portad"), sheetPrinter);
    setHallValue(db, QStringLiteral("hesapkapanis"), int(hesapkapanis));
    ClosePlan plan = t.cashPlan();
    plan.documents = ClosingDocuments{QStringLiteral("NAKIT"), ticket, footer};

    const CloseResult r = t.close(plan);
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.closedRegisterRows(), 1);
    QStringList spooled;
    for (const DocumentPrint &d : r.documents) {
        if (d.printed)
            spooled << (d.device == ticketPrinter ? QStringLiteral("plhsk.txt") : QStringLiteral("ba.txt"));
    }
    QCOMPARE(spooled, printed);
    QCOMPARE(t.f.prompts.taskDialogs.size(), told);
    if (told) {
        QCOMPARE(t.f.prompts.taskDialogs.at(0).instruction,
                 QStringLiteral("Hesap kapanış fişi yazdırılamadı: %1 yazıcısına ulaşılamıyor  !").arg(ticketPrinter));
        QCOMPARE(t.f.prompts.taskDialogs.at(1).instruction,
                 QStringLiteral("Kapanış bilgisi yazdırılamadı: %1 yazıcısına ulaşılamıyor  !").arg(sheetPrinter));
    }
    if (printed.contains(QStringLiteral("plhsk.txt"))) {
        const QByteArray ticketBytes = fileContents(ticketPrinter);
        QVERIFY(ticketBytes.contains("Odeme Tipi:...NAKIT"));
        // The ticket shows the table as it was paid, not the freed table.
        QVERIFY(ticketBytes.contains("Adana Kebap"));
        QVERIFY(ticketBytes.contains("370,00"));
    }
}

void TestBillClose::claimedByAnotherTerminal_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<int>("minutesAgo");
    QTest::addColumn<int>("outcome");

    QTest::newRow("another terminal closing it now") << "TERMINAL-2" << 0 << int(CloseOutcome::BeingPaid);
    QTest::newRow("another terminal, almost too long ago")
        << "TERMINAL-2" << kCloseClaimMinutes - 1 << int(CloseOutcome::BeingPaid);
    QTest::newRow("a terminal that stopped half way long ago")
        << "TERMINAL-2" << kCloseClaimMinutes + 1 << int(CloseOutcome::Closed);
    QTest::newRow("this terminal's own, left by a stop") << "TEST-TERMINAL" << 0 << int(CloseOutcome::Closed);
}

// While another terminal closes the table (between its hand-off and its
// booking) a second close is refused before anything reaches the register;
// a claim that has aged out is taken over.
void TestBillClose::claimedByAnotherTerminal()
{
    QFETCH(QString, holder);
    QFETCH(int, minutesAgo);
    QFETCH(int, outcome);
    Terminal t;
    Database &db = t.db();
    const QDateTime claimedAt = Dialect::serverTime(db).addSecs(-60 * minutesAgo);
    Query(db, QStringLiteral("UPDATE Q_master_table SET odeme_clnum = :c, odeme_zaman = :z WHERE Masa = '1'"))
        .bind(QStringLiteral("c"), holder)
        .bind(QStringLiteral("z"), claimedAt)
        .exec();

    const CloseResult r = t.close(t.cashPlan());
    QCOMPARE(int(r.outcome), outcome);
    if (outcome == int(CloseOutcome::Closed)) {
        QVERIFY(t.told().isEmpty());
        QCOMPARE(t.cashRows(), 1);
        return;
    }
    // Told until when the other terminal holds the table at most.
    const QString until = claimedAt.addSecs(60 * kCloseClaimMinutes).toString(QStringLiteral("HH:mm"));
    QCOMPARE(t.told(), QStringList{QStringLiteral("1 Nolu masanın hesabı şu anda başka bir terminalde alınıyor, "
                                                  "en geç %1'de serbest kalır  !").arg(until)});
    QCOMPARE(t.receiptRows(), 0);
    QCOMPARE(t.cashRows(), 0);
    QCOMPARE(t.lines(), 3);
    // The claim stays the other terminal's.
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' "
                                    "AND odeme_clnum = 'TERMINAL-2'")), 1);
}

// A table changed on another terminal after this one read the bill goes to
// the register no more; the claim is given back.
void TestBillClose::changedBeforeTheHandOff()
{
    Terminal t;
    const CloseStart start = beginClose(t.f.s);
    QVERIFY(start);
    OtherTerminal other(t);
    Query(*other.db, QStringLiteral("UPDATE Q_master_table SET indtotal = 10, subtotal = 360 WHERE Masa = '1'")).exec();

    const CloseResult r = finishClose(t.f.s, *start.bill, t.cashPlan());
    QCOMPARE(int(r.outcome), int(CloseOutcome::ChangedMeanwhile));
    QCOMPARE(t.told(), QStringList{kChanged});
    QCOMPARE(t.receiptRows(), 0);
    QCOMPARE(t.cashRows(), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' "
                                    "AND coalesce(odeme_clnum, '') = ''")), 1);
}

// A limit of the close's own, settled in its transaction after the
// register's answer: refused, nothing is booked and the person is told
// once; the table stays open and unclaimed.
void TestBillClose::limitSettledInTheTransaction()
{
    Terminal t;
    ClosePlan plan = t.cashPlan();
    int asked = 0;
    bool inTransaction = false;
    qint64 bill = 0;
    plan.withinLimit = [&](Session &s, const Booking &b) {
        ++asked;
        inTransaction = s.db().inTransaction();
        bill = b.bill;
        return false;
    };
    plan.limitRefused = [](Session &s) { s.prompts->message(QStringLiteral("Limit aşıldı")); };

    const CloseResult r = t.close(plan);
    QCOMPARE(int(r.outcome), int(CloseOutcome::LimitExceeded));
    QCOMPARE(asked, 1);
    QVERIFY(inTransaction);
    QCOMPARE(bill, t.adisyon);
    QCOMPARE(t.told(), QStringList{"Limit aşıldı"});
    QCOMPARE(t.clock.answered, 1);
    QCOMPARE(t.cashRows(), 0);
    QCOMPARE(t.ledgerRows(), 0);
    QCOMPARE(t.stockRows(), 0);
    QCOMPARE(t.closedRegisterRows(), 0);
    QCOMPARE(t.lines(), 3);
    QCOMPARE(t.f.s.ctx.masano, kTable);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' "
                                    "AND coalesce(odeme_clnum, '') = ''")), 1);
}

QTEST_GUILESS_MAIN(TestBillClose)
#include "tst_bill_close.moc"
