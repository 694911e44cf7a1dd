/*
 * Runs the refusals that the payment openers share on the current table, and the terminal's
 * payment password check. Each refusal returns at once, so later steps are skipped and r.table
 * holds only what was read up to then.
 */
#include "mainscreen/opener_checks.h"

#include "domain/fiscal_handoff.h"
#include "domain/hall_settings.h"
#include "domain/terminal_settings.h"

#include <algorithm>

namespace jux {

OpenerCheck openerChecks(Session &s, const OpenerSteps &steps)
{
    OpenerCheck r;
    const WorkingContext &c = s.ctx;
    Database &db = s.db();
    if (steps.registerRow && registerConfigured(db)) {
        s.prompts->message(QStringLiteral("Yazar Kasa Aktifken Kullanılmaz"));
        r.stop = OpenerStop::RegisterActive;
        return r;
    }
    // The table is read only when one is chosen. Otherwise its header stays unloaded, the
    // negative-total check passes, and the prepaid-hall and no-table steps decide.
    const bool chosen = !c.masano.trimmed().isEmpty();
    if (chosen)
        r.table = loadTable(db, c.pos_ed, c.masano);
    if (r.table.masahar.loaded && r.table.masahar.subtotal < 0) {
        r.stop = OpenerStop::NegativeTotal;
        return r;
    }
    // The hall check comes before the no-table check, so a prepaid hall refuses even without a
    // chosen table.
    if (steps.prepaidHall) {
        const std::optional<HallSettings> hall = readHallSettings(db, c.pos_ed);
        if (hall && hall->aqua) {
            r.stop = OpenerStop::PrepaidHall;
            return r;
        }
    }
    if (!chosen) {
        r.stop = OpenerStop::NoTable;
        return r;
    }
    // An open price not typed in yet.
    if (std::any_of(r.table.masadetay.cbegin(), r.table.masadetay.cend(), [](const OrderLine &l) { return l.total < 0; })) {
        s.prompts->message(QStringLiteral("FIYAT GIRISI YAPINIZ"));
        r.stop = OpenerStop::PriceMissing;
        return r;
    }
    return r;
}

bool paymentPasswordRefused(Session &s)
{
    // Thanks to the short-circuit, the pad is asked only on terminals with sifreliodeme.
    return readTerminalSettings(s.db(), s.ctx.lblpcadi).sifreliodeme
           && s.prompts->passwordPad(4048) == QLatin1String("0");
}

} // namespace jux
