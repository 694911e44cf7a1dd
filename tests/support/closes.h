#pragma once

// Every way of closing the current table, by the name the staff know it
// by, and what a closed bill left in the register's receipt and the books.

#include "core/db/query.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "domain/bill_close.h"
#include "mainscreen/cash_close.h"
#include "orders/complimentary_close.h"
#include "orders/payment_close.h"
#include "orders/payment_rows.h"
#include "orders/quick_payment.h"

#include <QStringList>
#include <cmath>
#include <functional>

namespace jux::test {

// A close as the staff start it, on the table the panel shows.
using Close = std::function<CloseResult(Session &)>;

// "Hesap Al" of the payment dialog shown now: the payable it shows
// (ctx.toplam_ed) paid in `cash` cents of "NAKIT" and the rest by card.
inline CloseResult payInDialog(Session &s, qint64 cash)
{
    const PaymentRows p = openPaymentRows(s.db(), s.ctx.pos_ed, s.ctx.masano, s.ctx.lblpcadi);
    const qint64 payable = cents(s.ctx.toplam_ed);
    for (const PaymentRow &r : p.rows) {
        if (r.odeme == QLatin1String("NAKIT"))
            setPaymentAmount(s.db(), r.sanal_id, cash / 100.0);
        else if (r.odeme == QLatin1String("KREDI KARTI"))
            setPaymentAmount(s.db(), r.sanal_id, (payable - cash) / 100.0);
    }
    return hesapAl(s, p.odeme_no, s.ctx.toplam_ed);
}

// The closes by name: "Nakit" (the cash button), "Hesap Al" in cash, by
// card and split, "Hızlı Hesap" in cash and by card, "Ikram", "Ödenmez".
inline const QStringList &closeKinds()
{
    static const QStringList kinds = {
        QStringLiteral("Nakit"),       QStringLiteral("Hesap Al"),         QStringLiteral("Hesap Al kart"),
        QStringLiteral("Hesap Al bölünmüş"), QStringLiteral("Hızlı Hesap"), QStringLiteral("Hızlı Hesap kart"),
        QStringLiteral("Ikram"),       QStringLiteral("Ödenmez")};
    return kinds;
}

inline Close closeBy(const QString &kind)
{
    if (kind == QLatin1String("Nakit"))
        return [](Session &s) { return btn1Click(s, QStringLiteral("NAKIT")); };
    if (kind == QLatin1String("Hesap Al"))
        return [](Session &s) { return payInDialog(s, cents(s.ctx.toplam_ed)); };
    if (kind == QLatin1String("Hesap Al kart"))
        return [](Session &s) { return payInDialog(s, 0); };
    if (kind == QStringLiteral("Hesap Al bölünmüş"))
        // 100 in cash, the rest by card; a bill below 100 half and half.
        return [](Session &s) {
            const qint64 payable = cents(s.ctx.toplam_ed);
            return payInDialog(s, payable > 10000 ? 10000 : payable / 2);
        };
    if (kind == QStringLiteral("Hızlı Hesap"))
        return [](Session &s) { return quickPay(s, QStringLiteral("NAKIT")); };
    if (kind == QStringLiteral("Hızlı Hesap kart"))
        return [](Session &s) { return quickPay(s, QStringLiteral("KREDI KARTI")); };
    if (kind == QLatin1String("Ikram"))
        return [](Session &s) { return btn_ikramClick(s); };
    Q_ASSERT(kind == QStringLiteral("Ödenmez"));
    return [](Session &s) { return btn_odenmezClick(s); };
}

// An amount as the books are compared, with its type: whole cents as the
// bill prints them, anything else as it is stored, so that a booked 148.035
// never passes for the 148,04 of the bill.
inline QString paymentEntry(const QString &type, double amount)
{
    const double scaled = amount * 100;
    const bool wholeCents = std::abs(scaled - std::round(scaled)) < 1e-6;
    return type + QLatin1Char(' ')
        + (wholeCents ? Formats::money(std::round(scaled) / 100) : QString::number(amount, 'g', 15));
}

// What bill `adsno` left, to the cent, each list sorted: the payments of
// the receipt the register printed (named by their payment type), the cash
// book's rows, the customer ledger's rows (walk-in: one per payment) and
// the bill register's closed rows; and the receipt's items less its
// discount.
struct BillMoney
{
    QStringList receipt;
    QStringList kasa;
    QStringList ledger;
    QStringList register_;
    qint64 itemsLessDiscount = 0;   // cents
    qint64 paid = 0;                // cents, the receipt's payments
    int printedPayments = 0;        // payment rows the register printed
};

inline BillMoney billMoney(Database &db, qint64 adsno)
{
    BillMoney m;
    // The rows of one book for the bill; rows without a type (a bill
    // register row not closed, or marked "Transfer") are no payment.
    const auto list = [&](const QString &sql, const char *type, const char *amount) {
        Query q(db, sql);
        q.bind(QStringLiteral("a"), double(adsno)).exec();
        QStringList out;
        while (q.next()) {
            const QString t = q.text(QLatin1String(type));
            if (!t.isEmpty() && t != kTransferIslem)
                out << paymentEntry(t, q.num(QLatin1String(amount)));
        }
        out.sort();
        return out;
    };
    // The register's codes by the payment type that carries them.
    Query rows(db, QStringLiteral(
        "SELECT y.DEPARTMENT, y.StokAdi, y.odemetipi, y.TUTAR, y.Fiyat, "
        "       (SELECT min(o.odemetipi) FROM Q_Odemetipi o WHERE o.ask_pwd = y.odemetipi) AS tip "
        "FROM Q_Yazarkasa_total y WHERE y.adsno = :a AND y.onay = 1 ORDER BY y.K_ID"));
    rows.bind(QStringLiteral("a"), double(adsno)).exec();
    while (rows.next()) {
        const QString code = rows.text(QStringLiteral("odemetipi"));
        if (!rows.text(QStringLiteral("StokAdi")).isEmpty() || !rows.text(QStringLiteral("DEPARTMENT")).isEmpty()) {
            m.itemsLessDiscount += cents(rows.num(QStringLiteral("Fiyat")));
        } else if (code == QLatin1String("INDIRIM")) {
            m.itemsLessDiscount -= cents(rows.num(QStringLiteral("TUTAR")));
        } else {
            QString type = rows.text(QStringLiteral("tip"));
            if (code == kFiscalIkram)
                type = QStringLiteral("IKRAM");
            else if (code == kFiscalOdemesiz)
                type = QStringLiteral("ODENMEZ");
            m.receipt << paymentEntry(type.isEmpty() ? code : type, rows.num(QStringLiteral("TUTAR")));
            m.paid += cents(rows.num(QStringLiteral("TUTAR")));
            ++m.printedPayments;
        }
    }
    m.receipt.sort();
    m.kasa = list(QStringLiteral("SELECT Q_odemetipi, Alacak FROM Q_kasa_detay WHERE ADEGIS = :a"), "Q_odemetipi",
                  "Alacak");
    m.ledger = list(QStringLiteral("SELECT Q_odemetipi, Borc FROM Q_Customer_details WHERE ads = :a"), "Q_odemetipi",
                    "Borc");
    m.register_ = list(QStringLiteral("SELECT islem, tutar FROM Q_adisyon WHERE adisyon = :a"), "islem", "tutar");
    return m;
}

// Why the books of closed bill `adsno` do not stand on its receipt: the
// receipt's payment types and amounts must be the bill register's, the
// cash book's (a close without money books none) and, for a paid bill,
// its items less discount. Empty when they do.
inline QString receiptAndBooksDiffer(Database &db, qint64 adsno)
{
    const BillMoney m = billMoney(db, adsno);
    QStringList takings;
    for (const QString &r : m.receipt) {
        if (!r.startsWith(QLatin1String("IKRAM ")) && !r.startsWith(QLatin1String("ODENMEZ ")))
            takings << r;
    }
    const QString where = QStringLiteral("bill %1: ").arg(adsno);
    if (m.receipt.isEmpty())
        return where + QStringLiteral("no printed receipt");
    if (m.receipt != m.register_)
        return where + QStringLiteral("receipt %1, bill register %2").arg(m.receipt.join(u'+'), m.register_.join(u'+'));
    if (takings != m.kasa)
        return where + QStringLiteral("receipt %1, cash book %2").arg(m.receipt.join(u'+'), m.kasa.join(u'+'));
    if (!takings.isEmpty() && m.itemsLessDiscount != m.paid)
        return where + QStringLiteral("items less discount %1, payments %2").arg(m.itemsLessDiscount).arg(m.paid);
    return QString();
}

} // namespace jux::test
