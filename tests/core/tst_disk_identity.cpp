/*
 * Checks the disk-based terminal identity code in two layers: byte-level helpers that swap ATA
 * IDENTIFY words, decode hex serials, trim control characters, validate IDENTIFY blocks and read
 * VPD page 0x80, and then physicalDisks and readTerminalIdentity run against fake sysfs trees.
 * fixture loads binary IDENTIFY blocks from the test data folder, and writeTree lays a Files map
 * out in a QTemporaryDir before each lookup. Device access goes through the queryDevice callback
 * of DiskIdentitySources, so each identitySources row chooses what IDENTIFY and INQUIRY answer
 * without opening a device node. deviceQueryRefusesWhatIsNoDisk and thisMachine are the slots that
 * look at the real system's paths.
 */
#include "core/platform/disk_identity.h"
#include "support/test_data_dir.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

using namespace jux;

namespace {

// Files of a fake sysfs tree: path below the root -> content.
using Files = QMap<QString, QByteArray>;

// Reads a binary fixture from the identity folder below testDataDir. A missing or unreadable file
// stops the whole run with qFatal, so a row never compares against an empty array.
QByteArray fixture(const QString &name)
{
    QFile file(testDataDir() + QStringLiteral("/core/fixtures/identity/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// A VPD page 0x80 as sysfs's vpd_pg80 and INQUIRY carry it.
QByteArray vpdPage(const QByteArray &serial)
{
    // The explicit length 3 keeps the zero bytes, which the plain C-string constructor would stop
    // at: peripheral byte zero, page code 0x80, and a zero high byte of the page length.
    QByteArray page("\x00\x80\x00", 3);
    // The low length byte is the serial's size, so a 12-byte serial gives a 16-byte page whose
    // length byte reads 12.
    page.append(char(serial.size()));
    return page + serial;
}

// Keys ending in '/' become empty folders, and other keys become files whose parent folders are
// made first. Returns false on the first folder or file that cannot be made or fully written, and
// leaves whatever was created before it in place.
bool writeTree(const QString &root, const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        // A trailing slash marks an entry that must exist but holds nothing the code reads, such
        // as a device/ link.
        if (it.key().endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(path))
                return false;
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        QFile file(path);
        // A short write counts as a failure, so a row never runs against a truncated file.
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

} // namespace

// Each slot ending in _data feeds the slot of the same name one row at a time through QFETCH.
class TestDiskIdentity : public QObject
{
    Q_OBJECT

private slots:
    void swapIdentifyWords();
    void decodeSerialNumber_data();
    void decodeSerialNumber();
    void trimControlChars_data();
    void trimControlChars();
    void identifyBlockCheck_data();
    void identifyBlockCheck();
    void serialFromIdentifyFixtures_data();
    void serialFromIdentifyFixtures();
    void unitSerialFromVpdPage_data();
    void unitSerialFromVpdPage();
    void diskOrder_data();
    void diskOrder();
    void identitySources_data();
    void identitySources();
    void givenIdentifier_data();
    void givenIdentifier();
    void deviceQueryRefusesWhatIsNoDisk_data();
    void deviceQueryRefusesWhatIsNoDisk();
    void thisMachine();
};

// The fixture holds its text fields in wire order, with the two bytes of each 16-bit word
// exchanged. The swap must put the serial (bytes 20 to 39), firmware (46 to 53) and model (54 to
// 93) into reading order and leave the numeric words untouched.
void TestDiskIdentity::swapIdentifyWords()
{
    const QByteArray wire = fixture(QStringLiteral("identify_padded_serial.bin"));
    const QByteArray swapped = SwapIdentifyWords(wire);

    // The zeros and blanks around the serial survive the swap; trimming them is
    // serialFromIdentify's job.
    QCOMPARE(swapped.mid(20, 20), QByteArray("\0  JX-9A8B7C6D5E \0\0\0", 20));
    QCOMPARE(swapped.mid(46, 8), QByteArray("1.0A    "));
    QCOMPARE(swapped.mid(54, 40), QByteArray("JUXTEST SSD 128GB").leftJustified(40, ' '));
    // Words 20 to 22 (buffer type, size, ECC) and everything past the model
    // are numbers and must keep their byte order.
    QCOMPARE(swapped.left(20), wire.left(20));
    QCOMPARE(swapped.mid(40, 6), wire.mid(40, 6));
    QCOMPARE(swapped.mid(94), wire.mid(94));
    // The swap is its own inverse, so swapping the result again must give back the wire bytes.
    QCOMPARE(SwapIdentifyWords(swapped), wire);

    // 60 bytes end inside the model field, which runs to byte 93, so the block is returned as it
    // came instead of being swapped in part.
    const QByteArray tooShort(60, 'x');
    QCOMPARE(SwapIdentifyWords(tooShort), tooShort);
}

// DecodeSerialNumber reads its source in one of two ways. Text made only of hex digits is decoded
// two digits to a byte and the bytes are then swapped in pairs. Anything else is copied as text.
// Either way the result is exactly 20 bytes, cut or padded with zero bytes.
void TestDiskIdentity::decodeSerialNumber_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("serial"); // the 20 bytes

    // Pads with zero bytes up to 20. Every input given to it here is at most 20 bytes long.
    const auto padded = [](const QByteArray &bytes) { return bytes + QByteArray(20 - bytes.size(), '\0'); };

    // Digits 0 to 9 alone still count as hex, so this source is decoded rather than kept as text.
    // The two decoded bytes appear swapped in the expected value.
    QTest::newRow("decimal digits are hex too") << QByteArray("3953") << padded("S9");
    QTest::newRow("either letter case") << QByteArray("4a584142") << padded("XJBA");
    QTest::newRow("empty source") << QByteArray() << padded({});
    // The raw IDENTIFY serial words as hex text, as older Windows drivers
    // reported them: decoding and swapping gives the serial in reading order.
    QTest::newRow("IDENTIFY words as hex")
        << QByteArray("2020202057202d44435734433145333235343736") << QByteArray("     WD-WCC4E1234567");
    // Only the first 40 digits are decoded. The expected bytes show each decoded pair reversed, so
    // the first pair reads "21".
    QTest::newRow("more than 40 digits: first 20 bytes")
        << QByteArray("3132333435363738393031323334353637383930414243") << QByteArray("21436587092143658709");
    // The last digit is the high half; the terminating zero makes the low
    // half, 0 - '0', and the byte is kept to 8 bits: 0x50 - 48 = 0x20.
    QTest::newRow("odd length") << QByteArray("395") << padded(" 9");
    // The same arithmetic as the row above, with a letter as the high half: 0xA0 - 48 = 0x70,
    // which is 'p'.
    QTest::newRow("odd length, letter last") << QByteArray("39a") << padded("p9");
    // The source ends at the first zero byte, so the letters after it never take part in the hex
    // check.
    QTest::newRow("stops at the first zero byte") << QByteArray("3953\0zz", 7) << padded("S9");
    QTest::newRow("text kept as it is") << QByteArray("WD-WCC4E1234567") << padded("WD-WCC4E1234567");
    // A blank is no hex digit, so the whole source is kept as text with its blanks; trimming is
    // left to the caller.
    QTest::newRow("a blank makes it text") << QByteArray("  3953") << padded("  3953");
    QTest::newRow("long text: first 20") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                                         << QByteArray("ABCDEFGHIJKLMNOPQRST");
}

// The expected column's size is checked first, so a malformed row fails on its own instead of
// showing up as a decode mismatch.
void TestDiskIdentity::decodeSerialNumber()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, serial);
    QCOMPARE(serial.size(), 20);
    // As hex, so that a failure shows the zero bytes.
    QCOMPARE(DecodeSerialNumber(source).toHex(' '), serial.toHex(' '));
}

// TrimControlChars removes characters with codes below 33 (controls, the zero character and the
// blank) only at the two ends. Everything in between stays, and so does every code from 33 upward,
// non-ASCII letters included.
void TestDiskIdentity::trimControlChars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");

