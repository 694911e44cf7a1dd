#include "backoffice/reports/sales_chart_view.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QValueAxis>

#include <algorithm>

namespace jux {

namespace {
// What a chart view keeps beside its bars (margins, the value axis), and
// the room a name wants beside it under its bars.
const int kAxisRoom = 120;
const int kLabelPadding = 12;
} // namespace

void showBars(QChartView *view, const ReportDataset &rows, const std::function<QString(int)> &label,
              const QList<ChartBars> &bars)
{
    auto *chart = new QChart;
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
    chart->addAxis(x, Qt::AlignBottom);
    // Names under the bars are whole: a word to a line, and turned upright
    // when a word is wider than its bar group's room.
    QStringList names;
    int widestWord = 0;
    const QFontMetrics fm(x->labelsFont());
    for (const QString &c : categories) {
        const QStringList words = c.simplified().split(u' ');
        for (const QString &w : words)
            widestWord = std::max(widestWord, fm.horizontalAdvance(w));
        QStringList escaped;
        for (const QString &w : words)
            escaped << w.toHtmlEscaped();
        names << escaped.join(QStringLiteral("<br>"));
    }
    x->append(names);
    const int room = categories.isEmpty() ? 0 : (view->width() - kAxisRoom) / int(categories.size());
    x->setLabelsAngle(widestWord + kLabelPadding <= room ? 0 : -90);
    series->attachAxis(x);
    auto *y = new QValueAxis(chart);
    setWholeSteps(y, 0, top * 1.1);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setAlignment(Qt::AlignBottom);
    QChart *old = view->chart();
    view->setChart(chart);
    // The view owns the chart it shows and leaves the one it replaced.
    delete old;
}

void setWholeSteps(QValueAxis *axis, double low, double high)
{
    axis->setRange(low, std::max(high, low + 4));
    axis->applyNiceNumbers();
    axis->setLabelFormat(QStringLiteral("%.0f"));
}

QString monthLabel(const ReportDataset &months, int row)
{
    const int month = int(months.num(row, QStringLiteral("gun")));
    const int year = int(months.num(row, QStringLiteral("yil")));
    return QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

} // namespace jux
