// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The "Adisyon" command: its stops and messages, the bill number, the
// journal row, layout 1 on the hall's bill printer, "Yazdırma", a failed
// printer and the Genius3 mark.
#include "core/db/query.h"
#include "core/printing/control_lines.h"
#include "domain/bill_print.h"
#include "domain/bill_snapshot.h"
#include "mainscreen/bill_command.h"
#include "mainscreen/kitchen_queue_fixture.h"
#include "support/bill_data.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// The title and Warning icon that every dialog of this command is expected to carry; dialogTexts
// flags any other.
const QString kDikkat = QStringLiteral("D İ K K A T . . .");
// Shown before a number is taken. kNoLayout, the same text without "Lütfen", is shown after it,
// which lets the stop rows tell the two apart.
const QString kNoPrinter = QStringLiteral("Lütfen Yönetim Salon Tanımlarından Printer Seçimi Yapınız  !");
const QString kNoLayout = QStringLiteral("Yönetim Salon Tanımlarından Printer Seçimi Yapınız  !");
const QString kKitchen = QStringLiteral("Gönderilmeyi Bekleyen Sparişler Var  !");

// Table 1 with two products, 110 payable, on the current context; the
// hall's bill printer is a file.
struct BillTable
{
    // The header and two lines add up to 60 + 2 x 25 = 110. The bill printer is a file in the
    // fixture's directory, so the printout can be read back.
    explicit BillTable(SessionFixture &f) : f(f)
    {
        Database &db = f.db();
        BillHeader h;
        h.total = 110;
        h.subtotal = 110;
        h.HESADI = QStringLiteral("Pencere kenarı");   // a note, no account
        setBillHeader(db, h);
        addBillLine(db, {"C001", "Mercimek Çorbası", 60, 1, 60, "KDV10"});
        addBillLine(db, {"D001", "Ayran", 25, 2, 50, "KDV20"});
        printer = printerFile(f.dbf, QStringLiteral("adisyon.prn"));
        // The hall's which_port is the device the command writes to; the failing-printer tests
        // point it elsewhere.
        setHallValue(db, QStringLiteral("which_port"), printer);
        WorkingContext &c = f.s.ctx;
        c.pos_ed = kHall;
        c.masano = QStringLiteral("1");
        c.lblpcadi = QStringLiteral("TEST-TERMINAL");
        c.cash_ed = QStringLiteral("Kasiyer 1");
    }

    // countOf reads the column aliased n, so adisyaz is read through the same helper as the
    // counts; it is 1 once the bill is marked printed.
    int adisyaz() { return int(countOf(f.db(), QStringLiteral("SELECT adisyaz AS n FROM Q_master_table WHERE Masa = '1'"))); }
    // Rows in the bill-number register.
    qint64 registerRows() { return countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_adisyon")); }
    // Rows in the journal.
    qint64 journalRows() { return countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_bugs")); }
    // The spool file the layout writes before copying it to the printer; it must not exist after a
    // stop.
    QString spool() const { return f.dbf.path(QStringLiteral("c350.txt")); }
    QStringList printed() const { return printoutLines(printer); }

    SessionFixture &f;
    QString printer;
};

// Only the instructions are compared. A dialog with another title or icon becomes a "<not a
// warning: ...>" entry, so the comparison fails and names that dialog.
QStringList dialogTexts(const ScriptedPrompts &p)
{
    QStringList out;
    for (const TaskDialog &d : p.taskDialogs) {
        if (d.title != kDikkat || d.icon != TaskDialog::Icon::Warning)
            out << QStringLiteral("<not a warning: %1>").arg(d.title);
        out << d.instruction;
    }
    return out;
}

} // namespace

// Each test builds its own SessionFixture and BillTable, so nothing carries over between tests.
class TestBillCommand : public QObject
{
    Q_OBJECT

private slots:
    void printsMarksAndKeepsTheNumber()
    {
        SessionFixture f;
        BillTable t(f);
        Database &db = f.db();
        // Seeds a register row numbered 41, so the command is expected to take 42 next.
        Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem) VALUES (41, 'NAKIT')")).exec();

