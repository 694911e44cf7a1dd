// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// "Ikram" and "Ödenmez": every row a walk-in and a named customer's close
// writes, with the register simulator answering; the closing ticket and
// footer with the close word, byte for byte; the checks that stop a close
// before anything is printed or handed over; the budget's rules, also when
// another terminal spends it meanwhile; the split of an earlier attempt.
#include "core/db/query.h"
#include "support/row_texts.h"
#include "orders/complimentary_close.h"
#include "support/billed_table.h"
#include "support/printout.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kCustomer = QStringLiteral("Deniz Turizm Ltd. Şti.");
const QString kBudgetText = QStringLiteral("Tanımlı Ödenmez-Ikram Kredi Bakiyesi Yetersiz.. işlem Başarısız");


// The billed table 1 (370) with its printers as files, the hall asking for
// the closing documents.
struct Table : BilledTable
{
    explicit Table(bool withRegister = true) : BilledTable(withRegister)
    {
        for (const QString &p : {ticket, footer})
            QFile(p).open(QIODevice::WriteOnly);
        setHallValue(db(), QStringLiteral("which_port"), ticket);
        setHallValue(db(), QStringLiteral("which_portad"), footer);
        setHallValue(db(), QStringLiteral("hesapkapanis"), 1);
    }

    // A named customer on the table with its budget for such closes.
    void customer(double budget, double used)
    {
        Query(db(), QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, garson_maxodenmez, garson_maxodenmez1, "
                                   "aktif) VALUES ('C0002', :h, 'Firma', :budget, :used, 1)"))
            .bind(QStringLiteral("h"), kCustomer)
            .bind(QStringLiteral("budget"), budget)
            .bind(QStringLiteral("used"), used)
            .exec();
        Query(db(), QStringLiteral("UPDATE Q_master_table SET HESADI = :h WHERE Masa = '1'"))
            .bind(QStringLiteral("h"), kCustomer)
            .exec();
        masa_yenile(f.s);
    }

    // The payable, as a discount would leave it.
    void payable(double subtotal)
    {
        Query(db(), QStringLiteral("UPDATE Q_master_table SET subtotal = :s, indtotal = total - :s WHERE Masa = '1'"))
            .bind(QStringLiteral("s"), subtotal)
            .exec();
        masa_yenile(f.s);
    }

    double used()
    {
        Query q(db(), QStringLiteral("SELECT garson_maxodenmez1 FROM Q_Customer WHERE HESNO = 'C0002'"));
        q.exec().next();
        return q.num(QStringLiteral("garson_maxodenmez1"));
    }

    CloseResult close(const QString &word)
    {
        return word == QLatin1String("IKRAM") ? btn_ikramClick(f.s) : btn_odenmezClick(f.s);
    }

    const QString ticket = f.dbf.path(QStringLiteral("adisyon.prn"));
    const QString footer = f.dbf.path(QStringLiteral("fatura.prn"));
};

} // namespace

class TestComplimentaryClose : public QObject
{
    Q_OBJECT

private slots:
    void closes_data();
    void closes();
    void stopsBeforeAnythingIsPrinted_data();
    void stopsBeforeAnythingIsPrinted();
    void budgetRules_data();
    void budgetRules();
    void budgetSpentElsewhereMeanwhile();
    void splitOfAnEarlierAttemptGoes();
    void documentsWithoutTheirSpoolFiles();
};

void TestComplimentaryClose::closes_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("printouts");   // expected files' stem; empty: not compared

    QTest::newRow("Ikram, walk-in") << "IKRAM" << "PAYMENT_IKRAM" << false << "doğum günü" << "ikram_walkin";
    QTest::newRow("Ikram, no reason given") << "IKRAM" << "PAYMENT_IKRAM" << false << "" << "";
    QTest::newRow("Ikram, a customer with a budget") << "IKRAM" << "PAYMENT_IKRAM" << true << "firma daveti" << "";
    QTest::newRow("Ödenmez, walk-in") << "ODENMEZ" << "PAYMENT_ODEMESIZ" << false << "kaçtı" << "";
    QTest::newRow("Ödenmez, a customer with a budget")
        << "ODENMEZ" << "PAYMENT_ODEMESIZ" << true << "şikayet" << "odenmez_named";
}

