#pragma once

// Shared by the order tests: a session on the "minimal" data set with the
// current table SALON/1, its waiter and this terminal, and shortcuts for
// building an add the way order entry does.
#include "core/db/query.h"
#include "domain/table_load.h"
#include "orders/add_line.h"
#include "orders/price_lookup.h"
#include "support/session_fixture.h"

namespace jux::test {

inline const QString kHall = QStringLiteral("SALON");

struct OrderFixture
{
    SessionFixture f;
    OptionsState options;

    explicit OrderFixture(const QString &masa = QStringLiteral("1"))
    {
        WorkingContext &c = f.s.ctx;
        c.pos_ed = kHall;
        c.masano = masa;
        c.aktif_garson = QStringLiteral("Garson 1");
        c.lblpcadi = QStringLiteral("TEST-TERMINAL");
        c.cash_ed = QStringLiteral("Kasiyer 1");
    }

    Database &db() { return f.db(); }

    void exec(const QString &sql) { Query(db(), sql).exec(); }

    double num(const QString &sql)
    {
        Query q(db(), sql);
        q.exec();
        return q.next() ? q.num(q.fieldNames().value(0)) : 0.0;
    }

    QString text(const QString &sql)
    {
        Query q(db(), sql);
        q.exec();
        return q.next() ? q.text(q.fieldNames().value(0)) : QString();
    }

    // What order entry hands the add after a product tile and the keypad.
    AddLineRequest request(const QString &grup, const QString &urun, const QString &quantity)
    {
        AddLineRequest r;
        r.grup = grup;
        r.urun = urun;
        r.quantity = quantity;
        const std::optional<PriceLookup> p = lookupPrice(db(), kHall, grup, urun, QStringLiteral("0"));
        r.fiy = p ? p->fiy : QStringLiteral("0");
        r.KODU = p ? p->KODU : QString();
        r.header = entryHeaderValues(readTableHeader(db(), kHall, f.s.ctx.masano), f.s.ctx.aktif_garson,
                                     f.clock.time());
        r.tarih = f.clock.today();
        return r;
    }

    AddLineResult add(const AddLineRequest &r, const OptionsWindow &window = {})
    {
        return btnBtnEkleClick(f.s, r, options, window);
    }

    // Header totals and the sum of the table's lines.
    double headerTotal(const QString &masa = QStringLiteral("1"))
    {
        return num(QStringLiteral("SELECT total FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '%1'").arg(masa));
    }
    double headerSubtotal(const QString &masa = QStringLiteral("1"))
    {
        return num(QStringLiteral("SELECT subtotal FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '%1'").arg(masa));
    }
    double lineSum(const QString &masa = QStringLiteral("1"))
    {
        return num(QStringLiteral("SELECT coalesce(sum(total), 0) FROM Q_master_detay WHERE hall_name = 'SALON' "
                                  "AND masa = '%1'").arg(masa));
    }
    qint64 count(const QString &table)
    {
        return qint64(num(QStringLiteral("SELECT count(*) FROM %1").arg(table)));
    }
};

} // namespace jux::test
