/*
 * Tests the printing path that turns a buffer of text entries and control lines into a spool file
 * in a work folder and into bytes for a device, which may be a plain file, a folder that collects
 * each document, a FIFO or a host:port. init gives every test row a fresh temporary folder holding
 * an empty work subfolder and an empty file lp0 that stands in for the printer, and cleanup
 * deletes it all. SpoolPrint only writes. SheetPrint also pauses once per device line through a
 * clock and asks for paper at each page-break marker. SpoolPrintPaused pauses twice. SetClock
 * counts the waits and moves its own time forward by them, so timing is checked exactly, without
 * real delays.
 */
#include "core/devices/clock.h"
#include "core/printing/bekle.h"
#include "core/printing/control_lines.h"
#include "core/printing/device_path.h"
#include "core/printing/spool_print.h"
#include "support/printout.h"
#include "support/scripted_prompts.h"
#include "support/test_data_dir.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>

#include <functional>

using namespace jux;
using jux::test::fileContents;

namespace {

// The exact text SheetPrint must show at each page-break marker, leading and trailing blanks
// included; the prompts are compared with QStringList(2, kPaperPrompt).
const QString kPaperPrompt =
    QStringLiteral(" ONCE YAZICIYA YENI KAGIT TAKINIZ SONRA OK TUSUNA BASINIZ ");

// The project's scripted prompts, with a look at the device while a
// message is open.
class RecordingPrompts : public test::ScriptedPrompts
{
public:
    // The base class records the message before the hook runs, so the hook sees the device file as
    // it is at the moment the person is asked.
    void message(const QString &text) override
    {
        ScriptedPrompts::message(text);
        if (onMessage)
            onMessage();
    }
    // Empty unless a test sets it, which is why message checks it before calling.
    std::function<void()> onMessage;
};

// Truncate makes shorter content replace longer content. Returns false if the open fails or fewer
// bytes than given were written.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Golden files live under core/expected/printing in the test data folder; ticket.spool.txt and
// ticket.device.prn must match ticket() exactly.
QByteArray expected(const QString &name)
{
    return fileContents(testDataDir() + QStringLiteral("/core/expected/printing/") + name);
}

// Every file under dir, relative to it, sorted.
QStringList filesUnder(const QString &dir)
{
    QStringList out;
    // Hidden entries count too, so a stray dot-file made for the device would show up;
    // Subdirectories gives names such as "work/siparis.txt".
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A kitchen ticket as the layouts build it: fixed captions with Turkish
// letters, folded database texts, control lines including PrintMode 0A.
QStringList ticket()
{
    // Any change to these entries or to what appendCutTrailer adds means both golden files have to
    // be updated.
    QStringList b;
    b << PageSetup() << PrintMode(0x0A) << QStringLiteral("Masa: BAHCE 12") << PrintMode(0x08)
      << QStringLiteral("Ürün İçeceği Şiş") << QStringLiteral("2 x Ayran        7,00") << QString()
      << QStringLiteral("Toplam          24,50") << PrintModeBare() << FeedD3() << DrawerKick();
    appendCutTrailer(b);
    return b;
}

// Every line gets CR LF, the last one too, and an empty list gives an empty array; this matches
// how spool and device end each entry.
QByteArray crlfJoined(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}

// Returns a port that nothing listens on: the OS picks a free one, and the server is destroyed on
// return, which closes it. If listening fails, it falls back to port 1.
int closedPort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 1;
    // Read before the destructor runs; the value stays valid after the socket is gone.
    return s.serverPort();
}

} // namespace

