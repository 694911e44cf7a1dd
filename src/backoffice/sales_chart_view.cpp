/*
 * Draws report rows as a grouped bar chart: each row becomes a category named by `label`, and each
 * ChartBars entry becomes a bar set that reads its field from every row. The value axis starts at
 * zero and ends 10% above the largest value. The new chart replaces the view's old one, which is
 * then deleted. monthLabel names a row of the month averages as month.year.
 */
#include "backoffice/sales_chart_view.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include <algorithm>

namespace jux {

void showBars(QChartView *view, const ReportDataset &rows, const std::function<QString(int)> &label,
              const QList<ChartBars> &bars)
{
    auto *chart = new QChart;
    // The series is parented to the chart and each bar set to the series, so deleting the chart
    // frees all of them.
    auto *series = new QBarSeries(chart);
    QStringList categories;
    for (int r = 0; r < rows.rowCount(); ++r)
        categories << label(r);
    double top = 0;
    for (const ChartBars &b : bars) {
        auto *set = new QBarSet(b.caption, series);
        for (int r = 0; r < rows.rowCount(); ++r) {
            const double v = rows.num(r, b.field);
            set->append(v);
            top = std::max(top, v);
        }
        series->append(set);
    }
    chart->addSeries(series);
    auto *x = new QBarCategoryAxis(chart);
    x->append(categories);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto *y = new QValueAxis(chart);
    // When top is zero (no rows, or no value above zero), the axis uses 0 to 1 so its range is not
    // empty; for example, top 250 gives an axis from 0 to 275.
    y->setRange(0, top > 0 ? top * 1.1 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The old chart is fetched before setChart and deleted only after it, so the view is never
    // left pointing at a deleted chart.
    QChart *old = view->chart();
    view->setChart(chart);
    // The view owns the chart it shows and leaves the one it replaced.
    delete old;
}

QString monthLabel(const ReportDataset &months, int row)
{
    const int month = int(months.num(row, QStringLiteral("gun")));
    const int year = int(months.num(row, QStringLiteral("yil")));
    // The month is padded to two digits, so month 3 gives "03." followed by the year.
    return QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

} // namespace jux
