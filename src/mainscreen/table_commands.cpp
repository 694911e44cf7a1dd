/*
 * Two commands on the chosen table of the working context: one writes the customer left by the
 * picker onto the table and recomputes its totals in one transaction, the other shows course
 * firing where the hall fires courses. Both return false without any prompt when no table is
 * chosen, and the customer command also when the table has no lines.
 */
#include "mainscreen/table_commands.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/order_rows.h"
#include "domain/hall_settings.h"
#include "domain/servis_auto.h"
#include "domain/table_load.h"

namespace jux {

bool AdvGlowButton18Click(Session &s)
{
    WorkingContext &c = s.ctx;
    if (c.masano.trimmed().isEmpty() || c.masadetay.isEmpty())
        return false;
    s.prompts->customerPicker();
    // The picker left no customer: nothing is written, yet the picker counts as shown.
    if (c.cari_ed.isEmpty())
        return true;
    Database &db = s.db();
    Transaction tx(db);
    claimTableForChange(db, c.pos_ed, c.masano.trimmed());
    // The subtotal before servis_auto reprices the table is what unmarkPrintedIfRepriced compares
    // with.
    const double before = readTableHeader(db, c.pos_ed, c.masano).subtotal;
    // The table note shares this column: a customer replaces a note.
    Query(db, QStringLiteral("UPDATE Q_master_table SET HESADI = :cari WHERE Masa = :masa AND hall_name = :hall"))
        .bind(QStringLiteral("cari"), c.cari_ed)
        .bind(QStringLiteral("masa"), c.masano.trimmed())
        .bind(QStringLiteral("hall"), c.pos_ed)
        .exec();
    servis_auto(s);
    unmarkPrintedIfRepriced(db, c.pos_ed, c.masano, before);
    tx.commit();
    return true;
}

bool btn18Click(Session &s)
{
    if (s.ctx.masano.trimmed().isEmpty())
        return false;
    const std::optional<HallSettings> hall = readHallSettings(s.db(), s.ctx.pos_ed);
    // A hall without a settings row fires no courses.
    if (!hall || !hall->ask_mrs)
        return false;
    s.prompts->courseFiring();
    return true;
}

} // namespace jux
