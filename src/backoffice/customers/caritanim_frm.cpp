/*
 * Builds the customer cards window: three grids over the account table Q_Customer and its bank
 * table, plus a bar chart of account totals, all on one tab control with a row of commands.
 * setSession binds each grid to its table and hooks the CustomerCards rules into the cards and
 * point-of-sale grids, so nothing can be read before a session is set. Showing the window, the
 * balance update and the monthly run all end in reload, which reads the grids again and redraws
 * the chart when its tab is open. Database steps go through guarded, whose bool result decides
 * whether a reload follows.
 */
#include "backoffice/customers/caritanim_frm.h"

#include "backoffice/customers/customer_cards.h"
#include "backoffice/customers/customer_window.h"
#include "backoffice/customers/monthly_run.h"
#include "backoffice/reports/range_report.h"
#include "backoffice/reports/sales_chart_view.h"
#include "core/db/db_error.h"
#include "core/session/session.h"
#include "domain/customer_balances.h"
#include "widgets/bound_table_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_lookup.h"
#include "widgets/grid_panel.h"
#include "widgets/grid_print.h"
#include "widgets/report_component.h"
#include "widgets/touch_button.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QMap>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTextDocument>
#include <QValueAxis>
#include <QVBoxLayout>

namespace jux {

namespace {

// Columns of the cards page: Grup offers the groups read from Q_Cust_Grp in CARGRUP order, B/A
// offers only B or A, and Borc, Alacak and Bakiye are marked with sum(), with Bakiye alone of them
// taking signed amounts.
QList<GridColumn> cardColumns()
{
    return {
        GridColumn::text(QStringLiteral("HESNO"), QStringLiteral("Hesap No")).editing(),
        GridColumn::text(QStringLiteral("muhasebekodu"), QStringLiteral("Muhasebe Kodu")).editing(),
        GridColumn::text(QStringLiteral("HESADI"), QStringLiteral("Hesap Adı")).editing(),
        GridColumn::text(QStringLiteral("Grup"), QStringLiteral("Grup"))
            .editing()
            .choices(GridLookup::query(QStringLiteral("SELECT CARGRUP FROM Q_Cust_Grp ORDER BY CARGRUP"),
                                       QStringLiteral("CARGRUP"))),
        GridColumn::text(QStringLiteral("Telefon"), QStringLiteral("Telefon")).editing(),
        GridColumn::text(QStringLiteral("Fax"), QStringLiteral("Fax")).editing(),
        GridColumn::text(QStringLiteral("Verda"), QStringLiteral("Ver. Dai.")).editing(),
        GridColumn::text(QStringLiteral("Verno"), QStringLiteral("Ver. No")).editing(),
        GridColumn::flag(QStringLiteral("aktif"), QStringLiteral("Aktif")).editing(),
        GridColumn::number(QStringLiteral("maas"), QStringLiteral("Tutar")).editing(),
        GridColumn::text(QStringLiteral("borclandirma"), QStringLiteral("B/A"))
            .editing()
            .choices(GridLookup::fixed({QStringLiteral("B"), QStringLiteral("A")})),
        GridColumn::text(QStringLiteral("mail"), QStringLiteral("mail")).editing(),
        GridColumn::text(QStringLiteral("Adres"), QStringLiteral("Adres")).editing(),
        GridColumn::date(QStringLiteral("bastar"), QStringLiteral("Kayıt Tarihi")).editing(),
        GridColumn::number(QStringLiteral("Borc"), QStringLiteral("Borc")).editing().sum(),
        GridColumn::number(QStringLiteral("Alacak"), QStringLiteral("Alacak")).editing().sum(),
        // A balance is a debt either way.
        GridColumn::number(QStringLiteral("Bakiye"), QStringLiteral("Bakiye")).editing().sum().within(signedAmounts()),
    };
}

// Bank details, every column free text and editable; the page keys its rows on ID, set in the
// constructor.
QList<GridColumn> bankColumns()
{
    return {
        GridColumn::text(QStringLiteral("banka"), QStringLiteral("Banka Adı")).editing(),
        GridColumn::text(QStringLiteral("il"), QStringLiteral("İl")).editing(),
        GridColumn::text(QStringLiteral("sube"), QStringLiteral("Şube Kodu")).editing(),
        GridColumn::text(QStringLiteral("hesapkodu"), QStringLiteral("Hesap Kodu")).editing(),
        GridColumn::text(QStringLiteral("iban"), QStringLiteral("iban")).editing(),
        GridColumn::text(QStringLiteral("ack"), QStringLiteral("Not")).editing(),
    };
}

// Point-of-sale settings over the same Q_Customer rows as the cards page. The name is not editable
// here, only on the cards page. ustlimit takes signed amounts so the -1 that prepareRow writes for
// an empty or zero limit fits.
QList<GridColumn> posColumns()
{
    return {
        GridColumn::text(QStringLiteral("HESADI"), QStringLiteral("Müşteri Adı")),
        // -1 stands for no limit.
        GridColumn::number(QStringLiteral("ustlimit"), QStringLiteral("Kredi Limiti")).editing().within(signedAmounts()),
        GridColumn::number(QStringLiteral("usedkredi"), QStringLiteral("Kull.Kredi")).editing(),
        GridColumn::number(QStringLiteral("garson_maxodenmez"), QStringLiteral("Limitsiz")).editing(),
        GridColumn::number(QStringLiteral("garson_maxodenmez1"), QStringLiteral("Lmitsiz Kullanım")).editing(),
        GridColumn::flag(QStringLiteral("fandbind"), QStringLiteral("Yiyecek Icecek Ind")).editing(),
        GridColumn::number(QStringLiteral("ice"), QStringLiteral("Icecek")).editing(),
        GridColumn::number(QStringLiteral("yiye"), QStringLiteral("Yiyecek")).editing(),
        GridColumn::number(QStringLiteral("auto_ind"), QStringLiteral("Indirim")).editing(),
    };
}

} // namespace

// Builds the pages and commands but reads nothing: the grids get their table models only in
// setSession.
Tcaritanim_frm::Tcaritanim_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("caritanim_frm"), {.placement = WindowPlacement::Covering}, parent)
{
    setWindowTitle(QStringLiteral("Cari Kartlar"));

    cxPageControl1 = customerPages(this);

    cxGrid1 = new GridPanel(QStringLiteral("cxGrid1"), this);
    cxGrid1->grid()->setColumns(cardColumns());
    cxGrid1->grid()->setNewRowLine(QStringLiteral("Yeni Cari"));
    cxGrid1->grid()->setKeyField(QStringLiteral("CARIHESAP_ID"));
    cxGrid1->showNavigator(GridNavigator::All);
    cxGrid2 = new GridPanel(QStringLiteral("cxGrid2"), this);
    cxGrid2->grid()->setColumns(bankColumns());
    cxGrid2->grid()->setNewRowLine(QStringLiteral("Yeni Banka"));
    cxGrid2->grid()->setKeyField(QStringLiteral("ID"));
    cxGrid2->showNavigator(GridNavigator::All);
    // Keyed on CARIHESAP_ID like the cards page, because both list rows of Q_Customer. This page
    // has no new-row line, and its navigator shows only moves, post and cancel.
    cxGrid3 = new GridPanel(QStringLiteral("cxGrid3"), this);
    cxGrid3->grid()->setColumns(posColumns());
    cxGrid3->grid()->setKeyField(QStringLiteral("CARIHESAP_ID"));
    cxGrid3->showNavigator(GridNavigator::Moves | GridNavigator::Post | GridNavigator::Cancel);

    grafik = new QChartView(this);
    grafik->setObjectName(QStringLiteral("grafik"));
    grafik->setRenderHint(QPainter::Antialiasing);

    cxPageControl1->addTab(cxGrid1, QStringLiteral("Cari Kartlar"));
    cxPageControl1->addTab(cxGrid2, QStringLiteral("Banka Bilgileri"));
    cxPageControl1->addTab(cxGrid3, QStringLiteral("Pos Sistemi"));
    cxPageControl1->addTab(grafik, QStringLiteral("Grafik"));
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this](int) {
        // The cards and the point-of-sale page edit the same accounts: a
        // page shows what the other saved.
        auto *page = qobject_cast<GridPanel *>(cxPageControl1->currentWidget());
        // The bank page is skipped because no other page writes its table. A grid in the middle of
        // an edit is not reloaded, so the unsaved edit stays. Without a session the grids have no
        // source to read.
        if (page && page != cxGrid2 && m_session && !page->grid()->isEditing())
            guarded([page] { page->grid()->reload(); });
        // The chart page is not a GridPanel, so nothing is reloaded for it; fillChart draws from
        // the cards grid's rows as they were last read.
        if (cxPageControl1->currentWidget() == grafik)
            fillChart();
    });

    btnBAGuncelle = reportCommandButton(this, "btnBAGuncelle", QStringLiteral("b.a.Güncelle"));
    btnYazdir = reportCommandButton(this, "btnYazdir", QStringLiteral("Yazdır"));
    btnAylik = reportCommandButton(this, "btnAylik", QStringLiteral("Aylık Borçlandırma"));
    btnCikis = reportCommandButton(this, "btnCikis", QStringLiteral("&Çıkış"));
    connect(btnBAGuncelle, &QPushButton::clicked, this, &Tcaritanim_frm::btnBAGuncelleClick);
    connect(btnYazdir, &QPushButton::clicked, this, &Tcaritanim_frm::btnYazdirClick);
    connect(btnAylik, &QPushButton::clicked, this, &Tcaritanim_frm::btnAylikClick);
    connect(btnCikis, &QPushButton::clicked, this, &QDialog::reject);

    dxComponentPrinter1 = new ReportComponent(this, QStringLiteral("dxComponentPrinter1"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnBAGuncelle);
    buttons->addWidget(btnYazdir);
    buttons->addWidget(btnAylik);
    buttons->addStretch();
    buttons->addWidget(btnCikis);
    auto *all = new QVBoxLayout(this);
    all->addWidget(cxPageControl1, 1);
    all->addLayout(buttons);
    // The three grids listed here are the ones whose pending edits are cancelled when the window
    // closes.
    cancelOnClose({cxGrid1->grid(), cxGrid2->grid(), cxGrid3->grid()});
}

