// The main screen's table commands that open the customer picker and
// course firing.
#include "mainscreen/anamenu_frm.h"

#include "core/session/session.h"
#include "mainscreen/table_commands.h"

#include <QPushButton>
#include <QTableWidget>

namespace jux {

void Tanamenu_frm::connectTableCommands()
{
    connect(button(QStringLiteral("AdvGlowButton18")), &QPushButton::clicked, this,
            &Tanamenu_frm::AdvGlowButton18Click);
    connect(button(QStringLiteral("btn18")), &QPushButton::clicked, this, &Tanamenu_frm::btn18Click);
    // A double click on the table's lines fires a course too.
    connect(grdSatirlar, &QTableWidget::cellDoubleClicked, this, [this] { btn18Click(); });
}

void Tanamenu_frm::AdvGlowButton18Click()
{
    if (!tableChosen())
        return;
    guarded([&] {
        // The picker may also have taken the customer off ("Cari Iptal"):
        // the panel and the map show the table as it is now either way.
        if (jux::AdvGlowButton18Click(m_session))
            masa_yenile();
    });
}

void Tanamenu_frm::btn18Click()
{
    if (!tableChosen())
        return;
    guarded([&] { jux::btn18Click(m_session); });
}

} // namespace jux
