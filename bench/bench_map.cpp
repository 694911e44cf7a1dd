// The table map's rebuild and a click on an occupied table, for halls of
// 10, 100 and 1000 tables, on SQLite and PostgreSQL.
#include "bench_support.h"
#include "mainscreen/table_map.h"
#include "mainscreen/table_map_view.h"
#include "mainscreen/table_selection.h"
#include "support/scripted_prompts.h"

#include <QApplication>

using namespace jux;

int main(int argc, char **argv)
{
    // Setting the platform to offscreen before QApplication is built lets the view be shown and
    // grabbed with no display; the plugin is chosen when the application object is constructed, so
    // setting it afterwards would be too late.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Table map rebuild (statements per rebuild, median ms including the widget fill)\n");
    for (Engine e : bench::engines()) {
        for (int tables : {10, 100, 1000}) {
            // Each engine and size gets a fresh fixture, so every hall is filled into its own
            // database and an earlier, smaller hall does not add to the later counts.
            auto f = bench::fixtureFor(e);
            const QString hall = QStringLiteral("BENCH");
            bench::fillHall(f->db(), hall, tables);
            TableMapView view;
            view.resize(1200, 900);
            view.show();
            // A fixed time means every rebuild reads the same state of the hall.
            const QDateTime now(QDate(2026, 12, 12), QTime(12, 0));
            const qint64 before = f->db().statementCount();
            // The first rebuild is run once outside the timing so its statements can be counted on
            // their own; grab() forces the paint, so the count covers whatever the widget fill
            // triggers.
            view.setMap(sayfaModel(f->db(), hall, 10, now));
            (void)view.grab();
            const qint64 statements = f->db().statementCount() - before;
            const double ms = bench::medianMs(21, [&] {
                view.setMap(sayfaModel(f->db(), hall, 10, now));
                (void)view.grab();
            });
            // Timing the read alone next to the full rebuild separates the database part from the
            // widget part.
            const double readMs = bench::medianMs(21, [&] { sayfaModel(f->db(), hall, 10, now); });
            std::printf("  %-10s %5d tables: %lld statements, %.2f ms (reading %.2f ms)\n", bench::engineName(e),
                        tables, static_cast<long long>(statements), ms, readMs);
        }
    }

    std::printf("Click on an occupied table (statements, median ms)\n");
    for (Engine e : bench::engines()) {
        for (int tables : {10, 100, 1000}) {
            auto f = bench::fixtureFor(e);
            const QString hall = QStringLiteral("BENCH");
            bench::fillHall(f->db(), hall, tables);
            SetClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
            test::ScriptedPrompts prompts;
            Session s;
            s.data = &f->db();
            s.clock = &clock;
            s.prompts = &prompts;
            s.ctx.pos_ed = hall;
            // Integer division keeps the number even; for the sizes used it equals the table
            // count, so 100 tables gives the cell "100".
            const QString occupied = QString::number(tables / 2 * 2);
            const qint64 before = f->db().statementCount();
            // One click is counted before the timed runs, and the 51 timed clicks then reuse the
            // same session and cell.
            gridClickCell(s, occupied);
            const qint64 statements = f->db().statementCount() - before;
            const double ms = bench::medianMs(51, [&] { gridClickCell(s, occupied); });
            std::printf("  %-10s %5d tables: %lld statements, %.3f ms\n", bench::engineName(e), tables,
                        static_cast<long long>(statements), ms);
        }
    }
    return 0;
}
