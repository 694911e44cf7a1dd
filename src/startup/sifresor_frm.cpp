#include "startup/sifresor_frm.h"

#include "core/keypad/keypad_entry.h"
#include "core/session/session.h"
#include "widgets/keypad_panel.h"
#include "widgets/screen_placement.h"
#include "widgets/window_guard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace jux {

Tsifresor_frm::Tsifresor_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("sifresor_frm"));
    outlineDialog(this);
    setWindowTitle(QStringLiteral("Kod"));

    PnlSonuc = new QLineEdit(QStringLiteral("0"), this);
    PnlSonuc->setObjectName(QStringLiteral("PnlSonuc"));
    PnlSonuc->setAlignment(Qt::AlignCenter);
    PnlSonuc->setEchoMode(QLineEdit::Password);
    QFont f = PnlSonuc->font();
    f.setPixelSize(27);
    f.setBold(true);
    PnlSonuc->setFont(f);
    PnlSonuc->setMinimumHeight(48);
    connect(PnlSonuc, &QLineEdit::textChanged, this, &Tsifresor_frm::PnlSonucPropertiesChange);
    connect(PnlSonuc, &QLineEdit::returnPressed, this, &Tsifresor_frm::btnGirisClick);

    // The question stands inside the pad too: without a window manager the
    // title bar, and the caption in it, is not there.
    lblSoru = new QLabel(windowTitle(), this);
    lblSoru->setObjectName(QStringLiteral("lblSoru"));
    lblSoru->setAlignment(Qt::AlignCenter);
    QFont question = lblSoru->font();
    question.setPixelSize(20);
    question.setBold(true);
    lblSoru->setFont(question);

    const KeypadPanel pad = buildKeypad(this, PnlSonuc);
    pad.layout->insertWidget(0, lblSoru);
    QPushButton **digits[] = {&btnBir, &btnIki, &btnUc, &btnDort, &btnBes, &btnAlti, &btnYedi, &btnSekiz, &btnDokuz};
    for (int d = 0; d < 9; ++d)
        *digits[d] = pad.digits.at(d);
    btnSifir = pad.btnSifir;
    btnSifir1 = pad.btnSifir1;
    btnNokta = pad.btnNokta;
    btnGiris = pad.btnGiris;
    btnSil = pad.btnSil;
    btnGeriAl = pad.btnGeriAl;
    btnIptal = pad.btnIptal;
    connectKeypad(pad, this);
    setFixedSize(sizeHint().expandedTo(QSize(460, 420)));
    // Without a window manager nothing else takes the pad off the screen
    // while the window it opens is up: it goes first, its answer stands.
    m_model.beforeFollowUp = [this] {
        setResult(QDialog::Accepted);
        hide();
    };
}

QString Tsifresor_frm::run(int code)
{
    setTag(code);
    exec();
    return m_model.entry();
}

void Tsifresor_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored by the system is no new question.
    if (!event->spontaneous())
        FormShow();
}

void Tsifresor_frm::FormShow()
{
    m_model.show(m_model.tag());
    syncFromModel();
    PnlSonuc->selectAll();
    centreOverParent(this);
    PnlSonuc->setFocus();
}

void Tsifresor_frm::btnBirClick()
{
    auto *b = qobject_cast<QPushButton *>(sender());
    if (!b)
        return;
    const QString caption = b->text();
    const KeypadEntry::Key key = KeypadEntry::keyNamed(b->objectName());
    drive([&] { return m_model.pressKey(key, caption); });
}

void Tsifresor_frm::btnGirisClick()
{
    drive([&] { return m_model.ok(); });
}

void Tsifresor_frm::btnSilClick()
{
    drive([&] { return m_model.clear(); });
}

void Tsifresor_frm::btnGeriAlClick()
{
    drive([&] { return m_model.backspace(); });
}

void Tsifresor_frm::btnIptalClick()
{
    if (!m_model.close())
        return;
    syncFromModel();
    QDialog::reject();
}

void Tsifresor_frm::reject()
{
    btnIptalClick();
}

void Tsifresor_frm::PnlSonucPropertiesChange(const QString &text)
{
    if (m_syncing)
        return;
    drive([&] { return m_model.setEntry(text); });
}

void Tsifresor_frm::drive(const std::function<PasswordPadModel::Outcome()> &step)
{
    // A check the database cut short leaves the pad open with the entry as
    // typed, so the person can try again once the database answers.
    Session *s = m_model.session();
    guarded(this, s ? s->prompts : nullptr, [&] { step(); });
    syncFromModel();
    if (!m_model.isOpen() && isVisible())
        QDialog::accept();
    else
        PnlSonuc->setFocus();
}

void Tsifresor_frm::syncFromModel()
{
    m_syncing = true;
    setWindowTitle(m_model.caption());
    lblSoru->setText(m_model.caption().trimmed());
    PnlSonuc->setEchoMode(m_model.echo() == PasswordPadModel::Echo::Normal ? QLineEdit::Normal : QLineEdit::Password);
    if (PnlSonuc->text() != m_model.entry()) {
        PnlSonuc->setText(m_model.entry());
        // Keys replace the "0" of a fresh entry; the keyboard should too.
        if (m_model.entry() == QLatin1String("0"))
            PnlSonuc->selectAll();
    }
    m_syncing = false;
}

} // namespace jux