    // The explicit length 12 keeps the zero characters, which fromLatin1 without a size would stop
    // at.
    QTest::newRow("blanks and zeros on both sides")
        << QString::fromLatin1("\0 \0  S9X \0\0", 12) << QStringLiteral("S9X");
    // A string of blanks only trims down to the empty QString, just as empty input does.
    QTest::newRow("all blank") << QStringLiteral("                    ") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("controls inside stay") << QString::fromLatin1(" A\0B\tC ", 7)
                                          << QString::fromLatin1("A\0B\tC", 5);
    QTest::newRow("every code below 33 at the ends") << QStringLiteral("\x01\x1f\n\r\t AB \x1f") << QStringLiteral("AB");
    QTest::newRow("code 33 and above stay") << QStringLiteral("!AB~") << QStringLiteral("!AB~");
    // These letters have codes far above 33, so only the blanks around them go.
    QTest::newRow("letters beyond ASCII stay") << QStringLiteral(" İŞ ") << QStringLiteral("İŞ");
}

void TestDiskIdentity::trimControlChars()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(TrimControlChars(text), trimmed);
}

// isIdentifyBlock accepts only blocks of 512 bytes. A block that carries the checksum signature
// must also have a matching checksum. The unsigned fixture is still accepted after a bit flip,
// which shows that a block without the signature is not checked at all.
void TestDiskIdentity::identifyBlockCheck_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("valid");

    const QByteArray signed_ = fixture(QStringLiteral("identify_padded_serial.bin"));
    QByteArray corrupted = signed_;
    // Flipping the lowest bit of a single byte is enough to break the signed fixture's checksum.
    corrupted[100] = char(corrupted[100] ^ 0x01);
    QByteArray unsignedChanged = fixture(QStringLiteral("identify_blank_serial.bin"));
    unsignedChanged[100] = char(unsignedChanged[100] ^ 0x01);

    QTest::newRow("signed, checksum right") << signed_ << true;
    QTest::newRow("signed, one bit changed") << corrupted << false;
    QTest::newRow("no signature, nothing to check") << unsignedChanged << true;
    QTest::newRow("all zero") << QByteArray(512, '\0') << false;
    // One byte short of the 512 bytes the check requires, so the block is refused even though its
    // signed content is intact.
    QTest::newRow("short") << signed_.left(511) << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void TestDiskIdentity::identifyBlockCheck()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, valid);
    QCOMPARE(isIdentifyBlock(block), valid);
}