// Each call installs new table models. A null session only clears the stored pointer and the
// printer's session, and leaves the grids on the sources they had. The cards and point-of-sale
// pages get two separate models on Q_Customer, which is why switching tabs reloads them.
void Tcaritanim_frm::setSession(Session *session)
{
    m_session = session;
    dxComponentPrinter1->setSession(session);
    if (!session)
        return;
    Database &db = session->db();
    // The same check runs before either page saves a row, so the -1 limit and the active default
    // apply whichever page saved it.
    auto prepare = [session](QSqlRecord &row) { return CustomerCards::prepareRow(*session->prompts, row); };
    DataGrid *cards = cxGrid1->grid();
    cards->setSource(new BoundTableModel(db, QStringLiteral("Q_Customer"), cards));
    cards->setPrompts(session->prompts);
    cards->checkRow = prepare;
    // A row whose key is still null is refused with false. Otherwise the result of deleteAccount
    // is returned, and a DbError is shown to the person and turned into false.
    cards->deleteRow = [cards, session](int row) {
        const QVariant key = cards->value(row, QStringLiteral("CARIHESAP_ID"));
        if (key.isNull())
            return false;
        try {
            return CustomerCards::deleteAccount(*session, key.toLongLong());
        } catch (const DbError &e) {
            session->prompts->message(e.message());
            return false;
        }
    };
    DataGrid *bank = cxGrid2->grid();
    bank->setSource(new BoundTableModel(db, QStringLiteral("Q_Customer_banka"), bank));
    bank->setPrompts(session->prompts);
    DataGrid *pos = cxGrid3->grid();
    pos->setSource(new BoundTableModel(db, QStringLiteral("Q_Customer"), pos));
    pos->setPrompts(session->prompts);
    pos->checkRow = prepare;
}

