// The main screen's official bills on the hall's official-bill printer:
// "M / A" adds to the table's form, "A" prints the whole table.
#include "core/session/session.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/official_bill.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>

namespace jux {

namespace {

// The sheet printer paces every line: the hourglass says the screen is busy.
void withWaitCursor(const std::function<void()> &print)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    print();
}

} // namespace

void Tanamenu_frm::connectOfficialBills()
{
    connect(m_buttons.value(QStringLiteral("AdvGlowButton17")), &QPushButton::clicked, this, &Tanamenu_frm::btnCClick);
    for (const char *name : {"btnresmiadisyon", "mayazz2"})
        connect(m_buttons.value(QString::fromLatin1(name)), &QPushButton::clicked, this,
                &Tanamenu_frm::btnresmiadisyonClick);
}

void Tanamenu_frm::btnCClick()
{
    guarded([&] { withWaitCursor([&] { jux::btnCClick(m_session); }); });
}

void Tanamenu_frm::btnresmiadisyonClick()
{
    guarded([&] { withWaitCursor([&] { jux::btnresmiadisyonClick(m_session); }); });
}

} // namespace jux
