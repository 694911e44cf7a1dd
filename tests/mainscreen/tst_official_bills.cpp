// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The official bills on the hall's official-bill printer: one table's
// form through "M / A" three times (its first lines; new lines and a
// refund; after the bill) and the whole table through "A", byte for byte;
// the paper prompt of a long "A"; the refusal; a printer that fails.
#include "core/db/query.h"
#include "core/printing/control_lines.h"
#include "domain/bill_print.h"
#include "mainscreen/full_bill_fixture.h"
#include "mainscreen/official_bill.h"
#include "support/test_data_dir.h"

#include <QRegularExpression>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kPaperPrompt = QStringLiteral(" ONCE YAZICIYA YENI KAGIT TAKINIZ SONRA OK TUSUNA BASINIZ ");

void addRefund(Database &db, const QString &name, double adet, double total)
{
    Query(db, QStringLiteral("INSERT INTO Q_master_detay_MA (hall_name, masa, ReceteKodu, ReceteAdi, adet, total) "
                             "VALUES ('SALON', '1', '', :adi, :adet, :total)"))
        .bind(QStringLiteral("adi"), name)
        .bind(QStringLiteral("adet"), adet)
        .bind(QStringLiteral("total"), total)
        .exec();
}

// What the form records: the heading, then how many order lines and
// refunded lines are on it.
QList<qint64> form(FullBill &t)
{
    return {t.count(QStringLiteral("SELECT ma_baslik AS n FROM Q_master_table WHERE Masa = '1'")),
            t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE ma_yaz = 1")),
            t.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay_MA WHERE ma_yaz = 1"))};
}

} // namespace

class TestOfficialBills : public QObject
{
    Q_OBJECT

private slots:
    // Each print of the spool file "ma.txt" and of the printer against its
    // expected file; what the form records after it; the sheet printer
    // paused after every line and asked for no paper.
    void incrementalForm()
    {
        SessionFixture f;
        FullBill t(f);
        Database &db = f.db();
        OfficialBillResult r;
        const auto print = [&](const QString &expected, const QList<qint64> &recorded) {
            f.prompts.messages.clear();
            const int waitsBefore = f.clock.waits();
            r = btnCClick(f.s);
            QCOMPARE(int(r.outcome), int(OfficialBillOutcome::Printed));
            QCOMPARE(fileContents(t.spool(QStringLiteral("ma.txt"))),
                     expectedPrintout(QStringLiteral("mainscreen/expected/%1.spool").arg(expected)));
            QCOMPARE(fileContents(t.sheetPrinter),
                     expectedPrintout(QStringLiteral("mainscreen/expected/%1.prn").arg(expected)));
            QCOMPARE(form(t), recorded);
            QCOMPARE(f.clock.waits() - waitsBefore, int(printoutLines(t.sheetPrinter).size()));
            QVERIFY(f.prompts.messages.isEmpty());
            QVERIFY(f.prompts.taskDialogs.isEmpty());
        };

        // The heading and the five lines.
        print(QStringLiteral("official_incremental1"), {1, 5, 0});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(r.baslik);
        QCOMPARE(r.satir, 5);
        QCOMPARE(r.iade, 0);

        // Two lines more and a refund: they land below what is on the form.
        addBillLine(db, {"D003", "Su", 10, 2, 20, "KDV20"});
        addBillLine(db, {"C002", "Ezogelin Çorbası", 60, 1, 60, "KDV10"});
        addRefund(db, QStringLiteral("Adana Kebap Közlenmiş Domatesli Porsiyon"), 1, 260);
        print(QStringLiteral("official_incremental2"), {1, 7, 1});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!r.baslik);
        QCOMPARE(r.satir, 2);
        QCOMPARE(r.iade, 1);

        // Once the bill is printed, the next print adds the totals.
        setBillPrinted(db, kHall, QStringLiteral("1"));
        print(QStringLiteral("official_incremental3"), {1, 7, 1});
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(r.satir, 0);
        QCOMPARE(r.iade, 0);