bool Tcaritanim_frm::guarded(const std::function<void()> &step)
{
    return customerStep(m_session, step);
}

void Tcaritanim_frm::FormShow()
{
    reload();
}

void Tcaritanim_frm::reload()
{
    // All three grids are read in one guarded step, so a failure on one skips the grids after it.
    guarded([this] {
        for (GridPanel *p : {cxGrid1, cxGrid2, cxGrid3})
            p->grid()->reload();
    });
    if (cxPageControl1->currentWidget() == grafik)
        fillChart();
}

// Sums debit, credit and balance per (group, name) pair, so cards sharing both group and name
// share one bar group. QMap keeps its keys sorted, which gives the group-then-name order. Example:
// rows (A, x, Borc 10), (A, x, Borc 5) and (B, y, Borc 3) give the categories "A / x" with Borc 15
// and "B / y" with Borc 3.
void Tcaritanim_frm::fillChart()
{
    // Accounts by group, then name: the bars of one group stand together.
    struct Bars
    {
        double alacak = 0, bakiye = 0, borc = 0;
    };
    QMap<QPair<QString, QString>, Bars> byGroup;
    const DataGrid *cards = cxGrid1->grid();
    for (int r = 0; r < cards->rows(); ++r) {
        const QString grup = cards->value(r, QStringLiteral("Grup")).toString();
        const QString ad = cards->value(r, QStringLiteral("HESADI")).toString();
        Bars &b = byGroup[{grup, ad}];
        b.alacak += cards->value(r, QStringLiteral("Alacak")).toDouble();
        b.bakiye += cards->value(r, QStringLiteral("Bakiye")).toDouble();
        b.borc += cards->value(r, QStringLiteral("Borc")).toDouble();
    }
    auto *alacak = new QBarSet(QStringLiteral("Alacak"));
    auto *bakiye = new QBarSet(QStringLiteral("Bakiye"));
    auto *borc = new QBarSet(QStringLiteral("Borc"));
    QStringList categories;
    // low and high start at 0, so the value axis always spans zero. Example: values 15, -4 and 3
    // reach setWholeSteps as low -4 and high 15.
    double low = 0, high = 0;
    for (auto it = byGroup.cbegin(); it != byGroup.cend(); ++it) {
        categories << it.key().first + QStringLiteral(" / ") + it.key().second;
        *alacak << it.value().alacak;
        *bakiye << it.value().bakiye;
        *borc << it.value().borc;
        for (double v : {it.value().alacak, it.value().bakiye, it.value().borc}) {
            low = qMin(low, v);
            high = qMax(high, v);
        }
    }
    // The three sets go into one series, so each category shows its three bars side by side.
    auto *series = new QBarSeries;
    series->append({alacak, bakiye, borc});
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(QStringLiteral("Cari Kartlar"));
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    x->setLabelsAngle(-60);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis;
    setWholeSteps(y, low, high);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // QChartView::setChart gives up the previous chart without deleting it, so the old chart is
    // deleted here, and only after the new one is in the view.
    QChart *old = grafik->chart();
    grafik->setChart(chart);
    delete old;
}

