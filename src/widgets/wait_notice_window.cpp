#include "widgets/wait_notice_window.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace jux {

void showWaitNotice(const QString &text)
{
    static QPointer<QLabel> notice;
    if (text.isEmpty()) {
        if (notice)
            notice->hide();
        return;
    }
    QWidget *front = QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    if (!front)
        return;
    // A child of the window in front: painted with it, at once, without a
    // window of its own that a window manager would first have to map.
    if (!notice || notice->window() != front) {
        delete notice;
        notice = new QLabel(front);
        notice->setObjectName(QStringLiteral("waitNotice"));
        notice->setAlignment(Qt::AlignCenter);
        notice->setMargin(24);
        notice->setStyleSheet(QStringLiteral("background: #fff3c4; border: 2px solid #b08d00; font-size: 20px; "
                                             "font-weight: bold;"));
    }
    notice->setText(text);
    notice->adjustSize();
    QRect r(QPoint(0, 0), notice->size());
    r.moveCenter(front->rect().center());
    notice->setGeometry(r);
    notice->show();
    notice->raise();
    notice->repaint();
}

} // namespace jux
