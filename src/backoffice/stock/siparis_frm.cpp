/*
 * Builds the branch order window: group cards filter the item cards, and touching an item card
 * rebinds the Q_KALANS grid to that item's code, asks for a quantity and appends a BasketRow from
 * basketRowFor to the in-memory basket. showBasket copies the basket into the standard item model
 * behind the "Yeni Sipariş" grid. "Onayla" hands the whole basket to confirmOrder, and only when
 * that succeeds empties it and reloads the "Tüm Liste" grid over Q_ORDER_DETAY. setSession creates
 * both database models, and every database step runs inside guarded with the session's prompts.
 */
#include "backoffice/stock/siparis_frm.h"

#include "core/db/query.h"
#include "core/session/session.h"
#include "domain/dikkat.h"
#include "widgets/bound_query_model.h"
#include "widgets/bound_table_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_lookup.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "widgets/window_close.h"
#include "widgets/window_guard.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

const QSize kSize(1000, 740);
// Each card keeps its code under this role, apart from its caption: a group card stores the group
// name, an item card stores KODU while showing ADI.
constexpr int kCodeRole = Qt::UserRole;

// An icon-mode list whose cards sit in a fixed 128x56 grid, wrap onto new rows and are laid out
// again when the list is resized.
QListWidget *cardList(const QString &name, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(name);
    l->setViewMode(QListView::IconMode);
    l->setMovement(QListView::Static);
    l->setResizeMode(QListView::Adjust);
    l->setWrapping(true);
    l->setUniformItemSizes(true);
    l->setWordWrap(true);
    l->setGridSize(QSize(128, 56));
    l->setSpacing(4);
    return l;
}

// The item is created with the list as parent, which appends it; its 120x48 size hint fits inside
// the list's 128x56 grid cell.
QListWidgetItem *card(QListWidget *list, const QString &caption, const QString &code)
{
    auto *item = new QListWidgetItem(caption, list);
    item->setData(kCodeRole, code);
    item->setSizeHint(QSize(120, 48));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

Tsiparis_frm::Tsiparis_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("siparis_frm"),
                       {.placement = WindowPlacement::Fitted, .size = kSize, .langFile = false}, parent)
{
    setWindowTitle(QStringLiteral("Sipariş Girişi"));

    gruplar = cardList(QStringLiteral("gruplar"), this);
    urunler = cardList(QStringLiteral("urunler"), this);
    // The handlers receive only the stored code, plus the caption for items, so they never hold on
    // to a QListWidgetItem.
    connect(gruplar, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { groupClicked(item->data(kCodeRole).toString()); });
    connect(urunler, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { itemClicked(item->data(kCodeRole).toString(), item->text()); });

    kalan = new GridPanel(QStringLiteral("cxGrid3"), this);
    kalan->grid()->setColumns({
        GridColumn::text(QStringLiteral("department"), QStringLiteral("Department")),
        GridColumn::number(QStringLiteral("giren"), QStringLiteral("Giren"), QStringLiteral("#,##0.###")),
        GridColumn::number(QStringLiteral("cikan"), QStringLiteral("Çıkan"), QStringLiteral("#,##0.###")),
        GridColumn::number(QStringLiteral("zayi"), QStringLiteral("zayi"), QStringLiteral("#,##0.###")),
        GridColumn::number(QStringLiteral("kalan"), QStringLiteral("Kalan"), QStringLiteral("#,##0.###")),
        GridColumn::text(QStringLiteral("BIRIM"), QStringLiteral("Birim")),
    });

    sepet = new GridPanel(QStringLiteral("cxGrid4"), this);
    sepet->grid()->setColumns({
        GridColumn::date(QStringLiteral("tarih"), QStringLiteral("Tarih")),
        GridColumn::text(QStringLiteral("ADI"), QStringLiteral("Stok")),
        GridColumn::text(QStringLiteral("BIRIM"), QStringLiteral("Birim")),
        GridColumn::number(QStringLiteral("BIRIMAGR"), QStringLiteral("B.Miktar"), QStringLiteral("#,##0.###")),
        GridColumn::number(QStringLiteral("ADET"), QStringLiteral("Adet"), QStringLiteral("#,##0.###")),
    });
    // The header labels are the same field names the sepet columns were declared with, in the same
    // order.
    m_sepet = new QStandardItemModel(0, 5, this);
    m_sepet->setHorizontalHeaderLabels({QStringLiteral("tarih"), QStringLiteral("ADI"), QStringLiteral("BIRIM"),
                                        QStringLiteral("BIRIMAGR"), QStringLiteral("ADET")});
    sepet->grid()->setSource(m_sepet);

    liste = new GridPanel(QStringLiteral("cxGrid5"), this);
    liste->grid()->setColumns({
        GridColumn::date(QStringLiteral("SIPTAR"), QStringLiteral("Tarih")),
        GridColumn::text(QStringLiteral("ADI"), QStringLiteral("Ürün Adı")),
        GridColumn::number(QStringLiteral("BIRIMMIK"), QStringLiteral("Adet"), QStringLiteral("#,##0.###")).editing(),
        GridColumn::text(QStringLiteral("BIRIM"), QStringLiteral("Birim"))
            .editing()
            .choices(GridLookup::query(QStringLiteral("SELECT Olcu FROM Q_Birims ORDER BY Olcu"), QStringLiteral("Olcu"))),
        GridColumn::number(QStringLiteral("BIRIMAGR"), QStringLiteral("B.Miktar"), QStringLiteral("#,##0.###")).editing(),
    });
    // Rows of the order list are keyed by ORDER_ID, the same field setSession orders Q_ORDER_DETAY
    // by.
    liste->grid()->setKeyField(QStringLiteral("ORDER_ID"));

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->addTab(sepet, QStringLiteral("Yeni Sipariş"));
    cxPageControl1->addTab(liste, QStringLiteral("Tüm Liste"));

    btnOnayla = new TouchButton(QStringLiteral("Onayla"), this);
    btnOnayla->setObjectName(QStringLiteral("btnOnayla"));
    btnOnayla->setAutoDefault(false);
    btnOnayla->setMinimumWidth(120);
    btnKapat = closeButton(this);
    connect(btnOnayla, &QPushButton::clicked, this, &Tsiparis_frm::btnOnaylaClick);

    auto *cards = new QVBoxLayout;
    cards->addWidget(gruplar, 1);
    cards->addWidget(urunler, 2);
    auto *right = new QVBoxLayout;
    right->addWidget(kalan, 1);
    right->addWidget(cxPageControl1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOnayla);
    buttons->addWidget(btnKapat);
    right->addLayout(buttons);
    auto *all = new QHBoxLayout(this);
    all->addLayout(cards, 1);
    all->addLayout(right, 1);
    // Only the order list is handed to cancelOnClose; it is the only grid here with editable
    // columns.
    cancelOnClose({liste->grid()});
}

