#pragma once

#include "support/when_modal.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace jux::test {

// Calls `show`, which shows `dialog` modally, and runs `script` once the
// dialog is up. A dialog still open after a failed script, or after five
// seconds, is closed from outside (setting *guardFired in the second case),
// so that a test fails instead of hanging.
template <class Show>
auto runModal(QDialog &dialog, const std::function<void()> &script, Show show, bool *guardFired)
{
    QTimer::singleShot(0, &dialog, [&dialog, script] {
        QVERIFY(QApplication::activeModalWidget() == &dialog);
        script();
        if (QTest::currentTestFailed() && dialog.isVisible())
            dialog.done(QDialog::Rejected);
    });
    QTimer::singleShot(5000, &dialog, [&dialog, guardFired] {
        if (dialog.isVisible()) {
            *guardFired = true;
            dialog.done(QDialog::Rejected);
        }
    });
    return show();
}

} // namespace jux::test