// serialFromIdentify takes the 20-byte serial field of a wire-order block, puts it in reading
// order and trims the blanks and zeros around it. A field of blanks only yields the empty string.
void TestDiskIdentity::serialFromIdentifyFixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("serial");

    QTest::newRow("padded with blanks and zeros") << QStringLiteral("identify_padded_serial.bin")
                                                  << QStringLiteral("JX-9A8B7C6D5E");
    QTest::newRow("all blank") << QStringLiteral("identify_blank_serial.bin") << QString();
}

void TestDiskIdentity::serialFromIdentifyFixtures()
{
    QFETCH(QString, file);
    QFETCH(QString, serial);
    QCOMPARE(serialFromIdentify(fixture(file)), serial);
}

// unitSerialFromVpdPage returns the bytes after the 4-byte header, untrimmed, and only for page
// code 0x80. Another page code, a zero length or fewer than 4 bytes give an empty array.
void TestDiskIdentity::unitSerialFromVpdPage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("serial");

    // The blanks are kept; trimming belongs to the caller.
    QTest::newRow("page 0x80") << vpdPage("  Z1X2C3V4  ") << QByteArray("  Z1X2C3V4  ");
    // The length byte says 0x10, but only two bytes follow the header, so the result is cut to the
    // data that is there.
    QTest::newRow("length past the data") << QByteArray("\x00\x80\x00\x10" "AB", 6) << QByteArray("AB");
    QTest::newRow("other page") << QByteArray("\x00\x83\x00\x02" "AB", 6) << QByteArray();
    QTest::newRow("header only, empty serial") << QByteArray("\x00\x80\x00\x00", 4) << QByteArray();
    QTest::newRow("shorter than a header") << QByteArray("\x00\x80", 2) << QByteArray();
}

void TestDiskIdentity::unitSerialFromVpdPage()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, serial);
    QCOMPARE(jux::unitSerialFromVpdPage(page), serial);
}

