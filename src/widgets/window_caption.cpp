/*
 * WindowCaption is a frame parented to the window. It holds a stretching title label and a
 * right-aligned detail label that is hidden when empty. It copies the window's title when built,
 * and again on every WindowTitleChange through a filter on the window. addWindowCaption places it
 * first in the window's own layout.
 */
#include "widgets/window_caption.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace jux {

namespace {

// Plain text, so characters in a title are shown literally, never as markup.
QLabel *stripLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

} // namespace

WindowCaption::WindowCaption(QWidget *window) : QFrame(window), m_window(window)
{
    setObjectName(QStringLiteral("caption"));
    setStyleSheet(QStringLiteral("#caption { background: #1f3a5f; } #caption QLabel { color: white; "
                                 "font-weight: bold; font-size: 18px; }"));
    m_title = stripLabel("captionText", this);
    m_detail = stripLabel("captionDetail", this);
    m_detail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Hall, table and amount read as one line.
    m_detail->setWordWrap(false);
    m_detail->hide();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->addWidget(m_title, 1);
    row->addWidget(m_detail);
    m_title->setText(window->windowTitle());
    window->installEventFilter(this);
}

void WindowCaption::setDetail(const QString &detail)
{
    m_detail->setText(detail);
    // Hidden when empty, so the title takes the full width.
    m_detail->setVisible(!detail.isEmpty());
}

QString WindowCaption::text() const
{
    return m_title->text();
}

QString WindowCaption::detail() const
{
    return m_detail->text();
}

bool WindowCaption::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowTitleChange)
        m_title->setText(m_window->windowTitle());
    return QFrame::eventFilter(watched, event);
}

WindowCaption *addWindowCaption(QWidget *window, QBoxLayout *layout)
{
    auto *strip = new WindowCaption(window);
    layout->insertWidget(0, strip);
    return strip;
}

QString tableCaption(const QString &hall, const QString &table)
{
    // Only the table is trimmed: "SALON" and " 5 " give "Salon: SALON   Masa: 5".
    return QStringLiteral("Salon: %1   Masa: %2").arg(hall, table.trimmed());
}

} // namespace jux
