// The full stock import from Genius3 ("Stok Kartlarını Al (Yeni Kurulum) "):
// statements and median time of one import of 1,000 and 10,000 cards on
// SQLite and PostgreSQL, the Genius3 stand-in on the same engine. Genius3's
// five stock tables are read once each, whatever the number of cards.
#include "backoffice/settings/stock_import.h"
#include "bench_support.h"
#include "core/devices/clock.h"
#include "support/genius_stand_in.h"
#include "support/scripted_prompts.h"

#include <QCoreApplication>

using namespace jux;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Full stock import from Genius3 (statements per import: Genius3 reads, JuxPOS writes; median ms)\n");
    for (Engine e : bench::engines()) {
        for (const int cards : {1000, 10000}) {
            auto f = bench::fixtureFor(e);
            SetClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
            test::ScriptedPrompts prompts;
            Session s;
            s.data = &f->db();
            s.clock = &clock;
            s.prompts = &prompts;
            s.devices.spoolDir = f->dir();
            test::GeniusStandIn genius(*f, &s);
            genius.linkFrom(f->db());
            genius.addVatRows();
            genius.addCards(cards);

            const qint64 reads = genius.link.statementCount();
            const qint64 writes = f->db().statementCount();
            if (importStockCards(s, StockImport::Full).inserted != cards) {
                std::printf("  %s: the import did not bring every card\n", bench::engineName(e));
                return 1;
            }
            const qint64 readStatements = genius.link.statementCount() - reads;
            const qint64 writeStatements = f->db().statementCount() - writes;
            const double ms = bench::medianMs(cards > 1000 ? 5 : 11, [&] { importStockCards(s, StockImport::Full); });
            std::printf("  %-10s %6d cards: %lld reads, %lld writes, %.1f ms\n", bench::engineName(e), cards,
                        static_cast<long long>(readStatements), static_cast<long long>(writeStatements), ms);
        }
    }
    return 0;
}
