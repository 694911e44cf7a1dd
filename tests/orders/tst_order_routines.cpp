// The pure routines of order entry: quantity keypad, weighed labels,
// quick-sale numbers, price levels and the scale reading.
#include "orders/price_lookup.h"
#include "orders/quantity_keypad.h"
#include "orders/scale_reader.h"
#include "orders/weighed_label.h"

#include <QQueue>
#include <QtTest>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace jux;

namespace {

// A scale line that hands out prepared chunks, one per read; an empty
// chunk stands for a pause longer than the time-out.
class FedScalePort : public ScalePort
{
public:
    // Records each port name it is asked to open and reports `opens`, so a row can make the port
    // fail while still checking which port was tried.
    bool reconnect(const QString &portName) override
    {
        ports << portName;
        return opens;
    }
    // Hands out queued chunks in order and ignores the time-out argument. A chunk longer than
    // maxBytes is split: asked for 9 bytes of the 18-byte "50 kg\r\nS 01.250 kg", it returns "50
    // kg\r\nS " and puts "01.250 kg" back at the head of the queue.
    QByteArray read(int maxBytes, int) override
    {
        // Once the queue runs dry, every read comes back empty, the same as an empty chunk
        // standing for a pause.
        if (chunks.isEmpty())
            return {};
        QByteArray c = chunks.dequeue();
        if (c.size() > maxBytes) {
            chunks.prepend(c.mid(maxBytes));
            c.truncate(maxBytes);
        }
        return c;
    }
    QString errorString() const override { return {}; }

    // What reconnect returns; true unless a row sets it false.
    bool opens = true;
    QQueue<QByteArray> chunks;
    // Port names passed to reconnect, one entry per call, in call order.
    QStringList ports;
};

} // namespace

// Data-driven Qt tests: each slot with a _data twin runs once per row that twin adds, reading the
// row's columns through QFETCH.
class TestOrderRoutines : public QObject
{
    Q_OBJECT

private slots:
    void keypad_data();
    void keypad();
    void parseQuantity_data();
    void parseQuantity();
    void cutLabel_data();
    void cutLabel();
    void twoDimensionalScan_data();
    void twoDimensionalScan();
    void quickNumber_data();
    void quickNumber();
    void priceLevel_data();
    void priceLevel();
    void scaleReading_data();
    void scaleReading();
    void serialScaleOnPseudoTerminal();
};

// Each row starts a keypad at "0" and presses the keys in order. "P" is sent as the point key
// carrying pointCaption as its text.
void TestOrderRoutines::keypad_data()
{
    QTest::addColumn<QString>("pointCaption");
    QTest::addColumn<QStringList>("keys"); // "P" is the point key
    QTest::addColumn<QString>("entry");

    const QString dot = QStringLiteral(".");
    // A "." caption lets a second point through ("1.."), while a "," caption drops the second
    // comma ("1,"). Entries stop at five characters, so a sixth key, digit or point, is dropped.
    QTest::newRow("zero on zero stays") << dot << QStringList{"0", "0"} << "0";
    QTest::newRow("point on zero keeps it") << dot << QStringList{"P"} << "0.";
    QTest::newRow("digit replaces zero") << dot << QStringList{"7"} << "7";
    QTest::newRow("second point is typed") << dot << QStringList{"1", "P", "P"} << "1..";
    QTest::newRow("comma caption on zero") << QStringLiteral(",") << QStringList{"P"} << "0,";
    QTest::newRow("comma after comma ignored") << QStringLiteral(",") << QStringList{"1", "P", "P"} << "1,";
    QTest::newRow("six digits keep five") << dot << QStringList{"1", "2", "3", "4", "5", "6"} << "12345";
    QTest::newRow("point at the limit") << dot << QStringList{"1", "2", "3", "4", "5", "P"} << "12345";
    QTest::newRow("decimal quantity") << dot << QStringList{"2", "P", "5"} << "2.5";
}

void TestOrderRoutines::keypad()
{
    QFETCH(QString, pointCaption);
    QFETCH(QStringList, keys);
    QFETCH(QString, entry);
    QString e = QStringLiteral("0");
    for (const QString &k : keys) {
        const bool point = k == QLatin1String("P");
        // The point flag tells press which key was hit; for a point key the text passed is the
        // caption, not "P".
        e = QuantityKeypad::press(e, point ? pointCaption : k, point);
    }
    QCOMPARE(e, entry);
}

