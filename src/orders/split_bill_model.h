#pragma once

#include "orders/split_settle.h"

#include <QList>
#include <QString>
#include <optional>

namespace jux {

// The split bill's rules without widgets: the split rows taken from the
// current table's lines, the payment type, the discount and the payable,
// and "Hesap Al". The window mirrors this state; tests drive it directly.
class SplitBillModel
{
public:
    explicit SplitBillModel(Session *session = nullptr) : m_session(session) {}

    void setSession(Session *session) { m_session = session; }

    // The current table's lines (the main screen's masadetay), the rows
    // taken from them, the payment types on the cards.
    const QList<OrderLine> &lines() const;
    // Line `index` as the left list shows it: what is left of it beside the
    // rows taken from it (quantity and amount), as the settle leaves it.
    OrderLine leftOf(int index) const;
    const QList<SplitRow> &rows() const { return m_split.rows; }
    const QList<PaymentType> &types() const { return m_types; }
    // The payment type chosen (bol_odemetipi); empty: none. It stays from
    // one showing to the next until a settle clears it.
    const QString &odemetipi() const { return m_split.odemetipi; }
    const std::optional<SplitDiscount> &discount() const { return m_split.discount; }
    double sum() const { return splitSum(m_split.rows); }
    // What "Hesap Al" takes: the sum less the discount (bol_tutar).
    double payable() const { return splitPayable(m_split); }
    const SplitSettleResult &sonuc() const { return m_sonuc; }

    // Showing: no rows and no discount, the cards read again; on a terminal
    // linked to Genius3 the link is checked ("IBM Sunucu Baglantı Hatası").
    void FormShow();

    // Takes line `index` of lines(): a line of quantity 1 whole, any other
    // for the quantity the password pad (601) asks; a quantity above the
    // line's or not above 0 takes nothing. A line taken already is told
    // ("Ürün zaten eklenmiş").
    void take(int index);
    // Drops split row `index`.
    void drop(int index);
    void chooseType(const QString &odemetipi);

    // "Indirim Tutarı": with rows taken, the number pad (15) asks the
    // discount, behind the password pad (3001, an administrator's code)
    // where the hall asks for it (ask_disc). A discount up to the rows' sum
    // replaces the earlier one; a refused or closed pad, or a discount above
    // the sum, leaves the earlier one.
    void indirim();

    // "Hesap Al": settles the rows (settleSplit). A settle that went
    // through empties the rows, the payment type and the discount; one
    // that found the table changed empties the rows and the discount, to be
    // taken again from the lines as they are now.
    SplitSettleResult hesapAl();

    // "Kapat", and closing the window: the rows go.
    void kapat();

private:
    Session &session() const;

    Session *m_session = nullptr;
    SplitSettle m_split;
    QList<PaymentType> m_types;
    SplitSettleResult m_sonuc;
};

} // namespace jux
