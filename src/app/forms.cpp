/*
 * Builds, owns and wires the application's windows. create() makes the main screen first, then the
 * data module, whose two databases the session then points to, and then the till windows, each
 * tied to the session and to the others through setters and callbacks. createLogin() adds the
 * login keypad last and ends the splash, so it needs a successful create() first. Back-office
 * windows are not made up front: window() looks a window up by object name among those added, and
 * for a back-office name it creates that window on first request through createBackOffice(), which
 * fills the matching slot named by eachBackOffice(). add() records every window; creationOrder()
 * sorts that record into the fixed program order.
 */
#include "app/forms.h"

#include "core/session/session.h"
#include "startup/ini_lang.h"
#include "widgets/screen_buffer_release.h"

#include <algorithm>


namespace jux {

namespace {

// The program's creation order: the main screen, the data module, then
// every other window, the login keypad last.
const QStringList &creationNames()
{
    // A window's position here is its sort key in creationOrder(). A name missing from the list
    // has index -1 and sorts before all listed ones.
    static const QStringList names = {
        QStringLiteral("anamenu_frm"),       QStringLiteral("bexo_data_frm"),  QStringLiteral("ekle_frm"),
        QStringLiteral("oz_ekle_frm"),       QStringLiteral("sifresor_frm"),   QStringLiteral("carisec_frm"),
        QStringLiteral("indt_frm"),          QStringLiteral("hesap_frm"),      QStringLiteral("yenimusteri_frm"),
        QStringLiteral("fatura_frm"),        QStringLiteral("harcama_frm"),    QStringLiteral("kapaliadisyon_frm"),
        QStringLiteral("mars_frm"),          QStringLiteral("cariislemdetay_frm"), QStringLiteral("kasagiris_frm"),
        QStringLiteral("hizlihesap_frm"),    QStringLiteral("yenimasa_frm"),   QStringLiteral("odenmez_detay_frm"),
        QStringLiteral("hesapbol_frm"),      QStringLiteral("koda_sec_frm"),   QStringLiteral("reeel_frm"),
        QStringLiteral("ayarlar_frm"),       QStringLiteral("useredit_frm1"),  QStringLiteral("bugs_frm"),
        QStringLiteral("costwaste_frm"),     QStringLiteral("adisyondokum_frm"), QStringLiteral("caritanim_frm"),
        QStringLiteral("bexo_frm"),          QStringLiteral("kasaislem_frm"),  QStringLiteral("kasiyerdevir_frm"),
        QStringLiteral("kasarapor_frm"),     QStringLiteral("kasagiris1_frm"), QStringLiteral("raporlar_frm"),
        QStringLiteral("urunler_frm"),       QStringLiteral("clayar_frm"),     QStringLiteral("merkez_frm"),
        QStringLiteral("siparis_frm"),       QStringLiteral("sayim_frm"),      QStringLiteral("dash_frm"),
        QStringLiteral("yazarkasa_frm"),     QStringLiteral("login_frm")};
    return names;
}

} // namespace

// One event filter object serves every window that add() installs it on.
Forms::Forms(Session &session) : m_session(session), m_bufferRelease(std::make_unique<ScreenBufferRelease>()) {}

Forms::~Forms()
{
    // The session points into the data module; nothing may use it past here.
    m_session.data = nullptr;
    m_session.ibmdata = nullptr;
}

// Calls f with each back-office name and a reference to its owning pointer, 23 in all. The names
// match isBackOfficeWindow(); a name listed there but absent here could never be created.
template <class F>
void Forms::eachBackOffice(F &&f)
{
    f(QStringLiteral("fatura_frm"), fatura_frm);
    f(QStringLiteral("harcama_frm"), harcama_frm);
    f(QStringLiteral("cariislemdetay_frm"), cariislemdetay_frm);
    f(QStringLiteral("kasagiris_frm"), kasagiris_frm);
    f(QStringLiteral("reeel_frm"), reeel_frm);
    f(QStringLiteral("ayarlar_frm"), ayarlar_frm);
    f(QStringLiteral("useredit_frm1"), useredit_frm1);
    f(QStringLiteral("bugs_frm"), bugs_frm);
    f(QStringLiteral("costwaste_frm"), costwaste_frm);
    f(QStringLiteral("adisyondokum_frm"), adisyondokum_frm);
    f(QStringLiteral("caritanim_frm"), caritanim_frm);
    f(QStringLiteral("bexo_frm"), bexo_frm);
    f(QStringLiteral("kasaislem_frm"), kasaislem_frm);
    f(QStringLiteral("kasiyerdevir_frm"), kasiyerdevir_frm);
    f(QStringLiteral("kasarapor_frm"), kasarapor_frm);
    f(QStringLiteral("kasagiris1_frm"), kasagiris1_frm);
    f(QStringLiteral("raporlar_frm"), raporlar_frm);
    f(QStringLiteral("urunler_frm"), urunler_frm);
    f(QStringLiteral("clayar_frm"), clayar_frm);
    f(QStringLiteral("merkez_frm"), merkez_frm);
    f(QStringLiteral("siparis_frm"), siparis_frm);
    f(QStringLiteral("sayim_frm"), sayim_frm);
    f(QStringLiteral("yazarkasa_frm"), yazarkasa_frm);
}

// Decides which names window() may create on demand. The list must stay in step with
// eachBackOffice().
bool Forms::isBackOfficeWindow(const QString &instance)
{
    static const QStringList names = {
        QStringLiteral("fatura_frm"),    QStringLiteral("harcama_frm"),      QStringLiteral("cariislemdetay_frm"),
        QStringLiteral("kasagiris_frm"), QStringLiteral("reeel_frm"),        QStringLiteral("ayarlar_frm"),
        QStringLiteral("useredit_frm1"), QStringLiteral("bugs_frm"),         QStringLiteral("costwaste_frm"),
        QStringLiteral("adisyondokum_frm"), QStringLiteral("caritanim_frm"), QStringLiteral("bexo_frm"),
        QStringLiteral("kasaislem_frm"), QStringLiteral("kasiyerdevir_frm"), QStringLiteral("kasarapor_frm"),
        QStringLiteral("kasagiris1_frm"), QStringLiteral("raporlar_frm"),    QStringLiteral("urunler_frm"),
        QStringLiteral("clayar_frm"),    QStringLiteral("merkez_frm"),       QStringLiteral("siparis_frm"),
        QStringLiteral("sayim_frm"),     QStringLiteral("yazarkasa_frm")};
    return names.contains(instance);
}

// Sorts a copy of the record, not the record itself. The sort is stable, so windows with the same
// index keep the order they were added in. For example, fatura_frm opened after login comes after
// login_frm in m_order, but its index 9 puts it before login_frm's 40.
QList<QObject *> Forms::creationOrder() const
{
    QList<QObject *> order = m_order;
    const QStringList &names = creationNames();
    std::stable_sort(order.begin(), order.end(), [&names](QObject *a, QObject *b) {
        return names.indexOf(a->objectName()) < names.indexOf(b->objectName());
    });
    return order;
}

// Before createLogin() the login pointer is null; since no null is ever added, nothing is removed
// then.
QList<QObject *> Forms::exportedWindows() const
{
    QList<QObject *> windows = creationOrder();
    windows.removeOne(login_frm.get());
    return windows;
}

// Every window goes into m_order, and window() finds it there by object name. The name must
// already be set here, because the main-screen test below reads it.
void Forms::add(QObject *window)
{
    m_order << window;
    // The main screen stays up; every other window gives back its screen
    // buffer when hidden (a back-office window does so itself).
    if (window->isWidgetType() && window->objectName() != QLatin1String("anamenu_frm")
        && !qobject_cast<BackOfficeWindow *>(window))
        window->installEventFilter(m_bufferRelease.get());
}

// Searches in the order windows were added. A found object that is not a widget, such as a data
// module, gives null.
QWidget *Forms::window(const QString &instance)
{
    for (QObject *w : std::as_const(m_order))
        if (w->objectName() == instance)
            return qobject_cast<QWidget *>(w);
    // Creation needs a back-office name and a connected data module. m_session.data is null until
    // the data module has been created, and again after destruction.
    if (!isBackOfficeWindow(instance) || !m_session.data || !createBackOffice(instance))
        return nullptr;
    // The window list exported from the main screen is rebuilt after each window created on
    // demand.
    if (anamenu_frm)
        anamenu_frm->langTemplateWindows = exportedWindows();
    // This second call finds the new window in m_order, so the recursion goes only one level deep.
    return window(instance);
}

void Forms::execWindow(const QString &instance)
{
    // Only a QDialog is run modally; for any other window, or an unknown name, nothing is shown,
    // though a back-office window may still be created.
    if (auto *dialog = qobject_cast<QDialog *>(window(instance)))
        dialog->exec();
}

void Forms::createEveryWindow()
{
    // Walks creationNames() so that missing back-office windows are made in program order.
    // window() returns ones that already exist without creating them again.
    for (const QString &name : creationNames())
        if (isBackOfficeWindow(name))
            window(name);
}

// The order below matters. The main screen must exist before the data module, which is given its
// mmo1, and the session's data must be set before any on-demand window can be made.
bool Forms::create(const QString &workingDir, QString *failure)
{
    anamenu_frm = std::make_unique<Tanamenu_frm>(m_session);
    anamenu_frm->workingFolder = workingDir;
    add(anamenu_frm.get());
    // FormCreate takes instanceLockFolder, so that must be set before create() runs. failure is
    // written through unchecked and must not be null.
    if (!anamenu_frm->FormCreate(instanceLockFolder)) {
        anotherInstanceRuns = true;
        *failure = QStringLiteral("JuxPOS bu terminalde zaten çalışıyor; ikinci kez başlatılmadı.");
        return false;
    }

    bexo_data_frm = std::make_unique<Tbexo_data_frm>();
    add(bexo_data_frm.get());
    if (!bexo_data_frm->DataModuleCreate(workingDir, anamenu_frm->mmo1, failure)) {
        // The login keypad will not be created after this failure, so the splash is ended here
        // instead.
        anamenu_frm->finishSplash();
        return false;
    }
    // Set only once the data module succeeded, so a failed create() leaves window() unable to
    // create back-office windows.
    m_session.data = &bexo_data_frm->data;
    m_session.ibmdata = &bexo_data_frm->ibmdata;

    ekle_frm = std::make_unique<Tekle_frm>();
    add(ekle_frm.get());
    applyLangFileTo(ekle_frm.get());
    oz_ekle_frm = std::make_unique<Toz_ekle_frm>();
    add(oz_ekle_frm.get());
    oz_ekle_frm->setSession(&m_session);
    ekle_frm->setSession(&m_session);
    ekle_frm->setOptionsWindow(oz_ekle_frm.get());
    anamenu_frm->connectOrderEntry(ekle_frm.get());
    sifresor_frm = std::make_unique<Tsifresor_frm>();
    add(sifresor_frm.get());
    sifresor_frm->setSession(&m_session);
    {
        // The hook keeps a raw pointer; sifresor_frm is owned by this object. The hook rejects the
        // pad only while it is visible.
        Tsifresor_frm *pad = sifresor_frm.get();
        ekle_frm->hooks().closePasswordPad = [pad] {
            if (pad->isVisible())
                pad->reject();
        };
    }
    carisec_frm = std::make_unique<Tcarisec_frm>();
    add(carisec_frm.get());
    applyLangFileTo(carisec_frm.get());
    indt_frm = std::make_unique<Tindt_frm>();
    add(indt_frm.get());
    applyLangFileTo(indt_frm.get());
    indt_frm->setSession(&m_session);
    hesap_frm = std::make_unique<Thesap_frm>();
    add(hesap_frm.get());
    applyLangFileTo(hesap_frm.get());
    yenimusteri_frm = std::make_unique<Tyenimusteri_frm>();
    add(yenimusteri_frm.get());
    applyLangFileTo(yenimusteri_frm.get());
    kapaliadisyon_frm = std::make_unique<Tkapaliadisyon_frm>();
    add(kapaliadisyon_frm.get());
    applyLangFileTo(kapaliadisyon_frm.get());
    mars_frm = std::make_unique<Tmars_frm>();
    add(mars_frm.get());
    hizlihesap_frm = std::make_unique<Thizlihesap_frm>();
    add(hizlihesap_frm.get());
    hizlihesap_frm->setSession(&m_session);
    yenimasa_frm = std::make_unique<Tyenimasa_frm>();
    add(yenimasa_frm.get());
    applyLangFileTo(yenimasa_frm.get());
    odenmez_detay_frm = std::make_unique<Todenmez_detay_frm>();
    add(odenmez_detay_frm.get());
    hesapbol_frm = std::make_unique<Thesapbol_frm>();
    add(hesapbol_frm.get());
    applyLangFileTo(hesapbol_frm.get());
    hesapbol_frm->setSession(&m_session);
    koda_sec_frm = std::make_unique<Tkoda_sec_frm>();
    add(koda_sec_frm.get());
    dash_frm = std::make_unique<Tdash_frm>();
    add(dash_frm.get());
    dash_frm->setSession(&m_session);
    applyLangFileTo(dash_frm.get());
    // The customer picker, course firing and new table work on the session.
    carisec_frm->setSession(&m_session);
    carisec_frm->setNewCustomerWindow(yenimusteri_frm.get());
    yenimusteri_frm->setSession(&m_session);
    mars_frm->setSession(&m_session);
    yenimasa_frm->setSession(&m_session);
    hesap_frm->setSession(&m_session);
    kapaliadisyon_frm->setSession(&m_session);
    // The main screen opens the back-office windows by their instance name;
    // each is created at its first opening.
    anamenu_frm->showWindow = [this](const QString &instance) { execWindow(instance); };
    anamenu_frm->showTerminalSettings = [this] { execWindow(QStringLiteral("clayar_frm")); };
    anamenu_frm->showCentralParameters = [this] { execWindow(QStringLiteral("merkez_frm")); };
    // The hidden developer export covers every window but the login keypad.
    anamenu_frm->createEveryWindow = [this] { createEveryWindow(); };
    anamenu_frm->langTemplateWindows = exportedWindows();
    return true;
}

// Returns false for a name that is not a back-office window or whose slot is already filled.
// Otherwise it creates, records and attaches the window, then wires what that window needs.
bool Forms::createBackOffice(const QString &instance)
{
    bool made = false;
    eachBackOffice([&](const QString &name, auto &slot) {
        if (name != instance || slot)
            return;
        // The class to construct comes from the slot's own pointer type, so each slot yields its
        // own window class.
        slot = std::make_unique<typename std::decay_t<decltype(slot)>::element_type>();
        add(slot.get());
        attach(slot.get());
        made = true;
    });
    if (!made)
        return false;
    // What a window opens or prints through besides the session.
    if (instance == QLatin1String("fatura_frm")) {
        // carisec_frm was made in create(), so the picker always exists by the time a back-office
        // window is created.
        fatura_frm->chosenCustomer = [picker = carisec_frm.get()] { return picker->sec(); };
    } else if (instance == QLatin1String("cariislemdetay_frm")) {
        // The customer windows: the hub opens the picker, the statements,
        // the cards and the quick cash entry; both statements print through
        // the main screen's report component.
        cariislemdetay_frm->setReportComponent(anamenu_frm->bexo);
        // Gives an empty account number when no customer is chosen.
        cariislemdetay_frm->chosenAccount = [picker = carisec_frm.get()] {
            return picker->sec() ? picker->sec()->HESNO : QString();
        };
        // The statements window is created on first use. If the cast fails, nothing happens.
        cariislemdetay_frm->showStatements = [this](const QString &hesno) {
            if (auto *w = qobject_cast<Tadisyondokum_frm *>(window(QStringLiteral("adisyondokum_frm"))))
                w->showFor(hesno);
        };
        cariislemdetay_frm->showCards = [this] { execWindow(QStringLiteral("caritanim_frm")); };
        cariislemdetay_frm->showCashEntry = [this] {
            QWidget *w = window(QStringLiteral("kasagiris_frm"));
            if (!w)
                return;
            // Shown without waiting over the modal hub: modal itself, so
            // that it takes the input while the hub stays open behind it.
            w->setWindowModality(Qt::ApplicationModal);
            w->show();
            w->raise();
            w->activateWindow();
        };
    } else if (instance == QLatin1String("adisyondokum_frm")) {
        adisyondokum_frm->setReportComponent(anamenu_frm->bexo);
    } else if (instance == QLatin1String("bexo_frm")) {
        bexo_frm->setReportComponent(anamenu_frm->bexo);
        bexo_frm->showUsers = [this] { execWindow(QStringLiteral("useredit_frm1")); };
    } else if (instance == QLatin1String("kasaislem_frm")) {
        // The cash book, its entry windows and the handover.
        auto *entry = qobject_cast<Tkasagiris1_frm *>(window(QStringLiteral("kasagiris1_frm")));
        auto *handover = qobject_cast<Tkasiyerdevir_frm *>(window(QStringLiteral("kasiyerdevir_frm")));
        auto *reports = qobject_cast<Tkasarapor_frm *>(window(QStringLiteral("kasarapor_frm")));
        kasaislem_frm->setWindows(entry, handover, reports);
    }
    return true;
}

// Captions from the language file come first, then the session, for windows that ask for them.
void Forms::attach(BackOfficeWindow *window)
{
    if (window->captionedByLangFile())
        applyLangFileTo(window);
    window->setSession(&m_session);
}

// Uses anamenu_frm without a check, so it must follow a successful create().
void Forms::createLogin(std::function<void()> showMainScreen, const QString &terminalSerial)
{
    // The keypad keeps showMainScreen. The benchmark passes an empty function.
    login_frm = std::make_unique<Tlogin_frm>(m_session, std::move(showMainScreen));
    add(login_frm.get());
    login_frm->terminalSerial = terminalSerial;
    login_frm->FormCreate();
    anamenu_frm->finishSplash();
}

} // namespace jux
