/*
 * Builds the back-office settings dialog as thirteen pages in a QTabWidget, chosen from a column
 * of touch buttons instead of tabs. Most pages hold one GridPanel made by editor(); the "Pos" page
 * holds the bare vertical hall grid saln, and two more pages are hand-built forms. The constructor
 * only lays out widgets and columns and touches no database. setSession hands the session's
 * prompts to every grid, and FormShow binds the grids to their tables once, opens the halls and
 * reloads everything. When a grid posts a row, a queued handler rereads the grids that show what
 * it saved, skipping any grid still holding unsaved edits.
 */
#include "backoffice/settings/ayarlar_frm.h"

#include "backoffice/settings/constant_row.h"
#include "backoffice/settings/free_tables.h"
#include "backoffice/settings/register_form.h"
#include "backoffice/settings/table_adding.h"
#include "core/session/session.h"
#include "domain/table_code.h"
#include "widgets/bound_table_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_lookup.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

// Size handed to BackOfficeWindow with Fitted placement in the constructor.
const QSize kWanted(1000, 730);

// Makes the page command buttons and the exit button: a TouchButton that never becomes the
// dialog's default (so Enter in an edit or grid does not click it) and never takes focus (so a
// click leaves the cursor where it was), at least 120 pixels wide.
QPushButton *commandButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new TouchButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(120);
    return b;
}

// The line edit is as tall as a TouchButton, so it lines up with the buttons beside it and is easy
// to touch.
QLineEdit *touchEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumHeight(TouchButton::kMinimumHeight);
    return e;
}

// A number as people type it: "5000", "12,5", "-1".
QValidator *numberValidator(QObject *parent)
{
    // Optional minus, up to 12 digits, then optionally a dot or comma and up to 4 decimals. Every
    // part may be empty, so "", "-" and "12," are accepted too, while "1,23456" is refused at its
    // fifth decimal and "1234567890123" at its thirteenth digit.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,12}([.,]\\d{0,4})?")), parent);
}

// The halls' settings down the grid's side, one hall per column.
QList<GridColumn> hallColumns()
{
    // Each column takes its type from the Q_Admin schema by field name; only the caption is given
    // here.
    auto c = [](const char *field, const QString &caption) {
        return GridColumn::fromSchema(QStringLiteral("Q_Admin"), QString::fromLatin1(field), caption);
    };
    // The order of this list is the order of the rows the vertical grid shows.
    return {
        c("hall_name", QStringLiteral("Pos")),
        c("hall_pwd", QStringLiteral("Şifre")),
        c("view_table", QStringLiteral("Görünüm")),
        c("caption1", QStringLiteral("Ads.Başlık")),
        c("caption2", QStringLiteral("Ads.Başlık 2")),
        c("caption3", QStringLiteral("Ads.Alt Yazı")),
        c("which_port", QStringLiteral("Yazıcı Port")),
        c("which_prnt", QStringLiteral("Yazıcı Seç")),
        c("which_portad", QStringLiteral("Fatura Yazıcı Port")),
        c("add_service_percent", QStringLiteral("Servis Yuzde")),
        c("servisac", QStringLiteral("Servis Açık")),
        c("serviskota", QStringLiteral("Servis Kota")),
        c("kuverfiyat", QStringLiteral("Kuver Fiyatı")),
        c("kuversor", QStringLiteral("Kuver Sor")),
        c("sure", QStringLiteral("Son Sipariş Süresi")),
        c("RNK", QStringLiteral("Renk")),
        c("table_count", QStringLiteral("Masa")),
        c("waiter_prim_percent", QStringLiteral("Garson Prim %")),
        c("auto_print", QStringLiteral("Otomatik Gönder")),
        c("ask_del", QStringLiteral("Sil Şifre Sor")),
        c("ask_back", QStringLiteral("İade Şifre Sor")),
        c("ask_disc", QStringLiteral("İndirim Şifre Sor")),
        c("ask_ser", QStringLiteral("Servis Şifre Sor")),
        c("ask_mrs", QStringLiteral("Marş")),
        c("ask_bill_trnsfer", QStringLiteral("Masa Transfer Şifre Sor")),
        c("ask_item_trnsfer", QStringLiteral("Ürün Transfer Şifre Sor")),
        c("ask_waiter_pwd", QStringLiteral("Garson Şifre Sor")),
        c("auto_cust_ind", QStringLiteral("Cari Otomatik İndirim")),
        c("fiyat_degisim", QStringLiteral("Fiyat Değişim")),
        c("fiyat_degisim_askpwd", QStringLiteral("Fiyat Değişim Şifre Sor")),
        c("odenmez_ikram", QStringLiteral("Ödenmez / İkram Şifre Sor")),
        c("odenmezcari", QStringLiteral("Ödenmez Cari Sor")),
        c("takeaway", QStringLiteral("Paket Servis")),
        c("DVZ", QStringLiteral("Döviz")),
        c("cariadres", QStringLiteral("Cari Adres Yaz")),
        c("otel", QStringLiteral("Otel")),
        c("adisyonyaz", QStringLiteral("Adisyon No Yaz")),
        c("hesapkapanis", QStringLiteral("Hesap Kapanış Fişi")),
        c("malifis", QStringLiteral("KDV Dökümü")),
        c("masaac", QStringLiteral("Masa Aç")),
        c("urunind", QStringLiteral("Ürün İndirim")),
        c("dcolumn", QStringLiteral("Masa Genişlik")),
        c("drow", QStringLiteral("Masa Yükseklik")),
        c("harfsize", QStringLiteral("Masa No Yazı Boyu")),
        c("harffontsize", QStringLiteral("Harita Yazı Boyu")),
        c("fiyattipi", QStringLiteral("Fiyat Tipi")),
        c("azyuzde", QStringLiteral("Az Yüzde (80,90)")),
        c("dubleyuzde", QStringLiteral("Double Yüzde (150,160,170)")),
        c("aqua", QStringLiteral("Aqua")),
        c("onodeme", QStringLiteral("Ön Ödeme")),
        c("pdahesapkapat", QStringLiteral("Pda Hesap Kapatma")),
        c("pdakasa", QStringLiteral("Pda Kasa")),
    };
}

} // namespace

