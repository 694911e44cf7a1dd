#include "mainscreen/anamenu_frm.h"

#include "core/db/db_error.h"
#include "core/session/session.h"
#include "core/text/formats.h"
#include "mainscreen/hall_list.h"
#include "mainscreen/mesaj_alert.h"
#include "mainscreen/favourites.h"
#include "mainscreen/kitchen_send.h"
#include "mainscreen/mesaj_alert_window.h"
#include "mainscreen/repeat_line.h"
#include "mainscreen/timed_game.h"
#include "orders/ekle_frm.h"
#include "mainscreen/table_map.h"
#include "mainscreen/table_map_view.h"
#include "mainscreen/table_selection.h"
#include "core/platform/single_instance.h"
#include "startup/genius_link.h"
#include "startup/ini_lang.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplashScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBox>
#include <QVBoxLayout>
#include <cstdlib>

namespace jux {

namespace {

constexpr int kTickMs = 2000;
// The fixed text that starts the window caption.
const char *const kCaptionText = "JuxPOS";

QLineEdit *contextEdit(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

Tanamenu_frm::Tanamenu_frm(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      m_session(session)
{
    setObjectName(QStringLiteral("anamenu_frm"));
    setWindowTitle(QStringLiteral("\u00AE"));
    endProcess = [] { std::_Exit(0); };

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
    edtkolon = contextEdit(this, "edtkolon", QStringLiteral("6"));
    edtkolon->hide();

    // Halls and quick sales on the left.
    AdvNavBar2 = new QToolBox(this);
    AdvNavBar2->setObjectName(QStringLiteral("AdvNavBar2"));
    AdvNavBar2->setMinimumWidth(180);
    AdvNavBar2->setMaximumWidth(240);
    salonlar = new QWidget;
    salonlar->setObjectName(QStringLiteral("salonlar"));
    salonliste = new QListWidget(salonlar);
    salonliste->setObjectName(QStringLiteral("salonliste"));
    QFont listFont = salonliste->font();
    listFont.setPointSize(14);
    salonliste->setFont(listFont);
    (new QVBoxLayout(salonlar))->addWidget(salonliste);
    cokurunler = new QWidget;
    cokurunler->setObjectName(QStringLiteral("cokurunler"));
    DBAdvCardList1 = new QListWidget(cokurunler);
    DBAdvCardList1->setObjectName(QStringLiteral("DBAdvCardList1"));
    DBAdvCardList1->setFont(listFont);
    (new QVBoxLayout(cokurunler))->addWidget(DBAdvCardList1);
    connect(DBAdvCardList1, &QListWidget::itemClicked, this, [this] { DBAdvCardList1Click(); });
    AdvNavBar2->addItem(salonlar, QStringLiteral("POS"));
    AdvNavBar2->addItem(cokurunler, QStringLiteral("HIZLI SATIŞ"));

    // The table map in the middle.
    auto *mapScroll = new QScrollArea(this);
    mapScroll->setObjectName(QStringLiteral("masalar"));
    mapScroll->setMinimumSize(480, 360);
    // The map fills its place; scroll bars only for a hall larger than the screen.
    mapScroll->setWidgetResizable(true);
    mapScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid = new TableMapView;
    mapScroll->setWidget(grid);
    masalar = mapScroll;
    connect(grid, &TableMapView::cellClicked, this, &Tanamenu_frm::gridClickCell);
    connect(grid, &TableMapView::cellDoubleClicked, this, &Tanamenu_frm::gridDblClickCell);
    connect(salonliste, &QListWidget::itemSelectionChanged, this, &Tanamenu_frm::salonlisteSelectItem);

    // The current table on the right.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlMasa"));
    panel->setMinimumWidth(300);
    auto *form = new QGridLayout(panel);
    pos_ed = contextEdit(panel, "pos_ed");
    masano = contextEdit(panel, "masano");
    cash_ed = contextEdit(panel, "cash_ed");
    cari_ed = contextEdit(panel, "cari_ed");
    adi_ed = contextEdit(panel, "adi_ed");
    kuv_ed = contextEdit(panel, "kuv_ed");
    toplam_ed = contextEdit(panel, "toplam_ed", QStringLiteral("0"));
    ind_ed = contextEdit(panel, "ind_ed", QStringLiteral("0"));
    indoran_ed = contextEdit(panel, "indoran_ed", QStringLiteral("0"));
    servis_yuz = contextEdit(panel, "servis_yuz", QStringLiteral("0"));
    const QList<QPair<QString, QLineEdit *>> rows = {
        {QStringLiteral("Salon"), pos_ed},    {QStringLiteral("Masa"), masano},
        {QStringLiteral("Kasiyer"), cash_ed}, {QStringLiteral("Cari"), cari_ed},
        {QStringLiteral("Adisyon"), adi_ed},  {QStringLiteral("Kuver"), kuv_ed},
        {QStringLiteral("Toplam"), toplam_ed}};
    for (int i = 0; i < rows.size(); ++i) {
        form->addWidget(new QLabel(rows.at(i).first, panel), i, 0);
        form->addWidget(rows.at(i).second, i, 1);
    }
    for (QLineEdit *hidden : {ind_ed, indoran_ed, servis_yuz})
        hidden->hide();
    zaman = contextEdit(panel, "zaman");
    onizlebl = contextEdit(panel, "onizlebl");
    form->addWidget(new QLabel(QStringLiteral("Oyun"), panel), rows.size() + 2, 0);
    auto *game = new QHBoxLayout;
    game->addWidget(zaman);
    game->addWidget(onizlebl);
    form->addLayout(game, rows.size() + 2, 1);
    yazdirma = new QCheckBox(QStringLiteral("Yazdırma"), panel);
    yazdirma->setObjectName(QStringLiteral("yazdirma"));
    connect(yazdirma, &QCheckBox::toggled, this, [this](bool on) { m_session.ctx.yazdirma = on; });
    form->addWidget(yazdirma, rows.size() + 3, 0, 1, 2);
    auto *panelPages = new QTabWidget(panel);
    panelPages->setObjectName(QStringLiteral("panelPages"));
    grdSatirlar = new QTableWidget(0, 7, panel);
    grdSatirlar->setObjectName(QStringLiteral("grdSatirlar"));
    grdSatirlar->setHorizontalHeaderLabels({QStringLiteral("Ürün Adı"), QStringLiteral("Extra"), QStringLiteral("Ad."),
                                            QStringLiteral("Toplam"), QStringLiteral("Saat"), QStringLiteral("SND"),
                                            QStringLiteral("Pers.")});
    grdSatirlar->setColumnHidden(5, true);
    grdSatirlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSatirlar->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSatirlar->verticalHeader()->hide();
    grdSatirlar->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto *toplamPage = new QWidget;
    toplamPage->setObjectName(QStringLiteral("pgToplam"));
    grdToplam = new QTableWidget(0, 4, toplamPage);
    grdToplam->setObjectName(QStringLiteral("grdToplam"));
    grdToplam->setHorizontalHeaderLabels({QStringLiteral("Ürün Adı"), QStringLiteral("Ad."), QStringLiteral("Toplam"),
                                          QStringLiteral("Maliyet")});
    grdToplam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdToplam->verticalHeader()->hide();
    grdToplam->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    (new QVBoxLayout(toplamPage))->addWidget(grdToplam);
    auto *extraPage = new QWidget;
    extraPage->setObjectName(QStringLiteral("pgExtra"));
    panelPages->addTab(grdSatirlar, QStringLiteral("Detay"));
    panelPages->addTab(toplamPage, QStringLiteral("Toplam"));
    panelPages->addTab(extraPage, QStringLiteral("Extra"));
    m_governed.insert(toplamPage->objectName(), toplamPage);
    m_governed.insert(extraPage->objectName(), extraPage);
    form->addWidget(panelPages, rows.size(), 0, 1, 2);
    form->setRowStretch(rows.size(), 1);

    auto *ilave = new QPushButton(QStringLiteral("Ilave"), panel);
    ilave->setObjectName(QStringLiteral("btnlave"));
    ilave->setAutoDefault(false);
    ilave->setMinimumHeight(48);
    m_buttons.insert(ilave->objectName(), ilave);
    connect(ilave, &QPushButton::clicked, this, &Tanamenu_frm::btnlaveClick);
    form->addWidget(ilave, rows.size() + 4, 0, 1, 2);

    auto *masabot = new QPushButton(QStringLiteral("Masa Notu"), panel);
    masabot->setObjectName(QStringLiteral("masabot"));
    masabot->setAutoDefault(false);
    masabot->setMinimumHeight(48);
    m_buttons.insert(masabot->objectName(), masabot);
    connect(masabot, &QPushButton::clicked, this, &Tanamenu_frm::masabotClick);
    form->addWidget(masabot, rows.size() + 1, 0, 1, 2);

    auto *top = new QHBoxLayout;
    top->addWidget(AdvNavBar2);
    top->addWidget(masalar, 1);
    top->addWidget(panel);

    AdvOfficePager2 = new QTabWidget(this);
    AdvOfficePager2->setObjectName(QStringLiteral("AdvOfficePager2"));
    buildCommandPages();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(AdvOfficePager2);
    layout->addWidget(mmo1);

    haberver = new MesajAlert(this);
    haberver->hide();
    connect(haberver, &MesajAlert::deleteRequested, this, [this](qint64 id) {
        // A failed delete only means the message comes back at the next tick.
        try {
            deleteMesaj(m_session.db(), id);
        } catch (const DbError &) {
        }
    });

    tmr = new QTimer(this);
    tmr->setObjectName(QStringLiteral("tmr"));
    tmr->setInterval(kTickMs);
    tmr->setSingleShot(true);
    connect(tmr, &QTimer::timeout, this, &Tanamenu_frm::tickGuarded);
    session.masa_yenile = [this] { masa_yenile(); };
}

Tanamenu_frm::~Tanamenu_frm()
{
    m_session.masa_yenile = nullptr;
    delete m_splash;
}

QPushButton *Tanamenu_frm::addButton(QWidget *page, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, page);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumSize(110, 56);
    m_buttons.insert(b->objectName(), b);
    m_governed.insert(b->objectName(), b);
    return b;
}

void Tanamenu_frm::buildCommandPages()
{
    auto grid = [](QWidget *page, const QList<QPushButton *> &buttons, int columns) {
        auto *g = new QGridLayout(page);
        for (int i = 0; i < buttons.size(); ++i)
            g->addWidget(buttons.at(i), i / columns, i % columns);
    };

    auto *commands = new QWidget;
    commands->setObjectName(QStringLiteral("pgKomut"));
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
          addButton(commands, "kft", QStringLiteral("Kuver Fiyatı")),
          addButton(commands, "AdvGlowButton18", QStringLiteral("Cari Seç")),
          addButton(commands, "btn_hes_trans", QStringLiteral("Masa Transfer")),
          addButton(commands, "btn_trans", QStringLiteral("Ürün Transfer")),
          addButton(commands, "btn18", QStringLiteral("Marş")),
          addButton(commands, "btn14", QStringLiteral("Yeni Masa")),
          addButton(commands, "btnrezerve", QStringLiteral("Rezervasyon")),
          addButton(commands, "btn5", QStringLiteral("Çıkış"))},
         9);
    // Hidden as built: reached by other ways in, or not offered.
    for (const char *hidden : {"btn18", "btn14", "btn13", "btn12"})
        m_buttons.value(QString::fromLatin1(hidden))->hide();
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
    connect(btn20, &QPushButton::clicked, this, [this] { ExportLangTemplate(langTemplateWindows); });
    auto *exportShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F11), this);
    connect(exportShortcut, &QShortcut::activated, btn20, &QPushButton::click);
    AdvOfficePager2->addTab(commands, QStringLiteral("Masa"));

    syonet = new QWidget;
    syonet->setObjectName(QStringLiteral("syonet"));
    auto *manage = new QVBoxLayout(syonet);
    auto *buttons = new QWidget(syonet);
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
         9);
    manage->addWidget(buttons);
    auto *gauges = new QHBoxLayout;
    auto gauge = [&](const char *name, int maximum, const QString &format) {
        auto *g = new QProgressBar(syonet);
        g->setObjectName(QString::fromLatin1(name));
        g->setRange(0, maximum);
        g->setFormat(format);
        g->setValue(0);
        gauges->addWidget(g);
        return g;
    };
    gosterge = gauge("gosterge", 100, QStringLiteral("%v%"));
    gosterge2 = gauge("gosterge2", 50000, QStringLiteral("%v"));
    gosterge3 = gauge("gosterge3", 10000, QStringLiteral("%v"));
    for (int i = 0; i < 3; ++i) {
        auto *item = gauge("mybar", 1, QString());
        item->setObjectName(QStringLiteral("mybar%1").arg(i + 1));
        mybar << item;
    }
    manage->addLayout(gauges);
    AdvOfficePager2->addTab(syonet, QStringLiteral("Yönetim"));
    m_governed.insert(QStringLiteral("syonet"), syonet);
    connectBillCommands();
}

