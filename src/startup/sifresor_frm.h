#pragma once

#include "startup/password_pad_model.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace jux {

struct Session;

// The password pad: authorises single operations and asks for small
// numbers. A caller sets the operation code (`Tag`), shows the pad modally
// and reads `PnlSonuc`, where "0" means refused or cancelled. The rules live
// in PasswordPadModel; this window only mirrors it.
class Tsifresor_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tsifresor_frm(QWidget *parent = nullptr);

    void setSession(Session *session) { m_model.setSession(session); }

    int tag() const { return m_model.tag(); }
    void setTag(int code) { m_model.setTag(code); }

    // Shows the pad modally for `code` and returns its answer.
    QString run(int code);

    PasswordPadModel &model() { return m_model; }

    QLabel *lblSoru = nullptr;      // the question, inside the pad
    QLineEdit *PnlSonuc = nullptr;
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
    QPushButton *btnGiris = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnGeriAl = nullptr;
    QPushButton *btnIptal = nullptr;

public slots:
    void btnBirClick();
    void btnGirisClick();
    void btnSilClick();
    void btnGeriAlClick();
    void btnIptalClick();
    // Escape and the window manager's close follow the Close button's rules.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void PnlSonucPropertiesChange(const QString &text);
    void drive(const std::function<PasswordPadModel::Outcome()> &step);
    void syncFromModel();

    PasswordPadModel m_model;
    bool m_syncing = false;
};

} // namespace jux
