#pragma once

#include <QString>
#include <QStringList>

namespace jux {

// Companion programs (kitchen screens, links to other systems) are started by
// bare name and left to themselves: the system neither waits for them nor
// talks to them, and whether they are installed is the deployment's concern.

// Where a bare name is looked for before PATH: the folder of our own
// executable. Never the working folder: whoever can write there (it holds
// the start-up file and the spool files) must not choose what runs with
// our rights and receives our database password.
QStringList programFolders();

// The absolute path a program name resolves to, or empty. Each place is
// tried in turn: the folders in order, then the absolute folders of PATH
// (an empty or relative entry, which would stand for the working folder,
// is passed over). A Windows name ending in
// ".exe" also finds a Linux build installed without the extension ("pda.exe"
// finds "pda"), the name as given first. A name with a slash is taken as a
// path.
QString findProgram(const QString &name, const QStringList &folders = programFolders());

// Starts the program without arguments and without waiting, in our working
// folder. A name that resolves to nothing, or a start the system refuses,
// gives false and nothing else: no message, no exception.
bool startProgram(const QString &name, const QStringList &folders = programFolders());

// Ends (SIGKILL, as abruptly as Windows' TerminateProcess) every process of
// this user's reach whose executable file name equals the given name without
// regard to case. The name is compared with the file the process runs, its
// argv[0], and its kernel name (/proc/<pid>/comm, which holds only the
// first 15 bytes and so is used for names that fit; it is the script's
// name for a script run through its #! line). Our own process is never
// ended. Returns whether the last attempt succeeded; false when nothing
// matched.
bool endProcessesNamed(const QString &executableName);

// The main screen's name for the same routine.
inline bool gorev_sonlandir(const QString &executableName)
{
    return endProcessesNamed(executableName);
}

} // namespace jux
