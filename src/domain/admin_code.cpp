/*
 * Keeps the administrator access code as a salted PBKDF2-SHA256 text "scheme$rounds$salt$hash" in
 * one row of Q_yonetici_kodu. That row also holds a count of wrong tries in a row and the time
 * until which no try is taken. setAdminCode validates, hashes, creates the table if needed and
 * replaces the row. checkAdminCode refuses while a wait lasts, clears the counters on a match and
 * otherwise counts the miss in the database. adminCodeAccepted runs the check for a session and
 * turns database errors and refusals into messages. addAdministratorUser separately validates a
 * user code and inserts a user row.
 */
#include "domain/admin_code.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/query.h"
#include "core/db/db_error.h"
#include "core/db/transaction.h"
#include "core/devices/clock.h"
#include "core/session/session.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <stdexcept>

namespace jux {

namespace {

// The first field of every stored text; matches() refuses any text whose first field differs.
const QString kScheme = QStringLiteral("pbkdf2-sha256");
// Rounds of a new hash. A check costs a few tenths of a second; the stored
// hash names its own rounds, so raising this later leaves old codes valid.
constexpr int kRounds = 120000;
constexpr int kSaltBytes = 16;
// SHA-256 gives 32 bytes, so the derived key is one block, and matches() requires the stored hash
// to decode to exactly this size.
constexpr int kHashBytes = 32;

QByteArray derive(const QString &code, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(), salt, rounds, kHashBytes);
}

QByteArray randomSalt()
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The system generator reads the kernel's random source.
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return salt;
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Every byte pair is XORed into diff, so the loop runs the full length wherever the first
    // difference lies.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

// True when `typed` is the code the stored text was made from; a text in a
// form this program does not know matches nothing.
bool matches(const QString &stored, const QString &typed)
{
    // Base64 has no '$', so a text from hashText always splits into exactly four parts.
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    // Rounds come from the stored text itself; a field that is not a number, or below 1, is
    // refused before any key is derived.
    const int rounds = parts.at(1).toInt(&ok);
    if (!ok || rounds < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray hash = QByteArray::fromBase64(parts.at(3).toLatin1());
    if (salt.isEmpty() || hash.size() != kHashBytes)
        return false;
    return sameBytes(derive(typed, salt, rounds), hash);
}

// A fresh salt on each call means the same code hashed twice gives two different texts, so codes
// are compared only through matches().
QString hashText(const QString &code)
{
    const QByteArray salt = randomSalt();
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kRounds)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(code, salt, kRounds).toBase64()));
}

// A database made before the code moved into it lacks its table: made here
// from the schema's own statement, so that such a database can be given a
// code.
void ensureTable(Database &db)
{
    QFile schema(QStringLiteral(":/db/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("cannot read the schema"));
    static const QString create = QStringLiteral("CREATE TABLE Q_yonetici_kodu");
    // The first statement that starts with the table's CREATE (in any case) is rewritten with IF
    // NOT EXISTS, keeping the rest of its text. An existing table is therefore left as it is.
    for (const QString &statement : Dialect::statements(QString::fromUtf8(schema.readAll()))) {
        const QString trimmed = statement.trimmed();
        if (trimmed.startsWith(create, Qt::CaseInsensitive)) {
            db.execute(Dialect::render(QStringLiteral("CREATE TABLE IF NOT EXISTS Q_yonetici_kodu")
                                           + trimmed.mid(create.size()),
                                       db.engine()));
            return;
        }
    }
    throw DbError(QStringLiteral("the schema has no table Q_yonetici_kodu"));
}

} // namespace

QString adminCodeRefusal(const QString &code)
{
    if (code.size() < kAdminCodeMinLength || code.size() > kAdminCodeMaxLength)
        return QStringLiteral("Yönetici kodu %1 ile %2 rakam arasında olmalıdır.")
            .arg(kAdminCodeMinLength)
            .arg(kAdminCodeMaxLength);
    for (const QChar c : code) {
        if (c < u'0' || c > u'9')
            return QStringLiteral("Yönetici kodu yalnız rakamlardan oluşmalıdır.");
    }
    // A code made of one repeated digit is refused: "1111" holds four '1's in four characters,
    // while "1112" passes.
    if (code.count(code.front()) == code.size())
        return QStringLiteral("Yönetici kodu tek bir rakamın tekrarı olamaz.");
    return QString();
}

void setAdminCode(Database &db, const QString &code)
{
    // Validation comes before hashing or any database work; a refused code throws
    // std::invalid_argument carrying the Turkish message.
    const QString refusal = adminCodeRefusal(code);
    if (!refusal.isEmpty())
        throw std::invalid_argument(refusal.toStdString());
    const QString stored = hashText(code);
    ensureTable(db);
    Transaction t(db);
    // Deleting every row before the insert leaves exactly one row. A new code also starts with
    // zero wrong tries and no wait.
    Query(db, QStringLiteral("DELETE FROM Q_yonetici_kodu")).exec();
    Query(db, QStringLiteral("INSERT INTO Q_yonetici_kodu (ozet, hatali, bekle_bitis) VALUES (:ozet, 0, 0)"))
        .bind(QStringLiteral("ozet"), stored)
        .exec();
    t.commit();
    db.log(QStringLiteral("administrator access code set"));
}

QString adminUserCodeRefusal(const QString &code)
{
    constexpr int kMin = 4;
    constexpr int kMax = 15;
    if (code.size() < kMin || code.size() > kMax)
        return QStringLiteral("Kullanıcı kodu %1 ile %2 rakam arasında olmalıdır.").arg(kMin).arg(kMax);
    for (const QChar c : code) {
        if (c < u'0' || c > u'9')
            return QStringLiteral("Kullanıcı kodu yalnız rakamlardan oluşmalıdır.");
    }
    if (code.count(code.front()) == code.size())
        return QStringLiteral("Kullanıcı kodu tek bir rakamın tekrarı olamaz.");
    return QString();
}

void addAdministratorUser(Database &db, const QString &code)
{
    const QString refusal = adminUserCodeRefusal(code);
    if (!refusal.isEmpty())
        throw std::invalid_argument(refusal.toStdString());
    // The code goes into pwd as given, with yonetim = 1 and bolum "Admin".
    Query(db, QStringLiteral("INSERT INTO Q_Userkontrol (username, pwd, bolum, yonetim) VALUES (:name, :code, :bolum, 1)"))
        .bind(QStringLiteral("name"), kAdministratorUserName)
        .bind(QStringLiteral("code"), code)
        .bind(QStringLiteral("bolum"), QStringLiteral("Admin"))
        .exec();
}

bool hasAdminCode(Database &db)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_yonetici_kodu WHERE ozet IS NOT NULL AND ozet <> ''"));
    // True only when at least one row holds a non-empty hash.
    return q.exec().next() && q.key(QStringLiteral("n")) > 0;
}

