#pragma once

#include "widgets/backoffice_window.h"

class QAction;
class QDateEdit;

namespace jux {

class BoundQueryModel;
class DataGrid;
class GridPanel;
class TouchButton;
struct JournalList;
struct Session;

// "Bug's": the operations journal of one day, or of every day, read-only,
// for checking who did what to which table and bill. A filter row over the
// columns; under them the sum of the quantities and the counts of products
// and transfers.
class Tbugs_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tbugs_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override;

    QDateEdit *tar = nullptr;       // hidden: the day shown
    QDateEdit *ara = nullptr;       // the day picker
    GridPanel *cxGrid1 = nullptr;
    QAction *Tm1 = nullptr;         // "Tümü" in the grid's context menu
    TouchButton *btnTumu = nullptr; // the same within reach of a finger

    DataGrid *list() const;

public slots:
    void araPropertiesCloseUp();
    void Tm1Click();

protected:
    void FormClose() override;

private:
    void FormShow() override;
    void openDay(const QDate &day);
    void load(const JournalList &rows);

    Session *m_session = nullptr;
    BoundQueryModel *m_bugs = nullptr;
};

} // namespace jux
