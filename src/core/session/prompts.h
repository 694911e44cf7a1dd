#pragma once

#include "core/session/task_dialog.h"

#include <QString>
#include <optional>

namespace jux {

// The one door through which an operation asks a person anything. The
// windowed implementation shows the real dialogs modally; tests answer from
// a script and keep a record of what was asked.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // A plain message box; returns when the person has confirmed it.
    virtual void message(const QString &text) = 0;

    // The password pad with an operation code; returns its entry, where "0"
    // means refused or cancelled.
    virtual QString passwordPad(int sifresor_modu) = 0;

    // The number pad with its mode; returns its result, "0" when cancelled.
    virtual QString numberPad(int indt_modu) = 0;

    // A task dialog; returns the result of the button chosen, or the
    // default when the dialog closed by itself.
    virtual int taskDialog(const TaskDialog &dialog) = 0;

    // A task dialog with one line of input. Returns true with the text
    // typed when the person confirmed it, false when it was cancelled.
    virtual bool inputText(const TaskDialog &dialog, QString *text) = 0;

    // Order entry for the current table of the working context.
    virtual void orderEntry() = 0;

    // The new-table window; returns the new table's code, empty when no
    // table was created.
    virtual QString newTable() = 0;

    // The customer picker; what it chooses for the table (an account's
    // name, a room number, or nothing after "Cari Iptal") is left in the
    // working context's cari_ed.
    virtual void customerPicker() = 0;

    // The invoice window for the current table of the working context.
    virtual void invoice() = 0;

    // Course firing for the current table of the working context.
    virtual void courseFiring() = 0;

    // The payment dialog for the current table of the working context,
    // with the payable `tutar_ed`; true when it closed the table.
    virtual bool payment(double tutar_ed) = 0;

    // The reason dialog of a complimentary or non-payable close; returns
    // the reason confirmed (OK or Enter), empty when none was typed, and
    // nullopt when the dialog was cancelled (Escape, the close box).
    virtual std::optional<QString> odenmezDetay() = 0;

    // The quick-payment window for the current table of the working context.
    virtual void quickPayment() = 0;

    // The split-bill window for the current table of the working context.
    virtual void splitBill() = 0;

    // Windows that a password-pad code opens once it is accepted.
    virtual void closedBills(int kapaliadisyon_modu) = 0;
    virtual void cashierReport(int reeel_modu) = 0;
};

} // namespace jux
