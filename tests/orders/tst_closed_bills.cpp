// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The closed bills of a day without a window: the list, the payment-type
// change, the reprint and the cancellation with its tickets, byte for byte.
#include "orders/closed_bills.h"
#include "orders/quick_payment.h"
#include "domain/bill_number.h"
#include "closed_bills_fixture.h"
#include "support/billed_table.h"
#include "support/printout.h"
#include "support/row_texts.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

QList<qint64> numbers(const QList<ClosedBill> &bills)
{
    QList<qint64> out;
    for (const ClosedBill &b : bills)
        out << b.adisyon;
    return out;
}

QByteArray expected(const QString &name)
{
    return expectedPrintout(QStringLiteral("orders/expected/") + name);
}

// The register row of `adisyon` with `islem`.
qint64 rowOf(ClosedDay &x, qint64 adisyon, const QString &islem)
{
    Query q(x.db(), QStringLiteral("SELECT ADS_NO FROM Q_adisyon WHERE adisyon = :a AND islem = :i"));
    q.bind(QStringLiteral("a"), double(adisyon)).bind(QStringLiteral("i"), islem).exec();
    return q.next() ? q.key(QStringLiteral("ADS_NO")) : 0;
}

QStringList cashTypes(ClosedDay &x, qint64 adisyon)
{
    QStringList out;
    Query q(x.db(), QStringLiteral("SELECT Q_odemetipi FROM Q_kasa_detay WHERE ADEGIS = :a ORDER BY KAYIT_NO"));
    q.bind(QStringLiteral("a"), double(adisyon)).exec();
    while (q.next())
        out << q.text(QStringLiteral("Q_odemetipi"));
    return out;
}

} // namespace

