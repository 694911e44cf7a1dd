#include "core/platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jux {

namespace {

QString systemError(const QString &what, int error)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &folder)
    // The user id keeps users apart where the folder is the shared /tmp.
    : m_path(QDir(folder).filePath(QStringLiteral("%1-%2.lock").arg(name).arg(::geteuid())))
{
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::claim()
{
    if (m_fd >= 0)
        return true;
    m_error.clear();
    m_guarded = false;
    const QByteArray native = QFile::encodeName(m_path);

    // A few rounds only for the case that the file is replaced under us.
    for (int round = 0; round < 3; ++round) {
        // Close-on-exec: the companion programs we start must not inherit
        // the descriptor, or they would hold the lock after we are gone.
        // No following of links: in /tmp the name is anybody's to plant.
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            m_error = systemError(m_path, errno);
            return true;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) {
            ::close(fd);
            m_error = m_path + QStringLiteral(": not a file of this user");
            return true;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                m_guarded = true;
                return false;
            }
            m_error = systemError(m_path, error);
            return true;
        }
        // Locked, but possibly a file that a temp cleaner removed between
        // our open and our lock: a lock on a file nobody else can find
        // guards nothing.
        struct stat current {};
        if (::stat(native.constData(), &current) != 0 || current.st_ino != opened.st_ino
            || current.st_dev != opened.st_dev) {
            ::close(fd);
            continue;
        }
        // Only now, with the lock held, is the content ours to replace.
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        // Should the note fail, the lock holds all the same; only
        // holderPid() goes without.
        [[maybe_unused]] const bool noted =
            ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.constData(), pid.size(), 0) == pid.size();
        m_fd = fd;
        m_guarded = true;
        return true;
    }
    m_error = m_path + QStringLiteral(": the lock file keeps changing");
    return true;
}

void SingleInstance::release()
{
    // The file stays for the next holder; closing drops the lock.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

qint64 SingleInstance::holderPid() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readLine().trimmed().toLongLong();
}

QString SingleInstance::defaultFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

} // namespace jux
