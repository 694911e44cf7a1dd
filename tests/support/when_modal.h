#pragma once

// Driving the program's own modal dialogs from a window test.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace jux::test {

// Runs `action` once the modal window named `name` is the active one; gives
// up after about five seconds.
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

} // namespace jux::test
