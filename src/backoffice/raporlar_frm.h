#pragma once

#include "backoffice/report_window.h"
#include "backoffice/sales_reports.h"

#include <QList>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace jux {

// The reports "Raporlar": on its one page "Satış Raporları" the sales,
// stock and staff reports, one radio button each; "Listele" previews the
// chosen one over the range. The choice stays from one showing to the
// next; the range goes back to its defaults at each showing.
class Traporlar_frm : public ReportWindow
{
    Q_OBJECT

public:
    explicit Traporlar_frm(QWidget *parent = nullptr);

    QList<QRadioButton *> raporlar; // in the order of salesReports()
    QPushButton *btnListele = nullptr;
    // A terminal without a window manager has no close box to leave by.
    QPushButton *btnKapat = nullptr;

    void btnListeleClick();

    // The report chosen, if any.
    const SalesReport *chosen() const;

private:
    QButtonGroup *m_choice = nullptr;
};

} // namespace jux
