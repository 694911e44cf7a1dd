#pragma once

#include "orders/quick_payment.h"

#include <QDialog>
#include <QList>

class QPushButton;

namespace jux {

struct Session;
class TileList;
class WindowCaption;

// Quick payment: one card per payment type it offers; a touch on a card
// pays the main screen's table (pos_ed, masano) in that type and closes
// the window. A register that refuses leaves it open for another card;
// "Kapat" leaves without paying.
class Thizlihesap_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Thizlihesap_frm(QWidget *parent = nullptr);

    void setSession(Session *session) { m_session = session; }

    // The cards on show, in their order.
    const QList<QuickPaymentType> &types() const { return m_types; }
    // What the last touch on a card came to.
    const CloseResult &sonuc() const { return m_sonuc; }

    // The caption strip: the hall, the table and the amount the window closes.
    WindowCaption *captionStrip = nullptr;
    TileList *DBAdvCardList1 = nullptr;
    QPushButton *btnKapat = nullptr;

public slots:
    void DBAdvCardList1Click(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    Session *m_session = nullptr;
    QList<QuickPaymentType> m_types;
    CloseResult m_sonuc;
    bool m_paying = false;
};

} // namespace jux
