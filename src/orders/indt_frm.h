#pragma once

#include "orders/number_pad_model.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QToolButton;

namespace jux {

struct Session;

// The number pad: asks one number (a discount or service amount or
// percentage, a quantity to transfer, a split-bill discount). A caller
// writes the mode (`Tag`), shows the pad modally and reads `pnlSonuc`,
// where "0" means cancelled. The rules live in NumberPadModel; this window
// only mirrors it and shows the refusal warnings.
class Tindt_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tindt_frm(QWidget *parent = nullptr);

    // The working context the checks read and the prompts the warnings go
    // through.
    void setSession(Session *session);

    int tag() const { return m_model.tag(); }
    void setTag(int mode) { m_model.setTag(mode); }

    // Shows the pad modally for `mode`, centred over the window that asks,
    // and returns its answer.
    QString run(int mode);

    NumberPadModel &model() { return m_model; }

    QLabel *soru = nullptr;       // the question, inside the window
    QLabel *pnlSonuc = nullptr;   // the entry and the result
    QPushButton *btnBir = nullptr;
    QPushButton *btnIki = nullptr;
    QPushButton *btnUc = nullptr;
    QPushButton *btnDort = nullptr;
    QPushButton *btnBes = nullptr;
    QPushButton *btnAlti = nullptr;
    QPushButton *btnYedi = nullptr;
    QPushButton *btnSekiz = nullptr;
    QPushButton *btnDokuz = nullptr;
    QPushButton *btnSifir = nullptr;
    QPushButton *btnSifir1 = nullptr;
    QPushButton *btnNokta = nullptr;
    QPushButton *btnGeriAl = nullptr;
    QPushButton *btnSil = nullptr;
    QToolButton *btnIptal = nullptr;
    QToolButton *btnGiris = nullptr;

public slots:
    void btnBirClick();
    void btnGirisClick();
    void btnSilClick();
    void btnGeriAlClick();
    void btnIptalClick();
    // Escape and the close box answer "0", as "Close" does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    // The keyboard's digits, decimal point, Backspace, Delete (Sil), Enter
    // (OK) and Escape (Close); any other character is refused and told.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    void syncFromModel();
    void centreOverCaller();
    void tell(const QString &text);

    NumberPadModel m_model;
    Session *m_session = nullptr;
    QPointer<QWidget> m_caller;
};

} // namespace jux
