/*
 * Builds the cash report chooser on the shared choice-report window. It offers one choice per
 * entry of cashReportKinds(), in that order, so a chosen index leads straight back to its kind.
 * "Listele" runs the chosen kind's data over the range, and only checks the range when nothing is
 * chosen.
 */
#include "backoffice/cash_desk/kasarapor_frm.h"

#include <QPushButton>

namespace jux {

namespace {
QList<ReportChoice> choices()
{
    QList<ReportChoice> out;
    for (const CashReportKind &k : cashReportKinds())
        out.append({k.caption, k.objectName});
    return out;
}
} // namespace

Tkasarapor_frm::Tkasarapor_frm(QWidget *parent)
    : ChoiceReportWindow(QStringLiteral("kasarapor_frm"), QStringLiteral("Kasa Raporları"),
                         ReportDefaults::cashReports(), choices(), 3, 18, QString(), parent)
{
    connect(btnListele, &QPushButton::clicked, this, &Tkasarapor_frm::btnListeleClick);
    resize(820, 420);
}

const CashReportKind *Tkasarapor_frm::chosen() const
{
    const int id = chosenIndex();
    // A negative index means nothing is chosen. Any other index is a position in
    // cashReportKinds(), the same list that choices() was built from.
    return id < 0 ? nullptr : &cashReportKinds().at(id);
}

void Tkasarapor_frm::btnListeleClick()
{
    const CashReportKind *kind = chosen();
    if (!kind) {
        checkRangeOnly();
        return;
    }
    // The report value is copied into the lambda, so the lambda does not hold the kind pointer.
    const CashReport which = kind->report;
    runReport(EndTimeRule::MidnightMeansEndOfDay, kind->templateName,
              [which](Database &db, const ReportRange &range) { return cashReportData(db, which, range); });
}

} // namespace jux
