// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The datasets of the cash reports and the cashier report over a working
// day past midnight: which rows each takes, their sums and their order, the
// same on both engines.
#include "backoffice/cash_desk/cash_datasets.h"
#include "backoffice/cash_desk/cashier_report.h"
#include "backoffice/reports/range_report.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "support/cash_day.h"
#include "support/session_fixture.h"

#include <QtTest>
#include <functional>

using namespace jux;
using namespace jux::test;

namespace {

using Reader = std::function<ReportDataset(Database &, const ReportRange &)>;

struct Case
{
    Reader read;
    QStringList fields;
};

// The rows as "a|b|c" texts, numbers in their shortest form.
QStringList lines(const ReportDataset &d, const QStringList &fields)
{
    QStringList out;
    for (int r = 0; r < d.rowCount(); ++r) {
        QStringList parts;
        for (const QString &f : fields) {
            const QVariant v = d.value(r, f);
            const bool number = isWholeNumber(v) || isFloatingNumber(v);
            parts << (number ? QString::number(v.toDouble(), 'g', 15) : d.text(r, f));
        }
        out << parts.join(u'|');
    }
    return out;
}

Reader named(CashDatasets::Statement (*f)(const ReportRange &))
{
    return [f](Database &db, const ReportRange &r) { return CashDatasets::readOne(db, r, f(r), QStringLiteral("d")); };
}

const QStringList kBox = {"HESADI", "Q_odemetipi", "Borc", "Alacak", "Bakiye"};

} // namespace

Q_DECLARE_METATYPE(Case)

