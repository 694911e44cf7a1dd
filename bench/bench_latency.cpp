// The money path as a terminal on Wi-Fi feels it: every operation run on
// PostgreSQL through a proxy of our own (latency_proxy.h) that holds each
// direction 2.5 ms, a round trip of 5 ms. For tables of 1, 10 and 100
// lines: the cash close ("Nakit"), "Hesap Al" in cash and card, the quick
// payment, the split settle of the whole table, adding a line (also of a
// product whose daily limit counts), the main screen's tick and the cashier
// report's "Ekran" over the day with the day-end ticket's reads. Printed per
// operation: statements, round trips counted at the proxy, and the median
// time through the proxy and without its delay.
//
// The fiscal register answers at once; it is another program, so it talks
// to the server on a connection of its own, not through the proxy.
//
// The targets: a close, whatever its way and size, in at most 12 round
// trips; adding a line in at most 4; the tick in at most 2.
#include "backoffice/cash_desk/cashier_report.h"
#include "backoffice/cash_desk/cashier_ticket.h"
#include "bench_closing.h"
#include "latency_proxy.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/cash_close.h"
#include "orders/add_line.h"
#include "orders/payment_close.h"
#include "orders/payment_rows.h"
#include "orders/price_lookup.h"
#include "orders/quick_payment.h"
#include "orders/split_settle.h"

#include <QApplication>
#include <cstdio>

using namespace jux;
using namespace std::chrono_literals;

namespace {

constexpr auto kOneWay = 2500us;
constexpr int kRuns = 5;

struct Figures
{
    qint64 statements = 0;
    qint64 roundTrips = 0;
    double msLatency = 0;
    double msDirect = 0;
    bool failed = false;
};

// Runs `work` once to warm up, once counted, then kRuns times through the delay and kRuns
// times without it, each after an untimed `prepare`. `work` returns false
// when the operation did not go through.
Figures measure(bench::LatencyProxy &proxy, Database &terminalDb, const std::function<void()> &prepare,
                const std::function<bool()> &work)
{
    Figures f;
    const auto run = [&] {
        if (!work())
            f.failed = true;
    };
    proxy.setDelay(kOneWay);
    // A terminal has run the operation before: its statements are prepared.
    prepare();
    run();
    prepare();
    const qint64 statements = terminalDb.statementCount();
    const qint64 trips = proxy.roundTrips();
    run();
    f.statements = terminalDb.statementCount() - statements;
    f.roundTrips = proxy.roundTrips() - trips;
    f.msLatency = bench::medianMs(kRuns, prepare, run);
    proxy.setDelay(0us);
    f.msDirect = bench::medianMs(kRuns, prepare, run);
    proxy.setDelay(kOneWay);
    return f;
}

void print(const char *what, int lines, const Figures &f)
{
    std::printf("  %s %3d lines: %4lld statements, %4lld round trips, %8.1f ms at 5 ms, %7.1f ms without%s\n",
                QString::fromUtf8(what).leftJustified(24).toUtf8().constData(),
                lines, static_cast<long long>(f.statements), static_cast<long long>(f.roundTrips), f.msLatency,
                f.msDirect, f.failed ? "  (refused)" : "");
}

// The tables of one size: enough billed tables for the closes of one way of
// closing, reached through the proxy by the terminal.
struct Stage
{
    Stage(bench::LatencyProxy &proxy, int tables, int lines) : billed(Engine::Postgres, hall(), tables, lines)
    {
        ConnectionTarget t = billed.fixture->target();
        t.host = QStringLiteral("127.0.0.1");
        t.port = proxy.port();
        terminalDb.setLogFile(billed.fixture->logFile());
        if (!terminalDb.open(t))
            qFatal("cannot open the database through the proxy: %s", qPrintable(terminalDb.lastError()));
        terminal = std::make_unique<bench::ClosingTerminal>(billed.db(), hall(), billed.fixture->dir());
        terminal->s.data = &terminalDb;
    }
    static QString hall() { return QStringLiteral("SALON"); }
    Session &s() { return terminal->s; }
    // The cashier has the next table on the panel.
    QString pick()
    {
        const QString table = billed.tables.at(next);
        payable = billed.payable.at(next++);
        s().ctx.masano = table;
        masa_yenile(s());
        return table;
    }

    bench::BilledTables billed;
    Database terminalDb;
    std::unique_ptr<bench::ClosingTerminal> terminal;
    int next = 0;
    double payable = 0;
};

constexpr int kTables = 2 + 2 * kRuns;

Figures closeEach(bench::LatencyProxy &proxy, int lines, const std::function<bool(Stage &)> &close,
                  const std::function<void(Stage &)> &afterPick = {})
{
    Stage st(proxy, kTables, lines);
    return measure(
        proxy, st.terminalDb,
        [&] {
            st.pick();
            if (afterPick)
                afterPick(st);
        },
        [&] { return close(st); });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("JUXPOS_PG_HOST")) {
        std::printf("(PostgreSQL not configured: set JUXPOS_PG_HOST and JUXPOS_PG_PORT)\n");
        return 0;
    }
    const ConnectionTarget server = test::DbFixture::postgresAdminTarget();
    bench::LatencyProxy proxy(server.host, server.port, kOneWay);
    std::printf("PostgreSQL through a proxy holding each direction %.1f ms (median of %d runs; round trips of a run after a first one)\n",
                kOneWay.count() / 1000.0, kRuns);
    std::printf("Targets: a close in at most 12 round trips, adding a line in at most 4, the tick in at most 2\n");

