#pragma once

#include "backoffice/reports/invoice.h"
#include "widgets/backoffice_window.h"

#include <functional>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace jux {

struct Session;
class DataGrid;
class DatasetModel;
class ReportComponent;

// The invoice of the main screen's current table, before it is paid
// ("Fatura Detayları"): the buyer from the table's customer or the
// customer picker, editable; "Ekran" previews the template `invoice`,
// "Yazdır" prints the sheet invoice on the hall's official-bill printer.
// Every showing fills it afresh from the table; it writes nothing.
class Tfatura_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tfatura_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override;
    // The account the customer picker chose at its last showing
    // (Tcarisec_frm::sec()); set by the owner of the windows.
    std::function<std::optional<CustomerAccount>()> chosenCustomer;

    QLineEdit *Txtisim = nullptr;      // "Ünvan"
    QLineEdit *txtAdres = nullptr;     // "Adres"
    QLineEdit *txtAdres2 = nullptr;
    QLineEdit *txtMusVd = nullptr;     // "Vergi Dairesi"
    QLineEdit *txtMusVdNo = nullptr;   // "Vergi No"
    QLineEdit *edtkart = nullptr;      // "Kart No"
    QLineEdit *txtTutar = nullptr;     // the amount in words
    QDateEdit *tarih = nullptr;        // "Fatura Tarihi"
    QTimeEdit *saat = nullptr;
    QLineEdit *edtservis = nullptr;    // hidden: service and cover
    QLineEdit *edtalt = nullptr;       // hidden: subtotal
    QCheckBox *chk1 = nullptr;         // "Kredi Kartı"
    QCheckBox *chk2 = nullptr;         // hidden: "Ind. Göster"
    DataGrid *kdvler = nullptr;        // the VAT groups
    QPushButton *btnCariSec = nullptr;
    QPushButton *btnEkran = nullptr;
    QPushButton *btnYazdir = nullptr;
    QPushButton *btnKapat = nullptr;
    ReportComponent *frxReport1 = nullptr;

    // The buyer as the fields hold it now.
    InvoiceBuyer buyer() const;
    // What the window was filled from at its last showing.
    const InvoiceTable &table() const { return m_table; }

public slots:
    void btnCariSecClick();
    void btnEkranClick();
    void btnYazdirClick();

private:
    void FormShow() override;
    void fillBuyer(const CustomerAccount &account);
    bool guarded(const std::function<void()> &step);

    Session *m_session = nullptr;
    DatasetModel *m_groups = nullptr;
    InvoiceTable m_table;
};

} // namespace jux