        // "M / A" records nothing else: the bill stays as it was.
        QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), 0);
        QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")), 1);
    }

    // The whole table, the customer's name and the totals at the foot of
    // one form; the table is reloaded; nothing is recorded.
    void fullBill()
    {
        SessionFixture f;
        FullBill t(f);
        int reloads = 0;
        f.s.masa_yenile = [&] { ++reloads; };

        const OfficialBillResult r = btnresmiadisyonClick(f.s);
        QCOMPARE(int(r.outcome), int(OfficialBillOutcome::Printed));
        QCOMPARE(r.print.device, t.sheetPrinter);
        QCOMPARE(fileContents(t.spool(QStringLiteral("mayaz.txt"))),
                 expectedPrintout(QStringLiteral("mainscreen/expected/official_full.spool")));
        QCOMPARE(fileContents(t.sheetPrinter), expectedPrintout(QStringLiteral("mainscreen/expected/official_full.prn")));
        QCOMPARE(f.clock.waits(), int(printoutLines(t.sheetPrinter).size()));
        QVERIFY(f.prompts.messages.isEmpty());
        QCOMPARE(reloads, 1);
        QCOMPARE(form(t), (QList<qint64>{0, 0, 0}));
        QCOMPARE(t.adisyaz(), 0);
        QCOMPARE(fileContents(t.billPrinter), QByteArray());
    }

    void fullBillPaging_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("discount");
        QTest::addColumn<bool>("pageBreak");
        QTest::addColumn<int>("emptyBeforeTotals");
        QTest::newRow("20 lines, nothing extra: the counter reaches 26") << 20 << false << true << 12;
        QTest::newRow("10 lines and a discount: from 5 to 15") << 10 << true << false << 10;
        QTest::newRow("19 lines: 25 breaks") << 19 << false << true << 12;
        QTest::newRow("18 lines: 24 fills one empty line") << 18 << false << false << 1;
        QTest::newRow("40 lines: one break however many forms") << 40 << false << true << 12;
    }

    // The counter starts at 6, one less for each of discount, service and
    // cover charge on the table, and counts the lines; at 25 the form ends,
    // the person is asked for the next one right after the printer got the
    // marker, and the second form's heading follows.
    void fullBillPaging()
    {
        QFETCH(int, lines);
        QFETCH(bool, discount);
        QFETCH(bool, pageBreak);
        QFETCH(int, emptyBeforeTotals);
        SessionFixture f;
        Database &db = f.db();
        const QString printer = printerFile(f.dbf, QStringLiteral("fatura.prn"));
        setHallValue(db, QStringLiteral("which_portad"), printer);
        BillHeader h;
        h.total = 100 * lines;
        h.subtotal = discount ? h.total - 10 : h.total;
        h.indtotal = discount ? 10 : 0;
        setBillHeader(db, h);
        for (int i = 1; i <= lines; ++i)
            addBillLine(db, {"I002", QStringLiteral("Köfte %1").arg(i), 100, 1, 100, "KDV10"});
        f.s.ctx.pos_ed = kHall;
        f.s.ctx.masano = QStringLiteral("1");
        f.s.ctx.cash_ed = QStringLiteral("Ayşe Kasiyer");
        qsizetype linesAtPrompt = -1;
        f.prompts.onMessage = [&] { linesAtPrompt = printoutLines(printer).size(); };

        QCOMPARE(int(btnresmiadisyonClick(f.s).outcome), int(OfficialBillOutcome::Printed));
        const QStringList out = printoutLines(printer);
        const qsizetype marker = out.indexOf(PageBreakMarker());
        QCOMPARE(marker >= 0, pageBreak);
        QCOMPARE(f.prompts.messages, pageBreak ? QStringList{kPaperPrompt} : QStringList{});
        if (pageBreak) {
            QCOMPARE(linesAtPrompt, marker + 1);
            QCOMPARE(out.at(marker - 1), QStringLiteral("Kofte %1               1    100,00").arg(lines));
            QCOMPARE(out.mid(marker + 1, 4),
                     (QStringList{QString(), QString(), QStringLiteral("12.12.2026  / 12:00:00"),
                                  QStringLiteral("Kasiyer :Ayse Kasiyer")}));
            QCOMPARE(out.count(PageBreakMarker()), 1);
        }
        // The empty lines run from the last line (or the second form's
        // separator) to the totals: with the discount its two lines and the
        // subtotal's, each with its separator, then the ESC ! LF that
        // reaches the printer as two lines, then the grand total.
        const qsizetype grand = out.indexOf(QRegularExpression(QStringLiteral("   GENEL   TOPLAM  : .*")));
        const qsizetype totalsStart = grand - 2 - (discount ? 4 : 0);
        qsizetype empty = 0;
        while (out.at(totalsStart - 1 - empty).isEmpty())
            ++empty;
        QCOMPARE(empty, qsizetype(emptyBeforeTotals));
        QCOMPARE(f.clock.waits(), int(out.size()));
    }

    void refusedWhileTheKitchenWaits_data()
    {
        QTest::addColumn<bool>("incremental");
        QTest::newRow("M / A") << true;
        QTest::newRow("A") << false;
    }

    void refusedWhileTheKitchenWaits()
    {
        QFETCH(bool, incremental);
        SessionFixture f;
        FullBill t(f);
        addQueueRow(f.db(), {.name = QStringLiteral("Su"), .department = QStringLiteral("BAR")});

        const OfficialBillResult r = incremental ? btnCClick(f.s) : btnresmiadisyonClick(f.s);
        QCOMPARE(int(r.outcome), int(OfficialBillOutcome::KitchenWaiting));
        QCOMPARE(billWarnings(f.prompts), QStringList{QStringLiteral("Gönderilmeyi Bekleyen Sparişler Var  !")});
        QCOMPARE(fileContents(t.sheetPrinter), QByteArray());
        QVERIFY(!QFile::exists(t.spool(incremental ? QStringLiteral("ma.txt") : QStringLiteral("mayaz.txt"))));
        QCOMPARE(form(t), (QList<qint64>{0, 0, 0}));
        QCOMPARE(f.clock.waits(), 0);
    }

    void printerFails_data()
    {
        QTest::addColumn<bool>("incremental");
        QTest::addColumn<QString>("document");
        QTest::newRow("M / A") << true << "Mali Adisyon";
        QTest::newRow("A") << false << "Resmi Adisyon";
    }

    // A printer that is not there records nothing on the form and says
    // which printer; once it is back the form gets everything, heading
    // included.
    void printerFails()
    {
        QFETCH(bool, incremental);
        QFETCH(QString, document);
        SessionFixture f;
        FullBill t(f);
        const QString missing = f.dbf.path(QStringLiteral("missing/lp1"));
        setHallValue(f.db(), QStringLiteral("which_portad"), missing);

        const OfficialBillResult r = incremental ? btnCClick(f.s) : btnresmiadisyonClick(f.s);
        QCOMPARE(int(r.outcome), int(OfficialBillOutcome::PrintFailed));
        QCOMPARE(billWarnings(f.prompts),
                 QStringList{QStringLiteral("%1 yazdırılamadı: %2 yazıcısına ulaşılamıyor  !").arg(document, missing)});
        QCOMPARE(form(t), (QList<qint64>{0, 0, 0}));
        QCOMPARE(f.clock.waits(), 0);
        QVERIFY(f.prompts.messages.isEmpty());

        setHallValue(f.db(), QStringLiteral("which_portad"), t.sheetPrinter);
        QCOMPARE(int((incremental ? btnCClick(f.s) : btnresmiadisyonClick(f.s)).outcome),
                 int(OfficialBillOutcome::Printed));
        if (incremental) {
            QCOMPARE(form(t), (QList<qint64>{1, 5, 0}));
            QCOMPARE(fileContents(t.sheetPrinter),
                     expectedPrintout(QStringLiteral("mainscreen/expected/official_incremental1.prn")));
        }
    }

    // The heading always takes its eight lines: without a customer an empty
    // line stands for the customer's, so the lines land where they would.
    void headingWithoutCustomer()
    {
        SessionFixture f;
        FullBill t(f);
        Query(f.db(), QStringLiteral("UPDATE Q_master_table SET HESADI = '' WHERE Masa = '1'")).exec();
        QCOMPARE(int(btnCClick(f.s).outcome), int(OfficialBillOutcome::Printed));
        QStringList want = printoutLines(testDataDir() + QStringLiteral("/mainscreen/expected/official_incremental1.prn"));
        want[11] = QString();
        QCOMPARE(printoutLines(t.sheetPrinter), want);
    }

    void noTable()
    {
        SessionFixture f;
        FullBill t(f);
        f.s.ctx.masano = QStringLiteral(" ");
        QCOMPARE(int(btnCClick(f.s).outcome), int(OfficialBillOutcome::NoTable));
        QCOMPARE(int(btnresmiadisyonClick(f.s).outcome), int(OfficialBillOutcome::NoTable));
        QCOMPARE(fileContents(t.sheetPrinter), QByteArray());
        QVERIFY(f.prompts.taskDialogs.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOfficialBills)
#include "tst_official_bills.moc"
