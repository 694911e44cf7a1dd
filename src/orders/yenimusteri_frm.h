#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace jux {

struct Session;
class TouchKeyboard;

// The new-customer window: a name, a phone (which becomes the account
// number), an address and the tax office and number. Every field starts
// empty at each showing.
class Tyenimusteri_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tyenimusteri_frm(QWidget *parent = nullptr);

    void setSession(Session *session) { m_session = session; }

    QLineEdit *unv = nullptr;     // "Müsteri Adı"
    QLineEdit *tel = nullptr;     // "Telefon"
    QLineEdit *ad1 = nullptr;     // "Adres"
    QLineEdit *verd = nullptr;    // "V.Dairesi"
    QLineEdit *vno = nullptr;     // "V.Nosu"
    QLineEdit *fax = nullptr;     // hidden
    QLineEdit *grp = nullptr;     // hidden: the new account's group
    QCheckBox *chk1 = nullptr;    // "Cari Kodu": the phone is the accounting code too
    TouchKeyboard *klavye = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnKapat = nullptr;

public slots:
    void btnEkleClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    Session *m_session = nullptr;
};

} // namespace jux
