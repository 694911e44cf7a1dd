// The main screen's panel of the current table: its lines and figures, and
// the commands that work on its lines (send, repeat, favourites, order
// entry's effects).
#include "mainscreen/anamenu_frm.h"

#include "core/session/session.h"
#include "core/text/formats.h"
#include "domain/table_load.h"
#include "mainscreen/favourites.h"
#include "mainscreen/kitchen_send.h"
#include "mainscreen/repeat_line.h"
#include "orders/ekle_frm.h"
#include "widgets/touch_button.h"
#include "widgets/touch_table.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace jux {

namespace {

// The panel's width on a 1024 pixel screen; a wider one gives it a third.
constexpr int kPanelWidth = 340;
// resizeEvent clamps width()/3 between 340 and this value. For example, 1024/3 gives 341, 1280/3
// gives 426, and 1920/3 = 640 is held at 460.
constexpr int kWidestPanel = 460;

// Whole values show no decimals and any other value shows two, so 3 shows as "3" and 2.5 with two
// decimals.
QString number(double v)
{
    return Formats::number(v, v == std::trunc(v) ? 0 : 2);
}

} // namespace

// Builds the current table's panel: a three-tab pager (Detay for the lines, Toplam for the grouped
// lines, and an empty Extra page), the Masa Notu and Ilave buttons, and the Yazdırma box. It
// starts at kPanelWidth until resizeEvent widens it.
void Tanamenu_frm::buildPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlMasa"));
    panel->setFixedWidth(kPanelWidth);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);

    AdvOfficePager1 = new QTabWidget(panel);
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    grdSatirlar = touchTable("grdSatirlar", {QStringLiteral("Ürün Adı"), QStringLiteral("Extra"), QStringLiteral("Ad."),
                                           QStringLiteral("Toplam"), QStringLiteral("Saat"), QStringLiteral("SND"),
                                           QStringLiteral("Pers.")},
                           panel);
    // Column 5 (SND) holds the sent flag as "1" or "0". showPanel still fills it, but it is not
    // shown.
    grdSatirlar->setColumnHidden(5, true);
    auto *toplamPage = new QWidget;
    toplamPage->setObjectName(QStringLiteral("pgToplam"));
    grdToplam = touchTable("grdToplam", {QStringLiteral("Ürün Adı"), QStringLiteral("Ad."), QStringLiteral("Toplam"),
                                       QStringLiteral("Maliyet")},
                         toplamPage);
    auto *toplamLayout = new QVBoxLayout(toplamPage);
    toplamLayout->setContentsMargins(0, 0, 0, 0);
    toplamLayout->addWidget(grdToplam);
    auto *extraPage = new QWidget;
    extraPage->setObjectName(QStringLiteral("pgExtra"));
    AdvOfficePager1->addTab(grdSatirlar, QStringLiteral("Detay"));
    AdvOfficePager1->addTab(toplamPage, QStringLiteral("Toplam"));
    AdvOfficePager1->addTab(extraPage, QStringLiteral("Extra"));
    // Only the Toplam and Extra pages go into m_governed, under their object names; the Detay grid
    // does not.
    m_governed.insert(toplamPage->objectName(), toplamPage);
    m_governed.insert(extraPage->objectName(), extraPage);
    v->addWidget(AdvOfficePager1, 1);

    auto *commands = new QHBoxLayout;
    auto *masabot = new TouchButton(QStringLiteral("Masa Notu"), panel);
    masabot->setObjectName(QStringLiteral("masabot"));
    auto *ilave = new TouchButton(QStringLiteral("Ilave"), panel);
    ilave->setObjectName(QStringLiteral("btnlave"));
    // Both buttons take no focus and are never default buttons. They are registered in m_buttons
    // by object name, so Ilave is found as "btnlave".
    for (QPushButton *b : {static_cast<QPushButton *>(masabot), static_cast<QPushButton *>(ilave)}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(48);
        m_buttons.insert(b->objectName(), b);
        commands->addWidget(b);
    }
    connect(masabot, &QPushButton::clicked, this, &Tanamenu_frm::masabotClick);
    connect(ilave, &QPushButton::clicked, this, &Tanamenu_frm::btnlaveClick);
    v->addLayout(commands);

    yazdirma = new QCheckBox(QStringLiteral("Yazdırma"), panel);
    yazdirma->setObjectName(QStringLiteral("yazdirma"));
    yazdirma->setMinimumHeight(40);
    // The box writes straight into the session context, and btnFisClick reads ctx.yazdirma to mark
    // the bill printed without printing it.
    connect(yazdirma, &QCheckBox::toggled, this, [this](bool on) { m_session.ctx.yazdirma = on; });
    v->addWidget(yazdirma);
}

