// "Hesap Al" of the payment dialog on a billed table of 1, 10 and 100
// lines, paid in two types (cash and card), on SQLite and PostgreSQL, with
// the fiscal register answering at once and the closing ticket printed:
// statements per payment and the median time of one payment, hand-off,
// transaction, commit and ticket included.
#include "bench_closing.h"
#include "domain/table_load.h"
#include "orders/payment_close.h"
#include "orders/payment_rows.h"

#include <QCoreApplication>

using namespace jux;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kRuns = 21;
    const QString hall = QStringLiteral("SALON");
    std::printf("Payment of a billed table in two types (statements per payment, median ms of %d payments)\n", kRuns);
    for (Engine e : bench::engines()) {
        for (int lines : {1, 10, 100}) {
            // One table more than the payments timed: the first is counted.
            bench::BilledTables t(e, hall, kRuns + 1, lines);
            Database &db = t.db();
            bench::ClosingTerminal terminal(db, hall, t.fixture->dir());
            Session &s = terminal.s;
            int next = 0;
            bool failed = false;
            PaymentRows rows;
            double amount = 0;
            // The cashier has the table on the panel, opens the dialog and
            // splits the amount over cash and card before pressing "Hesap Al".
            auto pick = [&] {
                s.ctx.masano = t.tables.at(next);
                amount = t.payable.at(next++);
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
