#pragma once

#include "core/session/session.h"
#include "mainscreen/kitchen_send.h"

#include <QList>
#include <QString>
#include <QTime>

namespace jux {

// A timed game (Q_oyun): a product whose price grows with the time the
// table has been playing.
struct GameSettings
{
    QString oyun;            // name of the game's order line
    double sure = 0;         // minutes included in the base price
    double fiyat = 0;        // base price
    double ekfiyat = 0;      // price of each further period
    double herbirsure = 0;   // length of a further period in minutes; 0: no further charge
};

// The price of a game line at a moment.
struct GamePrice
{
    bool found = false;      // the start was a time of day
    QString start;           // the start as "HH:mm:ss"
    int minutes = 0;         // whole minutes played
    double price = 0;        // whole amount
};

// Prices a game that started at `start` (the game line's order time, a time
// of day) as of `now`. The minutes are counted afresh at every pricing, from
// the start, never taken from an earlier pricing; a `now` earlier than the
// start means the game went on past midnight. Within `sure` minutes the
// price is `fiyat`; beyond, each further minute adds its share of a period
// (`ekfiyat` per `herbirsure` minutes, not rounded up to whole periods).
// The amount is rounded to cents and then half up to a whole number.
GamePrice priceGame(const GameSettings &game, const QString &start, const QTime &now);

// Time played as "HH:mm:ss", counted like the minutes of priceGame; empty
// when the start is not a time of day.
QString gameElapsedText(const QString &start, const QTime &now);

// The timed games, by name.
QList<GameSettings> readGames(Database &db);

struct PricedGame
{
    QString oyun;
    qint64 QD_ID = 0;        // the game line that got the price
    GamePrice price;
    QString zaman;           // time played, written as the line's note
};

struct TimedGamesResult
{
    bool ran = false;        // a table was current and games are set up
    QList<PricedGame> priced;
    KitchenSendResult send;
};

// Prices the current table's game lines before its bill: for every game,
// the first line named exactly like it gets the price as its cost and
// total (the unit price stays) and the time played as its note. Then the
// totals are recomputed and the kitchen send runs. A price is refused
// (DbError, the bill is being paid) while the table's receipt is with the
// register.
TimedGamesResult oyunekleClick(Session &s);

} // namespace jux
