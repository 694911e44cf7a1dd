#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace jux {

class TouchKeyboard;

// The reason of a complimentary or non-payable close ("Ödenmez + İkram
// Detay"): one line of free text typed on the on-screen keyboard. Enter,
// "Tamam" and the close box all close it; the caller reads what was typed.
class Todenmez_detay_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Todenmez_detay_frm(QWidget *parent = nullptr);

    // Shows the dialog modally with an empty entry and returns the reason
    // typed.
    std::optional<QString> run();

    QLineEdit *edt = nullptr;
    TouchKeyboard *klavye = nullptr;
    QPushButton *btnTamam = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace jux