// Accepted forms include a comma as the decimal sign, leading blanks and a minus sign from the
// scale, and a trailing point ("0." is 0). Two points, a lone point, an exponent and mixed
// comma-and-point are rejected.
void TestOrderRoutines::parseQuantity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("point") << "1.5" << true << 1.5;
    QTest::newRow("comma key") << "1,5" << true << 1.5;
    QTest::newRow("trailing point") << "0." << true << 0.0;
    QTest::newRow("scale blanks") << " 0.50" << true << 0.5;
    QTest::newRow("scale sign") << "-0.01" << true << -0.01;
    QTest::newRow("label grams") << "01.250" << true << 1.25;
    QTest::newRow("two points") << "1.." << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("exponent") << "1e3" << false << 0.0;
    QTest::newRow("thousands comma and point") << "1,000.5" << false << 0.0;
}

void TestOrderRoutines::parseQuantity()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> v = QuantityKeypad::parse(text);
    QCOMPARE(v.has_value(), isNumber);
    // The value is compared only for rows that parse, since v is empty otherwise.
    if (isNumber)
        QCOMPARE(*v, value);
}

// baslama is a 1-based start, with 0 read as 1. Worked row: in "2700123015008" from position 3,
// five code characters give "00123", then two kilo digits "01" and three gram digits "500", joined
// as "01.500". Whatever runs past the end is empty, so "27001" gives code "001" and quantity ".".
void TestOrderRoutines::cutLabel_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("baslama");
    QTest::addColumn<int>("stokkodu");
    QTest::addColumn<int>("kilo");
    QTest::addColumn<int>("gram");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("quantity");

    QTest::newRow("EAN-13 weighed label") << "2700123015008" << 3 << 5 << 2 << 3 << "00123" << "01.500";
    QTest::newRow("code from the first character") << "1234502750" << 1 << 5 << 2 << 3 << "12345" << "02.750";
    QTest::newRow("start 0 reads as 1") << "1234502750" << 0 << 5 << 2 << 3 << "12345" << "02.750";
    QTest::newRow("short label") << "27001" << 3 << 5 << 2 << 3 << "001" << ".";
    QTest::newRow("start past the end") << "2700" << 9 << 5 << 2 << 3 << "" << ".";
    QTest::newRow("no layout") << "2700123015008" << 0 << 0 << 0 << 0 << "" << ".";
}

void TestOrderRoutines::cutLabel()
{
    QFETCH(QString, label);
    QFETCH(int, baslama);
    QFETCH(int, stokkodu);
    QFETCH(int, kilo);
    QFETCH(int, gram);
    QFETCH(QString, code);
    QFETCH(QString, quantity);
    WeighedLabelLayout l;
    l.Baslama = baslama;
    l.stokkodu = stokkodu;
    l.kilo = kilo;
    l.gram = gram;
    // The layout fields are filled one by one from the row before cutting; an all-zero layout
    // yields an empty code.
    const WeighedLabel w = cutWeighedLabel(label, l);
    QCOMPARE(w.code, code);
    QCOMPARE(w.quantity(), quantity);
}

// A scan is cut into 13-character labels. A shorter remainder at the end is dropped, and a
// 12-character scan gives no label at all.
void TestOrderRoutines::twoDimensionalScan_data()
{
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("two labels") << "2700123015008" "2700456002507" << QStringList{"2700123015008", "2700456002507"};
    QTest::newRow("rest dropped") << "2700123015008" "270045600250" << QStringList{"2700123015008"};
    QTest::newRow("too short") << "270012301500" << QStringList{};
}

void TestOrderRoutines::twoDimensionalScan()
{
    QFETCH(QString, scan);
    QFETCH(QStringList, labels);
    QCOMPARE(twoDimensionalLabels(scan), labels);
}

// Blanks and leading zeros are accepted, and a 13-digit barcode comes back as an exact double. A
// sign, letters, an empty text or 16 digits give no number.
void TestOrderRoutines::quickNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");

    QTest::newRow("small") << "12" << true << 12.0;
    QTest::newRow("leading zeros") << "00012" << true << 12.0;
    QTest::newRow("blanks") << " 7 " << true << 7.0;
    QTest::newRow("barcode beyond 32 bits") << "8690000000011" << true << 8690000000011.0;
    QTest::newRow("decimal") << "3.5" << true << 3.5;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("sign") << "-3" << false << 0.0;
    QTest::newRow("too long to be exact") << "1234567890123456" << false << 0.0;
}

void TestOrderRoutines::quickNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> v = quickSaleNumber(text);
    QCOMPARE(v.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*v, value);
}

