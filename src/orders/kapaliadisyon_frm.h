#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;

namespace jux {

class BoundQueryModel;
class DataGrid;
class GridPanel;
class TouchButton;
struct Session;

// "Kapalı Adisyonlar": the closed bills of one day. A cashier (mode 12) and
// an administrator (mode 11) change the payment type of a listed bill and
// print it again; an administrator also cancels a bill. The list ("Genel")
// shows the bill register's rows with their count and sums; under it the
// lines of the current bill ("Detay"). The password pad sets the mode
// (`Tag`) before each showing.
class Tkapaliadisyon_frm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kAdmin = 11;
    static constexpr int kCashier = 12;

    explicit Tkapaliadisyon_frm(QWidget *parent = nullptr);

    void setSession(Session *session);
    void setTag(int mode) { m_tag = mode; }
    int tag() const { return m_tag; }
    // Shows the window modally in `mode`.
    int run(int mode);

    QDateEdit *tar = nullptr;
    GridPanel *Genel = nullptr;
    GridPanel *Detay = nullptr;
    TouchButton *SpeedButton1 = nullptr;   // "Adisyon Yaz"
    TouchButton *btn2 = nullptr;           // "Adisyon İptal"
    TouchButton *btn1 = nullptr;           // "Kapat"

    DataGrid *list() const;
    DataGrid *lines() const;

public slots:
    void tarPropertiesCloseUp();
    void SpeedButton1Click();
    void btn2Click();
    void btn1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormShow();
    void FormClose();
    // Reads the day's bills again, keeping the current bill.
    void openList();
    void followCurrentBill();
    bool writePaymentType(int row, const QString &field, const QVariant &value);

    Session *m_session = nullptr;
    int m_tag = 0;
    BoundQueryModel *m_oku = nullptr;
    BoundQueryModel *m_detay = nullptr;
};

} // namespace jux
