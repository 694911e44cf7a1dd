#pragma once

#include "widgets/backoffice_window.h"

class QPushButton;

namespace jux {

struct Session;
class DataGrid;

// The terminal settings ("Client Setup"): every terminal's row of
// Q_admin_c in a vertical grid, one setting per row and one terminal per
// column. The navigator moves between terminals; a terminal's settings are
// edited in place and a terminal can be deleted, never added (terminals
// are registered by the installation).
class Tclayar_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tclayar_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override { m_session = session; }

    DataGrid *oku = nullptr;  // the grid over Q_admin_c
    QWidget *DBNavigator1 = nullptr;
    QPushButton *nbFirst = nullptr;
    QPushButton *nbPrior = nullptr;
    QPushButton *nbNext = nullptr;
    QPushButton *nbLast = nullptr;
    QPushButton *nbDelete = nullptr;
    QPushButton *btnKapat = nullptr;

    // The navigator's delete: asks, then deletes the current terminal.
    void nbDeleteClick();

protected:
    void FormClose() override;

private:
    void FormShow() override;

    Session *m_session = nullptr;
};

} // namespace jux