        const BillCommandResult r = btnFisClick(f.s);
        QCOMPARE(int(r.outcome), int(BillOutcome::Printed));
        QCOMPARE(r.adisyon, 42);
        // yeniNumara is set only when the number is taken on this press, as the second press below
        // shows.
        QVERIFY(r.yeniNumara);
        QVERIFY(r.reloaded);
        QVERIFY(r.odeme);
        QVERIFY(r.print.printed);
        QCOMPARE(r.print.device, t.printer);
        QCOMPARE(f.s.ctx.adi_ed, 42);
        QVERIFY(f.s.ctx.butonlar && f.s.ctx.butonlar->odeme);
        QVERIFY(f.prompts.taskDialogs.isEmpty());
        QVERIFY(f.prompts.messages.isEmpty());

        // The header is marked printed and carries 42 as Adsno, as do both of its lines.
        QCOMPARE(t.adisyaz(), 1);
        QCOMPARE(countOf(db, QStringLiteral("SELECT Adsno AS n FROM Q_master_table WHERE Masa = '1'")), 42);
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE Adsno = 42")), 2);
        // The new register row has no islem, unlike the seeded row 41.
        QCOMPARE(countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = 42 AND islem IS NULL")), 1);

        // The printer got what was spooled: layout 1 of this table.
        QCOMPARE(fileContents(t.printer), fileContents(t.spool()));
        const QStringList lines = t.printed();
        // The layout opens with a print-mode control line and ends with a drawer kick.
        QCOMPARE(lines.first(), PrintMode(0x1A));
        QCOMPARE(lines.last(), DrawerKick());
        // Turkish letters come out as plain ASCII (Çorbası as Corbasi) and amounts use a decimal
        // comma. The header's HESADI note is printed as well.
        for (const QString &want : {QStringLiteral("SALON   1"), QStringLiteral("Adisyon: 42"),
                                    QStringLiteral("Tarih  : 11:00:00 12.12.2026   12:00:00"),
                                    QStringLiteral("Garson : Garson 1"), QStringLiteral("Pencere kenari"),
                                    QStringLiteral("Mercimek Corbasi   1,00  60,00    60,00"),
                                    QStringLiteral("Ayran              2,00  25,00    50,00"),
                                    QStringLiteral("GENEL TOPLAM       :              110,00"),
                                    QStringLiteral("Tesekkurler")})
            QVERIFY2(lines.contains(want), qPrintable(want));

        // The journal row of the bill.
        Query j(db, QStringLiteral("SELECT * FROM Q_bugs"));
        j.exec();
        QVERIFY(j.next());
        // In the "Adisyon Yaz" row, URUN_ADI names the number, ADET and total are the 110 payable,
        // and deta is empty.
        QCOMPARE(j.text(QStringLiteral("sebep")), QStringLiteral("Adisyon Yaz"));
        QCOMPARE(j.text(QStringLiteral("URUN_ADI")), QStringLiteral("Ads: 42"));
        QCOMPARE(j.num(QStringLiteral("ADET")), 110.0);
        QCOMPARE(j.num(QStringLiteral("total")), 110.0);
        QCOMPARE(j.num(QStringLiteral("adisyon")), 42.0);
        QCOMPARE(j.text(QStringLiteral("hall_name")), kHall);
        QCOMPARE(j.text(QStringLiteral("masa")), QStringLiteral("1"));
        QCOMPARE(j.text(QStringLiteral("username")), QStringLiteral("Kasiyer 1"));
        QVERIFY(j.text(QStringLiteral("deta")).isEmpty());

        // Pressed again: the same number, printed again.
        const BillCommandResult again = btnFisClick(f.s);
        QCOMPARE(int(again.outcome), int(BillOutcome::Printed));
        QCOMPARE(again.adisyon, 42);
        QVERIFY(!again.yeniNumara);
        // The register still holds only the seeded 41 and the 42, so a reprint adds no register
        // row, while each press adds a journal row.
        QCOMPARE(t.registerRows(), 2);
        QCOMPARE(t.journalRows(), 2);
    }

