#pragma once

#include "backoffice/cash_desk/cash_book.h"
#include "backoffice/cash_desk/cash_window.h"

class QPushButton;

namespace jux {

// "Kasa Devir": moves an amount from one cash box ("Kasa dan") to another
// ("Kasa ya"). Mode "s" records new handovers one after another, beside
// the cash book; modes "m" and "t" show the pair of a collection or a
// payment row of the cash book, which can only be deleted.
class Tkasiyerdevir_frm : public CashWindow
{
    Q_OBJECT

public:
    explicit Tkasiyerdevir_frm(QWidget *parent = nullptr);

    // Mode "s" before a showing for new handovers.
    void setNew();
    // Mode "m" (`row` a collection row) or "t" (a payment row).
    void setPair(const QString &mode, const CashBookRowValues &row);

    QPushButton *btnKaydet = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    void btnKaydetClick();
    void btnSilClick();

signals:
    // The window closed: the cash book reads its lists again.
    void closedWindow();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    CashBookRowValues m_row;
};

} // namespace jux