void Tsiparis_frm::setSession(Session *session)
{
    m_session = session;
    // Without a session or its data connection no model is created, so m_kalan and m_liste stay
    // null.
    if (!session || !session->data)
        return;
    m_kalan = new BoundQueryModel(*session->data, this);
    // The :k bind is a placeholder: FormShow resets it and itemClicked sets it to the touched
    // item's KODU.
    m_kalan->setStatement(QStringLiteral("SELECT * FROM Q_KALANS WHERE StokKodu = :k ORDER BY department"),
                          {{QStringLiteral("k"), QString()}});
    kalan->grid()->setSource(m_kalan);
    kalan->grid()->setPrompts(session->prompts);

    m_liste = new BoundTableModel(*session->data, QStringLiteral("Q_ORDER_DETAY"), this);
    m_liste->setOrder(QStringLiteral("ORDER_ID"));
    liste->grid()->setSource(m_liste);
    liste->grid()->setPrompts(session->prompts);
    sepet->grid()->setPrompts(session->prompts);
}

void Tsiparis_frm::FormClose()
{
    // The null check covers a window whose setSession never built the model; clearing drops the
    // last item's stock rows.
    if (m_kalan)
        m_kalan->clear();
}

void Tsiparis_frm::FormShow()
{
    // The basket is emptied on every show, before the session check, so unconfirmed lines from an
    // earlier opening are always dropped.
    m_basket.clear();
    showBasket();
    gruplar->clear();
    urunler->clear();
    if (!m_session)
        return;
    guarded(this, m_session->prompts, [this] {
        Query q(m_session->db(), QStringLiteral("SELECT Grup FROM Q_Grups WHERE STOK = 1 ORDER BY Grup"));
        q.exec();
        // Caption and code are both the group name, which fillItems binds to GRUP.
        while (q.next())
            card(gruplar, q.text(QStringLiteral("Grup")), q.text(QStringLiteral("Grup")));
        // An empty group selects every stock item, so the item cards are filled before any group
        // is touched.
        fillItems(QString());
        m_kalan->setBinds({{QStringLiteral("k"), QString()}});
        kalan->grid()->reload();
        liste->grid()->reload();
    });
}

