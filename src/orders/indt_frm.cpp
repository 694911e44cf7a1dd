/*
 * Builds the number pad and keeps it a thin view over NumberPadModel: each touch key, keyboard key
 * and command goes to the model first, and syncFromModel then copies the model's caption and entry
 * into the window title, the question label and the result panel. A caller uses run, which sets
 * the mode, notes the window that asks, runs the pad modally and returns the model's entry once it
 * closes. Each non-spontaneous showing restarts the model for the current tag and places the pad
 * over the caller. Warnings and messages go through the session's prompts and are shown only when
 * a session with prompts is set.
 */
#include "orders/indt_frm.h"

#include "core/session/session.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace jux {

namespace {

// Keys take no focus and are not auto-default, so a touch never moves focus onto a key and Enter
// is left to keyPressEvent.
QPushButton *makeKey(QWidget *window, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, window);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(72, 64);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont f = b->font();
    f.setPointSize(18);
    b->setFont(f);
    return b;
}

// The two commands are larger tool buttons with a standard style icon above the text; like the
// keys, they take no focus.
QToolButton *makeCommand(QWidget *window, const char *name, const QString &caption, QStyle::StandardPixmap picture)
{
    auto *b = new QToolButton(window);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setIcon(window->style()->standardIcon(picture));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(96, 130);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont f = b->font();
    f.setPointSize(14);
    f.setBold(true);
    b->setFont(f);
    return b;
}

} // namespace

Tindt_frm::Tindt_frm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("indt_frm"));
    // The caption is read from the model before any session or mode is set; syncFromModel replaces
    // it at each showing.
    setWindowTitle(m_model.caption());

    soru = new QLabel(m_model.caption(), this);
    soru->setObjectName(QStringLiteral("soru"));
    soru->setTextFormat(Qt::PlainText);
    QFont question = soru->font();
    question.setPointSize(14);
    question.setBold(true);
    soru->setFont(question);

    pnlSonuc = new QLabel(m_model.entry(), this);
    pnlSonuc->setObjectName(QStringLiteral("pnlSonuc"));
    pnlSonuc->setTextFormat(Qt::PlainText);
    pnlSonuc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnlSonuc->setFocusPolicy(Qt::NoFocus);
    pnlSonuc->setFrameShape(QFrame::Panel);
    pnlSonuc->setFrameShadow(QFrame::Sunken);
    pnlSonuc->setMinimumHeight(56);
    QFont big = pnlSonuc->font();
    big.setPixelSize(32);
    big.setBold(true);
    pnlSonuc->setFont(big);

    btnYedi = makeKey(this, "btnYedi", QStringLiteral("7"));
    btnSekiz = makeKey(this, "btnSekiz", QStringLiteral("8"));
    btnDokuz = makeKey(this, "btnDokuz", QStringLiteral("9"));
    btnDort = makeKey(this, "btnDort", QStringLiteral("4"));
    btnBes = makeKey(this, "btnBes", QStringLiteral("5"));
    btnAlti = makeKey(this, "btnAlti", QStringLiteral("6"));
    btnBir = makeKey(this, "btnBir", QStringLiteral("1"));
    btnIki = makeKey(this, "btnIki", QStringLiteral("2"));
    btnUc = makeKey(this, "btnUc", QStringLiteral("3"));
    btnNokta = makeKey(this, "btnNokta", QStringLiteral("."));
    btnSifir = makeKey(this, "btnSifir", QStringLiteral("0"));
    btnSifir1 = makeKey(this, "btnSifir1", QStringLiteral("00"));
    btnGeriAl = makeKey(this, "btnGeriAl", QStringLiteral("\u232B"));
    btnSil = makeKey(this, "btnSil", QStringLiteral("Sil"));
    btnIptal = makeCommand(this, "btnIptal", QStringLiteral("Close"), QStyle::SP_DialogCloseButton);
    btnGiris = makeCommand(this, "btnGiris", QStringLiteral("OK"), QStyle::SP_DialogOkButton);

    // Keys in a 3 x 4 block; backspace beside the top rows and "Sil" beside
    // the bottom ones; "Close" top right and "OK" bottom right.
    auto *keys = new QGridLayout;
    const QList<QPushButton *> block = {btnYedi, btnSekiz, btnDokuz, btnDort, btnBes,   btnAlti,
                                        btnBir,  btnIki,   btnUc,    btnNokta, btnSifir, btnSifir1};
    // Row is i / 3 and column is i % 3, so index 4 ("5") sits at row 1, column 1. All twelve keys
    // share btnBirClick, which tells them apart by their text.
    for (int i = 0; i < block.size(); ++i) {
        keys->addWidget(block.at(i), i / 3, i % 3);
        connect(block.at(i), &QPushButton::clicked, this, &Tindt_frm::btnBirClick);
    }
    // Each side key and each command spans two of the block's four rows.
    keys->addWidget(btnGeriAl, 0, 3, 2, 1);
    keys->addWidget(btnSil, 2, 3, 2, 1);
    keys->addWidget(btnIptal, 0, 4, 2, 1);
    keys->addWidget(btnGiris, 2, 4, 2, 1);
    connect(btnGeriAl, &QPushButton::clicked, this, &Tindt_frm::btnGeriAlClick);
    connect(btnSil, &QPushButton::clicked, this, &Tindt_frm::btnSilClick);
    connect(btnIptal, &QToolButton::clicked, this, &Tindt_frm::btnIptalClick);
    connect(btnGiris, &QToolButton::clicked, this, &Tindt_frm::btnGirisClick);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(soru);
    layout->addWidget(pnlSonuc);
    layout->addLayout(keys, 1);
    // Never smaller than 437 x 470, and larger when the layout asks for more.
    setFixedSize(sizeHint().expandedTo(QSize(437, 470)));
}

