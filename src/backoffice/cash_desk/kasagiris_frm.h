#pragma once

#include "backoffice/cash_desk/cash_window.h"

class QPushButton;
class QRadioButton;

namespace jux {

// The quick "Kasa Işlem" for the logged-in cashier's cash box, shown
// without waiting beside the customer transactions: a new collection or
// payment, saved and closed in one touch. An incomplete entry is not saved
// and nothing is said.
class Tkasagiris_frm : public CashWindow
{
    Q_OBJECT

public:
    explicit Tkasagiris_frm(QWidget *parent = nullptr);

    QRadioButton *rbTahsilat = nullptr;
    QRadioButton *rbTediye = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnKapat = nullptr;

    void btnKaydetClick();

protected:
    void FormShow() override;
};

} // namespace jux