void Tanamenu_frm::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

bool Tanamenu_frm::FormCreate(const QString &lockFolder)
{
    m_instance = lockFolder.isEmpty() ? std::make_unique<SingleInstance>()
                                      : std::make_unique<SingleInstance>(QStringLiteral("JuxPOS.exe"), lockFolder);
    // A second start leaves the running instance alone and goes no further.
    if (!m_instance->claim())
        return false;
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
    WorkingContext &c = m_session.ctx;
    c.pos_ed = defaultHall;
    c.toplam_ed = 0;
    const QStringList halls = hallNames(m_session.db());
    salonliste->clear();
    salonliste->addItems(halls);

    izinler = readTerminalSettings(m_session.db(), c.lblpcadi);
    applyRights(izinler, int(halls.size()));
    AdvOfficePager2->setCurrentIndex(0);
    syncContextToControls();

    fillFavourites();
    if (izinler.ibmaktar && !connectGeniusLink(m_session))
        m_session.prompts->message(QStringLiteral("IBM Sunucu Baglantı Hatası"));
    sayfa();
}

void Tanamenu_frm::applyRights(const TerminalSettings &t, int hallCount)
{
    rights = planRights(t, hallCount);
    m_buttons.value(QStringLiteral("btn1"))->setText(rights.cashButtonCaption);
    edtkolon->setText(rights.edtkolon);
    const int hallPage = AdvNavBar2->indexOf(salonlar);
    const int salePage = AdvNavBar2->indexOf(cokurunler);
    AdvNavBar2->setItemEnabled(hallPage, rights.showHallPage);
    AdvNavBar2->setItemEnabled(salePage, rights.showQuickSalePage);
    AdvNavBar2->setCurrentIndex(rights.showHallPage ? hallPage : salePage);
    AdvNavBar2->setVisible(rights.showNavBar);
    for (const auto &entry : rights.visibility) {
        if (entry.first == QLatin1String("syonet")) {
            AdvOfficePager2->setTabVisible(AdvOfficePager2->indexOf(syonet), entry.second);
            continue;
        }
        if (entry.first == QLatin1String("pgToplam") || entry.first == QLatin1String("pgExtra")) {
            QWidget *page = m_governed.value(entry.first);
            auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
            if (tabs)
                tabs->setTabVisible(tabs->indexOf(page), entry.second);
            continue;
        }
        if (QWidget *w = m_governed.value(entry.first))
            w->setVisible(entry.second);
    }
}

