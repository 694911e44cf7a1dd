/*
 * Locates, launches and kills programs by name. findProgram looks in the given folders first, then
 * in the absolute entries of PATH, and startProgram runs what it finds detached. endProcessesNamed
 * walks the numeric entries of /proc, matching the base name of the executable link, of the first
 * argument, or the kernel's name case-insensitively, and sends SIGKILL to each match except its
 * own process.
 */
#include "core/platform/processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <climits>
#include <csignal>

#include <sys/types.h>
#include <unistd.h>

namespace jux {

namespace {

// The kernel keeps a process name in 16 bytes with the terminating zero.
constexpr int kCommLength = 15;

bool isRunnable(const QFileInfo &file)
{
    return file.isFile() && file.isExecutable();
}

QString baseName(const QByteArray &path)
{
    const QString text = QFile::decodeName(path);
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString executableOf(const QString &procDir)
{
    const QByteArray link = QFile::encodeName(procDir + QStringLiteral("/exe"));
    char target[PATH_MAX];
    // readlink adds no terminating zero, so the returned count sets the path length; a failed or
    // empty read gives an empty name, which sameName never matches.
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0)
        return {};
    QByteArray path(target, length);
    // A program replaced on disk while it runs still is that program.
    if (path.endsWith(" (deleted)"))
        path.chop(int(sizeof " (deleted)") - 1);
    return baseName(path);
}

bool sameName(const QString &a, const QString &b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool runsNamed(const QString &procDir, const QString &name)
{
    if (sameName(executableOf(procDir), name))
        return true;
    // cmdline holds the arguments separated by zero bytes; the first piece is argv[0], which may
    // carry a folder, hence baseName.
    const QByteArray argv0 = readProcFile(procDir + QStringLiteral("/cmdline")).split('\0').value(0);
    if (sameName(baseName(argv0), name))
        return true;
    // A name over 15 bytes can never equal the kernel's name, which is cut to that length, so comm
    // is not read.
    if (QFile::encodeName(name).size() > kCommLength)
        return false;
    QByteArray comm = readProcFile(procDir + QStringLiteral("/comm"));
    if (comm.endsWith('\n'))
        comm.chop(1);
    return sameName(QFile::decodeName(comm), name);
}

} // namespace

QStringList programFolders()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath());
    return folders;
}

QString findProgram(const QString &name, const QStringList &folders)
{
    if (name.isEmpty())
        return {};
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo file(name);
        return isRunnable(file) ? file.absoluteFilePath() : QString();
    }

    QStringList candidates {name};
    const QString windowsSuffix = QStringLiteral(".exe");
    // For "tool.exe" the search also tries "tool", after the name itself in each folder; the size
    // check keeps a bare ".exe" from becoming an empty candidate.
    if (name.size() > windowsSuffix.size() && name.endsWith(windowsSuffix, Qt::CaseInsensitive))
        candidates.append(name.chopped(windowsSuffix.size()));

    for (const QString &folder : folders) {
        for (const QString &candidate : candidates) {
            const QFileInfo file(QDir(folder).filePath(candidate));
            if (isRunnable(file))
                return file.absoluteFilePath();
        }
    }
    QStringList path;
    // Relative PATH entries are dropped so the result does not depend on the working directory;
    // with none left nothing is searched.
    const QStringList entries = QString::fromLocal8Bit(qgetenv("PATH")).split(QLatin1Char(':'));
    for (const QString &entry : entries) {
        if (!entry.isEmpty() && QDir::isAbsolutePath(entry))
            path.append(entry);
    }
    if (path.isEmpty())
        return {};
    for (const QString &candidate : candidates) {
        const QString onPath = QStandardPaths::findExecutable(candidate, path);
        if (!onPath.isEmpty())
            return onPath;
    }
    return {};
}

bool startProgram(const QString &name, const QStringList &folders)
{
    const QString path = findProgram(name, folders);
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, {});
}

bool endProcessesNamed(const QString &executableName)
{
    if (executableName.isEmpty())
        return false;
    const pid_t self = ::getpid();
    bool lastSucceeded = false;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const pid_t pid = pid_t(entry.toLong(&isPid));
        if (!isPid || pid <= 0 || pid == self)
            continue;
        if (!runsNamed(proc.filePath(entry), executableName))
            continue;
        // Only the last kill's outcome is kept: true means the last matching process was
        // signalled, whatever happened to earlier ones, and no match gives false.
        lastSucceeded = ::kill(pid, SIGKILL) == 0;
    }
    return lastSucceeded;
}

} // namespace jux
