#pragma once

#include <QByteArray>
#include <QString>

namespace jux {

// What a disk's device node told us. Each part is empty when the disk did
// not answer that question.
struct DiskDeviceAnswers
{
    // IDENTIFY DEVICE data, 512 bytes in the order the disk sends them
    // (strings with the first character of a pair in the high byte).
    QByteArray identify;
    // The product serial number of SCSI VPD page 0x80, without the header.
    QByteArray unitSerial;
};

// Asks the disk at devicePath (a block device node) directly. This is the
// only place that talks to hardware; it needs read access to the node and,
// for the ATA pass-through, CAP_SYS_RAWIO. Whatever is refused or not
// understood (no permission, not a block device, a disk of another kind)
// leaves the answer empty: it never raises and never blocks for long.
DiskDeviceAnswers queryDiskDevice(const QString &devicePath);

// The serial bytes of a VPD page 0x80 (as sysfs's vpd_pg80 holds it or
// INQUIRY returns it); empty for anything that is not such a page.
QByteArray unitSerialFromVpdPage(const QByteArray &page);

} // namespace jux
