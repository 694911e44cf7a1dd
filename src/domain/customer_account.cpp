#include "domain/customer_account.h"

#include "core/db/query.h"

namespace jux {

bool isWalkIn(const QString &hesadi)
{
    return hesadi.trimmed().isEmpty() || hesadi == kWalkInCustomer;
}

std::optional<CustomerAccount> findCustomer(Database &db, const QString &hesadi)
{
    if (isWalkIn(hesadi))
        return std::nullopt;
    Query q(db, QStringLiteral("SELECT CARIHESAP_ID, HESNO, HESADI, Grup, Telefon, Adres, Verda, Verno, auto_ind, "
                               "ustlimit, usedkredi, garson_maxodenmez, garson_maxodenmez1 "
                               "FROM Q_Customer WHERE HESADI = :hesadi ORDER BY HESNO"));
    q.bind(QStringLiteral("hesadi"), hesadi).exec();
    if (!q.next())
        return std::nullopt;
    CustomerAccount c;
    c.CARIHESAP_ID = q.key(QStringLiteral("CARIHESAP_ID"));
    c.HESNO = q.text(QStringLiteral("HESNO"));
    c.HESADI = q.text(QStringLiteral("HESADI"));
    c.Grup = q.text(QStringLiteral("Grup"));
    c.Telefon = q.text(QStringLiteral("Telefon"));
    c.Adres = q.text(QStringLiteral("Adres"));
    c.Verda = q.text(QStringLiteral("Verda"));
    c.Verno = q.text(QStringLiteral("Verno"));
    c.auto_ind = q.num(QStringLiteral("auto_ind"));
    c.ustlimit = q.num(QStringLiteral("ustlimit"));
    c.usedkredi = q.num(QStringLiteral("usedkredi"));
    c.garson_maxodenmez = q.num(QStringLiteral("garson_maxodenmez"));
    c.garson_maxodenmez1 = q.num(QStringLiteral("garson_maxodenmez1"));
    return c;
}

} // namespace jux
