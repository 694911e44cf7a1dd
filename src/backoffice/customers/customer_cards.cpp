/*
 * Holds the save and delete rules of the customer accounts, apart from any window. prepareRow
 * fills in defaults and refuses a row that has no name or group. deleteAccount removes an account
 * with one conditional statement and, when nothing was removed, tells the person why.
 */
#include "backoffice/customers/customer_cards.h"

#include "core/db/query.h"
#include "core/session/session.h"
#include "domain/listed_row.h"

#include <QSqlRecord>

namespace jux::CustomerCards {

const QString kHasMovements = QStringLiteral("Cari Kaydın Hareketi \nBulundu Silemezsiniz!!!");

TaskDialog dikkat(TaskDialog::Icon icon, const QString &text)
{
    TaskDialog d;
    d.title = QStringLiteral("D I K K A T ...");
    d.icon = icon;
    d.instruction = text;
    d.buttons = {{QStringLiteral("Tamam"), 1}};
    d.defaultResult = 1;
    return d;
}

namespace {

// A field missing from the record counts as blank, as do null and whitespace-only values, so a
// record without a HESADI column fails the name check.
bool blank(const QSqlRecord &row, const QString &field)
{
    const int i = row.indexOf(field);
    return i < 0 || row.value(i).isNull() || row.value(i).toString().trimmed().isEmpty();
}

} // namespace

bool prepareRow(Prompts &prompts, QSqlRecord &row)
{
    const int limit = row.indexOf(QStringLiteral("ustlimit"));
    // Example: an ustlimit of 0 or empty becomes -1.0, while 250 stays 250.
    if (limit >= 0 && (blank(row, QStringLiteral("ustlimit")) || row.value(limit).toDouble() == 0))
        row.setValue(limit, -1.0);
    const int aktif = row.indexOf(QStringLiteral("aktif"));
    if (aktif >= 0 && blank(row, QStringLiteral("aktif")))
        row.setValue(aktif, 1);
    if (blank(row, QStringLiteral("HESADI"))) {
        prompts.taskDialog(dikkat(TaskDialog::Icon::Warning, QStringLiteral("Hesap Adı Boş Olamaz !!!")));
        return false;
    }
    if (blank(row, QStringLiteral("Grup"))) {
        prompts.taskDialog(dikkat(TaskDialog::Icon::Warning, QStringLiteral("Cari Grubu Boş Olamaz !!!")));
        return false;
    }
    return true;
}

bool deleteAccount(Session &s, qint64 carihesapId)
{
    Database &db = s.db();
    // A balance under half a cent is a zero that floating sums left behind.
    Query del(db, QStringLiteral(
                      "DELETE FROM Q_Customer WHERE CARIHESAP_ID = :id "
                      "AND coalesce(Bakiye, 0) > -0.005 AND coalesce(Bakiye, 0) < 0.005 "
                      "AND NOT EXISTS (SELECT 1 FROM Q_Customer_details d "
                      "                WHERE d.HESNO = Q_Customer.HESNO)"));
    del.bind(QStringLiteral("id"), carihesapId).exec();
    if (del.rowsAffected() > 0)
        return true;
    // When nothing was deleted, either the row no longer exists or the conditions kept it; this
    // count tells the two cases apart.
    Query still(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer WHERE CARIHESAP_ID = :id"));
    still.bind(QStringLiteral("id"), carihesapId).exec().next();
    if (still.key(QStringLiteral("n")) == 0) {
        // Gone already, by another terminal: said, and the list is read again.
        s.prompts->taskDialog(dikkat(TaskDialog::Icon::Information, listedRowGoneText()));
        return true;
    }
    s.prompts->taskDialog(dikkat(TaskDialog::Icon::Information, kHasMovements));
    return false;
}

} // namespace jux::CustomerCards
