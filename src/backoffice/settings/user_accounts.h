#pragma once

#include <QString>
#include <QVariant>

namespace jux {

class Database;

// The users window's form: a new user's name, code and role.
struct UserEntry
{
    QString username;
    QString pwd;
    QString bolum;   // "Kasiyer", "Garson" or "Admin"
};

// Why the form refused, and which field the person is sent back to.
struct UserRefusal
{
    enum class Field { None, Name, Code };

    QString text;    // empty: accepted
    Field field = Field::None;

    bool refused() const { return !text.isEmpty(); }
};

// "&Kaydet": the form's checks in their order (name, "ADMIN", code, a user
// of that name, a user of that code, a cash box of that name), then the
// user and, for a cashier, its cash box, written together. Names and codes
// compare exactly; a name or code of blanks counts as empty, since nobody
// could type it at a keypad. Nothing is written on a refusal. Codes are
// unique in the database: a code another terminal gave meanwhile is refused
// as the check refuses it. Throws DbError.
UserRefusal addUser(Database &db, const UserEntry &entry);

// A code typed over in the users list for the user `auto_no`: refused when
// empty or when another user has it. Throws DbError.
UserRefusal checkUserCode(Database &db, qint64 auto_no, const QString &pwd);

// The fields of a user the users list edits in place: the code and the
// right flags.
bool isUserListField(const QString &field);

// A value typed or ticked in the users list, saved at once into `field` of
// the user `auto_no`: a code after checkUserCode, a flag as 0 or 1. On a
// refusal nothing is written; a user deleted meanwhile on another terminal
// is refused with listedRowGoneText(). Throws DbError.
UserRefusal setUserField(Database &db, qint64 auto_no, const QString &field, const QVariant &value);

// "Kayıt &Sil": every user of that name and the form permissions kept under
// it, together. The user's cash box stays (its book refers to it). No user
// gone (`users` 0) means another terminal deleted it already.
struct UserDeletion
{
    int users = 0;
    int formRows = 0;   // Q_frm rows removed; the window tells when there were any
};
UserDeletion deleteUser(Database &db, const QString &username);

} // namespace jux
