/*
 * Reads customer accounts from Q_Customer. All queries share one column list and one row-to-struct
 * mapping, and the lookups by name or by code take the first row of an ordered select. A name
 * lookup screens out the walk-in customer first, so no query runs for it. The full list is sorted
 * again in memory.
 */
#include "domain/customer_account.h"

#include "core/db/query.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace jux {

namespace {

// Ends in a space so that a WHERE or ORDER BY clause can be appended directly.
const QString kColumns = QStringLiteral(
    "SELECT CARIHESAP_ID, HESNO, HESADI, Grup, Telefon, Fax, Adres, Verda, Verno, muhasebekodu, auto_ind, "
    "ustlimit, usedkredi, garson_maxodenmez, garson_maxodenmez1, Borc, Alacak, Bakiye FROM Q_Customer ");

CustomerAccount accountFrom(const Query &q)
{
    CustomerAccount c;
    c.CARIHESAP_ID = q.key(QStringLiteral("CARIHESAP_ID"));
    c.HESNO = q.text(QStringLiteral("HESNO"));
    c.HESADI = q.text(QStringLiteral("HESADI"));
    c.Grup = q.text(QStringLiteral("Grup"));
    c.Telefon = q.text(QStringLiteral("Telefon"));
    c.Fax = q.text(QStringLiteral("Fax"));
    c.Adres = q.text(QStringLiteral("Adres"));
    c.Verda = q.text(QStringLiteral("Verda"));
    c.Verno = q.text(QStringLiteral("Verno"));
    c.muhasebekodu = q.text(QStringLiteral("muhasebekodu"));
    c.auto_ind = q.num(QStringLiteral("auto_ind"));
    c.ustlimit = q.num(QStringLiteral("ustlimit"));
    c.usedkredi = q.num(QStringLiteral("usedkredi"));
    c.garson_maxodenmez = q.num(QStringLiteral("garson_maxodenmez"));
    c.garson_maxodenmez1 = q.num(QStringLiteral("garson_maxodenmez1"));
    c.Borc = q.num(QStringLiteral("Borc"));
    c.Alacak = q.num(QStringLiteral("Alacak"));
    c.Bakiye = q.num(QStringLiteral("Bakiye"));
    return c;
}

// Binds `value` to the :v placeholder that `where` must contain. Only the first row is read, so
// the ORDER BY in `where` decides which of several matches is returned.
std::optional<CustomerAccount> firstAccount(Database &db, const QString &where, const QString &value)
{
    Query q(db, kColumns + where);
    q.bind(QStringLiteral("v"), value).exec();
    if (!q.next())
        return std::nullopt;
    return accountFrom(q);
}

} // namespace

bool isWalkIn(const QString &hesadi)
{
    // Whitespace alone counts as no name, but the walk-in name must match exactly, with no
    // trimming.
    return hesadi.trimmed().isEmpty() || hesadi == kWalkInCustomer;
}

std::optional<CustomerAccount> findCustomer(Database &db, const QString &hesadi)
{
    if (isWalkIn(hesadi))
        return std::nullopt;
    return firstAccount(db, QStringLiteral("WHERE HESADI = :v ORDER BY HESNO"), hesadi);
}

std::optional<CustomerAccount> findCustomerByCode(Database &db, const QString &hesno)
{
    // Among accounts that share a code, the one with the lowest CARIHESAP_ID wins.
    return firstAccount(db, QStringLiteral("WHERE HESNO = :v ORDER BY CARIHESAP_ID"), hesno);
}

QList<CustomerAccount> readCustomers(Database &db)
{
    Query q(db, kColumns + QStringLiteral("ORDER BY HESNO"));
    q.exec();
    QList<CustomerAccount> all;
    while (q.next())
        all.append(accountFrom(q));
    // Sorted here: SQLite orders bytes and PostgreSQL by the Turkish locale.
    QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    // stable_sort keeps the select's HESNO order among names the collator ranks equal, so that
    // equal names fall back to HESNO order.
    std::stable_sort(all.begin(), all.end(), [&](const CustomerAccount &a, const CustomerAccount &b) {
        return turkish.compare(a.HESADI, b.HESADI) < 0;
    });
    return all;
}

} // namespace jux
