// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// "Adisyon" in each of the hall's layouts 2 to 9: one table with
// everything a bill prints, byte for byte in the spool file and on the
// printer; the sheet printers' pauses and the paper prompt; the refusals;
// a printer that fails; layout 9's Genius3 transfer block.
#include "core/db/query.h"
#include "core/printing/control_lines.h"
#include "mainscreen/bill_command.h"
#include "mainscreen/full_bill_fixture.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kPaperPrompt = QStringLiteral(" ONCE YAZICIYA YENI KAGIT TAKINIZ SONRA OK TUSUNA BASINIZ ");

} // namespace

class TestBillLayoutPrints : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data()
    {
        QTest::addColumn<int>("which_prnt");
        QTest::addColumn<QString>("spoolFile");
        QTest::addColumn<int>("waits");   // the printer's pauses
        // A sheet printer pauses after every line the device gets; layout 7
        // before the spool file and before the device is closed.
        QTest::newRow("2, sheet") << 2 << "jads.txt" << 52;
        QTest::newRow("3") << 3 << "juxadisyon.txt" << 0;
        QTest::newRow("4, sheet") << 4 << "epson.txt" << 40;
        QTest::newRow("5") << 5 << "juxadisyon.txt" << 0;
        QTest::newRow("6") << 6 << "juxadisyon.txt" << 0;
        QTest::newRow("7, paused") << 7 << "juxadisyon.txt" << 2;
        QTest::newRow("8") << 8 << "juxadisyon.txt" << 0;
        QTest::newRow("9") << 9 << "c3501.txt" << 0;
    }

    // The same table in every layout: the spool file and the printer hold
    // the expected bytes, the bill is marked printed and payment opens.
    void layouts()
    {
        QFETCH(int, which_prnt);
        QFETCH(QString, spoolFile);
        QFETCH(int, waits);
        SessionFixture f;
        FullBill t(f);
        setHallValue(f.db(), QStringLiteral("which_prnt"), which_prnt);

        const BillCommandResult r = btnFisClick(f.s);
        QCOMPARE(int(r.outcome), int(BillOutcome::Printed));
        QCOMPARE(r.adisyon, 42);
        QVERIFY(r.odeme);
        QCOMPARE(t.adisyaz(), 1);
        QVERIFY(f.prompts.taskDialogs.isEmpty());
        QVERIFY(f.prompts.messages.isEmpty());   // no paper prompt for one sheet

        const QString expected = QStringLiteral("mainscreen/expected/bill_layout%1.").arg(which_prnt);
        QCOMPARE(fileContents(t.spool(spoolFile)), expectedPrintout(expected + QStringLiteral("spool")));
        QCOMPARE(fileContents(t.billPrinter), expectedPrintout(expected + QStringLiteral("prn")));
        QCOMPARE(f.clock.waits(), waits);
        // Nothing on the official-bill printer.
        QCOMPARE(fileContents(t.sheetPrinter), QByteArray());
    }

    void sheetPaperPrompt_data()
    {
        QTest::addColumn<int>("which_prnt");
        QTest::addColumn<QString>("pageTotal");
        QTest::addColumn<int>("emptyLinesAfterMarker");
        QTest::newRow("2") << 2 << "   Sayfa Toplam  :     2.085,00" << 4;
        QTest::newRow("4") << 4 << "   Ara Toplam  :     2.085,00" << 6;
    }

    // Enough lines to need a second sheet: the person is asked for paper
    // once, right after the printer got the marker, and the bill goes on.
    void sheetPaperPrompt()
    {
        QFETCH(int, which_prnt);
        QFETCH(QString, pageTotal);
        QFETCH(int, emptyLinesAfterMarker);
        SessionFixture f;
        FullBill t(f);
        setHallValue(f.db(), QStringLiteral("which_prnt"), which_prnt);
        // 16 more lines, 20 in all: past the first sheet's room in both.
        for (int i = 1; i <= 16; ++i)
            addBillLine(f.db(), {"I002", QStringLiteral("Köfte %1").arg(i), 100, 1, 100, "KDV10"});
        int linesAtPrompt = -1;
        f.prompts.onMessage = [&] { linesAtPrompt = int(printoutLines(t.billPrinter).size()); };

        QCOMPARE(int(btnFisClick(f.s).outcome), int(BillOutcome::Printed));
        QCOMPARE(f.prompts.messages, QStringList{kPaperPrompt});
        const QStringList lines = printoutLines(t.billPrinter);
        const qsizetype marker = lines.indexOf(PageBreakMarker());
        QCOMPARE(linesAtPrompt, marker + 1);
        QCOMPARE(lines.at(marker - 1), pageTotal);
        QCOMPARE(lines.mid(marker + 1, emptyLinesAfterMarker), QStringList(emptyLinesAfterMarker, QString()));
        QVERIFY(!lines.at(marker + 1 + emptyLinesAfterMarker).isEmpty());
        QCOMPARE(lines.count(PageBreakMarker()), 1);
        QCOMPARE(f.clock.waits(), int(lines.size()));
        QCOMPARE(t.adisyaz(), 1);
    }

    void refusal_data()
    {
        QTest::addColumn<int>("which_prnt");
        QTest::addColumn<QString>("told");
        const QString waiting = QStringLiteral("Gönderilmeyi Bekleyen Sparişler Var  !");
        for (int which : {2, 3, 4, 5, 6, 7, 8})
            QTest::addRow("%d", which) << which << waiting;
        QTest::newRow("9, in English") << 9 << "Waiting to send  !";
    }

    // Orders that wait for the kitchen hold every layout back, whatever
    // department they wait in: nothing printed, nothing marked, and layout
    // 9 sets the Genius3 mark back too.
    void refusal()
    {
        QFETCH(int, which_prnt);
        QFETCH(QString, told);
        SessionFixture f;
        FullBill t(f);
        setHallValue(f.db(), QStringLiteral("which_prnt"), which_prnt);
        addQueueRow(f.db(), refundRow(QStringLiteral("Ayran"), QStringLiteral("BAR")));
        addQueueRow(f.db(), {.name = QStringLiteral("Adana Kebap")});
        f.s.ctx.genius_aktarim_isareti = true;

        const BillCommandResult r = btnFisClick(f.s);
        QCOMPARE(int(r.outcome), int(BillOutcome::KitchenWaiting));
        QCOMPARE(billWarnings(f.prompts), QStringList{told});
        QVERIFY(!f.s.ctx.genius_aktarim_isareti);
        QCOMPARE(t.adisyaz(), 0);
        QCOMPARE(fileContents(t.billPrinter), QByteArray());
        for (const char *spool : {"jads.txt", "epson.txt", "juxadisyon.txt", "c3501.txt"})
            QVERIFY2(!QFile::exists(t.spool(QString::fromLatin1(spool))), spool);
        QCOMPARE(f.clock.waits(), 0);
        // The number and the journal row stay.
        QCOMPARE(r.adisyon, 42);
        QCOMPARE(t.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'Adisyon Yaz'")), 1);
    }

    void printerFails_data()
    {
        QTest::addColumn<int>("which_prnt");
        QTest::addColumn<QString>("spoolFile");
        QTest::newRow("sheet") << 2 << "jads.txt";
        QTest::newRow("roll") << 6 << "juxadisyon.txt";
        QTest::newRow("paused roll") << 7 << "juxadisyon.txt";
    }

    // A printer that is not there: the bill is not marked printed, the
    // person is told which printer, the document waits in its spool file,
    // and a sheet printer that never opened asks for nothing.
    void printerFails()
    {
        QFETCH(int, which_prnt);
        QFETCH(QString, spoolFile);
        SessionFixture f;
        FullBill t(f);
        setHallValue(f.db(), QStringLiteral("which_prnt"), which_prnt);
        const QString missing = f.dbf.path(QStringLiteral("missing/lp0"));
        setHallValue(f.db(), QStringLiteral("which_port"), missing);

        const BillCommandResult r = btnFisClick(f.s);
        QCOMPARE(int(r.outcome), int(BillOutcome::PrintFailed));
        QVERIFY(!r.odeme);
        QCOMPARE(t.adisyaz(), 0);
        QCOMPARE(billWarnings(f.prompts),
                 QStringList{QStringLiteral("Adisyon yazdırılamadı: %1 yazıcısına ulaşılamıyor  !").arg(missing)});
        QVERIFY(f.prompts.messages.isEmpty());
        QCOMPARE(fileContents(t.spool(spoolFile)),
                 expectedPrintout(QStringLiteral("mainscreen/expected/bill_layout%1.spool").arg(which_prnt)));

        // Repaired: the same bill prints and is marked.
        setHallValue(f.db(), QStringLiteral("which_port"), t.billPrinter);
        QCOMPARE(int(btnFisClick(f.s).outcome), int(BillOutcome::Printed));
        QCOMPARE(t.adisyaz(), 1);
    }

    void spoolFileNotSaved_data()
    {
        QTest::addColumn<int>("which_prnt");
        QTest::addColumn<QString>("spoolFile");
        QTest::addColumn<bool>("printerFails");
        QTest::newRow("1") << 1 << "c350.txt" << false;
        QTest::newRow("2, sheet") << 2 << "jads.txt" << false;
        QTest::newRow("3") << 3 << "juxadisyon.txt" << false;
        QTest::newRow("4, sheet") << 4 << "epson.txt" << false;
        QTest::newRow("5") << 5 << "juxadisyon.txt" << false;
        QTest::newRow("6") << 6 << "juxadisyon.txt" << false;
        QTest::newRow("7, paused") << 7 << "juxadisyon.txt" << false;
        QTest::newRow("8") << 8 << "juxadisyon.txt" << false;
        QTest::newRow("9") << 9 << "c3501.txt" << false;
        QTest::newRow("1, the printer away too") << 1 << "c350.txt" << true;
        QTest::newRow("2, sheet, the printer away too") << 2 << "jads.txt" << true;
    }

    // The working folder cannot take the spool file (a full disk): the bill
    // still reaches its printer whole and is marked printed, and the person
    // is told which file in which folder; a printer that fails as well is
    // named in the same warning, and nothing is marked.
    void spoolFileNotSaved()
    {
        QFETCH(int, which_prnt);
        QFETCH(QString, spoolFile);
        QFETCH(bool, printerFails);
        SessionFixture f;
        FullBill t(f);
        setHallValue(f.db(), QStringLiteral("which_prnt"), which_prnt);
        const QString folder = f.dbf.path(QStringLiteral("dolu"));
        f.s.devices.spoolDir = folder;
        const QString missing = f.dbf.path(QStringLiteral("missing/lp0"));
        if (printerFails)
            setHallValue(f.db(), QStringLiteral("which_port"), missing);

        const BillCommandResult r = btnFisClick(f.s);
        QStringList told;
        if (printerFails)
            told << QStringLiteral("Adisyon yazdırılamadı: %1 yazıcısına ulaşılamıyor  !").arg(missing);
        told << QStringLiteral("%1 yazdırma dosyası kaydedilemedi (klasör %2; disk dolu olabilir)").arg(spoolFile, folder);
        QCOMPARE(billWarnings(f.prompts), QStringList{told.join(u'\n')});
        QCOMPARE(int(r.outcome), int(printerFails ? BillOutcome::PrintFailed : BillOutcome::Printed));
        QCOMPARE(t.adisyaz(), printerFails ? 0 : 1);
        if (printerFails)
            return;

        // The printer got the whole bill.
        const QByteArray printed = fileContents(t.billPrinter);
        if (which_prnt != 1) {
            QCOMPARE(printed, expectedPrintout(QStringLiteral("mainscreen/expected/bill_layout%1.prn").arg(which_prnt)));
            return;
        }
        // Layout 1: the folder back, the same bill again reaches the printer
        // as it did the first time.
        QVERIFY(!printed.isEmpty());
        f.s.devices.spoolDir = f.dbf.dir();
        f.prompts.taskDialogs.clear();
        QCOMPARE(int(btnFisClick(f.s).outcome), int(BillOutcome::Printed));
        QCOMPARE(billWarnings(f.prompts), QStringList{});
        QCOMPARE(fileContents(t.billPrinter), printed);
        QVERIFY(!fileContents(t.spool(spoolFile)).isEmpty());
    }

    // The person sees the wait cursor while the bill goes to its printer,
    // and only then.
    void waitCursorWhilePrinting()
    {
        SessionFixture f;
        FullBill t(f);
        setHallValue(f.db(), QStringLiteral("which_prnt"), 3);
        QStringList seen;
        f.s.busy = [&](bool on) {
            seen << QStringLiteral("%1 %2").arg(on ? QStringLiteral("on") : QStringLiteral("off"))
                        .arg(fileContents(t.billPrinter).size() > 0 ? QStringLiteral("printed") : QStringLiteral("empty"));
        };
        QCOMPARE(int(btnFisClick(f.s).outcome), int(BillOutcome::Printed));
        QCOMPARE(seen, (QStringList{"on empty", "off printed"}));
    }

    void geniusBlock_data()
    {
        QTest::addColumn<bool>("mark");
        QTest::addColumn<bool>("firstTerminal");   // ibmaktar of the first terminal row
        QTest::addColumn<bool>("thisTerminal");    // ibmaktar of the terminal printing
        QTest::addColumn<bool>("block");
        QTest::newRow("after a transfer, the first terminal linked") << true << true << false << true;
        QTest::newRow("after a transfer, only this terminal linked") << true << false << true << false;
        QTest::newRow("an ordinary bill") << false << true << true << false;
    }

    // Layout 9 prints the transfer block after a Genius3 transfer when the
    // first terminal row has the link, as the check export reads it, and
    // sets the mark back.
    void geniusBlock()
    {
        QFETCH(bool, mark);
        QFETCH(bool, firstTerminal);
        QFETCH(bool, thisTerminal);
        QFETCH(bool, block);
        SessionFixture f;
        FullBill t(f);
        Database &db = f.db();
        setHallValue(db, QStringLiteral("which_prnt"), 9);
        Query(db, QStringLiteral("INSERT INTO Q_admin_c (clnum, dpos, kolon, servisgoster) "
                                 "VALUES ('KASA-2', 'SALON', 6, 1)")).exec();
        Query(db, QStringLiteral("UPDATE Q_admin_c SET ibmaktar = :v WHERE clnum = 'TEST-TERMINAL'"))
            .bind(QStringLiteral("v"), int(firstTerminal)).exec();
        Query(db, QStringLiteral("UPDATE Q_admin_c SET ibmaktar = :v WHERE clnum = 'KASA-2'"))
            .bind(QStringLiteral("v"), int(thisTerminal)).exec();
        Query(db, QStringLiteral("INSERT INTO Q_IBM_ENT (FK_DATABASE, masa) VALUES ('GENIUS3', '42')")).exec();
        f.s.ctx.lblpcadi = QStringLiteral("KASA-2");
        f.s.ctx.genius_aktarim_isareti = mark;

        QCOMPARE(int(btnFisClick(f.s).outcome), int(BillOutcome::Printed));
        QVERIFY(!f.s.ctx.genius_aktarim_isareti);
        const QStringList lines = printoutLines(t.billPrinter);
        const QStringList transfer{QString(), QStringLiteral("GENIUS MASA TRANSFER"), QString(),
                                   QStringLiteral("MASA  :42"), QString()};
        const qsizetype thanks = lines.indexOf(QStringLiteral("             THANK YOU"));
        QVERIFY(thanks > 0);
        QCOMPARE(lines.mid(thanks + 1, 5) == transfer, block);
        QCOMPARE(lines.contains(QStringLiteral("GENIUS MASA TRANSFER")), block);
    }
};

QTEST_GUILESS_MAIN(TestBillLayoutPrints)
#include "tst_bill_layout_prints.moc"
