/*
 * Shows the held items of the session's current table in a read-only grid and fires the selected
 * one with the "Marş" button. Each show that the program asks for centres the dialog, reloads
 * m_items through readHeldItems and rebuilds the grid from that list, so grid row r is m_items[r].
 * btn1Click passes the selected item's BQO_ID to fireHeldItem. It accepts when the outcome is
 * Printed, or when there is nothing to fire. Any other outcome reloads the list. setSession must
 * come before the first show, or the grid stays empty.
 */
#include "orders/mars_frm.h"

#include "core/db/db_error.h"
#include "core/session/session.h"
#include "core/text/formats.h"
#include "orders/touch_window.h"
#include "widgets/screen_placement.h"
#include "widgets/touch_table.h"
#include "widgets/window_caption.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace jux {

Tmars_frm::Tmars_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("mars_frm"));
    outlineDialog(this);
    setWindowTitle(QStringLiteral("Marş"));

    // Starts with no rows; fill() sets the row count from m_items on each show.
    DBAdvGrid1 = new QTableWidget(0, 4, this);
    DBAdvGrid1->setObjectName(QStringLiteral("DBAdvGrid1"));
    DBAdvGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Ürün"), QStringLiteral("Adet"), QStringLiteral("Masa"), QStringLiteral("Salon")});
    DBAdvGrid1->verticalHeader()->hide();
    DBAdvGrid1->verticalHeader()->setDefaultSectionSize(44);
    DBAdvGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // One whole row selected at a time with no editing, so currentRow() in btn1Click is exactly
    // the item to fire.
    DBAdvGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBAdvGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBAdvGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont gridFont = DBAdvGrid1->font();
    gridFont.setPixelSize(18);
    DBAdvGrid1->setFont(gridFont);

    btn1 = touchButton(this, QStringLiteral("btn1"), QStringLiteral("Marş"), QSize(160, 60), 20);
    btnKapat = touchButton(this, QStringLiteral("btnKapat"), QStringLiteral("Kapat"), QSize(160, 60), 20);
    connect(btn1, &QPushButton::clicked, this, &Tmars_frm::btn1Click);
    // Kapat rejects while a fire accepts, so the caller can tell the two apart by the dialog's
    // result.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *commands = new QHBoxLayout;
    commands->addWidget(btnKapat);
    commands->addStretch();
    commands->addWidget(btn1);
    auto *all = new QVBoxLayout(this);
    captionStrip = addWindowCaption(this, all);
    all->addWidget(DBAdvGrid1, 1);
    all->addLayout(commands);
    resize(640, 460);
}

void Tmars_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows that come from the window system do not reload the list, so the current selection
    // survives them.
    if (!event->spontaneous()) {
        centreOverParent(this);
        FormShow();
    }
}

void Tmars_frm::FormShow()
{
    // Cleared first, so a missing session or a failed read leaves an empty grid rather than
    // another table's items.
    m_items.clear();
    if (m_session)
        captionStrip->setDetail(tableCaption(m_session->ctx.pos_ed, m_session->ctx.masano));
    if (m_session) {
        try {
            m_items = readHeldItems(*m_session, m_session->ctx.pos_ed, m_session->ctx.masano.trimmed());
        } catch (const DbError &e) {
            // The database error is reported and the grid is still filled, here with no rows.
            m_session->prompts->message(e.message());
        }
    }
    fill();
}

void Tmars_frm::fill()
{
    DBAdvGrid1->setRowCount(int(m_items.size()));
    for (int r = 0; r < m_items.size(); ++r) {
        const HeldItem &h = m_items.at(r);
        DBAdvGrid1->setItem(r, 0, readOnlyCell(h.MADI));
        // Whole quantities show without decimals and others with two, so 3.0 shows as "3" and 1.5
        // as a two-decimal 1.5.
        DBAdvGrid1->setItem(r, 1, readOnlyCell(Formats::number(h.adet, h.adet == qRound(h.adet) ? 0 : 2)));
        DBAdvGrid1->setItem(r, 2, readOnlyCell(h.Masa));
        DBAdvGrid1->setItem(r, 3, readOnlyCell(h.hall_name));
    }
    // Like a list that opens on its first row.
    if (!m_items.isEmpty())
        DBAdvGrid1->selectRow(0);
}

void Tmars_frm::btn1Click()
{
    const int row = DBAdvGrid1->currentRow();
    // Nothing is selectable to fire, so the press just closes as accepted.
    if (m_items.isEmpty() || !m_session || row < 0 || row >= m_items.size()) {
        accept();
        return;
    }
    // Starts as DeviceFailed, so a thrown DbError leads to the reload below rather than to accept.
    FireOutcome outcome = FireOutcome::DeviceFailed;
    try {
        outcome = fireHeldItem(*m_session, m_items.at(row).BQO_ID);
    } catch (const DbError &e) {
        m_session->prompts->message(e.message());
    }
    if (outcome == FireOutcome::Printed) {
        accept();
        return;
    }
    // The item stays held (or is gone elsewhere): the list shows it as it is now.
    FormShow();
}

} // namespace jux
