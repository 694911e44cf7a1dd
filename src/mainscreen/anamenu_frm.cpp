/*
 * Builds and drives the main screen window. The constructor creates the hidden context fields, the
 * map place, the line panel, the info strip and the command pages. It then wires the message
 * alert, the refresh timer and the session's reload and busy hooks. FormCreate claims the single
 * instance and shows the splash. FormShow runs firstShowing, which loads the halls and this
 * terminal's settings and applies its rights. tmr is single-shot and restarts itself: it retries
 * an unfinished first showing, then ticks, rereading settings, gauges, caption and messages.
 * Button handlers run through guarded.
 */
#include "mainscreen/anamenu_frm.h"

#include "core/db/db_error.h"
#include "core/platform/single_instance.h"
#include "core/session/session.h"
#include "core/text/formats.h"
#include "domain/dikkat.h"
#include "mainscreen/hall_list.h"
#include "mainscreen/mesaj_alert.h"
#include "mainscreen/mesaj_alert_window.h"
#include "mainscreen/table_map.h"
#include "domain/genius_link.h"
#include "startup/ini_lang.h"
#include "widgets/report_component.h"
#include "widgets/screen_placement.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QSplashScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBox>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

namespace jux {

namespace {

// The timer is single-shot and started again only at the end of tmrTimer. Ticks therefore never
// overlap, and each gap counts from the end of the previous tick.
constexpr int kTickMs = 2000;
// The fixed text that starts the window caption.
const char *const kCaptionText = "JuxPOS";

// Read-only with no focus policy: these fields show values, cannot be typed into and never take
// focus from a touch.
QLineEdit *contextEdit(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

Tanamenu_frm::Tanamenu_frm(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      m_session(session)
{
    setObjectName(QStringLiteral("anamenu_frm"));
    setWindowTitle(QStringLiteral("\u00AE"));
    // By default the process ends at once through std::_Exit(0), which runs no destructors and no
    // atexit handlers. Because it is a member, it can be replaced.
    endProcess = [] { std::_Exit(0); };
    // btn20Click writes Custom.ini into this folder, taken as the current path at construction.
    workingFolder = QDir::currentPath();

    // Hidden parts of the working context.
    mmo1 = new QPlainTextEdit(this);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->hide();
    lblpcadi = new QLabel(this);
    lblpcadi->setObjectName(QStringLiteral("lblpcadi"));
    lblpcadi->hide();
    islemyapan = new QLabel(QStringLiteral("1"), this);
    islemyapan->setObjectName(QStringLiteral("islemyapan"));
    islemyapan->hide();
    // The report component that back-office windows load templates into.
    bexo = new ReportComponent(this, QStringLiteral("bexo"));
    bexo->setSession(&m_session);
    // Starts at "6", the same fallback as mapColumns; applyRights overwrites it with the
    // terminal's value.
    edtkolon = contextEdit(this, "edtkolon", QStringLiteral("6"));
    kuvtut_ed = contextEdit(this, "kuvtut_ed", QStringLiteral("0"));
    garsoncuk = contextEdit(this, "garsoncuk");
    oyunekle = contextEdit(this, "oyunekle", QStringLiteral("0"));
    edtodemetipi1 = contextEdit(this, "edtodemetipi1");
    edtmasa = contextEdit(this, "edtmasa");
    edtsalon = contextEdit(this, "edtsalon");
    edtumasa = contextEdit(this, "edtumasa");
    edtpos = contextEdit(this, "edtpos");
    edturun = contextEdit(this, "edturun");
    for (QWidget *hidden : {edtkolon, kuvtut_ed, garsoncuk, oyunekle, edtodemetipi1, edtmasa, edtsalon, edtumasa,
                            edtpos, edturun})
        hidden->hide();

    // Halls and favourite products on the left, the map in the middle, the
    // current table's lines on the right; under them the table's figures
    // and the command pages.
    buildMapPlace();
    // The top row below places AdvNavBar2, masalar and AdvOfficePager1's parent, so these two
    // builders must run first.
    buildPanel();
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(AdvNavBar2);
    top->addWidget(masalar, 1);
    top->addWidget(AdvOfficePager1->parentWidget());

    auto *strip = new QGridLayout;
    strip->setHorizontalSpacing(6);
    strip->setVerticalSpacing(4);
    buildInfoStrip(strip);

    // Created before buildCommandPages, which adds its "Detay" and "Yönetim" tabs to it.
    AdvOfficePager2 = new QTabWidget(this);
    AdvOfficePager2->setObjectName(QStringLiteral("AdvOfficePager2"));
    buildCommandPages();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    // Only the top row gets stretch, so the map row takes the spare height while the strip and
    // pages keep their own.
    layout->addLayout(top, 1);
    layout->addLayout(strip);
    layout->addWidget(AdvOfficePager2);

    haberver = new MesajAlert(this);
    haberver->hide();
    connect(haberver, &MesajAlert::deleteRequested, this, [this](qint64 id) {
        // A failed delete only means the message comes back at the next tick.
        try {
            // The message id comes from the alert's delete request. A DbError is swallowed here so
            // the alert never turns into an error dialog.
            deleteMesaj(m_session.db(), id);
        } catch (const DbError &) {
        }
    });

    tmr = new QTimer(this);
    tmr->setObjectName(QStringLiteral("tmr"));
    tmr->setInterval(kTickMs);
    // Single-shot. tmrTimer starts it again, so a slow tick delays the next one instead of
    // stacking calls.
    tmr->setSingleShot(true);
    connect(tmr, &QTimer::timeout, this, &Tanamenu_frm::tmrTimer);
    // Lets domain code reload this window. The destructor clears this hook and busy, so the
    // session never calls into a destroyed window.
    session.masa_yenile = [this] { masa_yenile(); };
    // The hourglass while a bill or a closing document goes to its printer.
    session.busy = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    touchControls(this);
}

Tanamenu_frm::~Tanamenu_frm()
{
    // Takes this window off the application's event filters in case it was installed there.
    qApp->removeEventFilter(this);
    m_session.masa_yenile = nullptr;
    m_session.busy = nullptr;
    // The splash is created without a parent in FormCreate, so it is deleted here.
    delete m_splash;
}

QPushButton *Tanamenu_frm::addButton(QWidget *page, const char *name, const QString &caption)
{
    auto *b = new TouchButton(caption, page);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(52);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // m_buttons serves the wiring by name, and m_governed lets applyRights show or hide a button
    // by the name planRights gives.
    m_buttons.insert(b->objectName(), b);
    m_governed.insert(b->objectName(), b);
    return b;
}

QLineEdit *Tanamenu_frm::addField(QGridLayout *strip, int at, const char *name, const QString &label)
{
    // Six fields to a row, each with its label in front.
    constexpr int kPerRow = 6;
    QLineEdit *e = contextEdit(this, name);
    e->setMinimumWidth(60);
    auto *l = new QLabel(label, this);
    l->setBuddy(e);
    // The label goes in column 2·(at mod 6) and the field in the next column, on row at / 6. For
    // example, at 7 puts the label at row 1, column 2 and the field at column 3. Only field
    // columns stretch.
    strip->addWidget(l, at / kPerRow, 2 * (at % kPerRow));
    strip->addWidget(e, at / kPerRow, 2 * (at % kPerRow) + 1);
    strip->setColumnStretch(2 * (at % kPerRow) + 1, 1);
    return e;
}

void Tanamenu_frm::buildInfoStrip(QGridLayout *strip)
{
    int at = 0;
    // The call order fixes the positions: 17 fields fill two rows of six and five on the third.
    pos_ed = addField(strip, at++, "pos_ed", QStringLiteral("Salon"));
    masano = addField(strip, at++, "masano", QStringLiteral("Masa"));
    cash_ed = addField(strip, at++, "cash_ed", QStringLiteral("Kasiyer"));
    garson = addField(strip, at++, "garson", QStringLiteral("Garson"));
    saat = addField(strip, at++, "saat", QStringLiteral("Geliş"));
    adi_ed = addField(strip, at++, "adi_ed", QStringLiteral("Adisyon"));
    cari_ed = addField(strip, at++, "cari_ed", QStringLiteral("Cari"));
    kuv_ed = addField(strip, at++, "kuv_ed", QStringLiteral("Kuver"));
    ktp = addField(strip, at++, "ktp", QStringLiteral("Kuver Tut."));
    indoran_ed = addField(strip, at++, "indoran_ed", QStringLiteral("İnd. %"));
    ind_ed = addField(strip, at++, "ind_ed", QStringLiteral("İndirim"));
    toplam_ed = addField(strip, at++, "toplam_ed", QStringLiteral("Toplam"));
    servis_ed = addField(strip, at++, "servis_ed", QStringLiteral("Servis %"));
    servis_yuz = addField(strip, at++, "servis_yuz", QStringLiteral("Servis"));
    ser_man = addField(strip, at++, "ser_man", QStringLiteral("Man. Servis"));
    zaman = addField(strip, at++, "zaman", QStringLiteral("Oyun Süre"));
    onizlebl = addField(strip, at++, "onizlebl", QStringLiteral("Oyun Tutar"));
    QFont bold = toplam_ed->font();
    bold.setBold(true);
    toplam_ed->setFont(bold);
}

void Tanamenu_frm::buildCommandPages()
{
    // Each call records its page and lays out every page recorded so far. Later calls of
    // layOutCommands re-place the buttons once rights hide some.
    auto grid = [this](QWidget *page, const QList<QPushButton *> &buttons, int columns) {
        auto *g = new QGridLayout(page);
        g->setSpacing(6);
        for (int c = 0; c < columns; ++c)
            g->setColumnStretch(c, 1);
        m_commandPages.append({g, buttons, columns});
        layOutCommands();
    };

    auto *commands = new QWidget;
    commands->setObjectName(QStringLiteral("pgKomut"));
    // 29 buttons over 9 columns. Several twins, such as a34 and btn13, are wired to the same
    // handler elsewhere.
    grid(commands,
         {addButton(commands, "AdvSmoothToggleButton1", QStringLiteral("Ekle")),
          addButton(commands, "btnGonder", QStringLiteral("Gönder")),
          addButton(commands, "btnFis", QStringLiteral("Adisyon")),
          addButton(commands, "btn1", QStringLiteral("Nakit")),
          addButton(commands, "btnHesapKes", QStringLiteral("Hesap")),
          addButton(commands, "btncokhizli", QStringLiteral("Hızlı Hesap")),
          addButton(commands, "btnhesapbol", QStringLiteral("Hesap Bölme")),
          addButton(commands, "btnresmiadisyon", QStringLiteral("A")),
          addButton(commands, "AdvGlowButton17", QStringLiteral("Mali Adisyon")),
          addButton(commands, "mayazz2", QStringLiteral("Resmi Adisyon")),
          addButton(commands, "btnIade", QStringLiteral("iade")),
          addButton(commands, "btnurunikram", QStringLiteral("Ürün Ikram")),
          addButton(commands, "a34", QStringLiteral("indirim %")),
          addButton(commands, "a35", QStringLiteral("ind Tutar")),
          addButton(commands, "btn13", QStringLiteral("Indirim")),
          addButton(commands, "btn12", QStringLiteral("Ind. Tutar")),
          addButton(commands, "btn9", QStringLiteral("Fiyat Değiştir")),
          addButton(commands, "btn11", QStringLiteral("Servis Tutarı")),
          addButton(commands, "btn15", QStringLiteral("Servis")),
          addButton(commands, "kvdge", QStringLiteral("Kuver")),
          addButton(commands, "kft", QStringLiteral("Kuver Fiyatı")),
          addButton(commands, "gde", QStringLiteral("Garson Degistir")),
          addButton(commands, "AdvGlowButton18", QStringLiteral("Cari Seç")),
          addButton(commands, "btn_hes_trans", QStringLiteral("Masa Transfer")),
          addButton(commands, "btn_trans", QStringLiteral("Ürün Transfer")),
          addButton(commands, "btn18", QStringLiteral("Marş")),
          addButton(commands, "btn14", QStringLiteral("Yeni Masa")),
          addButton(commands, "btnrezerve", QStringLiteral("Rezervasyon")),
          addButton(commands, "btn5", QStringLiteral("Çıkış"))},
         9);
    // Hidden as built: reached by other ways in, or not offered. "Marş"
    // shows: a double click on the line list is no way a person finds.
    for (const char *hidden : {"btn14", "btn13", "btn12"})
        m_buttons.value(QString::fromLatin1(hidden))->hide();
    // Added after the grid call, so they are missing from the page's button list and never laid
    // out. They exist only so the wiring can find them by name.
    for (const char *hidden : {"AdvGlowButton1", "sw2", "btn20"})
        addButton(commands, hidden, QString())->hide();
    m_buttons.value(QStringLiteral("AdvGlowButton1"))->setText(QStringLiteral("S.Tutar"));
    m_buttons.value(QStringLiteral("sw2"))->setText(QStringLiteral("Servis %"));
    connect(m_buttons.value(QStringLiteral("btn5")), &QPushButton::clicked, this, &Tanamenu_frm::btn5Click);
    connect(m_buttons.value(QStringLiteral("btnGonder")), &QPushButton::clicked, this, &Tanamenu_frm::btnGonderClick);
    connect(m_buttons.value(QStringLiteral("AdvSmoothToggleButton1")), &QPushButton::clicked, this,
            &Tanamenu_frm::AdvSmoothToggleButton1Click);
    // The developer's way to the hidden export of the caption template.
    QPushButton *btn20 = m_buttons.value(QStringLiteral("btn20"));
    connect(btn20, &QPushButton::clicked, this, &Tanamenu_frm::btn20Click);
    auto *exportShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11), this);
    // The shortcut clicks the hidden button, so both ways in run btn20Click.
    connect(exportShortcut, &QShortcut::activated, btn20, &QPushButton::click);
    AdvOfficePager2->addTab(commands, QStringLiteral("Detay"));

    syonet = new QWidget;
    syonet->setObjectName(QStringLiteral("syonet"));
    auto *manage = new QHBoxLayout(syonet);
    auto *buttons = new QWidget(syonet);
    // Fewer columns than the table commands: these captions are longer.
    grid(buttons,
         {addButton(buttons, "AdvGlowButton5", QStringLiteral("Cari Işlem")),
          addButton(buttons, "AdvGlowButton6", QStringLiteral("Masraf Girisi")),
          addButton(buttons, "AdvGlowButton14", QStringLiteral("Kasa Işlemleri")),
          addButton(buttons, "AdvGlowButton15", QStringLiteral("Ürün - Grup Listesi")),
          addButton(buttons, "subesip", QStringLiteral("Şube Sipariş")),
          addButton(buttons, "barsay", QStringLiteral("Bar Sayım")),
          addButton(buttons, "AdvGlowButton9", QStringLiteral("Ayarlar")),
          addButton(buttons, "AdvGlowButton7", QStringLiteral("Kullanıcı Tanımları")),
          addButton(buttons, "AdvGlowButton12", QStringLiteral("Loglar")),
          addButton(buttons, "AdvGlowButton10", QStringLiteral("Günsonu Raporları")),
          addButton(buttons, "AdvGlowButton13", QStringLiteral("Grafikler")),
          addButton(buttons, "AdvGlowButton3", QStringLiteral("Adisyon Kontrol")),
          addButton(buttons, "AdvGlowButton4", QStringLiteral("Kasa Raporu")),
          addButton(buttons, "yazarkasa", QStringLiteral("Kur Girisi")),
          addButton(buttons, "AdvGlowButton11", QStringLiteral("Cari Data Güncelle")),
          addButton(buttons, "clayar", QStringLiteral("Client Setup")),
          addButton(buttons, "subeayar", QStringLiteral("Şube Ayarları")),
          addButton(buttons, "AdvGlowButton16", QStringLiteral("Admin"))},
         6);
    // Buttons and gauges share the width 4 to 1.
    manage->addWidget(buttons, 4);
    auto *gauges = new QVBoxLayout;
    gauges->setSpacing(2);
    auto gauge = [&](const char *name, int maximum) {
        auto *g = new QProgressBar(syonet);
        g->setObjectName(QString::fromLatin1(name));
        g->setRange(0, maximum);
        g->setValue(0);
        g->setMaximumHeight(24);
        gauges->addWidget(g);
        return g;
    };
    gosterge = gauge("gosterge", 100);
    // These maxima match the caps in showDashboard, so a larger figure fills the bar while its
    // text still shows the real value.
    gosterge2 = gauge("gosterge2", 50000);
    gosterge3 = gauge("gosterge3", 10000);
    // mybar1 to mybar3 start with range 1; showDashboard sets their real range from the
    // dashboard's capacity.
    for (int i = 0; i < 3; ++i)
        mybar << gauge(QStringLiteral("mybar%1").arg(i + 1).toLatin1().constData(), 1);
    // An empty Dashboard shows zeros until the first tick brings figures.
    showDashboard(Dashboard{});
    manage->addLayout(gauges, 1);
    AdvOfficePager2->addTab(syonet, QStringLiteral("Yönetim"));
    // Registered so that a rights entry named "syonet" can reach it; applyRights treats it as a
    // tab.
    m_governed.insert(QStringLiteral("syonet"), syonet);
    // The connect functions look buttons up by name, so they run only after every page's buttons
    // exist.
    connectAdjustments();
    connectTableCommands();
    connectBillCommands();
    connectTransfers();
    connectPaymentCommands();
    connectQuickPayment();
    connectSplitBill();
    connectOfficialBills();
    connectAdminEntries();
    connectManagement();
}

void Tanamenu_frm::layOutCommands()
{
    // The buttons a terminal shows close up, in their order, so that its
    // rights leave no holes between them.
    for (const CommandPage &page : std::as_const(m_commandPages)) {
        // Every button is taken out first, then only the visible ones are put back in order. For
        // example, with the third button hidden, the fourth moves into column 2.
        for (QPushButton *b : page.buttons)
            page.layout->removeWidget(b);
        int at = 0;
        for (QPushButton *b : page.buttons) {
            if (b->isHidden())
                continue;
            page.layout->addWidget(b, at / page.columns, at % page.columns);
            ++at;
        }
    }
}

void Tanamenu_frm::setVisible(bool visible)
{
    // Shown maximised: the screen's whole area, also where no window
    // manager maximises windows.
    if (visible && !isVisible())
        coverScreen(this);
    QDialog::setVisible(visible);
}

void Tanamenu_frm::closeEvent(QCloseEvent *event)
{
    // The window cannot be closed from its frame; btn5Click is the way out.
    event->ignore();
}

bool Tanamenu_frm::FormCreate(const QString &lockFolder)
{
    // Without a lock folder a default SingleInstance is used; otherwise the lock is named for
    // JuxPOS.exe in that folder.
    m_instance = lockFolder.isEmpty() ? std::make_unique<SingleInstance>()
                                      : std::make_unique<SingleInstance>(QStringLiteral("JuxPOS.exe"), lockFolder);
    // A second start leaves the running instance alone and goes no further.
    if (!m_instance->claim())
        return false;
    // The splash picture is drawn here in code, a centred caption on a filled background.
    QPixmap picture(420, 200);
    picture.fill(QColor(0x1f, 0x3a, 0x5f));
    {
        QPainter p(&picture);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(48);
        f.setBold(true);
        p.setFont(f);
        p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("JuxPOS"));
    }
    m_splash = new QSplashScreen(picture);
    m_splash->setObjectName(QStringLiteral("AdvSmoothSplashScreen1"));
    m_splash->show();
    // Lets the splash paint before the slower work that follows.
    QApplication::processEvents();
    applyLangFileTo(this);
    return true;
}

void Tanamenu_frm::finishSplash()
{
    if (m_splash)
        m_splash->close();
}

void Tanamenu_frm::FormShow(const QString &defaultHall)
{
    m_defaultHall = defaultHall;
    // With m_shown false, tmrTimer runs firstShowing again instead of tick until a showing
    // completes.
    m_shown = false;
    // guarded reports a failed handler with false; only then is the timer started to retry.
    if (!guarded([this] { firstShowing(); }))
        // The timer tries the rest of the showing again at its next tick.
        tmr->start();
}

void Tanamenu_frm::firstShowing()
{
    WorkingContext &c = m_session.ctx;
    c.pos_ed = m_defaultHall;
    c.toplam_ed = 0;
    const QStringList halls = hallNames(m_session.db());
    {
        // Filling the list is no choice of a hall.
        const QSignalBlocker quiet(salonliste);
        salonliste->clear();
        salonliste->addItems(halls);
    }

    // lblpcadi serves as the clnum. An empty one gives default settings, so every right reads as
    // false.
    izinler = readTerminalSettings(m_session.db(), c.lblpcadi);
    applyRights(izinler, int(halls.size()));
    AdvOfficePager2->setCurrentIndex(0);
    syncContextToControls();

    fillFavourites();
    // Set before the link and sayfa, so an error thrown from those does not trigger another full
    // first showing on the next tick.
    m_shown = true;
    // The Genius link is tried only when this terminal's row has ibmaktar set. A failure is
    // reported with a message and the showing goes on.
    if (izinler.ibmaktar && !connectGeniusLink(m_session))
        m_session.prompts->message(QStringLiteral("IBM Sunucu Baglantı Hatası"));
    sayfa();
}

void Tanamenu_frm::applyRights(const TerminalSettings &t, int hallCount)
{
    rights = planRights(t, hallCount);
    m_buttons.value(QStringLiteral("btn1"))->setText(rights.cashButtonCaption);
    // toInt gives 0 for text that is not a whole number.
    m_session.ctx.edtkolon = rights.edtkolon.toInt();
    edtkolon->setText(rights.edtkolon);
    // A page the terminal does not offer is gone from the bar, not greyed.
    for (QWidget *page : {salonlar, cokurunler}) {
        const bool shown = page == salonlar ? rights.showHallPage : rights.showQuickSalePage;
        const int at = AdvNavBar2->indexOf(page);
        // The at >= 0 test keeps a repeated applyRights, as after a retried first showing, from
        // removing the page again.
        if (!shown && at >= 0) {
            AdvNavBar2->removeItem(at);
            page->hide();
        }
    }
    AdvNavBar2->setVisible(rights.showNavBar);
    for (const auto &entry : rights.visibility) {
        // syonet, pgToplam and pgExtra are tab pages, so they are switched with setTabVisible
        // rather than by the widget's own visibility.
        if (entry.first == QLatin1String("syonet")) {
            AdvOfficePager2->setTabVisible(AdvOfficePager2->indexOf(syonet), entry.second);
            continue;
        }
        if (entry.first == QLatin1String("pgToplam") || entry.first == QLatin1String("pgExtra")) {
            AdvOfficePager1->setTabVisible(AdvOfficePager1->indexOf(m_governed.value(entry.first)), entry.second);
            continue;
        }
        // An entry whose name has no governed widget is skipped.
        if (QWidget *w = m_governed.value(entry.first))
            w->setVisible(entry.second);
    }
    // Re-placed after the visibility changes, so the hidden buttons leave no holes.
    layOutCommands();
}

void Tanamenu_frm::showDashboard(const Dashboard &d)
{
    // The gauges' own formats: a whole percentage, the open amount as it
    // comes, the average with two decimals.
    gosterge->setValue(int(d.gosterge));
    gosterge->setFormat(QStringLiteral("%1%").arg(int(d.gosterge)));
    // Capped to the bar's maximum, while the text shows the rounded real figure. For example,
    // 62000.4 fills the bar and reads "62000".
    gosterge2->setValue(int(qMin(d.gosterge2, 50000.0)));
    gosterge2->setFormat(QString::number(std::llround(d.gosterge2)));
    gosterge3->setValue(int(qMin(d.gosterge3, 10000.0)));
    // The text is Formats::number with two decimals and every '.' removed.
    gosterge3->setFormat(Formats::number(d.gosterge3, 2).remove(u'.'));
    for (int i = 0; i < mybar.size(); ++i) {
        QProgressBar *bar = mybar.at(i);
        if (i < d.mybar.size()) {
            // The range is at least 1, so a capacity of 0 still gives the bar a valid range.
            bar->setRange(0, qMax(1, int(d.mybarCapacity)));
            bar->setValue(int(d.mybar.at(i).quantity));
            bar->setFormat(d.mybar.at(i).name + QStringLiteral(" %v"));
        } else {
            // Bars beyond the dashboard's list are emptied, not left with old values.
            bar->setValue(0);
            bar->setFormat(QString());
        }
    }
}

void Tanamenu_frm::tick()
{
    WorkingContext &c = m_session.ctx;
    Database &db = m_session.db();
    // One read for the terminal row, the gauges, the caption's count and
    // the message; the map is the tick's second.
    std::optional<TickReads> reads;
    try {
        reads = readTick(db, c.lblpcadi, c.pos_ed);
    } catch (const DbError &) {
        // Read again one by one below, so that only what fails fails.
    }
    TickFigures figures;
    if (reads) {
        izinler = reads->terminal;
        figures = reads->figures;
    } else {
        // This read is outside any try, so its DbError reaches tmrTimer, which logs it and ends
        // the tick.
        izinler = readTerminalSettings(db, c.lblpcadi);
        try {
            // With yonetim set, the figures include the management dashboard.
            figures = readTickFigures(db, c.pos_ed, izinler.yonetim);
        } catch (const DbError &) {
            // The dashboard is a help, not a duty: a failure shows 0 and the tick goes on.
            gosterge->setValue(0);
            gosterge->setFormat(QStringLiteral("0%"));
            // The second read asks without the dashboard. If it fails too, tmrTimer catches the
            // error.
            figures = readTickFigures(db, c.pos_ed, false);
        }
    }
    if (figures.hasDashboard)
        showDashboard(figures.dashboard);

    const QDateTime now = m_session.clock->now();
    setWindowTitle(QString::fromLatin1(kCaptionText) + QStringLiteral("    ") + Formats::longDate(now.date())
                   + QStringLiteral("  ") + Formats::timeText(now.time()) + QStringLiteral("  Açık-Masa : ")
                   + QString::number(figures.openTablesInHall) + QStringLiteral("   Cashier: ") + c.cash_ed);

    // The combined read already carries the message; only the fallback path asks for it
    // separately.
    if (const std::optional<Mesaj> m = reads ? reads->mesaj : firstMesaj(db))
        haberver->showMesaj(*m);
    sayfa();
}

void Tanamenu_frm::tmrTimer()
{
    try {
        // A first showing that the database cut short is finished first.
        if (!m_shown)
            firstShowing();
        else
            tick();
    } catch (const DbError &e) {
        // A tick runs every two seconds whether anyone looks or not: a lost
        // connection is logged, not shown, and the next tick tries again.
        qWarning("%s", qPrintable(e.detail()));
    }
    // Being single-shot, the timer is inactive after a timeout unless something in the tick
    // started it; it is restarted after both success and a DbError.
    if (!tmr->isActive())
        tmr->start();
}

bool Tanamenu_frm::guarded(const std::function<void()> &handler)
{
    return jux::guarded(this, m_session.prompts, handler);
}

bool Tanamenu_frm::tableChosen()
{
    // Only a number with something besides spaces counts as a chosen table.
    if (!m_session.ctx.masano.trimmed().isEmpty())
        return true;
    m_session.prompts->message(QStringLiteral("Lütfen masa seçiniz"));
    return false;
}

void Tanamenu_frm::btn5Click()
{
    // The exit question closes by itself after the rights' timeout. Any answer but
    // kProgramdanCikis keeps the program running.
    if (m_session.prompts->taskDialog(exitQuestion(rights.taskDialogTimeoutMs)) != kProgramdanCikis)
        return;
    // Every operation has finished its database work before it returns, so
    // the process may end at once, closing nothing.
    tmr->stop();
    endProcess();
}

void Tanamenu_frm::btn20Click()
{
    const QString path = QDir(workingFolder).filePath(QStringLiteral("Custom.ini"));
    // The hook runs first when set. ExportLangTemplate then writes into workingFolder from
    // langTemplateWindows, and its result picks which message is shown.
    if (createEveryWindow)
        createEveryWindow();
    if (ExportLangTemplate(workingFolder, langTemplateWindows))
        m_session.prompts->message(QStringLiteral("Custom.ini yazıldı: %1").arg(QDir::toNativeSeparators(path)));
    else
        m_session.prompts->message(
            QStringLiteral("Custom.ini yazılamadı: %1 klasörüne yazılamıyor.").arg(QDir::toNativeSeparators(workingFolder)));
}

} // namespace jux