// Each entry names a folder below block/, optionally with a flag after a colon, and diskOrder
// turns the entries into a tree. physicalDisks keeps disks that have a device link and are neither
// removable nor hidden. It leaves out the kernel devices of the first row and sorts the rest by
// kind (sd, nvme, vd, xvd, mmcblk) and then by number.
void TestDiskIdentity::diskOrder_data()
{
    QTest::addColumn<QStringList>("entries"); // name, or name:flag (nodevice, removable, hidden)
    QTest::addColumn<QStringList>("disks");

    QTest::newRow("kernel devices left out")
        << QStringList {QStringLiteral("loop0"), QStringLiteral("ram0"), QStringLiteral("zram0"), QStringLiteral("dm-0"),
                        QStringLiteral("sr0"), QStringLiteral("md127"), QStringLiteral("nbd0"), QStringLiteral("vda")}
        << QStringList {QStringLiteral("vda")};
    // Within sd the suffix sorts by length first and then by letter (sdb, sdz, sdaa). nvme numbers
    // compare by value, so nvme2n1 comes before nvme10n1.
    QTest::newRow("kinds in order, numbers by value")
        << QStringList {QStringLiteral("vda"), QStringLiteral("nvme10n1"), QStringLiteral("nvme2n1"),
                        QStringLiteral("sdaa"), QStringLiteral("sdz"), QStringLiteral("sdb"), QStringLiteral("mmcblk0"),
                        QStringLiteral("xvda")}
        << QStringList {QStringLiteral("sdb"), QStringLiteral("sdz"), QStringLiteral("sdaa"), QStringLiteral("nvme2n1"),
                        QStringLiteral("nvme10n1"), QStringLiteral("vda"), QStringLiteral("xvda"), QStringLiteral("mmcblk0")};
    // The hidden entry is dropped even though it has a device link.
    QTest::newRow("removable, hidden and deviceless disks left out")
        << QStringList {QStringLiteral("sda:removable"), QStringLiteral("sdb"), QStringLiteral("nvme0c0n1:hidden"),
                        QStringLiteral("nvme0n1"), QStringLiteral("sdc:nodevice")}
        << QStringList {QStringLiteral("sdb"), QStringLiteral("nvme0n1")};
    // The boot and rpmb areas show up as block entries of their own beside mmcblk0; only the disk
    // itself is kept.
    QTest::newRow("eMMC areas beside the disk left out")
        << QStringList {QStringLiteral("mmcblk0boot0"), QStringLiteral("mmcblk0rpmb"), QStringLiteral("mmcblk0")}
        << QStringList {QStringLiteral("mmcblk0")};
    // With no entries, no block folder is written at all, and physicalDisks must return an empty
    // list instead of failing.
    QTest::newRow("no block folder") << QStringList {} << QStringList {};
}

// Every entry gets a removable file that reads 1 only for the removable flag, a hidden file only
// for the hidden flag, and an empty device/ folder unless the flag is nodevice. The resulting list
// is then compared in order.
void TestDiskIdentity::diskOrder()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, disks);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    Files files;
    for (const QString &entry : entries) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        const QString flag = entry.section(QLatin1Char(':'), 1);
        const QString dir = QStringLiteral("block/") + name + QLatin1Char('/');
        files[dir + QStringLiteral("removable")] = flag == QLatin1String("removable") ? "1\n" : "0\n";
        if (flag == QLatin1String("hidden"))
            files[dir + QStringLiteral("hidden")] = "1\n";
        if (flag != QLatin1String("nodevice"))
            files[dir + QStringLiteral("device/")] = {};
    }
    QVERIFY(writeTree(root.path(), files));
    QCOMPARE(physicalDisks(root.path()), disks);
}