// Only builds widgets. Order matters: every page must be added before pageButtons() runs, and
// btnCikis must exist by then, because pageButtons makes one button per existing tab and appends
// btnCikis below them.
Tayarlar_frm::Tayarlar_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("ayarlar_frm"), {.placement = WindowPlacement::Fitted, .size = kWanted}, parent)
{
    setWindowTitle(QStringLiteral("Ayarlar"));

    // The four lookups feed the grids' drop-downs and are shared. salonbul serves oku, ac1 and
    // hname, and depbul serves oku, hname and yazdep.
    salonbul = GridLookup::query(QStringLiteral("SELECT hall_name FROM Q_Admin ORDER BY hall_name"),
                                 QStringLiteral("hall_name"));
    depbul = GridLookup::query(QStringLiteral("SELECT DEPARTMENT FROM Q_department ORDER BY DEPARTMENT"),
                               QStringLiteral("DEPARTMENT"));
    // Bound parameters narrow the lists: grp offers only groups whose Stok is 0, and urunbul
    // offers only distinct names of rows whose URUN is 1.
    grp = GridLookup::query(QStringLiteral("SELECT Grup FROM Q_Grups WHERE Stok = :stok ORDER BY Grup"),
                            QStringLiteral("Grup"), {}, {{QStringLiteral("stok"), 0}});
    urunbul = GridLookup::query(QStringLiteral("SELECT DISTINCT ADI FROM Q_ITEMS WHERE URUN = :urun ORDER BY ADI"),
                                QStringLiteral("ADI"), {}, {{QStringLiteral("urun"), 1}});

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    // Sets a page's object name and appends it, so the order of these calls is the tab order and,
    // later, the order of the page buttons.
    auto page = [this](QWidget *w, const char *name, const QString &caption) {
        w->setObjectName(QString::fromLatin1(name));
        cxPageControl1->addTab(w, caption);
    };
    // Wraps one panel in a page of its own; the layout makes the panel a child of the new widget.
    auto alone = [](GridPanel *panel) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->addWidget(panel);
        return w;
    };

    page(posPage(), "cxTabSheet1", QStringLiteral("Pos"));
    page(menuPage(), "cxTabSheet2", QStringLiteral("Menu Tanımları"));

    // true: printer rows can be added and deleted here.
    oku = editor(QStringLiteral("oku"), true);
    oku->grid()->setColumns({
        // The ID column has no editing(), so it is shown but not typed into, while it still serves
        // as the key below.
        GridColumn::number(QStringLiteral("ADMIN_ID"), QStringLiteral("ID"), QStringLiteral("0")),
        GridColumn::text(QStringLiteral("hall_name"), QStringLiteral("Salon Adı")).editing().choices(salonbul),
        GridColumn::text(QStringLiteral("DEPARTMENT"), QStringLiteral("Departman")).editing().choices(depbul),
        GridColumn::text(QStringLiteral("PRNT_PATH"), QStringLiteral("Printer Path")).editing().wide(300),
        GridColumn::text(QStringLiteral("BASLIK"), QStringLiteral("Başlık")).editing(),
    });
    oku->grid()->setKeyField(QStringLiteral("ADMIN_ID"));
    page(alone(oku), "cxTabSheet3", QStringLiteral("Siparis Yazıcıları"));

    ac1 = editor(QStringLiteral("ac1"), true);
    ac1->grid()->setColumns({
        GridColumn::text(QStringLiteral("hall_name"), QStringLiteral("P.O.S.")).editing().choices(salonbul),
        // A longer code could not be opened from the map.
        GridColumn::text(QStringLiteral("Masa"), QStringLiteral("Masa No")).editing().limit(kTableCodeWidth),
        GridColumn::number(QStringLiteral("sira"), QStringLiteral("Sıra"), QStringLiteral("0")).editing(),
        GridColumn::text(QStringLiteral("RNK"), QStringLiteral("Renk")).editing(),
    });
    // Q_ID keys the rows though it is not among the shown columns.
    ac1->grid()->setKeyField(QStringLiteral("Q_ID"));
    page(alone(ac1), "cxTabSheet4", QStringLiteral("Masa Tanımları"));

    ode = editor(QStringLiteral("ode"), true);
    ode->grid()->setColumns({
        GridColumn::number(QStringLiteral("SIRA"), QStringLiteral("Sıra"), QStringLiteral("0")).editing(),
        GridColumn::text(QStringLiteral("odemetipi"), QStringLiteral("Ödeme Tipi")).editing(),
        GridColumn::flag(QStringLiteral("FIS"), QStringLiteral("Yaz")).editing(),
        GridColumn::flag(QStringLiteral("POS"), QStringLiteral("POS")).editing(),
        GridColumn::flag(QStringLiteral("bank"), QStringLiteral("Devir")).editing(),
    });
    ode->grid()->setKeyField(QStringLiteral("auto_no"));
    page(alone(ode), "cxTabSheet5", QStringLiteral("Ödeme Tip"));

    depo = editor(QStringLiteral("depo"), true);
    depo->grid()->setColumns({
        GridColumn::number(QStringLiteral("DEPO_ID"), QStringLiteral("DEPO_ID"), QStringLiteral("0")),
        GridColumn::text(QStringLiteral("DEPARTMENT"), QStringLiteral("DEPARTMENT")).editing(),
    });
    depo->grid()->setKeyField(QStringLiteral("DEPO_ID"));
    page(alone(depo), "cxTabSheet6", QStringLiteral("Depolar"));

    // false: favourites are existing Q_ITEMS product rows, so this page only moves, posts and
    // cancels, and only ENHIT can be changed.
    hitisler = editor(QStringLiteral("hitisler"), false);
    hitisler->grid()->setColumns({
        GridColumn::text(QStringLiteral("ADI"), QStringLiteral("Ürün Adı")).wide(420),
        GridColumn::flag(QStringLiteral("ENHIT"), QStringLiteral("Gözüksün")).editing(),
    });
    hitisler->grid()->setKeyField(QStringLiteral("URUN_ID"));
    page(alone(hitisler), "cxTabSheet7", QStringLiteral("Hit Ürünler"));

    masraf = editor(QStringLiteral("masraf"), true);
    masraf->grid()->setColumns({GridColumn::text(QStringLiteral("MASRAFYERI"), QStringLiteral("MASRAFYERI")).editing()});
    masraf->grid()->setKeyField(QStringLiteral("M_ID"));
    page(alone(masraf), "cxTabSheet8", QStringLiteral("Masraf Yerleri"));

    page(registerPage(), "cxTabSheet9", QStringLiteral("Yazar Kasa Ayarları"));

    oyun = editor(QStringLiteral("oyun"), true);
    oyun->grid()->setColumns({
        GridColumn::text(QStringLiteral("oyun"), QStringLiteral("Oyun")).editing(),
        GridColumn::number(QStringLiteral("sure"), QStringLiteral("Sure"), QStringLiteral("#,##0.##")).editing(),
        GridColumn::number(QStringLiteral("fiyat"), QStringLiteral("Fiyat")).editing(),
        GridColumn::number(QStringLiteral("ekfiyat"), QStringLiteral("Ekfiyat")).editing(),
        GridColumn::number(QStringLiteral("herbirsure"), QStringLiteral("Herbirsure"), QStringLiteral("#,##0.##")).editing(),
    });
    // The game name is both the key and an editable column.
    oyun->grid()->setKeyField(QStringLiteral("oyun"));
    page(alone(oyun), "cxTabSheet10", QStringLiteral("Süreli Ayar"));

    terazi = editor(QStringLiteral("terazi"), true);
    terazi->grid()->setColumns({
        GridColumn::number(QStringLiteral("Baslama"), QStringLiteral("Baslama"), QStringLiteral("0")).editing(),
        GridColumn::number(QStringLiteral("stokkodu"), QStringLiteral("Stokkodu"), QStringLiteral("0")).editing(),
        GridColumn::number(QStringLiteral("kilo"), QStringLiteral("Kg"), QStringLiteral("0")).editing(),
        GridColumn::number(QStringLiteral("gram"), QStringLiteral("Gram"), QStringLiteral("0")).editing(),
        GridColumn::number(QStringLiteral("barkodsayisi"), QStringLiteral("barkodsayisi"), QStringLiteral("0")).editing(),
        GridColumn::flag(QStringLiteral("ikidbarcode"), QStringLiteral("2 D Barcode")).editing(),
    });
    terazi->grid()->setKeyField(QStringLiteral("T_ID"));
    page(alone(terazi), "cxTabSheet11", QStringLiteral("Terazi Ayarları"));

    indsiz = editor(QStringLiteral("indsiz"), true);
    indsiz->grid()->setColumns({
        // Product names are picked from urunbul, the distinct names of Q_ITEMS rows with URUN 1.
        GridColumn::text(QStringLiteral("ADI"), QStringLiteral("Ürün Adı")).editing().choices(urunbul).wide(420),
        GridColumn::number(QStringLiteral("SFIYAT"), QStringLiteral("Satış Fiyatı")).editing(),
    });
    indsiz->grid()->setKeyField(QStringLiteral("U_ID"));
    page(alone(indsiz), "cxTabSheet12", QStringLiteral("Indirimsiz Urunler"));

    page(constantPage(), "cxTabSheet13", QStringLiteral("CONSTANT"));

    // Each posted signal is queued to a handler that rereads other grids. ode and yazode share
    // odeAfterPost, both editing Q_Odemetipi. These connects need yazode, urunler, hname and saln,
    // which registerPage, menuPage and posPage made above. masraf, yazdep, oyun, terazi and indsiz
    // are not connected, so their posts reread nothing.
    connectAfterPost(oku, &Tayarlar_frm::okuAfterPost);
    connectAfterPost(ode, &Tayarlar_frm::odeAfterPost);
    connectAfterPost(yazode, &Tayarlar_frm::odeAfterPost);
    connectAfterPost(ac1, &Tayarlar_frm::ac1AfterPost);
    connectAfterPost(hitisler, &Tayarlar_frm::hitislerAfterPost);
    connectAfterPost(urunler, &Tayarlar_frm::urunlerAfterPost);
    connectAfterPost(hname, &Tayarlar_frm::hnameAfterPost);
    connectAfterPost(depo, &Tayarlar_frm::depoAfterPost);
    // Posted from inside the grid's own edit: the halls are read again once
    // that edit is through.
    connect(saln, &DataGrid::posted, this, &Tayarlar_frm::salnAfterPost, Qt::QueuedConnection);

    // Made before pageButtons(), which places it at the foot of the button column; its click
    // accepts the dialog.
    btnCikis = commandButton(this, QStringLiteral("btnCikis"), QStringLiteral("Çıkış"));
    connect(btnCikis, &QPushButton::clicked, this, &QDialog::accept);
    // The button column is on the left, and the pages take all remaining width through stretch
    // factor 1.
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(pageButtons());
    layout->addWidget(cxPageControl1, 1);
}

