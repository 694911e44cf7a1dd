/*
 * Builds the charts window from four tab pages. The first three are range pages, one per
 * SalesCharts::Page, each made by makePage with its own date fields, Sorgula button, grid and
 * chart. The fourth holds monthly and daily averages and has no range. Sorgula on a range page
 * checks the two dates, reads SalesCharts::rows for that page inside guarded, loads them into the
 * page's model, and draws the bars that lookOf picks. The averages are read at most once per
 * opening: m_averagesOpen is set after a read completes and cleared by FormClose. No query runs
 * before setSession has given a session.
 */
#include "backoffice/reports/costwaste_frm.h"

#include "backoffice/reports/dataset_model.h"
#include "backoffice/reports/range_report.h"
#include "backoffice/reports/report_range_fields.h"
#include "backoffice/reports/sales_chart_view.h"
#include "core/session/session.h"
#include "widgets/data_grid.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QChartView>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

using SalesCharts::Page;

namespace {

struct PageLook
{
    QString labelCaption;   // the grid's first column
    QList<ChartBars> bars;  // what the chart shows of each row
};

// Product groups and products chart both count and amount. Payment types chart only the amount,
// and any value the switch does not match falls to that case too.
PageLook lookOf(Page page)
{
    // The first string is the dataset field and the second the bar caption.
    const ChartBars adet{QStringLiteral("sayac"), QStringLiteral("Adet")};
    const ChartBars tutar{QStringLiteral("tut"), QStringLiteral("Tutar")};
    switch (page) {
    case Page::UrunGruplari:
        return {QStringLiteral("Grup"), {adet, tutar}};
    case Page::Urunler:
        return {QStringLiteral("Ürün Adı"), {adet, tutar}};
    case Page::OdemeTipleri:
        break;
    }
    return {QStringLiteral("Ödeme Tipi"), {tutar}};
}

QString suffix(Page page)
{
    // The enum value plus one names each page's widgets; a page of value 0 gets tsSayfa1, bas1,
    // bit1 and so on.
    return QString::number(int(page) + 1);
}

} // namespace

Tcostwaste_frm::Tcostwaste_frm(QWidget *parent)
    : BackOfficeWindow(QStringLiteral("costwaste_frm"),
                       {.placement = WindowPlacement::Covering, .size = {1024, 740}}, parent)
{
    setWindowTitle(QStringLiteral("Grafikler"));
    QFont big = font();
    big.setPixelSize(16);
    setFont(big);

    sayfalar = new QTabWidget(this);
    sayfalar->setObjectName(QStringLiteral("sayfalar"));
    sayfalar->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 40px; padding: 0 18px; }"));
    // The indexes put the three range pages first, in this order. The averages tab, added after
    // them, comes last.
    urunGruplari = makePage(Page::UrunGruplari, QStringLiteral("Ürün Grupları"), 0);
    urunler = makePage(Page::Urunler, QStringLiteral("Ürünler"), 1);
    odemeTipleri = makePage(Page::OdemeTipleri, QStringLiteral("Ödeme Tipleri"), 2);

    ayOrtalamalari = new QWidget(sayfalar);
    ayOrtalamalari->setObjectName(QStringLiteral("tsAyOrtalamalari"));
    btnSorgulaAy = reportCommandButton(ayOrtalamalari, "btnSorgula4", QStringLiteral("Sorgula"));
    connect(btnSorgulaAy, &QPushButton::clicked, this, &Tcostwaste_frm::btnSorgulaAyClick);
    // These columns are shared by both average grids. The month grid puts year and month before
    // them, and the day grid the date and year.
    const QList<GridColumn> averages{
        GridColumn::number(QStringLiteral("indirim"), QStringLiteral("indirim")),
        GridColumn::number(QStringLiteral("servis"), QStringLiteral("servis")),
        GridColumn::number(QStringLiteral("tutar"), QStringLiteral("tutar")),
        GridColumn::number(QStringLiteral("adstop"), QStringLiteral("Adisyon Toplam"), QStringLiteral("#,##0"))};
    aylar = new DatasetModel(this);
    AY = new DataGrid(QStringLiteral("AY"), ayOrtalamalari);
    AY->setColumns(QList<GridColumn>{GridColumn::number(QStringLiteral("yil"), QStringLiteral("Yıl"), QStringLiteral("0")),
                                     GridColumn::number(QStringLiteral("gun"), QStringLiteral("Ay"), QStringLiteral("0"))}
                   + averages);
    AY->setSource(aylar);
    gunler = new DatasetModel(this);
    GUN = new DataGrid(QStringLiteral("GUN"), ayOrtalamalari);
    GUN->setColumns(QList<GridColumn>{GridColumn::date(QStringLiteral("gun"), QStringLiteral("Gun")),
                                      GridColumn::number(QStringLiteral("yil"), QStringLiteral("yil"), QStringLiteral("0"))}
                    + averages);
    GUN->setSource(gunler);
    ayGrafik = new QChartView(ayOrtalamalari);
    ayGrafik->setObjectName(QStringLiteral("ayGrafik"));
    ayGrafik->setRenderHint(QPainter::Antialiasing);
    {
        auto *top = new QHBoxLayout;
        top->addStretch();
        top->addWidget(btnSorgulaAy);
        auto *grids = new QSplitter(Qt::Horizontal, ayOrtalamalari);
        grids->addWidget(AY);
        grids->addWidget(ayGrafik);
        grids->setSizes({500, 500});
        auto *all = new QVBoxLayout(ayOrtalamalari);
        all->addLayout(top);
        // The month grid and chart take three parts of the height and the day grid two.
        all->addWidget(grids, 3);
        all->addWidget(GUN, 2);
    }
    sayfalar->addTab(ayOrtalamalari, QStringLiteral("Ay Ortalamaları"));

    btnKapat = reportCommandButton(this, "btnKapat", QStringLiteral("Kapat"));
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnKapat);
    auto *all = new QVBoxLayout(this);
    all->addWidget(sayfalar, 1);
    all->addLayout(bottom);
}

