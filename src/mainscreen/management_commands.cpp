/*
 * Holds the main screen's management buttons as one fixed table and runs a chosen one.
 * managementCommand finds a button's row by name. runManagementCommand pauses the map timer when
 * the row asks for it, asks the row's password pad when it has a code, and passes the window name
 * to the caller's show callback. FormKeyPress counts Enter presses in the working context, which
 * keeps the count between keys.
 */
#include "mainscreen/management_commands.h"

#include <optional>

namespace jux {

namespace {

// Password pad modes; rows that share kCustomerRight or kManagementRight are guarded by the same
// pad.
constexpr int kCustomerRight = 5858;
constexpr int kManagementRight = 2155;
constexpr int kClosedBillsCode = 4447;
constexpr int kCashierReportCode = 67826;

} // namespace

const QList<ManagementCommand> &managementCommands()
{
    // Built on the first call and kept for the program's life, so the pointers that
    // managementCommand returns stay valid.
    static const QList<ManagementCommand> commands = {
        {QStringLiteral("AdvGlowButton5"), kCustomerRight, true, QStringLiteral("cariislemdetay_frm")},
        {QStringLiteral("AdvGlowButton6"), kCustomerRight, false, QStringLiteral("harcama_frm")},
        {QStringLiteral("AdvGlowButton14"), kCustomerRight, true, QStringLiteral("kasaislem_frm")},
        {QStringLiteral("AdvGlowButton15"), kCustomerRight, true, QStringLiteral("urunler_frm")},
        {QStringLiteral("subesip"), kCustomerRight, true, QStringLiteral("siparis_frm")},
        {QStringLiteral("barsay"), kCustomerRight, false, QStringLiteral("sayim_frm")},
        {QStringLiteral("AdvGlowButton9"), kManagementRight, true, QStringLiteral("ayarlar_frm")},
        {QStringLiteral("AdvGlowButton7"), kManagementRight, false, QStringLiteral("useredit_frm1")},
        {QStringLiteral("AdvGlowButton12"), kManagementRight, true, QStringLiteral("bugs_frm")},
        {QStringLiteral("AdvGlowButton10"), kManagementRight, true, QStringLiteral("raporlar_frm")},
        {QStringLiteral("AdvGlowButton13"), kManagementRight, true, QStringLiteral("costwaste_frm")},
        // The pad opens the closed bills or the cashier report itself.
        {QStringLiteral("AdvGlowButton3"), kClosedBillsCode, false, QString()},
        {QStringLiteral("AdvGlowButton4"), kCashierReportCode, false, QString()},
        {QStringLiteral("yazarkasa"), 0, true, QStringLiteral("yazarkasa_frm")},
    };
    return commands;
}

const ManagementCommand *managementCommand(const QString &button)
{
    // Linear search where the first match wins; a repeated button name would hide its later row.
    for (const ManagementCommand &c : managementCommands()) {
        if (c.button == button)
            return &c;
    }
    return nullptr;
}

bool runManagementCommand(Session &s, const ManagementCommand &command, const MapTimer &timer,
                          const std::function<void(const QString &window)> &show)
{
    // Held in an optional so the pause exists only when timerOff is set; it lasts until the
    // function returns on any path.
    std::optional<TimerPause> pause;
    if (command.timerOff)
        pause.emplace(timer);
    // A code of 0 skips the pad; only the answer "0" refuses, and any other answer lets the person
    // through.
    if (command.code != 0 && s.prompts->passwordPad(command.code) == QLatin1String("0"))
        return false;
    // Rows with an empty window, and callers with an empty callback, show nothing but still count
    // as let through.
    if (!command.window.isEmpty() && show)
        show(command.window);
    return true;
}

bool FormKeyPress(WorkingContext &ctx, bool enterKey)
{
    if (enterKey)
        ++ctx.enter_sayac;
    // The test is equality, so only a count of exactly three reports true.
    return ctx.enter_sayac == 3;
}

} // namespace jux
