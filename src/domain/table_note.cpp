/*
 * Tells whether a table note's text, in the form HESADI will store it, equals a customer account's
 * name, and supplies the refusal text.
 */
#include "domain/table_note.h"

#include "core/db/query.h"
#include "core/db/text_columns.h"

namespace jux {

bool noteNamesCustomer(Database &db, const QString &note)
{
    const QString stored = storedText(note, columnWidth(QStringLiteral("Q_master_table"), QStringLiteral("HESADI")));
    // An empty stored text names no customer and needs no query.
    if (stored.isEmpty())
        return false;
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer WHERE HESADI = :hesadi"));
    q.bind(QStringLiteral("hesadi"), stored).exec();
    // Any number of matching accounts above zero counts as a match.
    return q.next() && q.key(QStringLiteral("n")) > 0;
}

QString noteNamesCustomerText()
{
    return QStringLiteral("Masa notu bir cari hesabın adı olamaz. Müşteriyi \"Cari Seç\" ile seçiniz.");
}

} // namespace jux
