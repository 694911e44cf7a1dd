/*
 * Builds the layout shared by report windows that offer their reports as radio buttons. The
 * inherited range fields sit on top. The buttons stand in columns, either on a plain page or on
 * the only tab of a tab widget. "Listele" and "Kapat" sit at the bottom. The exclusive button
 * group uses each button's position as its id. chosenIndex therefore points into the given choices
 * and into raporlar by the same index.
 */
#include "backoffice/reports/choice_report_window.h"

#include "backoffice/reports/range_report.h"
#include "backoffice/reports/report_range_fields.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jux {

ChoiceReportWindow::ChoiceReportWindow(const QString &objectName, const QString &caption,
                                       const ReportRangeDefaults &defaults, const QList<ReportChoice> &choices,
                                       int rows, int fontPixels, const QString &pageCaption, QWidget *parent)
    : ReportWindow(objectName, caption, defaults, parent)
{
    QTabWidget *pages = nullptr;
    QWidget *page = nullptr;
    // An empty pageCaption puts the buttons on a plain page. Otherwise the page becomes the only
    // tab of a tab widget, which later takes the spare height.
    if (pageCaption.isEmpty()) {
        page = new QWidget(this);
        page->setObjectName(QStringLiteral("raporlar"));
    } else {
        pages = new QTabWidget(this);
        pages->setObjectName(QStringLiteral("PageControl1"));
        page = new QWidget(pages);
        page->setObjectName(QStringLiteral("TabSheet1"));
        pages->addTab(page, pageCaption);
    }
    // A radio button a fingertip hits: the whole row, 44 pixels high.
    page->setStyleSheet(QStringLiteral("QRadioButton { font-size: %1px; min-height: 44px; }"
                                       "QRadioButton::indicator { width: 40px; height: 40px; }")
                            .arg(fontPixels));
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(0);
    m_choice = new QButtonGroup(this);
    m_choice->setExclusive(true);
    for (int i = 0; i < choices.size(); ++i) {
        auto *rb = new QRadioButton(choices.at(i).caption, page);
        rb->setObjectName(choices.at(i).objectName);
        // The id is the index in choices, which chosenIndex returns.
        m_choice->addButton(rb, i);
        raporlar << rb;
        // The buttons fill column by column. For example, with rows 5, choice 7 lands in row 2,
        // column 1.
        grid->addWidget(rb, i % rows, i / rows);
    }

    btnListele = reportCommandButton(this, "btnListele", QStringLiteral("Listele"));
    btnKapat = reportCommandButton(this, "btnKapat", QStringLiteral("Kapat"));
    // Kapat only rejects the dialog; Listele is not connected here.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnListele);
    buttons->addStretch();
    buttons->addWidget(btnKapat);
    auto *all = new QVBoxLayout(this);
    all->addWidget(tarihler);
    // A plain page keeps its natural height, and the stretch below it takes the rest.
    if (pages) {
        all->addWidget(pages, 1);
    } else {
        all->addWidget(page);
        all->addStretch();
    }
    all->addLayout(buttons);
}

int ChoiceReportWindow::chosenIndex() const
{
    // QButtonGroup::checkedId gives -1 while no button is checked.
    return m_choice->checkedId();
}

void ChoiceReportWindow::checkRangeOnly()
{
    ReportRange range;
    // The filled range and the returned result are both dropped here.
    acceptRange(EndTimeRule::MidnightMeansEndOfDay, &range);
}

} // namespace jux
