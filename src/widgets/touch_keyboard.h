#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace jux {

// An on-screen keyboard of digits and Turkish capital letters for touch
// terminals. Its keys take no focus: they type into whichever of its edits
// was touched or had the focus last, as if typed there.
class TouchKeyboard : public QWidget
{
    Q_OBJECT

public:
    // With `symbols`, a row of the signs that statements and notes need
    // (quotes, operators, brackets) above the space bar.
    explicit TouchKeyboard(QWidget *parent = nullptr, bool symbols = false);

    // The edits it types into; the first one until another gets the focus.
    void setTargets(const QList<QLineEdit *> &edits);
    QLineEdit *target() const { return m_target; }

    // The key with this caption ("A", "Ş", "Boşluk", the backspace glyph).
    QPushButton *key(const QString &caption) const;

signals:
    // Without edits of its own the keys are told, for whoever types them
    // into a field of another kind.
    void typed(const QString &text);
    void backspaced();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void type(const QString &text);
    void backspace();

    QList<QLineEdit *> m_edits;
    QLineEdit *m_target = nullptr;
    QList<QPushButton *> m_keys;
};

} // namespace jux
