// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/db_error.h"
#include "core/db/dialect.h"
#include "core/printing/control_lines.h"
#include "mainscreen/kitchen_send.h"
#include "domain/table_load.h"
#include "kitchen_queue_fixture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QMutex>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>

using namespace jux;
using namespace jux::test;

namespace {

// The separator line expected on kitchen tickets; printouts are compared whole line by line, so
// its 31 columns must match the ticket's width exactly.
const QString kDashes(31, u'-');

// A session on table 1 of this terminal, "Yazdırma" not ticked.
void onTable1(SessionFixture &f, const QString &masano = QStringLiteral("1"))
{
    f.s.ctx.pos_ed = kHall;
    // The table number goes in as given: an empty one makes the send a no-op, and one padded with
    // blanks checks that the code trims it.
    f.s.ctx.masano = masano;
    // The terminal name is the one leftoverClaims builds its own claim mark from, so the session
    // is recognised as the owner of that mark.
    f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
}

// Reads the yaz flag of every line of table 1 in the hall, ordered by QD_ID so the result can be
// compared as a list on both databases; a table without lines gives an empty list.
QList<bool> sentFlags(Database &db)
{
    Query q(db, QStringLiteral("SELECT yaz FROM Q_master_detay WHERE hall_name = :hall AND masa = :masa "
                               "ORDER BY QD_ID"));
    // Hall and table are bound as literals, so only table 1 is read whatever table the session
    // points at.
    q.bind(QStringLiteral("hall"), kHall).bind(QStringLiteral("masa"), QStringLiteral("1")).exec();
    QList<bool> out;
    while (q.next())
        out << q.flag(QStringLiteral("yaz"));
    return out;
}

// Lists the regular files directly inside a folder, as full paths and in no set order; printers
// set to a folder leave one file per document there.
QStringList filesIn(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files);
    while (it.hasNext())
        out << it.next();
    return out;
}

// Builds the expected tail of a printout: emptyLinesBefore blank lines, then the given control
// lines, then emptyLinesAfter blank lines.
QStringList trailer(int emptyLinesBefore, const QStringList &end, int emptyLinesAfter)
{
    QStringList b;
    for (int i = 0; i < emptyLinesBefore; ++i)
        b << QString();
    b << end;
    for (int i = 0; i < emptyLinesAfter; ++i)
        b << QString();
    return b;
}

// The tail every department's kitchen ticket is expected to end with: six blank lines, the cut
// lines and a page setup, then four blank lines.
QStringList kitchenTrailer()
{
    return trailer(6, CutTrailer() << PageSetup(), 4);
}

} // namespace

// Each slot builds its own SessionFixture, so no database rows or printer files carry over from
// one test to the next.
class TestKitchenSend : public QObject
{
    Q_OBJECT

private slots:
    void noTableDoesNothing()
    {
        SessionFixture f;
        // An empty table number is what keeps the click from running.
        onTable1(f, QString());
        setPrinter(f.db(), QStringLiteral("MUTFAK"), printerFile(f.dbf, QStringLiteral("mutfak.prn")));
        addLine(f.db(), QStringLiteral("Köfte"), 1, QStringLiteral("Garson 1"));
        // A queue row with only a name falls to MUTFAK with the mark "gonder", as the expected
        // queue shows; entries read department, name and mark.
        addQueueRow(f.db(), {.name = QStringLiteral("Köfte")});

        const KitchenSendResult r = btnGonderClick(f.s);
        QVERIFY(!r.ran);
        // Queue, line flag and printer file are all checked unchanged, so no part of the send may
        // run before the table check.
        QCOMPARE(queueOfTable1(f.db()), QStringList{QStringLiteral("MUTFAK/Köfte/gonder")});
        QCOMPARE(sentFlags(f.db()), QList<bool>{false});
        QCOMPARE(fileContents(f.dbf.path(QStringLiteral("mutfak.prn"))), QByteArray());
    }

