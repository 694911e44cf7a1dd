#include "orders/hizlihesap_frm.h"

#include "core/session/session.h"
#include "core/text/formats.h"
#include "orders/tile_list.h"
#include "orders/touch_window.h"
#include "widgets/screen_placement.h"
#include "widgets/window_caption.h"
#include "widgets/window_guard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace jux {

namespace {
constexpr int kCardRows = 4;
constexpr int kCardColumns = 3;
} // namespace

Thizlihesap_frm::Thizlihesap_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("hizlihesap_frm"));
    outlineDialog(this);
    setWindowTitle(QStringLiteral("Payment"));

    DBAdvCardList1 = new TileList(kCardRows, this);
    DBAdvCardList1->setObjectName(QStringLiteral("DBAdvCardList1"));
    DBAdvCardList1->setColumns(kCardColumns);
    // Cards a cashier reads at arm's length and hits without looking twice;
    // the list makes its buttons itself, so they are styled as a kind.
    DBAdvCardList1->setStyleSheet(
        QStringLiteral("QPushButton { font-size: 22px; font-weight: bold; min-height: 96px; }"));
    connect(DBAdvCardList1, &TileList::tileClicked, this, &Thizlihesap_frm::DBAdvCardList1Click);

    btnKapat = touchButton(this, QStringLiteral("btnKapat"), QStringLiteral("Kapat"), QSize(160, 60), 20);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(btnKapat);
    auto *all = new QVBoxLayout(this);
    captionStrip = addWindowCaption(this, all);
    all->addWidget(DBAdvCardList1, 1);
    all->addLayout(commands);
    resize(680, 440);
}

void Thizlihesap_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
        centreOverParent(this);
    }
}

void Thizlihesap_frm::FormShow()
{
    m_sonuc = CloseResult{};
    m_types.clear();
    // What a touch on a card closes: the payable as the main screen shows it.
    if (m_session)
        captionStrip->setDetail(tableCaption(m_session->ctx.pos_ed, m_session->ctx.masano) + QStringLiteral("   Tutar: ")
                           + Formats::money(m_session->ctx.toplam_ed));
    if (m_session)
        guarded(this, m_session->prompts, [this] { m_types = readQuickPaymentTypes(m_session->db()); });
    QList<TileList::Tile> cards;
    for (const QuickPaymentType &t : std::as_const(m_types))
        cards.append({t.odemetipi, QString(), t.odemetipi, QString()});
    DBAdvCardList1->setTiles(cards);
    DBAdvCardList1->firstPage();
}

void Thizlihesap_frm::DBAdvCardList1Click(int index)
{
    // A second touch while the register prints this payment must not
    // start another.
    if (m_paying || !m_session || index < 0 || index >= m_types.size())
        return;
    m_paying = true;
    const QString odemetipi = m_types.at(index).odemetipi;
    const bool ran = guarded(this, m_session->prompts, [&] { m_sonuc = quickPay(*m_session, odemetipi); });
    m_paying = false;
    // A database error has been told and changed nothing: another card, or
    // "Kapat".
    if (!ran)
        return;
    switch (m_sonuc.outcome) {
    case CloseOutcome::Closed:
        accept();
        break;
    case CloseOutcome::RegisterRefused:
        // The register may take the next attempt, or another type.
        break;
    case CloseOutcome::Stopped:
        // The type is no longer offered: the cards as they are now.
        FormShow();
        break;
    default:
        // The table is no longer this bill (closed, changed or not
        // printed): the main screen shows it as it is now.
        reject();
        break;
    }
}

} // namespace jux
