#pragma once

#include "orders/order_entry_model.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolBox;

namespace jux {

class WindowCaption;

struct Session;
class ScalePort;
class TileList;
class Toz_ekle_frm;

// Order entry: puts products on the table of the main screen's working
// context (hall pos_ed, table masano, waiter aktif_garson). Shown modally
// by the main screen; leaves through "Gönder", "Kaydet" or "Beklet". The
// state and rules live in OrderEntryModel; this window only mirrors it.
class Tekle_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tekle_frm(QWidget *parent = nullptr);
    ~Tekle_frm() override;

    void setSession(Session *session);
    // What order entry does to the main screen: the kitchen send, the map
    // rebuild, the payment and send buttons.
    OrderEntryModel::Hooks &hooks() { return m_model.hooks; }
    // The options window to use; without one the window makes its own.
    void setOptionsWindow(Toz_ekle_frm *window) { m_options = window; }
    // The scale's line; a serial port unless a test puts another.
    void setScalePort(std::unique_ptr<ScalePort> port);

    OrderEntryModel &model() { return m_model; }

    QLineEdit *edt_grup = nullptr;
    QLineEdit *edt_urun = nullptr;
    QLineEdit *fiy = nullptr;
    QPushButton *pnlSonuc = nullptr;
    QLineEdit *h_kod = nullptr;
    QLineEdit *h_adet = nullptr;
    QDateEdit *tarih = nullptr;
    QRadioButton *b15t = nullptr;
    QRadioButton *b15d = nullptr;
    QRadioButton *b15 = nullptr;
    QRadioButton *az = nullptr;
    QCheckBox *tektek = nullptr;
    QCheckBox *teraziaktf = nullptr;
    TileList *AdvSmoothTileList2 = nullptr;   // groups
    TileList *AdvSmoothTileList1 = nullptr;   // products
    WindowCaption *captionStrip = nullptr;   // with the hall and the table
    QToolBox *AdvNavBar1 = nullptr;
    QTableWidget *cxGrid1 = nullptr;          // "Son Eklenenler"
    QTableWidget *cxGrid2 = nullptr;          // "Ürün Extra"
    QLabel *lblBarkod = nullptr;
    QPushButton *btnSifir = nullptr;
    QPushButton *btnBir = nullptr;
    QPushButton *btnIki = nullptr;
    QPushButton *btnUc = nullptr;
    QPushButton *btnDort = nullptr;
    QPushButton *btnBes = nullptr;
    QPushButton *btnAlti = nullptr;
    QPushButton *btnYedi = nullptr;
    QPushButton *btnSekiz = nullptr;
    QPushButton *btnDokuz = nullptr;
    QPushButton *btnNokta = nullptr;
    QPushButton *btnBtnEkle = nullptr;   // "Ekle"
    QPushButton *btn3 = nullptr;         // "Extra"
    QPushButton *btn1 = nullptr;         // "Marş"
    QPushButton *btnGonder = nullptr;    // "Gönder"
    QPushButton *btnKaydet = nullptr;    // "Kaydet"
    QPushButton *btnBeklet = nullptr;    // "Beklet"
    QPushButton *btnZayi = nullptr;      // "ZAYI"

public slots:
    void btnBirClick();
    void pnlSonucClick();
    void btnBtnEkleClick();
    void btn3Click();
    void btn1Click();
    void btnGonderClick();
    void btnKaydetClick();
    void btnBekletClick();
    void btnZayiClick();
    void reject() override;

public:
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void AdvSmoothTileList2TileClick(int index);
    void AdvSmoothTileList1TileClick(int index);
    void AdvSmoothTileList1TileDblClick(int index);
    void cxGrid1DBTableView1DblClick(int row);
    void cxGrid2Changed(int row, int column);
    void portionToggled();
    bool h_kodKeyDown(int key);
    // The keyboard on the quantity (after a click on it): digits and the
    // point type, Backspace takes back, Enter adds ("Ekle"), Escape sets it
    // back to 0 and returns to the code field.
    bool pnlSonucKeyPress(QKeyEvent *event);
    void h_kodClick();

    // Runs a step of the model; a database error is told and ends the step.
    bool guarded(const std::function<void()> &step);
    void syncFromModel();
    void syncProducts();
    void syncQueue();
    void syncExtras();
    void showOptions(const OptionsRequest &request, OptionsState &state);
    QPushButton *addKey(const char *name, const QString &caption);
    QPushButton *addCommand(const char *name, const QString &caption);

    OrderEntryModel m_model;
    Toz_ekle_frm *m_options = nullptr;
    std::unique_ptr<Toz_ekle_frm> m_ownOptions;
    std::unique_ptr<ScalePort> m_scale;
    bool m_syncing = false;
};

} // namespace jux
