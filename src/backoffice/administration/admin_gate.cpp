/*
 * Gives the administration window two prompt sequences. administratorConfirms asks yes/no, then
 * asks for a code shown as dots, and checks it against the database through checkAdminCode with
 * the session's clock. askNewCode reads a new code twice and runs a caller-given refusal check
 * between the two reads. Both tell the person why they stop, except after a cancel.
 */
#include "backoffice/administration/admin_gate.h"

#include "core/db/db_error.h"
#include "core/session/session.h"
#include "domain/admin_code.h"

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
    if (s.prompts->taskDialog(ask) != kEvet)
        return false;

    TaskDialog pwd;
    pwd.title = QStringLiteral("PWD");
    pwd.content = QStringLiteral("  PWD ? ");
    pwd.buttons = {{QStringLiteral("Tamam"), kTamam}};
    pwd.defaultResult = kTamam;
    pwd.secretInput = true;
    QString code;
    if (!s.prompts->inputText(pwd, &code))
        return false;
    AdminCodeCheck check;
    try {
        check = checkAdminCode(s.db(), *s.clock, code);
    } catch (const DbError &e) {
        s.prompts->message(e.message());
        return false;
    }
    if (check.accepted())
        return true;
    // A non-empty text from adminCodeMessage replaces the generic wrong-code dialog; only an empty
    // one falls through to it.
    if (const QString told = adminCodeMessage(check); !told.isEmpty()) {
        s.prompts->message(told);
        return false;
    }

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

std::optional<QString> askNewCode(Session &s, const QString &what, QString (*refusal)(const QString &))
{
    TaskDialog ask;
    ask.title = what;
    ask.instruction = what;
    ask.content = QStringLiteral("Yeni kodu yazınız:");
    ask.buttons = {{QStringLiteral("Tamam"), kTamam}};
    ask.defaultResult = kTamam;
    ask.secretInput = true;
    QString code;
    if (!s.prompts->inputText(ask, &code))
        return std::nullopt;
    // The refusal check runs on the first entry only, before the repeat is asked, so a rejected
    // code costs a single entry.
    if (const QString refused = refusal(code); !refused.isEmpty()) {
        s.prompts->message(refused);
        return std::nullopt;
    }
    ask.content = QStringLiteral("Yeni kodu bir kez daha yazınız:");
    QString again;
    if (!s.prompts->inputText(ask, &again))
        return std::nullopt;
    // The comparison is exact, so a difference in letter case or spaces counts as a mismatch.
    if (again != code) {
        s.prompts->message(QStringLiteral("Yazılan iki kod aynı değil; kod değiştirilmedi."));
        return std::nullopt;
    }
    return code;
}

} // namespace jux
