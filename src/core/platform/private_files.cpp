#include "core/platform/private_files.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jux {

bool makePrivateFolder(const QString &path)
{
    if (path.isEmpty() || !QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, kPrivateFolderMode);
}

bool openPrivate(QFileDevice &file, QIODevice::OpenMode mode)
{
    bool opened = false;
    if (auto *plain = qobject_cast<QFile *>(&file))
        opened = plain->open(mode, kPrivateFileMode);   // a new file is created 0600
    else
        opened = file.open(mode);
    if (!opened)
        return false;
    // An existing file keeps its mode on open; a QSaveFile's temporary one
    // may be made with the umask's.
    if (!file.setPermissions(kPrivateFileMode)) {
        file.close();
        return false;
    }
    return true;
}

bool createPrivateFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool restricted = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return restricted;
}

} // namespace jux