// Each row gives a tree, the fixture that answers IDENTIFY (empty means no answer) and the INQUIRY
// serial, and expects an identifier, source and disk. An IDENTIFY answer decides, even when blank.
// With the ATA vendor, page 0x80 or INQUIRY is taken as trimmed text. Other vendors' unit serials
// are hex-decoded when they are all hex. NVMe and virtio disks use their serial files. The first
// 20 characters of machine-id come next, and otherwise the result is None.
void TestDiskIdentity::identitySources_data()
{
    QTest::addColumn<Files>("tree");
    QTest::addColumn<QString>("identifyFile"); // what the device node answers to IDENTIFY
    QTest::addColumn<QByteArray>("inquirySerial"); // and to INQUIRY page 0x80
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("disk");

    // fromMachineId is the first 20 characters of this content, with the newline and the rest
    // dropped.
    const QByteArray machineId = "3d1219c7c4c5404aaa1f6d2a48adfda4\n";
    const QString fromMachineId = QStringLiteral("3d1219c7c4c5404aaa1f");
    const QString noDevice;
    const QByteArray noInquiry;

    QTest::newRow("IDENTIFY answered: its serial, whatever sysfs says")
        << Files {{"block/sda/device/vendor", "ATA     \n"}, {"block/sda/device/vpd_pg80", vpdPage("OTHER")},
                  {"machine-id", machineId}}
        << QStringLiteral("identify_padded_serial.bin") << noInquiry << QStringLiteral("JX-9A8B7C6D5E")
        << int(IdentitySource::AtaIdentify) << QStringLiteral("sda");
    // A blank IDENTIFY serial gives an empty identifier with the AtaIdentify source; the
    // machine-id in the tree is not used.
    QTest::newRow("IDENTIFY with a blank serial: empty, no fallback")
        << Files {{"block/sda/device/vendor", "ATA     \n"}, {"machine-id", machineId}}
        << QStringLiteral("identify_blank_serial.bin") << noInquiry << QString() << int(IdentitySource::AtaIdentify)
        << QStringLiteral("sda");
    // libata's page holds the IDENTIFY field itself; decoding this all-hex
    // serial as a descriptor would give another text than SMART did.
    QTest::newRow("libata page without access to the device")
        << Files {{"block/sda/device/vendor", "ATA     \n"},
                  {"block/sda/device/vpd_pg80", vpdPage("0123456789ABCDEF0123")}}
        << noDevice << noInquiry << QStringLiteral("0123456789ABCDEF0123") << int(IdentitySource::AtaUnitSerial)
        << QStringLiteral("sda");
    // With no page in sysfs and no IDENTIFY answer, the INQUIRY serial is used. Its leading blanks
    // are trimmed and it is kept as text, not hex-decoded.
    QTest::newRow("libata page read by INQUIRY")
        << Files {{"block/sda/device/vendor", "ATA     \n"}} << noDevice << QByteArray("     WD-WCC4E1234567")
        << QStringLiteral("WD-WCC4E1234567") << int(IdentitySource::AtaUnitSerial) << QStringLiteral("sda");
    // A vendor other than ATA takes the ScsiUnitSerial path, where an all-hex serial goes through
    // the same decoding as decodeSerialNumber's first row.
    QTest::newRow("SCSI unit serial of hex digits decoded")
        << Files {{"block/sda/device/vendor", "QEMU    \n"}, {"block/sda/device/vpd_pg80", vpdPage("3953")}}
        << noDevice << noInquiry << QStringLiteral("S9") << int(IdentitySource::ScsiUnitSerial)
        << QStringLiteral("sda");
    QTest::newRow("SCSI unit serial text kept, trimmed")
        << Files {{"block/sda/device/vendor", "SEAGATE \n"}, {"block/sda/device/vpd_pg80", vpdPage("  Z1X2C3V4    ")}}
        << noDevice << noInquiry << QStringLiteral("Z1X2C3V4") << int(IdentitySource::ScsiUnitSerial)
        << QStringLiteral("sda");
    // 24 characters are cut to the 20 the identifier keeps.
    QTest::newRow("SCSI unit serial longer than 20 cut")
        << Files {{"block/sda/device/vendor", "SEAGATE \n"},
                  {"block/sda/device/vpd_pg80", vpdPage("ABCDEFGHIJKLMNOPQRSTUVWX")}}
        << noDevice << noInquiry << QStringLiteral("ABCDEFGHIJKLMNOPQRST") << int(IdentitySource::ScsiUnitSerial)
        << QStringLiteral("sda");
    // The page holds 128 hex digits followed by two letters. The decoded result shows that the
    // letters after the 128th character do not turn the serial into text.
    QTest::newRow("only 128 characters of a unit serial decide that it is hex")
        << Files {{"block/sda/device/vendor", "QEMU    \n"}, {"block/sda/device/vpd_pg80", vpdPage(QByteArray("3953").repeated(32) + "ZZ")}}
        << noDevice << noInquiry << QStringLiteral("S9S9S9S9S9S9S9S9S9S9") << int(IdentitySource::ScsiUnitSerial)
        << QStringLiteral("sda");
    QTest::newRow("SCSI unit serial by INQUIRY when sysfs has no page")
        << Files {{"block/sda/device/vendor", "QEMU    \n"}} << noDevice << QByteArray("4a58")
        << QStringLiteral("XJ") << int(IdentitySource::ScsiUnitSerial) << QStringLiteral("sda");
    QTest::newRow("NVMe controller serial, padding trimmed")
        << Files {{"block/nvme0n1/device/serial", "S4EWNX0R123456A     \n"}} << noDevice << noInquiry
        << QStringLiteral("S4EWNX0R123456A") << int(IdentitySource::NvmeSerial) << QStringLiteral("nvme0n1");
    // With only an empty device/ folder, the serial comes from the controller folder below
    // class/nvme that matches the disk's name up to its namespace part.
    QTest::newRow("NVMe serial from the controller class")
        << Files {{"block/nvme1n1/device/", {}}, {"class/nvme/nvme1/serial", "BTNH012345AB        \n"}}
        << noDevice << noInquiry << QStringLiteral("BTNH012345AB") << int(IdentitySource::NvmeSerial)
        << QStringLiteral("nvme1n1");
    QTest::newRow("virtio serial")
        << Files {{"block/vda/device/", {}}, {"block/vda/serial", "overlayblk"}, {"machine-id", machineId}}
        << noDevice << noInquiry << QStringLiteral("overlayblk") << int(IdentitySource::VirtioSerial)
        << QStringLiteral("vda");
    // An empty virtio serial falls through to the machine id, and disk stays empty because no disk
    // supplied the identifier.
    QTest::newRow("virtual disk without serial: machine id")
        << Files {{"block/vda/device/", {}}, {"block/vda/serial", ""}, {"machine-id", machineId}} << noDevice
        << noInquiry << fromMachineId << int(IdentitySource::MachineId) << QString();
    // sda is the first disk and has nothing usable; sdb's page is never consulted, so the machine
    // id wins.
    QTest::newRow("first disk only: the second disk's serial is not borrowed")
        << Files {{"block/sda/device/vendor", "QEMU    \n"}, {"block/sdb/device/vpd_pg80", vpdPage("SECOND")},
                  {"machine-id", machineId}}
        << noDevice << noInquiry << fromMachineId << int(IdentitySource::MachineId) << QString();
    QTest::newRow("no disk: machine id") << Files {{"machine-id", machineId}} << noDevice << noInquiry
                                         << fromMachineId << int(IdentitySource::MachineId) << QString();
    // No disk and no machine-id file give an empty identifier with source None.
    QTest::newRow("nothing at all: empty") << Files {} << noDevice << noInquiry << QString()
                                           << int(IdentitySource::None) << QString();
}

