#pragma once

#include "backoffice/reports/report_window.h"

class QComboBox;
class QPushButton;

namespace jux {

// The customer bill statement "Cari Adisyon Detayları": one customer's
// bills ("Adisyon") or account statement ("Extre") over a date range,
// previewed through the main screen's report component.
class Tadisyondokum_frm : public ReportWindow
{
    Q_OBJECT

public:
    explicit Tadisyondokum_frm(QWidget *parent = nullptr);

    // The main screen's report component, which shows both reports.
    void setReportComponent(ReportComponent *bexo) { m_bexo = bexo; }

    QComboBox *cari = nullptr;   // customers by name, each with its HESNO
    QPushButton *btnAdisyon = nullptr;
    QPushButton *btnExtre = nullptr;
    QPushButton *btnKapat = nullptr;

    void btnAdisyonClick();
    void btnExtreClick();

    // Shown modally on account `hesno` (the one open in the customer
    // transactions); without one, on the customer chosen last.
    void showFor(const QString &hesno);

protected:
    void FormShow() override;

private:
    ReportComponent *m_bexo = nullptr;
    QString m_account;
};

} // namespace jux