// No money in: the register gets one zero payment with the close's code,
// the ledger rows stand at 0 with the reason, the register row is the
// close record, the goods go out at 0 noted with the word and the reason;
// the budget grows by the bill; the ticket and footer name the word.
void TestComplimentaryClose::closes()
{
    QFETCH(QString, word);
    QFETCH(QString, code);
    QFETCH(bool, named);
    QFETCH(QString, reason);
    QFETCH(QString, printouts);
    Table t;
    Database &db = t.db();
    if (named)
        t.customer(1000, 70);
    t.f.prompts.reasonAnswers << reason;

    const CloseResult r = t.close(word);
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    QVERIFY2(t.f.prompts.told().isEmpty(), qPrintable(t.f.prompts.told().join(u'\n')));
    QCOMPARE(t.f.prompts.reasonDialogs, 1);
    QCOMPARE(t.clock.answered, 1);
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = '' ORDER BY K_ID"),
                    {"TUTAR", "odemetipi", "BankaIndex", "onay"}),
             (QList<QStringList>{{"TUTAR=0", "odemetipi=" + code, "BankaIndex=0", "onay=1"}}));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') <> '' "
                                    "AND odemetipi = '%1'").arg(code)), 3);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);

    const QString detail = (word == QLatin1String("IKRAM") ? "IKRAM  " : "ODENMEZ  ") + reason;
    QList<QStringList> ledger;
    if (named)
        ledger << QStringList{"HESNO=C0002", "HESADI=" + kCustomer, "Grup=Firma", "Detay=" + detail,
                              "Q_odemetipi=" + word, "Borc=0", "Alacak=0", "ads=1"};
    ledger << QStringList{"HESNO=SALON", "HESADI=SALON", "Grup=Kasa", "Detay=" + (named ? word : detail),
                          "Q_odemetipi=" + word, "Borc=0", "Alacak=0", "ads=1"};
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Customer_details ORDER BY KAYIT_NO"),
                    {"HESNO", "HESADI", "Grup", "Detay", "Q_odemetipi", "Borc", "Alacak", "ads"}),
             ledger);
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_adisyon"),
                    {"adisyon", "islem", "tutar", "detay", "cari", "kasiyer", "garson"}),
             (QList<QStringList>{{"adisyon=1", "islem=" + word, "tutar=0", "detay=0",
                                  "cari=" + (named ? kCustomer : QString()), "kasiyer=Kasiyer 1",
                                  "garson=Garson 1"}}));
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_bugs ORDER BY S_ID"), {"sebep", "URUN_ADI", "deta", "adisyon"}),
             (QList<QStringList>{{"sebep=" + word + "SALON", "URUN_ADI=P.O.S.: SALON MasaNo:1", "deta=Toplam:370",
                                  "adisyon=1"}}));
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT * FROM Q_Items_mov ORDER BY S_ID"), {"StokKodu", "Islem", "Tutar", "ack"}),
             (QList<QStringList>{{"StokKodu=C001", "Islem=" + word, "Tutar=0", "ack=" + word + reason},
                                 {"StokKodu=H001", "Islem=" + word, "Tutar=4.8", "ack="},
                                 {"StokKodu=I001", "Islem=" + word, "Tutar=0", "ack=" + word + reason},
                                 {"StokKodu=H002", "Islem=" + word, "Tutar=90", "ack="},
                                 {"StokKodu=D001", "Islem=" + word, "Tutar=0", "ack=" + word + reason}}));
    if (named)
        QCOMPARE(t.used(), 440.0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1' AND waiter = ''")), 1);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 0);

    // The closing documents, after the commit, name the close word.
    const QByteArray ticket = fileContents(t.ticket);
    const QByteArray footer = fileContents(t.footer);
    QVERIFY(ticket.contains("Odeme Tipi:..." + word.toLatin1()));
    QVERIFY(footer.contains("Odeme:..." + word.toLatin1()));
    if (!printouts.isEmpty()) {
        QCOMPARE(ticket, expectedPrintout(QStringLiteral("orders/expected/%1_ticket.prn").arg(printouts)));
        QCOMPARE(footer, expectedPrintout(QStringLiteral("orders/expected/%1_footer.prn").arg(printouts)));
    }
}