// All three roots point into the temporary tree. The replaced queryDevice records each path it is
// asked for and answers with the row's fixture and INQUIRY bytes, so no device node is opened.
void TestDiskIdentity::identitySources()
{
    QFETCH(Files, tree);
    QFETCH(QString, identifyFile);
    QFETCH(QByteArray, inquirySerial);
    QFETCH(QString, identifier);
    QFETCH(int, source);
    QFETCH(QString, disk);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(writeTree(root.path(), tree));

    DiskIdentitySources sources;
    sources.sysRoot = root.path();
    sources.machineIdPath = root.filePath(QStringLiteral("machine-id"));
    sources.devRoot = root.filePath(QStringLiteral("dev"));
    QStringList asked;
    // Captures by reference; sources is local, so the lambda does not outlive the captured
    // variables.
    sources.queryDevice = [&](const QString &devicePath) {
        asked.append(devicePath);
        DiskDeviceAnswers answers;
        if (!identifyFile.isEmpty())
            answers.identify = fixture(identifyFile);
        answers.unitSerial = inquirySerial;
        return answers;
    };

    const TerminalIdentity identity = readTerminalIdentity(sources);
    QCOMPARE(identity.identifier, identifier);
    QCOMPARE(int(identity.source), source);
    QCOMPARE(identity.disk, disk);
    // terminalIdentifier must give the same text as the identity's identifier.
    QCOMPARE(terminalIdentifier(sources), identifier);
    // Only the first disk's node is ever asked.
    for (const QString &path : std::as_const(asked))
        QCOMPARE(path, sources.devRoot + QStringLiteral("/") + physicalDisks(root.path()).value(0));
}

