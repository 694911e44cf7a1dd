#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace jux::test {

// Runs `action` once the modal window named `name` is the active one;
// gives up after about five seconds.
inline void whenModal(const QString &name, std::function<void(QWidget *)> action, int triesLeft = 250)
{
    QTimer::singleShot(20, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name) {
            action(modal);
            return;
        }
        if (triesLeft > 0)
            whenModal(name, action, triesLeft - 1);
    });
}

// Clicks the buttons of `window` with the given names, in turn.
inline void press(QWidget *window, const QStringList &buttons)
{
    for (const QString &name : buttons) {
        auto *b = window->findChild<QAbstractButton *>(name);
        QVERIFY2(b, qPrintable(name));
        b->click();
    }
}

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
