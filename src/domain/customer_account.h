#pragma once

#include "core/db/database.h"

#include <QList>
#include <QString>
#include <optional>

namespace jux {

// The walk-in customer's name as tables and bookings carry it.
inline const QString kWalkInCustomer = QStringLiteral("Günlük Müsteri");

// The group of the halls' own cash accounts.
inline const QString kCashAccountGroup = QStringLiteral("Kasa");

// True for the walk-in customer: no name, or "Günlük Müsteri".
bool isWalkIn(const QString &hesadi);

// A customer account (Q_Customer) as bills, bookings, the fiscal hand-off
// and the customer picker read it.
struct CustomerAccount
{
    qint64 CARIHESAP_ID = 0;
    QString HESNO;
    QString HESADI;
    QString Grup;
    QString Telefon;
    QString Fax;
    QString Adres;
    QString Verda;
    QString Verno;
    QString muhasebekodu;
    double auto_ind = 0;
    double ustlimit = 0;
    double usedkredi = 0;
    double garson_maxodenmez = 0;
    double garson_maxodenmez1 = 0;
    double Borc = 0;
    double Alacak = 0;
    double Bakiye = 0;
};

// The account named exactly `hesadi`; where two accounts share a name, the
// one with the lowest HESNO (the table's key). The walk-in customer, and a
// name that no account carries (a table note), find nothing.
std::optional<CustomerAccount> findCustomer(Database &db, const QString &hesadi);

// The account whose number HESNO is exactly `hesno`.
std::optional<CustomerAccount> findCustomerByCode(Database &db, const QString &hesno);

// Every account, cash accounts included, by name in Turkish alphabetical
// order (then by HESNO), the same on both engines.
QList<CustomerAccount> readCustomers(Database &db);

} // namespace jux
