#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace jux {

class Database;

// A statement of the cash book and the values it takes, in the form Query
// binds them (dates as ISO text).
struct CashBookStatement
{
    QString sql;
    QList<QPair<QString, QVariant>> binds;
};

// The day a list shows; nullopt: every day ("Tümü").
using CashBookDay = std::optional<QDate>;

// A row of the collections or payments list, as the entry and handover
// windows take it.
struct CashBookRowValues
{
    QString HESADI;
    QString AADI;
    QString Q_odemetipi;
    QDate Tarih;
    QString Saat;
    double Borc = 0;
    double Alacak = 0;
    QString Detay;
    qint64 DOVIZ_ID = 0;   // 0: no handover
    qint64 KAYIT_NO = 0;
};

// The entry windows' lists: cash boxes, customers by name, payment types.
QStringList readCashBoxNames(Database &db);
QStringList readCustomerNames(Database &db);
QStringList readPaymentTypeNames(Database &db);

// The cash boxes ("Kasalar").
CashBookStatement cashBoxes();

// A box's collections (money in from an account, or the receiving half of
// a handover), payments (money out) and expenses, in the order they were
// written.
CashBookStatement collectionsOf(const QString &kasa, const CashBookDay &day);
CashBookStatement paymentsOf(const QString &kasa, const CashBookDay &day);
CashBookStatement expensesOf(const QString &kasa, const CashBookDay &day);
// The collections and payments in the order their lists show them, so that
// the lists can read them page by page: by date (collections the oldest
// first, payments the newest first), in the order written within a day.
CashBookStatement collectionsListed(const QString &kasa, const CashBookDay &day);
CashBookStatement paymentsListed(const QString &kasa, const CashBookDay &day);
// The expenses' rows as the editable grid selects them: the condition on
// Q_kasa_detay and its values.
CashBookStatement expenseCondition(const QString &kasa, const CashBookDay &day);

// Every row of the day, of every box ("Kasa Sorgu"), by KAYIT_NO: in an
// order that tells every row apart, so that the list reads it page by page.
CashBookStatement kasaSorgu(const CashBookDay &day);

// Sums of Borc and Alacak and the balance Alacak - Borc: per box and
// payment type over every day ("Kasalar Genel Durum"), per box, date and
// payment type over `today` ("Günlük Durum"), and per date and payment
// type over every day ("Tarih"); each ordered by its groups, which tells
// every row apart.
CashBookStatement generalState();
CashBookStatement dailyState(const QDate &today);
CashBookStatement byDate();

// Readies an expense row of the grid to be posted: an empty date becomes
// `now`'s date; the time becomes `now`'s, the box `kasa`, Alacak and
// CARIHESAP_ID 0. False, with nothing changed, when the payment type, the
// amount or the expense place is empty: the row is not posted.
using FieldRead = std::function<QVariant(const QString &field)>;
using FieldWrite = std::function<void(const QString &field, const QVariant &value)>;
bool prepareExpenseRow(const FieldRead &get, const FieldWrite &set, const QString &kasa, const QDateTime &now);

} // namespace jux
