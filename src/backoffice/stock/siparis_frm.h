#pragma once

#include "backoffice/stock/branch_order.h"
#include "widgets/backoffice_window.h"

#include <QList>

class QListWidget;
class QPushButton;
class QStandardItemModel;
class QTabWidget;

namespace jux {

struct Session;
class BoundQueryModel;
class BoundTableModel;
class DataGrid;
class GridPanel;

// The branch order entry ("Sipariş Girişi"): stock groups and stock items
// as cards; a touch on an item shows its stock and asks the quantity,
// which adds a line to the basket ("Yeni Sipariş", held in memory until
// "Onayla" writes it); "Tüm Liste" lists the orders written.
class Tsiparis_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tsiparis_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override;

    QListWidget *gruplar = nullptr;    // stock groups
    QListWidget *urunler = nullptr;    // stock items of the chosen group
    GridPanel *kalan = nullptr;        // Q_KALANS of the touched item
    QTabWidget *cxPageControl1 = nullptr;
    GridPanel *sepet = nullptr;        // "Yeni Sipariş"
    GridPanel *liste = nullptr;        // "Tüm Liste"
    QPushButton *btnOnayla = nullptr;
    QPushButton *btnKapat = nullptr;

    const QList<BasketRow> &basket() const { return m_basket; }

    // A touch on a group's card: its items.
    void groupClicked(const QString &grup);
    // A touch on an item's card: its stock, then the quantity.
    void itemClicked(const QString &kodu, const QString &adi);
    // "Onayla": writes the basket and empties it.
    void btnOnaylaClick();

protected:
    void FormClose() override;

private:
    void FormShow() override;
    void fillItems(const QString &grup);
    void showBasket();

    Session *m_session = nullptr;
    BoundQueryModel *m_kalan = nullptr;
    BoundTableModel *m_liste = nullptr;
    QStandardItemModel *m_sepet = nullptr;
    QList<BasketRow> m_basket;
};

} // namespace jux