Tayarlar_frm::~Tayarlar_frm() = default;

// Hides the tab bar and builds the column of page buttons, then ties them to cxPageControl1 both
// ways.
QVBoxLayout *Tayarlar_frm::pageButtons()
{
    // Thirteen tabs do not fit across a 1024 pixel screen at a readable
    // size, and a tab bar's scroll arrows are too small to touch: the pages
    // are chosen from a column of buttons instead.
    cxPageControl1->tabBar()->hide();
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    auto *choice = new QButtonGroup(this);
    // One checkable button per tab, captioned with the tab's text. The group id equals the tab
    // index: for example, the third button has id 2 and shows "Siparis Yazıcıları".
    for (int i = 0; i < cxPageControl1->count(); ++i) {
        auto *b = new TouchButton(cxPageControl1->tabText(i), this);
        // Object names count from one: btnSayfa1 is the first page's button.
        b->setObjectName(QStringLiteral("btnSayfa%1").arg(i + 1));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        // Only the first button starts checked, matching the tab widget's first current page.
        b->setChecked(i == 0);
        choice->addButton(b, i);
        column->addWidget(b);
    }
    // A click switches the page, and any change of page, from whatever source, checks its button.
    // QButtonGroup is exclusive by default, so the previous button unchecks.
    connect(choice, &QButtonGroup::idClicked, cxPageControl1, &QTabWidget::setCurrentIndex);
    connect(cxPageControl1, &QTabWidget::currentChanged, choice, [choice](int i) {
        if (QAbstractButton *b = choice->button(i))
            b->setChecked(true);
    });
    // The stretch pushes the exit button to the bottom of the column.
    column->addStretch();
    column->addWidget(btnCikis);
    return column;
}