class TestClosedBills : public QObject
{
    Q_OBJECT

private slots:
    // The day's paid rows, whatever time they carry: no credit sale, no
    // number taken but unpaid, nothing of the day before; by date and time,
    // newest number first where the time is the same.
    void listOfTheDay()
    {
        ClosedDay x;
        const QList<ClosedBill> bills = readClosedBills(x.db(), closedDay());
        QCOMPARE(numbers(bills), (QList<qint64>{8, 7, 1, 2, 6}));
        const ClosedBill &two = bills.at(3);
        QCOMPARE(two.islem, QStringLiteral("NAKIT"));
        QCOMPARE(two.tutar, 1665.5);
        QCOMPARE(two.tarih, closedDay());
        QCOMPARE(two.saat, QStringLiteral("21:30:05"));
        QCOMPARE(two.cari, QStringLiteral("Firma A"));
        QCOMPARE(numbers(readClosedBills(x.db(), closedDay().addDays(-1))), QList<qint64>{3});
        QVERIFY(readClosedBills(x.db(), closedDay().addDays(1)).isEmpty());
        // Bill 2's lines, products only, in the order they were booked.
        const QList<ClosedBillTicketData::Line> lines = readClosedBillLines(x.db(), 2);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(1).StokAdi, QStringLiteral("Karışık Izgara Tabağı Özel Soslu Büyük Boy"));
        QCOMPARE(lines.at(2).Tutar, 1250.5);
    }

    // The types a row can take: the point of sale's, without credit.
    void paymentTypesOffered()
    {
        ClosedDay x;
        Query(x.db(), QStringLiteral("INSERT INTO Q_Odemetipi (odemetipi, SIRA, POS) VALUES ('MERKEZ', 9, 0), "
                                     "('YEMEK KARTI', 0, 1)"))
            .exec();
        QCOMPARE(readClosedBillPaymentTypes(x.db()), (QStringList{"YEMEK KARTI", "NAKIT", "KREDI KARTI"}));
    }

    // A new type goes into the register row and the first cash-book row of
    // the bill still carrying the old one, nowhere else.
    void paymentTypeChanged()
    {
        ClosedDay x;
        // A second cash row of the old type, as a bill paid twice in cash has.
        Query(x.db(), QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Q_odemetipi, Alacak, ADEGIS) "
                                     "VALUES ('Kasiyer 1', 'NAKIT', 5, 2)"))
            .exec();
        const qint64 nakit = rowOf(x, 2, QStringLiteral("NAKIT"));
        QCOMPARE(int(changePaymentType(x.db(), nakit, QStringLiteral("KREDI KARTI"))), int(PaymentTypeChange::Changed));
        QCOMPARE(rowsOf(x.db(), QStringLiteral("SELECT islem FROM Q_adisyon WHERE adisyon = 2 ORDER BY ADS_NO"), {"islem"}),
                 (QList<QStringList>{{"islem=KREDI KARTI"}, {"islem=KREDI"}}));
        QCOMPARE(cashTypes(x, 2), (QStringList{"KREDI KARTI", "KREDI", "NAKIT"}));
        // Other bills keep theirs.
        QCOMPARE(cashTypes(x, 1), QStringList{"NAKIT"});
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details WHERE ads = 2 AND Q_odemetipi = 'NAKIT'")),
                 1);
    }

    // What is not saved, and a row without a cash-book row.
    void paymentTypeChangeCases_data()
    {
        QTest::addColumn<qint64>("adisyon");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("registered");
        QTest::addColumn<QStringList>("cash");
        QTest::newRow("empty type") << qint64(1) << "NAKIT" << "" << int(PaymentTypeChange::NotSaved) << "NAKIT"
                                    << QStringList{"NAKIT"};
        QTest::newRow("credit") << qint64(1) << "NAKIT" << "KREDI" << int(PaymentTypeChange::NotSaved) << "NAKIT"
                                << QStringList{"NAKIT"};
        QTest::newRow("same type") << qint64(1) << "NAKIT" << "NAKIT" << int(PaymentTypeChange::NotSaved) << "NAKIT"
                                   << QStringList{"NAKIT"};
        QTest::newRow("no cash-book row") << qint64(6) << "KREDI KARTI" << "NAKIT" << int(PaymentTypeChange::Changed)
                                          << "NAKIT" << QStringList{};
        QTest::newRow("to GENIUS, which never got the bill")
            << qint64(1) << "NAKIT" << "GENIUS" << int(PaymentTypeChange::Genius) << "NAKIT" << QStringList{"NAKIT"};
    }
    void paymentTypeChangeCases()
    {
        QFETCH(qint64, adisyon);
        QFETCH(QString, islem);
        QFETCH(QString, typed);
        QFETCH(int, outcome);
        QFETCH(QString, registered);
        QFETCH(QStringList, cash);
        ClosedDay x;
        const qint64 row = rowOf(x, adisyon, islem);
        QCOMPARE(int(changePaymentType(x.db(), row, typed)), outcome);
        QCOMPARE(rowsOf(x.db(), QStringLiteral("SELECT islem FROM Q_adisyon WHERE ADS_NO = %1").arg(row), {"islem"}),
                 QList<QStringList>{{"islem=" + registered}});
        QCOMPARE(cashTypes(x, adisyon), cash);
    }

    // A bill paid "GENIUS" keeps its type: Genius3 holds its check, and a
    // bill no longer marked so could be cancelled here under it.
    void geniusBillKeepsItsType()
    {
        ClosedDay x;
        const qint64 row = rowOf(x, 1, QStringLiteral("NAKIT"));
        Query(x.db(), QStringLiteral("UPDATE Q_adisyon SET islem = 'GENIUS' WHERE ADS_NO = :id")).bind(QStringLiteral("id"), row).exec();
        QCOMPARE(int(changePaymentType(x.db(), row, QStringLiteral("NAKIT"))), int(PaymentTypeChange::Genius));
        QCOMPARE(rowsOf(x.db(), QStringLiteral("SELECT islem FROM Q_adisyon WHERE ADS_NO = %1").arg(row), {"islem"}),
                 QList<QStringList>{{"islem=GENIUS"}});
    }

    // A row cancelled meanwhile is not brought back.
    void paymentTypeOfARowGone()
    {
        ClosedDay x;
        const qint64 row = rowOf(x, 1, QStringLiteral("NAKIT"));
        Query(x.db(), QStringLiteral("DELETE FROM Q_adisyon WHERE adisyon = 1")).exec();
        QCOMPARE(int(changePaymentType(x.db(), row, QStringLiteral("KREDI KARTI"))), int(PaymentTypeChange::Gone));
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = 1")), 0);
        QCOMPARE(cashTypes(x, 1), QStringList{"NAKIT"});
    }

    // "Adisyon Yaz" prints the row's bill on the bill printer of the main
    // screen's hall, also for a bill of another hall; byte for byte.
    void reprint()
    {
        ClosedDay x;
        x.printersToFiles();
        Query(x.db(), QStringLiteral("UPDATE Q_adisyon SET hall_name = 'TERAS' WHERE adisyon = 2")).exec();
        Query(x.db(), QStringLiteral("UPDATE Q_Items_mov SET hall_name = 'TERAS' WHERE adsno = 2")).exec();
        const std::optional<DocumentPrint> p = reprintBill(x.f.s, rowOf(x, 2, QStringLiteral("NAKIT")));
        QVERIFY(p && p->printed);
        QByteArray bill = expected(QStringLiteral("closed_bill_reprint.prn"));
        bill.replace("SALON   4", "TERAS   4");
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("adisyon.prn"))), bill);
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("rew.txt"))), bill);
        QVERIFY(x.f.prompts.told().isEmpty());
        // Nothing is written to the bill: the register keeps it as it was.
        QCOMPARE(x.bookedRowsOf(2), 2 + 6 + 2 + 2);
    }

    void reprintAsExpected()
    {
        ClosedDay x;
        x.printersToFiles();
        QVERIFY(reprintBill(x.f.s, rowOf(x, 2, QStringLiteral("NAKIT"))));
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("adisyon.prn"))), expected(QStringLiteral("closed_bill_reprint.prn")));
    }

    // A bill printer that does not take the bill is named; a row gone
    // prints nothing.
    void reprintFailures()
    {
        ClosedDay x;
        setHallValue(x.db(), QStringLiteral("which_port"), x.f.dbf.path(QStringLiteral("yok/lp0")));
        const std::optional<DocumentPrint> p = reprintBill(x.f.s, rowOf(x, 1, QStringLiteral("NAKIT")));
        QVERIFY(p && !p->printed);
        QCOMPARE(x.f.prompts.told(),
                 QStringList{QStringLiteral("Adisyon yazdırılamadı: %1 yazıcısına ulaşılamıyor  !")
                                 .arg(x.f.dbf.path(QStringLiteral("yok/lp0")))});
        QVERIFY(!reprintBill(x.f.s, 999999));
    }

    // The working folder cannot take "rew.txt" (a full disk): the bill and
    // the cancellation ticket still reach their printers, and the person is
    // told which file in which folder, once for all the kitchen printers.
    void spoolFileNotSaved()
    {
        ClosedDay x;
        x.printersToFiles();
        const QString folder = x.f.dbf.path(QStringLiteral("dolu"));
        x.f.s.devices.spoolDir = folder;
        const QString told =
            QStringLiteral("rew.txt yazdırma dosyası kaydedilemedi (klasör %1; disk dolu olabilir)").arg(folder);

        const std::optional<DocumentPrint> p = reprintBill(x.f.s, rowOf(x, 2, QStringLiteral("NAKIT")));
        QVERIFY(p && p->printed);
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("adisyon.prn"))), expected(QStringLiteral("closed_bill_reprint.prn")));
        QCOMPARE(x.f.prompts.told(), QStringList{told});

        x.f.prompts.taskDialogs.clear();
        x.f.prompts.inputAnswers.enqueue(QStringLiteral("2"));
        x.f.prompts.taskAnswers.enqueue(100);
        QCOMPARE(int(cancelBill(x.f.s).outcome), int(CancelOutcome::Cancelled));
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("mutfak.prn"))), expected(QStringLiteral("closed_bill_cancel.prn")));
        QCOMPARE(x.f.prompts.messages, QStringList{told});
    }

    // Nothing typed, nothing usable typed, a number without a bill, or
    // "Hayır": nothing is asked further and nothing changes.
    void cancelEndsEarly_data()
    {
        QTest::addColumn<QString>("typed");   // null: the question cancelled
        QTest::addColumn<int>("answer");      // the confirmation's button; 0: default
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("confirmations");
        QTest::newRow("question cancelled") << QString() << 0 << int(CancelOutcome::NotAsked) << 0;
        QTest::newRow("nothing typed") << QStringLiteral("") << 0 << int(CancelOutcome::NotAsked) << 0;
        QTest::newRow("zero") << QStringLiteral("0") << 0 << int(CancelOutcome::NotAsked) << 0;
        QTest::newRow("not a whole number") << QStringLiteral("2.5") << 0 << int(CancelOutcome::NotAsked) << 0;
        QTest::newRow("letters") << QStringLiteral("iki") << 0 << int(CancelOutcome::NotAsked) << 0;
        QTest::newRow("negative") << QStringLiteral("-2") << 0 << int(CancelOutcome::NotAsked) << 0;
        QTest::newRow("no such bill") << QStringLiteral("999") << 0 << int(CancelOutcome::NotFound) << 0;
        QTest::newRow("Hayır") << QStringLiteral("2") << 101 << int(CancelOutcome::Declined) << 1;
        QTest::newRow("closed without an answer") << QStringLiteral("2") << 0 << int(CancelOutcome::Declined) << 1;
    }
    void cancelEndsEarly()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(int, outcome);
        QFETCH(int, confirmations);
        ClosedDay x;
        x.printersToFiles();
        x.f.prompts.inputAnswers.enqueue(typed);
        if (answer)
            x.f.prompts.taskAnswers.enqueue(answer);
        const qint64 before = x.count(QStringLiteral("SELECT (SELECT count(*) FROM Q_adisyon) + (SELECT count(*) FROM Q_bugs) "
                                                     "+ (SELECT count(*) FROM Q_Items_mov) AS n"));
        QCOMPARE(int(cancelBill(x.f.s).outcome), outcome);
        QCOMPARE(x.f.prompts.inputDialogs.size(), 1);
        QCOMPARE(x.f.prompts.taskDialogs.size(), confirmations);
        QCOMPARE(x.count(QStringLiteral("SELECT (SELECT count(*) FROM Q_adisyon) + (SELECT count(*) FROM Q_bugs) "
                                        "+ (SELECT count(*) FROM Q_Items_mov) AS n")),
                 before);
        QVERIFY(x.f.prompts.messages.isEmpty());
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("mutfak.prn"))), QByteArray());
    }

    // The question and the confirmation as the person reads them.
    void cancelQuestions()
    {
        ClosedDay x;
        x.f.prompts.inputAnswers.enqueue(QStringLiteral(" 2 "));
        cancelBill(x.f.s);
        const TaskDialog &sor = x.f.prompts.inputDialogs.first();
        QCOMPARE(sor.title, QStringLiteral("Dikkat"));
        QCOMPARE(sor.content, QStringLiteral("Adisyon Numarasını Giriniz"));
        QCOMPARE(sor.footer, QStringLiteral("Adisyona ait tüm bilgiler silinecek"));
        QCOMPARE(int(sor.footerIcon), int(TaskDialog::Icon::Warning));
        const TaskDialog &d = x.f.prompts.taskDialogs.first();
        QCOMPARE(d.title, QStringLiteral("D I K K A T  2 Nolu adisyon"));
        QCOMPARE(int(d.icon), int(TaskDialog::Icon::Question));
        QCOMPARE(d.instruction, QStringLiteral("Seçilen Adisyon iptal edilsin mi ?"));
        QCOMPARE(d.content, QStringLiteral("Cari:. Firma ATutar:. 1665,5Pos:. SALON"));
        QCOMPARE(d.buttons.size(), 2);
        QCOMPARE(d.buttons.at(0).caption, QStringLiteral("Evet"));
        QCOMPARE(d.buttons.at(0).result, 100);
        QCOMPARE(d.buttons.at(1).caption, QStringLiteral("Hayır"));
        QCOMPARE(d.defaultResult, 101);
    }

    // "Evet": the journal row, the bill gone from the four tables (its
    // journal and fiscal rows stay), the used credit given back, and the
    // ticket on every kitchen printer in their order, the same path twice
    // when two rows name it.
    void cancelled()
    {
        ClosedDay x;
        x.printersToFiles();
        const QString teras = printerFile(x.f.dbf, QStringLiteral("teras.prn"));
        Query(x.db(), QStringLiteral("INSERT INTO Q_Admin_Details (hall_name, DEPARTMENT, PRNT_PATH) VALUES "
                                     "('TERAS', 'MUTFAK', :p), ('TERAS', 'BAR', :b)"))
            .bind(QStringLiteral("p"), teras)
            .bind(QStringLiteral("b"), x.f.dbf.path(QStringLiteral("bar.prn")))
            .exec();
        x.f.prompts.inputAnswers.enqueue(QStringLiteral("2"));
        x.f.prompts.taskAnswers.enqueue(100);
        const BillCancellation done = cancelBill(x.f.s);
        QCOMPARE(int(done.outcome), int(CancelOutcome::Cancelled));
        QCOMPARE(done.adisyon, 2);

        QCOMPARE(x.bookedRowsOf(2), 0);
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE adsno = 2")), 1);
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE adisyon = 2 AND sebep = 'Adisyon'")), 1);
        QCOMPARE(rowsOf(x.db(), QStringLiteral("SELECT * FROM Q_bugs WHERE sebep = 'Adisyon Iptal'"),
                        {"ZAMAN", "garson", "URUN_ADI", "ADET", "hall_name", "masa", "username", "total", "adisyon",
                         "item_trans", "bill_trans", "deta"}),
                 (QList<QStringList>{{"ZAMAN=22:10:00", "garson=Kasiyer 1", "URUN_ADI=Ads: 2", "ADET=0", "hall_name=SALON",
                                      "masa=4", "username=Kasiyer 1", "total=1665.5", "adisyon=2", "item_trans=",
                                      "bill_trans=", "deta=Ads: 2Cari: Firma A"}}));
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'Adisyon Iptal' "
                                        "AND GUN >= '2026-12-12' AND GUN < '2026-12-13'")),
                 1);
        // The other bills keep everything.
        for (qint64 other : {1, 3, 5, 6, 7, 8})
            QVERIFY2(x.bookedRowsOf(other) > 0, qPrintable(QString::number(other)));
        QCOMPARE(rowsOf(x.db(), QStringLiteral("SELECT usedkredi FROM Q_Customer WHERE HESNO = 'C0002'"), {"usedkredi"}),
                 QList<QStringList>{{"usedkredi=80"}});

        const QByteArray ticket = expected(QStringLiteral("closed_bill_cancel.prn"));
        QCOMPARE(done.tickets.size(), 4);
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("mutfak.prn"))), ticket);
        QCOMPARE(fileContents(teras), ticket);
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("rew.txt"))), ticket);
        QStringList devices;
        for (const DocumentPrint &p : done.tickets) {
            QVERIFY(p.printed);
            devices << QFileInfo(p.device).fileName();
        }
        QCOMPARE(devices, (QStringList{"mutfak.prn", "bar.prn", "teras.prn", "bar.prn"}));
        QVERIFY(x.f.prompts.messages.isEmpty());
        // Gone from the list.
        QCOMPARE(numbers(readClosedBills(x.db(), closedDay())), (QList<qint64>{8, 7, 1, 6}));
    }

    // A bill wholly on credit gives the account its credit back; a ticket
    // that did not reach a printer is said, the cancellation stands.
    void creditBillWithAPrinterDown()
    {
        ClosedDay x;
        x.printersToFiles();
        Query(x.db(), QStringLiteral("UPDATE Q_Admin_Details SET PRNT_PATH = 'LPT1' WHERE DEPARTMENT = 'BAR'")).exec();
        x.f.prompts.inputAnswers.enqueue(QStringLiteral("5"));
        x.f.prompts.taskAnswers.enqueue(100);
        const BillCancellation done = cancelBill(x.f.s);
        QCOMPARE(int(done.outcome), int(CancelOutcome::Cancelled));
        QCOMPARE(rowsOf(x.db(), QStringLiteral("SELECT usedkredi FROM Q_Customer WHERE HESNO = 'C0002'"), {"usedkredi"}),
                 QList<QStringList>{{"usedkredi=50"}});
        QCOMPARE(x.bookedRowsOf(5), 0);
        QCOMPARE(x.f.prompts.messages,
                 QStringList{QStringLiteral("Adisyon İptal fişi yazdırılamadı: LPT1 yazıcısına ulaşılamıyor  !")});
        QVERIFY(!fileContents(x.f.dbf.path(QStringLiteral("mutfak.prn"))).isEmpty());
    }

    // A bill another terminal cancelled between the question and the
    // answer ends without a word, a journal row or a ticket.
    void cancelledMeanwhile()
    {
        ClosedDay x;
        x.printersToFiles();
        auto other = x.f.dbf.openSecond();
        struct Meanwhile : ScriptedPrompts
        {
            std::function<void()> happens;
            int taskDialog(const TaskDialog &d) override
            {
                happens();
                return ScriptedPrompts::taskDialog(d);
            }
        } prompts;
        prompts.happens = [&] { Query(*other, QStringLiteral("DELETE FROM Q_adisyon WHERE adisyon = 1")).exec(); };
        prompts.inputAnswers.enqueue(QStringLiteral("1"));
        prompts.taskAnswers.enqueue(100);
        x.f.s.prompts = &prompts;
        const BillCancellation done = cancelBill(x.f.s);
        QCOMPARE(int(done.outcome), int(CancelOutcome::Gone));
        QVERIFY(done.tickets.isEmpty());
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'Adisyon Iptal'")), 0);
        // What the other terminal left is left alone.
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE ADEGIS = 1")), 1);
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("mutfak.prn"))), QByteArray());
    }

    // Everything a real close booked goes, but its journal and fiscal rows.
    void cancelARealClose()
    {
        BilledTable t(false);
        QCOMPARE(int(quickPay(t.f.s, QStringLiteral("NAKIT")).outcome), int(CloseOutcome::Closed));
        const qint64 bill = t.adisyon;
        const qint64 journal = t.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs"));
        QCOMPARE(numbers(readClosedBills(t.db(), t.clock.now().date())), QList<qint64>{bill});
        t.f.prompts.inputAnswers.enqueue(QString::number(bill));
        t.f.prompts.taskAnswers.enqueue(100);
        QCOMPARE(int(cancelBill(t.f.s).outcome), int(CancelOutcome::Cancelled));
        for (const char *sql : {"SELECT count(*) AS n FROM Q_adisyon", "SELECT count(*) AS n FROM Q_kasa_detay",
                                "SELECT count(*) AS n FROM Q_Customer_details", "SELECT count(*) AS n FROM Q_Items_mov"})
            QVERIFY2(t.count(QString::fromLatin1(sql)) == 0, sql);
        QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), journal + 1);
    }

    // A bill still open is no closed bill: not its placeholder (the number
    // of a printed bill), not a bill only transferred, and not a number a
    // table still carries whatever its register rows say. The list does not
    // show it, its payment type is not changed, and "Adisyon İptal" answers
    // it as one that does not exist: the table keeps its number, its
    // register row stays, and no later bill gets the number.
    void openBillIsNoClosedBill_data()
    {
        QTest::addColumn<QString>("islem");   // the register row as the table left it; null: the placeholder
        QTest::newRow("printed, open on its table") << QString();
        QTest::newRow("transferred, open on the target table") << QStringLiteral("Transfer");
        QTest::newRow("paid row, the number still on a table") << QStringLiteral("NAKIT");
    }
    void openBillIsNoClosedBill()
    {
        QFETCH(QString, islem);
        BilledTable t(false);
        const qint64 bill = t.adisyon;
        const QDate day = t.clock.now().date();
        if (!islem.isNull()) {
            Query(t.db(), QStringLiteral("UPDATE Q_adisyon SET islem = :i, tarih = :t, detay = '2 Transfer ' "
                                         "WHERE adisyon = :a"))
                .bind(QStringLiteral("i"), islem)
                .bind(QStringLiteral("t"), t.clock.now())
                .bind(QStringLiteral("a"), double(bill))
                .exec();
        }
        const qint64 rows = t.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon"));
        QVERIFY(readClosedBills(t.db(), day).isEmpty());
        Query row(t.db(), QStringLiteral("SELECT ADS_NO FROM Q_adisyon WHERE adisyon = :a"));
        row.bind(QStringLiteral("a"), double(bill)).exec();
        QVERIFY(row.next());
        QCOMPARE(int(changePaymentType(t.db(), row.key(QStringLiteral("ADS_NO")), QStringLiteral("KREDI KARTI"))),
                 int(PaymentTypeChange::Gone));

        t.f.prompts.inputAnswers.enqueue(QString::number(bill));
        t.f.prompts.taskAnswers.enqueue(100);
        QCOMPARE(int(cancelBill(t.f.s).outcome), int(CancelOutcome::NotFound));
        QVERIFY(t.f.prompts.taskDialogs.isEmpty());
        QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")), rows);
        QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'Adisyon Iptal'")), 0);
        QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT Adsno FROM Q_master_table WHERE Masa = '1'"), {"Adsno"}),
                 QList<QStringList>{{"Adsno=" + QString::number(bill)}});
        QVERIFY(newBillNumber(t.db()) > bill);
    }

    // A number is not given again while anything carries it: after its
    // bill was cancelled (the journal and the fiscal hand-off keep it), while
    // a table or its lines carry it, or a fiscal row.
    void numberNeverGivenTwice()
    {
        ClosedDay x;
        x.f.prompts.inputAnswers.enqueue(QStringLiteral("8"));
        x.f.prompts.taskAnswers.enqueue(100);
        QCOMPARE(int(cancelBill(x.f.s).outcome), int(CancelOutcome::Cancelled));
        QCOMPARE(newBillNumber(x.db()), 9);
        // Everything in the register gone, as after "Satışları Sil": the
        // journal still holds the numbers.
        Query(x.db(), QStringLiteral("DELETE FROM Q_adisyon")).exec();
        QCOMPARE(newBillNumber(x.db()), 9);
        Query(x.db(), QStringLiteral("DELETE FROM Q_adisyon")).exec();
        Query(x.db(), QStringLiteral("DELETE FROM Q_bugs")).exec();
        Query(x.db(), QStringLiteral("INSERT INTO Q_Yazarkasa_total (DEPARTMENT, adsno) VALUES ('01', 30)")).exec();
        QCOMPARE(newBillNumber(x.db()), 31);
        Query(x.db(), QStringLiteral("DELETE FROM Q_adisyon")).exec();
        Query(x.db(), QStringLiteral("DELETE FROM Q_Yazarkasa_total")).exec();
        Query(x.db(), QStringLiteral("UPDATE Q_master_table SET Adsno = 40, waiter = 'Garson 1' WHERE Q_ID = "
                                     "(SELECT min(Q_ID) FROM Q_master_table)"))
            .exec();
        QCOMPARE(newBillNumber(x.db()), 41);
    }

    // A bill charged to a hotel room takes its charge back from the folio
    // in the same transaction: the reservation's running totals no longer
    // hold it, another bill's charge stays.
    void roomChargeTakenBack()
    {
        ClosedDay x;
        Query(x.db(), QStringLiteral("INSERT INTO folioex (auto_folex, rezno, odano, musteriadi, topalacak) "
                                     "VALUES (1, 77, '101', 'John Smith', 100)"))
            .exec();
        BookedBill room;
        room.adisyon = 9;
        room.at = QDateTime(closedDay(), QTime(20, 0));
        room.rows = {{QStringLiteral("KREDI"), 120.4}};
        room.lines = {{QStringLiteral("Ayran"), 1, 120.4}};
        room.cari = QStringLiteral("101");
        room.cashBook = false;
        bookBill(x.db(), room);
        for (const auto &[detay, borc] : {std::pair{"5", 30.0}, std::pair{"9", 120.4}})
            Query(x.db(), QStringLiteral("INSERT INTO folioextra (detay, rezno, borc, odano, topborc, topalacak, kalan) "
                                         "VALUES (:d, 77, :b, '101', 150.4, 100, 50.4)"))
                .bind(QStringLiteral("d"), QString::fromLatin1(detay))
                .bind(QStringLiteral("b"), borc)
                .exec();
        x.f.prompts.inputAnswers.enqueue(QStringLiteral("9"));
        x.f.prompts.taskAnswers.enqueue(100);
        QCOMPARE(int(cancelBill(x.f.s).outcome), int(CancelOutcome::Cancelled));
        QCOMPARE(rowsOf(x.db(), QStringLiteral("SELECT * FROM folioextra ORDER BY auto_no"),
                        {"detay", "borc", "topborc", "topalacak", "kalan"}),
                 (QList<QStringList>{{"detay=5", "borc=30", "topborc=30", "topalacak=100", "kalan=-70"}}));
        QCOMPARE(x.bookedRowsOf(9), 0);
    }

    // A bill handed to Genius3 is refused, naming where it went; nothing
    // is asked further or written.
    void geniusBillRefused()
    {
        ClosedDay x;
        BookedBill g;
        g.adisyon = 9;
        g.at = QDateTime(closedDay(), QTime(20, 0));
        g.rows = {{QStringLiteral("GENIUS"), 75}};
        g.lines = {{QStringLiteral("Ayran"), 1, 75}};
        bookBill(x.db(), g);
        x.f.prompts.inputAnswers.enqueue(QStringLiteral("9"));
        x.f.prompts.taskAnswers.enqueue(100);
        QCOMPARE(int(cancelBill(x.f.s).outcome), int(CancelOutcome::Refused));
        QVERIFY(x.f.prompts.taskDialogs.isEmpty());
        QCOMPARE(x.f.prompts.messages, QStringList{"9 Nolu adisyon Genius3'e aktarıldı; iptali Genius3'te yapılmalı  !"});
        QCOMPARE(x.bookedRowsOf(9), 1 + 2 + 1 + 1);
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'Adisyon Iptal'")), 0);
    }
};

QTEST_MAIN(TestClosedBills)
#include "tst_closed_bills.moc"