// The pending card edit is saved first, and if that save fails nothing runs. updateBalances runs
// under a wait cursor, and the lists are read again only when the guarded step succeeded.
void Tcaritanim_frm::btnBAGuncelleClick()
{
    if (!cxGrid1->grid()->post())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = guarded([this] { updateBalances(m_session->db()); });
    QApplication::restoreOverrideCursor();
    if (done)
        reload();
}

void Tcaritanim_frm::btnYazdirClick()
{
    // The document is built from the cards grid's rows and lives only until this method returns,
    // so ShowDocument has to be finished with it by then.
    const std::unique_ptr<QTextDocument> doc = gridDocument(*cxGrid1->grid(), QStringLiteral("Cari Kartlar"));
    dxComponentPrinter1->ShowDocument(*doc, QStringLiteral("Cari Kartlar"));
}

// As with the balance update, the pending card edit is saved first. The lists are reloaded only
// when the monthly run reports ran, so a run that did not happen or failed leaves the grids as
// they were.
void Tcaritanim_frm::btnAylikClick()
{
    if (!cxGrid1->grid()->post())
        return;
    bool ran = false;
    guarded([this, &ran] { ran = MonthlyRun::aylikBorclandirma(*m_session).ran; });
    if (ran)
        reload();
}

} // namespace jux