class TestCashDatasets : public QObject
{
    Q_OBJECT

private slots:
    void dayPastMidnight_data()
    {
        using namespace CashDatasets;
        QTest::addColumn<Case>("c");
        QTest::addColumn<QStringList>("rows");
        // The cash book: rows a second before 07:00 and after 05:00 are
        // left out, those after midnight taken; "Çiğdem" comes before
        // "Kasiyer" in Turkish order.
        QTest::newRow("per box and type")
            << Case{named(perBoxAndType), kBox}
            << QStringList{"Çiğdem Kasiyer|MULTINET YEMEK %10 KART|0|1234.56|1234.56", "Çiğdem Kasiyer|NAKIT|40|95|55",
                           "Kasiyer 1|KREDI|0|300|300", "Kasiyer 1|KREDI KARTI|75|520.5|445.5",
                           "Kasiyer 1|NAKIT|150|550|400"};
        QTest::newRow("listed payment types (FIS 0)")
            << Case{named(perBoxAndListedType), {"HESADI", "odemetipi", "Alacak"}}
            << QStringList{"Çiğdem Kasiyer|NAKIT|95", "Kasiyer 1|KREDI|300", "Kasiyer 1|KREDI KARTI|520.5",
                           "Kasiyer 1|NAKIT|550"};
        QTest::newRow("without credit")
            << Case{named(perBoxAndTypeWithoutCredit), kBox}
            << QStringList{"Çiğdem Kasiyer|MULTINET YEMEK %10 KART|0|1234.56|1234.56", "Çiğdem Kasiyer|NAKIT|40|95|55",
                           "Kasiyer 1|KREDI KARTI|75|520.5|445.5", "Kasiyer 1|NAKIT|150|550|400"};
        QTest::newRow("per payment type")
            << Case{named(perType), {"Q_odemetipi", "Borc", "Alacak"}}
            << QStringList{"KREDI|0|300", "KREDI KARTI|75|520.5", "MULTINET YEMEK %10 KART|0|1234.56", "NAKIT|190|645"};
        // The bill register: the number allocated but never paid has no
        // date and is no bill of the day.
        QTest::newRow("covers and totals") << Case{named(coversAndTotals), {"kuver", "pax", "ind", "servis"}}
                                           << QStringList{"30|13|47|25.5"};
        QTest::newRow("service") << Case{named(serviceTotal), {"servis"}} << QStringList{"25.5"};
        QTest::newRow("takings per hall") << Case{named(takingsPerHall), {"hall_name", "tutar"}}
                                          << QStringList{"BAHÇE|1354.56", "SALON|1180.5"};
        QTest::newRow("discounted bills")
            << Case{named(discountedBills), {"adisyon", "kasiyer", "islem", "ind"}}
            << QStringList{"104|Çiğdem Kasiyer|NAKIT|5", "105|Kasiyer 1|KREDI|12", "102|Kasiyer 1|KREDI KARTI|30"};
        QTest::newRow("bills by payment type")
            << Case{named(bills), {"adisyon", "islem", "tutar"}}
            << QStringList{"106|IKRAM|10",   "105|KREDI|300",  "102|KREDI KARTI|520.5", "103|MULTINET YEMEK %10 KART|1234.56",
                           "104|NAKIT|95", "101|NAKIT|350", "107|ODENMEZ|25"};
        // The customer ledger: the hall's own row of the credit sale and
        // the next day's credit sale stay out.
        QTest::newRow("credit sales") << Case{named(customerCredit), {"HESADI", "kasiyer", "Borc", "indirim", "Alacak"}}
                                      << QStringList{"Özgür Ltd|Kasiyer 1|300|12|0"};
        QTest::newRow("collections and payments")
            << Case{named(collectionsAndPayments), {"cari", "HESADI", "Q_odemetipi", "Borc", "Alacak"}}
            << QStringList{"Ahmet Bey|Kasiyer 1|KREDI KARTI|75|0", "Özgür Ltd|Kasiyer 1|NAKIT|0|200"};
        // Cash-box rows with the box's description.
        QTest::newRow("expenses")
            << Case{named(expenses), {"KASAADI", "ACIKLAMA", "Detay", "AADI", "Borc", "Bakiye"}}
            << QStringList{"Çiğdem Kasiyer|Gece|Buz|Manav|40|-40",
                           "Kasiyer 1|Kasiyer|Ekmek alımı fırından|Fırın Ekmekçisi|150|-150"};
        QTest::newRow("box collections")
            << Case{named(boxCollections), {"HESADI", "Q_odemetipi", "Detay", "Alacak"}}
            << QStringList{"Çiğdem Kasiyer|MULTINET YEMEK %10 KART|103.Adisyon|1234.56", "Çiğdem Kasiyer|NAKIT|104.Adisyon|95",
                           "Kasiyer 1|KREDI|105.Adisyon|300",        "Kasiyer 1|KREDI KARTI|102.Adisyon|520.5",
                           "Kasiyer 1|NAKIT|101.Adisyon|350",        "Kasiyer 1|NAKIT|Cari tahsilat|200"};
        QTest::newRow("box balances")
            << Case{named(boxBalances), {"HESADI", "Q_odemetipi", "Detay", "Bakiye"}}
            << QStringList{"Çiğdem Kasiyer|MULTINET YEMEK %10 KART|103.Adisyon|1234.56",
                           "Çiğdem Kasiyer|NAKIT|104.Adisyon|95",
                           "Çiğdem Kasiyer|NAKIT|Buz|-40",
                           "Kasiyer 1|KREDI|105.Adisyon|300",
                           "Kasiyer 1|KREDI KARTI|102.Adisyon|520.5",
                           "Kasiyer 1|KREDI KARTI|Cari ödeme|-75",
                           "Kasiyer 1|NAKIT|101.Adisyon|350",
                           "Kasiyer 1|NAKIT|Ekmek alımı fırından|-150",
                           "Kasiyer 1|NAKIT|Cari tahsilat|200"};
        // Stock movements: sold products with an amount, by group and name
        // in Turkish order, one line per price.
        QTest::newRow("products sold")
            << Case{named(productsSold), {"StokAdi", "Grup", "Adet", "Fiyat", "Tutarx", "Maliyet"}}
            << QStringList{"Mercimek Çorbası|Çorbalar|2|60|120|30", "Karışık Izgara Tabağı Özel|Izgaralar|1|445.5|445.5|180",
                           "Köfte|Izgaralar|1|230|230|95",          "Ayran|İçecekler|3|25|75|24",
                           "Çay|İçecekler|4|15|60|12",               "Çay|İçecekler|5|19|95|15"};
        QTest::newRow("complimentary and non-payable")
            << Case{named(nonPayableLines), {"adsno", "Islem", "StokAdi", "Adet"}}
            << QStringList{"106|IKRAM|Su|1", "107|ODENMEZ|Ayran|1"};
        // The journal: refunds by date and time, or by dates alone, which
        // also takes the early morning of the first day and the morning
        // after the range.
        QTest::newRow("refunds by date and time")
            << Case{named(refunds), {"garson", "URUN_ADI", "adet", "deta"}}
            << QStringList{"Garson 1|Köfte|1|Soğuk geldi", "Garson 2|Ayran|2|Yanlış sipariş"};
        QTest::newRow("refunds by date")
            << Case{named(refundsByDate), {"garson", "URUN_ADI", "adet", "deta"}}
            << QStringList{"Garson 1|Köfte|1|Soğuk geldi", "Garson 1|Su|1|Açılmadan", "Garson 2|Ayran|2|Yanlış sipariş",
                           "Garson 2|Çay|1|Döküldü"};
        QTest::newRow("bill cancellations") << Case{named(billCancellations), {"adisyon", "total", "saat", "deta"}}
                                            << QStringList{"99|180|18:00:00|Ads: 99Cari: "};
        QTest::newRow("closed invoices") << Case{named(closedInvoices), {"HESADI", "tutar", "durum"}}
                                         << QStringList{"Özgür Ltd|300|Kapalı"};
    }

