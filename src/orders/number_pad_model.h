#pragma once

#include "core/keypad/typed_number.h"
#include "core/session/task_dialog.h"
#include "core/session/working_context.h"

#include <QString>
#include <optional>

namespace jux {

// The number pad's rules without widgets: the modes, their captions and
// checks, and keypad entry. The window mirrors this state; tests drive it
// directly.
//
// The caller writes a mode (`Tag`, `indt_modu`) and shows the pad; when it
// closes, the entry (`pnlSonuc`) is the answer and "0" means cancelled (or
// 0 typed and accepted, which modes 10 to 13 allow).
class NumberPadModel
{
public:
    // What an OK did.
    enum class Outcome {
        Nothing,     // no OK ran
        Refused,     // a check of the mode failed: warning() tells which; the pad stays open
        NotANumber,  // the entry converts to no number: message() says so; the pad stays open
        OutOfRange,  // beyond what the number's column holds: message() names the limit
        Accepted,    // the pad closed with the entry as the answer
    };

    // Keys append while the entry is shorter than this, so "00" can reach 11.
    static constexpr int kEntryLimit = 10;

    // `ctx` gives the limits checked at OK: the open header's subtotal (mode
    // 10) and the current line's quantity (mode 14), as last loaded.
    explicit NumberPadModel(const WorkingContext *ctx = nullptr) : m_ctx(ctx) {}

    void setContext(const WorkingContext *ctx) { m_ctx = ctx; }

    int tag() const { return m_tag; }
    void setTag(int mode) { m_tag = mode; }
    const QString &entry() const { return m_entry; }
    const QString &caption() const { return m_caption; }
    bool isOpen() const { return m_open; }
    // The warning of the last refused OK. It stays until the person has
    // read it: a warning gone by itself at once tells nothing.
    const TaskDialog &warning() const { return m_warning; }
    // Why the last OK found no number, or one out of range.
    const QString &message() const { return m_message; }

    // Prepares the pad for `mode` and opens it: the mode's caption (modes
    // outside 10 to 15 keep the last one) and the entry "0".
    void show(int mode);

    // One of the twelve entry keys, by its caption ("." and "," are the
    // decimal point: a second one is ignored).
    void pressKey(const QString &caption);
    // A key typed on a keyboard, by its text: digits and the decimal point
    // ("." or ",") act as the pad's keys; false for any other text, which
    // the pad cannot take (message() then says why).
    bool typeText(const QString &text);
    void backspace();
    void clear();

    // Checks the entry against the mode. Refused and NotANumber leave the
    // pad open with the entry as typed.
    Outcome ok();

    // "Close", the close box and Escape: the answer becomes "0".
    void close();

    // The caption a mode sets at show; nullopt outside 10 to 15.
    static std::optional<QString> captionFor(int mode);
    // What a mode's number is: an amount, a percentage or a quantity, with
    // the range of its column.
    static NumberRange rangeFor(int mode);

    // The warning a mode gives for `number`, or nullopt when it passes.
    // `subtotal` is the open table's payable total (mode 10), `quantity`
    // the current line's (mode 14). Modes outside 10 to 15 check nothing.
    static std::optional<TaskDialog> refusal(int mode, double number, double subtotal, double quantity);

private:
    const WorkingContext *m_ctx = nullptr;
    int m_tag = 0;
    QString m_entry = QStringLiteral("0");
    QString m_caption = QStringLiteral("İndirim Tutarı");
    bool m_open = false;
    TaskDialog m_warning;
    QString m_message;
};

} // namespace jux