class TestSpoolPrint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void document_data();
    void document();
    void linesAndControlLines_data();
    void linesAndControlLines();
    void emptyBufferTruncatesDevice();
    void folderCollectsEveryDocument();
    void unreachableDevice_data();
    void unreachableDevice();
    void spoolFileThatCannotBeWrittenIsReported();
    void networkPrinterReceivesTheBytes();
    void printerNobodyReadsFailsWithinTheLimit();
    void printerThatComesWithinTheLimitPrints();

    void sheetPromptsOnlyAtExactMarker();
    void sheetWaitsPerDeviceLine_data();
    void sheetWaitsPerDeviceLine();
    void sheetUnreachableDeviceNeitherPromptsNorWaits_data();
    void sheetUnreachableDeviceNeitherPromptsNorWaits();
    void pausedRollWaitsBeforeSavingAndBeforeClosing();

    void bekleWaitsAtLeastTheTime_data();
    void bekleWaitsAtLeastTheTime();
    void bekleAcrossMidnight();

private:
    QString work() const { return m_tmp->filePath(QStringLiteral("work")); }
    QString spoolPath() const { return work() + QStringLiteral("/siparis.txt"); }
    // A plain file standing in for the printer.
    QString devicePath() const { return m_tmp->filePath(QStringLiteral("lp0")); }

    // A pointer so that init can make a new folder for every row and cleanup can remove it, with
    // every file in it, before the next row.
    std::unique_ptr<QTemporaryDir> m_tmp;
};

void TestSpoolPrint::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    QVERIFY(QDir(m_tmp->path()).mkdir(QStringLiteral("work")));
    // The device file exists and is empty before each row; tests that need it absent remove it
    // themselves.
    QVERIFY(writeAll(devicePath(), QByteArray()));
}

void TestSpoolPrint::cleanup()
{
    m_tmp.reset();
}

// The same ticket through both functions must give byte-identical spool and device files; the
// ticket has no page-break marker, so SheetPrint asks nothing.
void TestSpoolPrint::document_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::newRow("SpoolPrint") << false;
    QTest::newRow("SheetPrint") << true;
}

