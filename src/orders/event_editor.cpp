/*
 * Builds a modal dialog that edits one calendar reservation. It has text fields, start and finish
 * times and a checkable list of resources, laid out as a form beside the resource list with Kaydet
 * and Vazgeç underneath. The constructor keeps a copy of the given event and fills every control
 * from it. event() builds a new event from the controls on top of that copy. accept() stays open
 * while the finish is not after the start and shows the reason in a red label instead.
 */
#include "orders/event_editor.h"

#include "widgets/screen_placement.h"
#include "widgets/touch_button.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace jux {

namespace {

// Shared builder for the start and finish editors, so both use the same day.month.year hour:minute
// format, a calendar popup and the touch height.
QDateTimeEdit *timeEdit(const QDateTime &value, const char *name, QWidget *parent)
{
    auto *edit = new QDateTimeEdit(value, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    edit->setCalendarPopup(true);
    edit->setMinimumHeight(TouchButton::kMinimumHeight);
    return edit;
}

} // namespace

EventEditor::EventEditor(const CalendarEvent &event, const QList<CalendarResource> &resources, QWidget *parent)
    : QDialog(parent), m_event(event)
{
    setObjectName(QStringLiteral("olay_frm"));
    setWindowTitle(QStringLiteral("Rezervasyon"));
    setModal(true);

    m_caption = new QLineEdit(event.caption, this);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_location = new QLineEdit(event.location, this);
    m_location->setObjectName(QStringLiteral("Location"));
    m_message = new QPlainTextEdit(event.message, this);
    m_message->setObjectName(QStringLiteral("Message"));
    m_message->setMaximumHeight(90);
    m_start = timeEdit(event.start, "Start", this);
    m_finish = timeEdit(event.finish, "Finish", this);
    // Only the two single-line edits need the touch height here; the time edits already got it
    // from timeEdit.
    for (QLineEdit *edit : {m_caption, m_location})
        edit->setMinimumHeight(TouchButton::kMinimumHeight);

    m_resources = new QListWidget(this);
    m_resources->setObjectName(QStringLiteral("ResourceID"));
    // Each resource becomes a checkable row whose UserRole data holds its ResourceID. The row
    // starts checked when the event already names that ID. event() reads the IDs back from the
    // same role.
    for (const CalendarResource &r : resources) {
        auto *item = new QListWidgetItem(r.caption, m_resources);
        item->setData(Qt::UserRole, r.resourceId);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(event.resources.contains(r.resourceId) ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(QSize(0, TouchButton::kMinimumHeight));
    }

    // Stays empty until accept() refuses a save.
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("hata"));
    m_error->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    m_error->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Detay"), m_caption);
    form->addRow(QStringLiteral("Yer"), m_location);
    form->addRow(QStringLiteral("Başlangıç"), m_start);
    form->addRow(QStringLiteral("Bitiş"), m_finish);
    form->addRow(QStringLiteral("Not"), m_message);

    auto *ok = new TouchButton(QStringLiteral("Kaydet"), this);
    ok->setObjectName(QStringLiteral("kaydet"));
    auto *cancel = new TouchButton(QStringLiteral("Vazgeç"), this);
    cancel->setObjectName(QStringLiteral("vazgec"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *columns = new QHBoxLayout;
    columns->addLayout(form, 3);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Grup"), this));
    right->addWidget(m_resources);
    columns->addLayout(right, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *all = new QVBoxLayout(this);
    all->addLayout(columns);
    all->addWidget(m_error);
    all->addLayout(buttons);
    touchControls(this);
}

CalendarEvent EventEditor::event() const
{
    // Starting from the stored copy keeps the id, type and version, which EventStore::update
    // compares against the row.
    CalendarEvent e = m_event;
    e.caption = m_caption->text();
    e.location = m_location->text();
    e.message = m_message->toPlainText();
    e.start = m_start->dateTime();
    e.finish = m_finish->dateTime();
    // Checked rows replace the old list in list order. Example: the event is booked on {"2","9"}
    // and the list holds 2 and 5, with 5 checked and 2 unchecked; this loop gives {"5"}.
    e.resources.clear();
    for (int i = 0; i < m_resources->count(); ++i)
        if (m_resources->item(i)->checkState() == Qt::Checked)
            e.resources << m_resources->item(i)->data(Qt::UserRole).toString();
    // Resources the list does not know (a stored row's) stay on the event.
    for (const QString &id : m_event.resources) {
        bool listed = false;
        for (int i = 0; i < m_resources->count(); ++i)
            listed = listed || m_resources->item(i)->data(Qt::UserRole).toString() == id;
        if (!listed)
            e.resources << id;
    }
    return e;
}

void EventEditor::accept()
{
    // Equal times are refused too. This matches the check in EventStore's create and update, so
    // the dialog does not close on times the store would reject.
    if (!(m_finish->dateTime() > m_start->dateTime())) {
        m_error->setText(QStringLiteral("Bitiş zamanı başlangıçtan sonra olmalı."));
        return;
    }
    QDialog::accept();
}

void EventEditor::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Runs after the base show. The window asks fitOnScreen for 760 by 460 and is centred
    // afterwards, so the centring uses the fitted size.
    fitOnScreen(this, QSize(760, 460));
    centreOverParent(this);
}

} // namespace jux