    // Each department's ticket on its own printer, rows in print order, the
    // dashes carrying on from one department to the next, then the queue
    // empty and every line sent. Another table's rows are left alone.
    void printsEachDepartmentOnItsPrinter()
    {
        SessionFixture f;
        onTable1(f, QStringLiteral("1  "));   // the map hands the code with blanks
        Database &db = f.db();
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        const QString bar = printerFile(f.dbf, QStringLiteral("bar.prn"));
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        setPrinter(db, QStringLiteral("BAR"), bar);
        // The header sets waiter and pax; the pax shows on both tickets, but the waiter shown
        // comes from the line.
        setHeader(db, QStringLiteral("Garson 1"), 2);

        // The second argument numbers the line; the queue rows' sil values point at these numbers,
        // which is how the soup row finds Gülşen.
        addLine(db, QStringLiteral("Adana Kebap"), 1, QStringLiteral("Garson 1"));
        addLine(db, QStringLiteral("Mercimek Çorbası"), 2, QStringLiteral("Gülşen"));
        addLine(db, QStringLiteral("Ayran"), 3, QStringLiteral("Garson 1"));
        // articel_id is the print order: the soup (1) prints before the kebab (2) on the MUTFAK
        // ticket with dashes between, and ozellik becomes the "+ az pismis" line under its row.
        addQueueRow(db, {.name = QStringLiteral("Adana Kebap"), .articel_id = 2,
                         .ozellik = QStringLiteral("az pişmiş"), .sil = 1});
        addQueueRow(db, {.name = QStringLiteral("Mercimek Çorbası"), .adet = 2, .articel_id = 1, .sil = 2});
        addQueueRow(db, {.name = QStringLiteral("Ayran"), .department = QStringLiteral("BAR"), .adet = 3,
                         .articel_id = 3, .category = QStringLiteral("İçecek"), .sil = 3});
        // A row of table 2; it must still be in the queue after the send, as the count of
        // Q_master_delete rows for that table shows.
        addQueueRow(db, {.name = QStringLiteral("Köfte"), .masa = QStringLiteral("2")});

        const KitchenSendResult r = btnGonderClick(f.s);

        // BAR comes first by name; its print order 3 differs from MUTFAK's
        // first, so both tickets open with dashes.
        QCOMPARE(r.printed, (QStringList{QStringLiteral("BAR"), QStringLiteral("MUTFAK")}));
        QVERIFY(r.failed.isEmpty());
        // Ticket text is printed without Turkish letters (Gülşen as Gulsen, Çorbası as Corbasi),
        // and each row is the quantity, two blanks and the name.
        QCOMPARE(printoutLines(bar), QStringList({PrintMode(0x30), QStringLiteral("SALON   1"), PrintMode(0x10),
                                                 QStringLiteral("         Garson 1   12:00:00Pax  2"), kDashes,
                                                 QStringLiteral("3  Ayran")})
                                        + kitchenTrailer());
        // The waiter is the one of the line behind the first row printed.
        QCOMPARE(printoutLines(mutfak),
                 QStringList({PrintMode(0x30), QStringLiteral("SALON   1"), PrintMode(0x10),
                              QStringLiteral("         Gulsen   12:00:00Pax  2"), kDashes,
                              QStringLiteral("2  Mercimek Corbasi"), kDashes, QStringLiteral("1  Adana Kebap"),
                              QStringLiteral("+ az pismis")})
                     + kitchenTrailer());
        // MUTFAK prints after BAR, so the kitchen spool file left in the fixture's folder matches
        // the MUTFAK ticket byte for byte.
        QCOMPARE(fileContents(f.dbf.path(QStringLiteral("siparis.txt"))), fileContents(mutfak));

        QCOMPARE(queueOfTable1(db), QStringList{});
        // The other table's row is still there, so the send deleted only table 1's rows.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_delete WHERE masa = '2'")), 1);
        // All three lines count as sent, including the soup line whose waiter differs from the
        // header's.
        QCOMPARE(sentFlags(db), (QList<bool>{true, true, true}));
        QVERIFY(f.prompts.messages.isEmpty());
        // The panel was reloaded: nothing waits for the kitchen any more.
        QVERIFY(f.s.ctx.butonlar.has_value());
        QVERIFY(!f.s.ctx.butonlar->btnGonder);
    }

    void departmentThatCannotPrintDoesNotHoldBackAnother_data()
    {
        QTest::addColumn<QueueRow>("first");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("refundsPrinted");

        // Both sort before MUTFAK, where the send used to stop.
        QTest::newRow("department without a printer row")
            << QueueRow{.name = QStringLiteral("Lahmacun"), .department = QStringLiteral("FIRIN")}
            << QStringList{QStringLiteral("FIRIN/Lahmacun/gonder")} << QStringList{};
        // A refund row prints on the refund path, so BAR shows up in refundsPrinted and not in
        // printed, and nothing is left in the queue.
        QTest::newRow("department with only a refund") << refundRow(QStringLiteral("Ayran"), QStringLiteral("BAR"))
                                                       << QStringList{} << QStringList{QStringLiteral("BAR")};
    }

