/*
 * Builds the customer transaction detail window: four read-only grids on tabs, one per
 * CustomerLists tab, for one chosen account. setSession must come before loadAccount, because it
 * gives each grid its query model. loadAccount then sets the caption and binds each grid's
 * statement to the account. Other windows are reached through callbacks set from outside (picking
 * a customer, cash entry, statements, cards), and the balance print goes through the report
 * component. Database steps run through customerStep, which reports whether they succeeded.
 */
#include "backoffice/customers/cariislemdetay_frm.h"

#include "backoffice/customers/customer_lists.h"
#include "backoffice/customers/customer_window.h"
#include "backoffice/reports/range_report.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/session/session.h"
#include "widgets/bound_query_model.h"
#include "widgets/data_grid.h"
#include "widgets/report_component.h"
#include "widgets/touch_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

namespace {

using CustomerLists::Tab;

// Gives the columns for each tab's list. Field names must match the columns of that tab's
// CustomerLists statement, and the amount columns are marked for summing.
QList<GridColumn> columnsOf(Tab tab)
{
    const QString amount = QStringLiteral("#,##0.00");
    switch (tab) {
    case Tab::Genel:
        return {GridColumn::text(QStringLiteral("HESNO"), QStringLiteral("Hesap No")),
                GridColumn::text(QStringLiteral("HESADI"), QStringLiteral("Hesap Adı")),
                GridColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih")),
                GridColumn::time(QStringLiteral("Saat"), QStringLiteral("Saat")),
                GridColumn::number(QStringLiteral("ads"), QStringLiteral("Ads"), QStringLiteral("0")),
                GridColumn::text(QStringLiteral("Detay"), QStringLiteral("Detay")),
                GridColumn::text(QStringLiteral("Q_odemetipi"), QStringLiteral("Ödeme Tipi")),
                GridColumn::number(QStringLiteral("Borc"), QStringLiteral("Borc"), amount).sum(),
                GridColumn::number(QStringLiteral("Alacak"), QStringLiteral("Alacak"), amount).sum()};
    case Tab::Ay:
        return {GridColumn::text(QStringLiteral("Ay"), QStringLiteral("Ay")),
                GridColumn::number(QStringLiteral("Yil"), QStringLiteral("Yıl"), QStringLiteral("0")),
                GridColumn::text(QStringLiteral("HESADI"), QStringLiteral("Hesap Adı")),
                GridColumn::number(QStringLiteral("Borc"), QStringLiteral("Borc"), amount).sum(),
                GridColumn::number(QStringLiteral("Alacak"), QStringLiteral("Alacak"), amount).sum(),
                GridColumn::number(QStringLiteral("indirim"), QStringLiteral("indirim"), amount).sum(),
                GridColumn::number(QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), amount).sum()};
    case Tab::AcikFatura:
        return {GridColumn::text(QStringLiteral("Ay"), QStringLiteral("Ay")),
                GridColumn::number(QStringLiteral("Yil"), QStringLiteral("yil"), QStringLiteral("0")),
                GridColumn::text(QStringLiteral("HESNO"), QStringLiteral("Hesap No")),
                GridColumn::text(QStringLiteral("HESADI"), QStringLiteral("Hesap Adı")),
                GridColumn::number(QStringLiteral("Borc"), QStringLiteral("Borc"), amount).sum()};
    case Tab::Toplam:
        return {GridColumn::number(QStringLiteral("yil"), QStringLiteral("Yıl"), QStringLiteral("0")),
                GridColumn::text(QStringLiteral("HESNO"), QStringLiteral("Hesap No")),
                GridColumn::text(QStringLiteral("HESADI"), QStringLiteral("Hesap Adı")),
                GridColumn::number(QStringLiteral("Borc"), QStringLiteral("Borc"), amount).sum(),
                GridColumn::number(QStringLiteral("Alacak"), QStringLiteral("Alacak"), amount).sum(),
                GridColumn::number(QStringLiteral("indirim"), QStringLiteral("indirim"), amount).sum(),
                GridColumn::number(QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), amount).sum()};
    }
    // This is reached only by a value outside the four tabs, and gives a grid with no columns.
    return {};
}

} // namespace

