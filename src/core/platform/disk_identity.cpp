#include "core/platform/disk_identity.h"

#include "core/text/code_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace jux {

namespace {

constexpr int kSerialLength = 20;
constexpr int kSerialOffset = 20; // bytes 20..39: words 10..19
constexpr int kIdentifySize = 512;
constexpr int kDescriptorSerialLimit = 128;

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value a character stands for as half of a byte. Anything that is not
// a letter goes through "code minus '0'", the terminating zero of an odd
// length source included (it gives -48); the caller keeps the byte to 8 bits.
int halfValue(char c)
{
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return c - '0';
}

QString bytesToText(const QByteArray &bytes)
{
    // Terminals ran Turkish Windows, whose ANSI code page is 1254; in it a
    // zero byte is a character of code 0, which the trim removes at the ends.
    return fromPrinterBytes(bytes);
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A sysfs text attribute without the newline the kernel adds. The padding
// the device reported is kept: the hex test of DecodeSerialNumber must see
// the text exactly as a storage descriptor would have carried it.
QByteArray readAttribute(const QString &path)
{
    QByteArray value = readWhole(path);
    if (value.endsWith('\n'))
        value.chop(1);
    return value;
}

bool attributeIsOne(const QString &path)
{
    return readAttribute(path).trimmed() == "1";
}

int kindRank(const QString &name)
{
    static const QRegularExpression kinds[] = {
        QRegularExpression(QStringLiteral("^hd[a-z]+$")),
        QRegularExpression(QStringLiteral("^sd[a-z]+$")),
        QRegularExpression(QStringLiteral("^nvme\\d+n\\d+$")),
        QRegularExpression(QStringLiteral("^vd[a-z]+$")),
        QRegularExpression(QStringLiteral("^xvd[a-z]+$")),
    };
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        if (kinds[i].match(name).hasMatch())
            return i;
    }
    return int(std::size(kinds));
}

// Runs of digits compare by value, runs of letters shorter first, so that
// sdz < sdaa and nvme2n1 < nvme10n1 as the kernel numbers them.
bool naturalLess(const QString &a, const QString &b)
{
    static const QRegularExpression run(QStringLiteral("\\d+|\\D+"));
    auto ia = run.globalMatch(a);
    auto ib = run.globalMatch(b);
    while (ia.hasNext() && ib.hasNext()) {
        const QString ra = ia.next().captured();
        const QString rb = ib.next().captured();
        const bool da = ra.front().isDigit();
        const bool db = rb.front().isDigit();
        if (da && db) {
            const qulonglong va = ra.toULongLong();
            const qulonglong vb = rb.toULongLong();
            if (va != vb)
                return va < vb;
        } else if (da != db) {
            return da;
        } else if (ra.size() != rb.size()) {
            return ra.size() < rb.size();
        } else if (ra != rb) {
            return ra < rb;
        }
    }
    return !ia.hasNext() && ib.hasNext();
}

bool isSkippedName(const QString &name)
{
    static const QStringList prefixes = {
        QStringLiteral("loop"), QStringLiteral("ram"), QStringLiteral("zram"), QStringLiteral("dm-"),
        QStringLiteral("sr"),   QStringLiteral("md"),  QStringLiteral("nbd"),  QStringLiteral("fd"),
    };
    // eMMC boot and replay-protected areas appear beside the disk itself.
    static const QRegularExpression mmcArea(QStringLiteral("^mmcblk\\d+(boot\\d+|rpmb)$"));
    for (const QString &prefix : prefixes) {
        if (name.startsWith(prefix))
            return true;
    }
    return mmcArea.match(name).hasMatch();
}

QByteArray nvmeControllerSerial(const QString &sysRoot, const QString &disk)
{
    const QByteArray viaDisk = readAttribute(sysRoot + QStringLiteral("/block/") + disk + QStringLiteral("/device/serial"));
    if (!viaDisk.isEmpty())
        return viaDisk;
    // A multipath namespace head has no controller of its own under the
    // disk; the controller of the same number answers for it.
    static const QRegularExpression controller(QStringLiteral("^nvme(\\d+)n\\d+$"));
    const auto m = controller.match(disk);
    if (!m.hasMatch())
        return {};
    return readAttribute(sysRoot + QStringLiteral("/class/nvme/nvme") + m.captured(1) + QStringLiteral("/serial"));
}

bool readDiskIdentity(const QString &disk, const DiskIdentitySources &sources, TerminalIdentity &out)
{
    const QString block = sources.sysRoot + QStringLiteral("/block/") + disk;
    auto found = [&](IdentitySource source, const QString &identifier) {
        out.identifier = identifier;
        out.source = source;
        out.disk = disk;
        return true;
    };

    const DiskDeviceAnswers answers =
        sources.queryDevice ? sources.queryDevice(sources.devRoot + QLatin1Char('/') + disk) : DiskDeviceAnswers {};

    // The disk answered IDENTIFY: what the terminal read on Windows with
    // SMART IDENTIFY, kept even when the disk reports a blank serial.
    if (isIdentifyBlock(answers.identify))
        return found(IdentitySource::AtaIdentify, serialFromIdentify(answers.identify));

    QByteArray unitSerial = unitSerialFromVpdPage(readWhole(block + QStringLiteral("/device/vpd_pg80")));
    if (unitSerial.isEmpty())
        unitSerial = answers.unitSerial;

    // Without access to the device node, a disk behind libata still gives
    // its IDENTIFY serial field: libata builds page 0x80 from it, in
    // reading order. Taking it as a descriptor serial would decode an
    // all-hex serial that Windows read plainly.
    if (!unitSerial.isEmpty() && readAttribute(block + QStringLiteral("/device/vendor")).trimmed() == "ATA")
        return found(IdentitySource::AtaUnitSerial, serialFromField(unitSerial));

    if (disk.startsWith(QStringLiteral("nvme"))) {
        const QByteArray serial = nvmeControllerSerial(sources.sysRoot, disk);
        if (!serial.isEmpty())
            return found(IdentitySource::NvmeSerial, serialFromDescriptor(serial));
    }

    if (!unitSerial.isEmpty())
        return found(IdentitySource::ScsiUnitSerial, serialFromDescriptor(unitSerial));

    // virtio-blk keeps its serial beside the disk; the Windows virtio driver
    // hands the same text out as the unit serial.
    const QByteArray virtioSerial = readAttribute(block + QStringLiteral("/serial"));
    if (!virtioSerial.isEmpty())
        return found(IdentitySource::VirtioSerial, serialFromDescriptor(virtioSerial));

    return false;
}

} // namespace