    void departmentThatCannotPrintDoesNotHoldBackAnother()
    {
        QFETCH(QueueRow, first);
        QFETCH(QStringList, left);
        QFETCH(QStringList, refundsPrinted);

        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        setPrinter(db, QStringLiteral("BAR"), printerFile(f.dbf, QStringLiteral("bar.prn")));
        addQueueRow(db, first);
        addQueueRow(db, {.name = QStringLiteral("Köfte")});

        const KitchenSendResult r = btnGonderClick(f.s);
        // In both cases Köfte still reaches MUTFAK.
        QCOMPARE(r.printed, QStringList{QStringLiteral("MUTFAK")});
        QVERIFY(printoutLines(mutfak).contains(QStringLiteral("1  Kofte")));
        QCOMPARE(r.refundsPrinted, refundsPrinted);
        // The FIRIN row has no printer row, so it stays with its "gonder" mark.
        QCOMPARE(queueOfTable1(db), left);
        // Rows nobody can print keep the table waiting on the map.
        QCOMPARE(loadTable(db, kHall, QStringLiteral("1")).butonlar.btnGonder, !left.isEmpty());
        QVERIFY(f.prompts.messages.isEmpty());
    }

    void failingPrinterKeepsItsRowsQueued_data()
    {
        QTest::addColumn<QString>("path");
        // An empty path, a port name that is not a file, and a path whose folder does not exist
        // all have to fail the same way.
        QTest::newRow("no path") << QString();
        QTest::newRow("a Windows port name") << QStringLiteral("LPT1");
        QTest::newRow("a device that is not there") << QStringLiteral("/nonexistent/usb/lp9");
    }

    void failingPrinterKeepsItsRowsQueued()
    {
        QFETCH(QString, path);
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        const QString bar = printerFile(f.dbf, QStringLiteral("bar.prn"));
        // Only MUTFAK gets the failing path; BAR has a working file, so one send has both
        // outcomes.
        setPrinter(db, QStringLiteral("MUTFAK"), path);
        setPrinter(db, QStringLiteral("BAR"), bar);
        addLine(db, QStringLiteral("Köfte"), 1, QStringLiteral("Garson 1"));
        addQueueRow(db, {.name = QStringLiteral("Köfte"), .articel_id = 2, .sil = 1});
        addQueueRow(db, {.name = QStringLiteral("Çorba")});
        addQueueRow(db, {.name = QStringLiteral("Ayran"), .department = QStringLiteral("BAR"), .articel_id = 3});
        int reloads = 0;
        // The reload hook is counted rather than run, to check that a send with a failed
        // department reloads the panel exactly once.
        f.s.masa_yenile = [&] { ++reloads; };

        KitchenSendResult r = btnGonderClick(f.s);
        QCOMPARE(r.printed, QStringList{QStringLiteral("BAR")});
        QCOMPARE(r.failed, QStringList{QStringLiteral("MUTFAK")});
        // The message names the path, or says that no printer path is set when the path is empty.
        QCOMPARE(f.prompts.messages,
                 QStringList{QStringLiteral("MUTFAK yazıcısına yazdırılamadı (%1)")
                                 .arg(path.isEmpty() ? QStringLiteral("yazıcı yolu tanımlı değil") : path)});
        QCOMPARE(queueOfTable1(db),
                 (QStringList{QStringLiteral("MUTFAK/Köfte/gonder"), QStringLiteral("MUTFAK/Çorba/gonder")}));
        // The kept MUTFAK rows leave the table showing as waiting on the map.
        QVERIFY(loadTable(db, kHall, QStringLiteral("1")).butonlar.btnGonder);
        // Sent as far as the panel goes, whatever became of the ticket.
        QCOMPARE(sentFlags(db), QList<bool>{true});
        QCOMPARE(reloads, 1);

        // Once the printer is there, the next send prints what was kept.
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        // MUTFAK is pointed at a working file, and the same queue rows are sent again.
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        // Cleared so the second send's messages are checked on their own.
        f.prompts.messages.clear();
        r = btnGonderClick(f.s);
        QCOMPARE(r.printed, QStringList{QStringLiteral("MUTFAK")});
        const QStringList lines = printoutLines(mutfak);
        QVERIFY(lines.contains(QStringLiteral("1  Corba")));
        QVERIFY(lines.contains(QStringLiteral("1  Kofte")));
        QCOMPARE(queueOfTable1(db), QStringList{});
        QVERIFY(f.prompts.messages.isEmpty());
    }