void Tanamenu_frm::syncContextToControls()
{
    const WorkingContext &c = m_session.ctx;
    pos_ed->setText(c.pos_ed);
    masano->setText(c.masano);
    cash_ed->setText(c.cash_ed);
    cari_ed->setText(c.cari_ed);
    adi_ed->setText(c.adi_ed ? QString::number(c.adi_ed) : QString());
    toplam_ed->setText(Formats::money(c.toplam_ed));
    lblpcadi->setText(c.lblpcadi);
    islemyapan->setText(c.islemyapan);
}

void Tanamenu_frm::showDashboard(const Dashboard &d)
{
    gosterge->setValue(int(d.gosterge));
    gosterge2->setValue(int(qMin(d.gosterge2, 50000.0)));
    gosterge2->setFormat(Formats::money(d.gosterge2));
    gosterge3->setValue(int(qMin(d.gosterge3, 10000.0)));
    gosterge3->setFormat(Formats::money(d.gosterge3));
    for (int i = 0; i < mybar.size(); ++i) {
        QProgressBar *bar = mybar.at(i);
        if (i < d.mybar.size()) {
            bar->setRange(0, qMax(1, int(d.mybarCapacity)));
            bar->setValue(int(d.mybar.at(i).quantity));
            bar->setFormat(d.mybar.at(i).name + QStringLiteral(" %v"));
        } else {
            bar->setValue(0);
            bar->setFormat(QString());
        }
    }
}

