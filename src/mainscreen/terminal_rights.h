#pragma once

#include "domain/terminal_settings.h"

#include <QList>
#include <QPair>
#include <QString>

namespace jux {

// What the terminal's rights make of the main screen, worked out without
// widgets: the captions, the map's column count and, in the order they are
// applied, which named controls are shown or hidden.
struct RightsPlan
{
    int taskDialogTimeoutMs = 0;     // 0: task dialogs wait for an answer
    QString cashButtonCaption;       // btn1; also the cash close's payment type
    bool showQuickSalePage = true;   // cokurunler
    bool showHallPage = true;        // salonlar
    bool showNavBar = true;          // AdvNavBar2
    QString edtkolon;                // the map's column count
    bool connectGenius = false;
    QList<QPair<QString, bool>> visibility; // objectName, shown

    // The last word on a control's visibility; true when no right governs it.
    bool isVisible(const QString &objectName, bool builtIn = true) const;
};

RightsPlan planRights(const TerminalSettings &t, int hallCount);

// The controls that the rights govern (for building the screen).
const QStringList &managementButtons();
const QStringList &mixedModeControls();
const QStringList &discountControls();

} // namespace jux