// With rowsComeAndGo true, the grid gets a new-row line captioned "Ekle" and the full navigator.
// With false, it gets only moving, posting and cancelling, so rows are edited but never added or
// deleted there. The panel has no parent until a layout takes it.
GridPanel *Tayarlar_frm::editor(const QString &name, bool rowsComeAndGo)
{
    auto *panel = new GridPanel(name);
    if (rowsComeAndGo) {
        panel->grid()->setNewRowLine(QStringLiteral("Ekle"));
        panel->showNavigator(GridNavigator::All);
    } else {
        panel->showNavigator(GridNavigator::Moves | GridNavigator::Post | GridNavigator::Cancel);
    }
    return panel;
}

void Tayarlar_frm::connectAfterPost(GridPanel *panel, void (Tayarlar_frm::*handler)())
{
    // Once the post is through, not under the grid that is saving.
    connect(panel->grid(), &DataGrid::posted, this, handler, Qt::QueuedConnection);
}

// saln is a bare DataGrid rather than a GridPanel, so it has no navigator; the buttons beside it
// add tables to the current hall and add or delete halls.
QWidget *Tayarlar_frm::posPage()
{
    auto *w = new QWidget;
    saln = new DataGrid(QStringLiteral("cxDBVerticalGrid1"), w);
    saln->setColumns(hallColumns());
    saln->showVertically();
    saln->setPostAtOnce(true);

    auto *masaSayisi = new QLabel(QStringLiteral("Masa Sayısı"), w);
    masaSayisi->setObjectName(QStringLiteral("Label1"));
    edtMasaSayisi = touchEdit(w, QStringLiteral("edtMasaSayisi"));
    // The table count starts at "0" and is set back to "0" on each showing and after tables are
    // added.
    edtMasaSayisi->setText(QStringLiteral("0"));
    edtMasaSayisi->setMaximumWidth(160);
    AdvGlowButton9 = commandButton(w, QStringLiteral("AdvGlowButton9"), QStringLiteral("Masa Ekle"));
    connect(AdvGlowButton9, &QPushButton::clicked, this, &Tayarlar_frm::AdvGlowButton9Click);
    // Halls come and go here too.
    btnPosEkle = commandButton(w, QStringLiteral("btnPosEkle"), QStringLiteral("Yeni Pos"));
    btnPosSil = commandButton(w, QStringLiteral("btnPosSil"), QStringLiteral("Pos Sil"));
    // Both buttons do nothing before a session is set. Deleting also needs a current hall;
    // currentRow() is negative when there is none.
    connect(btnPosEkle, &QPushButton::clicked, this, [this] {
        if (m_session)
            guarded(this, m_session->prompts, [this] { saln->insertRow(); });
    });
    connect(btnPosSil, &QPushButton::clicked, this, [this] {
        if (m_session && saln->currentRow() >= 0)
            guarded(this, m_session->prompts, [this] { saln->deleteCurrentRow(false); });
    });

    auto *side = new QVBoxLayout;
    side->addWidget(masaSayisi);
    side->addWidget(edtMasaSayisi);
    side->addWidget(AdvGlowButton9);
    side->addSpacing(24);
    side->addWidget(btnPosEkle);
    side->addWidget(btnPosSil);
    side->addStretch();
    auto *layout = new QHBoxLayout(w);
    layout->addWidget(saln, 1);
    layout->addLayout(side);
    return w;
}