void Tanamenu_frm::tmrTimer()
{
    WorkingContext &c = m_session.ctx;
    Database &db = m_session.db();
    izinler = readTerminalSettings(db, c.lblpcadi);
    TickFigures figures;
    try {
        figures = readTickFigures(db, c.pos_ed, izinler.yonetim);
    } catch (const DbError &) {
        // The dashboard is a help, not a duty: a failure shows 0 and the tick goes on.
        gosterge->setValue(0);
        figures = readTickFigures(db, c.pos_ed, false);
    }
    if (figures.hasDashboard)
        showDashboard(figures.dashboard);

    const QDateTime now = m_session.clock->now();
    setWindowTitle(QString::fromLatin1(kCaptionText) + QStringLiteral("    ") + Formats::longDate(now.date())
                   + QStringLiteral("  ") + Formats::timeText(now.time()) + QStringLiteral("  Açık-Masa : ")
                   + QString::number(figures.openTablesInHall) + QStringLiteral("   Cashier: ") + c.cash_ed);

    if (const std::optional<Mesaj> m = firstMesaj(db))
        haberver->showMesaj(*m);
    sayfa();
}

void Tanamenu_frm::tickGuarded()
{
    try {
        tmrTimer();
    } catch (const DbError &) {
        // A lost connection must not end the program: the next tick tries again.
        tmr->start();
    }
}

