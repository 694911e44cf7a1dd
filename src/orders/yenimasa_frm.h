#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace jux {

struct Session;

// The new-table window: a waiter types a short code, or takes one used
// before from the list, and "Yeni Masa Aç" creates the table in the main
// screen's hall (pos_ed). The caller reads the answer yenimasa_sonucu:
// 17 = created, its code in `masa`; 31 = no table.
class Tyenimasa_frm : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kCreated = 17;
    static constexpr int kNone = 31;

    explicit Tyenimasa_frm(QWidget *parent = nullptr);

    void setSession(Session *session) { m_session = session; }

    // Shows the window modally; the new table's code, empty when none.
    QString run();

    int yenimasa_sonucu = kNone;   // the window's Tag

    QLineEdit *masa = nullptr;
    QListWidget *AdvListView1 = nullptr;
    QList<QPushButton *> tuslar;       // "0" to "9" and A to Z without X
    QPushButton *btnGeri = nullptr;    // backspace
    QPushButton *btnYeniMasaAc = nullptr;
    QPushButton *btnKapat = nullptr;

public slots:
    void tusClick();
    void btnGeriClick();
    void btnYeniMasaAcClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void AdvListView1Click();

    Session *m_session = nullptr;
};

} // namespace jux
