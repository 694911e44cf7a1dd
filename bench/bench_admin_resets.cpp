// The administration window's long runs on a database of many bills, each
// with its ledger, cash-book and stock rows: the backup, "Satışları Sil"
// and "Yeni Kurulum". Median of three runs, for 1 000, 10 000 and 100 000
// bills, on SQLite and (when configured) PostgreSQL.
#include "backoffice/administration/data_reset.h"
#include "backoffice/administration/database_backup.h"
#include "bench_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace jux;

namespace {

// `bills` bills with one ledger, cash-book and stock row each, made by the
// database itself from a counting series (a fixed day, written as both
// engines read a timestamp).
void fillSales(Database &db, int bills)
{
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :count) ");
    const QStringList inserts = {
        QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tarih, saat, kasiyer, garson, tutar, hall_name) "
                       "SELECT i, 'NAKIT', '2026-12-12 12:00:00', '12:00:00', 'Kasiyer 1', 'Garson 1', 125.5, 'SALON' FROM n"),
        QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Tarih, ads, Islem, Borc) "
                       "SELECT 'C1', 'Cari', '2026-12-12 12:00:00', i, 'SATIS', 125.5 FROM n"),
        QStringLiteral("INSERT INTO Q_kasa_detay (HESNO, HESADI, Tarih, Islem, Alacak) "
                       "SELECT 'K1', 'Kasiyer 1', '2026-12-12 12:00:00', 'NAKIT', 125.5 FROM n"),
        QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, Islem, StokKodu, StokAdi) "
                       "SELECT '2026-12-12 12:00:00', '12:00:00', 'SATIS', 'K1', 'Adana Kebap' FROM n"),
    };
    Transaction t(db);
    for (const QString &insert : inserts) {
        Query(db, series + insert)
            .bind(QStringLiteral("count"), bills)
            .exec();
    }
    t.commit();
}

void measure(Engine engine, int bills)
{
    auto f = bench::fixtureFor(engine, QStringLiteral("demo"));
    Database &db = f->db();
    fillSales(db, bills);
    QTemporaryDir folder;
    int n = 0;
    const double backup = bench::medianMs(
        3, [] {},
        [&] {
            const BackupResult r = backupDatabase(db, folder.path(), QDateTime(QDate(2026, 12, 12), QTime(12, 0, ++n)));
            if (!r.ok())
                qFatal("backup failed: %s", qPrintable(r.error));
        });
    // Each run starts from exactly `bills` bills.
    const auto refill = [&] {
        deleteSales(db);
        fillSales(db, bills);
    };
    const double sales = bench::medianMs(3, refill, [&] { deleteSales(db); });
    const double reset = bench::medianMs(3, refill,
                                         [&] { newInstallation(db, QStringLiteral("48261")); });
    std::printf("%-10s %7d bills: backup %9.1f ms   Satışları Sil %9.1f ms   Yeni Kurulum %9.1f ms\n",
                bench::engineName(engine), bills, backup, sales, reset);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (Engine e : bench::engines()) {
        for (int bills : {1000, 10000, 100000})
            measure(e, bills);
    }
    return 0;
}
