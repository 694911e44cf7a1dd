#include "startup/login_frm.h"

#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/keypad/keypad_entry.h"
#include "core/platform/processes.h"
#include "core/session/session.h"
#include "domain/dikkat.h"
#include "domain/terminal_settings.h"
#include "widgets/keypad_panel.h"
#include "startup/login.h"
#include "widgets/screen_placement.h"
#include "startup/terminal_claim.h"
#include "widgets/window_guard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace jux {

namespace {
constexpr int kLoginEntryLimit = 80;
constexpr int kAlertMs = 5000;
} // namespace

Tlogin_frm::Tlogin_frm(Session &session, std::function<void()> showMainScreen, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_session(session), m_showMainScreen(std::move(showMainScreen))
{
    setObjectName(QStringLiteral("login_frm"));
    outlineDialog(this);
    setWindowTitle(QStringLiteral("Kullanıcı Kodunuzu Giriniz"));

    sifre_ed = new QLineEdit(QStringLiteral("0"), this);
    sifre_ed->setObjectName(QStringLiteral("sifre_ed"));
    sifre_ed->setAlignment(Qt::AlignCenter);
    sifre_ed->setEchoMode(QLineEdit::Password);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(27);
    f.setBold(true);
    sifre_ed->setFont(f);
    sifre_ed->setStyleSheet(QStringLiteral("color: red;"));
    sifre_ed->setMinimumHeight(48);
    connect(sifre_ed, &QLineEdit::returnPressed, this, &Tlogin_frm::btnGirisClick);

    edt1 = new QLineEdit(this);
    edt1->setObjectName(QStringLiteral("edt1"));
    edt1->hide();

    const KeypadPanel pad = buildKeypad(this, sifre_ed);
    pad.layout->addWidget(edt1);
    lblTerminal = new QLabel(this);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    lblTerminal->setWordWrap(true);
    lblTerminal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblTerminal->setStyleSheet(QStringLiteral("background: #fff3c4; border: 1px solid #b08d00; padding: 6px; font-size: 14px;"));
    lblTerminal->hide();
    pad.layout->insertWidget(0, lblTerminal);
    btnSifir = pad.btnSifir;
    btnSifir1 = pad.btnSifir1;
    btnNokta = pad.btnNokta;
    btnGiris = pad.btnGiris;
    btnSil = pad.btnSil;
    btnGeriAl = pad.btnGeriAl;
    btnIptal = pad.btnIptal;
    connectKeypad(pad, this);
    setFixedSize(sizeHint().expandedTo(QSize(460, 420)));

    // The wrong-code notice shows for five seconds over the keypad's entry,
    // where the person looks, and lets every touch through to the keys.
    AdvAlertWindow1 = new QLabel(QStringLiteral("Kullanıcı Şifresi Hatalı / Wrong Password"), this);
    AdvAlertWindow1->setObjectName(QStringLiteral("AdvAlertWindow1"));
    AdvAlertWindow1->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                                    | Qt::WindowDoesNotAcceptFocus);
    AdvAlertWindow1->setAttribute(Qt::WA_ShowWithoutActivating);
    AdvAlertWindow1->setAlignment(Qt::AlignCenter);
    AdvAlertWindow1->setMargin(16);
    AdvAlertWindow1->setStyleSheet(QStringLiteral("background: #fff3c4; border: 1px solid #b08d00; font-size: 16px;"));
    m_alertTimer = new QTimer(this);
    m_alertTimer->setSingleShot(true);
    m_alertTimer->setInterval(kAlertMs);
    connect(m_alertTimer, &QTimer::timeout, AdvAlertWindow1, &QWidget::hide);
}

void Tlogin_frm::FormCreate()
{
    // The start relies on these views being there; a failure here stops it.
    Query(m_session.db(), QStringLiteral("SELECT hall_name, table_count FROM Q_Admin WHERE takeaway = 0 ORDER BY hall_name")).exec();
    Query(m_session.db(), QStringLiteral("SELECT * FROM Q_acikmasa ORDER BY hall_name")).exec();
    // Companion programs run beside us; one that is not installed is passed over.
    for (const char *program : {"pda.exe", "parvolinkx.exe", "RIRAVevava"})
        startProgram(QString::fromLatin1(program));
}

