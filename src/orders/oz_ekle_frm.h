#pragma once

#include "orders/product_options.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace jux {

class WindowCaption;

struct Session;

// The options window: a note and priced options for the product order
// entry is about to add, the set menu's mandatory sub-item, or the
// complimentary mark. Order entry shows it with run() and reads the results
// from the state it passed. The rules live in ProductOptions.
class Toz_ekle_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Toz_ekle_frm(QWidget *parent = nullptr);

    void setSession(Session *session) { m_session = session; }
    Session *session() const { return m_session; }

    // Shows the window modally for `request`; what the person chooses is
    // left in `state`.
    void run(const OptionsRequest &request, OptionsState &state);

    ProductOptions &model() { return m_model; }

    WindowCaption *captionStrip = nullptr;   // with the product the options are for
    QFrame *pnldeger = nullptr;
    QPlainTextEdit *mmo1 = nullptr;
    QLineEdit *edttop = nullptr;
    QTreeWidget *salonliste = nullptr;
    QComboBox *altreceteADI = nullptr;
    QWidget *klavye = nullptr;
    QPushButton *btnTemizle = nullptr;
    QPushButton *btnIkram = nullptr;
    QPushButton *btnTamam = nullptr;

public slots:
    void btnTemizleClick();
    void btnIkramClick();
    void btnTamamClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void salonlisteSelectionChanged();
    void mmo1Changed();
    void typeKey(const QString &text);
    QWidget *buildKeyboard();
    QString altreceteText() const;

    Session *m_session = nullptr;
    ProductOptions m_model;
    OptionsRequest m_request;
    OptionsState *m_state = nullptr;
};

} // namespace jux