void Tanamenu_frm::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, so width() already holds the new size.
    QDialog::resizeEvent(event);
    // Long names and large amounts need the room more than the map, whose
    // columns stay in reach by scrolling.
    AdvOfficePager1->parentWidget()->setFixedWidth(qBound(kPanelWidth, width() / 3, kWidestPanel));
}

// Copies each context field into its control. Money goes through Formats::money and counts and
// ratios through number(). A bill number or edturun of 0 shows as an empty field rather than "0".
void Tanamenu_frm::syncContextToControls()
{
    const WorkingContext &c = m_session.ctx;
    pos_ed->setText(c.pos_ed);
    masano->setText(c.masano);
    cash_ed->setText(c.cash_ed);
    cari_ed->setText(c.cari_ed);
    adi_ed->setText(c.adi_ed ? QString::number(c.adi_ed) : QString());
    toplam_ed->setText(Formats::money(c.toplam_ed));
    kuv_ed->setText(number(c.kuv_ed));
    ind_ed->setText(Formats::money(c.ind_ed));
    indoran_ed->setText(number(c.indoran_ed));
    servis_ed->setText(number(c.servis_ed));
    servis_yuz->setText(Formats::money(c.servis_yuz));
    ser_man->setText(Formats::money(c.ser_man));
    ktp->setText(Formats::money(c.ktp));
    kuvtut_ed->setText(Formats::money(c.kuvtut_ed));
    garson->setText(c.garson);
    garsoncuk->setText(c.garsoncuk);
    saat->setText(c.saat);
    zaman->setText(c.zaman);
    onizlebl->setText(Formats::money(c.onizlebl));
    oyunekle->setText(QString::number(c.oyunekle));
    edtkolon->setText(QString::number(c.edtkolon));
    edtodemetipi1->setText(c.edtodemetipi1);
    edtmasa->setText(c.edtmasa);
    edtsalon->setText(c.edtsalon);
    edtumasa->setText(c.edtumasa);
    edtpos->setText(c.edtpos);
    edturun->setText(c.edturun ? QString::number(c.edturun) : QString());
    lblpcadi->setText(c.lblpcadi);
    islemyapan->setText(c.islemyapan);
}

// jux::masa_yenile fills the context from the database first, because showPanel only paints what
// the context already holds; sayfa then runs last.
void Tanamenu_frm::masa_yenile()
{
    jux::masa_yenile(m_session);
    showPanel();
    sayfa();
}

