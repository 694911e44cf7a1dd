/*
 * Builds the cash book's SQL statements with their named binds, reads the entry windows' name
 * lists, and readies expense rows before they are posted. Every box list goes through boxRows,
 * which binds the box and then lets dayCondition append the day's two binds. Collections, payments
 * and expenses are told apart by Borc, Alacak and CARIHESAP_ID. prepareExpenseRow sets
 * CARIHESAP_ID to 0, not NULL, so a posted expense row falls under expensesOf and expenseCondition
 * and not under the collections or payments lists.
 */
#include "backoffice/cash_desk/cash_book.h"

#include "core/db/query.h"
#include "core/text/formats.h"

namespace jux {

namespace {

// The select list of every statement boxRows builds, so the collections, payments and expenses
// lists read the same columns in the same order.
const QString kColumns = QStringLiteral(
    "KAYIT_NO, CARIHESAP_ID, DOVIZ_ID, HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AHESAP, AADI, AGRUP");

// A day is the rows from its start up to the next day's, bound as dates so
// that both engines compare them the same way.
QString dayCondition(const CashBookDay &day, QList<QPair<QString, QVariant>> *binds)
{
    // With no day (nullopt, every day), no condition and no binds are added, so the statement's
    // text and its binds stay in step.
    if (!day)
        return {};
    // Bound as Query binds a date, the ISO text.
    *binds << qMakePair(QStringLiteral("gun"), QVariant(isoDate(*day)))
           << qMakePair(QStringLiteral("ertesi"), QVariant(isoDate(day->addDays(1))));
    // For day D the binds are D and D + 1 as ISO text, a half-open range: a row dated D + 1
    // belongs to the next day's list, and addDays carries a month's last day over to the next
    // month's first. The leading AND needs a condition before it: kind in boxRows, the box in
    // expenseCondition, and "1 = 1" in kasaSorgu and dailyState.
    return QStringLiteral(" AND Tarih >= :gun AND Tarih < :ertesi");
}

CashBookStatement boxRows(const QString &kind, const QString &kasa, const CashBookDay &day,
                          const QString &order = QStringLiteral("KAYIT_NO"))
{
    CashBookStatement st;
    // The box is bound before dayCondition appends gun and ertesi.
    st.binds << qMakePair(QStringLiteral("kasa"), QVariant(kasa));
    // kind and order are pasted into the SQL as text, so only this file's fixed fragments reach
    // them. The single multi-argument arg fills %1 to %4 in one pass, so a % inside a value is not
    // read as a further placeholder.
    st.sql = QStringLiteral("SELECT %1 FROM Q_kasa_detay WHERE HESADI = :kasa AND %2%3 ORDER BY %4")
                 .arg(kColumns, kind, dayCondition(day, &st.binds), order);
    return st;
}

// Without coalesce, a group whose Borc are all NULL would give NULL for both Borc and Bakiye. With
// it, Borc NULL and Alacak 50 give Borc 0, Alacak 50 and Bakiye 50.
const QString kSums = QStringLiteral("coalesce(sum(Borc), 0) AS Borc, coalesce(sum(Alacak), 0) AS Alacak, "
                                     "coalesce(sum(Alacak), 0) - coalesce(sum(Borc), 0) AS Bakiye");

bool empty(const QVariant &v)
{
    // A number is judged by its text, so an amount of 0 is not empty and passes
    // prepareExpenseRow's check; only NULL or blank text counts.
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

namespace {

QStringList column(Database &db, const QString &sql, const QString &field)
{
    Query q(db, sql);
    q.exec();
    QStringList out;
    while (q.next())
        out << q.text(field);
    return out;
}

} // namespace

QStringList readCashBoxNames(Database &db)
{
    // KASA_ID after the name fixes the order of boxes that share a name, and duplicate names stay
    // in the list.
    return column(db, QStringLiteral("SELECT KASAADI FROM Q_Kasa ORDER BY KASAADI, KASA_ID"), QStringLiteral("KASAADI"));
}

QStringList readCustomerNames(Database &db)
{
    return column(db, QStringLiteral("SELECT HESADI FROM Q_Customer ORDER BY HESADI, HESNO"), QStringLiteral("HESADI"));
}

QStringList readPaymentTypeNames(Database &db)
{
    return column(db, QStringLiteral("SELECT odemetipi FROM Q_Odemetipi ORDER BY SIRA, auto_no"), QStringLiteral("odemetipi"));
}

CashBookStatement cashBoxes()
{
    return {QStringLiteral("SELECT KASA_ID, KASAADI, KASANO, ACIKLAMA FROM Q_Kasa ORDER BY KASAADI DESC"), {}};
}

CashBookStatement collectionsOf(const QString &kasa, const CashBookDay &day)
{
    // A collection has Borc 0 and no account. A row with Borc and Alacak both 0 meets this
    // condition and paymentsOf's alike.
    return boxRows(QStringLiteral("Borc = 0 AND CARIHESAP_ID IS NULL"), kasa, day);
}

CashBookStatement paymentsOf(const QString &kasa, const CashBookDay &day)
{
    return boxRows(QStringLiteral("Alacak = 0 AND CARIHESAP_ID IS NULL"), kasa, day);
}

CashBookStatement collectionsListed(const QString &kasa, const CashBookDay &day)
{
    return boxRows(QStringLiteral("Borc = 0 AND CARIHESAP_ID IS NULL"), kasa, day, QStringLiteral("Tarih, KAYIT_NO"));
}

CashBookStatement paymentsListed(const QString &kasa, const CashBookDay &day)
{
    // Tarih DESC puts the newest day first, while KAYIT_NO stays ascending within each day.
    return boxRows(QStringLiteral("Alacak = 0 AND CARIHESAP_ID IS NULL"), kasa, day, QStringLiteral("Tarih DESC, KAYIT_NO"));
}

CashBookStatement expensesOf(const QString &kasa, const CashBookDay &day)
{
    return boxRows(QStringLiteral("CARIHESAP_ID IS NOT NULL"), kasa, day);
}

CashBookStatement expenseCondition(const QString &kasa, const CashBookDay &day)
{
    CashBookStatement st;
    st.binds << qMakePair(QStringLiteral("kasa"), QVariant(kasa));
    // A bare condition with no leading AND, to follow the grid's own WHERE. Its binds are kasa and
    // then, when there is a day, gun and ertesi.
    st.sql = QStringLiteral("HESADI = :kasa AND CARIHESAP_ID IS NOT NULL") + dayCondition(day, &st.binds);
    return st;
}

CashBookStatement kasaSorgu(const CashBookDay &day)
{
    CashBookStatement st;
    // WHERE 1 = 1 gives dayCondition's leading AND something to follow; with no day, the statement
    // reads every row of every box.
    st.sql = QStringLiteral("SELECT KAYIT_NO, HESADI, Q_odemetipi, Saat, Tarih, Detay, Borc, Alacak, AADI "
                            "FROM Q_kasa_detay WHERE 1 = 1%1 ORDER BY KAYIT_NO")
                 .arg(dayCondition(day, &st.binds));
    return st;
}

CashBookStatement generalState()
{
    return {QStringLiteral("SELECT HESADI, Q_odemetipi, %1 FROM Q_kasa_detay GROUP BY HESADI, Q_odemetipi "
                           "ORDER BY HESADI, Q_odemetipi")
                .arg(kSums),
            {}};
}

CashBookStatement dailyState(const QDate &today)
{
    CashBookStatement st;
    // today converts to a CashBookDay that holds a day, so this statement always carries gun and
    // ertesi.
    st.sql = QStringLiteral("SELECT HESADI, Tarih, Q_odemetipi, %1 FROM Q_kasa_detay WHERE 1 = 1%2 "
                            "GROUP BY HESADI, Tarih, Q_odemetipi ORDER BY HESADI, Tarih, Q_odemetipi")
                 .arg(kSums, dayCondition(today, &st.binds));
    return st;
}

CashBookStatement byDate()
{
    return {QStringLiteral("SELECT Tarih, Q_odemetipi, %1 FROM Q_kasa_detay GROUP BY Tarih, Q_odemetipi "
                           "ORDER BY Tarih, Q_odemetipi")
                .arg(kSums),
            {}};
}

bool prepareExpenseRow(const FieldRead &get, const FieldWrite &set, const QString &kasa, const QDateTime &now)
{
    // The fields are checked before any set, so a false return leaves the row as it was.
    if (empty(get(QStringLiteral("Q_odemetipi"))) || empty(get(QStringLiteral("Borc")))
        || empty(get(QStringLiteral("AADI"))))
        return false;
    // An entered date is kept, but the time is always overwritten with now's, even on a row that
    // already has a date. Borc stays as entered.
    if (empty(get(QStringLiteral("Tarih"))))
        set(QStringLiteral("Tarih"), isoDate(now.date()));
    set(QStringLiteral("Saat"), Formats::timeText(now.time()));
    set(QStringLiteral("Alacak"), 0.0);
    set(QStringLiteral("CARIHESAP_ID"), qint64(0));
    set(QStringLiteral("HESADI"), kasa);
    return true;
}

} // namespace jux
