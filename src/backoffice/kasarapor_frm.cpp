/*
 * Builds the cash report window. The range fields from ReportWindow sit on top, then one exclusive
 * radio button per entry of cashReportKinds(), then "Listele" and "Kapat". Each button's group id
 * is its index in that list, and chosen() uses that id to find the kind whose template and data
 * function btnListeleClick hands to runReport.
 */
#include "backoffice/kasarapor_frm.h"

#include "backoffice/range_report.h"
#include "backoffice/report_range_fields.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jux {

Tkasarapor_frm::Tkasarapor_frm(QWidget *parent)
    : ReportWindow(QStringLiteral("kasarapor_frm"), QStringLiteral("Kasa Raporları"), ReportDefaults::cashReports(),
                   parent)
{
    auto *choices = new QWidget(this);
    choices->setObjectName(QStringLiteral("raporlar"));
    // A radio button a fingertip hits: the whole row, 44 pixels high.
    choices->setStyleSheet(QStringLiteral("QRadioButton { font-size: 18px; min-height: 44px; }"
                                          "QRadioButton::indicator { width: 26px; height: 26px; }"));
    auto *grid = new QGridLayout(choices);
    m_choice = new QButtonGroup(this);
    m_choice->setExclusive(true);
    const QList<CashReportKind> &kinds = cashReportKinds();
    for (int i = 0; i < kinds.size(); ++i) {
        auto *rb = new QRadioButton(kinds.at(i).caption, choices);
        rb->setObjectName(kinds.at(i).objectName);
        // The id is the index into cashReportKinds(), which chosen() uses to get back to the kind.
        m_choice->addButton(rb, i);
        raporlar << rb;
        // The grid is filled column by column, three rows each: index 4 lands in row 1, column 1.
        grid->addWidget(rb, i % 3, i / 3);
    }

    btnListele = reportCommandButton(this, "btnListele", QStringLiteral("Listele"));
    btnKapat = reportCommandButton(this, "btnKapat", QStringLiteral("Kapat"));
    connect(btnListele, &QPushButton::clicked, this, &Tkasarapor_frm::btnListeleClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnListele);
    buttons->addStretch();
    buttons->addWidget(btnKapat);
    auto *all = new QVBoxLayout(this);
    all->addWidget(tarihler);
    all->addWidget(choices);
    all->addStretch();
    all->addLayout(buttons);
    resize(820, 420);
}

const CashReportKind *Tkasarapor_frm::chosen() const
{
    const int id = m_choice->checkedId();
    // checkedId() is -1 while no button is checked, and that gives nullptr.
    return id < 0 ? nullptr : &cashReportKinds().at(id);
}

void Tkasarapor_frm::btnListeleClick()
{
    const CashReportKind *kind = chosen();
    if (!kind) {
        // Nothing chosen: the range is checked and set, and nothing more.
        ReportRange range;
        // The accepted range is thrown away once the call returns.
        acceptRange(EndTimeRule::MidnightMeansEndOfDay, &range);
        return;
    }
    // The enum value is captured by value, so the lambda holds nothing that points into the list.
    const CashReport which = kind->report;
    runReport(EndTimeRule::MidnightMeansEndOfDay, kind->templateName,
              [which](Database &db, const ReportRange &range) { return cashReportData(db, which, range); });
}

} // namespace jux
