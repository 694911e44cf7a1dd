#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace jux {

struct Session;

// The login keypad: the first window a person sees. A cashier types the
// user code; on success the main screen is shown from inside the OK
// handler, and the keypad stays hidden behind it for the rest of the run.
class Tlogin_frm : public QDialog
{
    Q_OBJECT

public:
    // `showMainScreen` runs the main screen modally after a successful login.
    Tlogin_frm(Session &session, std::function<void()> showMainScreen, QWidget *parent = nullptr);

    void FormCreate();

    QLineEdit *sifre_ed = nullptr;
    QLineEdit *edt1 = nullptr;        // the terminal's default hall, read by the main screen
    QLabel *AdvAlertWindow1 = nullptr; // "wrong code" notice
    // Why this terminal cannot log in (no row for its identifier, the
    // identifier in use on another terminal); hidden when it can.
    QLabel *lblTerminal = nullptr;
    QPushButton *btnGiris = nullptr;
    QPushButton *btnSil = nullptr;
    QPushButton *btnGeriAl = nullptr;
    QPushButton *btnIptal = nullptr;
    QPushButton *btnNokta = nullptr;
    QPushButton *btnSifir = nullptr;
    QPushButton *btnSifir1 = nullptr;

    // The terminal identifier, read when the keypad is created.
    QString terminalSerial;

public slots:
    void btnBirClick();
    void btnGirisClick();
    void btnSilClick();
    void btnGeriAlClick();
    void btnIptalClick();

    // Escape: the exit question first; the program ends only when the
    // person confirms it. "Close" ends it at once.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void login();
    void setEntry(const QString &text);
    // Reads the terminal's row (its hall into edt1) and claims its
    // identifier; the reason it cannot log in, empty when it can.
    QString checkTerminal();
    void showTerminalProblem(const QString &problem);

    Session &m_session;
    std::function<void()> m_showMainScreen;
    QTimer *m_alertTimer = nullptr;
    bool m_claimed = false;
};

} // namespace jux
