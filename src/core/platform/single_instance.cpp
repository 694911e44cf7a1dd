#include "core/platform/single_instance.h"

#include <QDir>
#include <QFile>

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

// A real folder (not a link to one) that belongs to this user.
bool ownFolder(const QByteArray &native, struct stat *st)
{
    return ::lstat(native.constData(), st) == 0 && S_ISDIR(st->st_mode) && st->st_uid == ::geteuid();
}

// The user's own folder under `base`, made 0700 where missing. Another user
// may have taken the name first (the base is the shared temporary folder);
// the next name is tried then, the same sequence for every start, so that
// all of this user's starts meet in one folder. Empty when none is ours.
QString privateFolderUnder(const QString &base)
{
    for (int n = 0; n < 10; ++n) {
        QString name = QStringLiteral("juxpos-%1").arg(::geteuid());
        if (n > 0)
            name += QStringLiteral("-%1").arg(n);
        const QString path = QDir(base).filePath(name);
        const QByteArray native = QFile::encodeName(path);
        ::mkdir(native.constData(), 0700);
        struct stat st {};
        if (!ownFolder(native, &st))
            continue;
        if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
            continue;
        return path;
    }
    return QString();
}

} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &folder)
    // The user id keeps users apart where a folder is shared after all.
    : m_folder(folder)
    , m_path(QDir(folder).filePath(QStringLiteral("%1-%2.lock").arg(name).arg(::geteuid())))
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

    if (m_folder.isEmpty()) {
        m_error = QStringLiteral("no folder of this user's own for the lock");
        return true;
    }

    // A few rounds only for the case that the file is replaced under us.
    for (int round = 0; round < 3; ++round) {
        // Close-on-exec: the companion programs we start must not inherit
        // the descriptor, or they would hold the lock after we are gone.
        // No following of links: a link planted under the lock's name must
        // not lead the lock, or its content, anywhere else.
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        struct stat opened {};
        const bool ours = fd >= 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
            && opened.st_uid == ::geteuid();
        if (!ours) {
            // A link, or a file of another user: no lock of ours can live in
            // it, and leaving it there would switch the guard off. In the
            // user's own folder it can go and make room for ours.
            const int error = fd < 0 ? errno : 0;
            if (fd >= 0)
                ::close(fd);
            if (error != 0 && error != ELOOP && error != EACCES && error != EPERM) {
                m_error = systemError(m_path, error);
                return true;
            }
            if (::unlink(native.constData()) != 0 && errno != ENOENT) {
                m_error = systemError(m_path + QStringLiteral(": not a file of this user, and it cannot go"), errno);
                return true;
            }
            continue;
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
    struct stat st {};
    if (!runtime.isEmpty() && ownFolder(QFile::encodeName(runtime), &st))
        return runtime;
    return privateFolderUnder(QDir::tempPath());
}

} // namespace jux