void TestSpoolPrint::document()
{
    QFETCH(bool, sheet);

    // Longer leftovers of an earlier print must be replaced, not overwritten
    // in part.
    const QByteArray leftover(4096, 'x');
    // 4096 bytes is longer than the ticket's output, so a partial overwrite would show as trailing
    // x's in the compared bytes.
    QVERIFY(writeAll(spoolPath(), leftover));
    QVERIFY(writeAll(devicePath(), leftover));
    // Left readable by everybody, and a umask that hides nothing.
    QVERIFY(::chmod(QFile::encodeName(spoolPath()).constData(), 0644) == 0);
    // umask returns the old mask, which is put back right after the print; with a mask of 0 the
    // 0600 checked below can only come from the print itself.
    const mode_t umaskBefore = ::umask(0);

    SetClock clock(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    RecordingPrompts prompts;
    const PrintResult r = sheet
        ? SheetPrint(ticket(), QStringLiteral("siparis.txt"), devicePath(), work(), clock, prompts)
        : SpoolPrint(ticket(), QStringLiteral("siparis.txt"), devicePath(), work());
    ::umask(umaskBefore);
    // A bill's spool file names its customer: the owner's alone.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(spoolPath()).constData(), &st), 0);
    // The file existed with 0644 before the print, so the print has to set the mode on an existing
    // file as well.
    QCOMPARE(st.st_mode & 0777, mode_t(0600));

    QVERIFY2(r.printed, qPrintable(r.error));
    QVERIFY(r.error.isEmpty());
    QVERIFY(r.spooled);
    QCOMPARE(fileContents(spoolPath()), expected(QStringLiteral("ticket.spool.txt")));
    QCOMPARE(fileContents(devicePath()), expected(QStringLiteral("ticket.device.prn")));
    // No temporary or backup file may be left next to the spool file.
    QCOMPARE(filesUnder(work()), QStringList{QStringLiteral("siparis.txt")});
    QVERIFY(prompts.messages.isEmpty());
}

// spool is what the spool file gets, device what the printer gets. They differ only for CR or LF
// inside an entry: the spool keeps the entry's bytes and adds CR LF, while the device writes each
// CR LF pair, each lone CR and each lone LF as one CR LF.
void TestSpoolPrint::linesAndControlLines_data()
{
    QTest::addColumn<QStringList>("buffer");
    QTest::addColumn<QByteArray>("spool");
    QTest::addColumn<QByteArray>("device");

    // For rows where spool and device bytes agree.
    auto same = [](const char *name, const QStringList &buffer, const QByteArray &bytes) {
        QTest::newRow(name) << buffer << bytes << bytes;
    };

    // The LF byte inside the entry becomes CR LF on the device, and the entry's own CR LF follows:
    // "\x1b!" "\r\n" "\r\n".
    QTest::newRow("PrintMode 0A splits into two lines")
        << QStringList{PrintMode(0x0A)} << QByteArray("\x1b!\x0a\r\n")
        << QByteArray("\x1b!\r\n\r\n");
    same("PrintMode 08", {PrintMode(0x08)}, QByteArray("\x1b!\x08\r\n"));
    // 0x30 is an ordinary printable byte, so nothing is split.
    same("PrintMode 30, the digit 0", {PrintMode(0x30)}, QByteArray("\x1b!0\r\n"));
    same("PrintMode 1A", {PrintMode(0x1A)}, QByteArray("\x1b!\x1a\r\n"));
    same("PrintModeBare", {PrintModeBare()}, QByteArray("\x1b!\r\n"));
    same("EscBare", {EscBare()}, QByteArray("\x1b\r\n"));
    same("Cut", {Cut()}, QByteArray("\x1bi\r\n"));
    same("CutTrailer", CutTrailer(), QByteArray("\x1b!\r\n\x1b\r\n\x1bi\r\n"));
    same("FeedBare", {FeedBare()}, QByteArray("\x1b" "e\r\n"));
    same("Feed5", {Feed5()}, QByteArray("\x1b" "e5\r\n"));
    same("FeedD3", {FeedD3()}, QByteArray("\x1b" "d3\r\n"));
    same("PageSetup", {PageSetup()}, QByteArray("\x1b" "C\x03\x02\x03\r\n"));
    same("DrawerKick", {DrawerKick()}, QByteArray("\x1bp07y\r\n"));
    same("DrawerPulse0", {DrawerPulse0()}, QByteArray("\x1bp0d\r\n"));
    same("DrawerPulse1", {DrawerPulse1()}, QByteArray("\x1bp1d\r\n"));
    // The marker goes out as its plain text; only SheetPrint gives it a meaning.
    same("PageBreakMarker", {PageBreakMarker()}, QByteArray("0x030\r\n"));
    // Empty entries are never dropped: each one still yields CR LF.
    same("empty entry", {QString()}, QByteArray("\r\n"));
    same("empty entries keep their places", {QStringLiteral("a"), QString(), QString(), QStringLiteral("b")},
         QByteArray("a\r\n\r\n\r\nb\r\n"));
    // A lone CR is a line end on the device, so "A\rB" becomes "A\r\nB\r\n".
    QTest::newRow("lone CR inside") << QStringList{QStringLiteral("A\rB")}
                                    << QByteArray("A\rB\r\n") << QByteArray("A\r\nB\r\n");
    QTest::newRow("CR LF inside") << QStringList{QStringLiteral("A\r\nB")}
                                  << QByteArray("A\r\nB\r\n") << QByteArray("A\r\nB\r\n");
    // LF then CR is not one pair: each is a line end of its own, giving two CR LF between A and B.
    QTest::newRow("LF then CR inside is two ends")
        << QStringList{QStringLiteral("A\n\rB")} << QByteArray("A\n\rB\r\n")
        << QByteArray("A\r\n\r\nB\r\n");
    QTest::newRow("entry ending in CR") << QStringList{QStringLiteral("A\r")}
                                        << QByteArray("A\r\r\n") << QByteArray("A\r\n\r\n");
    // Each of these letters becomes one byte in Windows-1254, as the row's bytes show.
    same("Turkish letters in Windows-1254", {QStringLiteral("Şiş Köfte")},
         QByteArray("\xde" "i" "\xfe" " K" "\xf6" "fte\r\n"));
    // Characters that have no byte in that code page are written as '?'.
    same("characters without a byte", {QStringLiteral("Дa→")}, QByteArray("?a?\r\n"));
}

void TestSpoolPrint::linesAndControlLines()
{
    QFETCH(QStringList, buffer);
    QFETCH(QByteArray, spool);
    QFETCH(QByteArray, device);

    const PrintResult r = SpoolPrint(buffer, QStringLiteral("siparis.txt"), devicePath(), work());
    QVERIFY2(r.printed, qPrintable(r.error));
    QCOMPARE(fileContents(spoolPath()), spool);
    QCOMPARE(fileContents(devicePath()), device);
}

void TestSpoolPrint::emptyBufferTruncatesDevice()
{
    // Both files start out with an earlier document, so the check proves that they are emptied
    // rather than left as they were or deleted.
    QVERIFY(writeAll(devicePath(), QByteArray("earlier document\r\n")));
    QVERIFY(writeAll(spoolPath(), QByteArray("earlier document\r\n")));

    // An empty buffer is still a print that succeeds.
    const PrintResult r = SpoolPrint({}, QStringLiteral("siparis.txt"), devicePath(), work());

    QVERIFY2(r.printed, qPrintable(r.error));
    QVERIFY(QFileInfo::exists(devicePath()));
    QCOMPARE(fileContents(devicePath()), QByteArray());
    QVERIFY(QFileInfo::exists(spoolPath()));
    QCOMPARE(fileContents(spoolPath()), QByteArray());
}

void TestSpoolPrint::folderCollectsEveryDocument()
{
    // With a folder as the device, each print adds a new file named <spool name without
    // extension>-<yyyyMMdd-HHmmsszzz>-<number>.prn; the two siparis prints must get different
    // names.
    const QString roll = m_tmp->filePath(QStringLiteral("roll"));
    QVERIFY(QDir().mkpath(roll));

    // Widened by 1 ms on each side because the stamp in the name has millisecond resolution.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    const PrintResult first = SpoolPrint(ticket(), QStringLiteral("siparis.txt"), roll, work());
    const PrintResult second =
        SpoolPrint({QStringLiteral("Masa 3")}, QStringLiteral("siparis.txt"), roll, work());
    const PrintResult third = SpoolPrint({}, QStringLiteral("ade.txt"), roll, work());
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);
    QVERIFY2(first.printed, qPrintable(first.error));
    QVERIFY2(second.printed, qPrintable(second.error));
    QVERIFY2(third.printed, qPrintable(third.error));

    // Sorted by name, so "ade" comes before both "siparis" files in the list compared below.
    const QStringList files = QDir(roll).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.size(), 3);

    static const QRegularExpression name(
        QStringLiteral(R"(^(siparis|ade)-(\d{8}-\d{9})-(\d+)\.prn$)"));
    QStringList documents;
    QSet<QByteArray> contents;
    for (const QString &f : files) {
        const QRegularExpressionMatch m = name.match(f);
        QVERIFY2(m.hasMatch(), qPrintable(f));
        const QDateTime stamp =
            QDateTime::fromString(m.captured(2), QStringLiteral("yyyyMMdd-HHmmsszzz"));
        QVERIFY2(stamp >= before && stamp <= after, qPrintable(f));
        documents << m.captured(1);
        // Compared as a set, so the order of the two siparis files does not matter; the empty
        // third print still leaves a file, and it is empty.
        contents.insert(fileContents(roll + '/' + f));
    }
    QCOMPARE(documents, (QStringList{QStringLiteral("ade"), QStringLiteral("siparis"),
                                     QStringLiteral("siparis")}));
    QCOMPARE(contents, (QSet<QByteArray>{expected(QStringLiteral("ticket.device.prn")),
                                         QByteArray("Masa 3\r\n"), QByteArray()}));
}

