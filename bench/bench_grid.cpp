// A back-office grid over 1,000, 10,000 and 100,000 cash-book rows, on
// SQLite and PostgreSQL: reading the rows with the footer's sums and count,
// typing a letter into the filter row, and clearing it; then the time to
// the first rows read every row at once and read page by page (the footer's
// sums and count from the database), with the sums each shows. Beside the
// grid, its totals per box as "Kasa Sorgu" shows them: added up from the
// rows read, or read from the database with the first page.
#include "bench_support.h"
#include "widgets/bound_query_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_filter_model.h"
#include "widgets/grid_footer.h"
#include "widgets/grid_group_totals.h"
#include "widgets/grid_panel.h"

#include <QApplication>

using namespace jux;

namespace {

// One statement over a recursive count 1..n. Every third row is box 'Kasiyer 2' and the others are
// 'Kasiyer 1'; payments alternate NAKIT and KREDI KARTI. Borc is 0 and Alacak is i % 500 + 0.5, so
// i = 3 is a 'Kasiyer 2' KREDI KARTI row of 3.5. All rows share 2026-12-12, the date bound to :gun
// below.
void fillCashBook(Database &db, int rows)
{
    Query(db, QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AADI) "
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "
                             "SELECT CASE WHEN i % 3 = 0 THEN 'Kasiyer 2' ELSE 'Kasiyer 1' END, '12:00:00', "
                             "'2026-12-12', 'Adisyon', CASE WHEN i % 2 = 0 THEN 'NAKIT' ELSE 'KREDI KARTI' END, "
                             "0, i % 500 + 0.5, 'SALON' FROM n"))
        .bind(QStringLiteral("rows"), rows)
        .exec();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::printf("Cash-book grid with footer sums (median ms)\n");
    for (Engine e : bench::engines()) {
        for (int rows : {1000, 10000, 100000}) {
            auto f = bench::fixtureFor(e);
            fillCashBook(f->db(), rows);
            GridPanel panel(QStringLiteral("grid"));
            DataGrid *grid = panel.grid();
            // The footer counts the Kasa column and sums Borç and Alacak; these are the figures
            // the printout reads back.
            grid->setColumns({GridColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih")),
                              GridColumn::text(QStringLiteral("HESADI"), QStringLiteral("Kasa")).count(),
                              GridColumn::text(QStringLiteral("Q_odemetipi"), QStringLiteral("Ödeme Tipi")),
                              GridColumn::number(QStringLiteral("Borc"), QStringLiteral("Borç")).sum(),
                              GridColumn::number(QStringLiteral("Alacak"), QStringLiteral("Alacak")).sum()});
            auto *source = new BoundQueryModel(f->db(), grid);
            source->setStatement(QStringLiteral("SELECT * FROM Q_kasa_sorgu WHERE Tarih >= :gun ORDER BY KAYIT_NO"),
                                 {{QStringLiteral("gun"), QDate(2026, 12, 12)}});
            grid->setSource(source);
            // A second grid whose model groups the first grid's rows by HESADI, giving each box a
            // count column and its Alacak total.
            GridPanel perBox(QStringLiteral("perBox"));
            perBox.grid()->setColumns({GridColumn::text(QStringLiteral("HESADI"), QStringLiteral("Kasa")),
                                       GridColumn::number(GroupTotalsModel::kCountField, QStringLiteral("Adet"), QStringLiteral("0")),
                                       GridColumn::number(QStringLiteral("Alacak"), QStringLiteral("Alacak"))});
            perBox.grid()->setSource(new GroupTotalsModel(grid, {QStringLiteral("HESADI")}, {QStringLiteral("Alacak")}));
            perBox.show();
            // Alacak of the first group row, or 0 when the grouped grid shows no rows.
            auto boxTotal = [&] {
                return perBox.grid()->rows() > 0 ? perBox.grid()->value(0, QStringLiteral("Alacak")).toDouble() : 0.0;
            };
            panel.showFilterRow();
            panel.resize(1000, 700);
            panel.show();
            const int runs = rows >= 100000 ? 5 : 11;
            const double readMs = bench::medianMs(runs, [&] { grid->reload(); });
            const QString sum = panel.footer()->text(grid->columnOf(QStringLiteral("Alacak")));
            const double firstBox = boxTotal();
            const int kasa = grid->columnOf(QStringLiteral("HESADI"));
            // Each filter run starts from cleared filters and each clear run from the filter "2",
            // so both steps are timed from the opposite state. Of the two box names, only 'Kasiyer
            // 2' contains "2".
            const double filterMs = bench::medianMs(
                runs, [&] { grid->shownModel()->clearFilters(); },
                [&] { grid->shownModel()->setFilterText(kasa, QStringLiteral("2")); });
            // Read after the last filter run, so the filter is still applied.
            const int kept = grid->rows();
            const double clearMs = bench::medianMs(
                runs, [&] { grid->shownModel()->setFilterText(kasa, QStringLiteral("2")); },
                [&] { grid->shownModel()->clearFilters(); });
            std::printf("  %-10s %6d rows: read %.1f ms, filter %.1f ms (%d rows kept), clear %.1f ms; sum %s, "
                        "first box %.2f\n",
                        bench::engineName(e), rows, readMs, filterMs, kept, clearMs, qPrintable(sum), firstBox);
            grid->shownModel()->clearFilters();
            // From here the model reads 200 rows a page, and the per-box totals and the footer
            // come from the database with the first page instead of from the rows read.
            source->setPageRows(200);
            source->setGroupTotals({QStringLiteral("HESADI")}, {QStringLiteral("Alacak")}, QStringLiteral("min(KAYIT_NO)"));
            const double pagedMs = bench::medianMs(runs, [&] { grid->reload(); });
            const QString pagedSum = panel.footer()->text(grid->columnOf(QStringLiteral("Alacak")));
            const QString pagedCount = panel.footer()->text(kasa);
            // After a paged reload the grid holds only the first page, so this counts that page's
            // rows.
            const int firstRows = grid->rows();
            const double pagedBox = boxTotal();
            // Each run reloads untimed to get back to the first page, then times scrolling to the
            // bottom and handling the events, which reads the next page.
            const double pageMs = bench::medianMs(
                runs, [&] { grid->reload(); }, [&] { grid->scrollToBottom(); QCoreApplication::processEvents(); });
            // readMs, from the every-row reads above, is printed beside the paged time for
            // comparison.
            std::printf("  %-10s %6d rows: first rows every row at once %.1f ms, page by page %.1f ms (%d rows shown, "
                        "next page on scrolling %.1f ms); sum %s, count %s, first box %.2f\n",
                        bench::engineName(e), rows, readMs, pagedMs, firstRows, pageMs, qPrintable(pagedSum),
                        qPrintable(pagedCount), pagedBox);
        }
    }
    return 0;
}
