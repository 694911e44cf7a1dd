#pragma once

#include "core/session/session.h"
#include "domain/table_load.h"

namespace jux {

// The refusals the three payment openers ("Hesap", "Hızlı Hesap", "Hesap
// Bölme") share, in the order they run. Each opener runs the ones it needs.
struct OpenerSteps
{
    bool registerRow = false;   // refuse while a fiscal register is configured
    bool prepaidHall = true;    // refuse a prepaid hall's table (aqua)
};

enum class OpenerStop {
    None,             // every step passed: the window may open
    RegisterActive,   // a fiscal register is configured: "Yazar Kasa Aktifken Kullanılmaz"
    NegativeTotal,    // the header's payable is below 0: silent
    PrepaidHall,      // the table is in a prepaid hall: silent
    NoTable,          // no table is chosen: silent
    PriceMissing,     // a line still waits for its price: "FIYAT GIRISI YAPINIZ"
    PasswordRefused,  // the payment password pad answered "0": silent
};

struct OpenerCheck
{
    OpenerStop stop = OpenerStop::None;
    TableLoad table;   // the current table's header and lines as read by the checks
};

// Runs, in this order: the fiscal register (when asked), the header's
// payable, the prepaid hall (when asked), the chosen table and the lines'
// prices, on the current table (ctx.pos_ed, ctx.masano) read afresh; tells
// the person the two refusals that have a message. Changes nothing.
OpenerCheck openerChecks(Session &s, const OpenerSteps &steps);

// The last shared step: on a terminal whose payments need a password
// (sifreliodeme) the password pad (4048) must not answer "0".
bool paymentPasswordRefused(Session &s);

} // namespace jux
