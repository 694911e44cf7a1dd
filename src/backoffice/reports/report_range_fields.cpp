/*
 * Builds the range strip of a report window (a start date and time and an end date and time in a
 * two-row grid) and converts between its fields and a ReportRange. A date field can be blank: its
 * minimum date shows as blank text, fieldDate reads it as an invalid QDate, and setRange writes an
 * invalid date back as the minimum, so reading and writing a range give back the same range. reset
 * fills the fields through setRange from defaultRange, and accept reads the range, runs the shared
 * checks and writes back the end time the checks may change.
 */
#include "backoffice/reports/report_range_fields.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>

namespace jux {

namespace {

// The lowest date a field takes stands for an empty field.
const QDate kNoDate(1900, 1, 1);

} // namespace

QDateEdit *reportDateField(QWidget *parent, const char *name)
{
    auto *f = new QDateEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The minimum date together with the blank special value text is what makes a date field look
    // blank, because QDateEdit shows the special value text whenever its date equals its minimum.
    f->setMinimumDate(kNoDate);
    f->setSpecialValueText(QStringLiteral(" "));
    f->setMinimumHeight(44);
    return f;
}

QDate fieldDate(const QDateEdit *field)
{
    // Comparing with the field's own minimum rather than kNoDate keeps the blank rule tied to
    // whatever minimum the field was given.
    return field->date() == field->minimumDate() ? QDate() : field->date();
}

namespace {

QTimeEdit *timeField(QWidget *parent, const char *name)
{
    auto *f = new QTimeEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    f->setMinimumHeight(44);
    return f;
}

} // namespace

ReportRangeFields::ReportRangeFields(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tarihler"));
    // The fields' arrow buttons a fingertip wide: a touch on a part of the
    // date or time and the arrows move it.
    setStyleSheet(QStringLiteral("QDateEdit, QTimeEdit, QLabel { font-size: 18px; }"
                                 "QDateEdit::up-button, QDateEdit::down-button, "
                                 "QTimeEdit::up-button, QTimeEdit::down-button { width: 44px; }"));
    sbastar = reportDateField(this, "sbastar");
    sbassaat = timeField(this, "sbassaat");
    sbittar = reportDateField(this, "sbittar");
    sbitsaat = timeField(this, "sbitsaat");
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *bas = new QLabel(QStringLiteral("Başlangıç Tarihi"), this);
    bas->setObjectName(QStringLiteral("lblbas"));
    auto *bit = new QLabel(QStringLiteral("Bitiş Tarihi"), this);
    bit->setObjectName(QStringLiteral("lblbit"));
    grid->addWidget(bas, 0, 0);
    grid->addWidget(sbastar, 0, 1);
    grid->addWidget(sbassaat, 0, 2);
    grid->addWidget(bit, 1, 0);
    grid->addWidget(sbittar, 1, 1);
    grid->addWidget(sbitsaat, 1, 2);
    // Both field columns share the spare width equally, while the label column keeps its natural
    // width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

ReportRange ReportRangeFields::range() const
{
    return {fieldDate(sbastar), sbassaat->time(), fieldDate(sbittar), sbitsaat->time()};
}

void ReportRangeFields::setRange(const ReportRange &range)
{
    // An invalid date is stored as the minimum, which shows blank and reads back as invalid
    // through fieldDate.
    sbastar->setDate(range.startDate.isValid() ? range.startDate : sbastar->minimumDate());
    sbassaat->setTime(range.startTime);
    sbittar->setDate(range.endDate.isValid() ? range.endDate : sbittar->minimumDate());
    sbitsaat->setTime(range.endTime);
}

void ReportRangeFields::reset(const ReportRangeDefaults &defaults, const QDate &today)
{
    setRange(defaultRange(defaults, today));
}

bool ReportRangeFields::accept(Prompts &prompts, EndTimeRule rule, ReportRange *out)
{
    ReportRange r = range();
    if (!acceptReportRange(prompts, r, rule))
        return false;
    // Only the end time is written back, because the end time rule applied by acceptReportRange
    // only changes r.endTime; the dates stay as the user entered them.
    sbitsaat->setTime(r.endTime);
    *out = r;
    return true;
}

void ReportRangeFields::clearDate(QDateEdit *field)
{
    // Setting the minimum blanks the field, and range() then reports this date as invalid.
    field->setDate(field->minimumDate());
}

} // namespace jux