    void stops_data()
    {
        // setup is a keyword that stops() acts on to break one precondition of the otherwise
        // printable table.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<bool>("numbered");   // bill number and journal row written

        // A table number of spaces only counts as no table.
        QTest::newRow("no table") << "masano" << int(BillOutcome::NoTable) << QStringList{} << QStringList{} << false;
        // Table 99 has no header row.
        QTest::newRow("a table without a header row")
            << "header" << int(BillOutcome::NoTable) << QStringList{} << QStringList{} << false;
        // A negative payable stops with no message and no dialog.
        QTest::newRow("negative payable: silent")
            << "subtotal" << int(BillOutcome::NegativeTotal) << QStringList{} << QStringList{} << false;
        // An added line priced 0 stops with the plain message "FIYAT GIRISI YAPINIZ".
        QTest::newRow("a line without its price")
            << "line" << int(BillOutcome::PriceMissing) << QStringList{"FIYAT GIRISI YAPINIZ"} << QStringList{}
            << false;
        QTest::newRow("no printer chosen: no number")
            << "which_prnt0" << int(BillOutcome::NoPrinterChosen) << QStringList{} << QStringList{kNoPrinter}
            << false;
        // An empty Q_Admin stops the same way as which_prnt 0, before a number is taken.
        QTest::newRow("a hall without settings: no number")
            << "hall" << int(BillOutcome::NoPrinterChosen) << QStringList{} << QStringList{kNoPrinter} << false;
        // which_prnt 10 lies past the nine layouts. This stop and the kitchen stop come after the
        // number and journal row are written.
        QTest::newRow("none of the nine layouts: after the number")
            << "which_prnt10" << int(BillOutcome::NoLayout) << QStringList{} << QStringList{kNoLayout} << true;
        QTest::newRow("orders waiting for the kitchen: after the number")
            << "queue" << int(BillOutcome::KitchenWaiting) << QStringList{} << QStringList{kKitchen} << true;
    }

    // Every stop prints nothing and leaves the bill unmarked; the Genius3
    // mark is set back on every one.
    void stops()
    {
        QFETCH(QString, setup);
        QFETCH(int, outcome);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, dialogs);
        QFETCH(bool, numbered);

        SessionFixture f;
        BillTable t(f);
        Database &db = f.db();
        if (setup == QLatin1String("masano"))
            f.s.ctx.masano = QStringLiteral("  ");
        else if (setup == QLatin1String("header"))
            f.s.ctx.masano = QStringLiteral("99");
        else if (setup == QLatin1String("subtotal"))
            Query(db, QStringLiteral("UPDATE Q_master_table SET subtotal = -5 WHERE Masa = '1'")).exec();
        else if (setup == QLatin1String("line"))
            addBillLine(db, {"I001", "Adana Kebap", 0, 1, -1, "KDV10"});
        else if (setup == QLatin1String("which_prnt0"))
            setHallValue(db, QStringLiteral("which_prnt"), 0);
        else if (setup == QLatin1String("hall"))
            Query(db, QStringLiteral("DELETE FROM Q_Admin")).exec();
        else if (setup == QLatin1String("which_prnt10"))
            setHallValue(db, QStringLiteral("which_prnt"), 10);
        else if (setup == QLatin1String("queue"))
            addQueueRow(db, {.name = QStringLiteral("Adana Kebap")});
        // Set beforehand so that every stop can be seen to clear it.
        f.s.ctx.genius_aktarim_isareti = true;

        const BillCommandResult r = btnFisClick(f.s);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(f.prompts.messages, messages);
        QCOMPARE(dialogTexts(f.prompts), dialogs);
        QVERIFY(!f.s.ctx.genius_aktarim_isareti);
        QVERIFY(!r.odeme);
        QCOMPARE(t.adisyaz(), 0);
        // Neither the printer file nor the spool file received anything.
        QCOMPARE(fileContents(t.printer), QByteArray());
        QVERIFY(!QFile::exists(t.spool()));
        // Numbered stops took number 1, the first in an empty register, and wrote its journal row;
        // the other stops wrote neither.
        QCOMPARE(t.registerRows(), numbered ? 1 : 0);
        QCOMPARE(t.journalRows(), numbered ? 1 : 0);
        QCOMPARE(r.adisyon, numbered ? 1 : 0);
        if (numbered)
            QCOMPARE(countOf(db, QStringLiteral("SELECT Adsno AS n FROM Q_master_table WHERE Masa = '1'")), 1);
    }

