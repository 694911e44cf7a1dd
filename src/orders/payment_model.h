#pragma once

#include "core/session/session.h"
#include "domain/bill_close.h"
#include "orders/currency_exchange.h"
#include "orders/payment_rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace jux {

// The payment dialog's state and what its controls do, without widgets:
// the window mirrors this model and tests drive it directly. Names follow
// the dialog's controls. Every amount typed goes at once into its payment
// row (Q_sanal); "Hesap Al" takes the rows as stored.
class PaymentModel
{
public:
    // Where the keypad types (`bak`): the amount of the current row ("1"),
    // the first one right after showing; the amount tendered ("3"); or
    // nowhere ("5") while no row is offered.
    enum class Target { None, Amount, Tendered };

    // The amount keys type while the entry is shorter than this, so "00"
    // can reach 16.
    static constexpr int kEntryLimit = 15;

    void setSession(Session *session)
    {
        m_session = session;
        m_exchange.setSession(session);
    }

    // The showing for the current table of the working context, with the
    // payable `tutar_ed` its caller wrote: one row per payment type offered,
    // all at 0, the first one current and typed into; the exchange page
    // empty. On a terminal linked to Genius3 the link is tried first: when
    // it fails ("IBM Sunucu Baglantı Hatası") no row is offered, so no
    // payment is taken in this showing.
    void FormShow(double tutar_ed);

    double payable() const { return m_payable; }
    QString tutar_ed() const;                      // the payable as shown
    const QList<PaymentRow> &rows() const { return m_rows; }
    int current() const { return m_current; }
    qint64 odemeNo() const { return m_odemeNo; }
    const QString &nakit_ed() const { return m_nakit_ed; }
    const QString &puzeri() const { return m_puzeri; }
    const QString &p1() const { return m_p1; }      // change to give back
    Target bak() const { return m_bak; }
    QDate tarih() const { return m_tarih; }
    // "Oda Kredi" shows once a hotel hall has been paid in; nothing hides
    // it again.
    bool odaKredi() const { return m_odaKredi; }

    // The twelve amount keys, by caption ("0" to "9", "00", ".").
    void pressKey(const QString &caption);
    void sil();
    void backspace();
    // A click on a grid row: it becomes current, the keypad types its
    // amount, which starts again at 0.
    void gridClick(int row);
    // A click on the tendered amount: the keypad types it.
    void puzeriClick();
    // "Tümü": the whole payable in the current row.
    void tumu();
    // "Kalan": what the other rows leave of the payable, in the current row.
    void kalan();
    // An amount typed straight into a row's "Tutar" cell ("12,5" or
    // "12.5"); false, with nothing changed, when the text is no number.
    bool editAmount(int row, const QString &text);

    // "Hesap Al", and "Seç Kapat": the whole payable in the current row,
    // then "Hesap Al".
    CloseResult hesapAl();
    CloseResult secKapat();
    // "Oda Kredi": the bill on the room that is the table's customer.
    CloseResult odaKrediClick();

    // The page "Döviz Bozdurma".
    ExchangeModel &exchange() { return m_exchange; }
    // "&Kapat": the showing's rows go.
    void kapat();

    // The amount an entry stands for: keypad text with "." as the point;
    // a lone point is 0.
    static double entryValue(const QString &entry);
    // An amount as the keypad would have typed it.
    static QString entryText(double amount);
    // An amount entry after a key press: a "0" is replaced, a key is
    // ignored (none) once the entry holds kEntryLimit characters, and so
    // is a second point.
    static std::optional<QString> typed(const QString &entry, const QString &caption);

private:
    QString &target();
    void setAmountEntry(const QString &entry);
    void tenderedChanged();
    // What the tendered money pays: on a bill split over several rows the
    // cash row's amount (else the current row's), else the whole payable.
    double tenderedFor() const;

    Session *m_session = nullptr;
    double m_payable = 0;
    QList<PaymentRow> m_rows;
    int m_current = 0;
    qint64 m_odemeNo = 0;
    QString m_nakit_ed = QStringLiteral("0");
    QString m_puzeri = QStringLiteral("0");
    QString m_p1 = QStringLiteral("0");
    QString m_none;
    Target m_bak = Target::None;
    QDate m_tarih;
    bool m_odaKredi = false;
    ExchangeModel m_exchange;
};

} // namespace jux