void TestSpoolPrint::unreachableDevice_data()
{
    QTest::addColumn<QString>("device");

    // Every row is a name the print must refuse without creating anything anywhere.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("LPT1") << QStringLiteral("LPT1");
    QTest::newRow("COM1") << QStringLiteral("COM1");
    QTest::newRow("LPT1:") << QStringLiteral("LPT1:");
    QTest::newRow("Windows printer share") << QStringLiteral("\\\\KASA\\EPSON");
    QTest::newRow("relative name") << QStringLiteral("printer.prn");
    QTest::newRow("relative path") << QStringLiteral("work/lp0");
    // The file does not exist, so the print must not create it; the device has to exist
    // beforehand.
    QTest::newRow("missing file in an existing folder") << QStringLiteral("{tmp}/lp9");
    QTest::newRow("missing folder") << QStringLiteral("/nonexistent/dir/file");
    QTest::newRow("closed port") << QStringLiteral("127.0.0.1:%1").arg(closedPort());
    // Above the largest port number, 65535.
    QTest::newRow("port out of range") << QStringLiteral("127.0.0.1:70000");
}

void TestSpoolPrint::unreachableDevice()
{
    QFETCH(QString, device);
    // The temporary path is only known once the row runs, so it is put in here.
    device.replace(QStringLiteral("{tmp}"), m_tmp->path());
    // With lp0 gone, the only file allowed in the whole temporary folder is the spool file.
    QVERIFY(QFile::remove(devicePath()));

    const PrintResult r = SpoolPrint(ticket(), QStringLiteral("siparis.txt"), device, work());

    QVERIFY(!r.printed);
    QVERIFY(!r.error.isEmpty());
    // What was not printed is not lost.
    QVERIFY(r.spooled);
    QCOMPARE(fileContents(spoolPath()), expected(QStringLiteral("ticket.spool.txt")));
    // Nothing may appear for the device: not beside the spool file, not in
    // the folder the tests run in.
    QCOMPARE(filesUnder(m_tmp->path()), QStringList{QStringLiteral("work/siparis.txt")});
    // Blank names have no path whose existence could be checked.
    if (!device.trimmed().isEmpty())
        QVERIFY(!QFileInfo::exists(device));
}

