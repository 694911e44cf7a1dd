#pragma once

#include "backoffice/cash_reports.h"
#include "backoffice/report_window.h"

#include <QList>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace jux {

// The cash reports "Kasa Raporları": six reports of the cash desk over a
// date-time range, one radio button each; "Listele" previews the chosen one.
// The choice stays from one showing to the next; the range goes back to
// its defaults at each showing.
class Tkasarapor_frm : public ReportWindow
{
    Q_OBJECT

public:
    explicit Tkasarapor_frm(QWidget *parent = nullptr);

    QList<QRadioButton *> raporlar; // in the order of cashReportKinds()
    QPushButton *btnListele = nullptr;
    // A terminal without a window manager has no close box to leave by.
    QPushButton *btnKapat = nullptr;

    void btnListeleClick();

    // The report chosen, if any.
    const CashReportKind *chosen() const;

private:
    QButtonGroup *m_choice = nullptr;
};

} // namespace jux
