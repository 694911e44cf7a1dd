#include "backoffice/settings/user_accounts.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/listed_row.h"

#include <QStringList>

namespace jux {

namespace {

const QString kKasiyer = QStringLiteral("Kasiyer");

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

bool exists(Database &db, const QString &sql, const QString &name, const QString &value)
{
    return Query(db, sql).bind(name, value).exec().next();
}

UserRefusal refuse(const QString &text, UserRefusal::Field field)
{
    return UserRefusal{text, field};
}

UserRefusal codeTaken()
{
    return refuse(QStringLiteral("Kullanıcı Kodu Zaten Mevcut (Mükerrer Kayıt)"), UserRefusal::Field::Code);
}

// Takes the write lock before anything is read: on SQLite a second
// terminal adding a user or changing a code waits here instead of failing
// as "database is locked" when its read turns into a write; on PostgreSQL
// it holds a user of that code, if there is one, until the commit.
void holdCode(Database &db, const QString &pwd)
{
    Query(db, QStringLiteral("UPDATE Q_Userkontrol SET pwd = pwd WHERE pwd = :pwd")).bind(QStringLiteral("pwd"), pwd).exec();
}

// A write the unique key on codes refused: another terminal gave the code
// to a user between our check and our write. The engines name the key
// (PostgreSQL) or its column (SQLite) in their words; a code that is taken
// by the time we look says the same.
bool codeTakenMeanwhile(Database &db, const DbError &e, const QString &pwd, qint64 self)
{
    if (e.detail().contains(QLatin1String("ux_q_userkontrol_pwd"), Qt::CaseInsensitive)
        || e.detail().contains(QLatin1String("Q_Userkontrol.pwd"), Qt::CaseInsensitive))
        return true;
    Query other(db, QStringLiteral("SELECT auto_no FROM Q_Userkontrol WHERE pwd = :pwd AND auto_no <> :self"));
    return other.bind(QStringLiteral("pwd"), pwd).bind(QStringLiteral("self"), self).exec().next();
}

UserRefusal codeEmpty()
{
    return refuse(QStringLiteral("Lütfen Şifreyi Boş Bırakmayınız"), UserRefusal::Field::Code);
}

} // namespace

namespace {

UserRefusal insertUser(Database &db, const UserEntry &entry)
{
    if (isBlank(entry.username))
        return refuse(QStringLiteral("Lütfen Kullanıcı Adını Boş Bırakmayınız"), UserRefusal::Field::Name);
    if (entry.username == QLatin1String("ADMIN"))
        return refuse(QStringLiteral("Kullanıcı Adı ADMIN OLAMAZ"), UserRefusal::Field::Name);
    if (isBlank(entry.pwd))
        return codeEmpty();

    // The checks and the writes share one transaction, so that what was
    // checked is what the rows are written against.
    Transaction t(db);
    holdCode(db, entry.pwd);
    if (exists(db, QStringLiteral("SELECT auto_no FROM Q_Userkontrol WHERE username = :name"),
               QStringLiteral("name"), entry.username))
        return refuse(entry.username + QStringLiteral("   İsimli Kullanıcı Zaten Mevcut (Mükerrer Kayıt)"),
                      UserRefusal::Field::Name);
    if (exists(db, QStringLiteral("SELECT auto_no FROM Q_Userkontrol WHERE pwd = :pwd"), QStringLiteral("pwd"),
               entry.pwd))
        return codeTaken();
    if (exists(db, QStringLiteral("SELECT KASA_ID FROM Q_Kasa WHERE KASAADI = :name"), QStringLiteral("name"),
               entry.username))
        return refuse(QStringLiteral("Kasa İşlemleri İçin İsim Mükrerrer"), UserRefusal::Field::None);

    Query(db, QStringLiteral("INSERT INTO Q_Userkontrol (username, pwd, bolum) VALUES (:name, :pwd, :bolum)"))
        .bind(QStringLiteral("name"), entry.username)
        .bind(QStringLiteral("pwd"), entry.pwd)
        .bind(QStringLiteral("bolum"), entry.bolum)
        .exec();
    if (entry.bolum == kKasiyer) {
        Query(db, QStringLiteral("INSERT INTO Q_Kasa (KASAADI, ACIKLAMA) VALUES (:name, :aciklama)"))
            .bind(QStringLiteral("name"), entry.username)
            .bind(QStringLiteral("aciklama"), kKasiyer)
            .exec();
    }
    t.commit();
    return {};
}

} // namespace

UserRefusal addUser(Database &db, const UserEntry &entry)
{
    try {
        return insertUser(db, entry);
    } catch (const DbError &e) {
        // The unique key on codes: told as the check above tells it.
        if (!isBlank(entry.pwd) && codeTakenMeanwhile(db, e, entry.pwd, -1))
            return codeTaken();
        throw;
    }
}

UserRefusal checkUserCode(Database &db, qint64 auto_no, const QString &pwd)
{
    if (isBlank(pwd))
        return codeEmpty();
    Query other(db, QStringLiteral("SELECT auto_no FROM Q_Userkontrol WHERE pwd = :pwd AND auto_no <> :self"));
    if (other.bind(QStringLiteral("pwd"), pwd).bind(QStringLiteral("self"), auto_no).exec().next())
        return codeTaken();
    return {};
}

bool isUserListField(const QString &field)
{
    static const QStringList fields = {
        QStringLiteral("pwd"),    QStringLiteral("yonetim"), QStringLiteral("iade"),   QStringLiteral("utrans"),
        QStringLiteral("htrans"), QStringLiteral("uikram"),  QStringLiteral("fdegis"), QStringLiteral("ind"),
        QStringLiteral("servis"), QStringLiteral("hesap"),   QStringLiteral("cari"),   QStringLiteral("odenmez")};
    return fields.contains(field, Qt::CaseInsensitive);
}

UserRefusal setUserField(Database &db, qint64 auto_no, const QString &field, const QVariant &value)
{
    if (!isUserListField(field))
        throw DbError(QStringLiteral("Q_Userkontrol.%1 is not edited in the users list").arg(field));
    const QString column = field.toLower();
    Query q(db, QStringLiteral("UPDATE Q_Userkontrol SET %1 = :value WHERE auto_no = :id").arg(column));
    const UserRefusal gone = refuse(listedRowGoneText(), UserRefusal::Field::None);
    if (column == QLatin1String("pwd")) {
        const QString pwd = value.toString();
        try {
            // Checked and written together, so that no other terminal's code
            // comes in between.
            Transaction t(db);
            if (!isBlank(pwd))
                holdCode(db, pwd);
            const UserRefusal refusal = checkUserCode(db, auto_no, pwd);
            if (refusal.refused())
                return refusal;
            if (q.bind(QStringLiteral("value"), pwd).bind(QStringLiteral("id"), auto_no).exec().rowsAffected() != 1)
                return gone;
            t.commit();
        } catch (const DbError &e) {
            if (codeTakenMeanwhile(db, e, pwd, auto_no))
                return codeTaken();
            throw;
        }
        return {};
    }
    q.bind(QStringLiteral("value"), int(value.toInt() != 0 ? 1 : 0)).bind(QStringLiteral("id"), auto_no).exec();
    if (q.rowsAffected() != 1)
        return gone;
    return {};
}

UserDeletion deleteUser(Database &db, const QString &username)
{
    UserDeletion done;
    Transaction t(db);
    Query users(db, QStringLiteral("DELETE FROM Q_Userkontrol WHERE username = :name"));
    done.users = users.bind(QStringLiteral("name"), username).exec().rowsAffected();
    Query forms(db, QStringLiteral("DELETE FROM Q_frm WHERE PR_INFO = :name"));
    done.formRows = forms.bind(QStringLiteral("name"), username).exec().rowsAffected();
    t.commit();
    return done;
}

} // namespace jux
