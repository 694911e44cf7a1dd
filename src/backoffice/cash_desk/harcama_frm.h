#pragma once

#include "widgets/backoffice_window.h"

class QDateEdit;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace jux {

class BoundQueryModel;
class DataGrid;
class GridPanel;
class TouchButton;
class TouchKeyboard;
struct Session;

// "Harcama Giriş": the logged-in cashier books cash paid out of the cash
// box for an expense place on a touch screen ("Masraf Giriş"), and sees
// and deletes the expenses of the day ("Masraflar Listesi").
class Tharcama_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tharcama_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override;

    QTabWidget *cxPageControl1 = nullptr;
    QListWidget *lst = nullptr;          // the expense places
    QLineEdit *msr = nullptr;            // the place chosen; typing is blocked
    QLineEdit *ddd = nullptr;            // detail
    QLineEdit *tut = nullptr;            // amount
    QLineEdit *edt1 = nullptr;           // hidden: "1" detail, "2" amount is active
    QDateEdit *tarih = nullptr;          // hidden: today
    TouchKeyboard *klavye = nullptr;
    TouchButton *btnNokta = nullptr;     // "."
    TouchButton *btnKaydet = nullptr;    // "&Kaydet"
    TouchButton *btnKapat = nullptr;     // "Ka&pat"
    GridPanel *cxGrid1 = nullptr;        // today's expenses

    DataGrid *list() const;

public slots:
    void lstClick();
    void btnNoktaClick();
    void btnKaydetClick();
    void btnKapatClick();

protected:
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow() override;
    void openList();
    void fillPlaces();
    QLineEdit *activeField() const;

    Session *m_session = nullptr;
    BoundQueryModel *m_masraf = nullptr;
};

} // namespace jux
