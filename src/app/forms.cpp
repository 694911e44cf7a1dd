#include "app/forms.h"

#include "core/session/session.h"
#include "startup/ini_lang.h"

namespace jux {

Forms::Forms(Session &session) : m_session(session) {}

Forms::~Forms()
{
    // The session points into the data module; nothing may use it past here.
    m_session.data = nullptr;
    m_session.ibmdata = nullptr;
}

bool Forms::create(const QString &workingDir, QString *failure)
{
    anamenu_frm = std::make_unique<Tanamenu_frm>(m_session);
    anamenu_frm->workingFolder = workingDir;
    m_order << anamenu_frm.get();
    if (!anamenu_frm->FormCreate(instanceLockFolder)) {
        anotherInstanceRuns = true;
        *failure = QStringLiteral("JuxPOS bu terminalde zaten çalışıyor; ikinci kez başlatılmadı.");
        return false;
    }

    bexo_data_frm = std::make_unique<Tbexo_data_frm>();
    m_order << bexo_data_frm.get();
    if (!bexo_data_frm->DataModuleCreate(workingDir, anamenu_frm->mmo1, failure)) {
        anamenu_frm->finishSplash();
        return false;
    }
    m_session.data = &bexo_data_frm->data;
    m_session.ibmdata = &bexo_data_frm->ibmdata;

    ekle_frm = std::make_unique<Tekle_frm>();
    m_order << ekle_frm.get();
    applyLangFileTo(ekle_frm.get());
    oz_ekle_frm = std::make_unique<Toz_ekle_frm>();
    m_order << oz_ekle_frm.get();
    oz_ekle_frm->setSession(&m_session);
    ekle_frm->setSession(&m_session);
    ekle_frm->setOptionsWindow(oz_ekle_frm.get());
    anamenu_frm->connectOrderEntry(ekle_frm.get());
    sifresor_frm = std::make_unique<Tsifresor_frm>();
    m_order << sifresor_frm.get();
    sifresor_frm->setSession(&m_session);
    {
        Tsifresor_frm *pad = sifresor_frm.get();
        ekle_frm->hooks().closePasswordPad = [pad] {
            if (pad->isVisible())
                pad->reject();
        };
    }
    carisec_frm = std::make_unique<Tcarisec_frm>();
    m_order << carisec_frm.get();
    applyLangFileTo(carisec_frm.get());
    indt_frm = std::make_unique<Tindt_frm>();
    m_order << indt_frm.get();
    applyLangFileTo(indt_frm.get());
    indt_frm->setSession(&m_session);
    hesap_frm = std::make_unique<Thesap_frm>();
    m_order << hesap_frm.get();
    applyLangFileTo(hesap_frm.get());
    yenimusteri_frm = std::make_unique<Tyenimusteri_frm>();
    m_order << yenimusteri_frm.get();
    applyLangFileTo(yenimusteri_frm.get());
    fatura_frm = std::make_unique<Tfatura_frm>();
    m_order << fatura_frm.get();
    applyLangFileTo(fatura_frm.get());
    harcama_frm = std::make_unique<Tharcama_frm>();
    m_order << harcama_frm.get();
    applyLangFileTo(harcama_frm.get());
    kapaliadisyon_frm = std::make_unique<Tkapaliadisyon_frm>();
    m_order << kapaliadisyon_frm.get();
    applyLangFileTo(kapaliadisyon_frm.get());
    mars_frm = std::make_unique<Tmars_frm>();
    m_order << mars_frm.get();
    cariislemdetay_frm = std::make_unique<Tcariislemdetay_frm>();
    m_order << cariislemdetay_frm.get();
    applyLangFileTo(cariislemdetay_frm.get());
    kasagiris_frm = std::make_unique<Tkasagiris_frm>();
    m_order << kasagiris_frm.get();
    applyLangFileTo(kasagiris_frm.get());
    hizlihesap_frm = std::make_unique<Thizlihesap_frm>();
    m_order << hizlihesap_frm.get();
    hizlihesap_frm->setSession(&m_session);
    yenimasa_frm = std::make_unique<Tyenimasa_frm>();
    m_order << yenimasa_frm.get();
    applyLangFileTo(yenimasa_frm.get());
    odenmez_detay_frm = std::make_unique<Todenmez_detay_frm>();
    m_order << odenmez_detay_frm.get();
    hesapbol_frm = std::make_unique<Thesapbol_frm>();
    m_order << hesapbol_frm.get();
    applyLangFileTo(hesapbol_frm.get());
    hesapbol_frm->setSession(&m_session);
    koda_sec_frm = std::make_unique<Tkoda_sec_frm>();
    m_order << koda_sec_frm.get();
    reeel_frm = std::make_unique<Treeel_frm>();
    m_order << reeel_frm.get();
    applyLangFileTo(reeel_frm.get());
    ayarlar_frm = std::make_unique<Tayarlar_frm>();
    m_order << ayarlar_frm.get();
    applyLangFileTo(ayarlar_frm.get());
    ayarlar_frm->setSession(&m_session);
    useredit_frm1 = std::make_unique<Tuseredit_frm1>();
    m_order << useredit_frm1.get();
    applyLangFileTo(useredit_frm1.get());
    useredit_frm1->setSession(&m_session);
    bugs_frm = std::make_unique<Tbugs_frm>();
    m_order << bugs_frm.get();
    applyLangFileTo(bugs_frm.get());
    costwaste_frm = std::make_unique<Tcostwaste_frm>();
    m_order << costwaste_frm.get();
    applyLangFileTo(costwaste_frm.get());
    adisyondokum_frm = std::make_unique<Tadisyondokum_frm>();
    m_order << adisyondokum_frm.get();
    applyLangFileTo(adisyondokum_frm.get());
    caritanim_frm = std::make_unique<Tcaritanim_frm>();
    m_order << caritanim_frm.get();
    applyLangFileTo(caritanim_frm.get());
    bexo_frm = std::make_unique<Tbexo_frm>();
    m_order << bexo_frm.get();
    bexo_frm->setSession(&m_session);
    bexo_frm->setReportComponent(anamenu_frm->bexo);
    bexo_frm->showUsers = [w = useredit_frm1.get()] { w->exec(); };
    kasaislem_frm = std::make_unique<Tkasaislem_frm>();
    m_order << kasaislem_frm.get();
    applyLangFileTo(kasaislem_frm.get());
    kasiyerdevir_frm = std::make_unique<Tkasiyerdevir_frm>();
    m_order << kasiyerdevir_frm.get();
    applyLangFileTo(kasiyerdevir_frm.get());
    kasarapor_frm = std::make_unique<Tkasarapor_frm>();
    m_order << kasarapor_frm.get();
    applyLangFileTo(kasarapor_frm.get());
    kasagiris1_frm = std::make_unique<Tkasagiris1_frm>();
    m_order << kasagiris1_frm.get();
    applyLangFileTo(kasagiris1_frm.get());
    raporlar_frm = std::make_unique<Traporlar_frm>();
    m_order << raporlar_frm.get();
    applyLangFileTo(raporlar_frm.get());
    urunler_frm = std::make_unique<Turunler_frm>();
    m_order << urunler_frm.get();
    applyLangFileTo(urunler_frm.get());
    urunler_frm->setSession(&m_session);
    clayar_frm = std::make_unique<Tclayar_frm>();
    m_order << clayar_frm.get();
    clayar_frm->setSession(&m_session);
    merkez_frm = std::make_unique<Tmerkez_frm>();
    m_order << merkez_frm.get();
    merkez_frm->setSession(&m_session);
    anamenu_frm->showTerminalSettings = [w = clayar_frm.get()] { w->exec(); };
    anamenu_frm->showCentralParameters = [w = merkez_frm.get()] { w->exec(); };
    siparis_frm = std::make_unique<Tsiparis_frm>();
    m_order << siparis_frm.get();
    siparis_frm->setSession(&m_session);
    sayim_frm = std::make_unique<Tsayim_frm>();
    m_order << sayim_frm.get();
    sayim_frm->setSession(&m_session);
    dash_frm = std::make_unique<Tdash_frm>();
    m_order << dash_frm.get();
    dash_frm->setSession(&m_session);
    applyLangFileTo(dash_frm.get());
    yazarkasa_frm = std::make_unique<Tyazarkasa_frm>();
    m_order << yazarkasa_frm.get();
    // The customer picker, course firing and new table work on the session.
    carisec_frm->setSession(&m_session);
    carisec_frm->setNewCustomerWindow(yenimusteri_frm.get());
    yenimusteri_frm->setSession(&m_session);
    mars_frm->setSession(&m_session);
    yenimasa_frm->setSession(&m_session);
    hesap_frm->setSession(&m_session);
    reeel_frm->setSession(&m_session);
    kasarapor_frm->setSession(&m_session);
    raporlar_frm->setSession(&m_session);
    harcama_frm->setSession(&m_session);
    bugs_frm->setSession(&m_session);
    yazarkasa_frm->setSession(&m_session);
    // The cash book, its entry windows and the handover.
    kasagiris_frm->setSession(&m_session);
    kasagiris1_frm->setSession(&m_session);
    kasiyerdevir_frm->setSession(&m_session);
    kasaislem_frm->setSession(&m_session);
    kasaislem_frm->setWindows(kasagiris1_frm.get(), kasiyerdevir_frm.get(), kasarapor_frm.get());
    kapaliadisyon_frm->setSession(&m_session);
    // The main screen's management page opens windows by their instance name.
    anamenu_frm->showWindow = [this](const QString &instance) {
        for (QObject *w : std::as_const(m_order)) {
            if (auto *dialog = qobject_cast<QDialog *>(w); dialog && w->objectName() == instance) {
                dialog->exec();
                return;
            }
        }
    };
    fatura_frm->setSession(&m_session);
    costwaste_frm->setSession(&m_session);
    fatura_frm->chosenCustomer = [picker = carisec_frm.get()] { return picker->sec(); };
    // The customer windows: the hub opens the picker, the statements, the
    // cards and the quick cash entry; both statements print through the
    // main screen's report component.
    cariislemdetay_frm->setSession(&m_session);
    cariislemdetay_frm->setReportComponent(anamenu_frm->bexo);
    adisyondokum_frm->setSession(&m_session);
    adisyondokum_frm->setReportComponent(anamenu_frm->bexo);
    caritanim_frm->setSession(&m_session);
    cariislemdetay_frm->chosenAccount = [picker = carisec_frm.get()] {
        return picker->sec() ? picker->sec()->HESNO : QString();
    };
    cariislemdetay_frm->showStatements = [w = adisyondokum_frm.get()](const QString &hesno) { w->showFor(hesno); };
    cariislemdetay_frm->showCards = [w = caritanim_frm.get()] { w->exec(); };
    cariislemdetay_frm->showCashEntry = [w = kasagiris_frm.get()] {
        // Shown without waiting over the modal hub: modal itself, so that
        // it takes the input while the hub stays open behind it.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        w->raise();
        w->activateWindow();
    };
    // The hidden developer export covers every window but the login keypad.
    anamenu_frm->langTemplateWindows = m_order;
    return true;
}

void Forms::createLogin(std::function<void()> showMainScreen, const QString &terminalSerial)
{
    login_frm = std::make_unique<Tlogin_frm>(m_session, std::move(showMainScreen));
    m_order << login_frm.get();
    login_frm->terminalSerial = terminalSerial;
    login_frm->FormCreate();
    anamenu_frm->finishSplash();
}

} // namespace jux
