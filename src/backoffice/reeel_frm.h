#pragma once

#include <QDialog>

class QPushButton;

namespace jux {

struct Session;
class ReportComponent;
class ReportRangeFields;

// The cashier report "Kasiyer Raporu": the cash per box and payment type
// for every cashier ("Listele"), and for an administrator the full day
// report on screen ("Ekran") and the day-end ticket on the hall's bill
// printer ("Yazıcı", once per showing). The password pad opens it with
// `Tag` 11 (administrator) or 12 (cashier).
class Treeel_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Treeel_frm(QWidget *parent = nullptr);

    void setSession(Session *session);

    // Shows the window modally for `reeel_modu`.
    void run(int reeel_modu);

    int Tag = 0; // reeel_modu: 11 administrator, 12 (or anything else) cashier

    ReportRangeFields *tarihler = nullptr;
    QPushButton *btnListele = nullptr;
    QPushButton *btnEkran = nullptr;
    QPushButton *btnYazici = nullptr;
    QPushButton *btnKapat = nullptr;
    ReportComponent *report = nullptr;

    void FormShow();
    void btnListeleClick();
    void btnEkranClick();
    void btnYaziciClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Session *m_session = nullptr;
};

} // namespace jux