// A full disk must not keep the ticket from the kitchen, nor pass unnoticed.
void TestSpoolPrint::spoolFileThatCannotBeWrittenIsReported()
{
    // The device starts with an earlier document, so the final comparison proves it was
    // overwritten with the ticket.
    QVERIFY(writeAll(devicePath(), QByteArray("earlier document\r\n")));
    const QString missing = m_tmp->filePath(QStringLiteral("no-such-folder"));

    // The work folder does not exist; the print must not create it, and must report it in
    // spoolError by the spool file's name.
    const PrintResult r = SpoolPrint(ticket(), QStringLiteral("siparis.txt"), devicePath(), missing);

    QVERIFY2(r.printed, qPrintable(r.error));
    QVERIFY(!r.spooled);
    QVERIFY(r.spoolError.contains(QStringLiteral("siparis.txt")));
    QCOMPARE(fileContents(devicePath()), expected(QStringLiteral("ticket.device.prn")));
    QVERIFY(!QFileInfo::exists(missing));
}

void TestSpoolPrint::networkPrinterReceivesTheBytes()
{
    QTcpServer printer;
    QVERIFY(printer.listen(QHostAddress::LocalHost, 0));

    // The kernel completes the connection and buffers the document before
    // the server side reads anything, so one thread is enough.
    const PrintResult r = SpoolPrint(ticket(), QStringLiteral("siparis.txt"),
                                     QStringLiteral("127.0.0.1:%1").arg(printer.serverPort()),
                                     work());
    QVERIFY2(r.printed, qPrintable(r.error));

    // The print has already returned; the connection waits in the kernel's backlog until it is
    // taken here.
    QVERIFY(printer.waitForNewConnection(3000));
    QTcpSocket *peer = printer.nextPendingConnection();
    QVERIFY(peer);
    QByteArray got;
    // Reads until the peer closes or 3 s pass without data; the readAll after the loop picks up
    // bytes that came in with the close.
    while (peer->state() == QAbstractSocket::ConnectedState && peer->waitForReadyRead(3000))
        got += peer->readAll();
    got += peer->readAll();

    QCOMPARE(got, expected(QStringLiteral("ticket.device.prn")));
    // One connection only: the print did not open a second one.
    QVERIFY(!printer.hasPendingConnections());
}

