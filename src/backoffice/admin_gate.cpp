/*
 * Guards administrative actions behind two prompts: a yes/no warning whose default is "Hayır",
 * then a typed code checked by PasswordPadModel::isAdministratorCode. A wrong code gets a warning
 * dialog before false is returned.
 */
#include "backoffice/admin_gate.h"

#include "core/session/session.h"
#include "startup/password_pad_model.h"

namespace jux {

namespace {

constexpr int kEvet = 6;
constexpr int kHayir = 7;
constexpr int kTamam = 1;

} // namespace

bool administratorConfirms(Session &s)
{
    TaskDialog ask;
    ask.title = QStringLiteral("D I K K A T");
    ask.instruction = QStringLiteral("D I K K A T . . . . . ?");
    ask.icon = TaskDialog::Icon::Question;
    ask.buttons = {{QStringLiteral("Evet"), kEvet}, {QStringLiteral("Hayır"), kHayir}};
    ask.defaultResult = kHayir;
    // Any result but the "Evet" value stops before the code is asked, including a dialog closed
    // without a button, which yields the "Hayır" default.
    if (s.prompts->taskDialog(ask) != kEvet)
        return false;

    TaskDialog pwd;
    pwd.title = QStringLiteral("PWD");
    pwd.content = QStringLiteral("  PWD ? ");
    pwd.buttons = {{QStringLiteral("Tamam"), kTamam}};
    pwd.defaultResult = kTamam;
    QString code;
    // A cancelled code box returns false with no warning.
    if (!s.prompts->inputText(pwd, &code))
        return false;
    if (PasswordPadModel::isAdministratorCode(code))
        return true;

    TaskDialog wrong;
    wrong.title = QStringLiteral("D I K K A T ...");
    wrong.instruction = QStringLiteral("Hatalı Şifre ;");
    wrong.content = QStringLiteral("Yöneticinize Başvurun !!!");
    wrong.icon = TaskDialog::Icon::Warning;
    wrong.buttons = {{QStringLiteral("Tamam"), kTamam}};
    wrong.defaultResult = kTamam;
    s.prompts->taskDialog(wrong);
    return false;
}

} // namespace jux
