#pragma once

#include "mainscreen/dashboard.h"
#include "mainscreen/favourites.h"
#include "mainscreen/terminal_rights.h"
#include "mainscreen/transfer_support.h"
#include "domain/terminal_settings.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplashScreen;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolBox;

namespace jux {

struct Session;
class MesajAlert;
class ReportComponent;
class Tekle_frm;
class TableMapView;
class SingleInstance;

// The main screen: the application's main window and the holder of the
// working context that the other windows read and write. Its handlers are
// grouped by area: the frame, timer and exit here (anamenu_frm.cpp), the
// map and the hall list (anamenu_map.cpp), the current table's panel and
// its commands (anamenu_panel.cpp).
class Tanamenu_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tanamenu_frm(Session &session, QWidget *parent = nullptr);
    ~Tanamenu_frm() override;

    // Claims the single-instance guard and shows the splash while the other
    // windows are created; touches no database. Returns false when another
    // instance runs: this start must not go on.
    bool FormCreate(const QString &lockFolder = QString());
    // Closes the splash once every window exists.
    void finishSplash();

    // The first showing after a login: the terminal's default hall and the
    // cashier come from the login keypad. A showing the database cuts short
    // is told and finished by the timer once the database answers.
    void FormShow(const QString &defaultHall);

    // One tick of the two-second timer. A database error is logged and the
    // next tick tries again; a first showing cut short is finished first.
    void tmrTimer();
    // Rebuilds the table map; switches the timer off while it runs and on
    // again afterwards, also when the rebuild fails.
    void sayfa();
    // The exit button.
    void btn5Click();
    // Reloads the current table into the panel and rebuilds the map.
    void masa_yenile();

    // Wires order entry's effects on this screen (send, map, buttons).
    void connectOrderEntry(Tekle_frm *orderEntry);

    // Panel commands.
    void btnGonderClick();
    void btnlaveClick();
    void DBAdvCardList1Click();
    void AdvSmoothToggleButton1Click();

    // "Adisyon" and "Nakit" (anamenu_bill.cpp); buildCommandPages connects
    // them to their buttons once.
    void btnFisClick();
    void btn1Click();
    void connectBillCommands();
    // The official bills (anamenu_official.cpp): "M / A", reached through
    // "Mali Adisyon", and "A", also reached through "Resmi Adisyon";
    // connected by connectOfficialBills().
    void btnCClick();
    void btnresmiadisyonClick();
    void connectOfficialBills();
    // "Hızlı Hesap" (anamenu_quickpay.cpp), connected by connectQuickPayment().
    void btncokhizliClick();
    void connectQuickPayment();
    // "Hesap Bölme" (anamenu_split.cpp), connected by connectSplitBill().
    void btnhesapbolClick();
    void connectSplitBill();

    // "Hesap" (anamenu_payment.cpp); buildCommandPages connects it once.
    void btnHesapKesClick();
    void connectPaymentCommands();

    // Map and hall list handlers.
    void gridClickCell(const QString &code);
    void gridDblClickCell(const QString &code);
    void salonlisteSelectItem();
    void masabotClick();

    // Bill adjustments (anamenu_adjustments.cpp), connected by connectAdjustments().
    void btn9Click();
    void btn11Click();
    void btn12Click();
    void btn13Click();
    void btn15Click();
    void kuv_edClick();
    void ktpClick();
    void btnurunikramClick();
    void gdeClick();
    void yuvarlaClick(bool checked);
    void connectAdjustments();
    // Customer choice and course firing (anamenu_tables.cpp).
    void AdvGlowButton18Click();
    void btn18Click();
    void connectTableCommands();
    // Refund and table and line transfers (anamenu_transfers.cpp), connected
    // by connectTransfers(); a map click that completes a transfer ends in
    // transferClicked().
    void btnIadeClick();
    void btn_hes_transClick();
    void btn_transClick();
    void connectTransfers();
    void transferClicked(TransferOutcome outcome);
    // Administrator entries (anamenu_admin.cpp), connected by
    // connectAdminEntries(): "Client Setup", the pop-up menu's "Client
    // Ayarları" (F12) and "Şube Ayarları" open their window only when the
    // password pad (code 3456) returns the administrator access code.
    void clayarClick();
    void ClientAyarlar1Click();
    void subeayarClick();
    void connectAdminEntries();
    // The windows they open, set by the window owner.
    std::function<void()> showTerminalSettings;
    std::function<void()> showCentralParameters;
    // The management page (anamenu_management.cpp), connected by
    // connectManagement(): the buttons of management_commands.h, each
    // behind its password pad; "Adisyon Kontrol" and "Kasa Raporu" leave
    // the opening to the pad.
    void managementClick(const QString &button);
    // "Rezervasyon": the reservations, no password, the map running.
    void btnrezerveClick();
    // "Cari Data Güncelle": every customer's balance from the ledger.
    void AdvGlowButton11Click();
    // "Admin": the administration window behind the administrator access
    // code; the map stays still until its next rebuild.
    void AdvGlowButton16Click();
    // Every key typed in this window: the third Enter asks for the
    // administrator access code, which opens the terminal settings.
    void FormKeyPress(QKeyEvent *event);
    void connectManagement();
    // Shows a window of the program by its instance name, modally; set by
    // the window owner.
    std::function<void(const QString &instance)> showWindow;
    // The hidden developer export: writes Custom.ini into the working
    // folder and says where.
    void btn20Click();

    Session &session() { return m_session; }
    QPushButton *button(const QString &objectName) const { return m_buttons.value(objectName); }

    // How the exit ends the process; tests replace it.
    std::function<void()> endProcess;

