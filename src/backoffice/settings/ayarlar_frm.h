#pragma once

#include "widgets/backoffice_window.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace jux {

class DataGrid;
class GridLookup;
class GridPanel;
struct Session;

// The hall and system settings ("Ayarlar"): the halls, their menus and
// kitchen printers, the tables, payment types, departments, favourites,
// expense places, the fiscal register, timed games, the scale labels, the
// products left out of discounts and the first-line constant, each on a
// page of its own, in grids that save a row when the person leaves it.
// What one grid saves shows in the others' lists (yenile), and every
// terminal reads it at its next use.
class Tayarlar_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tayarlar_frm(QWidget *parent = nullptr);
    ~Tayarlar_frm() override;

    void setSession(Session *session) override;

    QTabWidget *cxPageControl1 = nullptr;
    // "Pos": every hall in a vertical grid, and the tables to add to the
    // hall in view.
    DataGrid *saln = nullptr;
    QLineEdit *edtMasaSayisi = nullptr;    // "Masa Sayısı"
    QPushButton *AdvGlowButton9 = nullptr; // "Masa Ekle"
    QPushButton *btnPosEkle = nullptr;
    QPushButton *btnPosSil = nullptr;
    // The grids, by the rows they edit.
    GridPanel *hname = nullptr;      // menu groups per hall (Q_Admin_Second)
    GridPanel *urunler = nullptr;    // sold products' order
    GridPanel *oku = nullptr;        // kitchen printers (Q_Admin_Details)
    GridPanel *ac1 = nullptr;        // free tables
    GridPanel *ode = nullptr;        // payment types
    GridPanel *depo = nullptr;       // departments
    GridPanel *hitisler = nullptr;   // favourite products
    GridPanel *masraf = nullptr;     // expense places
    GridPanel *yazdep = nullptr;     // the register's departments
    GridPanel *yazode = nullptr;     // the register's payment types
    GridPanel *oyun = nullptr;       // timed games
    GridPanel *terazi = nullptr;     // scale labels
    GridPanel *indsiz = nullptr;     // products left out of discounts
    // "Yazar Kasa Ayarları"
    QComboBox *cbKasaTipi = nullptr;   // "Kasa Tipi"
    QLineEdit *edtFisLimiti = nullptr; // "Fiş Limiti"
    QCheckBox *chkUrunAdYaz = nullptr; // "Ürün Adı Yaz"
    QPushButton *BitBtn1 = nullptr;    // "Onayla"
    // "CONSTANT"
    QLineEdit *cxDBTextEdit1 = nullptr;
    QPushButton *cxButton1 = nullptr;  // "Ok"
    QPushButton *btnCikis = nullptr;   // "Çıkış"

    // "Masa Ekle": the tables X1 ... Xn for the hall in view of "Pos".
    void AdvGlowButton9Click();
    // "Onayla": the register's form into its row; closes the window.
    void BitBtn1Click();
    // "Ok": the constant into its row.
    void cxButton1Click();

    // Reads the rows of every grid again, and the lists their drop-downs
    // offer; a grid holding changes not saved yet keeps them.
    void yenile();
    // After a grid saved a row: what the other grids show of it.
    void salnAfterPost();
    void okuAfterPost() { yenile(); }
    void odeAfterPost() { yenile(); }
    void ac1AfterPost() { yenile(); }
    void hitislerAfterPost() { yenile(); }
    void urunlerAfterPost() { yenile(); }
    void hnameAfterPost() { yenile(); }
    void depoAfterPost() { yenile(); }

    QList<GridPanel *> panels() const;

protected:
    void FormClose() override;

private:
    QVBoxLayout *pageButtons();
    QWidget *posPage();
    QWidget *menuPage();
    QWidget *registerPage();
    QWidget *constantPage();
    GridPanel *editor(const QString &name, bool rowsComeAndGo);
    void connectAfterPost(GridPanel *panel, void (Tayarlar_frm::*handler)());
    void setSources();
    void FormShow() override;
    // Reads the grids again, those holding changes not saved yet aside.
    void reread(const QList<GridPanel *> &grids);
    // Reads the halls again, staying on the hall in view.
    void rereadHalls();

    Session *m_session = nullptr;
    // The drop-down lists: halls, departments, sales groups, sold products.
    std::shared_ptr<GridLookup> salonbul;
    std::shared_ptr<GridLookup> depbul;
    std::shared_ptr<GridLookup> grp;
    std::shared_ptr<GridLookup> urunbul;
};

} // namespace jux
