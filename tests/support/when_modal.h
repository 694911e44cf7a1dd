#pragma once

// Driving the program's own modal dialogs from a window test.

#include "support/pad_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace jux::test {

// Runs `action` once the modal window named `name` is the active one. A
// window still open ten seconds later is closed, together with any dialog
// the action is stuck in (a message nobody answers), and so is another
// modal window found in its place after five seconds of waiting: a failing
// test ends instead of hanging in a dialog.
inline void whenModal(const QString &name, std::function<void(QWidget *)> action, int triesLeft = 250)
{
    QTimer::singleShot(20, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name) {
            QPointer<QWidget> guarded(modal);
            QTimer::singleShot(10000, [guarded, name] {
                while (guarded && guarded->isVisible()) {
                    QWidget *top = QApplication::activeModalWidget();
                    if (!top)
                        break;
                    qWarning("closing %s, left open over %s", qPrintable(top->objectName()), qPrintable(name));
                    top->close();
                }
            });
            action(modal);
            return;
        }
        if (triesLeft > 0) {
            whenModal(name, action, triesLeft - 1);
        } else if (modal) {
            qWarning("closing %s while waiting for %s", qPrintable(modal->objectName()), qPrintable(name));
            modal->close();
        }
    });
}

// Sets `guard` to close, `ms` after it is started, whatever modal window is
// still open then, so that a dialog nobody expected fails the test instead
// of hanging it; stop it once the test is through its dialogs.
inline void closeModalsAfter(QTimer &guard, int ms)
{
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        while (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(ms);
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

} // namespace jux::test
