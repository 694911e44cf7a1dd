/*
 * Holds the split bill's state for the current table in one SplitSettle: the taken rows, the
 * payment type and the discount. Rows are taken from the session's masadetay lines. FormShow
 * resets the rows and discount and rereads the payment types. take, drop, chooseType and indirim
 * edit the state, and hesapAl hands it to settleSplit, then resets it according to the outcome.
 * Every action that needs the database goes through session(), which throws when no session is
 * set.
 */
#include "orders/split_bill_model.h"

#include "core/db/query.h"
#include "core/text/cents.h"
#include "domain/genius_link.h"
#include "domain/gunluk.h"
#include "domain/hall_settings.h"
#include "domain/pad_answer.h"
#include "domain/table_load.h"
#include "domain/terminal_settings.h"

#include <algorithm>

namespace jux {

namespace {

// Whether the Genius3 tables a "GENIUS" settle writes can be reached: the
// link open, or opened again now, and both tables there.
bool geniusTablesReachable(Session &s)
{
    // A missing link object means unreachable; a closed link gets one attempt to reconnect.
    if (!s.ibmdata || (!s.ibmdata->isOpen() && !connectGeniusLink(s)))
        return false;
    try {
        // WHERE 1 = 0 returns no rows but still fails with DbError when a table is missing or the
        // link is down.
        for (const char *table : {"CHECK_HEADER", "CHECK_LINE"})
            Query(*s.ibmdata, QStringLiteral("SELECT count(*) AS n FROM %1 WHERE 1 = 0").arg(QLatin1String(table))).exec();
    } catch (const DbError &) {
        return false;
    }
    return true;
}

} // namespace

Session &SplitBillModel::session() const
{
    if (!m_session)
        throw DbError(QStringLiteral("split bill without a session"), QStringLiteral("Hesap bölmenin veritabanı bağlantısı yok."));
    return *m_session;
}

const QList<OrderLine> &SplitBillModel::lines() const
{
    // A static empty list keeps the returned reference valid when there is no session.
    static const QList<OrderLine> none;
    return m_session ? m_session->ctx.masadetay : none;
}

void SplitBillModel::FormShow()
{
    Session &s = session();
    m_split.rows.clear();
    m_split.discount.reset();
    m_sonuc = SplitSettleResult{};
    m_types = readSplitPaymentTypes(s.db());
    // Only terminals with ibmaktar are checked, and a failed check only shows a message; the form
    // still opens.
    if (readTerminalSettings(s.db(), s.ctx.lblpcadi).ibmaktar && !geniusTablesReachable(s))
        s.prompts->message(QStringLiteral("IBM Sunucu Baglantı Hatası"));
}

void SplitBillModel::take(int index)
{
    Session &s = session();
    if (index < 0 || index >= lines().size())
        return;
    const OrderLine line = lines().at(index);
    // Lines and rows are matched by QD_ID, so each line can be taken once.
    const bool taken = std::any_of(m_split.rows.begin(), m_split.rows.end(),
                                   [&](const SplitRow &r) { return r.id == line.QD_ID; });
    if (taken) {
        s.prompts->message(QStringLiteral("Ürün zaten eklenmiş"));
        return;
    }
    double quantity = 1;
    // Comparing thousandths avoids floating-point equality. E.g. adet 2.5 is 2500, so the pad
    // asks; an answer of 3 (3000 > 2500) takes nothing.
    if (thousandths(line.adet) != 1000) {
        const std::optional<double> asked = padAnswer(s, s.prompts->passwordPad(601), NumberKind::Quantity);
        if (!asked || thousandths(*asked) <= 0 || thousandths(*asked) > thousandths(line.adet))
            return;
        quantity = *asked;
    }
    m_split.rows.append(splitRowOf(line, quantity));
}

OrderLine SplitBillModel::leftOf(int index) const
{
    OrderLine line = lines().at(index);
    for (const SplitRow &r : m_split.rows) {
        if (r.id == line.QD_ID) {
            line.adet -= r.adet;
            line.total -= r.toplam;
        }
    }
    return line;
}

void SplitBillModel::drop(int index)
{
    if (index >= 0 && index < m_split.rows.size())
        m_split.rows.removeAt(index);
}

void SplitBillModel::chooseType(const QString &odemetipi)
{
    m_split.odemetipi = odemetipi;
}

void SplitBillModel::indirim()
{
    Session &s = session();
    const double sum = this->sum();
    // Without rows the sum is zero, and no pad is shown.
    if (cents(sum) == 0)
        return;
    WorkingContext &c = s.ctx;
    const bool askDisc = readHallSettings(s.db(), c.pos_ed).value_or(HallSettings{}).ask_disc;
    c.indt_modu = 15;
    // A refused code never shows the number pad: its answer reads "0".
    c.indt_pnlSonuc = QStringLiteral("0");
    if (askDisc)
        s.prompts->passwordPad(3001);
    else
        c.indt_pnlSonuc = s.prompts->numberPad(15);
    // With a sum of 50, an entry of 60 is refused and an entry of 20 becomes the discount.
    const double entered = padAnswer(s, c.indt_pnlSonuc, NumberKind::Amount).value_or(0);
    // Only the number just entered counts; 0 is a pad refused or closed.
    if (cents(entered) <= 0 || cents(entered) > cents(sum))
        return;
    // The code the password pad accepted gives the discount; without a
    // password the cashier does.
    m_split.discount = SplitDiscount{entered, askDisc ? operatingUser(c) : c.cash_ed};
}

SplitSettleResult SplitBillModel::hesapAl()
{
    Session &s = session();
    m_sonuc = settleSplit(s, m_split);
    switch (m_sonuc.outcome) {
    case CloseOutcome::Closed:
        // A fresh SplitSettle also clears the payment type, which the other outcomes keep.
        m_split = SplitSettle{};
        break;
    case CloseOutcome::ChangedMeanwhile:
    case CloseOutcome::AlreadyClosed:
    case CloseOutcome::NoTable:
        // The lines are no longer what the rows were taken from.
        m_split.rows.clear();
        m_split.discount.reset();
        masa_yenile(s);
        break;
    // Other outcomes keep the rows and discount as they were.
    default:
        break;
    }
    return m_sonuc;
}

void SplitBillModel::kapat()
{
    // The payment type and the discount stay.
    m_split.rows.clear();
}

} // namespace jux
