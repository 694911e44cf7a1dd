#pragma once

#include "core/session/session.h"

#include <functional>

namespace jux {

// What became of "Hesap Bölme".
enum class SplitBillOpening {
    RegisterActive,   // a fiscal register is configured: told, nothing opened
    NoTable,          // no table is chosen
    Refused,          // a negative payable, a prepaid hall, a line without its price or a refused password
    Shown,            // the split-bill window was shown
};

// "Hesap Bölme" (btnhesapbol): refuses before anything else while a fiscal
// register is configured ("Yazar Kasa Aktifken Kullanılmaz"); otherwise
// reloads the chosen table's header and lines into the working context,
// refuses as the openers do (opener_checks.h) and, on a terminal whose
// payments need a password, a refused password pad (4048); then shows the
// split-bill window for it, `beforeShowing` run right before.
SplitBillOpening btnhesapbolClick(Session &s, const std::function<void()> &beforeShowing = {});

} // namespace jux
