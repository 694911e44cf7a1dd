// The main screen's management page: the buttons that open the back-office
// windows behind the password pad, the exchange rates, the reservations,
// the customer balances' refresh, "Admin" and the hidden Enter-key way to
// the terminal settings.
#include "mainscreen/anamenu_frm.h"

#include "core/session/session.h"
#include "domain/customer_balances.h"
#include "mainscreen/management_commands.h"
#include "startup/password_pad_model.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

namespace jux {

void Tanamenu_frm::connectManagement()
{
    for (const ManagementCommand &c : managementCommands()) {
        const QString name = c.button;
        connect(button(name), &QPushButton::clicked, this, [this, name] { managementClick(name); });
    }
    connect(button(QStringLiteral("AdvGlowButton11")), &QPushButton::clicked, this, &Tanamenu_frm::AdvGlowButton11Click);
    connect(button(QStringLiteral("AdvGlowButton16")), &QPushButton::clicked, this, &Tanamenu_frm::AdvGlowButton16Click);
    connect(button(QStringLiteral("btnrezerve")), &QPushButton::clicked, this, &Tanamenu_frm::btnrezerveClick);
    // Every key typed anywhere in this window passes the Enter counter first.
    qApp->installEventFilter(this);
}

void Tanamenu_frm::managementClick(const QString &name)
{
    const ManagementCommand *command = managementCommand(name);
    if (!command)
        return;
    guarded([&] {
        runManagementCommand(m_session, *command, mapTimer(), [this](const QString &window) {
            if (showWindow)
                showWindow(window);
        });
    });
}

void Tanamenu_frm::btnrezerveClick()
{
    if (showWindow)
        showWindow(QString::fromLatin1(kReservationsWindow));
}

void Tanamenu_frm::AdvGlowButton11Click()
{
    const bool done = guarded([&] {
        // The hourglass and the still map end with the refresh, whether it
        // went through or the database refused it.
        const MapTimer timer = mapTimer();
        const TimerPause pause(timer);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        refreshCustomerBalances(m_session.db());
    });
    if (done)
        m_session.prompts->message(QStringLiteral("Cari Bilgileri Güncellendi!!!"));
}

void Tanamenu_frm::AdvGlowButton16Click()
{
    if (!administratorCodeGiven())
        return;
    // The map and the caption stand still from here until the next map
    // rebuild starts the timer again.
    const QString paused = QStringLiteral("DURAKLATILDI YENIDEN BASLATANA KADAR");
    tmr->stop();
    setWindowTitle(paused);
    m_session.prompts->message(paused);
    if (showWindow)
        showWindow(QStringLiteral("bexo_frm"));
}

void Tanamenu_frm::FormKeyPress(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (jux::FormKeyPress(m_session.ctx, enter) && administratorCodeGiven() && showTerminalSettings)
        showTerminalSettings();
}

bool Tanamenu_frm::keyForThisWindow(QObject *watched, QEvent *event) const
{
    // A typed key reaches the window first and is then handed to the focus
    // widget and up to its parents: it counts once, at the window. Keys of
    // a dialog in front go to the dialog's window.
    return event->type() == QEvent::KeyPress && windowHandle() && watched == static_cast<QObject *>(windowHandle());
}

std::function<void(bool on)> Tanamenu_frm::mapTimer()
{
    return [t = tmr](bool on) {
        if (on)
            t->start();
        else
            t->stop();
    };
}

} // namespace jux