// Stacks the hall menu groups (hname) above the product order (urunler), each taking half of the
// spare height.
QWidget *Tayarlar_frm::menuPage()
{
    auto *w = new QWidget;
    hname = editor(QStringLiteral("hname"), true);
    hname->grid()->setColumns({
        GridColumn::text(QStringLiteral("hall_name"), QStringLiteral("Pos")).editing().choices(salonbul).wide(200),
        GridColumn::text(QStringLiteral("GRUP"), QStringLiteral("GRUP")).editing().choices(grp).wide(200),
        GridColumn::text(QStringLiteral("DEPARTMENT"), QStringLiteral("DEPARTMENT")).editing().choices(depbul).wide(180),
        GridColumn::number(QStringLiteral("articel_id"), QStringLiteral("Sıra"), QStringLiteral("0")).editing(),
    });
    hname->grid()->setKeyField(QStringLiteral("D_ID"));

    // false: product rows come from Q_ITEMS and only their SIRA order is edited here.
    urunler = editor(QStringLiteral("urunler"), false);
    urunler->grid()->setColumns({
        GridColumn::text(QStringLiteral("GRUP"), QStringLiteral("GRUP")),
        GridColumn::text(QStringLiteral("ADI"), QStringLiteral("Ürün Adı")).wide(320),
        GridColumn::number(QStringLiteral("SIRA"), QStringLiteral("SIRA"), QStringLiteral("0")).editing(),
    });
    urunler->grid()->setKeyField(QStringLiteral("URUN_ID"));

    auto *products = new QLabel(QStringLiteral("Ürünler"), w);
    products->setObjectName(QStringLiteral("lblUrunler"));
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(hname, 1);
    layout->addWidget(products);
    layout->addWidget(urunler, 1);
    return w;
}