ChartPage Tcostwaste_frm::makePage(Page page, const QString &caption, int index)
{
    const PageLook look = lookOf(page);
    const QString n = suffix(page);
    ChartPage p;
    p.page = new QWidget(sayfalar);
    p.page->setObjectName(QStringLiteral("tsSayfa") + n);
    // The date fields' arrows a fingertip wide, as in the report windows.
    p.page->setStyleSheet(QStringLiteral("QDateEdit { font-size: 18px; } "
                                         "QDateEdit::up-button, QDateEdit::down-button { width: 44px; }"));
    p.bas = reportDateField(p.page, qPrintable(QStringLiteral("bas") + n));
    p.bit = reportDateField(p.page, qPrintable(QStringLiteral("bit") + n));
    // The fields start empty; FormShow later gives any still-empty field today's date.
    ReportRangeFields::clearDate(p.bas);
    ReportRangeFields::clearDate(p.bit);
    p.sorgula = reportCommandButton(p.page, qPrintable(QStringLiteral("btnSorgula") + n), QStringLiteral("Sorgula"));
    // The page is captured by value, so each button queries its own page.
    connect(p.sorgula, &QPushButton::clicked, this, [this, page] { sorgula(page); });

    p.rows = new DatasetModel(this);
    p.grid = new DataGrid(QStringLiteral("Data") + n, p.page);
    // The label column's field comes from SalesCharts::labelField, so it matches the dataset of
    // that page. The count and amount columns show totals.
    p.grid->setColumns({GridColumn::text(SalesCharts::labelField(page), look.labelCaption),
                        GridColumn::number(QStringLiteral("sayac"), QStringLiteral("Adet"), QStringLiteral("#,##0")).sum(),
                        GridColumn::number(QStringLiteral("tut"), QStringLiteral("Tutar")).sum()});
    p.grid->setSource(p.rows);
    p.chart = new QChartView(p.page);
    p.chart->setObjectName(QStringLiteral("Chart") + n);
    p.chart->setRenderHint(QPainter::Antialiasing);

    auto *range = new QGridLayout;
    auto *bas = new QLabel(QStringLiteral("Başlangıç Tarihi"), p.page);
    auto *bit = new QLabel(QStringLiteral("Bitiş Tarihi"), p.page);
    range->addWidget(bas, 0, 0);
    range->addWidget(p.bas, 0, 1);
    range->addWidget(bit, 1, 0);
    range->addWidget(p.bit, 1, 1);
    range->addWidget(p.sorgula, 0, 2, 2, 1, Qt::AlignVCenter);
    range->setColumnStretch(3, 1);
    auto *split = new QSplitter(Qt::Horizontal, p.page);
    split->addWidget(p.grid);
    split->addWidget(p.chart);
    // The chart gets the larger part: the grid's columns are narrow.
    split->setSizes({400, 600});
    auto *all = new QVBoxLayout(p.page);
    all->addLayout(range);
    all->addWidget(split, 1);
    sayfalar->insertTab(index, p.page, caption);
    // ChartPage holds only pointers, so the returned copy refers to the same widgets. The widgets
    // belong to the page and the models to the window.
    return p;
}

