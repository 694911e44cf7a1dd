#include "mainscreen/rounding_switch.h"

#include "core/db/query.h"

namespace jux {

void yuvarlaClick(Session &s, bool checked)
{
    // Q_SETUP holds the one settings row.
    Query(s.db(), QStringLiteral("UPDATE Q_SETUP SET yuvarla = :on")).bind(QStringLiteral("on"), checked ? 1 : 0).exec();
}

} // namespace jux
