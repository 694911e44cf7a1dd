// "Cari Data Güncelle": every customer account set from its ledger, over
// 1,000 and 10,000 accounts with ten ledger rows per account (100,000 at
// the larger size, shared by nine accounts in ten), on SQLite and PostgreSQL: statements per refresh and the
// median time of one refresh, transaction and commit included.
#include "bench_support.h"
#include "domain/customer_balances.h"

#include <QCoreApplication>

using namespace jux;

namespace {

void fillAccounts(Database &db, int accounts, int rowsEach)
{
    Transaction t(db);
    Query(db, QStringLiteral("DELETE FROM Q_Customer")).exec();
    Query(db, QStringLiteral("DELETE FROM Q_Customer_details")).exec();
    Query account(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, Borc, Alacak, Bakiye) "
                                     "VALUES (:no, :ad, 'Müşteri', 1, 2, 3)"));
    Query row(db, QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Borc, Alacak, Detay) "
                                 "VALUES (:no, :ad, :b, :a, 'Adisyon')"));
    QStringList booked;
    for (int i = 0; i < accounts; ++i) {
        const QString no = QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'));
        account.bind(QStringLiteral("no"), no).bind(QStringLiteral("ad"), QStringLiteral("Müşteri %1").arg(i)).exec();
        // Every tenth account has no ledger rows.
        if (i % 10 != 9)
            booked << no;
    }
    for (int r = 0; r < accounts * rowsEach; ++r) {
        const QString &no = booked.at(r % booked.size());
        row.bind(QStringLiteral("no"), no).bind(QStringLiteral("ad"), no)
            .bind(QStringLiteral("b"), r % 2 == 0 ? 125.5 : 0.0)
            .bind(QStringLiteral("a"), r % 2 == 0 ? 0.0 : 40.25)
            .exec();
    }
    t.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Cari Data Güncelle (statements per refresh, median ms of 5)\n");
    for (Engine e : bench::engines()) {
        for (int accounts : {1000, 10000}) {
            auto f = bench::fixtureFor(e);
            Database &db = f->db();
            fillAccounts(db, accounts, 10);
            Query rows(db, QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details"));
            rows.exec();
            rows.next();
            const qint64 before = db.statementCount();
            refreshCustomerBalances(db);
            const qint64 statements = db.statementCount() - before;
            const double ms = bench::medianMs(5, [&] { refreshCustomerBalances(db); });
            std::printf("  %-10s %6d accounts, %7lld ledger rows: %lld statements, %.1f ms\n", bench::engineName(e),
                        accounts, static_cast<long long>(rows.key(QStringLiteral("n"))),
                        static_cast<long long>(statements), ms);
        }
    }
    return 0;
}
