#include "mainscreen/quick_payment_opener.h"

#include "domain/table_load.h"
#include "domain/terminal_settings.h"

namespace jux {

bool btncokhizliClick(Session &s)
{
    WorkingContext &c = s.ctx;
    if (c.masano.trimmed().isEmpty())
        return false;
    // The window pays the table as it stands now, not as the panel last
    // showed it.
    masa_yenile(s);
    if (readTerminalSettings(s.db(), c.lblpcadi).sifreliodeme && s.prompts->passwordPad(4048) == QLatin1String("0"))
        return false;
    s.prompts->quickPayment();
    return true;
}

} // namespace jux
