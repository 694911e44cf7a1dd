#pragma once

#include "backoffice/reports/report_range.h"
#include "core/report/report_data.h"

#include <QList>
#include <QString>

namespace jux {

class Database;

// The six reports of the cash reports window, in the order of its radio
// buttons.
enum class CashReport { Genel, Kasalar, KasiyerOdemeTipi, KasaTahsilat, KasaMasraf, KasaBakiye };

struct CashReportKind
{
    CashReport report;
    QString caption;       // the radio button's text
    QString objectName;    // the radio button's name
    QString templateName;  // reports/<templateName>.html
};

// Every report, in the radio buttons' order.
const QList<CashReportKind> &cashReportKinds();
const CashReportKind &cashReportKind(CashReport report);

// The datasets of one report over a range that has passed
// acceptReportRange with the end time rule, `xxx` included.
ReportData cashReportData(Database &db, CashReport report, const ReportRange &range);

} // namespace jux
