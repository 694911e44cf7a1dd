#pragma once

#include "core/session/session.h"
#include "mainscreen/adjustment_support.h"

#include <QList>
#include <QString>
#include <functional>

namespace jux {

// A management button of the main screen: the password pad's code that
// guards it (0: none), whether the map stands still while the pad and the
// window are open, and the window it opens (empty: the pad opens the
// window itself, in the accepted user's mode).
struct ManagementCommand
{
    QString button;
    int code = 0;
    bool timerOff = false;
    QString window;
};

// The management buttons, in their order on the page.
const QList<ManagementCommand> &managementCommands();

// The command of `button`; nullptr for a button that is none.
const ManagementCommand *managementCommand(const QString &button);

// Runs a management command: asks its password pad, and unless the pad
// answers "0" shows its window through `show`. With timerOff the map timer
// is off from before the pad until the window has closed, also when a step
// fails. True when the pad let the person through.
bool runManagementCommand(Session &s, const ManagementCommand &command, const MapTimer &timer,
                          const std::function<void(const QString &window)> &show);

// The reservations window needs no password and leaves the map running.
constexpr const char *kReservationsWindow = "dash_frm";

// The Enter counter of the main screen (enter_sayac): an Enter adds one;
// true when the key leaves the counter at exactly 3, which asks for the
// administrator access code. The counter is never reset here: at 3 every
// other key asks again, a fourth Enter silences it until the cashier
// report's printer button sets it back to 0.
bool FormKeyPress(WorkingContext &ctx, bool enterKey);

} // namespace jux
