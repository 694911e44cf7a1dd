/*
 * Runs a stock count of one department: the left grid lists Q_department, and the right one edits
 * the counted quantities of the chosen department's Q_ITEMS_INVENTORY2 rows. Choosing a department
 * first posts pending edits, then startCount opens the count; only a started count remembers its
 * department and enables Sayım Iptal. Onayla posts and closes; Sayım Iptal asks, drops the edits,
 * has cancelCount remove the count and closes. FormShow resets the window to no department each
 * time it opens.
 */
#include "backoffice/stock/sayim_frm.h"

#include "backoffice/stock/stock_count.h"
#include "core/session/session.h"
#include "domain/dikkat.h"
#include "widgets/window_close.h"
#include "widgets/bound_query_model.h"
#include "widgets/bound_table_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace jux {

namespace {

// The results the Evet and Hayır buttons of the cancel question return.
constexpr int kEvet = 6;
constexpr int kHayir = 7;
const QSize kSize(900, 700);

} // namespace

Tsayim_frm::Tsayim_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("sayim_frm"),
                       {.placement = WindowPlacement::Fitted, .size = kSize, .langFile = false}, parent)
{
    setWindowTitle(QStringLiteral("Sayım"));

    cxGrid1 = new GridPanel(QStringLiteral("cxGrid1"), this);
    departments()->setColumns({GridColumn::text(QStringLiteral("Department"), QStringLiteral("Department"))});
    connect(departments(), &QAbstractItemView::clicked, this, [this](const QModelIndex &) {
        // The clicked index is not used: the grid's current row names the department, and with no
        // current row nothing happens.
        const int row = departments()->currentRow();
        if (row >= 0)
            departmentChosen(departments()->value(row, QStringLiteral("Department")).toString());
    });

    cxGrid2 = new GridPanel(QStringLiteral("cxGrid2"), this);
    countGrid()->setColumns({
        GridColumn::text(QStringLiteral("StokKodu"), QStringLiteral("Stok Kodu")),
        GridColumn::text(QStringLiteral("StokAdi"), QStringLiteral("Stok Adı")),
        GridColumn::text(QStringLiteral("AMBMIKTAR"), QStringLiteral("Ölçü")),
        GridColumn::number(QStringLiteral("Adet"), QStringLiteral("BirimSayım"), QStringLiteral("#,##0.###")).editing().sum(),
    });
    // C_ID is the key field and also the tie-break of the rows' order.
    countGrid()->setKeyField(QStringLiteral("C_ID"));

    btnOnayla = new TouchButton(QStringLiteral("Onayla"), this);
    btnOnayla->setObjectName(QStringLiteral("btnOnayla"));
    btnIptal = new TouchButton(QStringLiteral("Sayım Iptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    for (QPushButton *b : {btnOnayla, btnIptal}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(140);
    }
    connect(btnOnayla, &QPushButton::clicked, this, &Tsayim_frm::btnOnaylaClick);
    connect(btnIptal, &QPushButton::clicked, this, &Tsayim_frm::btnIptalClick);

    auto *grids = new QHBoxLayout;
    grids->addWidget(cxGrid1, 1);
    // The count grid gets three times the width of the department list.
    grids->addWidget(cxGrid2, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnIptal);
    buttons->addWidget(btnOnayla);
    buttons->addWidget(closeButton(this));
    auto *all = new QVBoxLayout(this);
    all->addLayout(grids, 1);
    all->addLayout(buttons);
    cancelOnClose({countGrid()});
}

DataGrid *Tsayim_frm::departments() const
{
    return cxGrid1->grid();
}

DataGrid *Tsayim_frm::countGrid() const
{
    return cxGrid2->grid();
}

void Tsayim_frm::setSession(Session *session)
{
    m_session = session;
    if (!session || !session->data)
        return;
    m_departments = new BoundQueryModel(*session->data, this);
    m_departments->setStatement(QStringLiteral("SELECT Department FROM Q_department ORDER BY Department, DEPO_ID"));
    departments()->setSource(m_departments);
    departments()->setPrompts(session->prompts);

    m_rows = new BoundTableModel(*session->data, QStringLiteral("Q_ITEMS_INVENTORY2"), this);
    // Filtered by a bound department, so a change of department only rebinds; it starts bound to
    // an empty text until a department is chosen.
    m_rows->setCondition(QStringLiteral("department = :d"), {{QStringLiteral("d"), QString()}});
    m_rows->setOrder(QStringLiteral("StokAdi, C_ID"));
    countGrid()->setSource(m_rows);
    countGrid()->setPrompts(session->prompts);
}

void Tsayim_frm::FormClose()
{
    if (m_departments)
        m_departments->clear();
}

void Tsayim_frm::FormShow()
{
    m_department.clear();
    // Cancel stays off until this showing starts a count.
    btnIptal->setEnabled(false);
    if (!m_session)
        return;
    guarded(this, m_session->prompts, [this] {
        departments()->reload();
        // No department is selected, and the count grid is rebound to none.
        departments()->setCurrentRow(-1);
        showCount(QString());
    });
}

void Tsayim_frm::showCount(const QString &department)
{
    // The department is rebound before the reload, or the grid would reload the previous
    // department's rows.
    m_rows->setBinds({{QStringLiteral("d"), department}});
    countGrid()->reload();
}

void Tsayim_frm::departmentChosen(const QString &department)
{
    if (!m_session || department.isEmpty())
        return;
    // What was typed for the department shown so far is saved first.
    if (!countGrid()->post())
        return;
    guarded(this, m_session->prompts, [this, department] {
        // AlreadyOpen shows countOpenText and NothingToCount changes nothing; in both, the shown
        // department and Cancel stay as they were.
        switch (startCount(*m_session, department)) {
        case CountStart::AlreadyOpen:
            m_session->prompts->message(countOpenText());
            return;
        case CountStart::NothingToCount:
            return;
        case CountStart::Started:
            break;
        }
        m_department = department;
        btnIptal->setEnabled(true);
        showCount(department);
    });
}

void Tsayim_frm::btnOnaylaClick()
{
    // A refused post keeps the window open, so the typed counts are not lost.
    if (countGrid()->post())
        accept();
}

void Tsayim_frm::btnIptalClick()
{
    // Only a count this window started can be cancelled.
    if (!m_session || m_department.isEmpty())
        return;
    TaskDialog ask;
    ask.title = QStringLiteral("D I K K A T");
    ask.instruction = QStringLiteral("D I K K A T . . . . . ?");
    ask.icon = TaskDialog::Icon::Question;
    ask.buttons = {{QStringLiteral("Evet"), kEvet}, {QStringLiteral("Hayır"), kHayir}};
    // Hayır is the default answer, so the count is kept unless Evet is chosen.
    ask.defaultResult = kHayir;
    if (m_session->prompts->taskDialog(ask) != kEvet)
        return;
    // Pending edits are dropped before the count is removed.
    countGrid()->cancel();
    const bool done = guarded(this, m_session->prompts, [this] { cancelCount(m_session->db(), m_department); });
    // The window closes only when guarded reports the cancel done.
    if (done)
        accept();
}

} // namespace jux
