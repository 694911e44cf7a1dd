#pragma once

#include <QString>

namespace jux {

// One running program per user. A second start must not go on, and must not
// disturb the running instance either: ending it could cut a bill's booking
// in half. The guard is an flock on a file in a folder of the user's own, so
// the kernel drops it when the holder dies, however it dies, and no stale
// file can keep a later start out. Whatever stands under the lock file's
// name and is not a file of this user (a symbolic link, another user's
// file) is removed and replaced by the lock, never taken as a reason to run
// unguarded.
class SingleInstance
{
public:
    // The name is the lock's identity; the program uses "JuxPOS.exe".
    explicit SingleInstance(const QString &name = QStringLiteral("JuxPOS.exe"),
                            const QString &folder = defaultFolder());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // False only when another live holder has the lock (another process,
    // or another SingleInstance object in this one). When no lock can be
    // made at all (no folder of the user's own, the folder missing), this
    // returns true and isGuarded() tells: refusing to start would keep the
    // cashier out for a guard that cannot work on this machine anyway.
    bool claim();
    void release();

    bool isClaimed() const { return m_fd >= 0; }
    bool isGuarded() const { return m_guarded; }
    QString lockFilePath() const { return m_path; }
    QString errorString() const { return m_error; }

    // The process id the current holder wrote into the lock file; 0 when it
    // cannot be read. For the message of a refused second start.
    qint64 holderPid() const;

    // $XDG_RUNTIME_DIR (private to the user, not swept by temp cleaners)
    // when it is set and is a folder of the user's own; else the folder
    // "juxpos-<uid>" in the temporary folder, made 0700 and checked to be
    // the user's (when another user holds that name, the next of
    // "juxpos-<uid>-1" to "-9" that is or becomes the user's). Empty when
    // there is none.
    static QString defaultFolder();

private:
    QString m_folder;
    QString m_path;
    QString m_error;
    int m_fd = -1;
    bool m_guarded = false;
};

} // namespace jux