    // Refund rows go per department: those whose ticket printed leave the
    // queue, the others wait for the next send with their claim taken back.
    void refundRowsLeavePerPrintedDepartment()
    {
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        // The header gives Gülşen, who shows as the waiter on the refund ticket.
        setHeader(db, QStringLiteral("Gülşen"), 3);
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        // BAR points to a device that does not exist, so its refund ticket fails while MUTFAK's
        // prints.
        setPrinter(db, QStringLiteral("BAR"), QStringLiteral("/nonexistent/usb/lp9"));
        addQueueRow(db, refundRow(QStringLiteral("Mercimek Çorbası")));
        // The third argument is the refunded quantity, printed as 2 on the ticket.
        addQueueRow(db, refundRow(QStringLiteral("Adana Kebap"), QStringLiteral("MUTFAK"), 2));
        addQueueRow(db, refundRow(QStringLiteral("Ayran"), QStringLiteral("BAR")));

        const KitchenSendResult r = btnGonderClick(f.s);
        QVERIFY(r.printed.isEmpty());
        QCOMPARE(r.refundsPrinted, QStringList{QStringLiteral("MUTFAK")});
        QCOMPARE(r.failed, QStringList{QStringLiteral("BAR")});
        // The result's odemeKapat flag is expected set after this send.
        QVERIFY(r.odemeKapat);
        QCOMPARE(f.prompts.messages, QStringList{QStringLiteral("BAR yazıcısına yazdırılamadı (/nonexistent/usb/lp9)")});
        // The BAR refund row stays with the mark "-", the same one an unclaimed refund row shows.
        QCOMPARE(queueOfTable1(db), QStringList{QStringLiteral("BAR/Ayran/-")});

        // Refund rows pad the name with dots to 32 columns and right-align the quantity in 5:
        // "Mercimek Corbasi" is 16 letters plus 16 dots, "Adana Kebap" 11 plus 21.
        QCOMPARE(printoutLines(mutfak),
                 QStringList({PrintMode(0x14), QStringLiteral("       I A D E / CANCEL   "), PrintMode(0x10),
                              QStringLiteral("P.O.S.:SALON   12.12.2026  12:00:00"), QStringLiteral("  Gulsen   1"),
                              QString(29, u'-'), QStringLiteral("Mercimek Corbasi................    1"),
                              QStringLiteral("Adana Kebap.....................    2")})
                     + trailer(4, QStringList{FeedBare()} + CutTrailer(), 0));
        // The refund spool file is emptied once its ticket is out.
        QCOMPARE(fileContents(f.dbf.path(QStringLiteral("ade.txt"))), QByteArray());
    }

    // A refund row finds its printer under Turkish case rules.
    void refundFindsItsPrinterIgnoringTurkishCase()
    {
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        const QString icecek = printerFile(f.dbf, QStringLiteral("icecek.prn"));
        // The printer row is written straight into Q_Admin_Details so the department can be
        // spelled "İÇECEK" with the dotted capital İ.
        Query(db, QStringLiteral("INSERT INTO Q_Admin_Details (hall_name, DEPARTMENT, PRNT_PATH) "
                                 "VALUES (:hall, :dep, :path)"))
            .bind(QStringLiteral("hall"), kHall)
            .bind(QStringLiteral("dep"), QStringLiteral("İÇECEK"))
            .bind(QStringLiteral("path"), icecek)
            .exec();
        // The queue row spells it "içecek"; an ASCII upper-casing turns i into I, not İ, so only a
        // Turkish-aware comparison matches the two.
        addQueueRow(db, refundRow(QStringLiteral("Ayran"), QStringLiteral("içecek")));

        const KitchenSendResult r = btnGonderClick(f.s);
        // refundsPrinted reports the department as the queue row spells it.
        QCOMPARE(r.refundsPrinted, QStringList{QStringLiteral("içecek")});
        // Again 32 columns: "Ayran" is 5 letters plus 27 dots, then the quantity in 5.
        QVERIFY(printoutLines(icecek).contains(QStringLiteral("Ayran") + QString(27, u'.') + QStringLiteral("    1")));
        QCOMPARE(queueOfTable1(db), QStringList{});
    }