    for (int lines : {1, 10, 100}) {
        print("\"Nakit\" close", lines,
              closeEach(proxy, lines, [](Stage &st) { return btn1Click(st.s(), QStringLiteral("NAKIT")).outcome == CloseOutcome::Closed; }));

        PaymentRows rows;
        print("\"Hesap Al\" cash+card", lines,
              closeEach(
                  proxy, lines,
                  [&](Stage &st) { return hesapAl(st.s(), rows.odeme_no, st.payable).outcome == CloseOutcome::Closed; },
                  [&](Stage &st) {
                      Database &db = st.terminalDb;
                      rows = openPaymentRows(db, Stage::hall(), st.s().ctx.masano, st.s().ctx.lblpcadi);
                      setPaymentAmount(db, rows.rows.at(0).sanal_id, 10);
                      setPaymentAmount(db, rows.rows.at(1).sanal_id, st.payable - 10);
                  }));

        print("\"Hızlı Hesap\" card", lines,
              closeEach(proxy, lines, [](Stage &st) {
                  return quickPay(st.s(), QStringLiteral("KREDI KARTI")).outcome == CloseOutcome::Closed;
              }));

        print("split settle, all lines", lines,
              closeEach(proxy, lines, [](Stage &st) {
                  SplitSettle split;
                  for (const OrderLine &l : st.s().ctx.masadetay)
                      split.rows << splitRowOf(l, l.adet);
                  split.odemetipi = QStringLiteral("NAKIT");
                  return settleSplit(st.s(), split).outcome == CloseOutcome::Closed;
              }));

        {
            // One table of `lines` lines, a line added to it each run.
            Stage st(proxy, 1, lines);
            Session &s = st.s();
            st.pick();
            s.ctx.aktif_garson = QStringLiteral("Garson 1");
            AddLineRequest r;
            r.grup = QStringLiteral("Izgaralar");
            r.urun = QStringLiteral("Adana Kebap");
            // What order entry's price lookup read when the product was chosen.
            const std::optional<PriceLookup> price =
                lookupPrice(st.terminalDb, s.ctx.pos_ed, r.grup, r.urun, QStringLiteral("0"), s.ctx.lblpcadi);
            r.fiy = price->fiy;
            r.product = price->product;
            r.quantity = QStringLiteral("1");
            r.header = EntryHeaderValues{QStringLiteral("Garson 1"), QStringLiteral("Garson 1"), QStringLiteral("12:00:00")};
            OptionsState options;
            print("adding a line", lines, measure(proxy, st.terminalDb, [] {}, [&] {
                      return btnBtnEkleClick(s, r, options, {}).outcome == AddOutcome::Added;
                  }));

            // The same where the product has a daily limit that counts on
            // this terminal: its take is looked at before the commit.
            Query(st.billed.db(), QStringLiteral("UPDATE Q_admin_c SET kritik = 1 WHERE clnum = :clnum"))
                .bind(QStringLiteral("clnum"), s.ctx.lblpcadi)
                .exec();
            Query(st.billed.db(), QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = 1000000 WHERE KODU = :kodu"))
                .bind(QStringLiteral("kodu"), r.product->KODU)
                .exec();
            r.product->kritik = true;
            r.product->BGNSAT = 1000000;
            print("adding a line, limited", lines, measure(proxy, st.terminalDb, [] {}, [&] {
                      return btnBtnEkleClick(s, r, options, {}).outcome == AddOutcome::Added;
                  }));
            Query(st.billed.db(), QStringLiteral("UPDATE Q_admin_c SET kritik = 0 WHERE clnum = :clnum"))
                .bind(QStringLiteral("clnum"), s.ctx.lblpcadi)
                .exec();

            // The main screen's tick, that table on the panel.
            Tanamenu_frm w(s);
            w.FormShow(Stage::hall());
            s.ctx.masano = st.billed.tables.at(0);
            masa_yenile(s);
            print("main-screen tick", lines, measure(proxy, st.terminalDb, [] {}, [&] {
                      w.tmrTimer();
                      return true;
                  }));
        }

        {
            // "Ekran" over the day of the closes just made on one database.
            Stage st(proxy, kTables, lines);
            for (int i = 0; i < kTables; ++i) {
                st.pick();
                btn1Click(st.s(), QStringLiteral("NAKIT"));
            }
            const QDate day = st.terminal->clock.now().date();
            const ReportRange range{day, QTime(0, 0), day, QTime(23, 59)};
            print("cashier report \"Ekran\"", lines, measure(proxy, st.terminalDb, [] {}, [&] {
                      return !CashierReport::ekranData(st.terminalDb, range).datasets().isEmpty();
                  }));
            print("day-end ticket reads", lines, measure(proxy, st.terminalDb, [] {}, [&] {
                      readCashierTicketData(st.s(), range);
                      return true;
                  }));
        }
    }
    return 0;
}
