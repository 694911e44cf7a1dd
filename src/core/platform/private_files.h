#pragma once

#include <QFileDevice>
#include <QString>

namespace jux {

// Files that hold rows of the database (backups, exports, spool files with
// customer names) are for the user the program runs as: the file 0600, its
// folder 0700. Every writer of such a file goes through these.

constexpr QFileDevice::Permissions kPrivateFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kPrivateFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Makes the folder where missing (with its parents) and gives it mode 0700,
// also when it was there already. False when it cannot be made or
// restricted.
bool makePrivateFolder(const QString &path);

// Opens a QFile or QSaveFile for writing and restricts it to 0600 before a
// byte is written (a QSaveFile's temporary file, which keeps the mode when
// it takes the final name). False, with the file closed, when either fails.
bool openPrivate(QFileDevice &file, QIODevice::OpenMode mode);

// Creates the file empty with mode 0600, or empties an existing one and
// restricts it, for another program or engine to fill (pg_dump, SQLite's
// VACUUM INTO), which then writes into a file nobody else can open.
bool createPrivateFile(const QString &path);

} // namespace jux