void Tlogin_frm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tlogin_frm::FormShow()
{
    setWindowTitle(QStringLiteral("Please Enter Your Password"));
    centreOverParent(this);
    sifre_ed->setFocus();
    if (sifre_ed->text() == QLatin1String("0"))
        sifre_ed->selectAll();
    guarded(this, m_session.prompts, [this] { showTerminalProblem(checkTerminal()); });
}

QString Tlogin_frm::checkTerminal()
{
    Database &db = m_session.db();
    const TerminalSettings row = readTerminalSettings(db, terminalSerial);
    edt1->setText(row.dpos);
    // Without its row a terminal would start without its payment buttons
    // and its management page, and nobody would know why.
    if (!row.found)
        return unregisteredTerminalText(db.target(), terminalSerial);
    if (!m_claimed)
        m_claimed = claimTerminalIdentifier(db, terminalSerial);
    return m_claimed ? QString() : terminalInUseText(terminalSerial);
}

void Tlogin_frm::showTerminalProblem(const QString &problem)
{
    if (problem == lblTerminal->text() && lblTerminal->isVisible() == !problem.isEmpty())
        return;
    lblTerminal->setText(problem);
    lblTerminal->setVisible(!problem.isEmpty());
    // The keypad keeps its size; the notice takes the room it needs above it.
    setFixedSize(QSize(width(), layout()->heightForWidth(width()) > 0 ? layout()->heightForWidth(width())
                                                                      : sizeHint().height())
                     .expandedTo(QSize(460, 420)));
    centreOverParent(this);
}

void Tlogin_frm::btnBirClick()
{
    auto *b = qobject_cast<QPushButton *>(sender());
    if (!b)
        return;
    // The notice covers the entry: typing again puts it away.
    AdvAlertWindow1->hide();
    setEntry(KeypadEntry::press(sifre_ed->text(), KeypadEntry::keyNamed(b->objectName()), b->text(), kLoginEntryLimit));
}

void Tlogin_frm::btnSilClick()
{
    setEntry(QStringLiteral("0"));
}

void Tlogin_frm::btnGeriAlClick()
{
    setEntry(KeypadEntry::backspace(sifre_ed->text()));
}

void Tlogin_frm::setEntry(const QString &text)
{
    sifre_ed->setText(text);
    // Keys replace the "0" of a fresh entry; the keyboard should too.
    if (text == QLatin1String("0"))
        sifre_ed->selectAll();
}

void Tlogin_frm::btnIptalClick()
{
    QDialog::reject();
}

void Tlogin_frm::reject()
{
    // A kiosk terminal left without the program shows a black screen: a
    // stray Escape must not end it.
    if (m_session.prompts && m_session.prompts->taskDialog(exitQuestion()) == kProgramdanCikis)
        QDialog::reject();
}

void Tlogin_frm::btnGirisClick()
{
    // The keypad stays open with the code as typed when the database does
    // not answer; the next OK tries again.
    guarded(this, m_session.prompts, [this] { login(); });
}

void Tlogin_frm::login()
{
    Database &db = m_session.db();
    const QString problem = checkTerminal();
    showTerminalProblem(problem);
    if (!problem.isEmpty()) {
        m_session.prompts->message(problem);
        sifre_ed->clear();
        sifre_ed->setFocus();
        return;
    }
    const std::optional<QString> cashier = cashierForCode(db, sifre_ed->text());
    if (!cashier) {
        AdvAlertWindow1->adjustSize();
        AdvAlertWindow1->resize(qMax(AdvAlertWindow1->width(), sifre_ed->width()),
                                qMax(AdvAlertWindow1->height(), sifre_ed->height()));
        QRect notice(QPoint(0, 0), AdvAlertWindow1->size());
        notice.moveCenter(sifre_ed->mapToGlobal(sifre_ed->rect().center()));
        AdvAlertWindow1->move(notice.topLeft());
        AdvAlertWindow1->show();
        AdvAlertWindow1->raise();
        m_alertTimer->start();
        sifre_ed->clear();
        sifre_ed->setFocus();
        return;
    }
    m_session.ctx.cash_ed = *cashier;
    probeBillPrinterPorts(db);
    m_alertTimer->stop();
    AdvAlertWindow1->hide();
    m_session.ctx.lblpcadi = terminalSerial;
    if (m_showMainScreen)
        m_showMainScreen();
}

} // namespace jux