void TestComplimentaryClose::stopsBeforeAnythingIsPrinted_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QList<int>>("codes");

    QTest::newRow("the hall wants a customer, the table has none")
        << "odenmezcari" << QStringList{"Cari Seçiniz"} << QList<int>{};
    QTest::newRow("authorisation refused") << "refused" << QStringList{"Ödenmez Kapatma İsteği İptal Edildi"}
                                           << QList<int>{401};
    QTest::newRow("the budget cannot hold the bill") << "budget" << QStringList{kBudgetText} << QList<int>{};
    QTest::newRow("authorised, then the budget") << "authorised budget" << QStringList{kBudgetText}
                                                 << QList<int>{401};
    QTest::newRow("the reason dialog called off") << "reason cancelled" << QStringList{} << QList<int>{};
}

// A refused close prints nothing, hands nothing to the register, asks no
// reason (or had it called off), books nothing and raises no budget.
void TestComplimentaryClose::stopsBeforeAnythingIsPrinted()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, told);
    QFETCH(QList<int>, codes);
    Table t;
    if (setup == QLatin1String("odenmezcari"))
        setHallValue(t.db(), QStringLiteral("odenmezcari"), 1);
    if (setup == QLatin1String("refused") || setup.startsWith(QLatin1String("authorised"))) {
        setHallValue(t.db(), QStringLiteral("odenmez_ikram"), 1);
        t.f.prompts.passwordAnswers << (setup == QLatin1String("refused") ? QStringLiteral("0") : QStringLiteral("9999"));
    }
    if (setup.endsWith(QLatin1String("budget")))
        t.customer(400, 70);
    const bool reasonCancelled = setup == QLatin1String("reason cancelled");
    if (reasonCancelled)
        t.f.prompts.reasonAnswers << QString();

    const CloseResult r = t.close(QStringLiteral("IKRAM"));
    QCOMPARE(int(r.outcome), int(CloseOutcome::Stopped));
    QCOMPARE(t.f.prompts.told(), told);
    QCOMPARE(t.f.prompts.passwordCodes, codes);
    QCOMPARE(t.f.prompts.reasonDialogs, reasonCancelled ? 1 : 0);
    QCOMPARE(fileContents(t.ticket), QByteArray());
    QCOMPARE(fileContents(t.footer), QByteArray());
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), 0);
    QCOMPARE(bookedRows(t.db()), 0);
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
    if (setup.endsWith(QLatin1String("budget")))
        QCOMPARE(t.used(), 70.0);
}

void TestComplimentaryClose::budgetRules_data()
{
    QTest::addColumn<double>("budget");
    QTest::addColumn<double>("used");
    QTest::addColumn<double>("bill");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<double>("usedAfter");

    QTest::newRow("-1: never compared, still grows") << -1.0 << 5000.0 << 370.0 << true << 5370.0;
    QTest::newRow("100 with 70 used takes 30") << 100.0 << 70.0 << 30.0 << true << 100.0;
    QTest::newRow("100 with 70 used refuses 40") << 100.0 << 70.0 << 40.0 << false << 70.0;
    QTest::newRow("a cent over") << 100.0 << 70.0 << 30.01 << false << 70.0;
    QTest::newRow("0 refuses a bill above 0") << 0.0 << 0.0 << 30.0 << false << 0.0;
    QTest::newRow("0 takes a bill of 0 and is not raised") << 0.0 << 0.0 << 0.0 << true << 0.0;
}