// Builds the register page: a two-row form for the register type, receipt limit and product-name
// flag, over the register's departments and payment types grids.
QWidget *Tayarlar_frm::registerPage()
{
    auto *w = new QWidget;
    cbKasaTipi = new QComboBox(w);
    cbKasaTipi->setObjectName(QStringLiteral("cbKasaTipi"));
    // The register types come from kasaTipleri(); FormShow selects the stored one among them.
    cbKasaTipi->addItems(kasaTipleri());
    cbKasaTipi->setMinimumHeight(TouchButton::kMinimumHeight);
    cbKasaTipi->setMinimumWidth(240);
    edtFisLimiti = touchEdit(w, QStringLiteral("edtFisLimiti"));
    // The validator is parented to the edit it checks, so the two are deleted together.
    edtFisLimiti->setValidator(numberValidator(edtFisLimiti));
    edtFisLimiti->setMaximumWidth(240);
    chkUrunAdYaz = new QCheckBox(QStringLiteral("Ürün Adı Yaz"), w);
    chkUrunAdYaz->setObjectName(QStringLiteral("chkUrunAdYaz"));
    chkUrunAdYaz->setMinimumHeight(TouchButton::kMinimumHeight);
    BitBtn1 = commandButton(w, QStringLiteral("BitBtn1"), QStringLiteral("Onayla"));
    connect(BitBtn1, &QPushButton::clicked, this, &Tayarlar_frm::BitBtn1Click);
    // Two rows, so that the two grids below keep the width of the page.
    auto *kasaTipi = new QLabel(QStringLiteral("Kasa Tipi"), w);
    kasaTipi->setObjectName(QStringLiteral("lblKasaTipi"));
    auto *fisLimiti = new QLabel(QStringLiteral("Fiş Limiti"), w);
    fisLimiti->setObjectName(QStringLiteral("lblFisLimiti"));
    auto *form = new QGridLayout;
    form->addWidget(kasaTipi, 0, 0);
    form->addWidget(cbKasaTipi, 0, 1);
    form->addWidget(fisLimiti, 0, 2);
    form->addWidget(edtFisLimiti, 0, 3);
    form->addWidget(chkUrunAdYaz, 1, 1);
    form->addWidget(BitBtn1, 1, 3, Qt::AlignLeft);
    // Column 4 takes all spare width, so columns 0 to 3 keep their natural sizes at the left.
    form->setColumnStretch(4, 1);

    yazdep = editor(QStringLiteral("yazdep"), true);
    yazdep->grid()->setColumns({
        GridColumn::text(QStringLiteral("DEPARTMENT"), QStringLiteral("DEPARTMAN")).editing().choices(depbul),
        GridColumn::number(QStringLiteral("kdv"), QStringLiteral("KDV"), QStringLiteral("#0.##")).editing(),
        GridColumn::text(QStringLiteral("KSM"), QStringLiteral("KASA Dept.")).editing(),
    });
    yazdep->grid()->setKeyField(QStringLiteral("ID_B"));
    // yazode edits the same Q_Odemetipi rows as ode, under other columns.
    yazode = editor(QStringLiteral("yazode"), true);
    yazode->grid()->setColumns({
        GridColumn::text(QStringLiteral("odemetipi"), QStringLiteral("Odeme Tipi Pos")).editing(),
        GridColumn::text(QStringLiteral("ask_pwd"), QStringLiteral("Kasa")).editing(),
        GridColumn::number(QStringLiteral("kasasira"), QStringLiteral("Kasa Banka Id"), QStringLiteral("0")).editing(),
    });
    yazode->grid()->setKeyField(QStringLiteral("auto_no"));

    auto *departments = new QLabel(QStringLiteral("Departman Tanımları"), w);
    departments->setObjectName(QStringLiteral("lblDepartman"));
    auto *types = new QLabel(QStringLiteral("Odeme Tipleri"), w);
    types->setObjectName(QStringLiteral("lblOdeme"));
    auto *layout = new QVBoxLayout(w);
    layout->addLayout(form);
    layout->addWidget(departments);
    layout->addWidget(yazdep, 1);
    layout->addWidget(types);
    layout->addWidget(yazode, 1);
    return w;
}

