#pragma once

// A terminal with the billed table 1 of the minimal hall (370) on its panel
// and its payment dialog's rows open: NAKIT, KREDI KARTI and KREDI at 0.

#include "core/db/query.h"
#include "orders/payment_close.h"
#include "orders/payment_rows.h"
#include "support/billed_table.h"

#include <QHash>

namespace jux::test {

inline const QString kCustomerName = QStringLiteral("Deniz Turizm Ltd. Şti.");

struct PaymentTable : BilledTable
{
    explicit PaymentTable(bool withRegister = true) : BilledTable(withRegister) { open(); }

    // A new showing of the payment dialog on this terminal.
    void open()
    {
        const PaymentRows p = openPaymentRows(db(), f.s.ctx.pos_ed, f.s.ctx.masano, f.s.ctx.lblpcadi);
        odemeNo = p.odeme_no;
        ids.clear();
        for (const PaymentRow &r : p.rows)
            ids.insert(r.odeme, r.sanal_id);
    }

    // Amounts by payment type, as typed into the grid.
    void amounts(const QHash<QString, double> &byType)
    {
        for (auto it = byType.begin(); it != byType.end(); ++it)
            setPaymentAmount(db(), ids.value(it.key()), it.value());
    }

    CloseResult pay(double payable) { return hesapAl(f.s, odemeNo, payable); }
    CloseResult pay() { return pay(amount); }

    // A named customer on the table, with its credit limit and credit used.
    void customer(double ustlimit, double usedkredi)
    {
        Query(db(), QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, ustlimit, usedkredi, aktif) "
                                   "VALUES ('C0002', :h, 'Firma', :limit, :used, 1)"))
            .bind(QStringLiteral("h"), kCustomerName)
            .bind(QStringLiteral("limit"), ustlimit)
            .bind(QStringLiteral("used"), usedkredi)
            .exec();
        onTable(kCustomerName);
    }

    // `hesadi` on the table's header, as the customer picker or a note leaves it.
    void onTable(const QString &hesadi)
    {
        Query(db(), QStringLiteral("UPDATE Q_master_table SET HESADI = :h WHERE Masa = '1'"))
            .bind(QStringLiteral("h"), hesadi)
            .exec();
        masa_yenile(f.s);
    }

    double usedCredit()
    {
        Query q(db(), QStringLiteral("SELECT usedkredi FROM Q_Customer WHERE HESNO = 'C0002'"));
        q.exec().next();
        return q.num(QStringLiteral("usedkredi"));
    }

    qint64 odemeNo = 0;
    QHash<QString, qint64> ids;
};

} // namespace jux::test
