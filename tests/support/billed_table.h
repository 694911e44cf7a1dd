#pragma once

// A terminal about to close a table: table 1 of the minimal hall on its
// panel with a soup, a grill and two ayran (370), the bill printed, and a
// fiscal register that answers at the first wait.

#include "domain/table_load.h"
#include "support/bill_data.h"
#include "support/fiscal_clock.h"
#include "support/open_tables.h"
#include "support/session_fixture.h"

namespace jux::test {

struct BilledTable
{
    explicit BilledTable(bool withRegister = true)
    {
        f.s.clock = &clock;
        if (withRegister)
            configureRegister(db());
        amount = occupyTable(db(), QStringLiteral("SALON"), QStringLiteral("1"), 3);
        adisyon = billTable(db(), QStringLiteral("SALON"), QStringLiteral("1"));
        WorkingContext &c = f.s.ctx;
        c.pos_ed = QStringLiteral("SALON");
        c.masano = QStringLiteral("1");
        c.cash_ed = QStringLiteral("Kasiyer 1");
        c.lblpcadi = QStringLiteral("TEST-TERMINAL");
        masa_yenile(f.s);
    }

    Database &db() { return f.db(); }
    qint64 count(const QString &sql) { return countOf(db(), sql); }
    void run(const QString &sql) { Query(db(), sql).exec(); }

    SessionFixture f;
    FiscalRegisterClock clock{QDateTime(QDate(2026, 12, 12), QTime(21, 30, 5)), f.db()};
    double amount = 0;
    qint64 adisyon = 0;
};

} // namespace jux::test