    void kitchenQueue_data()
    {
        QTest::addColumn<QList<QueueRow>>("queue");
        QTest::addColumn<bool>("refused");
        // An ordinary order row for this table holds the bill back.
        QTest::newRow("an order row waits") << QList<QueueRow>{{.name = "Adana Kebap"}} << true;
        // Refund rows do not hold it back, here in two departments.
        QTest::newRow("refund rows do not hold the bill back")
            << QList<QueueRow>{refundRow("Adana Kebap"), refundRow("Ayran", "BAR")} << false;
        // PASTANE has no printer, so its row can never print and is not waited for.
        QTest::newRow("a department without a printer never prints")
            << QList<QueueRow>{{.name = "Baklava", .department = "PASTANE"}} << false;
        // One waiting row is enough, even when it is listed after a refund row or a row without a
        // printer.
        QTest::newRow("any department: waiting rows behind a refund-only one")
            << QList<QueueRow>{refundRow("Ayran", "BAR"), {.name = "Adana Kebap"}} << true;
        QTest::newRow("any department: behind one without a printer")
            << QList<QueueRow>{{.name = "Baklava", .department = "PASTANE"}, {.name = "Su", .department = "BAR"}}
            << true;
        // Rows of table 2 are ignored.
        QTest::newRow("another table's rows") << QList<QueueRow>{{.name = "Adana Kebap", .masa = "2"}} << false;
    }

    void kitchenQueue()
    {
        QFETCH(QList<QueueRow>, queue);
        QFETCH(bool, refused);
        SessionFixture f;
        BillTable t(f);
        for (const QueueRow &row : queue)
            addQueueRow(f.db(), row);

        const BillCommandResult r = btnFisClick(f.s);
        QCOMPARE(int(r.outcome), int(refused ? BillOutcome::KitchenWaiting : BillOutcome::Printed));
        QCOMPARE(t.adisyaz(), refused ? 0 : 1);
        QCOMPARE(t.printed().isEmpty(), refused);
        QCOMPARE(dialogTexts(f.prompts), refused ? QStringList{kKitchen} : QStringList{});
        // The queue is left as it was.
        QCOMPARE(countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_delete")), qint64(queue.size()));
    }

    // "Yazdırma": marked printed, nothing printed, number and journal as ever.
    void yazdirma()
    {
        SessionFixture f;
        BillTable t(f);
        // With yazdirma set, the bill is marked without printing, while the number, the register
        // row and the journal row are written as usual.
        f.s.ctx.yazdirma = true;
        const BillCommandResult r = btnFisClick(f.s);
        QCOMPARE(int(r.outcome), int(BillOutcome::MarkedWithoutPrinting));
        QVERIFY(r.odeme);
        QCOMPARE(t.adisyaz(), 1);
        QCOMPARE(r.adisyon, 1);
        QCOMPARE(t.registerRows(), 1);
        QCOMPARE(t.journalRows(), 1);
        QCOMPARE(fileContents(t.printer), QByteArray());
        QVERIFY(!QFile::exists(t.spool()));
        QVERIFY(f.prompts.taskDialogs.isEmpty());
    }

    void printerFails_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("told");
        // "missing/lp0" becomes a path under the fixture directory that does not exist, and the %1
        // in the message is filled with that path.
        QTest::newRow("a printer that is not there")
            << "missing/lp0" << "Adisyon yazdırılamadı: %1 yazıcısına ulaşılamıyor  !";
        // A port name is kept as given and named in the message.
        QTest::newRow("a Windows port name") << "LPT1" << "Adisyon yazdırılamadı: LPT1 yazıcısına ulaşılamıyor  !";
        // An empty port gets its own message.
        QTest::newRow("no printer") << "" << "Adisyon yazdırılamadı: Salon Tanımlarında yazıcı seçilmemiş  !";
    }

    // Not marked printed, the person told which printer, the document kept
    // in the spool file; the next press after the repair prints it under the
    // same number.
    void printerFails()
    {
        QFETCH(QString, port);
        QFETCH(QString, told);
        SessionFixture f;
        BillTable t(f);
        const QString device = port.startsWith(QLatin1String("missing")) ? f.dbf.path(port) : port;
        setHallValue(f.db(), QStringLiteral("which_port"), device);

        const BillCommandResult r = btnFisClick(f.s);
        QCOMPARE(int(r.outcome), int(BillOutcome::PrintFailed));
        QVERIFY(!r.print.printed);
        QCOMPARE(r.print.device, device);
        QVERIFY(!r.odeme);
        QCOMPARE(t.adisyaz(), 0);
        QCOMPARE(dialogTexts(f.prompts), QStringList{told.contains(u'%') ? told.arg(device) : told});
        // The spool file keeps the full document, decoded from printer bytes.
        QVERIFY(fromPrinterBytes(fileContents(t.spool())).contains(QStringLiteral("GENEL TOPLAM")));
        // Number 1 was taken before printing failed.
        QCOMPARE(r.adisyon, 1);

        // With the hall pointed back at the working file, the next press prints under number 1 and
        // adds no register row.
        setHallValue(f.db(), QStringLiteral("which_port"), t.printer);
        const BillCommandResult again = btnFisClick(f.s);
        QCOMPARE(int(again.outcome), int(BillOutcome::Printed));
        QCOMPARE(again.adisyon, 1);
        QCOMPARE(t.adisyaz(), 1);
        QCOMPARE(t.registerRows(), 1);
    }