void Tindt_frm::setSession(Session *session)
{
    m_session = session;
    // Without a session the model gets no context.
    m_model.setContext(session ? &session->ctx : nullptr);
}

QString Tindt_frm::run(int mode)
{
    setTag(mode);
    // Whoever asks is the active window right now; the pad opens over it.
    QWidget *active = QApplication::activeWindow();
    // When the pad itself is active it is no caller; a null caller makes centreOverCaller fall
    // back to the parent, and QPointer also turns null if the caller is destroyed.
    m_caller = active != this ? active : nullptr;
    // The entry is returned however the pad closed, whether by OK, Close, Escape or the close box.
    exec();
    return m_model.entry();
}

void Tindt_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored by the system is no new question.
    if (!event->spontaneous())
        FormShow();
}

void Tindt_frm::FormShow()
{
    // The model starts over for the mode the caller set.
    m_model.show(m_model.tag());
    syncFromModel();
    centreOverCaller();
}

void Tindt_frm::centreOverCaller()
{
    // With no caller or parent, the pad is centred on the primary screen's available area.
    QWidget *caller = m_caller ? m_caller.data() : parentWidget();
    QScreen *screen = caller ? caller->screen() : QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect();
    QRect frame = frameGeometry();
    frame.moveCenter(caller ? caller->frameGeometry().center() : area.center());
    // Keep the whole pad on the screen, also over a caller near its edge.
    if (area.isValid()) {
        // With a right edge of 1919 and a width of 437, the left edge may be at most 1919 - 437 +
        // 1 = 1483, so a centred left of 1700 becomes 1483. qMax keeps the upper bound at or above
        // the lower one when the pad is wider than the screen, so the pad then sits at the left
        // edge.
        frame.moveLeft(qBound(area.left(), frame.left(), qMax(area.left(), area.right() - frame.width() + 1)));
        frame.moveTop(qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() - frame.height() + 1)));
    }
    move(frame.topLeft());
}

void Tindt_frm::btnBirClick()
{
    // Called directly rather than from a button, there is no sender button and nothing is typed.
    auto *b = qobject_cast<QPushButton *>(sender());
    if (!b)
        return;
    // The caption is the input itself, "00" and "." included.
    m_model.pressKey(b->text());
    syncFromModel();
}

void Tindt_frm::btnGirisClick()
{
    switch (m_model.ok()) {
    case NumberPadModel::Outcome::Accepted:
        syncFromModel();
        // The panel is refreshed before the window closes, so it shows the accepted entry.
        QDialog::accept();
        return;
    case NumberPadModel::Outcome::Refused:
        // A refusal is shown as a task dialog with the model's warning; a malformed or
        // out-of-range entry gets a plain message instead.
        if (m_session && m_session->prompts)
            m_session->prompts->taskDialog(m_model.warning());
        break;
    case NumberPadModel::Outcome::NotANumber:
    case NumberPadModel::Outcome::OutOfRange:
        tell(m_model.message());
        break;
    case NumberPadModel::Outcome::Nothing:
        break;
    }
    // After any outcome other than Accepted the pad stays open, showing the entry as the model
    // left it.
    syncFromModel();
}

void Tindt_frm::tell(const QString &text)
{
    if (m_session && m_session->prompts)
        m_session->prompts->message(text);
}

void Tindt_frm::keyPressEvent(QKeyEvent *event)
{
    // A keyboard, where one is attached, types as the keys do. Escape is
    // the dialog's own: Close.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnGirisClick();
        return;
    case Qt::Key_Backspace:
        btnGeriAlClick();
        return;
    case Qt::Key_Delete:
        btnSilClick();
        return;
    case Qt::Key_Escape:
        // QDialog handles Escape by calling reject, which is overridden to run btnIptalClick.
        QDialog::keyPressEvent(event);
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Shift, arrows and the like type nothing and are no entry.
    if (text.isEmpty() || !text.at(0).isPrint() || text.trimmed().isEmpty()) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (!m_model.typeText(text))
        tell(m_model.message());
    syncFromModel();
}

void Tindt_frm::btnSilClick()
{
    m_model.clear();
    syncFromModel();
}

void Tindt_frm::btnGeriAlClick()
{
    m_model.backspace();
    syncFromModel();
}

void Tindt_frm::btnIptalClick()
{
    // The base QDialog::reject is called here because the reject override calls this slot, and
    // calling the override would recurse.
    m_model.close();
    syncFromModel();
    QDialog::reject();
}

void Tindt_frm::reject()
{
    btnIptalClick();
}

void Tindt_frm::syncFromModel()
{
    setWindowTitle(m_model.caption());
    soru->setText(m_model.caption());
    pnlSonuc->setText(m_model.entry());
}

} // namespace jux
