#pragma once

// What the benchmarks of the closes share: billed tables and a terminal
// whose fiscal register answers at once.

#include "bench_support.h"
#include "core/session/session.h"
#include "support/bill_data.h"
#include "support/fiscal_clock.h"
#include "support/open_tables.h"
#include "support/scripted_prompts.h"

#include <QFile>
#include <memory>

namespace jux::bench {

// A fresh database on engine `e` with a fiscal register, the hall's bill
// printer a file and its closing ticket asked for, and `count` tables
// "B0", "B1", ... of `lines` lines each, their bills printed.
struct BilledTables
{
    BilledTables(Engine e, const QString &hall, int count, int lines) : fixture(fixtureFor(e))
    {
        Database &db = fixture->db();
        test::configureRegister(db);
        const QString printer = fixture->path(QStringLiteral("adisyon.prn"));
        QFile(printer).open(QIODevice::WriteOnly);
        test::setHallValue(db, QStringLiteral("which_port"), printer);
        test::setHallValue(db, QStringLiteral("hesapkapanis"), 1);
        for (int i = 0; i < count; ++i) {
            tables << QStringLiteral("B%1").arg(i);
            payable << test::occupyTable(db, hall, tables.last(), lines);
            test::billTable(db, hall, tables.last());
        }
    }

    Database &db() { return fixture->db(); }

    std::unique_ptr<test::DbFixture> fixture;
    QStringList tables;
    QList<double> payable;   // each table's payable total
};

// A cashier's terminal on `db`, in `hall`, its register answering at once.
struct ClosingTerminal
{
    ClosingTerminal(Database &db, const QString &hall, const QString &spoolDir)
        : clock(QDateTime(QDate(2026, 12, 12), QTime(20, 0)), db)
    {
        s.data = &db;
        s.prompts = &prompts;
        s.clock = &clock;
        s.devices.spoolDir = spoolDir;
        s.ctx.pos_ed = hall;
        s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
    }

    test::ScriptedPrompts prompts;
    test::FiscalRegisterClock clock;
    Session s;
};

} // namespace jux::bench
