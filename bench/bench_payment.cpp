// "Hesap Al" of the payment dialog on a billed table of 1, 10 and 100
// lines, paid in two types (cash and card), on SQLite and PostgreSQL, with
// the fiscal register answering at once and the closing ticket printed:
// statements per payment and the median time of one payment, the dialog's
// rows, hand-off, transaction, commit and ticket included.
#include "bench_support.h"
#include "core/session/session.h"
#include "domain/table_load.h"
#include "orders/payment_close.h"
#include "orders/payment_rows.h"
#include "support/bill_data.h"
#include "support/fiscal_clock.h"
#include "support/open_tables.h"
#include "support/scripted_prompts.h"

#include <QCoreApplication>
#include <QFile>

using namespace jux;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kRuns = 21;
    const QString hall = QStringLiteral("SALON");
    std::printf("Payment of a billed table in two types (statements per payment, median ms of %d payments)\n", kRuns);
    for (Engine e : bench::engines()) {
        for (int lines : {1, 10, 100}) {
            auto f = bench::fixtureFor(e);
            Database &db = f->db();
            test::configureRegister(db);
            const QString printer = f->path(QStringLiteral("adisyon.prn"));
            QFile(printer).open(QIODevice::WriteOnly);
            test::setHallValue(db, QStringLiteral("which_port"), printer);
            test::setHallValue(db, QStringLiteral("hesapkapanis"), 1);
            // One table more than the payments timed: the first is counted.
            QStringList tables;
            QList<double> payable;
            for (int i = 0; i <= kRuns; ++i) {
                tables << QStringLiteral("B%1").arg(i);
                payable << test::occupyTable(db, hall, tables.last(), lines);
                test::billTable(db, hall, tables.last());
            }

            test::ScriptedPrompts prompts;
            test::FiscalRegisterClock clock(QDateTime(QDate(2026, 12, 12), QTime(20, 0)), db);
            Session s;
            s.data = &db;
            s.prompts = &prompts;
            s.clock = &clock;
            s.devices.spoolDir = f->dir();
            s.ctx.pos_ed = hall;
            s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
            s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
            int next = 0;
            bool failed = false;
            PaymentRows rows;
            double amount = 0;
            // The cashier has the table on the panel, opens the dialog and
            // splits the amount before pressing "Hesap Al".
            auto pick = [&] {
                s.ctx.masano = tables.at(next);
                amount = payable.at(next++);
                masa_yenile(s);
                rows = openPaymentRows(db, hall, s.ctx.masano, s.ctx.lblpcadi);
                setPaymentAmount(db, rows.rows.at(0).sanal_id, 10);
                setPaymentAmount(db, rows.rows.at(1).sanal_id, amount - 10);
            };
            auto pay = [&] {
                if (hesapAl(s, rows.odeme_no, amount).outcome != CloseOutcome::Closed)
                    failed = true;
            };
            pick();
            const qint64 before = db.statementCount();
            pay();
            const qint64 statements = db.statementCount() - before;
            const double ms = bench::medianMs(kRuns, pick, pay);
            std::printf("  %-10s table of %3d lines: %lld statements, %.3f ms%s\n", bench::engineName(e), lines,
                        static_cast<long long>(statements), ms, failed ? "  (a payment was refused)" : "");
        }
    }
    return 0;
}
