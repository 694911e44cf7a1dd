#pragma once

#include <QString>

namespace jux {

class Clock;
class Database;
struct Session;

// The administrator access code that opens the terminal and central settings
// and the administration window. It belongs to the installation: chosen when
// the database is made (juxpos-db) and changed in the administration window,
// never compiled into the program. The database keeps only a salted PBKDF2
// hash of it with the parameters it was made with (Q_yonetici_kodu).
//
// Wrong tries are counted in the database, so that neither another terminal
// nor a restart gives a guesser more: after kAdminCodeTriesBeforeWait wrong
// tries in a row no try is taken for kAdminCodeWaitMs; a right code clears
// the count. Every wrong try is written to the log, without what was typed.

constexpr int kAdminCodeTriesBeforeWait = 5;
constexpr qint64 kAdminCodeWaitMs = 30000;

// What a code is: digits only (the password pad types it), at least
// kAdminCodeMinLength and at most kAdminCodeMaxLength (the pad's limit) of
// them, not all the same digit.
constexpr int kAdminCodeMinLength = 6;
constexpr int kAdminCodeMaxLength = 18;

// Why `code` cannot be an administrator access code, in Turkish; empty when
// it can.
QString adminCodeRefusal(const QString &code);

// Makes `code` this installation's administrator access code (a new salt,
// the count of wrong tries cleared). Throws DbError; std::invalid_argument
// when adminCodeRefusal() refuses it.
void setAdminCode(Database &db, const QString &code);

// True when the installation has a code.
bool hasAdminCode(Database &db);

struct AdminCodeCheck
{
    enum class Result {
        Accepted,   // the code is right
        Wrong,      // the code is wrong (counted and logged)
        Waiting,    // too many wrong tries: not looked at before the wait is over
        NotSet,     // the installation has no code yet
    };
    Result result = Result::Wrong;
    int secondsLeft = 0;   // Waiting: how long until the next try is taken

    bool accepted() const { return result == Result::Accepted; }
};

// Checks a typed code at the moment `clock` tells. Throws DbError.
AdminCodeCheck checkAdminCode(Database &db, const Clock &clock, const QString &typed);

// What a person is told when a check did not accept the code: the wait or
// the missing code; empty for a plainly wrong code (whose caller says what
// it always says).
QString adminCodeMessage(const AdminCodeCheck &check);

// The one administrator user a database starts with when it is made
// without demo data or reset by "Yeni Kurulum": role "Admin" with the
// management right, named kAdministratorUserName, with the code chosen at
// that moment (never a default).
inline const QString kAdministratorUserName = QStringLiteral("Yönetici");

// Why `code` cannot be that user's code (digits the pad types, 4 to 15 of
// them, not all the same); empty when it can.
QString adminUserCodeRefusal(const QString &code);

// Adds the administrator user. Throws DbError; std::invalid_argument when
// adminUserCodeRefusal() refuses the code.
void addAdministratorUser(Database &db, const QString &code);

// The check as the windows run it on what a person typed: true when the code
// is right; a wait, a missing code or a database failure is told through
// the session's prompts, a wrong code is not (its caller answers it).
bool adminCodeAccepted(Session &s, const QString &typed);

} // namespace jux
