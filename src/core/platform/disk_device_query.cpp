#include "core/platform/disk_device_query.h"

#include "core/platform/disk_identity.h"

#include <QFile>

#include <array>
#include <cstring>

#include <fcntl.h>
#include <linux/hdreg.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jux {

namespace {

constexpr int kIdentifySize = 512;
constexpr unsigned int kCommandTimeoutMs = 3000;

// Closes the descriptor on every return path.
class DeviceHandle
{
public:
    explicit DeviceHandle(const QString &path)
    {
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        // Only block devices: a fake or stray file under the device root
        // must not be fed ioctls, and a FIFO must not block the start.
        if (::stat(native.constData(), &st) != 0 || !S_ISBLK(st.st_mode))
            return;
        m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~DeviceHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DeviceHandle(const DeviceHandle &) = delete;
    DeviceHandle &operator=(const DeviceHandle &) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

struct SgResult
{
    bool ok = false;
    int transferred = 0;
};

SgResult sendScsiCommand(int fd, unsigned char *cdb, unsigned char cdbLength, unsigned char *data,
                         unsigned int dataLength)
{
    std::array<unsigned char, 32> sense {};
    sg_io_hdr_t hdr;
    std::memset(&hdr, 0, sizeof hdr);
    hdr.interface_id = 'S';
    hdr.dxfer_direction = SG_DXFER_FROM_DEV;
    hdr.cmd_len = cdbLength;
    hdr.cmdp = cdb;
    hdr.dxfer_len = dataLength;
    hdr.dxferp = data;
    hdr.mx_sb_len = sense.size();
    hdr.sbp = sense.data();
    hdr.timeout = kCommandTimeoutMs;

    SgResult result;
    if (::ioctl(fd, SG_IO, &hdr) != 0 || hdr.host_status != 0)
        return result;
    result.transferred = int(dataLength) - hdr.resid;
    if (hdr.status == 0 && (hdr.driver_status & 0x0f) == 0) {
        result.ok = true;
        return result;
    }
    // Some SAT bridges report every pass-through command as "ATA
    // pass-through information available" even when no check condition
    // was asked for; the data came through all the same.
    if (hdr.status == 0x02 && hdr.sb_len_wr >= 8) {
        const bool descriptorFormat = (sense[0] & 0x7f) >= 0x72;
        const int key = (descriptorFormat ? sense[1] : sense[2]) & 0x0f;
        const int asc = descriptorFormat ? sense[2] : (hdr.sb_len_wr > 12 ? sense[12] : -1);
        const int ascq = descriptorFormat ? sense[3] : (hdr.sb_len_wr > 13 ? sense[13] : -1);
        result.ok = key == 0x01 && asc == 0x00 && ascq == 0x1d;
    }
    return result;
}

QByteArray identifyByHdio(int fd)
{
    std::array<unsigned char, kIdentifySize> buffer {};
    if (::ioctl(fd, HDIO_GET_IDENTITY, buffer.data()) != 0)
        return {};
    // The kernel hands the model, revision and serial out already in
    // reading order; swap them back so every path yields the disk's own
    // byte order and the one routine that reads the serial stays the same.
    return SwapIdentifyWords(QByteArray(reinterpret_cast<const char *>(buffer.data()), kIdentifySize));
}

QByteArray identifyByAtaPassThrough(int fd)
{
    // ATA PASS-THROUGH (16): PIO data-in, transfer length in the sector
    // count field counted in blocks, from the device; one block of
    // IDENTIFY DEVICE (0xEC).
    std::array<unsigned char, 16> cdb {};
    cdb[0] = 0x85;
    cdb[1] = 4 << 1;
    cdb[2] = 0x0e;
    cdb[6] = 1;
    cdb[14] = 0xec;
    std::array<unsigned char, kIdentifySize> buffer {};
    const SgResult r = sendScsiCommand(fd, cdb.data(), cdb.size(), buffer.data(), buffer.size());
    if (!r.ok || r.transferred < kIdentifySize)
        return {};
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), kIdentifySize);
}

QByteArray unitSerialByInquiry(int fd)
{
    std::array<unsigned char, 255> buffer {};
    std::array<unsigned char, 6> cdb {0x12, 0x01, 0x80, 0x00, static_cast<unsigned char>(buffer.size()), 0x00};
    const SgResult r = sendScsiCommand(fd, cdb.data(), cdb.size(), buffer.data(), buffer.size());
    if (!r.ok || r.transferred < 4)
        return {};
    return unitSerialFromVpdPage(
        QByteArray(reinterpret_cast<const char *>(buffer.data()), r.transferred));
}

} // namespace

QByteArray unitSerialFromVpdPage(const QByteArray &page)
{
    if (page.size() < 4 || static_cast<unsigned char>(page[1]) != 0x80)
        return {};
    const int length = (static_cast<unsigned char>(page[2]) << 8) | static_cast<unsigned char>(page[3]);
    return page.mid(4, length);
}

DiskDeviceAnswers queryDiskDevice(const QString &devicePath)
{
    DiskDeviceAnswers answers;
    const DeviceHandle device(devicePath);
    if (device.fd() < 0)
        return answers;

    // HDIO first: libata answers it from the data it read at boot, with no
    // privilege beyond opening the node. The pass-through reaches disks
    // behind SAT bridges but needs CAP_SYS_RAWIO.
    answers.identify = identifyByHdio(device.fd());
    if (answers.identify.isEmpty())
        answers.identify = identifyByAtaPassThrough(device.fd());
    answers.unitSerial = unitSerialByInquiry(device.fd());
    return answers;
}

} // namespace jux