void Tanamenu_frm::sayfa()
{
    // The period counts from the end of a rebuild: off while it runs, on after.
    tmr->stop();
    m_session.ctx.tarih = m_session.clock->today();
    syncContextToControls();
    grid->setMap(sayfaModel(m_session.db(), m_session.ctx.pos_ed, edtkolon->text().toInt(), m_session.clock->now()));
    tmr->start();
}

void Tanamenu_frm::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const DbError &e) {
        m_session.prompts->message(e.message());
    }
}

void Tanamenu_frm::masa_yenile()
{
    jux::masa_yenile(m_session);
    showPanel();
    sayfa();
}

void Tanamenu_frm::showPanel()
{
    const WorkingContext &c = m_session.ctx;
    syncContextToControls();
    kuv_ed->setText(c.masahar.loaded ? QString::number(c.masahar.pax) : QString());
    ind_ed->setText(Formats::money(c.masahar.indtotal));
    indoran_ed->setText(QString::number(c.masahar.indpercent));
    servis_yuz->setText(Formats::money(c.servis_yuz));

    grdSatirlar->setRowCount(int(c.masadetay.size()));
    const QColor unsent(0, 255, 0);
    for (int r = 0; r < c.masadetay.size(); ++r) {
        const OrderLine &l = c.masadetay.at(r);
        const QStringList cells = {l.ReceteAdi, l.ozellik, QString::number(l.adet), Formats::money(l.total),
                                   l.sip_time.left(5), l.yaz ? QStringLiteral("1") : QStringLiteral("0"), l.waiter};
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells.at(col));
            // Lines not yet sent to the kitchen stand out.
            if (!l.yaz)
                item->setBackground(unsent);
            grdSatirlar->setItem(r, col, item);
        }
    }
    double cost = 0;
    grdToplam->setRowCount(int(c.detaytop.size()) + 1);
    for (int r = 0; r < c.detaytop.size(); ++r) {
        const OrderLineGroup &g = c.detaytop.at(r);
        grdToplam->setItem(r, 0, new QTableWidgetItem(g.ReceteAdi));
        grdToplam->setItem(r, 1, new QTableWidgetItem(QString::number(g.adet)));
        grdToplam->setItem(r, 2, new QTableWidgetItem(Formats::money(g.total)));
        grdToplam->setItem(r, 3, new QTableWidgetItem(Formats::money(g.mal)));
        cost += g.mal;
    }
    grdToplam->setItem(int(c.detaytop.size()), 3, new QTableWidgetItem(Formats::money(cost)));

    if (c.butonlar) {
        m_buttons.value(QStringLiteral("btnGonder"))->setEnabled(c.butonlar->btnGonder);
        m_buttons.value(QStringLiteral("btnFis"))->setEnabled(c.butonlar->btnFis);
        for (const char *pay : {"btnHesapKes", "btn1", "btncokhizli"})
            m_buttons.value(QString::fromLatin1(pay))->setEnabled(c.butonlar->odeme);
    }
}

void Tanamenu_frm::gridClickCell(const QString &code)
{
    guarded([&] {
        const TableClick result = jux::gridClickCell(m_session, code);
        zaman->clear();
        onizlebl->setText(QStringLiteral("0"));
        if (result == TableClick::Loaded) {
            showPanel();
            // A game table shows how long it has been played and what it costs now.
            const QList<GameSettings> games = readGames(m_session.db());
            for (const OrderLine &l : m_session.ctx.masadetay) {
                if (games.isEmpty() || l.ReceteAdi != games.first().oyun)
                    continue;
                const QTime now = m_session.clock->time();
                const GamePrice price = priceGame(games.first(), l.sip_time, now);
                if (price.found) {
                    zaman->setText(gameElapsedText(l.sip_time, now));
                    onizlebl->setText(Formats::money(price.price));
                }
                break;
            }
            // A click also governs the split bill with the bill button.
            m_buttons.value(QStringLiteral("btnhesapbol"))->setEnabled(m_session.ctx.butonlar
                                                                        && m_session.ctx.butonlar->btnFis);
        } else if (result == TableClick::OrderEntry) {
            masa_yenile();
        } else {
            showPanel();
        }
    });
}