    // "Yazdırma" ticked: the queue goes without a ticket, except the
    // terminal's own expediter copy; the lines count as sent and the totals
    // are recomputed.
    void yazdirmaDiscardsTheQueue()
    {
        SessionFixture f;
        onTable1(f);
        // The session's "Yazdırma" box is set directly, as the screen would leave it.
        f.s.ctx.yazdirma = true;
        Database &db = f.db();
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        const QString bar = printerFile(f.dbf, QStringLiteral("bar.prn"));
        const QString expediter = printerFile(f.dbf, QStringLiteral("abiyer.prn"));
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        setPrinter(db, QStringLiteral("BAR"), bar);
        setExpediter(db, expediter);
        // The last argument is the line's amount: 60 and 25 give the total of 85 checked below.
        addLine(db, QStringLiteral("Köfte"), 1, QStringLiteral("Garson 1"), 60);
        addLine(db, QStringLiteral("Ayran"), 2, QStringLiteral("Garson 1"), 25);
        addQueueRow(db, {.name = QStringLiteral("Köfte")});
        addQueueRow(db, {.name = QStringLiteral("Ayran"), .department = QStringLiteral("BAR"), .articel_id = 3,
                         .category = QStringLiteral("İçecek")});
        addQueueRow(db, refundRow(QStringLiteral("Su"), QStringLiteral("BAR")));
        // Table 2's row must survive the discard too.
        addQueueRow(db, {.name = QStringLiteral("Köfte"), .masa = QStringLiteral("2")});

        const KitchenSendResult r = btnGonderClick(f.s);
        QVERIFY(r.discarded);
        QVERIFY(r.printed.isEmpty());
        QVERIFY(r.refundsPrinted.isEmpty());
        QVERIFY(r.expediterPrinted);
        // Only Köfte is on the expediter copy: Ayran is an İçecek row and Su is a refund. The
        // expediter copy pads to 35 columns, here "Kofte" plus 30 dots.
        QVERIFY(printoutLines(expediter).contains(QStringLiteral("Kofte") + QString(30, u'.')
                                                 + QStringLiteral("    1")));
        QCOMPARE(fileContents(mutfak), QByteArray());
        QCOMPARE(fileContents(bar), QByteArray());
        // With the box ticked, neither the kitchen spool file nor the refund spool file is even
        // created.
        QVERIFY(!QFile::exists(f.dbf.path(QStringLiteral("siparis.txt"))));
        QVERIFY(!QFile::exists(f.dbf.path(QStringLiteral("ade.txt"))));

        QCOMPARE(queueOfTable1(db), QStringList{});
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_delete WHERE masa = '2'")), 1);
        QCOMPARE(sentFlags(db), (QList<bool>{true, true}));
        // The totals are recomputed from the lines: 60 + 25 = 85 for both total and subtotal.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_table "
                                          "WHERE Masa = '1' AND total = 85 AND subtotal = 85")),
                 1);
    }

    // The expediter copy holds the food rows about to be printed: no drinks,
    // no refunds, nothing without a kitchen printer.
    void expediterCopiesTheFoodAboutToBeSent()
    {
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        setHeader(db, QStringLiteral("Gülşen"), 2);
        const QString expediter = printerFile(f.dbf, QStringLiteral("abiyer.prn"));
        setExpediter(db, expediter);
        setPrinter(db, QStringLiteral("MUTFAK"), printerFile(f.dbf, QStringLiteral("mutfak.prn")));
        setPrinter(db, QStringLiteral("BAR"), printerFile(f.dbf, QStringLiteral("bar.prn")));

        // A drink in the İçecek category; it prints on BAR but stays off the expediter copy.
        addQueueRow(db, {.name = QStringLiteral("Ayran"), .department = QStringLiteral("BAR"), .articel_id = 3,
                         .category = QStringLiteral("İçecek")});
        // The id addQueueRow returns for the first food row is what the copy prints after "Sira".
        const qint64 first = addQueueRow(db, {.name = QStringLiteral("Adana Kebap"), .adet = 2, .articel_id = 2,
                                              .ozellik = QStringLiteral("az pişmiş")});
        // A refund row and a row of a department without a printer (FIRIN), both expected to stay
        // off the copy.
        addQueueRow(db, refundRow(QStringLiteral("Köfte")));
        addQueueRow(db, {.name = QStringLiteral("Lahmacun"), .department = QStringLiteral("FIRIN")});
        addQueueRow(db, {.name = QStringLiteral("Mercimek Çorbası")});

        const KitchenSendResult r = btnGonderClick(f.s);
        QVERIFY(r.expediterPrinted);
        // Expediter rows pad to 35 columns: "Adana Kebap" is 11 letters plus 24 dots, then the
        // quantity in 5; the ticket ends with three blank lines, the cut and page setup, two blank
        // lines and both drawer pulses.
        const QStringList want =
                 QStringList({PrintMode(0x10), QStringLiteral("Garson: Gulsen    Masa:1 pax2"), PrintMode(0x0E),
                              QStringLiteral("Sira  :%1  P.O.S.:SALON").arg(first),
                              QStringLiteral("Tarih Saat:12.12.2026 / 12:00:00"),
                              QStringLiteral("URUN ADI                            ADET"),
                              QStringLiteral("---------------------------       ----"),
                              QStringLiteral("Adana Kebap........................    2"), QStringLiteral("+ az pismis"),
                              QStringLiteral("Mercimek Corbasi...................    1")})
                     + trailer(3, CutTrailer() << PageSetup(), 2) + QStringList{DrawerPulse0(), DrawerPulse1()};
        QCOMPARE(printoutLines(expediter), want);
        // The expediter spool file matches the printed copy byte for byte.
        QCOMPARE(fileContents(f.dbf.path(QStringLiteral("abiyer.txt"))), fileContents(expediter));
    }

    void expediterPrintsNothingWithoutFood_data()
    {
        QTest::addColumn<QueueRow>("row");
        QTest::newRow("only drinks") << QueueRow{.name = QStringLiteral("Ayran"), .department = QStringLiteral("BAR"),
                                                 .articel_id = 3, .category = QStringLiteral("İçecek")};
        QTest::newRow("only a refund") << refundRow(QStringLiteral("Köfte"));
    }

    void expediterPrintsNothingWithoutFood()
    {
        QFETCH(QueueRow, row);
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        const QString expediter = printerFile(f.dbf, QStringLiteral("abiyer.prn"));
        setExpediter(db, expediter);
        setPrinter(db, QStringLiteral("MUTFAK"), printerFile(f.dbf, QStringLiteral("mutfak.prn")));
        setPrinter(db, QStringLiteral("BAR"), printerFile(f.dbf, QStringLiteral("bar.prn")));
        addQueueRow(db, row);

        const KitchenSendResult r = btnGonderClick(f.s);
        // With no food row, the copy counts as neither printed nor failed, and no spool file is
        // made.
        QVERIFY(!r.expediterPrinted);
        QVERIFY(!r.expediterFailed);
        QCOMPARE(fileContents(expediter), QByteArray());
        QVERIFY(!QFile::exists(f.dbf.path(QStringLiteral("abiyer.txt"))));
        // The row itself still goes out through its own printer, leaving the queue empty.
        QCOMPARE(queueOfTable1(db), QStringList{});
    }

    // The expediter copy going astray is said, and holds nothing back.
    void expediterFailureIsReported()
    {
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        // A port name is not a file path, so the expediter copy fails.
        setExpediter(db, QStringLiteral("LPT1"));
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        addQueueRow(db, {.name = QStringLiteral("Köfte")});

        const KitchenSendResult r = btnGonderClick(f.s);
        QVERIFY(r.expediterFailed);
        QCOMPARE(f.prompts.messages, QStringList{QStringLiteral("Abiyer yazıcısına yazdırılamadı (LPT1)")});
        // The kitchen ticket still prints, and its row still leaves the queue.
        QCOMPARE(r.printed, QStringList{QStringLiteral("MUTFAK")});
        QVERIFY(printoutLines(mutfak).contains(QStringLiteral("1  Kofte")));
        QCOMPARE(queueOfTable1(db), QStringList{});
    }

    // A claim that this terminal left behind (it died while printing), one
    // of another terminal older than a few minutes and one that is no time
    // a send wrote (an older form of the mark) are printed by the next send;
    // a fresh claim of another terminal is left to it, and the person is
    // told that it is being printed elsewhere.
    void leftoverClaims()
    {
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        // Marks are dated by the database server's clock, not the session's, so ages are measured
        // where every terminal sees the same time.
        const QDateTime now = Dialect::serverTime(db);
        // An hour old, but this terminal's own mark, so its row is taken back whatever its age.
        const QString mine = kitchenClaimMark(QStringLiteral("TEST-TERMINAL"), now.addSecs(-3600));
        // A minute old and another terminal's: the only row expected to stay.
        const QString fresh = kitchenClaimMark(QStringLiteral("KASA-2"), now.addSecs(-60));
        // One minute past the stale limit, so another terminal's claim no longer holds the row.
        const QString stale = kitchenClaimMark(QStringLiteral("KASA-3"), now.addSecs(-(kStaleClaimMinutes + 1) * 60));
        // A mark is 10 characters, starting with its owner's part.
        QCOMPARE(mine.size(), 10);
        QVERIFY(mine.startsWith(kitchenClaimOwner(QStringLiteral("TEST-TERMINAL"))));
        QVERIFY(!fresh.startsWith(kitchenClaimOwner(QStringLiteral("TEST-TERMINAL"))));
        // The time is kept to the minute: the server time is cut to whole minutes and the minute
        // back is subtracted, so at 12:34:56 the fresh mark reads 12:33:00.
        QCOMPARE(kitchenClaimTime(fresh), QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() / 60 * 60 - 60, Qt::UTC));
        addQueueRow(db, {.name = QStringLiteral("Köfte"), .gndr = mine});
        addQueueRow(db, {.name = QStringLiteral("Çorba"), .gndr = fresh});
        addQueueRow(db, {.name = QStringLiteral("Lahmacun"), .gndr = stale});
        // A mark of the same length that the claim functions here did not build; the row is
        // expected on the ticket.
        addQueueRow(db, {.name = QStringLiteral("Pide"), .gndr = QStringLiteral("@1a2b3c4d5")});
        addQueueRow(db, refundRow(QStringLiteral("Ayran"), QStringLiteral("MUTFAK")));
        // The refund row gets the stale mark by a direct update, so a stale claim on a refund row
        // is taken back as well.
        Query(db, QStringLiteral("UPDATE Q_master_delete SET gndr = :g WHERE ReceteAdi = 'Ayran'"))
            .bind(QStringLiteral("g"), stale)
            .exec();

        const KitchenSendResult r = btnGonderClick(f.s);
        QCOMPARE(r.printed, QStringList{QStringLiteral("MUTFAK")});
        QCOMPARE(r.refundsPrinted, QStringList{QStringLiteral("MUTFAK")});
        // claimedElsewhere counts rows, here the Çorba row alone.
        QCOMPARE(r.claimedElsewhere, 1);
        const QStringList lines = printoutLines(mutfak);
        QVERIFY(!lines.contains(QStringLiteral("1  Corba")));
        // Çorba keeps the other terminal's mark untouched.
        QCOMPARE(queueOfTable1(db), QStringList{QStringLiteral("MUTFAK/Çorba/") + fresh});
        QCOMPARE(f.prompts.messages.size(), 1);
        QVERIFY2(f.prompts.messages.first().contains(QStringLiteral("1 satırı başka bir terminalin")),
                 qPrintable(f.prompts.messages.first()));
        // The kitchen ticket went to the file before the refund ticket.
        const QStringList kitchen = fromPrinterBytes(fileContents(f.dbf.path(QStringLiteral("siparis.txt")))).split(QStringLiteral("\r\n"));
        // Every row except Çorba is in the kitchen spool file: the own, the stale and the
        // unrecognised marks.
        for (const QString &row : {QStringLiteral("1  Kofte"), QStringLiteral("1  Lahmacun"), QStringLiteral("1  Pide")})
            QVERIFY2(kitchen.contains(row), qPrintable(row));
    }


    // A printer that holds whoever opens it (a FIFO nobody reads) fails the
    // send within the time limit and keeps its rows queued; another
    // department of the same send prints.
    void blockedPrinterFailsWithinTheLimit()
    {
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        const QString fifo = f.dbf.path(QStringLiteral("mutfak.fifo"));
        // A FIFO with no reader blocks whoever opens it for writing, which makes MUTFAK a printer
        // that hangs, not one that errors.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString bar = printerFile(f.dbf, QStringLiteral("bar.prn"));
        setPrinter(db, QStringLiteral("MUTFAK"), fifo);
        setPrinter(db, QStringLiteral("BAR"), bar);
        addQueueRow(db, {.name = QStringLiteral("Köfte")});
        addQueueRow(db, {.name = QStringLiteral("Ayran"), .department = QStringLiteral("BAR"), .articel_id = 3});

        QElapsedTimer timer;
        timer.start();
        const KitchenSendResult r = btnGonderClick(f.s);
        // The send as a whole has to give up on the FIFO in under six seconds.
        QVERIFY2(timer.elapsed() < 6000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(r.printed, QStringList{QStringLiteral("BAR")});
        QCOMPARE(r.failed, QStringList{QStringLiteral("MUTFAK")});
        QVERIFY(printoutLines(bar).contains(QStringLiteral("1  Ayran")));
        // The Köfte row stays queued with its "gonder" mark, ready for the next send.
        QCOMPARE(queueOfTable1(db), QStringList{QStringLiteral("MUTFAK/Köfte/gonder")});
        QCOMPARE(f.prompts.messages, QStringList{QStringLiteral("MUTFAK yazıcısına yazdırılamadı (%1)").arg(fifo)});
    }

    // A full disk keeps the spool file from being written; the ticket still
    // goes to the kitchen and the person hears of the missing file.
    void spoolFileThatCannotBeWrittenIsReported()
    {
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        addQueueRow(db, {.name = QStringLiteral("Köfte")});
        // The spool folder does not exist, so the spool file cannot be written, while the printer
        // file itself is fine.
        f.s.devices.spoolDir = f.dbf.path(QStringLiteral("no-such-folder"));

        const KitchenSendResult r = btnGonderClick(f.s);
        QCOMPARE(r.printed, QStringList{QStringLiteral("MUTFAK")});
        QVERIFY(printoutLines(mutfak).contains(QStringLiteral("1  Kofte")));
        // The ticket printed, so its row leaves the queue even though the spool copy is missing.
        QCOMPARE(queueOfTable1(db), QStringList{});
        QCOMPARE(f.prompts.messages.size(), 1);
        QVERIFY2(f.prompts.messages.first().startsWith(QStringLiteral("siparis.txt yazdırma dosyası kaydedilemedi")),
                 qPrintable(f.prompts.messages.first()));
    }

    // Two terminals press "Gönder" for the same table at the same moment,
    // round after round: every row reaches the kitchen exactly once.
    void twoTerminalsPrintEachRowOnce()
    {
        SessionFixture f;
        Database &db = f.db();
        // The printers are folders, so each document both terminals print is kept as a file of its
        // own and every one can be counted.
        const QString mutfak = f.dbf.path(QStringLiteral("mutfak"));
        const QString bar = f.dbf.path(QStringLiteral("bar"));
        // Each terminal has its own working folder for the spool files.
        for (const QString &d : {mutfak, bar, f.dbf.path(QStringLiteral("KASA-1")),
                                 f.dbf.path(QStringLiteral("KASA-2"))})
            QVERIFY(QDir().mkpath(d));
        // Folders collect every document, so nothing printed is overwritten.
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        setPrinter(db, QStringLiteral("BAR"), bar);

        QStringList names;
        QStringList problems;
        // Both threads add to problems, so every append holds this lock.
        QMutex problemsLock;
        for (int round = 0; round < 5; ++round) {
            // Twelve food rows per round over print orders 0 to 2; the index is padded to two
            // digits, as in "Yemek 3-07", so every name is unique.
            for (int i = 0; i < 12; ++i) {
                names << QStringLiteral("Yemek %1-%2").arg(round).arg(i, 2, 10, QLatin1Char('0'));
                addQueueRow(db, {.name = names.constLast(), .articel_id = i % 3});
            }
            for (int i = 0; i < 6; ++i) {
                names << QStringLiteral("Icecek %1-%2").arg(round).arg(i);
                addQueueRow(db, {.name = names.constLast(), .department = QStringLiteral("BAR"), .articel_id = 3});
            }

            // Each thread releases ready once its connection is open and waits on go; the main
            // thread waits for both before releasing go, so both sends start together.
            QSemaphore ready;
            QSemaphore go;
            auto terminal = [&](const QString &id) {
                // Each thread opens its own connection to the fixture's database; a Qt SQL
                // connection is used only in the thread that made it.
                Database own;
                const bool opened = own.open(f.dbf.target());
                // ready is released before the open result is checked, so a failed open cannot
                // leave the main thread waiting for ever.
                ready.release();
                go.acquire();
                if (!opened) {
                    QMutexLocker l(&problemsLock);
                    problems << own.lastError();
                    return;
                }
                ScriptedPrompts prompts;
                SetClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
                Session s;
                s.data = &own;
                s.prompts = &prompts;
                s.clock = &clock;
                // Each terminal writes its spool files into a folder named after it, so the two
                // sends never share a spool file.
                s.devices.spoolDir = f.dbf.path(id);
                s.ctx.pos_ed = kHall;
                s.ctx.masano = QStringLiteral("1");
                s.ctx.lblpcadi = id;
                // A database error is recorded rather than left to escape the thread.
                try {
                    btnGonderClick(s);
                } catch (const DbError &e) {
                    QMutexLocker l(&problemsLock);
                    problems << e.detail();
                }
                // Finding the other terminal's rows in its hands is worth a
                // word to the person, and no problem.
                QMutexLocker l(&problemsLock);
                // Any message other than the notice about rows in another terminal's send counts
                // as a problem.
                for (const QString &m : std::as_const(prompts.messages)) {
                    if (!m.contains(QStringLiteral("başka bir terminalin gönderiminde")))
                        problems << m;
                }
            };
            // QThread::create runs the lambda in the new thread; unique_ptr deletes each thread
            // after the round.
            std::unique_ptr<QThread> a(QThread::create(terminal, QStringLiteral("KASA-1")));
            std::unique_ptr<QThread> b(QThread::create(terminal, QStringLiteral("KASA-2")));
            a->start();
            b->start();
            ready.acquire(2);
            go.release(2);
            // Up to a minute per terminal; a timeout fails the test instead of hanging.
            QVERIFY(a->wait(60000));
            QVERIFY(b->wait(60000));
        }
        QCOMPARE(problems, QStringList{});

        QHash<QString, int> printed;
        // Matches rows of quantity 1, which every row here has, and captures the name.
        static const QRegularExpression row(QStringLiteral("^1  (.+)$"));
        for (const QString &file : filesIn(mutfak) + filesIn(bar)) {
            for (const QString &line : printoutLines(file)) {
                const QRegularExpressionMatch m = row.match(line);
                if (m.hasMatch())
                    ++printed[m.captured(1)];
            }
        }
        // Each name has to appear on exactly one ticket, counted over every file in both folders.
        for (const QString &name : std::as_const(names))
            QVERIFY2(printed.value(name) == 1, qPrintable(QStringLiteral("%1 printed %2 times")
                                                              .arg(name)
                                                              .arg(printed.value(name))));
        // Equal sizes also rule out printed names that were never queued.
        QCOMPARE(printed.size(), names.size());
        // No row is left behind or left claimed.
        QCOMPARE(queueOfTable1(db), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestKitchenSend)
#include "tst_kitchen_send.moc"
