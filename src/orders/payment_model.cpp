#include "orders/payment_model.h"

#include "core/keypad/typed_number.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "domain/genius_link.h"
#include "domain/hall_settings.h"
#include "domain/terminal_settings.h"
#include "orders/payment_close.h"
#include "orders/room_charge.h"

namespace jux {

namespace {

const QString kZero = QStringLiteral("0");
const QString kPoint = QStringLiteral(".");

} // namespace

double PaymentModel::entryValue(const QString &entry)
{
    // 0 for what is no amount: the row then pays nothing.
    return TypedNumber::read(entry, NumberKind::Amount).value();
}

QString PaymentModel::entryText(double amount)
{
    return QString::number(qRound64(amount * 100) / 100.0, 'g', 15);
}

QString PaymentModel::tutar_ed() const
{
    return Formats::money(m_payable);
}

void PaymentModel::FormShow(double tutar_ed)
{
    Session &s = *m_session;
    m_payable = tutar_ed;
    m_tarih = s.clock->today();
    if (readHallSettings(s.db(), s.ctx.pos_ed).value_or(HallSettings{}).otel)
        m_odaKredi = true;
    m_exchange.FormShow();
    m_odemeNo = 0;
    m_rows.clear();
    if (readTerminalSettings(s.db(), s.ctx.lblpcadi).ibmaktar && !connectGeniusLink(s)) {
        s.prompts->message(QStringLiteral("IBM Sunucu Baglantı Hatası"));
    } else {
        const PaymentRows opened = openPaymentRows(s.db(), s.ctx.pos_ed, s.ctx.masano, s.ctx.lblpcadi);
        m_odemeNo = opened.odeme_no;
        m_rows = opened.rows;
    }
    m_current = 0;
    // The highlighted first row is where the keypad types from the start;
    // without rows (no link to Genius3) it types nowhere.
    m_bak = m_rows.isEmpty() ? Target::None : Target::Amount;
    m_nakit_ed = kZero;
    // A new guest: nothing tendered yet.
    m_puzeri = kZero;
    m_p1 = kZero;
}

QString &PaymentModel::target()
{
    switch (m_bak) {
    case Target::Amount:
        return m_nakit_ed;
    case Target::Tendered:
        return m_puzeri;
    case Target::None:
        break;
    }
    m_none = kZero;
    return m_none;
}

void PaymentModel::setAmountEntry(const QString &entry)
{
    m_nakit_ed = entry;
    if (m_current < 0 || m_current >= m_rows.size())
        return;
    PaymentRow &row = m_rows[m_current];
    row.tutar = entryValue(entry);
    setPaymentAmount(m_session->db(), row.sanal_id, row.tutar);
}

double PaymentModel::tenderedFor() const
{
    int split = 0;
    for (const PaymentRow &r : m_rows) {
        if (cents(r.tutar) != 0)
            ++split;
    }
    if (split <= 1)
        return m_payable;
    // Money handed over pays the cash row; without one with an amount, the
    // row being typed.
    for (const PaymentRow &r : m_rows) {
        if (r.odeme == QLatin1String("NAKIT") && cents(r.tutar) != 0)
            return r.tutar;
    }
    if (m_current >= 0 && m_current < m_rows.size())
        return m_rows.at(m_current).tutar;
    return m_payable;
}

void PaymentModel::tenderedChanged()
{
    if (m_puzeri.isEmpty() || m_puzeri == kZero)
        return;
    // Worked out in cents: the change is given back to the cent.
    m_p1 = Formats::money((cents(entryValue(m_puzeri)) - cents(tenderedFor())) / 100.0);
}

std::optional<QString> PaymentModel::typed(const QString &before, const QString &caption)
{
    QString entry = before;
    if (entry.size() >= kEntryLimit)
        return std::nullopt;
    if (entry == kZero)
        entry.clear();
    // A second point would make the amount no number.
    if (caption == kPoint && entry.contains(kPoint))
        return std::nullopt;
    return entry + caption;
}

void PaymentModel::pressKey(const QString &caption)
{
    if (m_bak == Target::None)
        return;
    const std::optional<QString> next = typed(target(), caption);
    if (!next)
        return;
    const QString entry = *next;
    // Fifteen digits are more than any amount the books keep: the key is
    // refused and told, and the row keeps what it had.
    const TypedNumber number = TypedNumber::read(entry, NumberKind::Amount);
    if (number.fault() == TypedNumber::Fault::TooLarge) {
        m_session->prompts->message(number.refusal());
        return;
    }
    if (m_bak == Target::Amount) {
        setAmountEntry(entry);
    } else {
        m_puzeri = entry;
        tenderedChanged();
    }
}

void PaymentModel::sil()
{
    if (m_bak == Target::Amount)
        setAmountEntry(kZero);
    else if (m_bak == Target::Tendered)
        m_puzeri = kZero;
}

void PaymentModel::backspace()
{
    if (m_bak == Target::None)
        return;
    QString entry = target();
    if (entry != kZero) {
        entry.chop(1);
        if (entry.isEmpty())
            entry = kZero;
    }
    if (m_bak == Target::Amount) {
        setAmountEntry(entry);
    } else {
        m_puzeri = entry;
        tenderedChanged();
    }
}

void PaymentModel::gridClick(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_current = row;
    m_bak = Target::Amount;
    setAmountEntry(kZero);
}

void PaymentModel::puzeriClick()
{
    m_bak = Target::Tendered;
}

void PaymentModel::tumu()
{
    setAmountEntry(entryText(m_payable));
}

void PaymentModel::kalan()
{
    // What the other rows hold as stored: the current row is what this fills.
    const qint64 except = m_current >= 0 && m_current < m_rows.size() ? m_rows.at(m_current).sanal_id : 0;
    setAmountEntry(entryText(m_payable - storedPaymentSum(m_session->db(), m_odemeNo, except)));
}

bool PaymentModel::editAmount(int row, const QString &text)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    QString plain = text.trimmed();
    // "1.234,50" as the grid shows it, or "1234.5" as a keypad types it.
    if (plain.contains(u','))
        plain = plain.remove(u'.').replace(u',', u'.');
    double v = 0;
    if (!plain.isEmpty()) {
        // No number, a negative one or one beyond the books: told, and the
        // row keeps what it had.
        const TypedNumber typed = TypedNumber::read(plain, NumberKind::Amount);
        if (!typed) {
            m_session->prompts->message(typed.refusal());
            return false;
        }
        v = typed.value();
    }
    m_current = row;
    m_bak = Target::Amount;
    setAmountEntry(entryText(v));
    return true;
}

CloseResult PaymentModel::hesapAl()
{
    return jux::hesapAl(*m_session, m_odemeNo, m_payable);
}

CloseResult PaymentModel::secKapat()
{
    tumu();
    return hesapAl();
}

CloseResult PaymentModel::odaKrediClick()
{
    return roomCharge(*m_session);
}

void PaymentModel::kapat()
{
    if (m_odemeNo != 0)
        dropPaymentRows(m_session->db(), m_odemeNo);
    m_rows.clear();
    m_odemeNo = 0;
}

} // namespace jux
