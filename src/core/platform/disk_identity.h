#pragma once

#include "core/platform/disk_device_query.h"

#include <QByteArray>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <functional>

namespace jux {

// Terminal rows were registered on Windows, keyed by the serial that the
// machine's first physical disk reported there. Everything below exists to
// give the same text on Linux for the same disk.

// Where the identity is read from. Tests point these at a fake tree and a
// scripted device answer; the program uses the defaults.
struct DiskIdentitySources
{
    QString sysRoot = QStringLiteral("/sys");
    QString machineIdPath = QStringLiteral("/etc/machine-id");
    QString devRoot = QStringLiteral("/dev");
    std::function<DiskDeviceAnswers(const QString &devicePath)> queryDevice = queryDiskDevice;
    // An identifier set for this terminal by whoever starts the program
    // (the environment variable JUXPOS_TERMINAL): terminals installed from
    // one disk image share the disk serial and machine id they were copied
    // with, and two programs on one machine share everything; each needs an
    // identity of its own. Empty: read from the disk.
    QString givenIdentifier = qEnvironmentVariable("JUXPOS_TERMINAL");
};

enum class IdentitySource {
    None,            // nothing could be read: the identifier is empty
    AtaIdentify,     // IDENTIFY DEVICE answered by the disk itself
    AtaUnitSerial,   // libata's copy of the IDENTIFY serial (no device access needed)
    NvmeSerial,      // NVMe controller serial number
    ScsiUnitSerial,  // SCSI unit serial number, VPD page 0x80
    VirtioSerial,    // virtio-blk serial
    MachineId,       // no disk serial: the first 20 characters of the machine id
    Given,           // set by JUXPOS_TERMINAL, the disk not read
};

struct TerminalIdentity
{
    QString identifier;
    IdentitySource source = IdentitySource::None;
    QString disk; // block device name ("sda"), empty for the machine id

    // For logs and the README: which source and which disk.
    QString sourceText() const;
};

// The 512-byte IDENTIFY block stores its strings with the first character
// of each pair in the high byte of a little-endian word; this exchanges the
// two bytes of words 10 to 19 (serial) and 23 to 46 (revision, model) so the
// strings read in order. Applying it twice gives the block back. A block
// shorter than 94 bytes is returned unchanged.
QByteArray SwapIdentifyWords(QByteArray block);

// A storage descriptor's serial text (read up to its first zero byte) to the
// 20 serial bytes. Only hexadecimal digits (or nothing): decoded pairwise,
// then every byte pair swapped, because older Windows drivers handed out the
// raw IDENTIFY words as hex. Anything else: the first 20 characters as they
// are. Bytes not written stay zero.
QByteArray DecodeSerialNumber(const QByteArray &source);

// Removes characters below 33 (blanks, controls, zero characters) from both
// ends; those inside stay.
QString TrimControlChars(const QString &text);

// Whether a block is plausibly IDENTIFY DEVICE data: 512 bytes, not all
// zero, and a correct checksum where word 255 carries the A5 signature.
bool isIdentifyBlock(const QByteArray &block);

// Identifier from a raw IDENTIFY block (wire order), from a descriptor-style
// serial (NVMe, SCSI unit serial, virtio), and from a serial field already
// in reading order (libata's copy). Bytes become text in the Windows ANSI
// code page of the terminals, a zero byte a character of code 0.
QString serialFromIdentify(const QByteArray &identifyBlock);
QString serialFromDescriptor(const QByteArray &descriptorSerial);
QString serialFromField(const QByteArray &serialField);

// Whole physical disks under <sysRoot>/block, first disk first: IDE, SCSI
// or SATA, NVMe, virtio, Xen, then the rest; within a kind in natural order
// (sdb before sdaa, nvme2n1 before nvme10n1). Loop, RAM, zram, device-mapper,
// RAID, optical, removable and hidden devices are left out.
QStringList physicalDisks(const QString &sysRoot);

// Reads the identity once; the result does not change while the machine's
// first disk stays the same.
TerminalIdentity readTerminalIdentity(const DiskIdentitySources &sources = {});
QString terminalIdentifier(const DiskIdentitySources &sources = {});

} // namespace jux
