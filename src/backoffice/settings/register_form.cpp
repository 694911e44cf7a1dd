/*
 * Keeps the fiscal register form in step with the first Q_Yazarkasa row by id. yazarkasaFormu
 * loads that row, or leaves the form empty. yazarkasaOnayla checks the typed limit, then updates
 * that row, or inserts one when the table is empty, inside one transaction.
 */
#include "backoffice/settings/register_form.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/session/prompts.h"
#include "core/session/session.h"
#include "core/text/formats.h"
#include "widgets/grid_column.h"

namespace jux {

QStringList kasaTipleri()
{
    return {QStringLiteral("Profilo"), QStringLiteral("Ingenico IDE 280"), QStringLiteral("Beko")};
}

YazarkasaForm yazarkasaFormu(Database &db)
{
    YazarkasaForm form;
    // The column limit is quoted because LIMIT is an SQL keyword, and it is read under the alias
    // fislimit.
    Query q(db, QStringLiteral("SELECT KASA, \"limit\" AS fislimit, urunadyaz FROM Q_Yazarkasa ORDER BY id LIMIT 1"));
    if (q.exec().next()) {
        form.kasa = q.text(QStringLiteral("KASA"));
        form.limit = Formats::fieldText(q.num(QStringLiteral("fislimit")));
        form.urunadyaz = q.flag(QStringLiteral("urunadyaz"));
    }
    return form;
}

bool yazarkasaOnayla(Session &s, const YazarkasaForm &form)
{
    const TypedNumber typed = TypedNumber::read(form.limit, NumberKind::Amount);
    const double limit = typed.value();
    // For example, "0" reads as a number but fails the limit > 0 test, and "abc" fails typed;
    // either returns false before the transaction starts.
    if (form.kasa.trimmed().isEmpty() || !typed || !(limit > 0))
        return false;
    Database &db = s.db();
    Transaction t(db);
    Query first(db, QStringLiteral("SELECT id FROM Q_Yazarkasa ORDER BY id LIMIT 1"));
    if (first.exec().next()) {
        Query(db, QStringLiteral("UPDATE Q_Yazarkasa SET KASA = :kasa, \"limit\" = :fislimit, urunadyaz = :urunadyaz "
                                 "WHERE id = :id"))
            .bind(QStringLiteral("kasa"), form.kasa)
            .bind(QStringLiteral("fislimit"), limit)
            .bind(QStringLiteral("urunadyaz"), form.urunadyaz)
            .bind(QStringLiteral("id"), first.key(QStringLiteral("id")))
            .exec();
    } else {
        Query(db, QStringLiteral("INSERT INTO Q_Yazarkasa (KASA, \"limit\", urunadyaz) VALUES (:kasa, :fislimit, :urunadyaz)"))
            .bind(QStringLiteral("kasa"), form.kasa)
            .bind(QStringLiteral("fislimit"), limit)
            .bind(QStringLiteral("urunadyaz"), form.urunadyaz)
            .exec();
    }
    // The message comes after the commit, so it is shown only once the row is stored.
    t.commit();
    s.prompts->message(QStringLiteral("TAMAMLANDI "));
    return true;
}

} // namespace jux