AdminCodeCheck checkAdminCode(Database &db, const Clock &clock, const QString &typed)
{
    AdminCodeCheck check;
    // The row with the lowest kod_id decides; setAdminCode leaves only one row.
    Query row(db, QStringLiteral("SELECT kod_id, ozet, hatali, bekle_bitis FROM Q_yonetici_kodu ORDER BY kod_id"));
    if (!row.exec().next() || row.text(QStringLiteral("ozet")).isEmpty()) {
        check.result = AdminCodeCheck::Result::NotSet;
        db.log(QStringLiteral("administrator access code refused: none is set"));
        return check;
    }
    const qint64 id = row.key(QStringLiteral("kod_id"));
    const qint64 now = clock.now().toMSecsSinceEpoch();
    const qint64 until = row.key(QStringLiteral("bekle_bitis"));
    // bekle_bitis 0 means no wait. The wait is checked before matching, so even the right code is
    // not accepted until it ends.
    if (until > now) {
        check.result = AdminCodeCheck::Result::Waiting;
        // Rounds partial seconds up: 1001 ms left gives 2 and 1000 ms gives 1, so a waiting check
        // never reports 0.
        check.secondsLeft = int((until - now + 999) / 1000);
        db.log(QStringLiteral("administrator access code not checked: %1 wrong tries in a row, next try in %2 s")
                   .arg(row.integer(QStringLiteral("hatali")))
                   .arg(check.secondsLeft));
        return check;
    }
    if (matches(row.text(QStringLiteral("ozet")), typed)) {
        check.result = AdminCodeCheck::Result::Accepted;
        // Writes only when there is something to clear, so a good code with clean counters causes
        // no update.
        if (row.integer(QStringLiteral("hatali")) != 0 || until != 0) {
            Query(db, QStringLiteral("UPDATE Q_yonetici_kodu SET hatali = 0, bekle_bitis = 0 WHERE kod_id = :id"))
                .bind(QStringLiteral("id"), id)
                .exec();
        }
        return check;
    }
    // Counted in the database itself, so that two terminals guessing at
    // once both count.
    Query(db, QStringLiteral("UPDATE Q_yonetici_kodu SET hatali = hatali + 1, "
                             "bekle_bitis = CASE WHEN hatali + 1 >= :tries THEN :until ELSE bekle_bitis END "
                             "WHERE kod_id = :id"))
        .bind(QStringLiteral("tries"), kAdminCodeTriesBeforeWait)
        .bind(QStringLiteral("until"), now + kAdminCodeWaitMs)
        .bind(QStringLiteral("id"), id)
        .exec();
    // Taken from the value this terminal read, plus one.
    const int inARow = row.integer(QStringLiteral("hatali")) + 1;
    check.result = AdminCodeCheck::Result::Wrong;
    db.log(QStringLiteral("wrong administrator access code (%1 in a row)%2")
               .arg(inARow)
               .arg(inARow >= kAdminCodeTriesBeforeWait
                        ? QStringLiteral("; no try taken for %1 s").arg(kAdminCodeWaitMs / 1000)
                        : QString()));
    return check;
}

QString adminCodeMessage(const AdminCodeCheck &check)
{
    // Only Waiting and NotSet give a text; Accepted and Wrong return empty and leave the reaction
    // to the caller.
    switch (check.result) {
    case AdminCodeCheck::Result::Waiting:
        return QStringLiteral("Çok sayıda hatalı şifre denendi: %1 saniye sonra yeniden deneyiniz.").arg(check.secondsLeft);
    case AdminCodeCheck::Result::NotSet:
        return QStringLiteral("Bu kurulumun yönetici kodu tanımlanmamış: juxpos-db --set-admin-code ile tanımlayınız.");
    case AdminCodeCheck::Result::Accepted:
    case AdminCodeCheck::Result::Wrong:
        break;
    }
    return QString();
}

bool adminCodeAccepted(Session &s, const QString &typed)
{
    AdminCodeCheck check;
    // Only DbError is caught and shown; any other exception passes to the caller. The session's
    // clock and prompts must be set.
    try {
        check = checkAdminCode(s.db(), *s.clock, typed);
    } catch (const DbError &e) {
        s.prompts->message(e.message());
        return false;
    }
    const QString told = adminCodeMessage(check);
    if (!told.isEmpty())
        s.prompts->message(told);
    return check.accepted();
}

} // namespace jux
