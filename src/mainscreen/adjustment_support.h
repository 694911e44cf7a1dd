#pragma once

#include "core/db/transaction.h"
#include "core/keypad/typed_number.h"
#include "core/session/session.h"

#include <functional>
#include <optional>

namespace jux {

// Switches the main screen's map timer on (true) or off (false). The
// discount and service prompts keep the map still while the number pad is
// open; an empty function switches nothing.
using MapTimer = std::function<void(bool on)>;

// Switches the map timer off for its lifetime, so that a failed read before
// the pads cannot leave the map standing still.
class TimerPause
{
public:
    explicit TimerPause(const MapTimer &timer) : m_timer(timer)
    {
        if (m_timer)
            m_timer(false);
    }
    ~TimerPause()
    {
        if (m_timer)
            m_timer(true);
    }
    TimerPause(const TimerPause &) = delete;
    TimerPause &operator=(const TimerPause &) = delete;

private:
    const MapTimer &m_timer;
};

// What an adjustment of the current table's bill did.
enum class Adjustment {
    None,     // a precondition, a refused code or a check stopped it: nothing written
    Applied,  // written; the caller reloads the panel and the map (masa_yenile)
    Removed,  // the answer was "0": the discount was taken off the bill
};

// Most adjustments need a table with lines: a current table whose line
// list, as last loaded, holds at least one line.
bool tableWithLines(const WorkingContext &ctx);

// Asks the number of a discount or a service: on the number pad in `mode`,
// or, when `askPassword`, behind the password pad in `passwordCode`, which
// shows the number pad once it has accepted a code. The map timer is off
// while the pads are open. Returns the number; 0 when the pad was closed or
// the code refused; nullopt, once the person is told why, for an answer
// outside `range`, on which nothing may be written.
std::optional<double> askAdjustmentNumber(Session &s, int mode, const NumberRange &range, bool askPassword,
                                          int passwordCode, const MapTimer &timer);

// The check at the end of an adjustment's writes: a payable left below 0
// (the discount then outweighs the bill) or beyond the largest amount undoes
// the writes of `tx` and is told with the number pad's warning
// (payableRefusal). True when refused: the caller stops.
bool refusedPayable(Session &s, Transaction &tx, double payable);

// The first step of an adjustment's writes, inside the caller's
// transaction: takes the current table's header row, so that another
// terminal changing the same table waits, and reads it afresh into the
// working context (masahar, adi_ed), which the journal rows name.
// loaded == false when the table has no header row.
TableHeader claimCurrentHeader(Session &s);

// The line `qdId` of the current table as stored now; nullopt when it is
// not one of the table's lines. Read after claimCurrentHeader, so that it
// is the line as this adjustment changes it.
std::optional<OrderLine> readCurrentTableLine(Session &s, qint64 qdId);

// Writes the current table's line total and payable total after a change
// of its lines; the bill must be printed again.
void writeHeaderTotals(Session &s, double total, double subtotal);

// "Ads: 12  Pos SALON Masa: 5": the detail of the discount and service
// journal rows, from the header as the operation read it.
QString adjustmentDetail(const Session &s, const TableHeader &h);

} // namespace jux
