#pragma once

#include "widgets/backoffice_window.h"

namespace jux {

class BoundTableModel;
class DataGrid;
class GridPanel;
struct Session;

// "Kur Girisi": the exchange rates (kur) that the bills and the payment
// window read by day and currency, edited straight in a grid with its
// new-row line "Ekle" and its navigator.
class Tyazarkasa_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tyazarkasa_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override;

    GridPanel *cxGrid1 = nullptr;

    DataGrid *list() const;

    // Closing saves a row typed and not saved yet; when the database
    // refuses it the window stays open with the row in edit, to be
    // corrected or cancelled ("Vazgeç"), so that nothing typed is lost
    // without a word.
    void done(int result) override;

protected:
    void FormShow() override;

private:
    Session *m_session = nullptr;
    BoundTableModel *m_kur = nullptr;
};

} // namespace jux
