#pragma once

#include "orders/payment_model.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace jux {

class WindowCaption;

struct Session;

// The payment dialog ("Hesap Ödeme"): takes the payment of the main
// screen's table in one or several payment types and closes the bill. The
// rules live in PaymentModel and the payment operations; this window
// mirrors the model. It has no close box: "&Kapat" (or Escape) leaves
// without paying.
class Thesap_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Thesap_frm(QWidget *parent = nullptr);

    void setSession(Session *session);

    // Shows the dialog modally for the current table with the payable
    // `tutar_ed`, as the main screen's "Hesap" does; true when the table
    // was closed.
    bool run(double tutar_ed);

    PaymentModel &model() { return m_model; }

    QTabWidget *sayfalar = nullptr;      // "Hesap Ödeme", "Döviz Bozdurma"
    QTableWidget *dbgrd1 = nullptr;      // "Ödeme", "Tutar"
    QLineEdit *tutar_ed = nullptr;       // payable
    QLineEdit *nakit_ed = nullptr;       // hidden: the current row's amount entry
    QLineEdit *puzeri = nullptr;         // amount tendered
    QLineEdit *p1 = nullptr;             // "Para Üstü"
    QLineEdit *bak = nullptr;            // hidden: where the keypad types
    QDateEdit *tarih = nullptr;          // hidden: today
    QPushButton *btnSil = nullptr;
    QPushButton *btnGeri = nullptr;      // backspace
    QPushButton *btnTumu = nullptr;
    QPushButton *btnKalan = nullptr;
    QPushButton *btn1 = nullptr;         // "Hesap Al"
    QPushButton *btnSecKapat = nullptr;
    QPushButton *btnKapat = nullptr;
    QPushButton *btnFatura = nullptr;
    QPushButton *btn_ikram = nullptr;
    QPushButton *btn_odenmez = nullptr;
    QPushButton *btn7 = nullptr;         // "Oda Kredi"
    // The currency-exchange page.
    WindowCaption *captionStrip = nullptr;   // with the hall and the table
    QComboBox *dvz = nullptr;
    QLineEdit *fiy = nullptr;
    QLineEdit *mik = nullptr;
    QLineEdit *topla = nullptr;
    QPushButton *AdvGlassButton1 = nullptr; // "Kaydet"

public slots:
    void btn1Click();
    void btnSecKapatClick();
    void btnKapatClick();
    void btnFaturaClick();
    void btn_ikramClick();
    void btn_odenmezClick();
    void btn7Click();
    void AdvGlassButton1Click();
    // Escape: as "&Kapat".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPaymentPage();
    QWidget *buildExchangePage();
    void FormShow();
    void keyClick(const QString &caption);
    void dbgrd1CellClick(int row);
    void dbgrd1CellChanged(int row, int column);
    // Ends the dialog when a close ended the bill's payment: closed, or
    // gone or changed elsewhere so that it has to be billed again.
    void afterClose(const CloseResult &r);
    // Runs a step through the windows' guard and shows the model after it.
    bool guarded(const std::function<void()> &step);
    void syncFromModel();
    void syncExchange();

    PaymentModel m_model;
    Session *m_session = nullptr;
    double m_payable = 0;
    bool m_closed = false;
    bool m_syncing = false;
};

} // namespace jux
