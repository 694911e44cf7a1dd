/*
 * Works out from the terminal's settings what the main screen shows, without touching widgets.
 * planRights fills the captions and flags and appends (objectName, shown) pairs to visibility in
 * the order they apply. isVisible replays those pairs, so the last pair for a name decides. The
 * three static lists name the controls that one right switches as a group.
 */
#include "mainscreen/terminal_rights.h"

namespace jux {

const QStringList &managementButtons()
{
    // "Günsonu Raporları", "Ayarlar", "Kullanıcı Tanımları", "Loglar",
    // "Grafikler", "Kasa Işlemleri", "Admin"
    static const QStringList names = {
        QStringLiteral("AdvGlowButton10"), QStringLiteral("AdvGlowButton9"), QStringLiteral("AdvGlowButton7"),
        QStringLiteral("AdvGlowButton12"), QStringLiteral("AdvGlowButton13"), QStringLiteral("AdvGlowButton14"),
        QStringLiteral("AdvGlowButton16")};
    return names;
}

const QStringList &mixedModeControls()
{
    static const QStringList names = {
        QStringLiteral("btn1"), QStringLiteral("pgToplam"), QStringLiteral("pgExtra"),
        QStringLiteral("btnresmiadisyon"), QStringLiteral("btnHesapKes"), QStringLiteral("btnhesapbol"),
        QStringLiteral("btn13"), QStringLiteral("btn12"), QStringLiteral("btn11"), QStringLiteral("btn15"),
        QStringLiteral("btn18"), QStringLiteral("btn14"), QStringLiteral("AdvGlowButton6"),
        QStringLiteral("AdvGlowButton4"), QStringLiteral("btnrezerve"), QStringLiteral("btncokhizli"),
        QStringLiteral("AdvGlowButton17"), QStringLiteral("mayazz2"), QStringLiteral("cxGrid2")};
    return names;
}

const QStringList &discountControls()
{
    // "indirim %", "ind Tutar", "Fiyat Değiştir", "Servis Tutarı", "Servis"
    static const QStringList names = {QStringLiteral("a34"), QStringLiteral("a35"), QStringLiteral("btn9"),
                                      QStringLiteral("btn11"), QStringLiteral("btn15")};
    return names;
}

// Scans every entry instead of stopping at the first one, so a later entry overrides an earlier
// one. btn11 and btn15 are in both the mixed-mode list and the discount list: with mixedmod false
// and ind true, they end up shown.
bool RightsPlan::isVisible(const QString &objectName, bool builtIn) const
{
    bool shown = builtIn;
    for (const auto &entry : visibility)
        if (entry.first == objectName)
            shown = entry.second;
    return shown;
}

RightsPlan planRights(const TerminalSettings &t, int hallCount)
{
    RightsPlan p;
    auto set = [&p](const QString &name, bool shown) { p.visibility << qMakePair(name, shown); };
    auto setAll = [&set](const QStringList &names, bool shown) {
        for (const QString &n : names)
            set(n, shown);
    };

    // A zero or negative sorusure gives 0, so task dialogs wait for an answer.
    p.taskDialogTimeoutMs = t.sorusure > 0 ? int(t.sorusure) : 0;
    p.cashButtonCaption = t.odemebutonu;
    // Only a hall count of exactly one hides the hall page; zero halls still shows it.
    p.showHallPage = hallCount != 1;
    // With quick sale off, the nav bar follows the hall page. With quick sale on, both keep their
    // default of shown.
    if (!t.hizlisatis) {
        p.showQuickSalePage = false;
        p.showNavBar = p.showHallPage;
    }
    // With yonetim on, nothing is appended for these buttons, so their built-in visibility stands.
    // syonet always gets an entry.
    if (!t.yonetim)
        setAll(managementButtons(), false);
    p.edtkolon = QString::number(t.mapColumns());
    set(QStringLiteral("syonet"), t.yonetim);
    if (!t.mixedmod)
        setAll(mixedModeControls(), false);
    set(QStringLiteral("btnurunikram"), t.urunikr);
    set(QStringLiteral("btnIade"), t.iade);
    // Appended after the mixed-mode entries, so ind decides btn11 and btn15.
    setAll(discountControls(), t.ind);
    set(QStringLiteral("AdvGlowButton18"), t.cari);
    set(QStringLiteral("btn_hes_trans"), t.transfer);
    set(QStringLiteral("btn_trans"), t.transfer);
    p.connectGenius = t.ibmaktar;
    return p;
}

} // namespace jux
