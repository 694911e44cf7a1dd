#include "mainscreen/split_bill_opener.h"

#include "domain/fiscal_handoff.h"
#include "domain/table_load.h"

namespace jux {

SplitBillOpening btnhesapbolClick(Session &s, const std::function<void()> &beforeShowing)
{
    if (registerConfigured(s.db())) {
        s.prompts->message(QStringLiteral("Yazar Kasa Aktifken Kullanılmaz"));
        return SplitBillOpening::RegisterActive;
    }
    if (s.ctx.masano.trimmed().isEmpty())
        return SplitBillOpening::NoTable;
    // The window splits the table as it stands now, not as the panel last
    // showed it.
    masa_yenile(s);
    if (beforeShowing)
        beforeShowing();
    s.prompts->splitBill();
    return SplitBillOpening::Shown;
}

} // namespace jux
