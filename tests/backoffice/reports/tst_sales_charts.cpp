// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The rows behind the charts: sales per product group and per product,
// paid bills per payment type, over whole days; the monthly and daily
// averages of the paid bills.
#include "backoffice/reports/sales_charts.h"
#include "backoffice/reports/sales_day.h"
#include "support/db_fixture.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;
using SalesCharts::Page;

namespace {

// Each row as "label|sayac|tut" (or the given fields), numbers with two
// decimals, dates as yyyy-MM-dd.
QStringList rowsOf(const ReportDataset &d, const QStringList &fields)
{
    QStringList out;
    for (int r = 0; r < d.rowCount(); ++r) {
        QStringList cells;
        for (const QString &f : fields) {
            const QVariant v = d.value(r, f);
            if (isFloatingNumber(v) || isWholeNumber(v))
                cells << QString::number(v.toDouble(), 'f', 2);
            else if (f == QStringLiteral("gun"))
                cells << toDate(v).toString(Qt::ISODate);
            else
                cells << v.toString();
        }
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Page)

class TestSalesCharts : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbFixture> m_db;

    Database &db()
    {
        if (!m_db) {
            m_db = std::make_unique<DbFixture>();
            writeSalesDays(m_db->db());
        }
        return m_db->db();
    }

private slots:
    void perPage_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QDate>("bexo");
        QTest::addColumn<QDate>("sel");
        QTest::addColumn<QStringList>("rows");
        const QDate d11(2026, 12, 11), d12(2026, 12, 12), d13(2026, 12, 13);
        // One day covers it whole, 23:59 included; Turkish order (Ç, I, İ).
        QTest::newRow("groups, one day")
            << Page::UrunGruplari << d12 << d12
            << QStringList{"Çorbalar|2.00|180.00", "Izgaralar|1.00|260.00", "İçecekler|1.00|75.00"};
        QTest::newRow("groups, two days")
            << Page::UrunGruplari << d12 << d13
            << QStringList{"Çorbalar|3.00|240.00", "Izgaralar|1.00|260.00", "İçecekler|1.00|75.00"};
        QTest::newRow("groups, the day before") << Page::UrunGruplari << d11 << d11 << QStringList{"Tatlılar|1.00|90.00"};
        QTest::newRow("groups, end before start") << Page::UrunGruplari << d13 << d12 << QStringList{};
        QTest::newRow("products, one day")
            << Page::Urunler << d12 << d12
            << QStringList{"Adana Kebap|1.00|260.00", "Ayran|1.00|75.00", "Ezogelin Çorbası|1.00|60.00",
                           "Mercimek Çorbası|1.00|120.00"};
        // The unpaid bill has no type; each part of a split bill counts.
        QTest::newRow("payment types, one day")
            << Page::OdemeTipleri << d12 << d12
            << QStringList{"IKRAM|1.00|0.00", "KREDI KARTI|2.00|340.00", "NAKIT|3.00|360.00"};
        QTest::newRow("payment types, three days")
            << Page::OdemeTipleri << d11 << d13
            << QStringList{"IKRAM|1.00|0.00", "KREDI KARTI|2.00|340.00", "NAKIT|4.00|410.00"};
    }

    void perPage()
    {
        QFETCH(Page, page);
        QFETCH(QDate, bexo);
        QFETCH(QDate, sel);
        QFETCH(QStringList, rows);
        const ReportDataset d = SalesCharts::rows(db(), page, bexo, sel);
        QCOMPARE(rowsOf(d, {SalesCharts::labelField(page), "sayac", "tut"}), rows);
    }

    // Per bill, whatever the range: a split bill once with its parts' sum,
    // unpaid and complimentary bills left out.
    void averages()
    {
        const QStringList fields{"yil", "gun", "indirim", "servis", "tutar", "adstop"};
        QCOMPARE(rowsOf(SalesCharts::monthlyAverages(db()), fields),
                 (QStringList{"2026.00|11.00|0.00|0.00|400.00|1.00", "2026.00|12.00|4.00|1.00|150.00|5.00"}));
        QCOMPARE(rowsOf(SalesCharts::dailyAverages(db()), fields),
                 (QStringList{"2026.00|2026-11-20|0.00|0.00|400.00|1.00", "2026.00|2026-12-12|5.00|1.25|175.00|4.00",
                              "2026.00|2026-12-13|0.00|0.00|50.00|1.00"}));
    }
};

QTEST_GUILESS_MAIN(TestSalesCharts)
#include "tst_sales_charts.moc"
