#pragma once

#include "mainscreen/mesaj_alert.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace jux {

// The alert for messages of other programs: top left, above other windows,
// stays until its delete button is pressed.
class MesajAlert : public QWidget
{
    Q_OBJECT

public:
    explicit MesajAlert(QWidget *parent = nullptr);

    void showMesaj(const Mesaj &m);
    qint64 shownId() const { return m_id; }
    QString shownText() const;
    QToolButton *deleteButton() const { return m_delete; }

signals:
    // The person deleted the message with this key.
    void deleteRequested(qint64 id);

private:
    QLabel *m_text = nullptr;
    QToolButton *m_delete = nullptr;
    qint64 m_id = 0;
};

} // namespace jux
