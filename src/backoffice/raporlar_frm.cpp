/*
 * Builds the sales report window. Above the buttons sits a tab page "Satış Raporları" holding one
 * exclusive radio button per entry of salesReports(), laid out ten to a column. Each button's
 * group id is its index in that list, and chosen() uses it to find the entry. btnListeleClick
 * hands that entry's template and data function to runReport over the range in tarihler.
 */
#include "backoffice/raporlar_frm.h"

#include "backoffice/range_report.h"
#include "backoffice/report_range_fields.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

namespace {
// Three columns of ten fit a 1024 pixels wide screen with the longest
// caption whole.
constexpr int kRows = 10;
} // namespace

Traporlar_frm::Traporlar_frm(QWidget *parent)
    : ReportWindow(QStringLiteral("raporlar_frm"), QStringLiteral("Raporlar"), ReportDefaults::reports(), parent)
{
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto *page = new QWidget(pages);
    page->setObjectName(QStringLiteral("TabSheet1"));
    pages->addTab(page, QStringLiteral("Satış Raporları"));
    // A radio button a fingertip hits: the whole row, 44 pixels high.
    page->setStyleSheet(QStringLiteral("QRadioButton { font-size: 16px; min-height: 44px; }"
                                       "QRadioButton::indicator { width: 24px; height: 24px; }"));
    auto *grid = new QGridLayout(page);
    // Rows have no spacing between them; the 44-pixel minimum height set by the style sheet is
    // what keeps them apart.
    grid->setVerticalSpacing(0);
    m_choice = new QButtonGroup(this);
    m_choice->setExclusive(true);
    const QList<SalesReport> &reports = salesReports();
    for (int i = 0; i < reports.size(); ++i) {
        auto *rb = new QRadioButton(reports.at(i).caption, page);
        rb->setObjectName(reports.at(i).objectName);
        // The id is the index into salesReports(), which chosen() reads back.
        m_choice->addButton(rb, i);
        raporlar << rb;
        // The grid is filled column by column: index 23 lands in row 3, column 2.
        grid->addWidget(rb, i % kRows, i / kRows);
    }

    btnListele = reportCommandButton(this, "btnListele", QStringLiteral("Listele"));
    btnKapat = reportCommandButton(this, "btnKapat", QStringLiteral("Kapat"));
    connect(btnListele, &QPushButton::clicked, this, &Traporlar_frm::btnListeleClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnListele);
    buttons->addStretch();
    buttons->addWidget(btnKapat);
    auto *all = new QVBoxLayout(this);
    all->addWidget(tarihler);
    // Stretch factor 1 gives the tab page all the spare height, and the range fields keep theirs.
    all->addWidget(pages, 1);
    all->addLayout(buttons);
    resize(1000, 700);
}

const SalesReport *Traporlar_frm::chosen() const
{
    const int id = m_choice->checkedId();
    return id < 0 ? nullptr : &salesReports().at(id);
}

void Traporlar_frm::btnListeleClick()
{
    const SalesReport *chosenReport = chosen();
    if (!chosenReport) {
        // Nothing chosen: the range is checked and set, and nothing more.
        ReportRange range;
        // The accepted range is discarded; no report is run.
        acceptRange(EndTimeRule::MidnightMeansEndOfDay, &range);
        return;
    }
    const SalesReport &r = *chosenReport;
    // The lambda captures r by reference, which is the entry inside salesReports() itself, and
    // passes it whole to salesReportData.
    runReport(EndTimeRule::MidnightMeansEndOfDay, r.templateName,
              [&r](Database &db, const ReportRange &range) { return salesReportData(db, r, range); });
}

} // namespace jux
