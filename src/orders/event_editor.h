#pragma once

#include "orders/event_store.h"

#include <QDialog>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace jux {

// The reservation's editor: text, place, notes, from and to, and the
// resources it is booked on. It does not close with OK while the finish is
// not after the start.
class EventEditor : public QDialog
{
    Q_OBJECT

public:
    EventEditor(const CalendarEvent &event, const QList<CalendarResource> &resources, QWidget *parent = nullptr);

    // The event as edited (its ID and version unchanged).
    CalendarEvent event() const;

    void accept() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    CalendarEvent m_event;
    QLineEdit *m_caption;
    QLineEdit *m_location;
    QPlainTextEdit *m_message;
    QDateTimeEdit *m_start;
    QDateTimeEdit *m_finish;
    QListWidget *m_resources;
    QLabel *m_error;
};

} // namespace jux
