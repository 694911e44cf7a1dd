#pragma once

#include "widgets/backoffice_window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace jux {

struct Session;
class BoundQueryModel;
class BoundTableModel;
class DataGrid;
class GridPanel;
class LabeledEdit;

// The users window ("Kullanıcı Tanımlama"): adds a user with name, code and
// role (a cashier with a cash box of the same name), deletes a user, and
// grants rights and changes codes in the list, each saved as it is
// ticked or typed. A second page keeps the service staff.
class Tuseredit_frm1 : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tuseredit_frm1(QWidget *parent = nullptr);

    void setSession(Session *session) override;

    LabeledEdit *username = nullptr;   // "Kullanıcı Adı"
    LabeledEdit *pwd = nullptr;        // "Kodu"
    QComboBox *bolum = nullptr;        // "Görevi"
    QPushButton *btnpost = nullptr;    // "&Kaydet"
    QPushButton *btndel = nullptr;     // "Kayıt &Sil"
    QPushButton *btncancel = nullptr;  // "Çıkış"
    QTabWidget *cxPageControl1 = nullptr;
    GridPanel *cxGrid1 = nullptr;      // "Liste": the users
    GridPanel *cxGrid2 = nullptr;      // "Servis Personeli": the staff

    DataGrid *users() const;
    DataGrid *staff() const;

    void btnpostClick();
    void btndelClick();
    void btncancelClick();
    // A double-click on the users list: its current user into the fields.
    void cxGrid1DblClick();

protected:
    void FormClose() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow() override;
    // After a save, a delete or "Çıkış": the buttons as for a new user and
    // empty fields.
    void resetForm();
    void reloadUsers();
    bool writeUserField(int row, const QString &field, const QVariant &value);
    void tell(const QString &text);

    Session *m_session = nullptr;
    BoundQueryModel *m_users = nullptr;
    BoundTableModel *m_staff = nullptr;
};

} // namespace jux
