/*
 * Builds, parses and judges the claim marks put on kitchen rows being printed, and settles a
 * claimed print. A mark is kitchenClaimOwner's terminal part followed by the minute part that
 * kitchenClaimMark adds. kitchenClaimTime reverses the minute part and kitchenClaimStale judges
 * its age. settleKitchenClaim retries a write and hands it to the database to keep when the
 * retries run out.
 */
#include "domain/kitchen_claim.h"

#include "core/db/db_error.h"

#include <QCryptographicHash>

namespace jux {

namespace {

const QString kClaimPrefix = QStringLiteral("@");
constexpr int kOwnerDigits = 4;
constexpr int kMinuteDigits = 5;
const QDateTime kClaimEpoch(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);

// A failed settle is tried this many times, this far apart, before the
// connection keeps it.
constexpr int kSettleAttempts = 4;
constexpr int kSettlePauseMs = 500;

QString base36(quint64 value, int digits)
{
    // right keeps the low digits of a longer value, and rightJustified pads a shorter one with
    // '0': 35 with two digits becomes "0z".
    QString out = QString::number(value, 36).right(digits);
    return out.rightJustified(digits, u'0');
}

} // namespace

QString kitchenClaimOwner(const QString &lblpcadi)
{
    // Terminal identifiers are long disk serials; four base-36 digits of
    // their hash keep the marks apart for any real number of terminals.
    const QByteArray hash = QCryptographicHash::hash(lblpcadi.toUtf8(), QCryptographicHash::Sha1);
    quint64 n = 0;
    // The first eight hash bytes form one 64-bit number, the first byte highest.
    for (int i = 0; i < 8; ++i)
        n = (n << 8) | quint8(hash.at(i));
    return kClaimPrefix + base36(n, kOwnerDigits);
}

QString kitchenClaimMark(const QString &lblpcadi, const QDateTime &serverTime)
{
    // A server time before the epoch counts as minute 0.
    const qint64 minutes = qMax<qint64>(0, kClaimEpoch.secsTo(serverTime) / 60);
    return kitchenClaimOwner(lblpcadi) + base36(quint64(minutes), kMinuteDigits);
}

QDateTime kitchenClaimTime(const QString &mark)
{
    if (mark.size() != 1 + kOwnerDigits + kMinuteDigits || !mark.startsWith(kClaimPrefix))
        return {};
    const QString digits = mark.right(kMinuteDigits);
    // toLongLong in base 36 would also take upper-case letters, so this check admits lower-case
    // marks only.
    for (const QChar c : digits) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            return {};
    }
    bool ok = false;
    const qint64 minutes = digits.toLongLong(&ok, 36);
    return ok ? kClaimEpoch.addSecs(minutes * 60) : QDateTime();
}

bool isKitchenClaim(const QString &mark)
{
    return mark.startsWith(kClaimPrefix);
}

bool kitchenClaimStale(const QString &mark, const QDateTime &serverNow)
{
    const QDateTime taken = kitchenClaimTime(mark);
    if (!taken.isValid())
        return true;
    const qint64 age = taken.secsTo(serverNow);
    // With kStaleClaimMinutes 5, an age above 300 seconds either way is stale: 301 seconds behind
    // or ahead both qualify.
    return age > kStaleClaimMinutes * 60 || age < -kStaleClaimMinutes * 60;
}

bool settleKitchenClaim(Session &s, const Database::DeferredWrite &write)
{
    Database &db = s.db();
    for (int attempt = 1;; ++attempt) {
        try {
            write(db);
            return true;
        } catch (const DbError &) {
            // Logged by the database; tried again below.
        }
        // Four attempts make at most three pauses, about one and a half seconds of waiting.
        if (attempt == kSettleAttempts)
            break;
        s.clock->wait(kSettlePauseMs);
    }
    db.defer(write);
    return false;
}

QString unsettledPrintText(const QString &document)
{
    return QStringLiteral("%1 yazıcıya gitti fakat veritabanına işlenemedi; bağlantı gelince işlenecek, "
                          "fiş yeniden basılmayacak")
        .arg(document);
}

} // namespace jux
