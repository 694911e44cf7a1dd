/*
 * Builds the sales reports window on ChoiceReportWindow. The radio choices are the captions and
 * object names of salesReports() in that list's order, and the chosen index maps back into the
 * same list. With nothing chosen, Listele only checks the range. Otherwise it runs the chosen
 * template over the range, with midnight read as the end of the day.
 */
#include "backoffice/reports/raporlar_frm.h"

#include <QPushButton>

namespace jux {

namespace {
QList<ReportChoice> choices()
{
    QList<ReportChoice> out;
    for (const SalesReport &r : salesReports())
        out.append({r.caption, r.objectName});
    return out;
}

// Three columns of ten fit a 1024 pixels wide screen with the longest
// caption whole.
constexpr int kRows = 10;
} // namespace

Traporlar_frm::Traporlar_frm(QWidget *parent)
    : ChoiceReportWindow(QStringLiteral("raporlar_frm"), QStringLiteral("Raporlar"), ReportDefaults::reports(),
                         choices(), kRows, 16, QStringLiteral("Satış Raporları"), parent)
{
    connect(btnListele, &QPushButton::clicked, this, &Traporlar_frm::btnListeleClick);
    resize(1000, 700);
}

const SalesReport *Traporlar_frm::chosen() const
{
    const int id = chosenIndex();
    // A negative index means no choice and gives nullptr. Any other index goes straight into
    // salesReports(), so choices() and this lookup must see the list in the same order.
    return id < 0 ? nullptr : &salesReports().at(id);
}

void Traporlar_frm::btnListeleClick()
{
    const SalesReport *chosenReport = chosen();
    if (!chosenReport) {
        checkRangeOnly();
        return;
    }
    const SalesReport &r = *chosenReport;
    // The lambda captures the chosen report by reference and passes it with the accepted range to
    // salesReportData.
    runReport(EndTimeRule::MidnightMeansEndOfDay, r.templateName,
              [&r](Database &db, const ReportRange &range) { return salesReportData(db, r, range); });
}

} // namespace jux
