/*
 * Reads the oldest row of the mesaj table by mesaj_id, builds its alert text, and deletes a row by
 * its key once it has been shown.
 */
#include "mainscreen/mesaj_alert.h"

#include "core/db/query.h"

namespace jux {

QString Mesaj::alertText() const
{
    return QStringLiteral("   Mesaj:..  ") + kime + QStringLiteral("   ") + mesaj;
}

std::optional<Mesaj> firstMesaj(Database &db)
{
    Query q(db, QStringLiteral("SELECT mesaj_id, kime, mesaj FROM mesaj ORDER BY mesaj_id LIMIT 1"));
    q.exec();
    // An empty table yields no message.
    if (!q.next())
        return std::nullopt;
    return Mesaj{q.key(QStringLiteral("mesaj_id")), q.text(QStringLiteral("kime")), q.text(QStringLiteral("mesaj"))};
}

void deleteMesaj(Database &db, qint64 id)
{
    Query(db, QStringLiteral("DELETE FROM mesaj WHERE mesaj_id = :id")).bind(QStringLiteral("id"), id).exec();
}

} // namespace jux