    void dayPastMidnight()
    {
        QFETCH(Case, c);
        QFETCH(QStringList, rows);
        SessionFixture f;
        writeCashDay(f.db());
        QCOMPARE(lines(c.read(f.db(), cashDayRange()), c.fields), rows);
    }

    // Both ends of the range count, to the second, on a working day and on
    // a range of weeks, whose days inside count whatever their times.
    void endsAreInclusive_data()
    {
        QTest::addColumn<QDate>("last");
        QTest::newRow("a working day") << kCashNight;
        QTest::newRow("forty days") << kCashDay.addDays(40);
    }

    void endsAreInclusive()
    {
        QFETCH(QDate, last);
        SessionFixture f;
        writeCashDaySetup(f.db());
        const QString k = QStringLiteral("Kasiyer 1");
        auto take = [&](const QDate &d, const char *saat, double amount) {
            addCashRow(f.db(), {k, d, saat, "", "NAKIT", 0, amount, "SALON", "", std::nullopt, 0});
        };
        take(kCashDay, "06:59:59", 1000);
        take(kCashDay, "07:00:00", 1);
        take(kCashDay.addDays(1), "00:00:00", 2);
        take(last.addDays(-1), "23:59:59", 4);
        take(last, "05:00:00", 8);
        take(last, "05:00:01", 2000);
        take(last, "", 16);      // a time that is no time counts as midnight
        take(last.addDays(1), "00:00:00", 4000);
        const ReportRange range{kCashDay, QTime(7, 0), last, QTime(5, 0)};
        const ReportDataset d = CashDatasets::readOne(f.db(), range, CashDatasets::perType(range), QStringLiteral("d"));
        QCOMPARE(lines(d, {"Q_odemetipi", "Alacak"}), QStringList{"NAKIT|31"});
    }

