#pragma once

#include "orders/course_firing.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QTableWidget;

namespace jux {

class WindowCaption;

struct Session;

// Course firing: the held items of the main screen's table (pos_ed,
// masano); "Marş" prints the fire ticket of the selected one on its
// department's kitchen printer and closes. One press fires one item.
class Tmars_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tmars_frm(QWidget *parent = nullptr);

    void setSession(Session *session) { m_session = session; }

    // The items on show, in the grid's order.
    const QList<HeldItem> &items() const { return m_items; }

    WindowCaption *captionStrip = nullptr;   // with the hall and the table
    QTableWidget *DBAdvGrid1 = nullptr;
    QPushButton *btn1 = nullptr;       // "Marş"
    QPushButton *btnKapat = nullptr;

public slots:
    void btn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void fill();

    Session *m_session = nullptr;
    QList<HeldItem> m_items;
};

} // namespace jux
