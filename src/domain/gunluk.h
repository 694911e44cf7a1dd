#pragma once

#include "core/session/session.h"

namespace jux {

// Writes one journal row (Q_bugs) for the table in the working context, from
// the journal inputs gun_sebep, gun_urun_adi, gun_adet, gun_deta and
// gun_servis, which the caller sets right before the call.
void gunluk(Session &s);

// The user a journal row names: the last user a password pad accepted, or
// the cashier while nobody has been accepted since start.
QString operatingUser(const WorkingContext &ctx);

} // namespace jux
