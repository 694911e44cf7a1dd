#pragma once

#include "backoffice/cash_desk/cash_reports.h"
#include "backoffice/reports/choice_report_window.h"

namespace jux {

// The cash reports "Kasa Raporları": six reports of the cash desk over a
// date-time range, one radio button each; "Listele" previews the chosen one.
// The choice stays from one showing to the next; the range goes back to
// its defaults at each showing.
class Tkasarapor_frm : public ChoiceReportWindow
{
    Q_OBJECT

public:
    explicit Tkasarapor_frm(QWidget *parent = nullptr);

    void btnListeleClick();

    // The report chosen, if any.
    const CashReportKind *chosen() const;
};

} // namespace jux