// A FIFO that nobody reads stands for a printer that blocks whoever opens
// it: the print gives up after the time limit, and the screen is free again.
void TestSpoolPrint::printerNobodyReadsFailsWithinTheLimit()
{
    // Opening a FIFO for writing blocks until someone opens it for reading, so the print can only
    // give up through its time limit.
    const QString fifo = m_tmp->filePath(QStringLiteral("fifo"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QElapsedTimer timer;
    timer.start();
    // Measured around the call, so this covers all of the time the screen is held.
    const PrintResult r = SpoolPrint(ticket(), QStringLiteral("siparis.txt"), fifo, work());
    const qint64 took = timer.elapsed();
    QVERIFY(!r.printed);
    QVERIFY2(r.error.contains(fifo), qPrintable(r.error));
    QVERIFY(r.spooled);
    // At least kDeviceTimeoutMs less 100 ms of slack, and under the limit plus one second.
    QVERIFY2(took >= kDeviceTimeoutMs - 100 && took < kDeviceTimeoutMs + 1000, qPrintable(QString::number(took)));
}

// A printer that is busy or not listening yet at the first try gets the
// rest of the time limit.
void TestSpoolPrint::printerThatComesWithinTheLimitPrints()
{
    const QString fifo = m_tmp->filePath(QStringLiteral("fifo"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QByteArray got;
    // The thread writes got, which is read only after wait() below has joined the thread.
    std::unique_ptr<QThread> printer(QThread::create([&] {
        // The reader opens 700 ms late; the test relies on this being inside kDeviceTimeoutMs.
        QThread::msleep(700);
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly))
            got = in.readAll();
    }));
    printer->start();
    const PrintResult r = SpoolPrint(ticket(), QStringLiteral("siparis.txt"), fifo, work());
    QVERIFY(printer->wait(10000));
    QVERIFY2(r.printed, qPrintable(r.error));
    QCOMPARE(got, expected(QStringLiteral("ticket.device.prn")));
}

void TestSpoolPrint::sheetPromptsOnlyAtExactMarker()
{
    // Only entries exactly equal to the marker lead to a prompt; those with a blank or an extra
    // digit are plain text lines.
    const QStringList sheet{QStringLiteral("Masa: 7"),  PageBreakMarker(),
                            QStringLiteral(" 0x030"),   QStringLiteral("0x030 "),
                            QStringLiteral("0x0300"),   QStringLiteral("Toplam"),
                            QStringLiteral("0x030")};
    // The device bytes equal the entries because none of them holds CR or LF.
    const QList<QByteArray> lines{"Masa: 7", "0x030", " 0x030", "0x030 ", "0x0300", "Toplam", "0x030"};

    SetClock clock(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    RecordingPrompts prompts;
    // The page before the prompt must already be at the printer, and its
    // lines' pauses taken, when the person is asked for paper.
    QList<QByteArray> deviceAtPrompt;
    QList<int> waitsAtPrompt;
    prompts.onMessage = [&] {
        deviceAtPrompt << fileContents(devicePath());
        waitsAtPrompt << clock.waits();
    };

    const PrintResult r = SheetPrint(sheet, QStringLiteral("mayaz.txt"), devicePath(), work(),
                                     clock, prompts);

    QVERIFY2(r.printed, qPrintable(r.error));
    QCOMPARE(prompts.messages, QStringList(2, kPaperPrompt));
    QCOMPARE(deviceAtPrompt, (QList<QByteArray>{crlfJoined(lines.mid(0, 2)), crlfJoined(lines)}));
    // The marker line reaches the device before the prompt, but its pause comes after: at the
    // first prompt two lines are written and one pause is taken, at the second all seven are
    // written and six taken, and the seventh pause follows.
    QCOMPARE(waitsAtPrompt, (QList<int>{1, 6}));
    // One pause per device line in all, prompts or not.
    QCOMPARE(clock.waits(), 7);
    QCOMPARE(fileContents(devicePath()), crlfJoined(lines));
    QCOMPARE(fileContents(work() + QStringLiteral("/mayaz.txt")), crlfJoined(lines));
}

void TestSpoolPrint::sheetWaitsPerDeviceLine_data()
{
    QTest::addColumn<QStringList>("buffer");
    QTest::addColumn<int>("waits");
    QTest::addColumn<qint64>("ms");

    // 259.2 ms a line; the clock counts whole milliseconds, so the total is
    // rounded up once for the sheet, not once per line.
    auto lines = [](int n) { return QStringList(n, QStringLiteral("satir")); };
    // An empty sheet makes no wait call at all.
    QTest::newRow("empty sheet") << QStringList() << 0 << qint64(0);
    QTest::newRow("1 line") << lines(1) << 1 << qint64(260);
    QTest::newRow("2 lines") << lines(2) << 2 << qint64(519);
    QTest::newRow("3 lines") << lines(3) << 3 << qint64(778);
    QTest::newRow("5 lines") << lines(5) << 5 << qint64(1296);
    QTest::newRow("25 lines") << lines(25) << 25 << qint64(6480);
    QTest::newRow("1000 lines") << lines(1000) << 1000 << qint64(259200);
    // One buffer entry but two device lines (see linesAndControlLines), so two pauses and 518.4
    // rounded up to 519.
    QTest::newRow("PrintMode 0A is two device lines")
        << QStringList{PrintMode(0x0A)} << 2 << qint64(519);
}

void TestSpoolPrint::sheetWaitsPerDeviceLine()
{
    QFETCH(QStringList, buffer);
    QFETCH(int, waits);
    QFETCH(qint64, ms);

    const QDateTime start(QDate(2024, 3, 1), QTime(12, 0));
    SetClock clock(start);
    RecordingPrompts prompts;
    const PrintResult r =
        SheetPrint(buffer, QStringLiteral("epson.txt"), devicePath(), work(), clock, prompts);

    QVERIFY2(r.printed, qPrintable(r.error));
    QCOMPARE(clock.waits(), waits);
    QCOMPARE(clock.waitedMs(), ms);
    // The clock's time moves by exactly the milliseconds waited.
    QCOMPARE(clock.now(), start.addMSecs(ms));
    QVERIFY(prompts.messages.isEmpty());
}

void TestSpoolPrint::sheetUnreachableDeviceNeitherPromptsNorWaits_data()
{
    QTest::addColumn<QString>("device");
    QTest::newRow("LPT1") << QStringLiteral("LPT1");
    QTest::newRow("missing file") << QStringLiteral("{tmp}/lp9");
    QTest::newRow("closed port") << QStringLiteral("127.0.0.1:%1").arg(closedPort());
}

void TestSpoolPrint::sheetUnreachableDeviceNeitherPromptsNorWaits()
{
    QFETCH(QString, device);
    device.replace(QStringLiteral("{tmp}"), m_tmp->path());

    // When the device cannot be reached, the spool file still gets the whole sheet, marker text
    // included, but there is no prompt and no pause.
    const QStringList sheet{QStringLiteral("Fatura"), PageBreakMarker(), QStringLiteral("Toplam")};
    SetClock clock(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    RecordingPrompts prompts;
    const PrintResult r =
        SheetPrint(sheet, QStringLiteral("mayaz.txt"), device, work(), clock, prompts);

    QVERIFY(!r.printed);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(clock.waits(), 0);
    QCOMPARE(fileContents(work() + QStringLiteral("/mayaz.txt")),
             QByteArray("Fatura\r\n0x030\r\nToplam\r\n"));
}

// The printer that wants a breath: one pause before the spool file is
// saved, one once every line is written and before the device is closed.
void TestSpoolPrint::pausedRollWaitsBeforeSavingAndBeforeClosing()
{
    // Calls onWait after each wait, so the test can see the spool and device files at the moment
    // of every pause.
    class WatchingClock : public SetClock
    {
    public:
        using SetClock::SetClock;
        void wait(qint64 ms) override
        {
            SetClock::wait(ms);
            if (onWait)
                onWait();
        }
        std::function<void()> onWait;
    };
    WatchingClock clock(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    QList<QByteArray> spoolAtWait;
    QList<QByteArray> deviceAtWait;
    // Reads both files at each pause; the spool file may not exist yet at that point.
    clock.onWait = [&] {
        spoolAtWait << fileContents(work() + QStringLiteral("/juxadisyon.txt"));
        deviceAtWait << fileContents(devicePath());
    };
    const QStringList bill{QStringLiteral("Adisyon"), PrintMode(0x0A), QStringLiteral("Toplam")};
    const QByteArray printed("Adisyon\r\n\x1B!\r\n\r\nToplam\r\n");

    const PrintResult r = SpoolPrintPaused(bill, QStringLiteral("juxadisyon.txt"), devicePath(), work(), clock);
    QVERIFY2(r.printed, qPrintable(r.error));
    QCOMPARE(clock.waits(), 2);
    QCOMPARE(clock.waitedMs(), 519);   // 2 x 259.2 ms
    // At the first pause the spool file is not there yet; the test expects fileContents to give
    // text beginning "<cannot read" for such a file.
    QVERIFY(spoolAtWait.at(0).startsWith("<cannot read"));
    // At the second pause every line is already on the device, so that pause comes before the
    // device is closed.
    QCOMPARE(deviceAtWait.at(1), printed);
    QCOMPARE(fileContents(devicePath()), printed);
    // The spool keeps the raw LF inside the PrintMode entry, while the device got CR LF CR LF for
    // it.
    QCOMPARE(fileContents(work() + QStringLiteral("/juxadisyon.txt")), QByteArray("Adisyon\r\n\x1B!\n\r\nToplam\r\n"));
}

void TestSpoolPrint::bekleWaitsAtLeastTheTime_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<int>("waits");
    QTest::addColumn<qint64>("ms");

    // 3e-6 days x 86 400 000 ms = 259.2 ms, rounded up to 260.
    QTest::newRow("3e-6 days, 259.2 ms") << 3e-6 << 1 << qint64(260);
    QTest::newRow("one second") << 1.0 / 86400 << 1 << qint64(1000);
    // 0.1 ms rounds up to 1, so any positive time waits at least one millisecond.
    QTest::newRow("a tenth of a millisecond") << 1e-4 / 86400 << 1 << qint64(1);
    // Zero or negative times make no wait call at all, so both the count and the total stay 0.
    QTest::newRow("zero") << 0.0 << 0 << qint64(0);
    QTest::newRow("negative") << -3e-6 << 0 << qint64(0);
}

void TestSpoolPrint::bekleWaitsAtLeastTheTime()
{
    QFETCH(double, days);
    QFETCH(int, waits);
    QFETCH(qint64, ms);

    SetClock clock(QDateTime(QDate(2024, 3, 1), QTime(12, 0)));
    bekle(clock, days);
    QCOMPARE(clock.waits(), waits);
    QCOMPARE(clock.waitedMs(), ms);
}

void TestSpoolPrint::bekleAcrossMidnight()
{
    SetClock clock(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59, 900)));
    bekle(clock, 3e-6);
    // 23:59:59.900 plus 260 ms gives 00:00:00.160 on the next day; the date rolls over instead of
    // the time wrapping within the same day.
    QCOMPARE(clock.now(), QDateTime(QDate(2024, 3, 2), QTime(0, 0, 0, 160)));
}

QTEST_GUILESS_MAIN(TestSpoolPrint)
#include "tst_spool_print.moc"
