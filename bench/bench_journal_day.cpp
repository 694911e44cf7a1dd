// The journal viewer over 10,000, 100,000 and 1,000,000 journal rows (about
// 2,700 a day over a year), on SQLite and PostgreSQL: the statement of one
// day read alone, and the viewer's grid reading the day with its footer.
#include "backoffice/stock/journal_view.h"
#include "bench_support.h"
#include "widgets/bound_query_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_footer.h"
#include "widgets/grid_panel.h"

#include <QApplication>

using namespace jux;

namespace {

// The day read is kFirstDay plus 200 days, which falls inside the 365 filled days.
const QDate kFirstDay(2026, 1, 1);

// About `rows` journal rows spread evenly over 365 days: one row a day,
// then the rest copied from them in one statement.
void fillJournal(Database &db, int rows)
{
    Transaction t(db);
    // One seed row per day for 365 days; the copies below are made from these.
    Query day(db, QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, sebep) VALUES (:gun, '08:00:00', 'Iade')"));
    for (int i = 0; i < 365; ++i)
        day.bind(QStringLiteral("gun"), kFirstDay.addDays(i)).exec();
    // Crosses the seed days with per = rows / 365 - 1 numbers, so each day ends up with 1 + per
    // rows. For example, 10,000 gives per 26 and 365 × 27 = 9,855 rows, and 1,000,000 gives per
    // 2,738 and 999,735 rows. The copies sit at 12:00:00 on tables M0..M39.
    Query(db, QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, garson, username, hall_name, masa, sebep, URUN_ADI, ADET, "
                             "total) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :per) "
                             "SELECT d.GUN, '12:00:00', 'Mehmet Garson', 'Ayşe Kasiyer', 'SALON', 'M' || (n.i % 40), "
                             "'Iade', 'Adana Kebap', n.i % 3 + 1, 150 FROM (SELECT GUN FROM Q_bugs) d, n"))
        .bind(QStringLiteral("per"), rows / 365 - 1)
        .exec();
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::printf("One day of the journal (median ms)\n");
    const QDate day = kFirstDay.addDays(200);
    // Built once: the statement text and the day's bounds, bound as :gun and :ertesi, reused on
    // both engines and at every size.
    const JournalList l = journalOf(day);
    for (Engine e : bench::engines()) {
        for (int rows : {10000, 100000, 1000000}) {
            auto f = bench::fixtureFor(e);
            fillJournal(f->db(), rows);
            int found = 0;
            // Times the statement alone, stepping through every row; found is reset each run, so
            // it holds the count of one run.
            const double readMs = bench::medianMs(11, [&] {
                Query q(f->db(), l.sql);
                q.bind(QStringLiteral("gun"), l.day).bind(QStringLiteral("ertesi"), l.nextDay).exec();
                found = 0;
                while (q.next())
                    ++found;
            });
            GridPanel panel(QStringLiteral("grid"));
            DataGrid *grid = panel.grid();
            // The footer counts Ürün Adı and sums ADET, which is 1 to 3 on the copied rows by n.i
            // % 3.
            grid->setColumns({GridColumn::date(QStringLiteral("GUN"), QStringLiteral("GUN")),
                              GridColumn::time(QStringLiteral("ZAMAN"), QStringLiteral("Saat")),
                              GridColumn::text(QStringLiteral("masa"), QStringLiteral("Masa")),
                              GridColumn::text(QStringLiteral("URUN_ADI"), QStringLiteral("Ürün Adı")).count(),
                              GridColumn::number(QStringLiteral("ADET"), QStringLiteral("F/Değiş/Adet"),
                                                 QStringLiteral("#,##0.##"))
                                  .sum()});
            // The grid reads through the same statement and bounds as the timed read above.
            auto *source = new BoundQueryModel(f->db(), grid);
            source->setStatement(l.sql, {{QStringLiteral("gun"), l.day}, {QStringLiteral("ertesi"), l.nextDay}});
            grid->setSource(source);
            grid->sortBy(QStringLiteral("GUN"));
            panel.showFilterRow();
            panel.resize(1000, 700);
            panel.show();
            // Times a reload of the grid, which is shown with its filter row.
            const double gridMs = bench::medianMs(11, [&] { grid->reload(); });
            std::printf("  %-10s %7d rows: the day's %d rows read in %.1f ms, shown in the grid in %.1f ms; sum %s\n",
                        bench::engineName(e), rows, found, readMs, gridMs,
                        qPrintable(panel.footer()->text(grid->columnOf(QStringLiteral("ADET")))));
        }
    }
    return 0;
}
