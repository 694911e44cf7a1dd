#pragma once

#include "backoffice/reports/report_range.h"

#include <QWidget>

class QDateEdit;
class QTimeEdit;

namespace jux {

class Prompts;

// The four range fields of a report window: start date `sbastar`, start
// time `sbassaat`, end date `sbittar`, end time `sbitsaat`, in the Turkish
// date and time formats. A date field can be emptied (its lowest date
// stands for "no date"), which the checks refuse with their message.
class ReportRangeFields : public QWidget
{
    Q_OBJECT

public:
    explicit ReportRangeFields(QWidget *parent = nullptr);

    QDateEdit *sbastar = nullptr;
    QTimeEdit *sbassaat = nullptr;
    QDateEdit *sbittar = nullptr;
    QTimeEdit *sbitsaat = nullptr;

    ReportRange range() const;
    void setRange(const ReportRange &range);
    // The window's defaults, as each showing sets them.
    void reset(const ReportRangeDefaults &defaults, const QDate &today);

    // The range checks with their messages; on success the end time rule
    // is applied and shown in the end time field, and the checked range is
    // in `out`.
    bool accept(Prompts &prompts, EndTimeRule rule, ReportRange *out);

    static void clearDate(QDateEdit *field);
};

// A date field as the report windows have it, in the Turkish format and a
// fingertip high; it can be emptied (clearDate), and then reads as an
// invalid date (fieldDate).
QDateEdit *reportDateField(QWidget *parent, const char *name);
QDate fieldDate(const QDateEdit *field);

} // namespace jux