// Builds the constant page: one number edit and its button. FormShow enables both only when a
// constant was read.
QWidget *Tayarlar_frm::constantPage()
{
    auto *w = new QWidget;
    cxDBTextEdit1 = touchEdit(w, QStringLiteral("cxDBTextEdit1"));
    cxDBTextEdit1->setValidator(numberValidator(cxDBTextEdit1));
    cxDBTextEdit1->setMaximumWidth(240);
    auto *hint = new QLabel(QStringLiteral("0 Deaktif / -1 Bedelsiz / Tutar = Ürün Fiyatı"), w);
    hint->setObjectName(QStringLiteral("cxLabel1"));
    cxButton1 = commandButton(w, QStringLiteral("cxButton1"), QStringLiteral("Ok"));
    connect(cxButton1, &QPushButton::clicked, this, &Tayarlar_frm::cxButton1Click);
    auto *row = new QHBoxLayout;
    row->addWidget(cxDBTextEdit1);
    row->addWidget(cxButton1);
    row->addStretch();
    auto *layout = new QVBoxLayout(w);
    layout->addLayout(row);
    layout->addWidget(hint);
    layout->addStretch();
    return w;
}

// Every GridPanel of the window; saln is a DataGrid, so setSession, FormShow and FormClose handle
// it separately.
QList<GridPanel *> Tayarlar_frm::panels() const
{
    return {hname, urunler, oku, ac1, ode, depo, hitisler, masraf, yazdep, yazode, oyun, terazi, indsiz};
}

// A null session hands null prompts to every grid, saln included.
void Tayarlar_frm::setSession(Session *session)
{
    m_session = session;
    for (GridPanel *p : panels())
        p->grid()->setPrompts(session ? session->prompts : nullptr);
    saln->setPrompts(session ? session->prompts : nullptr);
}

// Binds each panel's grid to its table model. hname's source stands for all of them, because one
// pass sets every source.
void Tayarlar_frm::setSources()
{
    // Once, at the first showing: the window is made before the database
    // is open.
    if (!m_session || hname->grid()->source())
        return;
    Database &db = m_session->db();
    // Each model is bound to one table with an optional ordering and is handed to the panel's
    // grid.
    auto table = [&db](GridPanel *panel, const QString &name, const QString &order = {}) {
        auto *rows = new BoundTableModel(db, name);
        rows->setOrder(order);
        panel->grid()->setSource(rows);
        return rows;
    };
    table(hname, QStringLiteral("Q_Admin_Second"), QStringLiteral("hall_name, D_ID"));
    // urunler and hitisler each get their own model over Q_ITEMS rows with URUN 1, in different
    // orders.
    table(urunler, QStringLiteral("Q_ITEMS"), QStringLiteral("SIRA, ADI, URUN_ID"))
        ->setCondition(QStringLiteral("URUN = :urun"), {{QStringLiteral("urun"), 1}});
    table(oku, QStringLiteral("Q_Admin_Details"));
    // An open table is not changed here: its code and hall are its orders'.
    ac1->grid()->setSource(new FreeTablesModel(db));
    // ode and yazode read Q_Odemetipi in the same order, so both pages list the payment types
    // alike.
    table(ode, QStringLiteral("Q_Odemetipi"), QStringLiteral("SIRA, auto_no"));
    table(depo, QStringLiteral("Q_department"));
    table(hitisler, QStringLiteral("Q_ITEMS"), QStringLiteral("ADI, URUN_ID"))
        ->setCondition(QStringLiteral("URUN = :urun"), {{QStringLiteral("urun"), 1}});
    table(masraf, QStringLiteral("Q_masraflar"));
    table(yazdep, QStringLiteral("Q_yazarkasa_dep"));
    table(yazode, QStringLiteral("Q_Odemetipi"), QStringLiteral("SIRA, auto_no"));
    table(oyun, QStringLiteral("Q_oyun"), QStringLiteral("oyun"));
    table(terazi, QStringLiteral("Q_Terazi_par"));
    table(indsiz, QStringLiteral("Q_ITEMS_IND"), QStringLiteral("ADI, U_ID"));
}

