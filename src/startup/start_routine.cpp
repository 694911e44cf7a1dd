/*
 * Sets up the clock, prompts and session on the stack, creates the forms and runs the login
 * dialog, whose success opens the main menu modally. A second running instance ends quietly with
 * 0; any other setup failure shows its reason and returns 1.
 */
#include "startup/start_routine.h"

#include "core/devices/clock.h"
#include "core/platform/disk_identity.h"
#include "core/session/session.h"
#include "startup/forms.h"
#include "startup/windowed_prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace jux {

int runStartRoutine(QApplication &app, const QString &workingDir)
{
    app.setApplicationName(QStringLiteral("JuxPOS"));
    app.setApplicationDisplayName(QStringLiteral("JuxPOS"));

    SystemClock clock;
    WindowedPrompts prompts;
    Session session;
    session.clock = &clock;
    session.prompts = &prompts;
    session.devices.spoolDir = workingDir;

    Forms forms(session);
    prompts.setForms(&forms);
    QString failure;
    if (!forms.create(workingDir, &failure)) {
        if (forms.anotherInstanceRuns)
            return 0;
        QMessageBox::critical(nullptr, QStringLiteral("JuxPOS"), failure);
        return 1;
    }

    // Declared first so the callback can capture it by reference; it is set before exec, so the
    // callback never sees null.
    Tlogin_frm *login = nullptr;
    forms.createLogin(
        [&forms, &login] {
            forms.anamenu_frm->FormShow(login->edt1->text());
            login->hide();
            forms.anamenu_frm->showMaximized();
            forms.anamenu_frm->exec();
            // The main screen offers no way back; should its loop ever end,
            // the program ends with it.
            login->accept();
        },
        terminalIdentifier());
    login = forms.login_frm.get();
    // A cancelled login and an ended main screen both finish with 0.
    if (login->exec() == QDialog::Rejected)
        return 0;
    return 0;
}

} // namespace jux
