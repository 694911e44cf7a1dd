#pragma once

#include <QFrame>
#include <QString>

class QBoxLayout;
class QLabel;

namespace jux {

// A touch terminal without a window manager draws no title bars, so a
// window shows its caption inside itself too: a strip at its top that
// follows every change of the window's title, with room on the right for
// what the window works on (the hall and the table, an amount).
class WindowCaption : public QFrame
{
    Q_OBJECT

public:
    explicit WindowCaption(QWidget *window);

    // The text on the right; empty hides it.
    void setDetail(const QString &detail);
    QString text() const;
    QString detail() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QLabel *m_title;
    QLabel *m_detail;
};

// Puts the caption strip at the top of `layout`, the window's own layout.
WindowCaption *addWindowCaption(QWidget *window, QBoxLayout *layout);

// What a window that works on one table shows beside its caption: the hall
// and the table, so that a person sees whose bill is on the screen.
QString tableCaption(const QString &hall, const QString &table);

} // namespace jux
