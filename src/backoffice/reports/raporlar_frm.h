#pragma once

#include "backoffice/reports/choice_report_window.h"
#include "backoffice/reports/sales_reports.h"

namespace jux {

// The reports "Raporlar": on its one page "Satış Raporları" the sales,
// stock and staff reports, one radio button each; "Listele" previews the
// chosen one over the range. The choice stays from one showing to the
// next; the range goes back to its defaults at each showing.
class Traporlar_frm : public ChoiceReportWindow
{
    Q_OBJECT

public:
    explicit Traporlar_frm(QWidget *parent = nullptr);

    void btnListeleClick();

    // The report chosen, if any.
    const SalesReport *chosen() const;
};

} // namespace jux