QByteArray SwapIdentifyWords(QByteArray block)
{
    constexpr int lastByteSwapped = 2 * 46 + 1;
    if (block.size() <= lastByteSwapped)
        return block;
    auto swapWords = [&block](int first, int last) {
        for (int word = first; word <= last; ++word)
            std::swap(block[2 * word], block[2 * word + 1]);
    };
    swapWords(10, 19);
    swapWords(23, 46);
    return block;
}

QByteArray DecodeSerialNumber(const QByteArray &source)
{
    const qsizetype end = source.indexOf('\0');
    const QByteArray text = end < 0 ? source : source.left(end);
    QByteArray serial(kSerialLength, '\0');

    if (!std::all_of(text.begin(), text.end(), isHexDigit)) {
        std::copy_n(text.constData(), std::min<qsizetype>(text.size(), kSerialLength), serial.data());
        return serial;
    }

    for (qsizetype pos = 0, k = 0; pos < text.size() && k < kSerialLength; pos += 2, ++k) {
        const char high = text[pos];
        const char low = pos + 1 < text.size() ? text[pos + 1] : '\0';
        serial[k] = char((halfValue(high) * 16 + halfValue(low)) & 0xff);
    }
    for (int i = 0; i + 1 < kSerialLength; i += 2)
        std::swap(serial[i], serial[i + 1]);
    return serial;
}

QString TrimControlChars(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() < 33)
        ++first;
    while (last > first && text[last - 1].unicode() < 33)
        --last;
    return text.mid(first, last - first);
}

bool isIdentifyBlock(const QByteArray &block)
{
    if (block.size() != kIdentifySize)
        return false;
    if (std::all_of(block.begin(), block.end(), [](char c) { return c == 0; }))
        return false;
    // Word 255: signature A5 in the low byte, then a checksum byte that
    // makes all 512 bytes sum to zero. Without the signature there is
    // nothing to check.
    if (static_cast<unsigned char>(block[510]) != 0xa5)
        return true;
    unsigned char sum = 0;
    for (char c : block)
        sum += static_cast<unsigned char>(c);
    return sum == 0;
}

