#pragma once

#include "backoffice/reports/costwaste_frm.h"
#include "backoffice/reports/fatura_frm.h"
#include "backoffice/administration/bexo_frm.h"
#include "backoffice/stock/bugs_frm.h"
#include "backoffice/cash_desk/harcama_frm.h"
#include "backoffice/customers/adisyondokum_frm.h"
#include "backoffice/customers/cariislemdetay_frm.h"
#include "backoffice/customers/caritanim_frm.h"
#include "backoffice/cash_desk/kasarapor_frm.h"
#include "backoffice/reports/raporlar_frm.h"
#include "backoffice/cash_desk/kasagiris1_frm.h"
#include "backoffice/cash_desk/kasagiris_frm.h"
#include "backoffice/cash_desk/kasaislem_frm.h"
#include "backoffice/cash_desk/kasiyerdevir_frm.h"
#include "backoffice/cash_desk/reeel_frm.h"
#include "backoffice/settings/ayarlar_frm.h"
#include "backoffice/stock/sayim_frm.h"
#include "backoffice/stock/siparis_frm.h"
#include "backoffice/settings/clayar_frm.h"
#include "backoffice/settings/merkez_frm.h"
#include "backoffice/stock/urunler_frm.h"
#include "backoffice/settings/useredit_frm1.h"
#include "backoffice/stock/yazarkasa_frm.h"
#include "orders/dash_frm.h"
#include "orders/carisec_frm.h"
#include "orders/ekle_frm.h"
#include "orders/hesap_frm.h"
#include "orders/hesapbol_frm.h"
#include "orders/hizlihesap_frm.h"
#include "orders/indt_frm.h"
#include "orders/kapaliadisyon_frm.h"
#include "orders/mars_frm.h"
#include "orders/odenmez_detay_frm.h"
#include "orders/oz_ekle_frm.h"
#include "orders/yenimasa_frm.h"
#include "orders/yenimusteri_frm.h"

#include "startup/sifresor_frm.h"
#include "mainscreen/anamenu_frm.h"
#include "startup/bexo_data_frm.h"
#include "startup/login_frm.h"
#include "widgets/window_shells.h"

#include <QList>
#include <functional>
#include <memory>

namespace jux {

struct Session;

// Every window of the program, owned here. Whoever needs a window is handed
// this object. The login keypad, the main screen and the windows of the
// till are created at start in a fixed order; a back-office window is
// created when it is first opened. All live until the process ends; a
// window hidden gives back its screen buffer (its native window and
// backing store), which its next showing makes again.
class Forms
{
public:
    explicit Forms(Session &session);
    ~Forms();

    // Creates the main screen, the data module (which reads the start-up
    // file and connects), then the till's windows, hidden. On a failed
    // connection returns false with the text to show.
    bool create(const QString &workingDir, QString *failure);
    // Creates the login keypad, last and with no owner.
    void createLogin(std::function<void()> showMainScreen, const QString &terminalSerial);

    // Where the single-instance guard keeps its lock; empty: the default.
    QString instanceLockFolder;
    // True when create() stopped because another instance runs.
    bool anotherInstanceRuns = false;

    // The windows that exist, in the program's creation order (a
    // back-office window takes its place in it when it is created).
    QList<QObject *> creationOrder() const;

    // The window of that instance name ("raporlar_frm"), created if it is a
    // back-office window not open yet; null for a name the program lacks.
    QWidget *window(const QString &instance);
    template <class T>
    T *window(const QString &instance)
    {
        return qobject_cast<T *>(window(instance));
    }
    // Opens it modally.
    void execWindow(const QString &instance);
    // Creates every window not created yet (the developer's caption export
    // covers them all).
    void createEveryWindow();
    // True for the windows created when first opened.
    static bool isBackOfficeWindow(const QString &instance);

    std::unique_ptr<Tanamenu_frm> anamenu_frm;
    std::unique_ptr<Tbexo_data_frm> bexo_data_frm;
    std::unique_ptr<Tekle_frm> ekle_frm;
    std::unique_ptr<Toz_ekle_frm> oz_ekle_frm;
    std::unique_ptr<Tsifresor_frm> sifresor_frm;
    std::unique_ptr<Tcarisec_frm> carisec_frm;
    std::unique_ptr<Tindt_frm> indt_frm;
    std::unique_ptr<Thesap_frm> hesap_frm;
    std::unique_ptr<Tyenimusteri_frm> yenimusteri_frm;
    std::unique_ptr<Tfatura_frm> fatura_frm;
    std::unique_ptr<Tharcama_frm> harcama_frm;
    std::unique_ptr<Tkapaliadisyon_frm> kapaliadisyon_frm;
    std::unique_ptr<Tmars_frm> mars_frm;
    std::unique_ptr<Tcariislemdetay_frm> cariislemdetay_frm;
    std::unique_ptr<Tkasagiris_frm> kasagiris_frm;
    std::unique_ptr<Thizlihesap_frm> hizlihesap_frm;
    std::unique_ptr<Tyenimasa_frm> yenimasa_frm;
    std::unique_ptr<Todenmez_detay_frm> odenmez_detay_frm;
    std::unique_ptr<Thesapbol_frm> hesapbol_frm;
    std::unique_ptr<Tkoda_sec_frm> koda_sec_frm;
    std::unique_ptr<Treeel_frm> reeel_frm;
    std::unique_ptr<Tayarlar_frm> ayarlar_frm;
    std::unique_ptr<Tuseredit_frm1> useredit_frm1;
    std::unique_ptr<Tbugs_frm> bugs_frm;
    std::unique_ptr<Tcostwaste_frm> costwaste_frm;
    std::unique_ptr<Tadisyondokum_frm> adisyondokum_frm;
    std::unique_ptr<Tcaritanim_frm> caritanim_frm;
    std::unique_ptr<Tbexo_frm> bexo_frm;
    std::unique_ptr<Tkasaislem_frm> kasaislem_frm;
    std::unique_ptr<Tkasiyerdevir_frm> kasiyerdevir_frm;
    std::unique_ptr<Tkasarapor_frm> kasarapor_frm;
    std::unique_ptr<Tkasagiris1_frm> kasagiris1_frm;
    std::unique_ptr<Traporlar_frm> raporlar_frm;
    std::unique_ptr<Turunler_frm> urunler_frm;
    std::unique_ptr<Tclayar_frm> clayar_frm;
    std::unique_ptr<Tmerkez_frm> merkez_frm;
    std::unique_ptr<Tsiparis_frm> siparis_frm;
    std::unique_ptr<Tsayim_frm> sayim_frm;
    std::unique_ptr<Tdash_frm> dash_frm;
    std::unique_ptr<Tyazarkasa_frm> yazarkasa_frm;
    std::unique_ptr<Tlogin_frm> login_frm;

private:
    void add(QObject *window);
    // Every window but the login keypad: what the caption export covers.
    QList<QObject *> exportedWindows() const;
    // A back-office window just created takes the language file's
    // captions (where the file captions it) and the session.
    void attach(BackOfficeWindow *window);
    // Creates a back-office window and ties it to the others.
    bool createBackOffice(const QString &instance);
    // Calls f(instance name, slot) for every back-office window's slot.
    template <class F>
    void eachBackOffice(F &&f);

    Session &m_session;
    QList<QObject *> m_order;
    std::unique_ptr<QObject> m_bufferRelease;
};

} // namespace jux
