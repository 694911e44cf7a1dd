#pragma once

#include "orders/split_bill_model.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace jux {

class TileList;
class WindowCaption;

// The split bill ("Hesap Bölme / Ödeme"): part of the main screen's table
// (pos_ed, masano, its lines masadetay) taken line by line, in whole or in
// part, and settled as a bill of its own in one payment type. The window
// stays open for the next part; "Kapat" or the close box leaves. The rules
// live in SplitBillModel; this window mirrors it.
class Thesapbol_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Thesapbol_frm(QWidget *parent = nullptr);

    void setSession(Session *session);
    SplitBillModel &model() { return m_model; }

    WindowCaption *captionStrip = nullptr;   // with the hall and the table
    QTabWidget *sayfa = nullptr;             // "Hızlı Hesap Bölme"
    QTableWidget *dbgrdMasa = nullptr;       // the table's lines: "Ürün Adı", "Adet", "Toplam"
    QTableWidget *dbgrdSanal = nullptr;      // the split rows, the same columns
    QLabel *lblAltToplam = nullptr;          // the split rows' sum under their list
    QPushButton *btnAktar = nullptr;         // takes the picked line
    QPushButton *btnGeriAktar = nullptr;     // drops the picked split row
    TileList *oku = nullptr;                 // a card per payment type
    QLabel *lblOdemeTipi = nullptr;          // the payment type chosen
    QLabel *para = nullptr;                  // the payable
    QPushButton *btnIndirim = nullptr;       // "Indirim Tutarı"
    QPushButton *btnHesapAl = nullptr;       // "Hesap Al"
    QPushButton *btnKapat = nullptr;         // "Kapat"

public slots:
    void takeLine();
    void dropRow();
    void btnIndirimClick();
    void btnHesapAlClick();
    void btnKapatClick();
    // The close box and Escape: as "Kapat".
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void showCards();
    // Runs a step through the windows' guard and shows the model after it.
    bool guarded(const std::function<void()> &step);
    void syncFromModel();

    SplitBillModel m_model;
    Session *m_session = nullptr;
    bool m_settling = false;
};

} // namespace jux
