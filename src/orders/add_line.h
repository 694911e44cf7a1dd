#pragma once

#include "core/keypad/typed_number.h"
#include "core/session/session.h"
#include "domain/entry_header.h"
#include "domain/order_rows.h"
#include "orders/price_lookup.h"
#include "orders/product_options.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>

namespace jux {

// Portion of the next line: whole, double, one and a half, small.
enum class Portion { T, D, Bucuk, A };

// A row of order entry's extras list (`sannal`).
struct ExtraRow
{
    QString detay;
    double fyt = 0;
    bool secc = false;                  // ticked
    QString kodu;                       // stock code of an extra that is a stock item
    QString ad;
    QString miktar = QStringLiteral("1");
};

// One press of "Ekle" (or of a path that ends in it), with what order entry
// holds at that moment. Hall, table, waiter, terminal and bill number come
// from the session's working context.
struct AddLineRequest
{
    QString grup;       // edt_grup
    QString urun;       // edt_urun, without portion mark
    QString fiy;        // unit-price text from the price lookup
    QString quantity;   // pnlSonuc
    QString KODU;       // product code from the price lookup, for the options window
    // The product row the price lookup read; absent, the add reads it.
    std::optional<SoldProduct> product;
    Portion portion = Portion::T;
    QList<ExtraRow> extras;
    // Fixed when order entry opened; when absent they are taken from the
    // header as it is at the add.
    std::optional<EntryHeaderValues> header;
    QDate tarih;        // invalid: the clock's day
    bool mars = false;  // "Marş": the line is also held for course firing
    // The options window was shown for this add already ("Extra"): a
    // product with mandatory options does not ask them a second time,
    // which would empty what was just chosen.
    bool optionsChosen = false;
};

enum class AddOutcome {
    Added,
    NotANumber,     // quantity or price text is no number (message shown)
    Cancelled,      // more than 10 and the waiter did not confirm
    NoProduct,      // nothing chosen ("Ürün Seçiniz ")
    ZeroPrice,      // no price found ("Ürünün Satış Fiyatı Sıfır")
    SoldOut,        // daily limit reached ("Ürün Kalmadı")
    PriceRefused,   // the price asked at sale was refused or not above 0
    ZeroUnitPrice,  // priced 0 and no fixed menu: ends without a message
    NoCredit,       // prepaid hall without enough credit ("KREDI YETERSIZ")
    NoTable,        // the table has no header row: nothing written (message shown)
    OutOfRange,     // quantity, price or the line's total beyond what its column holds (told)
};

struct AddLineResult
{
    AddOutcome outcome = AddOutcome::Cancelled;
    qint64 sil = 0;        // the line id
    qint64 subItemSil = 0; // the sub-item's own line id, 0 without one
    QString ReceteAdi;     // name as written, portion mark included
    double adet = 0;
    double bfiyat = 0;
    double total = 0;
};

// "Ekle": checks in a fixed order (quantity above 10, no product, no price,
// daily limit, options, price asked at sale, zero price, portions, fixed
// menu, first-line price, prepaid credit), then writes the sub-item chosen
// in the options window, the extra lines, the kitchen-queue row, the order
// line, the daily limit, the header totals, the journal row, the
// kitchen-screen row and the held item, all in one transaction. Questions
// are asked before the transaction; refusals found inside it undo
// everything and are told after it. `showOptions` is called for products
// whose options are mandatory; `options` carries what the options window
// and earlier steps left, and what this add changes there.
AddLineResult btnBtnEkleClick(Session &s, const AddLineRequest &request, OptionsState &options,
                              const OptionsWindow &showOptions);

// The "Ürün Seçiniz " dialog of an add without a product ("Marş" shows it too).
void showNoProductDialog(Session &s);

// The message for a number that does not convert: what it was meant to be
// ("Miktar", "Fiyat") and the text.
QString notANumberMessage(const QString &what, const QString &text);

// What a quantity added to a table may be: a line's, or 0 or less, which
// the add takes as 1 (a scale may report a sign).
NumberRange addedQuantityRange();

} // namespace jux
