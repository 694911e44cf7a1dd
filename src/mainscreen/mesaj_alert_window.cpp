/*
 * Shows one message at a time in a frameless tool window that stays on top. showMesaj stores the
 * message key and text, and the delete button hides the window and emits that key so the caller
 * can delete the row.
 */
#include "mainscreen/mesaj_alert_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace jux {

MesajAlert::MesajAlert(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("haberver"));
    setStyleSheet(QStringLiteral("background: #fffbe0; border: 1px solid #c9a800;"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("haberverText"));
    // Texts come from other programs: shown as they are, never as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(24);
    m_text->setFont(f);
    m_delete = new QToolButton(this);
    m_delete->setObjectName(QStringLiteral("haberverDelete"));
    m_delete->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    m_delete->setIconSize(QSize(32, 32));
    // The window hides before the signal is emitted, so a handler that shows the next message at
    // once is not undone by the hide.
    connect(m_delete, &QToolButton::clicked, this, [this] {
        hide();
        emit deleteRequested(m_id);
    });
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_delete, 0, Qt::AlignTop);
}

void MesajAlert::showMesaj(const Mesaj &m)
{
    // The key is stored before the window shows, because deleteRequested carries it.
    m_id = m.id;
    m_text->setText(m.alertText());
    // The window is resized to fit the new text, then placed at the top-left corner.
    adjustSize();
    move(0, 0);
    show();
    raise();
}

QString MesajAlert::shownText() const
{
    return m_text->text();
}

} // namespace jux
