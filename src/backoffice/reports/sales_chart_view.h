#pragma once

#include "core/report/report_data.h"

#include <QList>
#include <functional>

class QChartView;
class QValueAxis;

namespace jux {

// One set of bars of a chart: a numeric field of the rows and its legend.
struct ChartBars
{
    QString field;
    QString caption;
};

// Shows the rows of `rows` as grouped bars: one group per row, named by
// `label`, one bar per entry of `bars`. Replaces what the view showed.
void showBars(QChartView *view, const ReportDataset &rows, const std::function<QString(int)> &label,
              const QList<ChartBars> &bars);

// A value axis from `low` to `high` (at least four apart) in whole,
// distinct steps: a chart of small counts, or of nothing, does not read
// "1 1 1 0 0".
void setWholeSteps(QValueAxis *axis, double low, double high);

// A month row of the averages as the chart names it: "12.2026".
QString monthLabel(const ReportDataset &months, int row);

} // namespace jux