    // The collections and payments of the cash desk are the ledger rows
    // that belong to a cash-book row: at both ends of the range to the
    // second, on a working day and on a range of weeks; a ledger row with
    // no cash-book row stays out whatever its date.
    void cashDeskLedgerRowsAtTheEnds_data()
    {
        endsAreInclusive_data();
    }

    void cashDeskLedgerRowsAtTheEnds()
    {
        QFETCH(QDate, last);
        SessionFixture f;
        writeCashDaySetup(f.db());
        const QString k = QStringLiteral("Kasiyer 1");
        auto entry = [&](const QDate &d, const char *saat, double amount, bool inCashBook) {
            std::optional<qint64> cashRow;
            if (inCashBook)
                cashRow = addCashRow(f.db(), {k, d, saat, "Cari tahsilat", "NAKIT", 0, amount, "Özgür Ltd", "C001",
                                              std::nullopt, 0});
            addLedgerRow(f.db(), {cashRow, "C001", "Özgür Ltd", "Firma", d, saat, 0, "Kasiyer 1  Kasa Tahsilat",
                                  QStringLiteral("NAKIT"), 0, amount, 0});
        };
        entry(kCashDay, "06:59:59", 1000, true);
        entry(kCashDay, "07:00:00", 1, true);
        entry(kCashDay.addDays(1), "00:00:00", 2, true);
        entry(last.addDays(-1), "23:59:59", 4, true);
        entry(last, "05:00:00", 8, true);
        entry(last, "05:00:01", 2000, true);
        entry(last, "", 16, true); // a time that is no time counts as midnight
        entry(last.addDays(1), "00:00:00", 4000, true);
        entry(kCashDay, "12:00:00", 8000, false);
        const ReportRange range{kCashDay, QTime(7, 0), last, QTime(5, 0)};
        const ReportDataset d = CashDatasets::readOne(f.db(), range, CashDatasets::collectionsAndPayments(range), QStringLiteral("d"));
        QCOMPARE(lines(d, {"cari", "HESADI", "Alacak"}), QStringList{"Özgür Ltd|Kasiyer 1|31"});
    }

    // "Ekran" reads its datasets together (on PostgreSQL in one round
    // trip): each holds what its dataset read alone holds, field for field,
    // and its service sum is the one read alone.
    void ekranReadsWhatEachDatasetReadsAlone_data()
    {
        endsAreInclusive_data();
    }

    void ekranReadsWhatEachDatasetReadsAlone()
    {
        using namespace CashDatasets;
        QFETCH(QDate, last);
        SessionFixture f;
        writeCashDay(f.db());
        const ReportRange range{kCashDay, QTime(7, 0), last, QTime(5, 0)};
        const qint64 before = f.db().statementCount();
        const ReportData ekran = CashierReport::ekranData(f.db(), range);
        // One statement per dataset but the service sum, none per row.
        QCOMPARE(f.db().statementCount() - before, qint64(11));
        const QList<std::pair<const char *, Statement (*)(const ReportRange &)>> alone{
            {"sertutlar", &serviceTotal},  {"kisi", &coversAndTotals},         {"kasa", &perBoxAndType},
            {"krediler", &customerCredit}, {"tah-ted", &collectionsAndPayments}, {"masraf", &expenses},
            {"urunler", &productsSold},    {"iades", &refunds},                 {"odenmezrapor", &nonPayableLines},
            {"indra", &discountedBills},   {"adsiptal2", &billCancellations},   {"salonni", &takingsPerHall}};
        QStringList names{"xxx"};
        for (const auto &[name, read] : alone) {
            names << QString::fromLatin1(name);
            const ReportDataset single = readOne(f.db(), range, read(range), QString::fromLatin1(name));
            const ReportDataset &together = ekran.at(QString::fromLatin1(name));
            QCOMPARE(together.fields, single.fields);
            QVERIFY2(single.rowCount() > 0, name);
            QCOMPARE(lines(together, together.fields), lines(single, single.fields));
            for (int r = 0; r < single.rowCount(); ++r)
                for (const QString &field : single.fields)
                    QCOMPARE(together.value(r, field).typeId(), single.value(r, field).typeId());
        }
        QCOMPARE(ekran.names(), names);
    }

