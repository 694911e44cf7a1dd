#include "app/start_routine.h"

#include "widgets/touch_entry.h"

#include "core/db/db_error.h"
#include "core/devices/clock.h"
#include "core/platform/disk_identity.h"
#include "core/session/session.h"
#include "core/session/wait_notice.h"
#include "app/forms.h"
#include "app/windowed_prompts.h"
#include "widgets/task_dialog_window.h"
#include "widgets/wait_notice_window.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

namespace jux {

int runStartRoutine(QApplication &app, const QString &workingDir)
{
    app.setApplicationName(QStringLiteral("JuxPOS"));
    app.setApplicationDisplayName(QStringLiteral("JuxPOS"));
    // Every field filled and every control hit by touch, in every window.
    TouchEntry::install();

    SystemClock clock;
    WindowedPrompts prompts;
    Session session;
    session.clock = &clock;
    session.prompts = &prompts;
    WaitNotice::setShower(showWaitNotice);
    session.devices.spoolDir = workingDir;
    session.devices.reportsDir = QDir(workingDir).filePath(QStringLiteral("reports"));

    Forms forms(session);
    prompts.setForms(&forms);
    QString failure;
    bool created = false;
    try {
        created = forms.create(workingDir, &failure);
    } catch (const DbError &e) {
        qWarning("%s", qPrintable(e.detail()));
        failure = e.message();
    }
    if (!created) {
        // A second start leaves the running program alone, but says so
        // instead of ending without a word.
        TaskDialogWindow::message(nullptr, QStringLiteral("JuxPOS"), failure);
        return forms.anotherInstanceRuns ? 0 : 1;
    }

    Tlogin_frm *login = nullptr;
    // The keypad's creation reads the views a start relies on; without them
    // the start goes no further.
    try {
        forms.createLogin(
            [&forms, &login] {
                forms.anamenu_frm->FormShow(login->edt1->text());
                login->hide();
                // The main screen covers the screen by itself when shown.
                forms.anamenu_frm->exec();
                // The main screen offers no way back; should its loop ever
                // end, the program ends with it.
                login->accept();
            },
            terminalIdentifier());
    } catch (const DbError &e) {
        qWarning("%s", qPrintable(e.detail()));
        TaskDialogWindow::message(nullptr, QStringLiteral("JuxPOS"), e.message());
        return 1;
    }
    login = forms.login_frm.get();
    if (login->exec() == QDialog::Rejected)
        return 0;
    return 0;
}

} // namespace jux
