/*
 * A touch-screen order-entry dialog that is a thin view over the order model in m_model. Each
 * tile, key and command is forwarded to a model method, mostly through guarded(), and
 * syncFromModel then copies the model's fields back into the widgets. Product tiles are rebuilt
 * only on showing and after a group touch, through syncProducts. The model calls back into the
 * dialog through showOptions, which runs an options window that is either set from outside or
 * created here on first need. The dialog closes only when the model step of "Gönder", "Kaydet" or
 * "Beklet" succeeds.
 */
#include "orders/ekle_frm.h"

#include "core/keypad/keypad_entry.h"
#include "core/session/session.h"
#include "orders/oz_ekle_frm.h"
#include "orders/price_lookup.h"
#include "orders/scale_reader.h"
#include "orders/tile_list.h"
#include "widgets/screen_placement.h"
#include "widgets/touch_button.h"
#include "widgets/touch_table.h"
#include "widgets/window_caption.h"
#include "widgets/window_guard.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolBox>
#include <QVBoxLayout>

namespace jux {

namespace {

// Row counts of the two tile lists; the centre layout gives the lists the same 5:6 stretch, so a
// group row and a product row end up about equally tall.
constexpr int kGroupRows = 5;
constexpr int kProductRows = 6;

// A touch table; its tick boxes are a fingertip's as the window's are.
QTableWidget *grid(const char *name, const QStringList &headers, QWidget *parent)
{
    return touchTable(name, headers, parent);
}

} // namespace

Tekle_frm::Tekle_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ekle_frm"));
    setWindowTitle(QStringLiteral("Ürün Ekle"));
    // The model has no widgets of its own; when it needs the product options window it calls back
    // here, and the state it passes is filled in by that window.
    m_model.showOptions = [this](const OptionsRequest &request, OptionsState &state) { showOptions(request, state); };
    // A serial scale is the default port; setScalePort can replace it. The dialog owns the port
    // and the model gets only the raw pointer, so the two must always be swapped together.
    m_scale = std::make_unique<SerialScalePort>();
    m_model.setScalePort(m_scale.get());

    // Hidden state carriers: the language file and other windows find them by name.
    edt_grup = new QLineEdit(this);
    edt_grup->setObjectName(QStringLiteral("edt_grup"));
    edt_urun = new QLineEdit(this);
    edt_urun->setObjectName(QStringLiteral("edt_urun"));
    fiy = new QLineEdit(QStringLiteral("0"), this);
    fiy->setObjectName(QStringLiteral("fiy"));
    fiy->setReadOnly(true);
    h_adet = new QLineEdit(this);
    h_adet->setObjectName(QStringLiteral("h_adet"));
    tarih = new QDateEdit(this);
    tarih->setObjectName(QStringLiteral("tarih"));
    tektek = new QCheckBox(QStringLiteral("1 Click"), this);
    tektek->setObjectName(QStringLiteral("tektek"));
    teraziaktf = new QCheckBox(QStringLiteral("Terazi Aktif"), this);
    teraziaktf->setObjectName(QStringLiteral("teraziaktf"));
    // Even where shown, this box cannot be ticked by hand; only the model's flag sets it, through
    // syncFromModel.
    teraziaktf->setAttribute(Qt::WA_TransparentForMouseEvents);
    // These widgets only carry state by object name and are never laid out.
    for (QWidget *w : {static_cast<QWidget *>(edt_grup), static_cast<QWidget *>(edt_urun), static_cast<QWidget *>(fiy),
                       static_cast<QWidget *>(h_adet), static_cast<QWidget *>(tarih), static_cast<QWidget *>(tektek),
                       static_cast<QWidget *>(teraziaktf)})
        w->hide();

