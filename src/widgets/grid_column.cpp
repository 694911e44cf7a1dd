/*
 * Builds GridColumn values and turns stored cell values into screen text and back. Every named
 * constructor goes through make(), and fromSchema() picks one of them by columnKind() of the
 * table's field. gridText() settles flags, empty values and lookups first, then formats by the
 * column's kind. typedGridNumber() and gridFlag() read what a person typed or ticked, and
 * isGridNumber() decides which QVariant types count as numbers for both directions.
 */
#include "widgets/grid_column.h"

#include "core/db/query.h"
#include "core/db/text_columns.h"
#include "core/text/formats.h"
#include "widgets/grid_lookup.h"

#include <QTime>

namespace jux {

namespace {

// Only field, caption and kind are set here; every other member keeps its default, so a new column
// is not editable and shows from level 0.
GridColumn make(const QString &field, const QString &caption, GridColumn::Kind kind)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.kind = kind;
    return c;
}

// A time may arrive as a QTime or as a full timestamp, whose date part is dropped; any other
// value, such as a stored "08:30:00" text, is shown as its own text.
QString timeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QTime:
        return Formats::timeText(value.toTime());
    case QMetaType::QDateTime:
        return Formats::timeText(value.toDateTime().time());
    default:
        return value.toString();
    }
}

} // namespace

// Bool is not in this list, so gridFlag() checks it apart; a numeric text such as "12.5" is not a
// number here.
bool isGridNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

GridColumn GridColumn::text(const QString &field, const QString &caption)
{
    return make(field, caption, Kind::Text);
}

GridColumn GridColumn::number(const QString &field, const QString &caption, const QString &picture)
{
    GridColumn c = make(field, caption, Kind::Number);
    c.picture = picture;
    return c;
}

GridColumn GridColumn::date(const QString &field, const QString &caption)
{
    return make(field, caption, Kind::Date);
}

GridColumn GridColumn::time(const QString &field, const QString &caption)
{
    return make(field, caption, Kind::Time);
}

GridColumn GridColumn::flag(const QString &field, const QString &caption)
{
    return make(field, caption, Kind::Flag);
}

GridColumn GridColumn::password(const QString &field, const QString &caption)
{
    return make(field, caption, Kind::Password);
}

GridColumn GridColumn::fromSchema(const QString &table, const QString &field, const QString &caption)
{
    switch (columnKind(table, field)) {
    case ColumnKind::Flag:
        return flag(field, caption).editing();
    case ColumnKind::Whole:
        // Whole and Number fields differ here only in their picture; both accept either sign
        // through signedAmounts().
        return number(field, caption, QStringLiteral("0")).within(signedAmounts()).editing();
    case ColumnKind::Number:
        return number(field, caption, QStringLiteral("0.########")).within(signedAmounts()).editing();
    case ColumnKind::DateTime:
        return date(field, caption).editing();
    case ColumnKind::Text:
        return text(field, caption).editing();
    case ColumnKind::Other:
        break;
    }
    // A field of kind Other falls out of the switch into a plain text column that cannot be
    // edited.
    return text(field, caption);
}

QString gridText(const GridColumn &column, const QVariant &value)
{
    // Flags and nulls are settled first, so a lookup never sees a null; a lookup then takes
    // precedence over the column's kind.
    if (column.kind == GridColumn::Kind::Flag || value.isNull())
        return QString();
    if (column.lookup)
        return column.lookup->textFor(value);
    switch (column.kind) {
    case GridColumn::Kind::Number: {
        // A number a driver hands over as text (SQLite's numeric texts) still
        // reads as a number; any other text is shown as it is.
        if (isGridNumber(value))
            return Formats::picture(value.toDouble(), column.picture);
        const std::optional<double> n = plainNumber(value.toString());
        return n ? Formats::picture(*n, column.picture) : value.toString();
    }
    case GridColumn::Kind::Date: {
        const QDate d = toDate(value);
        // A value toDate() cannot read is shown as its raw text rather than as an empty cell.
        return d.isValid() ? Formats::shortDate(d) : value.toString();
    }
    case GridColumn::Kind::Time:
        return timeOf(value);
    case GridColumn::Kind::Password:
        // One dot per character, so a password's length shows but not its content.
        return value.toString().isEmpty() ? QString() : QString(value.toString().size(), QChar(0x25CF));
    default:
        return value.toString();
    }
}

NumberRange signedAmounts()
{
    // The amount range with its lowest value set to the negative of its highest, e.g. a highest of
    // 1000 gives -1000 to 1000.
    const NumberRange amounts = rangeOf(NumberKind::Amount);
    return amounts.atLeast(-amounts.highest);
}

TypedNumber typedGridNumber(const GridColumn &column, const QString &text, bool wholeNumbers)
{
    // The column's range is copied, so forcing whole numbers here leaves the column itself
    // unchanged.
    NumberRange range = column.range;
    if (wholeNumbers) {
        range.whole = true;
        range.decimals = 0;
    }
    return TypedNumber::read(text, range);
}

bool gridFlag(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (isGridNumber(value) || value.typeId() == QMetaType::Bool)
        return value.toInt() != 0;
    // Any other value is read from its trimmed text: only "1" or "True" in any case counts as
    // ticked, so "0", "yes" or an empty text reads as unticked.
    const QString t = value.toString().trimmed();
    return t == QLatin1String("1") || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

} // namespace jux
