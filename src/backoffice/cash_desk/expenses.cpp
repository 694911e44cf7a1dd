/*
 * Reads the expense places, books an expense as a cash-book row, builds the statement for a day's
 * list and deletes a listed row. saveExpense checks the typed entry in a fixed order before one
 * INSERT into Q_kasa_detay. That row carries the cashier's box, the clock's date and time, the
 * NAKIT payment type and the mark in CARIHESAP_ID. deleteExpense removes only rows that carry some
 * mark.
 */
#include "backoffice/cash_desk/expenses.h"

#include "core/db/query.h"
#include "core/keypad/typed_number.h"
#include "core/session/session.h"
#include "core/text/formats.h"

#include <QCollator>

#include <algorithm>

namespace jux {

namespace {

// The detail written when the window left it empty.
const QString kNoDetail = QStringLiteral("POS ODEME");
const QString kCash = QStringLiteral("NAKIT");
// Any value marks an expense row; the expense window's own is 1, the cash
// book's grid writes 0.
constexpr int kExpenseMark = 1;

} // namespace

QStringList expensePlaces(Database &db)
{
    // M_ID orders places with equal names; the collator sort below sets the final order.
    Query q(db, QStringLiteral("SELECT MASRAFYERI FROM Q_masraflar ORDER BY MASRAFYERI, M_ID"));
    q.exec();
    QStringList places;
    while (q.next())
        places << q.text(QStringLiteral("MASRAFYERI"));
    // In Turkish order on both engines (SQLite knows only code points).
    QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    // stable_sort keeps places that compare equal in the query's M_ID order.
    std::stable_sort(places.begin(), places.end(),
                     [&turkish](const QString &a, const QString &b) { return turkish.compare(a, b) < 0; });
    return places;
}

bool saveExpense(Session &s, const ExpenseEntry &entry)
{
    // An amount made only of spaces counts as none.
    const bool hasAmount = !entry.amount.trimmed().isEmpty();
    if (entry.place.isEmpty() && !hasAmount) {
        s.prompts->message(QStringLiteral("Eksiksiz Bilgi Girişi Yapınız "));
        return false;
    }
    // Only the literal "0" is refused here; "0.00" goes on to the number checker.
    if (!hasAmount || entry.amount == QLatin1String("0")) {
        s.prompts->message(QStringLiteral("Tutar Sıfır ve Boş Olamaz"));
        return false;
    }
    // What is no amount of the cash book (two points, "inf", a negative or
    // too large number) is told in the number checker's words.
    const TypedNumber amount = TypedNumber::read(entry.amount, NumberKind::Amount);
    if (!amount) {
        s.prompts->message(amount.refusal());
        return false;
    }
    // A place is still required, but the first check only refused both missing, so an amount
    // without a place stops here without a message.
    if (entry.place.isEmpty())
        return false;
    const QDateTime now = s.clock->now();
    Query(s.db(), QStringLiteral("INSERT INTO Q_kasa_detay (CARIHESAP_ID, HESADI, Saat, Tarih, Detay, Q_odemetipi, "
                                 "Borc, AADI) VALUES (:mark, :kasa, :saat, :tarih, :detay, :odeme, :tutar, :yer)"))
        .bind(QStringLiteral("mark"), kExpenseMark)
        .bind(QStringLiteral("kasa"), s.ctx.cash_ed)
        .bind(QStringLiteral("saat"), now.time())
        .bind(QStringLiteral("tarih"), now.date())
        .bind(QStringLiteral("detay"), entry.detail.isEmpty() ? kNoDetail : entry.detail)
        .bind(QStringLiteral("odeme"), kCash)
        .bind(QStringLiteral("tutar"), amount.value())
        .bind(QStringLiteral("yer"), entry.place)
        .exec();
    return true;
}

ExpenseList expensesOf(const QDate &day, const QString &cashier)
{
    // Tarih must fall from the start of `day` to just before the start of the next day, so the
    // whole of `day` is covered whatever time Tarih holds.
    return {QStringLiteral("SELECT * FROM Q_Masraf_graf WHERE Tarih >= :gun AND Tarih < :ertesi AND HESADI = :kasi "
                           "ORDER BY KAYIT_NO"),
            day, day.addDays(1), cashier};
}

bool deleteExpense(Database &db, qint64 kayitNo)
{
    // The NOT NULL test limits the delete to marked rows, so the key of an ordinary cash-book row
    // deletes nothing.
    Query q(db, QStringLiteral("DELETE FROM Q_kasa_detay WHERE KAYIT_NO = :no AND CARIHESAP_ID IS NOT NULL"));
    q.bind(QStringLiteral("no"), kayitNo).exec();
    // Zero rows means the key was already gone or belongs to an unmarked row.
    return q.rowsAffected() > 0;
}

} // namespace jux