// Runs at each showing and does nothing without a session. All database reads happen inside one
// guarded call, after the sources are bound.
void Tayarlar_frm::FormShow()
{
    if (!m_session)
        return;
    setSources();
    // BitBtn1 is enabled again at each showing.
    BitBtn1->setEnabled(true);
    edtMasaSayisi->setText(QStringLiteral("0"));
    guarded(this, m_session->prompts, [this] {
        saln->openTable(m_session->db(), QStringLiteral("Q_Admin"));
        for (GridPanel *p : panels())
            p->grid()->reload();
        const YazarkasaForm form = yazarkasaFormu(m_session->db());
        // findText returns -1 when the stored register type is not among kasaTipleri(), and
        // setCurrentIndex(-1) then leaves no item chosen.
        const int kasa = cbKasaTipi->findText(form.kasa);
        cbKasaTipi->setCurrentIndex(kasa);
        if (kasa < 0 && !form.kasa.isEmpty())
            cbKasaTipi->setEditText(form.kasa);
        edtFisLimiti->setText(form.limit);
        chkUrunAdYaz->setChecked(form.urunadyaz);
        // With no constant read, the edit is emptied and both it and its button are disabled, so
        // nothing can be saved over a missing row.
        const std::optional<QString> constant = constantMetni(m_session->db());
        cxDBTextEdit1->setText(constant.value_or(QString()));
        cxDBTextEdit1->setEnabled(constant.has_value());
        cxButton1->setEnabled(constant.has_value());
    });
}

// Cancels each panel's pending edit, then closes the hall table that FormShow opened.
void Tayarlar_frm::FormClose()
{
    // What was typed and not saved is dropped, as closing always did.
    for (GridPanel *p : panels())
        p->grid()->cancel();
    saln->closeTable();
}

// Does nothing without a session or while the window is hidden. A grid in the middle of an edit is
// skipped rather than reloaded, so its typed values survive; it picks up the others' changes at a
// later reread.
void Tayarlar_frm::reread(const QList<GridPanel *> &grids)
{
    if (!m_session || !isVisible())
        return;
    guarded(this, m_session->prompts, [&grids] {
        for (GridPanel *p : grids) {
            if (!p->grid()->isEditing())
                p->grid()->reload();
        }
    });
}

// The current hall is restored by position, not by key. If the fourth hall column was current, the
// fourth is current again after reopening, and setCurrentRow gets -1 back when none was.
void Tayarlar_frm::rereadHalls()
{
    if (!m_session || !isVisible())
        return;
    const int record = saln->currentRow();
    guarded(this, m_session->prompts, [this] { saln->openTable(m_session->db(), QStringLiteral("Q_Admin")); });
    saln->setCurrentRow(record);
}

// Rereads eleven panels, all but oyun and terazi, then the halls.
void Tayarlar_frm::yenile()
{
    reread({oku, hname, urunler, depo, ode, yazode, ac1, hitisler, masraf, yazdep, indsiz});
    rereadHalls();
}

// Saving a hall rereads only oku, hname, ac1 and yazdep, and leaves saln itself as it is.
void Tayarlar_frm::salnAfterPost()
{
    reread({oku, hname, ac1, yazdep});
}

// The hall is empty when no hall is current. The count goes to masaEkle as typed; only when
// masaEkle returns true is the count reset to "0" and the tables grid reloaded, so after a failure
// the typed count stays for correction.
void Tayarlar_frm::AdvGlowButton9Click()
{
    if (!m_session)
        return;
    const int record = saln->currentRow();
    const QString hall = record < 0 ? QString() : saln->value(record, QStringLiteral("hall_name")).toString();
    const QString count = edtMasaSayisi->text();
    guarded(this, m_session->prompts, [this, &hall, &count] {
        if (!masaEkle(*m_session, hall, count))
            return;
        edtMasaSayisi->setText(QStringLiteral("0"));
        ac1->grid()->reload();
    });
}

// Copies the form into a YazarkasaForm and writes it through yazarkasaOnayla.
void Tayarlar_frm::BitBtn1Click()
{
    if (!m_session)
        return;
    YazarkasaForm form;
    form.kasa = cbKasaTipi->currentText();
    form.limit = edtFisLimiti->text();
    form.urunadyaz = chkUrunAdYaz->isChecked();
    // written stays false unless yazarkasaOnayla returns true inside guarded. The window is
    // accepted only then; otherwise it stays open with the values entered.
    bool written = false;
    guarded(this, m_session->prompts, [this, &form, &written] { written = yazarkasaOnayla(*m_session, form); });
    if (written)
        accept();
}

// Saves the edit's text as typed through constantKaydet; the window stays open either way.
void Tayarlar_frm::cxButton1Click()
{
    if (!m_session)
        return;
    guarded(this, m_session->prompts, [this] { constantKaydet(m_session->db(), cxDBTextEdit1->text()); });
}

} // namespace jux