    // Left: the table's queued lines, or the chosen product's extras.
    AdvNavBar1 = new QToolBox(this);
    AdvNavBar1->setObjectName(QStringLiteral("AdvNavBar1"));
    AdvNavBar1->setMinimumWidth(250);
    AdvNavBar1->setMaximumWidth(360);
    cxGrid1 = grid("cxGrid1", {QStringLiteral("Ürün Adı"), QStringLiteral("Extra"), QStringLiteral("Adet"),
                               QStringLiteral("Tutar")}, this);
    // Only the row reaches the handler, which maps it to the queued line's id.
    connect(cxGrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { cxGrid1DBTableView1DblClick(row); });
    cxGrid2 = grid("cxGrid2", {QStringLiteral("Detay"), QStringLiteral("Fiyat"), QStringLiteral("Seç")}, this);
    connect(cxGrid2, &QTableWidget::cellChanged, this, &Tekle_frm::cxGrid2Changed);
    // A touch anywhere on an extra's row ticks it or takes the tick away.
    cxGrid2->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    // A narrow fixed column for the tick, so the extra's text takes the rest of the width.
    cxGrid2->setColumnWidth(2, 48);
    connect(cxGrid2, &QTableWidget::cellClicked, this, [this](int row, int column) {
        QTableWidgetItem *tick = cxGrid2->item(row, 2);
        // Column 2 is left to the item's own check handling, so a touch on the tick is not toggled
        // twice. Each toggle raises cellChanged, which writes the tick into the model.
        if (column != 2 && tick)
            tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    AdvNavBar1->addItem(cxGrid1, QStringLiteral("Son Eklenenler"));
    AdvNavBar1->addItem(cxGrid2, QStringLiteral("Ürün Extra"));
    touchPageButtons(AdvNavBar1);

    // Centre: groups above, products below.
    AdvSmoothTileList2 = new TileList(kGroupRows, this);
    AdvSmoothTileList2->setObjectName(QStringLiteral("AdvSmoothTileList2"));
    AdvSmoothTileList1 = new TileList(kProductRows, this);
    AdvSmoothTileList1->setObjectName(QStringLiteral("AdvSmoothTileList1"));
    connect(AdvSmoothTileList2, &TileList::tileClicked, this, &Tekle_frm::AdvSmoothTileList2TileClick);
    connect(AdvSmoothTileList1, &TileList::tileClicked, this, &Tekle_frm::AdvSmoothTileList1TileClick);
    connect(AdvSmoothTileList1, &TileList::tileDoubleClicked, this, &Tekle_frm::AdvSmoothTileList1TileDblClick);
    auto *centre = new QVBoxLayout;
    centre->addWidget(AdvSmoothTileList2, 5);
    centre->addWidget(AdvSmoothTileList1, 6);

    // Right: quantity, keypad, portion, code field and the commands.
    pnlSonuc = new QPushButton(QStringLiteral("0"), this);
    pnlSonuc->setObjectName(QStringLiteral("pnlSonuc"));
    // A click on the quantity hands it the keyboard, where one is attached;
    // the code field has it otherwise.
    pnlSonuc->setFocusPolicy(Qt::ClickFocus);
    // The filter routes this button's key presses to pnlSonucKeyPress.
    pnlSonuc->installEventFilter(this);
    pnlSonuc->setAutoDefault(false);
    pnlSonuc->setMinimumHeight(56);
    QFont big = pnlSonuc->font();
    big.setPointSize(24);
    big.setBold(true);
    pnlSonuc->setFont(big);
    connect(pnlSonuc, &QPushButton::clicked, this, &Tekle_frm::pnlSonucClick);

    auto *keys = new QGridLayout;
    // The pointers are filled through this table so the nine digit keys can be made in one loop.
    QPushButton **digits[] = {&btnBir, &btnIki, &btnUc, &btnDort, &btnBes, &btnAlti, &btnYedi, &btnSekiz, &btnDokuz};
    const char *names[] = {"btnBir", "btnIki", "btnUc", "btnDort", "btnBes", "btnAlti", "btnYedi", "btnSekiz", "btnDokuz"};
    for (int d = 1; d <= 9; ++d) {
        *digits[d - 1] = addKey(names[d - 1], QString::number(d));
        // Rows run upwards: d=7 gives row 2-(6/3)=0, column 0, and d=1 gives row 2, column 0, so
        // 7-8-9 sit on top as on a calculator, with 0 (two columns wide) and the point below.
        keys->addWidget(*digits[d - 1], 2 - (d - 1) / 3, (d - 1) % 3);
    }
    btnSifir = addKey("btnSifir", QStringLiteral("0"));
    btnNokta = addKey("btnNokta", QStringLiteral("."));
    keys->addWidget(btnSifir, 3, 0, 1, 2);
    keys->addWidget(btnNokta, 3, 2);

    b15t = new QRadioButton(QStringLiteral("T"), this);
    b15t->setObjectName(QStringLiteral("b15t"));
    b15d = new QRadioButton(QStringLiteral("D"), this);
    b15d->setObjectName(QStringLiteral("b15d"));
    b15 = new QRadioButton(QStringLiteral("1.5"), this);
    b15->setObjectName(QStringLiteral("b15"));
    az = new QRadioButton(QStringLiteral("A"), this);
    az->setObjectName(QStringLiteral("az"));
    auto *portions = new QHBoxLayout;
    for (QRadioButton *r : {b15t, b15d, b15, az}) {
        r->setFocusPolicy(Qt::NoFocus);
        r->setMinimumHeight(44);
        // toggled fires both for the button losing the check and for the one gaining it;
        // portionToggled reads the whole group, so either call ends with the same portion.
        connect(r, &QRadioButton::toggled, this, &Tekle_frm::portionToggled);
        portions->addWidget(r);
    }
    b15t->setChecked(true);

    h_kod = new QLineEdit(this);
    h_kod->setObjectName(QStringLiteral("h_kod"));
    h_kod->setMinimumHeight(44);
    // The filter turns this field's key presses and touches into the model's code and scale steps.
    h_kod->installEventFilter(this);
    lblBarkod = new QLabel(QStringLiteral("Barkod"), this);
    lblBarkod->setObjectName(QStringLiteral("lblBarkod"));
    lblBarkod->setMinimumHeight(44);
    // A touch on the label is consumed by the filter and passed to the model.
    lblBarkod->installEventFilter(this);
    auto *code = new QHBoxLayout;
    code->addWidget(lblBarkod);
    code->addWidget(h_kod, 1);

    btnBtnEkle = addCommand("btnBtnEkle", QStringLiteral("Ekle"));
    btn3 = addCommand("btn3", QStringLiteral("Extra"));
    btn1 = addCommand("btn1", QStringLiteral("Marş"));
    btnZayi = addCommand("btnZayi", QStringLiteral("ZAYI"));
    btnGonder = addCommand("btnGonder", QStringLiteral("Gönder"));
    btnKaydet = addCommand("btnKaydet", QStringLiteral("Kaydet"));
    btnBeklet = addCommand("btnBeklet", QStringLiteral("Beklet"));
    connect(btnBtnEkle, &QPushButton::clicked, this, &Tekle_frm::btnBtnEkleClick);
    connect(btn3, &QPushButton::clicked, this, &Tekle_frm::btn3Click);
    connect(btn1, &QPushButton::clicked, this, &Tekle_frm::btn1Click);
    connect(btnZayi, &QPushButton::clicked, this, &Tekle_frm::btnZayiClick);
    connect(btnGonder, &QPushButton::clicked, this, &Tekle_frm::btnGonderClick);
    connect(btnKaydet, &QPushButton::clicked, this, &Tekle_frm::btnKaydetClick);
    connect(btnBeklet, &QPushButton::clicked, this, &Tekle_frm::btnBekletClick);
    auto *adds = new QGridLayout;
    adds->addWidget(btnBtnEkle, 0, 0, 1, 2);
    adds->addWidget(btn3, 1, 0);
    adds->addWidget(btn1, 1, 1);
    adds->addWidget(btnZayi, 2, 0, 1, 2);
    auto *exits = new QHBoxLayout;
    exits->addWidget(btnGonder);
    exits->addWidget(btnKaydet);
    exits->addWidget(btnBeklet);

    auto *right = new QVBoxLayout;
    right->addWidget(pnlSonuc);
    right->addLayout(keys);
    right->addLayout(portions);
    right->addLayout(code);
    right->addLayout(adds);
    right->addStretch();
    right->addLayout(exits);

    auto *body = new QHBoxLayout;
    body->addWidget(AdvNavBar1, 3);
    body->addLayout(centre, 6);
    body->addLayout(right, 3);
    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(6, 6, 6, 6);
    all->addLayout(body, 1);
    // The caption strip later shows the table's detail, set in FormShow.
    captionStrip = addWindowCaption(this, all);
    touchControls(this);
}

Tekle_frm::~Tekle_frm() = default;

// An options window created later gets the session in showOptions, so only an existing one is
// updated here.
void Tekle_frm::setSession(Session *session)
{
    m_model.setSession(session);
    if (m_ownOptions)
        m_ownOptions->setSession(session);
}

void Tekle_frm::setScalePort(std::unique_ptr<ScalePort> port)
{
    // The old port is released here, after the model has been pointed at the new one on the next
    // line, so the model must not use the port in between.
    m_scale = std::move(port);
    m_model.setScalePort(m_scale.get());
}

QPushButton *Tekle_frm::addKey(const char *name, const QString &caption)
{
    QPushButton *b = addCommand(name, caption);
    QFont f = b->font();
    f.setPointSize(18);
    b->setFont(f);
    // Every digit and point key shares this handler, which tells the keys apart by the sending
    // button.
    connect(b, &QPushButton::clicked, this, &Tekle_frm::btnBirClick);
    return b;
}

QPushButton *Tekle_frm::addCommand(const char *name, const QString &caption)
{
    auto *b = new TouchButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // The code field keeps the keyboard, so that a scanner can type into it
    // whatever was touched last.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(64, 52);
    return b;
}

void Tekle_frm::reject()
{
    // Escape and the window manager's close are no exit: a table leaves
    // order entry only through "Gönder", "Kaydet" or "Beklet", each of which
    // settles the totals and the kitchen queue.
}

void Tekle_frm::setVisible(bool visible)
{
    // Shown maximised, in front of the main screen: the screen's whole area,
    // also where no window manager maximises windows.
    if (visible && !isVisible())
        coverScreen(this);
    QDialog::setVisible(visible);
    if (visible) {
        raise();
        activateWindow();
    }
}

void Tekle_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only a show asked for by the program reloads the model.
    if (!event->spontaneous())
        FormShow();
}

void Tekle_frm::FormShow()
{
    // The model's reload runs first; the caption, groups and products below are built from what it
    // has loaded.
    guarded([this] { m_model.FormShow(); });
    if (const Session *s = m_model.session())
        captionStrip->setDetail(tableCaption(s->ctx.pos_ed, s->ctx.masano));
    QList<TileList::Tile> tiles;
    for (const GroupTile &g : std::as_const(m_model.groups))
        tiles << TileList::Tile{g.GRUP, {}, {}, {}};
    AdvSmoothTileList2->setColumns(m_model.groupColumns);
    AdvSmoothTileList2->setTiles(tiles);
    syncProducts();
    h_kod->setFocus();
}

bool Tekle_frm::guarded(const std::function<void()> &step)
{
    Session *s = m_model.session();
    // Without a session there are no prompts to pass, and null is handed on.
    const bool ok = jux::guarded(this, s ? s->prompts : nullptr, step);
    // The widgets are synced after every step, even one that failed, since a failing step may
    // already have changed the model; the result tells the exit commands whether to close.
    syncFromModel();
    return ok;
}

void Tekle_frm::syncFromModel()
{
    // While this is set, the handlers for portion toggles and extra ticks ignore the signals
    // raised by filling the widgets, so nothing is written back into the model.
    m_syncing = true;
    setWindowTitle(m_model.caption.isEmpty() ? QStringLiteral("Ürün Ekle") : m_model.caption);
    edt_grup->setText(m_model.edt_grup);
    edt_urun->setText(m_model.edt_urun);
    fiy->setText(m_model.fiy);
    pnlSonuc->setText(m_model.pnlSonuc);
    // Text is set only when it differs, so a field already matching the model keeps its cursor
    // while the operator or a scanner types.
    if (h_kod->text() != m_model.h_kod)
        h_kod->setText(m_model.h_kod);
    h_adet->setText(m_model.h_adet);
    tarih->setDate(m_model.tarih);
    tektek->setChecked(m_model.tektek);
    teraziaktf->setChecked(m_model.teraziaktf);
    switch (m_model.portion) {
    case Portion::T:
        b15t->setChecked(true);
        break;
    case Portion::D:
        b15d->setChecked(true);
        break;
    case Portion::Bucuk:
        b15->setChecked(true);
        break;
    case Portion::A:
        az->setChecked(true);
        break;
    }
    syncQueue();
    syncExtras();
    // Page 1 of the tool box is the extras list, page 0 the queued lines.
    AdvNavBar1->setCurrentIndex(m_model.panel == OrderEntryModel::Panel::UrunExtra ? 1 : 0);
    m_syncing = false;
}

// Not called from syncFromModel, so product tiles change only on showing and after a group touch;
// firstPage goes back to the first page of the new list.
void Tekle_frm::syncProducts()
{
    QList<TileList::Tile> tiles;
    for (const ProductTile &p : std::as_const(m_model.products))
        tiles << TileList::Tile{p.ADI, p.SFIYAT, p.KODU, p.hint};
    AdvSmoothTileList1->setColumns(m_model.productColumns);
    AdvSmoothTileList1->setTiles(tiles);
    AdvSmoothTileList1->firstPage();
}

void Tekle_frm::syncQueue()
{
    cxGrid1->setRowCount(int(m_model.eklenenler.size()));
    for (int i = 0; i < m_model.eklenenler.size(); ++i) {
        const QueueRow &r = m_model.eklenenler.at(i);
        cxGrid1->setItem(i, 0, readOnlyCell(r.ReceteAdi));
        cxGrid1->setItem(i, 1, readOnlyCell(r.ozellik));
        cxGrid1->setItem(i, 2, readOnlyCell(numberText(r.adet)));
        cxGrid1->setItem(i, 3, readOnlyCell(numberText(r.total)));
    }
    // The widths of the quantity and amount columns are fitted to their contents.
    fitColumns(cxGrid1, {2, 3});
}

void Tekle_frm::syncExtras()
{
    // Blocks cellChanged while the rows are rebuilt, so filling the ticks is not taken for a
    // touch.
    QSignalBlocker block(cxGrid2);
    cxGrid2->setRowCount(int(m_model.sannal.size()));
    for (int i = 0; i < m_model.sannal.size(); ++i) {
        const ExtraRow &x = m_model.sannal.at(i);
        cxGrid2->setItem(i, 0, readOnlyCell(x.detay));
        cxGrid2->setItem(i, 1, readOnlyCell(numberText(x.fyt)));
        auto *tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(x.secc ? Qt::Checked : Qt::Unchecked);
        cxGrid2->setItem(i, 2, tick);
    }
    cxGrid2->resizeRowsToContents();
}

void Tekle_frm::cxGrid2Changed(int row, int column)
{
    // Rows outside the model's extras list are ignored, and so are changes raised while syncing.
    if (m_syncing || column != 2 || row < 0 || row >= m_model.sannal.size())
        return;
    // Written straight into the model without guarded or a sync: the tick already shows the new
    // value.
    m_model.sannal[row].secc = cxGrid2->item(row, 2)->checkState() == Qt::Checked;
}

void Tekle_frm::portionToggled()
{
    if (m_syncing)
        return;
    // Any button other than D, 1.5 or A counts as T.
    if (b15d->isChecked())
        m_model.portion = Portion::D;
    else if (b15->isChecked())
        m_model.portion = Portion::Bucuk;
    else if (az->isChecked())
        m_model.portion = Portion::A;
    else
        m_model.portion = Portion::T;
}

void Tekle_frm::AdvSmoothTileList2TileClick(int index)
{
    if (index < 0 || index >= m_model.groups.size())
        return;
    // Captured by value, so the step keeps its group name even if it refills the model's group
    // list.
    const QString grup = m_model.groups.at(index).GRUP;
    guarded([this, grup] { m_model.groupClick(grup); });
    // A group touch changes the product list, so the product tiles are rebuilt here.
    syncProducts();
    h_kod->setFocus();
}

void Tekle_frm::AdvSmoothTileList1TileClick(int index)
{
    if (index < 0 || index >= m_model.products.size())
        return;
    // The tile is copied for the same reason as the group name.
    const ProductTile tile = m_model.products.at(index);
    guarded([this, tile] { m_model.productClick(tile); });
    h_kod->setFocus();
}

void Tekle_frm::AdvSmoothTileList1TileDblClick(int index)
{
    if (index < 0 || index >= m_model.products.size())
        return;
    const ProductTile tile = m_model.products.at(index);
    guarded([this, tile] { m_model.productDoubleClick(tile); });
    h_kod->setFocus();
}

void Tekle_frm::btnBirClick()
{
    auto *b = qobject_cast<QPushButton *>(sender());
    if (!b)
        return;
    // The language file may caption the point key ","; it stays the point key.
    m_model.keyClick(b->text(), KeypadEntry::keyNamed(b->objectName()) == KeypadEntry::Key::Point);
    syncFromModel();
}

// Not guarded: the model step runs directly and the widgets are synced after.
void Tekle_frm::pnlSonucClick()
{
    m_model.pnlSonucClick();
    syncFromModel();
}

void Tekle_frm::btnBtnEkleClick()
{
    guarded([this] { m_model.btnBtnEkleClick(); });
    h_kod->setFocus();
}

void Tekle_frm::btn3Click()
{
    guarded([this] { m_model.btn3Click(); });
    h_kod->setFocus();
}

void Tekle_frm::btn1Click()
{
    guarded([this] { m_model.btn1Click(); });
    h_kod->setFocus();
}

void Tekle_frm::btnZayiClick()
{
    guarded([this] { m_model.btnZayiClick(); });
    h_kod->setFocus();
}

void Tekle_frm::btnGonderClick()
{
    // A failing step keeps the dialog open, so the table stays in order entry.
    if (guarded([this] { m_model.btnGonderClick(); }))
        accept();
}

void Tekle_frm::btnKaydetClick()
{
    if (guarded([this] { m_model.btnKaydetClick(); }))
        accept();
}

void Tekle_frm::btnBekletClick()
{
    if (guarded([this] { m_model.btnBekletClick(); }))
        accept();
}

void Tekle_frm::cxGrid1DBTableView1DblClick(int row)
{
    if (row < 0 || row >= m_model.eklenenler.size())
        return;
    // The queued line is identified by its id, not by its row, when handed to the model.
    const qint64 id = m_model.eklenenler.at(row).QT_ID;
    guarded([this, id] { m_model.cxGrid1DBTableView1DblClick(id); });
    h_kod->setFocus();
}

bool Tekle_frm::h_kodKeyDown(int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // The key is filtered before the field handles it, so the text copied here does not yet hold
    // this key.
    m_model.h_kod = h_kod->text();
    bool consumed = false;
    guarded([this, enter, &consumed] { consumed = m_model.h_kodKeyDown(enter); });
    h_kod->setFocus();
    // Enter is always swallowed, even when the model leaves it, so the field and the dialog never
    // act on it; other keys are swallowed only when the model says so.
    return consumed || enter;
}

void Tekle_frm::h_kodClick()
{
    // Touching the code field does nothing unless the scale is active in the model.
    if (!m_model.teraziaktf)
        return;
    guarded([this] { m_model.h_kodClick(); });
    h_kod->setFocus();
}

bool Tekle_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == h_kod) {
        if (event->type() == QEvent::KeyPress)
            return h_kodKeyDown(static_cast<QKeyEvent *>(event)->key());
        // Not consumed, so the field still takes focus and places its cursor.
        if (event->type() == QEvent::MouseButtonPress)
            h_kodClick();
    } else if (watched == pnlSonuc && event->type() == QEvent::KeyPress) {
        return pnlSonucKeyPress(static_cast<QKeyEvent *>(event));
    } else if (watched == lblBarkod && event->type() == QEvent::MouseButtonPress) {
        m_model.lblBarkodClick();
        syncFromModel();
        h_kod->setFocus();
        // Consumed, so the label gets nothing further from this press.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool Tekle_frm::pnlSonucKeyPress(QKeyEvent *event)
{
    // Enter adds the line, Escape runs the quantity button's click and hands the keyboard back to
    // the code field, and Backspace removes from the quantity; all three are consumed.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnBtnEkleClick();
        return true;
    case Qt::Key_Escape:
        pnlSonucClick();
        h_kod->setFocus();
        return true;
    case Qt::Key_Backspace:
        m_model.quantityBackspace();
        syncFromModel();
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // Tab, arrows and the like type nothing: they move on as usual.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // Whitespace-only text, such as a space, is consumed but types nothing; "5" reaches the model
    // as typeQuantity("5").
    if (!text.trimmed().isEmpty())
        guarded([&] { m_model.typeQuantity(text); });
    return true;
}

void Tekle_frm::showOptions(const OptionsRequest &request, OptionsState &state)
{
    // An options window set from outside is used first; otherwise one is created once, owned by
    // this dialog, and reused on later calls.
    Toz_ekle_frm *window = m_options;
    if (!window) {
        if (!m_ownOptions) {
            m_ownOptions = std::make_unique<Toz_ekle_frm>(this);
            m_ownOptions->setSession(m_model.session());
        }
        window = m_ownOptions.get();
    }
    // A window set from outside may still lack a session, so it is given the model's before it
    // runs.
    if (!window->session())
        window->setSession(m_model.session());
    window->run(request, state);
}

} // namespace jux
