#pragma once

#include "backoffice/reports/report_window.h"

class QPushButton;

namespace jux {

// The cashier report "Kasiyer Raporu": the cash per box and payment type
// for every cashier ("Listele"), and for an administrator the full day
// report on screen ("Ekran") and the day-end ticket on the hall's bill
// printer ("Yazıcı", once per showing). The password pad opens it with
// `Tag` 11 (administrator) or 12 (cashier).
class Treeel_frm : public ReportWindow
{
    Q_OBJECT

public:
    explicit Treeel_frm(QWidget *parent = nullptr);

    // Shows the window modally for `reeel_modu`.
    void run(int reeel_modu);

    int Tag = 0; // reeel_modu: 11 administrator, 12 (or anything else) cashier

    QPushButton *btnListele = nullptr;
    QPushButton *btnEkran = nullptr;
    QPushButton *btnYazici = nullptr;
    QPushButton *btnKapat = nullptr;

    void btnListeleClick();
    void btnEkranClick();
    void btnYaziciClick();

protected:
    void FormShow() override;
};

} // namespace jux
