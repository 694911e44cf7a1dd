#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QtTest>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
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

// What keeps a shown window from working on a 1024x768 touch screen: a
// window larger than the screen, a visible button lower than 40 pixels or
// too narrow for its caption. Empty when nothing does.
inline QStringList touchProblems(QWidget *window)
{
    QStringList problems;
    if (window->frameGeometry().width() > 1024 || window->frameGeometry().height() > 768)
        problems << QStringLiteral("%1 is %2x%3").arg(window->objectName()).arg(window->frameGeometry().width())
                        .arg(window->frameGeometry().height());
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!b->isVisible())
            continue;
        if (b->height() < 40)
            problems << QStringLiteral("%1 \"%2\" is %3 px high").arg(b->objectName(), b->text()).arg(b->height());
        if (b->fontMetrics().horizontalAdvance(b->text().remove(u'&')) > b->width())
            problems << QStringLiteral("%1 \"%2\" cuts its caption").arg(b->objectName(), b->text());
    }
    return problems;
}

// How far `dialog`, shown modally in front of a window that opened it,
// lands from that window's centre: the distance of the two centres in
// pixels (across plus down).
inline int offCentre(QDialog &dialog)
{
    QWidget caller;
    caller.setGeometry(60, 40, 800, 600);
    caller.show();
    if (!QTest::qWaitForWindowActive(&caller))
        return -1;
    QPoint centre;
    whenModal(dialog.objectName(), [&](QWidget *) {
        centre = dialog.frameGeometry().center();
        dialog.reject();
    });
    dialog.exec();
    return (centre - caller.frameGeometry().center()).manhattanLength();
}

} // namespace jux::test