    // A room charge books one "KREDI" row on the hall's account, on the
    // room's name, and no cash-book row: it is listed with the credits, so
    // the cashier report accounts for it; the hall's own row of a customer's
    // credit sale is not.
    void roomChargesAreCredits()
    {
        SessionFixture f;
        writeCashDayRows(f.db());
        addBill(f.db(), {110, QStringLiteral("KREDI"), kCashDay, "20:30:00", "Kasiyer 1", "Garson 1", "101", 150, 0, 0,
                         "SALON", "6", 0, 2});
        addLedgerRow(f.db(), {std::nullopt, "SALON", "101", "Kasa", kCashDay, "20:30:00", 110, "KREDI",
                              QStringLiteral("KREDI"), 150, 0, 0});
        const ReportDataset d = CashDatasets::readOne(f.db(), cashDayRange(), CashDatasets::customerCredit(cashDayRange()), QStringLiteral("krediler"));
        QCOMPARE(lines(d, {"HESADI", "kasiyer", "Borc", "indirim", "Alacak"}),
                 (QStringList{"101|Kasiyer 1|150|0|0", "Özgür Ltd|Kasiyer 1|300|12|0"}));
    }

    // A view the database lacks ends the report with the database's own
    // error, which names it.
    void missingViewIsNamed()
    {
        SessionFixture f;
        f.db().execute(QStringLiteral("DROP VIEW Q_Customer_Kredi"));
        QString told;
        try {
            CashDatasets::readOne(f.db(), cashDayRange(), CashDatasets::customerCredit(cashDayRange()), QStringLiteral("krediler"));
            QFAIL("read a view that is gone");
        } catch (const DbError &e) {
            told = reportDataFailedText(e);
        }
        QVERIFY2(told.startsWith(QStringLiteral("Rapor hazırlanamadı. Veritabanı Hatası")), qPrintable(told));
        QVERIFY2(told.toLower().contains(QStringLiteral("veritabanında q_customer_kredi bulunamadı")), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("SELECT")), qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("does not exist")) && !told.contains(QStringLiteral("no such")),
                 qPrintable(told));
    }

    // A report that cannot read its data shows the program's Turkish
    // message, never the driver's English one.
    void failureIsToldInTurkish_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("told");
        const QString message = QStringLiteral("Veritabanına ulaşılamıyor (sunucu 10.0.0.5:5432, veritabanı juxpos).");
        QTest::newRow("server gone")
            << "cannot open the connection again: connection to server at \"10.0.0.5\", port 5432 failed: Connection refused"
            << QStringLiteral("Rapor hazırlanamadı. ") + message;
        QTest::newRow("missing view, PostgreSQL")
            << "ERROR:  relation \"q_kasa_view\" does not exist\nLINE 1: SELECT\nSELECT * FROM q_kasa_view"
            << QStringLiteral("Rapor hazırlanamadı. %1\nVeritabanında q_kasa_view bulunamadı.").arg(message);
        QTest::newRow("missing view, SQLite") << "no such table: Q_Kasa_View Unable to execute statement\nSELECT 1"
                                              << QStringLiteral("Rapor hazırlanamadı. %1\nVeritabanında Q_Kasa_View bulunamadı.")
                                                     .arg(message);
    }

    void failureIsToldInTurkish()
    {
        QFETCH(QString, detail);
        QFETCH(QString, told);
        const QString message = QStringLiteral("Veritabanına ulaşılamıyor (sunucu 10.0.0.5:5432, veritabanı juxpos).");
        QCOMPARE(reportDataFailedText(DbError(detail, message)), told);
    }
};

QTEST_MAIN(TestCashDatasets)
#include "tst_cash_datasets.moc"
