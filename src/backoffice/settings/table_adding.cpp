/*
 * Adds a hall's numbered tables to the database and tells the person the result. masaEkle
 * validates the typed count, checks it against the limit from highestAddedTable(), inserts the
 * codes in one transaction and then shows the masalarEklendi() dialog.
 */
#include "backoffice/settings/table_adding.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/session/prompts.h"
#include "core/session/session.h"
#include "domain/table_code.h"

namespace jux {

namespace {

const QString kTablePrefix = QStringLiteral("X");

} // namespace

int highestAddedTable()
{
    int highest = 1;
    // The digits left after the prefix set the limit: with a code width of 4, the one-character
    // prefix leaves 3 digits, so highest becomes 1000 and the limit is 999.
    for (int i = 0; i < kTableCodeWidth - kTablePrefix.size(); ++i)
        highest *= 10;
    return highest - 1;
}

TaskDialog masalarEklendi()
{
    TaskDialog d;
    d.title = QStringLiteral("Ayarlar");
    d.icon = TaskDialog::Icon::Information;
    d.content = QStringLiteral("Masalar Eklendi <b> OK </b>  <a href=\"\"></a>");
    d.richText = true;
    d.buttons = {{QStringLiteral("Tamam"), 1}};
    d.defaultResult = 1;
    return d;
}

std::optional<int> masaEkle(Session &s, const QString &hall, const QString &masaSayisi)
{
    bool whole = false;
    const int count = masaSayisi.trimmed().toInt(&whole);
    if (!whole || hall.isEmpty())
        return std::nullopt;
    if (count > highestAddedTable()) {
        s.prompts->message(
            QStringLiteral("Bir Salona En Fazla %1 Masa Eklenebilir; Masa Eklenmedi.").arg(highestAddedTable()));
        return std::nullopt;
    }
    int added = 0;
    // A count of zero or below, such as "-3", passes the checks above but writes nothing; the
    // dialog is still shown and 0 is returned.
    if (count > 0) {
        Database &db = s.db();
        Transaction t(db);
        // In the order of their numbers on every terminal: a second terminal
        // waits at the first code the other is writing and then skips it,
        // never the other way round.
        Query insert(db, QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES (:hall, :masa, :sira) "
                                        "ON CONFLICT (hall_name, Masa) DO NOTHING"));
        for (int i = 1; i <= count; ++i) {
            insert.bind(QStringLiteral("hall"), hall)
                .bind(QStringLiteral("masa"), kTablePrefix + QString::number(i))
                .bind(QStringLiteral("sira"), i)
                .exec();
            // A code the hall already holds hits the ON CONFLICT clause and adds 0 rows, so only
            // new tables are counted.
            added += insert.rowsAffected();
        }
        t.commit();
    }
    s.prompts->taskDialog(masalarEklendi());
    return added;
}

} // namespace jux
