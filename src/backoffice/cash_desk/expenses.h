#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace jux {

class Database;
struct Session;

// Cash paid out of the cashier's cash box for an expense place: one
// cash-book row each, marked as an expense by CARIHESAP_ID 1, paid "NAKIT".

// The expense places (Q_masraflar), by name in Turkish order.
QStringList expensePlaces(Database &db);

// What the expense window typed: the place chosen, the detail and the
// amount as the keypad typed it ("12.50").
struct ExpenseEntry
{
    QString place;
    QString detail;
    QString amount;
};

// Books `entry` on the cash box of the logged-in cashier (ctx.cash_ed),
// today, at the current time. Refusals are told through the prompts:
// "Eksiksiz Bilgi Girişi Yapınız " when neither place nor amount is given,
// "Tutar Sıfır ve Boş Olamaz" for an amount that is empty or "0"; an amount
// the number checker refuses (two points, "inf", negative, too large) in
// its words. A zero written with decimals ("0.00") is booked. An amount
// without a place books nothing and says nothing. True when the row was
// written. Throws DbError.
bool saveExpense(Session &s, const ExpenseEntry &entry);

// The cashier's expenses of `day` from Q_Masraf_graf, in the order they
// were booked: the statement and its values, for the list grid.
struct ExpenseList
{
    QString sql;
    QDate day;
    QDate nextDay;
    QString cashier;
};
ExpenseList expensesOf(const QDate &day, const QString &cashier);

// Deletes the listed expense whose cash-book row is `kayitNo`, and nothing
// else (no journal row). Rows that are no expense are left alone. True when
// the row went; false when it was gone already (another terminal deleted
// it). Throws DbError.
bool deleteExpense(Database &db, qint64 kayitNo);

} // namespace jux