    // Working-context controls, mirrored from the session's working context.
    QLineEdit *pos_ed = nullptr;
    QLineEdit *masano = nullptr;
    QLineEdit *cash_ed = nullptr;
    QLineEdit *cari_ed = nullptr;
    QLineEdit *adi_ed = nullptr;
    QLineEdit *kuv_ed = nullptr;
    QLineEdit *toplam_ed = nullptr;
    QLineEdit *ind_ed = nullptr;
    QLineEdit *indoran_ed = nullptr;
    QLineEdit *servis_ed = nullptr;
    QLineEdit *servis_yuz = nullptr;
    QLineEdit *ser_man = nullptr;
    QLineEdit *ktp = nullptr;
    QLineEdit *kuvtut_ed = nullptr;   // hidden
    QLineEdit *garson = nullptr;
    QLineEdit *garsoncuk = nullptr;   // hidden
    QLineEdit *saat = nullptr;
    QLineEdit *zaman = nullptr;       // elapsed time of a timed game
    QLineEdit *onizlebl = nullptr;    // its price so far
    QLineEdit *oyunekle = nullptr;    // hidden: its minutes
    QLineEdit *edtodemetipi1 = nullptr; // hidden
    QLineEdit *edtmasa = nullptr;     // hidden: pending table transfer
    QLineEdit *edtsalon = nullptr;
    QLineEdit *edtumasa = nullptr;    // hidden: pending line transfer
    QLineEdit *edtpos = nullptr;
    QLineEdit *edturun = nullptr;
    QLabel *lblpcadi = nullptr;
    QLabel *islemyapan = nullptr;
    QLineEdit *edtkolon = nullptr;
    QPlainTextEdit *mmo1 = nullptr; // hidden: the start-up file's lines, later the print buffer

    QToolBox *AdvNavBar2 = nullptr;
    QWidget *salonlar = nullptr;
    QWidget *cokurunler = nullptr;
    QListWidget *salonliste = nullptr;
    QWidget *masalar = nullptr;       // the table map's place
    TableMapView *grid = nullptr;
    QTabWidget *AdvOfficePager1 = nullptr; // the panel's pages: lines, totals per product, extra
    QTableWidget *grdSatirlar = nullptr;   // the current table's lines
    QTableWidget *grdToplam = nullptr;     // the lines summed per product
    QCheckBox *yazdirma = nullptr;         // "Yazdırma": no tickets from this terminal
    QListWidget *DBAdvCardList1 = nullptr; // favourite products
    QTabWidget *AdvOfficePager2 = nullptr; // the command pages
    QWidget *syonet = nullptr;
    QProgressBar *gosterge = nullptr;
    QProgressBar *gosterge2 = nullptr;
    QProgressBar *gosterge3 = nullptr;
    QList<QProgressBar *> mybar;
    MesajAlert *haberver = nullptr;
    QTimer *tmr = nullptr;
    // The report component back-office windows load templates into.
    ReportComponent *bexo = nullptr;
    QAction *ClientAyarlar1 = nullptr;  // the pop-up menu's "Client Ayarları", F12

    // The windows whose texts the hidden developer export (btn20) writes.
    QList<QObject *> langTemplateWindows;
    // Creates the windows made only when first opened, so that the export
    // covers them too; it brings langTemplateWindows up to date.
    std::function<void()> createEveryWindow;
    // Where Custom.ini goes: the program's working folder.
    QString workingFolder;

    // The rights as applied at the first showing.
    RightsPlan rights;
    // The terminal's row as last read by the timer.
    TerminalSettings izinler;

    void setVisible(bool visible) override;

protected:
    // The main screen has no close box, and Escape does not close it either:
    // the exit button is the only way out.
    void reject() override {}
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *addButton(QWidget *page, const char *name, const QString &caption);
    QLineEdit *addField(QGridLayout *strip, int at, const char *name, const QString &label);
    void buildMapPlace();
    void buildPanel();
    void buildInfoStrip(QGridLayout *strip);
    void buildCommandPages();
    void layOutCommands();
    void applyRights(const TerminalSettings &t, int hallCount);
    void showDashboard(const Dashboard &d);
    void syncContextToControls();
    void firstShowing();
    void tick();
    void showPanel();
    void showDetayPages();
    void setPaymentButtons(bool enabled);
    // The screen after a close: a closed table leaves the panel empty,
    // payment waiting for the next bill and the map rebuilt; with `reload`
    // a table left open (another terminal changed or closed it, or payment
    // was left) shows as it is now; otherwise nothing changes.
    void showCloseEnd(bool closed, bool reload);
    void fillFavourites();
    // Asks the password pad for the administrator access code.
    bool administratorCodeGiven();
    // Whether `event` is a key typed in this window, seen once.
    bool keyForThisWindow(QObject *watched, QEvent *event) const;
    // Switches the map timer on and off for the operations that hold it.
    std::function<void(bool on)> mapTimer();
    void DBAdvCardList1Click(const FavouriteProduct &card);
    // Runs a handler through the windows' guard: a database error ends it
    // with its message and leaves the screen usable.
    bool guarded(const std::function<void()> &handler);
    // Whether a table is chosen; a command that works on one says so once
    // when none is ("Lütfen masa seçiniz") instead of doing nothing.
    bool tableChosen();

    Session &m_session;
    QSplashScreen *m_splash = nullptr;
    std::unique_ptr<SingleInstance> m_instance;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QWidget *> m_governed;
    struct CommandPage
    {
        QGridLayout *layout = nullptr;
        QList<QPushButton *> buttons;   // in their order on the page
        int columns = 1;
    };
    QList<CommandPage> m_commandPages;
    QList<FavouriteProduct> m_favourites; // the cards, in their order
    QString m_defaultHall;                // the login's hall for the first showing
    bool m_shown = false;                 // the first showing has run to its end
};

} // namespace jux
