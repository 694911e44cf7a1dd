/*
 * Prices timed games at the current table. oyunekleClick reads the games and the table's lines and
 * prices, for each game, the first line with that exact name. It counts from the line's order time
 * to the session clock's time. It writes the prices in one transaction after claiming the table,
 * then recomputes the totals and runs the kitchen send. priceGame and gameElapsedText both count
 * through secondsPlayed, so they treat midnight alike.
 */
#include "mainscreen/timed_game.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/yarim_yuvarla.h"
#include "domain/order_rows.h"
#include "domain/servis_auto.h"

#include <cmath>
#include <optional>

namespace jux {

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

// The formats are tried in order. "9:05" fails the two with seconds and "HH:mm", and matches
// "H:mm". An invalid QTime comes back when no format fits.
QTime parseStart(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime time = QTime::fromString(t, QLatin1String(format));
        if (time.isValid())
            return time;
    }
    return {};
}

std::optional<int> secondsPlayed(const QString &start, const QTime &now)
{
    const QTime from = parseStart(start);
    if (!from.isValid() || !now.isValid())
        return std::nullopt;
    // A negative span means the game crossed midnight. Start 23:50:00 and now 00:10:00 give -85200
    // + 86400 = 1200 seconds, or 20 minutes. Spans of a day or more cannot be told apart from
    // shorter ones.
    int secs = from.secsTo(now);
    if (secs < 0)
        secs += kSecondsPerDay;
    return secs;
}

} // namespace

GamePrice priceGame(const GameSettings &game, const QString &start, const QTime &now)
{
    GamePrice p;
    const std::optional<int> secs = secondsPlayed(start, now);
    if (!secs)
        return p;
    p.found = true;
    p.start = parseStart(start).toString(QStringLiteral("HH:mm:ss"));
    // Whole minutes, truncated: 1199 seconds count as 19.
    p.minutes = *secs / 60;

    double price = game.fiyat;
    // The int-minus-double difference keeps fractions of a period. With sure 60, fiyat 100,
    // herbirsure 30 and ekfiyat 20, 75 minutes give 100 + 15 / 30 * 20 = 110. A herbirsure of 0
    // skips the further charge and the division by zero with it.
    if (p.minutes > game.sure && game.herbirsure > 0)
        price += (p.minutes - game.sure) / game.herbirsure * game.ekfiyat;
    p.price = yarim_yuvarla(std::round(price * 100.0) / 100.0);
    return p;
}

QString gameElapsedText(const QString &start, const QTime &now)
{
    const std::optional<int> secs = secondsPlayed(start, now);
    return secs ? QTime(0, 0).addSecs(*secs).toString(QStringLiteral("HH:mm:ss")) : QString();
}

QList<GameSettings> readGames(Database &db)
{
    Query q(db, QStringLiteral("SELECT * FROM Q_oyun ORDER BY oyun"));
    q.exec();
    QList<GameSettings> games;
    while (q.next())
        games.append({q.text(QStringLiteral("oyun")), q.num(QStringLiteral("sure")), q.num(QStringLiteral("fiyat")),
                      q.num(QStringLiteral("ekfiyat")), q.num(QStringLiteral("herbirsure"))});
    return games;
}

TimedGamesResult oyunekleClick(Session &s)
{
    TimedGamesResult result;
    const QString hall = s.ctx.pos_ed;
    const QString masa = s.ctx.masano.trimmed();
    // No current table, or no games set up, returns with ran false and with no recomputation and
    // no send.
    if (masa.isEmpty())
        return result;
    Database &db = s.db();
    const QList<GameSettings> games = readGames(db);
    if (games.isEmpty())
        return result;
    result.ran = true;

    struct GameLine
    {
        qint64 QD_ID;
        QString ReceteAdi;
        QString sip_time;
    };
    QList<GameLine> lines;
    {
        Query q(db, QStringLiteral("SELECT QD_ID, ReceteAdi, sip_time FROM Q_master_detay "
                                   "WHERE hall_name = :hall AND masa = :masa ORDER BY QD_ID"));
        q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), masa).exec();
        while (q.next())
            lines.append({q.key(QStringLiteral("QD_ID")), q.text(QStringLiteral("ReceteAdi")),
                          q.text(QStringLiteral("sip_time"))});
    }

    const QTime now = s.clock->time();
    for (const GameSettings &game : games) {
        // The break after the first line with the game's name means later lines of the same game
        // are never priced, even when that first line has no readable start.
        for (const GameLine &line : lines) {
            if (line.ReceteAdi != game.oyun)
                continue;
            const GamePrice price = priceGame(game, line.sip_time, now);
            // A line without a readable start keeps its price rather than
            // being charged for an invented time.
            if (price.found)
                result.priced.append({game.oyun, line.QD_ID, price, gameElapsedText(line.sip_time, now)});
            break;
        }
    }

    if (!result.priced.isEmpty()) {
        Transaction tx(db);
        // A new price while the receipt is with the register would make
        // the bill another than the one being paid: refused.
        claimTableForChange(db, hall, masa);
        for (const PricedGame &g : std::as_const(result.priced)) {
            Query(db, QStringLiteral("UPDATE Q_master_detay SET ozellik = :ozellik, mal = :fiyat, total = :fiyat "
                                     "WHERE QD_ID = :id"))
                .bind(QStringLiteral("ozellik"), g.zaman)
                .bind(QStringLiteral("fiyat"), g.price.price)
                .bind(QStringLiteral("id"), g.QD_ID)
                .exec();
        }
        tx.commit();
    }

    // Runs whenever ran is true, also when no line got a price.
    servis_auto(s);
    result.send = btnGonderClick(s);
    return result;
}

} // namespace jux
