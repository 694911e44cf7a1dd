#pragma once

#include <QString>
#include <optional>

namespace jux {

struct Session;

// What the administration window's SQL, maintenance and reset buttons ask
// before they run: "D I K K A T . . . . . ?" (Evet / Hayır), then the code
// in the box "PWD" (shown as dots). True only when the answer was "Evet"
// and the code typed is the installation's administrator access code; a
// wrong code is told ("Hatalı Şifre ;" / "Yöneticinize Başvurun !!!"), so
// is a try refused during the wait after too many wrong ones, and an
// answer other than "Evet" asks for no code.
bool administratorConfirms(Session &s);

// Asks for a new code (`what` names it) twice, both shown as dots. The code
// when it was typed the same both times and `refusal` finds nothing against
// it; otherwise nullopt, after the refusal or the mismatch was told (a
// cancel is told nothing).
std::optional<QString> askNewCode(Session &s, const QString &what, QString (*refusal)(const QString &));

} // namespace jux
