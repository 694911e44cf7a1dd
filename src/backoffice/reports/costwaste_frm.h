#pragma once

#include "backoffice/reports/sales_charts.h"
#include "widgets/backoffice_window.h"

#include <QList>
#include <functional>

class QChartView;
class QDateEdit;
class QPushButton;
class QTabWidget;

namespace jux {

struct Session;
class DataGrid;
class DatasetModel;

// One page of the charts window: its own range fields (the start above the
// end, empty until typed), "Sorgula", the rows in a grid and in a chart.
struct ChartPage
{
    QWidget *page = nullptr;
    QDateEdit *bas = nullptr;
    QDateEdit *bit = nullptr;
    QPushButton *sorgula = nullptr;
    DataGrid *grid = nullptr;
    DatasetModel *rows = nullptr;
    QChartView *chart = nullptr;
};

// The charts "Grafikler", covering the screen: sales per product group, per
// product and per payment type over a date range, and the monthly and
// daily averages of the bills. The range fields keep what was typed for
// the whole run.
class Tcostwaste_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tcostwaste_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override;

    QTabWidget *sayfalar = nullptr;
    ChartPage urunGruplari;   // "Ürün Grupları"
    ChartPage urunler;        // "Ürünler"
    ChartPage odemeTipleri;   // "Ödeme Tipleri"
    // "Ay Ortalamaları": no range; the months in a grid and a chart, the
    // days in a second grid.
    QWidget *ayOrtalamalari = nullptr;
    QPushButton *btnSorgulaAy = nullptr;
    DataGrid *AY = nullptr;
    DatasetModel *aylar = nullptr;
    QChartView *ayGrafik = nullptr;
    DataGrid *GUN = nullptr;
    DatasetModel *gunler = nullptr;
    QPushButton *btnKapat = nullptr;

    void sorgula(SalesCharts::Page page);
    // Reads the averages once; later clicks show the same rows until the
    // window has been closed.
    void btnSorgulaAyClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    ChartPage &pageOf(SalesCharts::Page page);
    ChartPage makePage(SalesCharts::Page page, const QString &caption, int index);
    bool guarded(const std::function<void()> &step);

    Session *m_session = nullptr;
    bool m_averagesOpen = false;
};

} // namespace jux