// JUXPOS_TERMINAL gives terminals copied from one disk image (or two
// programs on one machine) identities of their own; blank, it is not there.
void TestDiskIdentity::givenIdentifier_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("source");
    // The blanks and the newline around a given identifier are trimmed.
    QTest::newRow("given") << QStringLiteral(" KASA-2\n") << QStringLiteral("KASA-2") << int(IdentitySource::Given);
    QTest::newRow("not given") << QString() << QStringLiteral("3d1219c7c4c5404aaa1f") << int(IdentitySource::MachineId);
    QTest::newRow("blank") << QStringLiteral("   ") << QStringLiteral("3d1219c7c4c5404aaa1f") << int(IdentitySource::MachineId);
    // A given identifier is cut to 80 characters, not to the 20 that disk serials get.
    QTest::newRow("wider than a terminal row") << QString(90, u'K') << QString(80, u'K') << int(IdentitySource::Given);
}

// The tree holds only machine-id, so whenever the given text is blank or missing, the result must
// fall back to MachineId.
void TestDiskIdentity::givenIdentifier()
{
    QFETCH(QString, given);
    QFETCH(QString, identifier);
    QFETCH(int, source);
    QTemporaryDir root;
    QVERIFY(writeTree(root.path(), Files{{"machine-id", "3d1219c7c4c5404aaa1f6d2a48adfda4\n"}}));
    DiskIdentitySources sources;
    sources.sysRoot = root.path();
    sources.machineIdPath = root.filePath(QStringLiteral("machine-id"));
    sources.devRoot = root.filePath(QStringLiteral("dev"));
    sources.givenIdentifier = given;
    const TerminalIdentity identity = readTerminalIdentity(sources);
    QCOMPARE(identity.identifier, identifier);
    QCOMPARE(int(identity.source), source);
}

// Each path names something that is not a block device: a missing path, a character device, a
// regular file and a folder. queryDiskDevice must return both answers empty for every one of them.
void TestDiskIdentity::deviceQueryRefusesWhatIsNoDisk_data()
{
    QTest::addColumn<QString>("path");

    QTest::newRow("missing") << QStringLiteral("/nonexistent/sda");
    QTest::newRow("character device") << QStringLiteral("/dev/null");
    QTest::newRow("regular file") << testDataDir() + QStringLiteral("/core/fixtures/identity/identify_padded_serial.bin");
    QTest::newRow("folder") << QDir::tempPath();
}

void TestDiskIdentity::deviceQueryRefusesWhatIsNoDisk()
{
    QFETCH(QString, path);
    const DiskDeviceAnswers answers = queryDiskDevice(path);
    QVERIFY(answers.identify.isEmpty());
    QVERIFY(answers.unitSerial.isEmpty());
}

void TestDiskIdentity::thisMachine()
{
    // Whatever this machine offers, reading twice gives the same identifier,
    // which must fit the 20 characters of a terminal row's key.
    const TerminalIdentity first = readTerminalIdentity();
    const TerminalIdentity second = readTerminalIdentity();
    // Logs the identifier and its source, since the values depend on the machine running the test.
    qInfo().noquote() << "terminal identifier" << first.identifier << "from" << first.sourceText();
    QCOMPARE(second.identifier, first.identifier);
    QCOMPARE(int(second.source), int(first.source));
    QVERIFY(first.identifier.size() <= 20);
    // An identifier is empty exactly when no source gave one.
    QCOMPARE(first.identifier.isEmpty(), first.source == IdentitySource::None);
    // No control character or blank may remain at either end.
    QCOMPARE(TrimControlChars(first.identifier), first.identifier);
}

QTEST_GUILESS_MAIN(TestDiskIdentity)
#include "tst_disk_identity.moc"
