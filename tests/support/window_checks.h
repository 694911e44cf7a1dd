#pragma once

#include "support/when_modal.h"

#include <QAbstractButton>
#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <QtTest>

namespace jux::test {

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