QString serialFromIdentify(const QByteArray &identifyBlock)
{
    if (identifyBlock.size() < kSerialOffset + kSerialLength)
        return {};
    return serialFromField(SwapIdentifyWords(identifyBlock).mid(kSerialOffset, kSerialLength));
}

QString serialFromDescriptor(const QByteArray &descriptorSerial)
{
    // Windows read at most 128 characters of the descriptor's serial, so
    // only those decide whether it is hex.
    return TrimControlChars(bytesToText(DecodeSerialNumber(descriptorSerial.left(kDescriptorSerialLimit))));
}

QString serialFromField(const QByteArray &serialField)
{
    return TrimControlChars(bytesToText(serialField.left(kSerialLength)));
}

QStringList physicalDisks(const QString &sysRoot)
{
    const QDir blockDir(sysRoot + QStringLiteral("/block"));
    QStringList disks;
    const QStringList names = blockDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &name : names) {
        if (isSkippedName(name))
            continue;
        const QString path = blockDir.filePath(name);
        // Devices without a "device" link are the kernel's own (loop, ram,
        // device mapper under other names), not hardware.
        if (!QFileInfo::exists(path + QStringLiteral("/device")))
            continue;
        // A USB stick may come and go; the identity must not follow it.
        if (attributeIsOne(path + QStringLiteral("/removable")) || attributeIsOne(path + QStringLiteral("/hidden")))
            continue;
        disks.append(name);
    }
    std::sort(disks.begin(), disks.end(), [](const QString &a, const QString &b) {
        const int ra = kindRank(a);
        const int rb = kindRank(b);
        return ra != rb ? ra < rb : naturalLess(a, b);
    });
    return disks;
}

// The widest identifier a terminal row holds (Q_admin_c.clnum).
constexpr int kGivenIdentifierLength = 80;

TerminalIdentity readTerminalIdentity(const DiskIdentitySources &sources)
{
    TerminalIdentity identity;
    const QString given = TrimControlChars(sources.givenIdentifier).left(kGivenIdentifierLength);
    if (!given.isEmpty()) {
        identity.identifier = given;
        identity.source = IdentitySource::Given;
        return identity;
    }
    // Only the first disk counts, as PhysicalDrive0 did: falling through to
    // a second disk would change the identifier when disks are added.
    const QStringList disks = physicalDisks(sources.sysRoot);
    if (!disks.isEmpty() && readDiskIdentity(disks.first(), sources, identity))
        return identity;

    // A virtual disk without a serial, or no access to any: the machine id
    // is stable across starts, which is all the terminal row needs.
    const QByteArray firstLine = readWhole(sources.machineIdPath).split('\n').value(0);
    const QString text = TrimControlChars(QString::fromLatin1(firstLine.left(kSerialLength)));
    if (!text.isEmpty()) {
        identity.identifier = text;
        identity.source = IdentitySource::MachineId;
    }
    return identity;
}

QString terminalIdentifier(const DiskIdentitySources &sources)
{
    return readTerminalIdentity(sources).identifier;
}

QString TerminalIdentity::sourceText() const
{
    switch (source) {
    case IdentitySource::AtaIdentify:
        return QStringLiteral("ATA IDENTIFY serial of %1").arg(disk);
    case IdentitySource::AtaUnitSerial:
        return QStringLiteral("ATA serial of %1 as libata reports it (unit serial page)").arg(disk);
    case IdentitySource::NvmeSerial:
        return QStringLiteral("NVMe controller serial of %1").arg(disk);
    case IdentitySource::ScsiUnitSerial:
        return QStringLiteral("SCSI unit serial number (VPD page 0x80) of %1").arg(disk);
    case IdentitySource::VirtioSerial:
        return QStringLiteral("virtio serial of %1").arg(disk);
    case IdentitySource::MachineId:
        return QStringLiteral("machine id");
    case IdentitySource::Given:
        return QStringLiteral("JUXPOS_TERMINAL");
    case IdentitySource::None:
        break;
    }
    return QStringLiteral("none");
}

} // namespace jux
