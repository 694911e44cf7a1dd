#pragma once

#include "core/keypad/typed_number.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace jux {

class GridLookup;

// One column of a back-office grid: which field of the rows it shows, under
// which caption, how its values read on screen and whether they can be
// typed over. Windows list their columns once, in the order the grid shows
// them:
//
//   GridColumn::date("tarih", "Tarih"),
//   GridColumn::text("islem", "Ödeme Tipi").editing().choices(odemeTipleri),
//   GridColumn::number("tutar", "Tutar").sum(),
//   GridColumn::number("bakiye", "Bakiye").within(signedAmounts()),
//   GridColumn::flag("aktif", "Aktif").editing().at(1),
struct GridColumn
{
    enum class Kind {
        Text,       // as stored
        Number,     // by `picture`, Turkish separators; bound as a number
        Date,       // dd.MM.yyyy; stored as yyyy-MM-dd
        Time,       // HH:mm:ss; stored as that text
        Flag,       // a tick box; stored as 0 or 1
        Password,   // shown as dots, typed unseen
    };
    enum class Summary { None, Sum, Count };

    QString field;            // the rows' column, matched without regard to case
    QString caption;
    Kind kind = Kind::Text;
    QString picture;          // Number: a Formats::picture pattern
    // Number: what may be typed into it, read by the number checker
    // (TypedNumber); by default an amount, never below 0.
    NumberRange range = rangeOf(NumberKind::Amount);
    bool editable = false;
    int level = 0;            // shown from this detail level up (DataGrid::setDetailLevel)
    int width = 0;            // pixels; 0: as wide as caption and contents need
    int maxLength = -1;       // Text: characters; -1: the width the schema gives the field
    Summary summary = Summary::None;
    QString summaryPicture;   // Sum: its picture; empty: the column's own
    std::shared_ptr<GridLookup> lookup;   // values offered in a drop-down list

    static GridColumn text(const QString &field, const QString &caption);
    static GridColumn number(const QString &field, const QString &caption,
                             const QString &picture = QStringLiteral("#,##0.00"));
    static GridColumn date(const QString &field, const QString &caption);
    static GridColumn time(const QString &field, const QString &caption);
    static GridColumn flag(const QString &field, const QString &caption);
    static GridColumn password(const QString &field, const QString &caption);
    // An editable column typed as the schema declares `field` of `table`
    // (the settings grids): a text cut to its width, a flag as a tick box,
    // a number of either sign (whole where the field holds whole numbers),
    // a timestamp as a date.
    static GridColumn fromSchema(const QString &table, const QString &field, const QString &caption);

    GridColumn &editing(bool on = true) { editable = on; return *this; }
    GridColumn &at(int detailLevel) { level = detailLevel; return *this; }
    GridColumn &wide(int pixels) { width = pixels; return *this; }
    GridColumn &limit(int characters) { maxLength = characters; return *this; }
    GridColumn &sum(const QString &pictureOfSum = {}) { summary = Summary::Sum; summaryPicture = pictureOfSum; return *this; }
    GridColumn &count() { summary = Summary::Count; return *this; }
    GridColumn &choices(std::shared_ptr<GridLookup> list) { lookup = std::move(list); return *this; }
    GridColumn &within(const NumberRange &typed) { range = typed; return *this; }
};

// A stored value as the column shows it: numbers and dates in the Turkish
// forms, a lookup's value by its caption, a password as dots, nothing for
// a flag (its tick box shows it) or an empty value.
QString gridText(const GridColumn &column, const QVariant &value);

// Amounts of either sign, as wide as amounts go: balances, and limits
// where -1 stands for none.
NumberRange signedAmounts();

// A number typed into a Number column ("12,5", or "12.5" as the keypads
// type it), read by the number checker with the column's range; a column
// the schema gives whole numbers takes only whole ones.
TypedNumber typedGridNumber(const GridColumn &column, const QString &text, bool wholeNumbers = false);

// A flag's stored value read as ticked: 1, "1", "True" (older rows).
bool gridFlag(const QVariant &value);

// Whether a cell's value is a number (any of Qt's integer or floating types).
bool isGridNumber(const QVariant &value);

} // namespace jux
