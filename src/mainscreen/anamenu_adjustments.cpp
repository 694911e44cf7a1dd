// The main screen's bill adjustments: discount, service, covers, price
// change, complimentary line, waiter change and the rounding switch.
#include "mainscreen/anamenu_frm.h"

#include "core/session/session.h"
#include "domain/current_line.h"
#include "mainscreen/complimentary_line.h"
#include "mainscreen/covers.h"
#include "mainscreen/discounts.h"
#include "mainscreen/price_change.h"
#include "mainscreen/rounding_switch.h"
#include "mainscreen/service_charge.h"
#include "mainscreen/waiter_change.h"

#include "widgets/touch_button.h"
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace jux {

namespace {

// Lets a click on a read-only field of the panel act as a button.
class FieldClick : public QObject
{
public:
    FieldClick(QWidget *field, std::function<void()> onClick) : QObject(field), m_onClick(std::move(onClick))
    {
        // A field that answers a touch is a fingertip high.
        field->setMinimumHeight(TouchButton::kMinimumHeight);
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_onClick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

// An adjustment that wrote something shows the table again.
void reloadAfter(Tanamenu_frm &w, Adjustment a)
{
    if (a != Adjustment::None)
        w.masa_yenile();
}

qint64 currentLineId(const WorkingContext &ctx)
{
    const std::optional<OrderLine> line = currentLine(ctx);
    return line ? line->QD_ID : 0;
}

} // namespace

void Tanamenu_frm::connectAdjustments()
{
    using Handler = void (Tanamenu_frm::*)();
    // Hidden twins and forwarding buttons run the same operation.
    const QList<QPair<const char *, Handler>> wiring = {
        {"btn9", &Tanamenu_frm::btn9Click},
        {"a35", &Tanamenu_frm::btn12Click},
        {"btn12", &Tanamenu_frm::btn12Click},
        {"a34", &Tanamenu_frm::btn13Click},
        {"btn13", &Tanamenu_frm::btn13Click},
        {"btn11", &Tanamenu_frm::btn11Click},
        {"AdvGlowButton1", &Tanamenu_frm::btn11Click},
        {"btn15", &Tanamenu_frm::btn15Click},
        {"sw2", &Tanamenu_frm::btn15Click},
        {"kft", &Tanamenu_frm::ktpClick},
        {"kvdge", &Tanamenu_frm::kuv_edClick},
        {"gde", &Tanamenu_frm::gdeClick},
        {"btnurunikram", &Tanamenu_frm::btnurunikramClick},
    };
    for (const auto &[name, handler] : wiring) {
        if (QPushButton *b = button(QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, handler);
    }
    new FieldClick(kuv_ed, [this] { kuv_edClick(); });
    new FieldClick(ktp, [this] { ktpClick(); });

    // The line the adjustments work on is the one selected in the panel.
    connect(grdSatirlar, &QTableWidget::currentCellChanged, this,
            [this](int row) { m_session.ctx.masadetay_row = row; });

    auto *yuvarla = new QCheckBox(QStringLiteral("Yuvarla"), this);
    yuvarla->setObjectName(QStringLiteral("yuvarla"));
    yuvarla->hide();
    connect(yuvarla, &QCheckBox::clicked, this, &Tanamenu_frm::yuvarlaClick);
}

void Tanamenu_frm::btn9Click()
{
    if (!tableChosen())
        return;
    guarded([&] { reloadAfter(*this, jux::btn9Click(m_session, currentLineId(m_session.ctx))); });
}

void Tanamenu_frm::btn12Click()
{
    if (!tableChosen())
        return;
    guarded([&] { reloadAfter(*this, jux::btn12Click(m_session, mapTimer())); });
}

void Tanamenu_frm::btn13Click()
{
    if (!tableChosen())
        return;
    guarded([&] { reloadAfter(*this, jux::btn13Click(m_session, mapTimer())); });
}

void Tanamenu_frm::btn11Click()
{
    if (!tableChosen())
        return;
    guarded([&] { reloadAfter(*this, jux::btn11Click(m_session, mapTimer())); });
}

void Tanamenu_frm::btn15Click()
{
    if (!tableChosen())
        return;
    guarded([&] { reloadAfter(*this, jux::btn15Click(m_session, mapTimer())); });
}

void Tanamenu_frm::kuv_edClick()
{
    if (!tableChosen())
        return;
    guarded([&] { reloadAfter(*this, jux::kuv_edClick(m_session)); });
}

void Tanamenu_frm::ktpClick()
{
    if (!tableChosen())
        return;
    guarded([&] { reloadAfter(*this, jux::ktpClick(m_session)); });
}

void Tanamenu_frm::btnurunikramClick()
{
    if (!tableChosen())
        return;
    guarded([&] { reloadAfter(*this, jux::btnurunikramClick(m_session, currentLineId(m_session.ctx))); });
}

void Tanamenu_frm::gdeClick()
{
    if (!tableChosen())
        return;
    // The pad writes the waiter itself; the panel stays as it is.
    guarded([&] { jux::gdeClick(m_session); });
}

void Tanamenu_frm::yuvarlaClick(bool checked)
{
    guarded([&] { jux::yuvarlaClick(m_session, checked); });
}

} // namespace jux
