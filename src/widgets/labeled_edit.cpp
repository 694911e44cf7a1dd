/*
 * Builds the caption label and its edit as one widget stacked with no margins, and passes the
 * text, its change signal and the keyboard focus through to the edit.
 */
#include "widgets/labeled_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace jux {

LabeledEdit::LabeledEdit(QWidget *parent)
    : QWidget(parent), m_label(new QLabel(this)), m_edit(new QLineEdit(this))
{
    m_label->setObjectName(QStringLiteral("EditLabel"));
    // A mnemonic in the label's text moves the focus to the edit.
    m_label->setBuddy(m_edit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_label);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &LabeledEdit::textChanged);
}

QString LabeledEdit::text() const
{
    return m_edit->text();
}

void LabeledEdit::setText(const QString &text)
{
    m_edit->setText(text);
}

} // namespace jux
