#pragma once

#include "core/keypad/keypad_entry.h"
#include "core/keypad/typed_number.h"

#include <QString>
#include <functional>
#include <optional>

namespace jux {

struct Session;

// The user row a code check found (`bul`): some callers read it after the
// pad has accepted a code.
struct PadUser
{
    QString username;
    QString pwd;
    QString bolum;
    qint64 auto_no = 0;
};

// The password pad's rules without widgets: the operation codes, their
// checks and follow-ups, the two-step codes and keypad entry. The dialog
// mirrors this state into its widgets; tests drive it directly.
//
// The caller sets an operation code (`Tag`, `sifresor_modu`) and shows the
// pad; when it closes, the entry is the answer and "0" means refused or
// cancelled.
class PasswordPadModel
{
public:
    enum class Echo { Normal, Password };

    // What an OK did.
    enum class Outcome {
        Nothing,    // the code has no check, or no OK ran at all
        Refused,    // the code check failed: entry "0", the pad stays open
        Unchanged,  // the pad stays open and the entry is left as typed
        Switched,   // a two-step code moved on to its second step
        Accepted,   // the follow-up ran and the pad closed
    };

    static constexpr int kEntryLimit = 18;

    explicit PasswordPadModel(Session *session = nullptr) : m_session(session) {}

    void setSession(Session *session) { m_session = session; }
    Session *session() const { return m_session; }

    // Runs when an accepted code opens its follow-up window (the number
    // pad, the closed bills, the cashier report): the pad's work is done,
    // so its window goes before the next one is drawn over it.
    std::function<void()> beforeFollowUp;

    int tag() const { return m_tag; }
    void setTag(int code) { m_tag = code; }
    const QString &entry() const { return m_entry; }
    const QString &caption() const { return m_caption; }
    Echo echo() const { return m_echo; }
    bool isOpen() const { return m_open; }
    // The user row of the last successful code check.
    const std::optional<PadUser> &bul() const { return m_bul; }
    // Why the last number check refused the entry (also told through the
    // session's prompts); empty when none did.
    const QString &refusal() const { return m_refusal; }

    // Prepares the pad for `code` and opens it. Codes outside the table keep
    // the caption and echo of the previous use.
    void show(int code);

    // Every change of the entry, from the keypad, the keyboard or a caller.
    // A change that leaves exactly 18 characters presses OK, so a full-length
    // card or badge code needs no OK; the result is that OK's outcome, or
    // Nothing when no OK ran. A database error of that OK propagates.
    Outcome setEntry(const QString &text);
    // A key with its caption; the caption alone stands for the key it
    // names by default ("0", "00", ".", a digit).
    Outcome pressKey(KeypadEntry::Key key, const QString &caption);
    Outcome pressKey(const QString &caption) { return pressKey(KeypadEntry::keyFor(caption), caption); }
    Outcome backspace();
    Outcome clear();

    // Runs the check of the current code. A database error (DbError) ends
    // the OK and propagates; the pad stays open with the entry as typed.
    Outcome ok();

    // The Close button. Returns false when the code cannot be cancelled
    // (500, 5000); otherwise the answer becomes "0" and the pad closes.
    bool close();

    // Caption and echo a code gets at show; nullopt for codes outside the
    // table (and, for the caption, for 850), which keep the previous ones.
    static std::optional<QString> captionFor(int code);
    static std::optional<Echo> echoFor(int code);

private:
    enum class Check { Role, NotRole, Right, AnyUser };
    std::optional<PadUser> findUser(Check check, const QString &what);
    Session &requireSession() const;
    Outcome refuse();
    Outcome accept();
    Outcome switchTo(int code, const QString &caption);
    Outcome userCheck(Check check, const QString &what);
    Outcome acceptAuthoriser(const PadUser &user);
    Outcome acceptWithNumberPad(const PadUser &user);
    Outcome numberCheck(const NumberRange &range);
    Outcome closedBillsOrReport(bool report);
    Outcome hallPassword();
    Outcome waiterForNewTable();
    Outcome waiterToTable();
    void reloadTable();

    Session *m_session = nullptr;
    int m_tag = 0;
    QString m_entry = QStringLiteral("0");
    QString m_caption = QStringLiteral("Kod");
    Echo m_echo = Echo::Password;
    bool m_open = false;
    std::optional<PadUser> m_bul;
    QString m_refusal;
};

} // namespace jux
