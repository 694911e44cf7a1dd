#pragma once

#include "widgets/backoffice_window.h"

class QPushButton;

namespace jux {

struct Session;
class BoundQueryModel;
class BoundTableModel;
class DataGrid;
class GridPanel;

// The stock count ("Sayım"): choosing a department starts its count (or
// is refused while one is open) and shows its rows, whose counted
// quantities ("BirimSayım") are typed in and posted row by row.
class Tsayim_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tsayim_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override;

    GridPanel *cxGrid1 = nullptr;   // the departments
    GridPanel *cxGrid2 = nullptr;   // the count rows of the chosen department
    QPushButton *btnOnayla = nullptr;   // "Onayla"
    QPushButton *btnIptal = nullptr;    // "Sayım Iptal"

    DataGrid *departments() const;
    DataGrid *countGrid() const;
    QString chosenDepartment() const { return m_department; }

    // Choosing a department in the list.
    void departmentChosen(const QString &department);
    // "Onayla": saves what is typed and closes the window.
    void btnOnaylaClick();
    // "Sayım Iptal": asks, discards the count and closes the window.
    void btnIptalClick();

protected:
    void FormClose() override;

private:
    void FormShow() override;
    void showCount(const QString &department);

    Session *m_session = nullptr;
    BoundQueryModel *m_departments = nullptr;
    BoundTableModel *m_rows = nullptr;
    QString m_department;
};

} // namespace jux
