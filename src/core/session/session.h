#pragma once

#include "core/db/database.h"
#include "core/devices/clock.h"
#include "core/session/prompts.h"
#include "core/session/working_context.h"

#include <functional>

namespace jux {

// Where the devices of this terminal are: spool files go to the working folder.
struct Devices
{
    QString spoolDir = QStringLiteral(".");
    // Where the report templates are: the working folder's "reports".
    QString reportsDir = QStringLiteral("reports");
};

// What an operation works with. The windows own the objects; an operation
// receives the session and explicit arguments.
struct Session
{
    Database *data = nullptr;      // the shared database
    Database *ibmdata = nullptr;   // the Genius3 link; not connected until needed
    WorkingContext ctx;
    Prompts *prompts = nullptr;
    Devices devices;
    Clock *clock = nullptr;

    // Reloads the current table into the working context and the main
    // screen's panel; set by the main screen.
    std::function<void()> masa_yenile;

    // Shows the person that the terminal is busy (the wait cursor) from a
    // call with true until the call with false, while a document prints;
    // set by the main screen.
    std::function<void(bool)> busy;

    Database &db() const { return *data; }
};

} // namespace jux
