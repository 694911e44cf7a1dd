/*
 * Builds a dialog whose grid edits rows of the kur table (a date, a short name, and buy and sell
 * prices) above a close button. The constructor only lays out the columns and widgets. setSession
 * must then bind a model to the session's data, because FormShow reloads and done posts only once
 * that model exists.
 */
#include "backoffice/stock/yazarkasa_frm.h"

#include "core/session/session.h"
#include "widgets/window_close.h"
#include "widgets/bound_table_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_panel.h"
#include "widgets/window_caption.h"
#include "widgets/window_guard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace jux {

namespace {
const QSize kSize(760, 560);
} // namespace

Tyazarkasa_frm::Tyazarkasa_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("yazarkasa_frm"),
                       {.placement = WindowPlacement::Fitted, .size = kSize, .langFile = false}, parent)
{
    setWindowTitle(QStringLiteral("Kur Girisi"));

    cxGrid1 = new GridPanel(QStringLiteral("cxGrid1"), this);
    // Rates take four decimals: a cent of a rate is too coarse.
    list()->setColumns({
        GridColumn::date(QStringLiteral("kurdate"), QStringLiteral("Tarih")).editing(),
        GridColumn::text(QStringLiteral("kisa"), QStringLiteral("Döviz Adı")).editing(),
        GridColumn::number(QStringLiteral("tlal"), QStringLiteral("Alış Fiyatı"), QStringLiteral("#,##0.####")).editing(),
        GridColumn::number(QStringLiteral("tlsat"), QStringLiteral("Satış Fiyatı"), QStringLiteral("#,##0.####"))
            .editing(),
    });
    list()->setKeyField(QStringLiteral("auto_no"));
    list()->setNewRowLine(QStringLiteral("Ekle"));
    cxGrid1->showNavigator(GridNavigator::All);

    auto *all = new QVBoxLayout(this);
    addWindowCaption(this, all);
    all->addWidget(cxGrid1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton(this));
    all->addLayout(bottom);
    // Whatever is left unsaved goes at closing; the rows are read anew at
    // the next showing.
    cancelOnClose({list()});
}

DataGrid *Tyazarkasa_frm::list() const
{
    return cxGrid1->grid();
}

void Tyazarkasa_frm::setSession(Session *session)
{
    m_session = session;
    // With no session or no data, no model is made and m_kur stays null. FormShow then skips the
    // reload, and done closes without posting.
    if (!session || !session->data)
        return;
    m_kur = new BoundTableModel(*session->data, QStringLiteral("kur"), this);
    m_kur->setObjectName(QStringLiteral("kur"));
    // Rows sort by date, and rows of one date by auto_no, the key field set in the constructor.
    m_kur->setOrder(QStringLiteral("kurdate, auto_no"));
    list()->setSource(m_kur);
    list()->setPrompts(session->prompts);
    list()->sortBy(QStringLiteral("kurdate"));
}

void Tyazarkasa_frm::FormShow()
{
    if (m_session && m_kur)
        guarded(this, m_session->prompts, [this] { list()->reload(); });
}

void Tyazarkasa_frm::done(int result)
{
    if (m_kur && list()->isEditing() && !list()->post())
        return;
    QDialog::done(result);
}

} // namespace jux