// Repaints from the context alone and reads nothing from the database.
void Tanamenu_frm::showPanel()
{
    const WorkingContext &c = m_session.ctx;
    syncContextToControls();

    // Setting the row count first drops the previous table's extra rows.
    grdSatirlar->setRowCount(int(c.masadetay.size()));
    const QColor unsent(0, 255, 0);
    for (int r = 0; r < c.masadetay.size(); ++r) {
        const OrderLine &l = c.masadetay.at(r);
        // Only hours and minutes of the order time are shown, e.g. "14:35:20" becomes "14:35".
        const QStringList cells = {l.ReceteAdi, l.ozellik, number(l.adet), Formats::money(l.total),
                                   l.sip_time.left(5), l.yaz ? QStringLiteral("1") : QStringLiteral("0"), l.waiter};
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells.at(col));
            // Lines not yet sent to the kitchen stand out.
            if (!l.yaz)
                item->setBackground(unsent);
            grdSatirlar->setItem(r, col, item);
        }
    }
    // The product's name gets the room the amounts leave; options and
    // waiter wrap between their words.
    fitColumns(grdSatirlar, {2, 3, 4});
    double cost = 0;
    // One row more than the groups, for the cost total. With 4 groups the grid has 5 rows, and row
    // 4 holds only column 3, the sum of every group's mal.
    grdToplam->setRowCount(int(c.detaytop.size()) + 1);
    for (int r = 0; r < c.detaytop.size(); ++r) {
        const OrderLineGroup &g = c.detaytop.at(r);
        grdToplam->setItem(r, 0, new QTableWidgetItem(g.ReceteAdi));
        grdToplam->setItem(r, 1, new QTableWidgetItem(number(g.adet)));
        grdToplam->setItem(r, 2, new QTableWidgetItem(Formats::money(g.total)));
        grdToplam->setItem(r, 3, new QTableWidgetItem(Formats::money(g.mal)));
        cost += g.mal;
    }
    grdToplam->setItem(int(c.detaytop.size()), 3, new QTableWidgetItem(Formats::money(cost)));
    fitColumns(grdToplam, {1, 2, 3});

    // Without button state from the context, the send, bill and payment buttons keep whatever
    // state they had.
    if (c.butonlar) {
        m_buttons.value(QStringLiteral("btnGonder"))->setEnabled(c.butonlar->btnGonder);
        m_buttons.value(QStringLiteral("btnFis"))->setEnabled(c.butonlar->btnFis);
        setPaymentButtons(c.butonlar->odeme);
    }
}

// The three payment buttons switch together: Hesap Kes, btn1 and the quick-payment button.
void Tanamenu_frm::setPaymentButtons(bool enabled)
{
    for (const char *pay : {"btnHesapKes", "btn1", "btncokhizli"})
        m_buttons.value(QString::fromLatin1(pay))->setEnabled(enabled);
}

// The list rows follow m_favourites' order, which DBAdvCardList1Click relies on to map a row back
// to its product.
void Tanamenu_frm::fillFavourites()
{
    DBAdvCardList1->clear();
    m_favourites = readFavourites(m_session.db());
    for (const FavouriteProduct &f : std::as_const(m_favourites))
        new QListWidgetItem(f.ADI, DBAdvCardList1);
}

// Lets the order-entry window drive this screen. Its paymentButtons hook switches only btnHesapKes
// and btn1, not btncokhizli, and enableSend can only enable the send button.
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
        // showPanel resets the payment buttons from the context, so the refund case must disable
        // them afterwards or showPanel would undo it.
        showPanel();
        // A refund ticket went out: the bill must be printed again before payment.
        if (r.odemeKapat)
            setPaymentButtons(false);
        sayfa();
    });
}

void Tanamenu_frm::btnlaveClick()
{
    if (!tableChosen())
        return;
    // The line picked in the list, else the table's first line.
    const int picked = grdSatirlar->currentRow();
    // With nothing selected currentRow() is -1, so the first line is used. A table with no lines
    // then fails the size check below.
    const int row = picked >= 0 ? picked : 0;
    if (row >= m_session.ctx.masadetay.size())
        return;
    guarded([&] {
        jux::btnlaveClick(m_session, m_session.ctx.masadetay.at(row).QD_ID);
        // The added line only shows once the table is reloaded from the database.
        masa_yenile();
    });
}

void Tanamenu_frm::DBAdvCardList1Click()
{
    const int row = DBAdvCardList1->currentRow();
    // Rejects -1 when no card is selected, and any row past the list read by fillFavourites.
    if (row < 0 || row >= m_favourites.size())
        return;
    guarded([&] { DBAdvCardList1Click(m_favourites.at(row)); });
}

// Reloads the table after the product is added, so the panel and the map show the new line.
void Tanamenu_frm::DBAdvCardList1Click(const FavouriteProduct &card)
{
    jux::DBAdvCardList1Click(m_session, card);
    masa_yenile();
}

} // namespace jux
