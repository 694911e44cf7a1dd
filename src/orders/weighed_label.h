#pragma once

#include "core/db/database.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace jux {

// Where the fields of a weighed-item label lie (Q_Terazi_par, first row).
struct WeighedLabelLayout
{
    int Baslama = 0;         // 1-based position of the product code
    int stokkodu = 0;        // length of the product code
    int kilo = 0;            // kilogram digits after the code
    int gram = 0;            // gram digits after the kilograms
    double barkodsayisi = 0; // a code field this long is looked up without Enter
    bool ikidbarcode = false; // one scan may hold several 13-character labels
};

// The layout in force; all zero when the table holds no row.
WeighedLabelLayout readWeighedLabelLayout(Database &db);

// The three fields cut from a label. Fields that run past the end of the
// label come out short or empty, never as an error: a short label then
// fails where its quantity is read as a number.
struct WeighedLabel
{
    QString code;
    QString kilograms;
    QString grams;

    // The quantity as order entry types it: kilograms "." grams.
    QString quantity() const { return kilograms + u'.' + grams; }
};

WeighedLabel cutWeighedLabel(const QString &label, const WeighedLabelLayout &layout);

// A scan of several labels in one-label-pair mode: the 13-character labels
// it starts with, in order. What remains after the last full label is dropped.
QStringList twoDimensionalLabels(const QString &scan);

// The quick-sale number (`SATNO`) a code field or a label's code stands for.
// Digits only, with at most one decimal point; a code too long to be held
// exactly as a number stands for no number, as does anything else.
std::optional<double> quickSaleNumber(const QString &text);

} // namespace jux