void Tcostwaste_frm::setSession(Session *session)
{
    m_session = session;
    // A null session clears the prompts of all five grids.
    for (DataGrid *g : {urunGruplari.grid, urunler.grid, odemeTipleri.grid, AY, GUN})
        g->setPrompts(session ? session->prompts : nullptr);
}

bool Tcostwaste_frm::guarded(const std::function<void()> &step)
{
    // Without a session the step never runs and false is returned.
    return m_session && jux::guarded(this, m_session->prompts, step);
}

void Tcostwaste_frm::FormShow()
{
    // The date fields keep what was chosen for the whole run; an empty one
    // starts on today, so that the first touch never lands on 1900.
    const QDate today = m_session && m_session->clock ? m_session->clock->now().date() : QDate::currentDate();
    for (ChartPage *p : {&urunGruplari, &urunler, &odemeTipleri}) {
        for (QDateEdit *f : {p->bas, p->bit})
            if (!fieldDate(f).isValid())
                f->setDate(today);
    }
}

void Tcostwaste_frm::FormClose()
{
    // Clearing the flag lets the next opening read the averages afresh.
    m_averagesOpen = false;
}

ChartPage &Tcostwaste_frm::pageOf(Page page)
{
    switch (page) {
    case Page::UrunGruplari:
        return urunGruplari;
    case Page::Urunler:
        return urunler;
    case Page::OdemeTipleri:
        break;
    }
    // Any value not matched above gives the payment types page.
    return odemeTipleri;
}

void Tcostwaste_frm::sorgula(Page page)
{
    ChartPage &p = pageOf(page);
    if (!m_session)
        return;
    // Both times are 00:00, and AsEntered keeps them; only the two dates reach the query.
    ReportRange range{fieldDate(p.bas), QTime(0, 0), fieldDate(p.bit), QTime(0, 0)};
    // A date still empty, or an end before the start, is told as in every
    // report window; the times play no part here.
    if (!acceptReportRange(*m_session->prompts, range, EndTimeRule::AsEntered))
        return;
    const QDate bexo = range.startDate;
    const QDate sel = range.endDate;
    guarded([&] {
        const ReportDataset rows = SalesCharts::rows(m_session->db(), page, bexo, sel);
        p.rows->setDataset(rows);
        p.grid->reload();
        const QString label = SalesCharts::labelField(page);
        // Each bar is labelled with the row's text in the page's label field.
        showBars(p.chart, rows, [&rows, label](int r) { return rows.text(r, label); }, lookOf(page).bars);
    });
}

void Tcostwaste_frm::btnSorgulaAyClick()
{
    // Returning here leaves the grids and the chart as they already are.
    if (m_averagesOpen)
        return;
    // m_averagesOpen is set as the step's last statement. A read that stops before the end leaves
    // it false, so the next click tries again.
    guarded([&] {
        const ReportDataset months = SalesCharts::monthlyAverages(m_session->db());
        const ReportDataset days = SalesCharts::dailyAverages(m_session->db());
        aylar->setDataset(months);
        gunler->setDataset(days);
        AY->reload();
        GUN->reload();
        // The monthly chart shows only the tutar field, captioned "Ortalama Adisyon", with each
        // bar labelled by monthLabel.
        showBars(ayGrafik, months, [&months](int r) { return monthLabel(months, r); },
                 {{QStringLiteral("tutar"), QStringLiteral("Ortalama Adisyon")}});
        m_averagesOpen = true;
    });
}

} // namespace jux
