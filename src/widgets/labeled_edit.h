#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace jux {

// An edit with its caption label above it, kept together as one component:
// the language file and the screens address the label through the edit
// (`EditLabel`), never as a component of its own.
class LabeledEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)

public:
    explicit LabeledEdit(QWidget *parent = nullptr);

    QLabel *EditLabel() const { return m_label; }
    QLineEdit *edit() const { return m_edit; }

    QString text() const;
    void setText(const QString &text);

signals:
    void textChanged(const QString &text);

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
};

} // namespace jux