void Tanamenu_frm::gridDblClickCell(const QString &)
{
    guarded([&] {
        bool timerOff = false;
        if (jux::gridDblClickCell(m_session, &timerOff) != TableClick::OrderEntry)
            return;
        // Leaving order entry rebuilds the map, which starts the timer again.
        masa_yenile();
    });
}

void Tanamenu_frm::salonlisteSelectItem()
{
    QListWidgetItem *item = salonliste->currentItem();
    if (!item)
        return;
    guarded([&] {
        jux::salonlisteSelectItem(m_session, item->text());
        showPanel();
        sayfa();
    });
}

void Tanamenu_frm::setPaymentButtons(bool enabled)
{
    for (const char *pay : {"btnHesapKes", "btn1", "btncokhizli"})
        m_buttons.value(QString::fromLatin1(pay))->setEnabled(enabled);
}

void Tanamenu_frm::fillFavourites()
{
    DBAdvCardList1->clear();
    m_favourites = readFavourites(m_session.db());
    for (const FavouriteProduct &f : std::as_const(m_favourites))
        new QListWidgetItem(f.ADI, DBAdvCardList1);
}

void Tanamenu_frm::connectOrderEntry(Tekle_frm *orderEntry)
{
    OrderEntryModel::Hooks &h = orderEntry->hooks();
    h.send = [this] { btnGonderClick(); };
    h.sayfa = [this] { sayfa(); };
    h.paymentButtons = [this](bool on) {
        m_buttons.value(QStringLiteral("btnHesapKes"))->setEnabled(on);
        m_buttons.value(QStringLiteral("btn1"))->setEnabled(on);
    };
    h.enableSend = [this] { m_buttons.value(QStringLiteral("btnGonder"))->setEnabled(true); };
}

void Tanamenu_frm::btnGonderClick()
{
    guarded([&] {
        const KitchenSendResult r = jux::btnGonderClick(m_session);
        showPanel();
        // A refund ticket went out: the bill must be printed again before payment.
        if (r.odemeKapat)
            setPaymentButtons(false);
        sayfa();
    });
}

void Tanamenu_frm::btnlaveClick()
{
    const int row = grdSatirlar->currentRow();
    if (row < 0 || row >= m_session.ctx.masadetay.size())
        return;
    guarded([&] {
        jux::btnlaveClick(m_session, m_session.ctx.masadetay.at(row).QD_ID);
        masa_yenile();
    });
}

void Tanamenu_frm::DBAdvCardList1Click()
{
    const int row = DBAdvCardList1->currentRow();
    if (row < 0 || row >= m_favourites.size())
        return;
    guarded([&] { DBAdvCardList1Click(m_favourites.at(row)); });
}

void Tanamenu_frm::DBAdvCardList1Click(const FavouriteProduct &card)
{
    jux::DBAdvCardList1Click(m_session, card);
    masa_yenile();
}

void Tanamenu_frm::AdvSmoothToggleButton1Click()
{
    // "Ekle": order entry for the chosen table without the map.
    gridDblClickCell(m_session.ctx.masano);
}

void Tanamenu_frm::masabotClick()
{
    guarded([&] {
        if (jux::masabotClick(m_session))
            sayfa();
    });
}

void Tanamenu_frm::btn5Click()
{
    TaskDialog d;
    d.title = QStringLiteral("DIKKAT");
    d.instruction = QStringLiteral(" Programı Kapatmak İstiyor musunuz ? ");
    d.content = QStringLiteral("Program Kapatılıyor");
    d.expandedText = QStringLiteral("Devam Etmek İçin Onaylayınız");
    d.buttons = {{QStringLiteral("Programdan Çıkış"), 100}, {QStringLiteral("İşlemi İptal Et"), 101}};
    d.defaultResult = 100;
    d.timeoutMs = rights.taskDialogTimeoutMs;
    if (m_session.prompts->taskDialog(d) == 101)
        return;
    // Every operation has finished its database work before it returns, so
    // the process may end at once, closing nothing.
    tmr->stop();
    endProcess();
}

} // namespace jux
