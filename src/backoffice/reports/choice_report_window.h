#pragma once

#include "backoffice/reports/report_window.h"

#include <QList>
#include <QString>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace jux {

// A radio button of a report window: its caption and its name.
struct ReportChoice
{
    QString caption;
    QString objectName;
};

// A report window that offers its reports as radio buttons (exclusive,
// none chosen at first, the choice kept from one showing to the next)
// under the range fields, with "Listele" and "Kapat" below them.
class ChoiceReportWindow : public ReportWindow
{
    Q_OBJECT

public:
    QList<QRadioButton *> raporlar; // in the order of the choices given
    QPushButton *btnListele = nullptr;
    // A terminal without a window manager has no close box to leave by.
    QPushButton *btnKapat = nullptr;

protected:
    // The buttons stand `rows` to a column; on a page of their own named
    // `pageCaption` when it is not empty.
    ChoiceReportWindow(const QString &objectName, const QString &caption, const ReportRangeDefaults &defaults,
                       const QList<ReportChoice> &choices, int rows, int fontPixels, const QString &pageCaption,
                       QWidget *parent);

    // The position of the chosen button, -1 when none is.
    int chosenIndex() const;
    // "Listele" with nothing chosen: the range is checked and its end time
    // set, and nothing more.
    void checkRangeOnly();

private:
    QButtonGroup *m_choice = nullptr;
};

} // namespace jux
