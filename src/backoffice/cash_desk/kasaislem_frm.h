#pragma once

#include "backoffice/cash_desk/cash_book.h"
#include "widgets/backoffice_window.h"

#include <QPointer>

class QDateEdit;
class QPushButton;
class QSqlRecord;
class QTabWidget;

namespace jux {

struct Session;
class BoundQueryModel;
class BoundTableModel;
class DataGrid;
class GridPanel;
class Tkasagiris1_frm;
class Tkasiyerdevir_frm;

// "Kasa Işlemleri Listesi": the cash book per cash box. The collections,
// payments and expenses of the box chosen under "Kasalar" for today (or
// another day, or every day after "Tümü"), every row of the day ("Kasa
// Sorgu"), and the boxes' totals. Expenses are entered in their grid;
// collections and payments through the entry window, handovers through the
// handover window.
class Tkasaislem_frm : public BackOfficeWindow
{
    Q_OBJECT

public:
    explicit Tkasaislem_frm(QWidget *parent = nullptr);
    ~Tkasaislem_frm() override;

    void setSession(Session *session) override;
    // The windows the cash book opens.
    void setWindows(Tkasagiris1_frm *entry, Tkasiyerdevir_frm *handover, QDialog *reports);

    QTabWidget *cxPageControl1 = nullptr;
    GridPanel *kasalar = nullptr;     // "Kasalar"
    GridPanel *detay = nullptr;       // "Tahsilatlar"
    GridPanel *tediye = nullptr;      // "Tediyeler"
    GridPanel *masraf = nullptr;      // "Masraflar"
    GridPanel *genel = nullptr;       // "Kasalar Genel Durum"
    GridPanel *gunluk = nullptr;      // "Günlük Durum"
    GridPanel *sorgu = nullptr;       // "Kasa Sorgu"
    GridPanel *sorguGrup = nullptr;   //   its totals per box
    GridPanel *tarih = nullptr;       // "Tarih"
    GridPanel *tarihGrup = nullptr;   //   its totals per date
    QDateEdit *tah_tar = nullptr;
    QPushButton *btnEkle = nullptr;
    QPushButton *btnRapor = nullptr;
    QPushButton *btnDevir = nullptr;
    QPushButton *btnTumu = nullptr;
    QPushButton *btnKapat = nullptr;

    // The box chosen under "Kasalar"; empty when there is none.
    QString currentBox() const;

    void btnEkleClick();
    void btnRaporClick();
    void btnDevirClick();
    void btnTumuClick();
    void tah_tarChange();
    // A double-click on the collections (payments) list.
    void openListed(bool collections);

private:
    void FormShow() override;
    void FormClose() override;
    // Reads the box's collections, payments and expenses again for m_day.
    void loadBoxLists();
    void loadKasaSorgu();
    // After the entry or handover window: boxes, collections, payments.
    void refresh();
    void reloadBoxes();
    void followBox();
    CashBookRowValues rowOf(DataGrid *grid, int row) const;
    // The expense grid's check of a row before it is posted.
    bool prepareExpense(QSqlRecord &row);
    void run(const std::function<void()> &handler);

    Session *m_session = nullptr;
    QPointer<Tkasagiris1_frm> m_entry;
    QPointer<Tkasiyerdevir_frm> m_handover;
    QPointer<QDialog> m_reports;
    CashBookDay m_day;
    bool m_open = false;
    BoundQueryModel *m_kasalar = nullptr;
    BoundQueryModel *m_detay = nullptr;
    BoundQueryModel *m_tediye = nullptr;
    BoundTableModel *m_masraf = nullptr;
    BoundQueryModel *m_genel = nullptr;
    BoundQueryModel *m_gunluk = nullptr;
    BoundQueryModel *m_sorgu = nullptr;
    BoundQueryModel *m_tarih = nullptr;
};

} // namespace jux
