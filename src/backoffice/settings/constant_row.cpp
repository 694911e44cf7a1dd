/*
 * Reads and writes the CONSTANT of the first Q_CONSTANT row by key, which the settings window
 * shows and edits as text. Both functions find that row with the same kFirstRow query, so a write
 * lands on the row that the read showed.
 */
#include "backoffice/settings/constant_row.h"

#include "core/db/query.h"
#include "core/text/formats.h"
#include "widgets/grid_column.h"

namespace jux {

namespace {

const QString kFirstRow = QStringLiteral("SELECT CONSTANT_ID, CONSTANT FROM Q_CONSTANT ORDER BY CONSTANT_ID LIMIT 1");

} // namespace

std::optional<QString> constantMetni(Database &db)
{
    Query q(db, kFirstRow);
    if (!q.exec().next())
        return std::nullopt;
    return Formats::fieldText(q.num(QStringLiteral("CONSTANT")));
}

bool constantKaydet(Database &db, const QString &text)
{
    // A text that is empty or is no signed number stops here, before any query runs.
    const TypedNumber typed = TypedNumber::read(text, signedAmounts());
    if (!typed)
        return false;
    const double value = typed.value();
    Query first(db, kFirstRow);
    if (!first.exec().next())
        return false;
    Query(db, QStringLiteral("UPDATE Q_CONSTANT SET CONSTANT = :deger WHERE CONSTANT_ID = :id"))
        .bind(QStringLiteral("deger"), value)
        .bind(QStringLiteral("id"), first.key(QStringLiteral("CONSTANT_ID")))
        .exec();
    return true;
}

} // namespace jux
