#pragma once

#include "backoffice/cash_desk/cash_book.h"
#include "backoffice/cash_desk/cash_window.h"

class QPushButton;
class QRadioButton;

namespace jux {

// "Kasa Işlem": a collection or payment of a customer account, new
// ("yeni") or one listed in the cash book ("Tahsilat", "Tediye"), shown
// modally by the cash book. Saving writes the movement (a listed one is
// replaced by the new rows); "Sil" deletes a listed one.
class Tkasagiris1_frm : public CashWindow
{
    Q_OBJECT

public:
    explicit Tkasagiris1_frm(QWidget *parent = nullptr);

    // Sets the mode before a showing: "yeni", or "Tahsilat" / "Tediye"
    // with the listed row, whose fields the showing takes.
    void setListed(const QString &mode, const CashBookRowValues &row = {});

    QRadioButton *rbTahsilat = nullptr;
    QRadioButton *rbTediye = nullptr;
    QPushButton *btnKaydet = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnKapat = nullptr;

    void btnKaydetClick();
    void btnSilClick();

protected:
    void FormShow() override;

private:
    CashBookRowValues m_listed;
};

} // namespace jux
