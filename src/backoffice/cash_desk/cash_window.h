#pragma once

#include "backoffice/cash_desk/cash_entry.h"
#include "backoffice/cash_desk/cash_fields.h"
#include "backoffice/cash_desk/cash_handover.h"
#include "widgets/backoffice_window.h"

#include <QList>

class QHBoxLayout;
class QPushButton;
class QRadioButton;

namespace jux {

struct Session;

// What the cash entry and handover windows share: the fields with their
// lists and a row of commands a fingertip high. Each showing fits the
// window to the screen, fills the fields (FormShow) and centres it over the
// cash book.
class CashWindow : public BackOfficeWindow
{
    Q_OBJECT

public:
    void setSession(Session *session) override { m_session = session; }

    CashFields f;

protected:
    CashWindow(const char *name, const QString &caption, const QSize &size, QWidget *parent);

    // A command button of the window.
    QPushButton *command(const char *name, const QString &caption);
    // The fields, then `middle` (may be null), then the commands.
    void lay(QLayout *fields, QLayout *middle, const QList<QPushButton *> &commands);
    // The two kinds of movement, "Tahsilat" and "Tediye", in a row.
    QHBoxLayout *kindButtons(QRadioButton *&tahsilat, QRadioButton *&tediye);

    // The fields as typed, for a collection or payment, and for a handover.
    CashEntryFields typedEntry(const QRadioButton *tahsilat, const QRadioButton *tediye) const;
    HandoverFields typedHandover() const;
    // Tells a refusal in a message titled "D I K K A T ...".
    void tell(const QString &text);

    // Fills the fields; nothing without a session.
    void FormShow() override = 0;
    // Reads the lists anew: cash boxes into `kasa` (and into `acari` when
    // `boxesBoth`, else customers), payment types into `odetip`.
    void readLists(bool boxesBoth);

    Session *m_session = nullptr;
};

} // namespace jux