    void geniusMark_data()
    {
        QTest::addColumn<bool>("ibmaktar");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<bool>("block");
        // Of the three rows, only the one with both a linked terminal (ibmaktar) and the mark
        // prints the transfer block.
        QTest::newRow("after a transfer on a linked terminal") << true << true << true;
        QTest::newRow("after a transfer on a terminal not linked") << false << true << false;
        QTest::newRow("an ordinary bill on a linked terminal") << true << false << false;
    }

    // The payment window prints layout 1 itself after a Genius3 transfer.
    void geniusMark()
    {
        QFETCH(bool, ibmaktar);
        QFETCH(bool, mark);
        QFETCH(bool, block);
        SessionFixture f;
        BillTable t(f);
        Database &db = f.db();
        // ibmaktar is set on every Q_admin_c row.
        Query(db, QStringLiteral("UPDATE Q_admin_c SET ibmaktar = :v")).bind(QStringLiteral("v"), ibmaktar).exec();
        // The Genius3 entry row; its masa 42 is what the block prints as "MASA  :42".
        Query(db, QStringLiteral("INSERT INTO Q_IBM_ENT (FK_DATABASE, masa) VALUES ('GENIUS3', '42')")).exec();
        // Adsno 7 is set on the header, and the layout reports it back as its adisyon.
        Query(db, QStringLiteral("UPDATE Q_master_table SET Adsno = 7 WHERE Masa = '1'")).exec();
        f.s.ctx.genius_aktarim_isareti = mark;

        // samsung350termal prints layout 1 directly, without going through btnFisClick's checks.
        const BillPrintResult r = samsung350termal(f.s);
        QCOMPARE(int(r.outcome), int(BillPrintOutcome::Printed));
        QCOMPARE(r.adisyon, 7);
        // The mark is cleared in every row, whether or not the block was printed.
        QVERIFY(!f.s.ctx.genius_aktarim_isareti);
        const QStringList lines = t.printed();
        QCOMPARE(lines.contains(QStringLiteral("GENIUS MASA TRANSFER")), block);
        QCOMPARE(lines.contains(QStringLiteral("MASA  :42")), block);
        // The layout still marks the bill printed.
        QCOMPARE(t.adisyaz(), 1);
        // The layout itself takes no number and writes no journal row.
        QCOMPARE(t.registerRows(), 0);
        QCOMPARE(t.journalRows(), 0);
    }

