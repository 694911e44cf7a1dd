#pragma once

#include "widgets/backoffice_window.h"

#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace jux {

struct Session;
class DataGrid;
class ReportComponent;

// The customer transactions hub "Cari işlem Detayları": one customer's
// ledger, monthly and yearly totals and open purchase invoices, with the
// doors to the customer picker, the quick cash entry, the printed account
// statement, the statement window and the cards. The lists stay on the
// last chosen customer until the next choice.
class Tcariislemdetay_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tcariislemdetay_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override;
    // The main screen's report component, which prints the statement.
    void setReportComponent(ReportComponent *bexo) { m_bexo = bexo; }

    // What the owner of the windows supplies: the account code the
    // customer picker chose at its last showing (empty when none), and the
    // windows this one opens.
    std::function<QString()> chosenAccount;
    std::function<void()> showCashEntry;
    // Shows the statement window on the account open here (empty: none).
    std::function<void(const QString &hesno)> showStatements;
    std::function<void()> showCards;

    // The account whose lists are shown; empty before the first choice.
    const QString &hesno() const { return m_hesno; }
    // Shows the lists of the account `hesno`.
    void loadAccount(const QString &hesno);

    QTabWidget *cxPageControl1 = nullptr;
    DataGrid *cxGrid1 = nullptr;   // "Genel"
    DataGrid *cxGrid2 = nullptr;   // "Ay"
    DataGrid *cxGrid3 = nullptr;   // "Açık Faturalar(Alış)"
    DataGrid *cxGrid4 = nullptr;   // "Toplam"
    QLabel *lblCari = nullptr;
    QPushButton *btnCariSec = nullptr;
    QPushButton *btnCariIslemler = nullptr;
    QPushButton *btnBorcBakiye = nullptr;
    QPushButton *btnHesapDokum = nullptr;
    QPushButton *btnCariKartlar = nullptr;
    QPushButton *btnKapat = nullptr;

    void btnCariSecClick();
    void btnBorcBakiyeClick();

private:
    bool guarded(const std::function<void()> &step);

    Session *m_session = nullptr;
    ReportComponent *m_bexo = nullptr;
    QString m_hesno;
};

} // namespace jux
