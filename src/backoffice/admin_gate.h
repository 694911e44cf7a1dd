#pragma once

namespace jux {

struct Session;

// What the administration window's SQL, maintenance and reset buttons ask
// before they run: "D I K K A T . . . . . ?" (Evet / Hayır), then the code
// in the box "PWD". True only when the answer was "Evet" and the code
// typed is the fixed administrator access code; a wrong code is told
// ("Hatalı Şifre ;" / "Yöneticinize Başvurun !!!"), an answer other than
// "Evet" asks for no code.
bool administratorConfirms(Session &s);

} // namespace jux
