#pragma once

#include "core/session/session.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace jux {

// The payment dialog's page "Döviz Bozdurma": a guest changes foreign money
// into lira at the cash desk, at the day's selling rate. It has nothing to
// do with the table being paid.

// The currencies offered (kurtanim), by code.
QStringList readCurrencies(Database &db);

// The selling rate (kur.tlsat) of currency `kisa` on `day`, matched by the
// day whatever time the rate was entered with; where the day holds several
// rows of the currency, the one entered last counts. 0 when there is none.
double dayRate(Database &db, const QString &kisa, const QDate &day);

// One exchange: `miktar` (as typed) of currency `kisa` at rate `kur`.
struct Exchange
{
    QString kisa;
    double kur = 0;
    QString miktar;   // empty: nothing typed
};

enum class ExchangeOutcome {
    Recorded,
    CurrencyMissing,   // "Döviz Tipi Boş Olamaz"
    RateMissing,       // "Döviz Miktarı Boş Olamaz": no rate (or 0) for the day
    QuantityMissing,   // "Miktar Boş Olamaz"
    NumberRefused,     // a quantity, or the lira it comes to, the number checker refuses
    TotalMissing,      // "Toplam Boş Olamaz": nothing to pay out
};

// The lira that `miktar` (as typed) comes to at rate `kur`, to the cent:
// the quantity is read by the number checker as an amount, and the product
// must be an amount too. Else the checker's words in `refusal`.
std::optional<double> exchangeTotal(double kur, const QString &miktar, QString *refusal = nullptr);

// "Kaydet": refuses, telling the person why, an exchange without a
// currency, a rate or a quantity, with a quantity or a total the number
// checker refuses (never clamped), or a total not above 0; else one
// transaction writes the exchange (exchanget) and, on the cashier's cash
// box, the foreign money taken in and the lira paid out (Q_kasa_detay).
ExchangeOutcome recordExchange(Session &s, const Exchange &e);

// The page's fields and what its controls do, without widgets; the
// window mirrors it. Texts are as the fields show them.
class ExchangeModel
{
public:
    void setSession(Session *session) { m_session = session; }

    // A new showing: the currencies read again, every field empty.
    void FormShow();

    const QStringList &currencies() const { return m_currencies; }
    const QString &dvz() const { return m_dvz; }
    const QString &fiy() const { return m_fiy; }      // the day's rate; empty: none
    const QString &mik() const { return m_mik; }      // the quantity as typed
    const QString &topla() const { return m_topla; }  // the lira amount: rate × quantity as text

    // Leaving the currency field on `kisa`: its rate of the day.
    void dvzExit(const QString &kisa);
    // The quantity typed ("12.5" or "12,5"); the total follows.
    void mikChanged(const QString &text);
    // The page's keypad, on the quantity: "0" to "9", "00" and "."; a key
    // that would make the quantity more than an amount can be is refused
    // and told.
    void pressKey(const QString &caption);
    void backspace();
    void sil();
    // "Kaydet"; recorded, the fields are empty again.
    ExchangeOutcome kaydet();

private:
    Session *m_session = nullptr;
    QStringList m_currencies;
    QString m_dvz;
    double m_kur = 0;
    QString m_fiy;
    QString m_mik;
    QString m_topla;
};

} // namespace jux