void Tsiparis_frm::fillItems(const QString &grup)
{
    urunler->clear();
    // No group chosen yet: every stock item.
    Query q(m_session->db(), grup.isEmpty()
                                 ? QStringLiteral("SELECT KODU, ADI FROM Q_ITEMS WHERE STOK = 1 OR MALZ = 1 ORDER BY ADI, KODU")
                                 : QStringLiteral("SELECT KODU, ADI FROM Q_ITEMS WHERE (STOK = 1 OR MALZ = 1) AND GRUP = :g "
                                                  "ORDER BY ADI, KODU"));
    // The :g parameter exists only in the filtered statement, so it is bound only then.
    if (!grup.isEmpty())
        q.bind(QStringLiteral("g"), grup);
    q.exec();
    while (q.next())
        card(urunler, q.text(QStringLiteral("ADI")), q.text(QStringLiteral("KODU")));
}

void Tsiparis_frm::groupClicked(const QString &grup)
{
    if (m_session)
        guarded(this, m_session->prompts, [this, grup] { fillItems(grup); });
}

void Tsiparis_frm::itemClicked(const QString &kodu, const QString &adi)
{
    if (!m_session)
        return;
    // The item's stock is shown first; if that read fails, no quantity is asked.
    const bool read = guarded(this, m_session->prompts, [this, kodu] {
        m_kalan->setBinds({{QStringLiteral("k"), kodu}});
        kalan->grid()->reload();
    });
    if (!read)
        return;
    TaskDialog ask = dikkatInput(QStringLiteral("Miktar Giriniz"));
    ask.title = adi;
    QString typed;
    // A cancelled dialog leaves the basket unchanged.
    if (!m_session->prompts->inputText(ask, &typed))
        return;
    double adet = 0;
    switch (readOrderQuantity(typed, &adet)) {
    // Text that is blank after trimming counts as nothing typed and returns without a message; any
    // other non-number gets the refusal text.
    case QuantityAnswer::NotANumber:
        if (!typed.trimmed().isEmpty())
            m_session->prompts->message(orderQuantityRefusal(typed));
        return;
    case QuantityAnswer::NotPositive:
        m_session->prompts->message(quantityWrongText());
        return;
    case QuantityAnswer::Accepted:
        break;
    }
    guarded(this, m_session->prompts, [this, kodu, adet] {
        BasketRow row;
        // The row is dated with the session clock's today; when basketRowFor returns false the
        // basket and grid stay as they were.
        if (basketRowFor(m_session->db(), kodu, m_session->clock->today(), adet, &row)) {
            m_basket.append(row);
            showBasket();
        }
    });
}

void Tsiparis_frm::showBasket()
{
    // The model is rebuilt from m_basket on every call, so it always holds exactly one row per
    // basket line, in basket order.
    m_sepet->setRowCount(0);
    for (const BasketRow &r : std::as_const(m_basket)) {
        QList<QStandardItem *> cells;
        cells << new QStandardItem(r.tarih.toString(Qt::ISODate)) << new QStandardItem(r.adi) << new QStandardItem(r.birim);
        auto *agr = new QStandardItem;
        // The quantities go in as numbers under EditRole rather than as text, for the grid's
        // number columns.
        agr->setData(r.birimagr, Qt::EditRole);
        auto *adet = new QStandardItem;
        adet->setData(r.adet, Qt::EditRole);
        cells << agr << adet;
        m_sepet->appendRow(cells);
    }
}

void Tsiparis_frm::btnOnaylaClick()
{
    if (!m_session)
        return;
    // The basket is emptied only after confirmOrder succeeds; after a failure it stays for another
    // try.
    const bool written = guarded(this, m_session->prompts, [this] { confirmOrder(m_session->db(), m_basket); });
    if (!written)
        return;
    m_basket.clear();
    showBasket();
    // The reload has its own guard, so a failed reload does not bring back the basket of an order
    // already written.
    guarded(this, m_session->prompts, [this] { liste->grid()->reload(); });
}

} // namespace jux
