// The charts window's statements and the invoice's VAT groups over a large
// restaurant: 100,000 bills and 300,000 stock movements spread over 100
// days, and 500 open tables of 20 lines each. For the charts' three ranges,
// one day and one month, and for the averages (no range): the statements
// and the median time of reading the rows; for one table's invoice the
// same. On SQLite and PostgreSQL.
#include "backoffice/reports/invoice.h"
#include "backoffice/reports/sales_charts.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <cstdio>

using namespace jux;

namespace {

constexpr int kDays = 100;
const QDate kFirstDay(2026, 9, 4);

// Helper tables of numbers and days, from which the ledgers are filled by
// set-based statements on both engines. Row i falls on day i % 100.
void fill(Database &db)
{
    {
        // The helper tables are built and committed in a transaction of their own, before the
        // ledger inserts that read them.
        Transaction t(db);
        db.execute(QStringLiteral("CREATE TABLE bench_day (d INTEGER, tarih TIMESTAMP)"));
        db.execute(QStringLiteral("CREATE TABLE bench_n (i INTEGER)"));
        Query day(db, QStringLiteral("INSERT INTO bench_day (d, tarih) VALUES (:d, :t)"));
        // One row per day index 0..99, each holding the date kFirstDay plus that many days.
        for (int d = 0; d < kDays; ++d)
            day.bind(QStringLiteral("d"), d).bind(QStringLiteral("t"), kFirstDay.addDays(d)).exec();
        // Counts 1..300000, the largest set needed. Smaller sets take a prefix through the `n.i <=
        // %1` limit in `from`.
        db.execute(QStringLiteral("INSERT INTO bench_n (i) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < 300000) SELECT i FROM n"));
        t.commit();
    }
    // Joining on `n.i % 100` places row i on day i % 100. For example, row 250 falls on day 50.
    // `%1` caps how many rows are read.
    const QString from = QStringLiteral(" FROM bench_n n JOIN bench_day d ON d.d = n.i % 100 WHERE n.i <= %1");
    Transaction t(db);
    // 100,000 bills. For example, bill 7 gets 'IKRAM' (7 % 4 = 3), tutar 107, ind 0 and servis 3.
    // Every tenth bill gets ind 5.
    db.execute(QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tarih, saat, tutar, ind, servis, hall_name, masa) "
                              "SELECT n.i, CASE n.i % 4 WHEN 0 THEN 'NAKIT' WHEN 1 THEN 'KREDI KARTI' WHEN 2 THEN 'KREDI' "
                              "ELSE 'IKRAM' END, d.tarih, '12:00:00', 100 + n.i % 50, CASE WHEN n.i % 10 = 0 THEN 5 ELSE 0 "
                              "END, n.i % 4, 'SALON', '1'")
                   + from.arg(100000));
    // 300,000 movements over 60 products in 8 groups, with every 40th an 'IKRAM'. For example, row
    // 5 gets Adet 3, Fiyat 15 and Tutar 45, with urun 1 and adsno 5 / 3 = 1.
    db.execute(QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, Islem, StokKodu, StokAdi, Grup, Adet, Cikan, Fiyat, "
                              "Tutar, urun, adsno, hall_name) SELECT d.tarih, '12:00:00', CASE WHEN n.i % 40 = 0 THEN "
                              "'IKRAM' ELSE 'Satış' END, 'K' || (n.i % 60), 'Ürün ' || (n.i % 60), 'Grup ' || (n.i % 8), "
                              "1 + n.i % 3, 1 + n.i % 3, 10 + n.i % 60, (1 + n.i % 3) * (10 + n.i % 60), CASE WHEN n.i % 3 "
                              "= 0 THEN 0 ELSE 1 END, n.i / 3, 'SALON'")
                   + from.arg(300000));
    // 500 tables, M1..M500, in hall BENCH.
    db.execute(QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira, indpercent) SELECT 'BENCH', "
                              "'M' || n.i, n.i, 10 FROM bench_n n WHERE n.i <= 500"));
    db.execute(QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, "
                              "fatura) SELECT 'BENCH', 'M' || (1 + n.i % 500), CASE n.i % 3 WHEN 0 THEN 'C001' WHEN 1 "
                              "THEN 'I001' ELSE 'D001' END, 'Ürün', 1, 50, 50 + n.i % 7, CASE n.i % 3 WHEN 2 THEN 'KDV20' "
                              "ELSE 'KDV10' END FROM bench_n n WHERE n.i <= 10000"));
    t.commit();
    // bench::analyze runs once, after both commits and before any timing.
    bench::analyze(db);
}

struct Measure
{
    qint64 statements = 0;
    double medianMs = 0;
    int rows = 0;
};

// The first call both counts the statements of one read and supplies the row count. The five calls
// after it give the median, and their results are not kept.
Measure measure(Database &db, const std::function<int()> &read)
{
    Measure m;
    const qint64 before = db.statementCount();
    m.rows = read();
    m.statements = db.statementCount() - before;
    m.medianMs = bench::medianMs(5, [&] { read(); });
    return m;
}

void print(const char *what, const char *range, const Measure &m)
{
    std::printf("  %-16s %-10s %lld statements, median %7.1f ms, %d rows\n", what, range, m.statements, m.medianMs,
                m.rows);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Charts over 100,000 bills and 300,000 stock movements; invoices among 500 tables of 20 lines\n");
    // Day 50 of the 100. The month range runs to day 79, so both ranges fall inside the filled
    // days.
    const QDate day = kFirstDay.addDays(50);
    const QList<std::pair<const char *, SalesCharts::Page>> pages{{"Ürün Grupları", SalesCharts::Page::UrunGruplari},
                                                                  {"Ürünler", SalesCharts::Page::Urunler},
                                                                  {"Ödeme Tipleri", SalesCharts::Page::OdemeTipleri}};
    for (Engine e : bench::engines()) {
        // Each engine is filled once, and every chart and the invoice are measured on that one
        // database.
        auto fixture = bench::fixtureFor(e);
        Database &db = fixture->db();
        // The fill is timed apart from the measurements and only printed.
        QElapsedTimer filling;
        filling.start();
        fill(db);
        std::printf("%s (filled in %.1f s)\n", bench::engineName(e), filling.elapsed() / 1000.0);
        for (const auto &[name, page] : pages) {
            for (const auto &[label, last] : {std::pair{"one day", day}, std::pair{"one month", day.addDays(29)}}) {
                // `page` and `last` are copied into the lambda, because structured bindings cannot
                // be captured by a lambda before C++20.
                print(name, label, measure(db, [&, p = page, l = last] {
                          return SalesCharts::rows(db, p, day, l).rowCount();
                      }));
            }
        }
        // The averages take no range, so they read over every filled day.
        print("Ay Ortalamaları", "months", measure(db, [&] { return SalesCharts::monthlyAverages(db).rowCount(); }));
        print("Ay Ortalamaları", "days", measure(db, [&] { return SalesCharts::dailyAverages(db).rowCount(); }));
        // M250 of hall BENCH, one of the 500 tables, with its 20 lines split between KDV10 and
        // KDV20.
        print("Fatura KDV", "one table", measure(db, [&] {
                  return readInvoiceVat(db, QStringLiteral("BENCH"), QStringLiteral("M250")).MSQuery2.rowCount();
              }));
    }
    return 0;
}
