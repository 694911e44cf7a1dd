#pragma once

#include "backoffice/cash_reports.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace jux {

struct Session;
class ReportComponent;
class ReportRangeFields;

// The cash reports "Kasa Raporları": six reports of the cash desk over a
// date-time range, one radio button each; "Listele" previews the chosen one.
// The choice stays from one showing to the next; the range goes back to
// its defaults at each showing.
class Tkasarapor_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tkasarapor_frm(QWidget *parent = nullptr);

    void setSession(Session *session);

    ReportRangeFields *tarihler = nullptr;
    QList<QRadioButton *> raporlar; // in the order of cashReportKinds()
    QPushButton *btnListele = nullptr;
    // The close box is the Part's only way out; a terminal without a window
    // manager has none, so the window offers this button too.
    QPushButton *btnKapat = nullptr;
    ReportComponent *report = nullptr;

    void FormShow();
    void btnListeleClick();

    // The report chosen, if any.
    const CashReportKind *chosen() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Session *m_session = nullptr;
    QButtonGroup *m_choice = nullptr;
};

} // namespace jux
