/*
 * Shows the Q_bugs journal read-only in a filterable grid, one day at a time or all of it. The day
 * picker and the hidden day field follow each other; a chosen day or the Tümü action builds a
 * JournalList, and load hands its statement and binds to the bound query model and reloads the
 * grid inside guarded. The model is made only in setSession when the session has data, and every
 * loading path returns early without it.
 */
#include "backoffice/stock/bugs_frm.h"

#include "backoffice/stock/journal_view.h"
#include "core/session/session.h"
#include "widgets/window_close.h"
#include "widgets/bound_query_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_model.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "widgets/window_caption.h"
#include "widgets/window_guard.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace jux {

namespace {

GridBinds binds(const JournalList &l)
{
    // The whole journal has no placeholders, so it gets no binds; a day binds the start of that
    // day and of the next.
    if (!l.day.isValid())
        return {};
    return {{QStringLiteral("gun"), l.day}, {QStringLiteral("ertesi"), l.nextDay}};
}

} // namespace

Tbugs_frm::Tbugs_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("bugs_frm"),
                       {.placement = WindowPlacement::Covering, .size = {1000, 720}}, parent)
{
    setWindowTitle(QStringLiteral("Bug's"));

    tar = new QDateEdit(this);
    tar->setObjectName(QStringLiteral("tar"));
    tar->hide();
    ara = new QDateEdit(this);
    ara->setObjectName(QStringLiteral("ara"));
    ara->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    ara->setCalendarPopup(true);
    ara->setMinimumSize(180, TouchButton::kMinimumHeight);
    // Any change of date, from the calendar or typed, loads the new day.
    connect(ara, &QDateEdit::dateChanged, this, &Tbugs_frm::araPropertiesCloseUp);

    cxGrid1 = new GridPanel(QStringLiteral("cxGrid1"), this);
    // The footer counts the product name and transfer columns and sums the quantity.
    list()->setColumns({
        GridColumn::date(QStringLiteral("GUN"), QStringLiteral("GUN")),
        GridColumn::time(QStringLiteral("ZAMAN"), QStringLiteral("Saat")),
        GridColumn::text(QStringLiteral("PCNAME"), QStringLiteral("Host-name")),
        GridColumn::text(QStringLiteral("garson"), QStringLiteral("Garson")),
        GridColumn::text(QStringLiteral("username"), QStringLiteral("Kullanıcı")),
        GridColumn::text(QStringLiteral("hall_name"), QStringLiteral("Salon")),
        GridColumn::text(QStringLiteral("masa"), QStringLiteral("Masa")),
        GridColumn::text(QStringLiteral("sebep"), QStringLiteral("Not")),
        GridColumn::text(QStringLiteral("URUN_ADI"), QStringLiteral("Ürün Adı")).count(),
        GridColumn::number(QStringLiteral("ADET"), QStringLiteral("F/Değiş/Adet"), QStringLiteral("#,##0.##")).sum(),
        GridColumn::text(QStringLiteral("deta"), QStringLiteral("DT")),
        GridColumn::number(QStringLiteral("total"), QStringLiteral("Toplam")),
        GridColumn::number(QStringLiteral("indirim"), QStringLiteral("indirim")),
        GridColumn::number(QStringLiteral("adisyon"), QStringLiteral("Adisyon"), QStringLiteral("0")),
        GridColumn::text(QStringLiteral("item_trans"), QStringLiteral("Ürün Trans.")).count(),
        GridColumn::text(QStringLiteral("bill_trans"), QStringLiteral("Hesap Trans.")).count(),
    });
    // Nothing in the grid writes back: the journal is only for looking.
    list()->gridModel()->setReadOnly(true);
    // S_ID is the key field and also the last tie-break of the journal's ordering.
    list()->setKeyField(QStringLiteral("S_ID"));
    list()->sortBy(QStringLiteral("GUN"));
    cxGrid1->showFilterRow();

    Tm1 = new QAction(QStringLiteral("Tümü"), this);
    Tm1->setObjectName(QStringLiteral("Tm1"));
    connect(Tm1, &QAction::triggered, this, &Tbugs_frm::Tm1Click);
    list()->setContextMenuPolicy(Qt::ActionsContextMenu);
    list()->addAction(Tm1);
    // A touch screen opens no context menu: the same entry as a button.
    btnTumu = new TouchButton(QStringLiteral("Tümü"), this);
    btnTumu->setObjectName(QStringLiteral("btnTumu"));
    btnTumu->setAutoDefault(false);
    btnTumu->setMinimumWidth(120);
    // The button triggers the action, so both end in Tm1Click.
    connect(btnTumu, &QPushButton::clicked, Tm1, &QAction::trigger);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tarih"), this));
    top->addWidget(ara);
    top->addWidget(btnTumu);
    top->addStretch(1);
    top->addWidget(closeButton(this));
    auto *all = new QVBoxLayout(this);
    addWindowCaption(this, all);
    all->addLayout(top);
    all->addWidget(cxGrid1, 1);
}

DataGrid *Tbugs_frm::list() const
{
    return cxGrid1->grid();
}

void Tbugs_frm::setSession(Session *session)
{
    m_session = session;
    // Without session data no model is made, and load then does nothing.
    if (!session || !session->data)
        return;
    m_bugs = new BoundQueryModel(*session->data, this);
    m_bugs->setObjectName(QStringLiteral("bugs"));
    list()->setSource(m_bugs);
    list()->setPrompts(session->prompts);
}

void Tbugs_frm::FormClose()
{
    // The journal model is cleared on close; FormShow loads again.
    if (m_bugs)
        m_bugs->clear();
}

void Tbugs_frm::FormShow()
{
    if (!m_session)
        return;
    // Today comes from the session's clock.
    const QDate today = m_session->clock->now().date();
    tar->setDate(today);
    {
        // Today, without the picker's own reading of the day.
        const QSignalBlocker quiet(ara);
        ara->setDate(today);
    }
    // The single load for the shown day, since the blocked picker triggered none.
    openDay(today);
}

void Tbugs_frm::openDay(const QDate &day)
{
    load(journalOf(day));
}

void Tbugs_frm::load(const JournalList &rows)
{
    if (!m_bugs)
        return;
    // Both steps run inside guarded with the session's prompts.
    guarded(this, m_session->prompts, [this, &rows] {
        m_bugs->setStatement(rows.sql, binds(rows));
        list()->reload();
    });
}

void Tbugs_frm::araPropertiesCloseUp()
{
    // The hidden field is kept on the day shown before loading.
    tar->setDate(ara->date());
    openDay(ara->date());
}

void Tbugs_frm::Tm1Click()
{
    // Every row of every day, in date, time and S_ID order.
    load(wholeJournal());
}

} // namespace jux