Tcariislemdetay_frm::Tcariislemdetay_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("cariislemdetay_frm"), {.placement = WindowPlacement::Covering}, parent)
{
    setWindowTitle(QStringLiteral("Cari işlem Detayları"));

    cxPageControl1 = customerPages(this);
    // The tab order must match the grid pointers below: the i-th tab fills the i-th grid.
    const QList<QPair<Tab, QString>> tabs = {{Tab::Genel, QStringLiteral("Genel")},
                                             {Tab::Ay, QStringLiteral("Ay")},
                                             {Tab::AcikFatura, QStringLiteral("Açık Faturalar(Alış)")},
                                             {Tab::Toplam, QStringLiteral("Toplam")}};
    // These are pointers to the members, so the loop can store each new grid in its named field.
    QList<DataGrid **> grids = {&cxGrid1, &cxGrid2, &cxGrid3, &cxGrid4};
    for (int i = 0; i < tabs.size(); ++i) {
        auto *g = new DataGrid(QStringLiteral("cxGrid%1").arg(i + 1), this);
        g->setColumns(columnsOf(tabs.at(i).first));
        // A double-click opens nothing here.
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        *grids.at(i) = g;
        cxPageControl1->addTab(g, tabs.at(i).second);
    }

    lblCari = new QLabel(this);
    lblCari->setObjectName(QStringLiteral("lblCari"));
    QFont f = lblCari->font();
    f.setPixelSize(20);
    f.setBold(true);
    lblCari->setFont(f);

    btnCariSec = reportCommandButton(this, "btnCariSec", QStringLiteral("Cari &Seç"));
    btnCariIslemler = reportCommandButton(this, "btnCariIslemler", QStringLiteral("&Cari işlemler"));
    btnBorcBakiye = reportCommandButton(this, "btnBorcBakiye", QStringLiteral("Borc/Bakiye Yaz"));
    btnHesapDokum = reportCommandButton(this, "btnHesapDokum", QStringLiteral("Hesap Dökümleri"));
    btnCariKartlar = reportCommandButton(this, "btnCariKartlar", QStringLiteral("Cari Kartlar"));
    btnKapat = reportCommandButton(this, "btnKapat", QStringLiteral("&Kapat"));
    connect(btnCariSec, &QPushButton::clicked, this, &Tcariislemdetay_frm::btnCariSecClick);
    // A callback that is unset leaves its button doing nothing.
    connect(btnCariIslemler, &QPushButton::clicked, this, [this] {
        if (showCashEntry)
            showCashEntry();
    });
    connect(btnBorcBakiye, &QPushButton::clicked, this, &Tcariislemdetay_frm::btnBorcBakiyeClick);
    connect(btnHesapDokum, &QPushButton::clicked, this, [this] {
        // Statements open on the account on view, m_hesno, which stays empty until loadAccount
        // runs.
        if (showStatements)
            showStatements(m_hesno);
    });
    connect(btnCariKartlar, &QPushButton::clicked, this, [this] {
        if (showCards)
            showCards();
    });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnCariSec, btnCariIslemler, btnBorcBakiye, btnHesapDokum, btnCariKartlar})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnKapat);
    auto *all = new QVBoxLayout(this);
    all->addWidget(lblCari);
    all->addWidget(cxPageControl1, 1);
    all->addLayout(buttons);
}

void Tcariislemdetay_frm::setSession(Session *session)
{
    m_session = session;
    // A null session leaves the grids without models. loadAccount then returns early, because
    // m_session is null.
    if (!session)
        return;
    // The grids were made in the constructor. Each one gets a model whose parent is the grid, so
    // the grid owns it.
    for (DataGrid *g : {cxGrid1, cxGrid2, cxGrid3, cxGrid4}) {
        g->setSource(new BoundQueryModel(session->db(), g));
        g->setPrompts(session->prompts);
    }
}

bool Tcariislemdetay_frm::guarded(const std::function<void()> &step)
{
    return customerStep(m_session, step);
}

void Tcariislemdetay_frm::btnCariSecClick()
{
    if (!m_session)
        return;
    // The picker is shown first, and the choice is read back afterwards through chosenAccount.
    m_session->prompts->customerPicker();
    const QString chosen = chosenAccount ? chosenAccount() : QString();
    // Closed without a choice: the lists stay on the customer they show.
    if (!chosen.isEmpty())
        loadAccount(chosen);
}

void Tcariislemdetay_frm::loadAccount(const QString &hesno)
{
    if (!m_session)
        return;
    // The account is stored before the queries, so statements and the balance print follow the new
    // account even when loading fails.
    m_hesno = hesno;
    const QList<QPair<Tab, DataGrid *>> lists = {
        {Tab::Genel, cxGrid1}, {Tab::Ay, cxGrid2}, {Tab::AcikFatura, cxGrid3}, {Tab::Toplam, cxGrid4}};
    guarded([&] {
        Query name(m_session->db(), QStringLiteral("SELECT HESADI FROM Q_Customer WHERE HESNO = :hesno"));
        name.bind(QStringLiteral("hesno"), hesno).exec();
        // A HESNO with no customer still shows the number, followed by an empty name.
        lblCari->setText(hesno + QStringLiteral(" - ") + (name.next() ? name.text(QStringLiteral("HESADI")) : QString()));
        for (const auto &l : lists) {
            // The static_cast relies on setSession having given every grid a BoundQueryModel.
            auto *model = static_cast<BoundQueryModel *>(l.second->source());
            GridBinds binds;
            for (const auto &b : CustomerLists::binds(l.first, hesno))
                binds << GridBind{b.first, b.second};
            // The statement is chosen by tab and by database engine, so each engine gets its own
            // SQL text with the same binds.
            model->setStatement(CustomerLists::statement(l.first, m_session->db().engine()), binds);
            l.second->reload();
        }
    });
}

void Tcariislemdetay_frm::btnBorcBakiyeClick()
{
    // Both a session and the report component are needed; without either the button does nothing.
    if (!m_session || !m_bexo)
        return;
    ReportData data;
    if (!guarded([&] { data = CustomerLists::borcBakiye(m_session->db(), m_hesno); }))
        return;
    // The report is shown only when its template loads. A failed data read stops earlier, before
    // the template is loaded.
    if (m_bexo->LoadFromFile(QStringLiteral("carihesapdetay")))
        m_bexo->ShowReport(data);
}

} // namespace jux
