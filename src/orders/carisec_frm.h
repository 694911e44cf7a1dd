#pragma once

#include "orders/customer_choice.h"

#include <QDialog>
#include <QList>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace jux {

struct Session;
class TouchKeyboard;
class Tyenimusteri_frm;

// The customer picker: the customer account, or the occupied hotel room,
// that the main screen's table is billed to. What it chooses goes into the
// working context's cari_ed; the caller decides what to do with it. It also
// takes the customer off the current table ("Cari Iptal"), recalculates the
// accounts' balances ("B/A Güncelle") and opens the new-customer window.
class Tcarisec_frm : public QDialog
{
    Q_OBJECT

public:
    explicit Tcarisec_frm(QWidget *parent = nullptr);

    void setSession(Session *session) { m_session = session; }
    void setNewCustomerWindow(Tyenimusteri_frm *window) { m_newCustomer = window; }

    // Shows the picker modally with an empty name search, as the main
    // screen's customer button does.
    void run();

    // The account chosen with "&Seç" at the last showing (HESADI, HESNO,
    // Adres, Verda, Verno, ...), for the windows that bill a customer after
    // the picker closed; empty when none was chosen.
    const std::optional<CustomerAccount> &sec() const { return m_sec; }

    // The cards and rooms on show, in their order. Of many matching
    // accounts the first kShownCards are on show; scrolling to the end of
    // the list shows the next ones, a letter of the bar those from its
    // first card on.
    static constexpr int kShownCards = 200;
    const QList<CustomerAccount> &cards() const { return m_cards; }
    // Every account the search finds, shown or not yet.
    qsizetype matchCount() const { return m_matches.size(); }
    const QList<Room> &rooms() const { return m_rooms; }

    QLineEdit *Edit2 = nullptr;          // "Cari Ünvan": name search
    QLineEdit *edt1 = nullptr;           // "Cari Kodu": accounting-code search
    QWidget *harfler = nullptr;          // letter bar
    QTabWidget *sayfalar = nullptr;      // "Cari Kartlar", "Rooms"
    QListWidget *kartlar = nullptr;
    QListWidget *odalar = nullptr;
    TouchKeyboard *otom = nullptr;
    QPushButton *btnSec = nullptr;       // "&Seç"
    QPushButton *btnCariIptal = nullptr;
    QPushButton *btnBAGuncelle = nullptr;
    QPushButton *btnYeniMusteri = nullptr;
    QPushButton *btnKapat = nullptr;

public slots:
    void btnSecClick();
    void btnCariIptalClick();
    void btnBAGuncelleClick();
    void btnYeniMusteriClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void searchChanged(CustomerSearch::Field field, const QString &text);
    void letterClick(const QString &letter);
    void odalarDblClick();
    // Reads the accounts again and shows the cards of the current search.
    void reload();
    // Shows the first cards of the search's matches.
    void fillCards();
    // Shows the matches from `first` on, or adds the next of them.
    void showCardsFrom(qsizetype first);
    void showMoreCards();
    // Runs a step; a database error is told and ends the step.
    bool guarded(const std::function<void()> &step);

    Session *m_session = nullptr;
    Tyenimusteri_frm *m_newCustomer = nullptr;
    CustomerSearch m_search;
    CustomerCardIndex m_index;
    QList<qsizetype> m_matches;   // positions in m_index.all()
    qsizetype m_first = 0;        // the match the first card shows
    QList<CustomerAccount> m_cards;
    QList<Room> m_rooms;
    std::optional<CustomerAccount> m_sec;
};

} // namespace jux