// The product's four prices are 60, 12.5, 1e6 and 0. Levels 1 to 4 show their price; a price of 0
// shows as "0.00". Any other level keeps the current text, except that a kept "0" also becomes
// "0.00".
void TestOrderRoutines::priceLevel_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fiy");

    QTest::newRow("level 1") << 1.0 << "0" << "60";
    QTest::newRow("level 2") << 2.0 << "0" << "12.5";
    QTest::newRow("level 3") << 3.0 << "0" << "1000000";
    QTest::newRow("level 4 priced 0") << 4.0 << "7" << "0.00";
    QTest::newRow("no level keeps the text") << 0.0 << "7" << "7";
    QTest::newRow("unknown level keeps the text") << 5.0 << "-1" << "-1";
    QTest::newRow("kept 0 becomes 0.00") << 0.0 << "0" << "0.00";
}

void TestOrderRoutines::priceLevel()
{
    QFETCH(double, level);
    QFETCH(QString, current);
    QFETCH(QString, fiy);
    const ProductPrices p{60, 12.5, 1e6, 0};
    QCOMPARE(priceText(p, level, current), fiy);
    // A level the product has no price at shows nothing.
    if (level >= 1 && level <= 4) {
        // A copy with only the chosen level's optional price reset must give empty text, whatever
        // the current text is.
        ProductPrices none = p;
        (level == 1 ? none.SFIYAT : level == 2 ? none.sfiyat2 : level == 3 ? none.sfiyat3 : none.sfiyat4).reset();
        QCOMPARE(priceText(none, level, current), QString());
    }
}

void TestOrderRoutines::scaleReading_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QByteArray>("reading");
    QTest::addColumn<QString>("quantity");

    // The reading stops after 15 bytes ("S 01.250 kg\r\nS "), leaving the rest of the third chunk
    // unread, and its quantity comes out as "01.25".
    QTest::newRow("whole reading in pieces") << QList<QByteArray>{"S ", "01.2", "50 kg\r\nS 01.250 kg"} << true
                                             << QByteArray("S 01.250 kg\r\nS ") << "01.25";
    // The empty chunk ends the reading early, so "ignored" is never read.
    QTest::newRow("pause ends a short reading") << QList<QByteArray>{"  0.50", {}, "ignored"} << true
                                                << QByteArray("  0.50") << "0.50";
    QTest::newRow("silent scale") << QList<QByteArray>{} << true << QByteArray() << "";
    // When the port does not open, nothing is read even though a chunk is queued.
    QTest::newRow("port does not open") << QList<QByteArray>{"  1.000"} << false << QByteArray() << "";
}

void TestOrderRoutines::scaleReading()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(bool, opens);
    QFETCH(QByteArray, reading);
    QFETCH(QString, quantity);
    FedScalePort port;
    port.opens = opens;
    for (const QByteArray &c : chunks)
        port.chunks.enqueue(c);
    const QByteArray got = readScale(port, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(got, reading);
    // The port is asked for exactly once per reading, including in rows where it fails to open.
    QCOMPARE(port.ports, QStringList{QStringLiteral("/dev/ttyUSB0")});
    QCOMPARE(scaleQuantity(got), quantity);
}

// The master side of a pseudo-terminal plays the scale, while the real serial port class opens the
// slave path by name.
void TestOrderRoutines::serialScaleOnPseudoTerminal()
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. grantpt
    // and unlockpt must both succeed before the slave side can be opened.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        QSKIP("no pseudo-terminals on this machine");
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    // The scale answers once the port is set up, in two bursts.
    const QByteArray sent("S 02.345 kg\r\nS 02.345 kg\r\n");
    // The scale thread gets the descriptor and its own copy of the bytes. It waits 150 ms, writes
    // the first 6 bytes, waits 50 ms more, then writes the rest, so the reading has to span two
    // bursts within the 1000 time-out.
    std::thread scale([master, sent] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        (void)::write(master, sent.constData(), 6);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        (void)::write(master, sent.constData() + 6, sent.size() - 6);
    });
    SerialScalePort port;
    const QByteArray got = readScale(port, slave, kScaleReadingLength, 1000);
    // The thread is joined before the master is closed, so its writes never reach a closed
    // descriptor.
    scale.join();
    ::close(master);
    // Only the first kScaleReadingLength bytes of the two bursts count, and "02.345" reads as
    // quantity "02.34".
    QCOMPARE(got, sent.left(kScaleReadingLength));
    QCOMPARE(scaleQuantity(got), QStringLiteral("02.34"));
}

// The runner needs no GUI. Including the moc output here is needed because the Q_OBJECT test class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TestOrderRoutines)
#include "tst_order_routines.moc"
