/*
 * Shared base for the cash entry and handover windows. It makes their command buttons and lays the
 * common fields above an optional middle part and a row of commands. It reads the typed fields
 * back as CashEntryFields or HandoverFields. readLists fills the fields' lists from the database,
 * and tell shows refusals. Both use m_session without a check, so setSession must come first.
 */
#include "backoffice/cash_desk/cash_window.h"

#include "backoffice/cash_desk/cash_book.h"
#include "core/session/session.h"
#include "domain/dikkat.h"
#include "widgets/touch_button.h"
#include "widgets/window_guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jux {

CashWindow::CashWindow(const char *name, const QString &caption, const QSize &size, QWidget *parent)
    : BackOfficeWindow(QString::fromLatin1(name), {.placement = WindowPlacement::Fitted, .size = size}, parent)
{
    setWindowTitle(caption);
}

QPushButton *CashWindow::command(const char *name, const QString &caption)
{
    auto *b = new TouchButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so pressing Enter in a field does not fire the button.
    b->setAutoDefault(false);
    b->setMinimumWidth(120);
    return b;
}

void CashWindow::lay(QLayout *fields, QLayout *middle, const QList<QPushButton *> &commands)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : commands)
        row->addWidget(b);
    auto *all = new QVBoxLayout(this);
    all->addLayout(fields);
    if (middle)
        all->addLayout(middle);
    // The stretch keeps the command row at the bottom whatever the window's height.
    all->addStretch();
    all->addLayout(row);
    touchControls(this);
}

QHBoxLayout *CashWindow::kindButtons(QRadioButton *&tahsilat, QRadioButton *&tediye)
{
    tahsilat = new QRadioButton(QStringLiteral("Tahsilat"), this);
    tahsilat->setObjectName(QStringLiteral("rbTahsilat"));
    tediye = new QRadioButton(QStringLiteral("Tediye"), this);
    tediye->setObjectName(QStringLiteral("rbTediye"));
    auto *kinds = new QHBoxLayout;
    for (QRadioButton *r : {tahsilat, tediye}) {
        // Each radio button gets the touch button height so a fingertip can hit it.
        r->setMinimumHeight(TouchButton::kMinimumHeight);
        kinds->addWidget(r);
    }
    kinds->addStretch();
    return kinds;
}

CashEntryFields CashWindow::typedEntry(const QRadioButton *tahsilat, const QRadioButton *tediye) const
{
    CashEntryFields e;
    e.kasa = f.kasa->currentText();
    e.acari = f.acari->currentText();
    e.odetip = f.odetip->currentText();
    e.tar = f.date();
    e.tarText = f.tar->text();
    e.saat = f.saat->text();
    e.borc = f.borc->text();
    e.detay = f.detay->text();
    // The two flags are read separately; while neither button is checked, both come back false.
    e.tahsilat = tahsilat->isChecked();
    e.tediye = tediye->isChecked();
    return e;
}

HandoverFields CashWindow::typedHandover() const
{
    HandoverFields h;
    h.kasa = f.kasa->currentText();
    h.acari = f.acari->currentText();
    h.odetip = f.odetip->currentText();
    h.tar = f.date();
    h.tarText = f.tar->text();
    h.saat = f.saat->text();
    h.borc = f.borc->text();
    h.detay = f.detay->text();
    return h;
}

void CashWindow::tell(const QString &text)
{
    TaskDialog d = dikkat(TaskDialog::Icon::Information, text);
    d.title = QStringLiteral("D I K K A T ...");
    m_session->prompts->taskDialog(d);
}

void CashWindow::readLists(bool boxesBoth)
{
    // The reads run inside guarded, with the session's prompts for anything it has to tell.
    guarded(this, m_session->prompts, [this, boxesBoth] {
        Database &db = m_session->db();
        const QStringList boxes = readCashBoxNames(db);
        // With `boxesBoth`, the box names read once fill `acari` too, so it offers the same names
        // as `kasa`; otherwise a second read brings the customer names.
        f.setLists(boxes, boxesBoth ? boxes : readCustomerNames(db), readPaymentTypeNames(db));
    });
}

} // namespace jux
