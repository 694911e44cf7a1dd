// The main screen's map and hall list: the halls and favourite products on
// the left, the table map, and what a touch on either does.
#include "mainscreen/anamenu_frm.h"

#include "core/session/session.h"
#include "mainscreen/table_map.h"
#include "mainscreen/table_map_view.h"
#include "mainscreen/table_selection.h"
#include "widgets/touch_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBox>
#include <QVBoxLayout>

namespace jux {

void Tanamenu_frm::buildMapPlace()
{
    AdvNavBar2 = new QToolBox(this);
    AdvNavBar2->setObjectName(QStringLiteral("AdvNavBar2"));
    AdvNavBar2->setFixedWidth(170);
    salonlar = new QWidget;
    salonlar->setObjectName(QStringLiteral("salonlar"));
    salonliste = new QListWidget(salonlar);
    salonliste->setObjectName(QStringLiteral("salonliste"));
    QFont listFont = salonliste->font();
    listFont.setPointSize(14);
    salonliste->setFont(listFont);
    // Rows a fingertip can hit; typed keys go nowhere (they would pick a
    // hall by its first letter).
    salonliste->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 40px; }"));
    salonliste->installEventFilter(this);
    auto *hallLayout = new QVBoxLayout(salonlar);
    hallLayout->setContentsMargins(0, 0, 0, 0);
    hallLayout->addWidget(salonliste);
    cokurunler = new QWidget;
    cokurunler->setObjectName(QStringLiteral("cokurunler"));
    DBAdvCardList1 = new QListWidget(cokurunler);
    DBAdvCardList1->setObjectName(QStringLiteral("DBAdvCardList1"));
    DBAdvCardList1->setFont(listFont);
    DBAdvCardList1->setWordWrap(true);
    DBAdvCardList1->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 40px; }"));
    auto *cardLayout = new QVBoxLayout(cokurunler);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->addWidget(DBAdvCardList1);
    connect(DBAdvCardList1, &QListWidget::itemClicked, this, [this] { DBAdvCardList1Click(); });
    AdvNavBar2->addItem(salonlar, QStringLiteral("POS"));
    AdvNavBar2->addItem(cokurunler, QStringLiteral("HIZLI SATIŞ"));
    touchPageButtons(AdvNavBar2);
    connect(salonliste, &QListWidget::itemSelectionChanged, this, &Tanamenu_frm::salonlisteSelectItem);

    auto *mapScroll = new QScrollArea(this);
    mapScroll->setObjectName(QStringLiteral("masalar"));
    mapScroll->setMinimumSize(360, 240);
    // The cells share the map's width; a hall wider than the screen can
    // still be scrolled to its last column.
    mapScroll->setWidgetResizable(true);
    grid = new TableMapView;
    mapScroll->setWidget(grid);
    masalar = mapScroll;
    connect(grid, &TableMapView::cellClicked, this, &Tanamenu_frm::gridClickCell);
    connect(grid, &TableMapView::cellDoubleClicked, this, &Tanamenu_frm::gridDblClickCell);
}

bool Tanamenu_frm::eventFilter(QObject *watched, QEvent *event)
{
    // salonlisteKeyPress: every key typed in the hall list is discarded.
    if (keyForThisWindow(watched, event))
        FormKeyPress(static_cast<QKeyEvent *>(event));
    if (watched == salonliste && event->type() == QEvent::KeyPress)
        return true;
    return QDialog::eventFilter(watched, event);
}

void Tanamenu_frm::sayfa()
{
    // The period counts from the end of a rebuild: off while it runs, on
    // after, also when the rebuild fails half way.
    tmr->stop();
    const auto restart = qScopeGuard([this] { tmr->start(); });
    m_session.ctx.tarih = m_session.clock->today();
    syncContextToControls();
    grid->setMap(sayfaModel(m_session.db(), m_session.ctx.pos_ed, m_session.ctx.edtkolon, m_session.clock->now()));
}

void Tanamenu_frm::showDetayPages()
{
    AdvOfficePager1->setCurrentIndex(0);
    AdvOfficePager2->setCurrentIndex(0);
}

void Tanamenu_frm::gridClickCell(const QString &code)
{
    showDetayPages();
    guarded([&] {
        TransferOutcome transfer = TransferOutcome::Pending;
        const TableClick result = jux::gridClickCell(m_session, code, &transfer);
        if (result == TableClick::Transfer) {
            transferClicked(transfer);
        } else if (result == TableClick::Loaded) {
            showPanel();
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
        // The map stands still while order entry is open; leaving it
        // rebuilds the map, which starts the timer again.
        if (jux::gridDblClickCell(m_session, [this] { tmr->stop(); }) != TableClick::OrderEntry)
            return;
        masa_yenile();
    });
}

void Tanamenu_frm::AdvSmoothToggleButton1Click()
{
    if (!tableChosen())
        return;
    // "Ekle": order entry for the chosen table without the map.
    guarded([&] {
        const TableClick result = jux::AdvSmoothToggleButton1Click(m_session, [this] {
            tmr->stop();
            setPaymentButtons(false);
        });
        if (result == TableClick::OrderEntry)
            masa_yenile();
    });
}

void Tanamenu_frm::salonlisteSelectItem()
{
    QListWidgetItem *item = salonliste->currentItem();
    if (!item)
        return;
    guarded([&] {
        // The new hall's map is on the screen while its password is asked.
        jux::salonlisteSelectItem(m_session, item->text(), [this] {
            showPanel();
            sayfa();
        });
        showPanel();
        sayfa();
    });
}

void Tanamenu_frm::masabotClick()
{
    if (!tableChosen())
        return;
    guarded([&] {
        if (jux::masabotClick(m_session))
            sayfa();
    });
}

} // namespace jux