void TestComplimentaryClose::budgetRules()
{
    QFETCH(double, budget);
    QFETCH(double, used);
    QFETCH(double, bill);
    QFETCH(bool, closed);
    QFETCH(double, usedAfter);
    Table t(false);
    t.customer(budget, used);
    t.payable(bill);
    const CloseResult r = t.close(QStringLiteral("ODENMEZ"));
    QCOMPARE(r.outcome == CloseOutcome::Closed, closed);
    QCOMPARE(t.f.prompts.told(), closed ? QStringList{} : QStringList{kBudgetText});
    QCOMPARE(t.used(), usedAfter);
}

// The budget is checked before the register and raised after it, in the
// close's transaction, only while it still holds the bill: spent
// meanwhile on another terminal, this close books and prints nothing.
void TestComplimentaryClose::budgetSpentElsewhereMeanwhile()
{
    Table t;
    t.customer(400, 0);
    std::unique_ptr<Database> other = t.f.dbf.openSecond();
    t.clock.meanwhile = [&] {
        Query(*other, QStringLiteral("UPDATE Q_Customer SET garson_maxodenmez1 = 100 WHERE HESNO = 'C0002'")).exec();
    };
    const CloseResult r = t.close(QStringLiteral("IKRAM"));
    QCOMPARE(int(r.outcome), int(CloseOutcome::LimitExceeded));
    QCOMPARE(t.f.prompts.told(), QStringList{kBudgetText});
    QCOMPARE(t.used(), 100.0);
    QCOMPARE(bookedRows(t.db()), 0);
    QCOMPARE(fileContents(t.ticket), QByteArray());
    QCOMPARE(fileContents(t.footer), QByteArray());
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), 3);
    QCOMPARE(t.f.s.ctx.masano, QStringLiteral("1"));
}

// What an earlier attempt in several payment types left for the bill goes:
// the register gets the close's one zero payment in slot 0.
void TestComplimentaryClose::splitOfAnEarlierAttemptGoes()
{
    Table t;
    setFiscalPaymentSplit(t.db(), t.adisyon, {{200, QStringLiteral("PAYMENT_CASH_TL"), 0},
                                              {170, QStringLiteral("PAYMENT_CARD"), 1}});
    QCOMPARE(int(t.close(QStringLiteral("ODENMEZ")).outcome), int(CloseOutcome::Closed));
    QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_yazarkasa_C")), 0);
    QCOMPARE(rowsOf(t.db(), QStringLiteral("SELECT * FROM Q_Yazarkasa_total WHERE coalesce(StokAdi, '') = ''"),
                    {"TUTAR", "odemetipi", "BankaIndex"}),
             (QList<QStringList>{{"TUTAR=0", "odemetipi=PAYMENT_ODEMESIZ", "BankaIndex=0"}}));
}

// The working folder cannot take the spool files (a full disk): the
// closing ticket and footer still reach their printers, under the wait
// cursor, and the person is told which file in which folder, once each.
void TestComplimentaryClose::documentsWithoutTheirSpoolFiles()
{
    Table t;
    const QString folder = t.f.dbf.path(QStringLiteral("dolu"));
    t.f.s.devices.spoolDir = folder;
    QList<bool> busy;
    t.f.s.busy = [&](bool on) { busy << on; };
    t.f.prompts.reasonAnswers << QStringLiteral("doğum günü");

    QCOMPARE(int(t.close(QStringLiteral("IKRAM")).outcome), int(CloseOutcome::Closed));
    const QString text = QStringLiteral("%1 yazdırma dosyası kaydedilemedi (klasör %2; disk dolu olabilir)");
    QCOMPARE(t.f.prompts.told(), (QStringList{text.arg(QStringLiteral("plhsk.txt"), folder),
                                             text.arg(QStringLiteral("ba.txt"), folder)}));
    QCOMPARE(fileContents(t.ticket), expectedPrintout(QStringLiteral("orders/expected/ikram_walkin_ticket.prn")));
    QCOMPARE(fileContents(t.footer), expectedPrintout(QStringLiteral("orders/expected/ikram_walkin_footer.prn")));
    QCOMPARE(busy, (QList<bool>{true, false, true, false}));
}

QTEST_GUILESS_MAIN(TestComplimentaryClose)
#include "tst_complimentary_close.moc"