    // A line or a discount that lands while the bill is printing makes the
    // paper wrong: the bill is not marked printed.
    void changedWhilePrinting_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("marked");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("a line added on another terminal") << "line" << false;
        QTest::newRow("a line repriced") << "price" << false;
        QTest::newRow("a discount") << "discount" << false;
        QTest::newRow("the customer chosen") << "customer" << true;
    }

    void changedWhilePrinting()
    {
        QFETCH(QString, change);
        QFETCH(bool, marked);
        SessionFixture f;
        BillTable t(f);
        // The bill as read for printing, taken before the other connection changes anything.
        const BillSnapshot bill = readBillSnapshot(f.s);

        // A second connection to the same database acts as another terminal.
        std::unique_ptr<Database> other = f.dbf.openSecond();
        if (change == QLatin1String("line")) {
            // An extra Ayran at 25, with the header raised from 110 to 135.
            addBillLine(*other, {"D001", "Ayran", 25, 1, 25, "KDV20"});
            Query(*other, QStringLiteral("UPDATE Q_master_table SET total = 135, subtotal = 135 WHERE Masa = '1'")).exec();
        } else if (change == QLatin1String("price")) {
            // Reprices Ayran: 2 x 20 = 40.
            Query(*other, QStringLiteral("UPDATE Q_master_detay SET bfiyat = 20, total = 40 WHERE ReceteAdi = 'Ayran'")).exec();
        } else if (change == QLatin1String("discount")) {
            // A discount of 10 brings the payable to 100.
            Query(*other, QStringLiteral("UPDATE Q_master_table SET indtotal = 10, subtotal = 100 WHERE Masa = '1'")).exec();
        } else if (change == QLatin1String("customer")) {
            // Only the customer field changes, which does not count as a change to the printed
            // bill.
            Query(*other, QStringLiteral("UPDATE Q_master_table SET HESADI = 'SALON' WHERE Masa = '1'")).exec();
        }
        // markBillPrinted sets adisyaz only when the lines, prices and discount still match the
        // snapshot, and returns whether it did.
        QCOMPARE(markBillPrinted(f.db(), bill), marked);
        QCOMPARE(t.adisyaz(), marked ? 1 : 0);
    }

    // The demo's halls print layout 1 with their captions, the bill number
    // and the per-VAT lines.
    void demoHall()
    {
        // A fixture built on the "demo" data set, whose hall captions appear on the paper.
        SessionFixture f(QStringLiteral("demo"));
        Database &db = f.db();
        const QString printer = printerFile(f.dbf, QStringLiteral("adisyon.prn"));
        setHallValue(db, QStringLiteral("which_port"), printer);
        BillHeader h;
        // Table 3, with 2 x 60 + 170 = 290.
        h.masa = QStringLiteral("3");
        h.waiter = QStringLiteral("Mehmet Garson");
        h.total = 290;
        h.subtotal = 290;
        setBillHeader(db, h);
        addBillLine(db, {"C001", "Mercimek Çorbası", 60, 2, 120, "KDV10", "3"});
        addBillLine(db, {"A005", "Etli Kuru Fasulye", 170, 1, 170, "KDV10", "3"});
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.masano = QStringLiteral("3");
        f.s.ctx.lblpcadi = QStringLiteral("DEMO-TERMINAL");
        f.s.ctx.cash_ed = QStringLiteral("Ayşe Kasiyer");

        const BillCommandResult r = btnFisClick(f.s);
        QCOMPARE(int(r.outcome), int(BillOutcome::Printed));
        const QStringList lines = printoutLines(printer);
        // The expected lines include the demo's caption and address lines, and one per-VAT line:
        // both products are KDV10, so it reads "KDV10 = 290". On failure the message lists the
        // whole printout.
        for (const QString &want : {QStringLiteral("LEZZET SOFRASI"), QStringLiteral("Bagdat Cad. No:112 Kadikoy/Istanbul"),
                                    QStringLiteral("SALON   3"), QStringLiteral("Adisyon: 1"),
                                    QStringLiteral("Garson : Mehmet Garson"),
                                    QStringLiteral("Mercimek Corbasi   2,00  60,00   120,00"),
                                    QStringLiteral("Etli Kuru Fasulye  1,00 170,00   170,00"),
                                    QStringLiteral("GENEL TOPLAM       :              290,00"),
                                    QStringLiteral("KDV10 = 290"), QStringLiteral("Afiyet olsun, yine bekleriz")})
            QVERIFY2(lines.contains(want), qPrintable(want + QStringLiteral(" in\n") + lines.join(u'\n')));
    }

    // Timed games are priced before the bill is read, so the bill shows
    // their price.
    void timedGamesFirst()
    {
        SessionFixture f;
        BillTable t(f);
        Database &db = f.db();
        // A Bilardo game row in Q_oyun with its time and price settings.
        Query(db, QStringLiteral("INSERT INTO Q_oyun (oyun, sure, fiyat, ekfiyat, herbirsure) "
                                 "VALUES ('Bilardo', 60, 100, 20, 30)")).exec();
        addBillLine(db, {"", "Bilardo", 0, 1, 0, ""});   // started 11:00, an hour ago

        const BillCommandResult r = btnFisClick(f.s);
        QCOMPARE(int(r.outcome), int(BillOutcome::Printed));
        // One game was priced before the bill was read.
        QCOMPARE(r.oyunlar.priced.size(), 1);
        const QStringList lines = t.printed();
        // The game line shows a unit price of 0,00 and a total of 100,00, and the payable grows
        // from 110 to 210.
        QVERIFY(lines.contains(QStringLiteral("Bilardo            1,00   0,00   100,00")));
        QVERIFY(lines.contains(QStringLiteral("GENEL TOPLAM       :              210,00")));
        Query j(db, QStringLiteral("SELECT ADET FROM Q_bugs"));
        j.exec().next();
        // The journal's ADET carries the repriced 210.
        QCOMPARE(j.num(QStringLiteral("ADET")), 210.0);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestBillCommand)
#include "tst_bill_command.moc"
