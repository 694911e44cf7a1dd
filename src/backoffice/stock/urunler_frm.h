#pragma once

#include "widgets/backoffice_window.h"

class QSqlRecord;
class QTabWidget;

namespace jux {

struct Session;
class BoundTableModel;
class DataGrid;
class GridPanel;

// The products and groups ("Ürün - Grup Listesi"): the sales groups with
// their common options, the mandatory companion items of a group, and the
// sold products with their own options, each in an editable grid.
class Turunler_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Turunler_frm(QWidget *parent = nullptr);

    void setSession(Session *session) override;

    QTabWidget *cxPageControl1 = nullptr;
    GridPanel *cxGrid1 = nullptr;   // "Gruplar": Q_Grups
    GridPanel *cxGrid2 = nullptr;   // the group's options: Q_ITEMS_ORTAK
    GridPanel *cxGrid3 = nullptr;   // "Grup Menu Ayarları": Q_Items_D_Urun
    GridPanel *cxGrid4 = nullptr;   // "Ürünler": Q_ITEMS
    GridPanel *cxGrid5 = nullptr;   // the product's options: Q_ITEMS_DETAYX

    DataGrid *groups() const;
    DataGrid *groupOptions() const;
    DataGrid *companions() const;
    DataGrid *products() const;
    DataGrid *productOptions() const;

private:
    void FormShow() override;
    // Before a product row is posted (the grid's checkRow): the VAT check,
    // and a free code for a new product.
    bool productBeforePost(QSqlRecord &row);
    // Before a companion row is posted: the sold product's code.
    bool companionBeforePost(QSqlRecord &row);
    void showGroupOptions();
    void showProductOptions();

    Session *m_session = nullptr;
    BoundTableModel *m_groups = nullptr;
    BoundTableModel *m_groupOptions = nullptr;
    BoundTableModel *m_companions = nullptr;
    BoundTableModel *m_products = nullptr;
    BoundTableModel *m_productOptions = nullptr;
};

} // namespace jux
