// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The page "Döviz Bozdurma": the day's rate, the total, the exchange row
// and its two cash-book rows written together, and the refusals.
#include "core/db/query.h"
#include "orders/currency_exchange.h"
#include "support/bill_data.h"
#include "support/row_texts.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// Currencies USD and EUR; USD's rate of the day entered in the morning and
// corrected at noon, yesterday's and tomorrow's apart; EUR's of the day 0.
struct ExchangeDesk
{
    ExchangeDesk()
    {
        f.s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        run(QStringLiteral("INSERT INTO kurtanim (ad, kisa) VALUES ('Amerikan Doları', 'USD'), ('Euro', 'EUR')"));
        for (const auto &[at, kisa, rate] : QList<std::tuple<QString, QString, double>>{
                 {"2026-12-11 09:00:00", "USD", 29}, {"2026-12-12 09:15:00", "USD", 30},
                 {"2026-12-12 12:30:00", "USD", 30.5}, {"2026-12-13 00:00:00", "USD", 31},
                 {"2026-12-12 09:15:00", "EUR", 0}})
            Query(f.db(), QStringLiteral("INSERT INTO kur (kurdate, kisa, ad, tlsat, tlal) VALUES (:d, :k, :k, :r, :r)"))
                .bind(QStringLiteral("d"), QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .bind(QStringLiteral("k"), kisa)
                .bind(QStringLiteral("r"), rate)
                .exec();
        model.setSession(&f.s);
        model.FormShow();
    }

    void run(const QString &sql) { Query(f.db(), sql).exec(); }
    qint64 count(const QString &sql) { return countOf(f.db(), sql); }
    void type(const QStringList &keys)
    {
        for (const QString &k : keys)
            model.pressKey(k);
    }

    SessionFixture f;
    ExchangeModel model;
};

} // namespace

class TestCurrencyExchange : public QObject
{
    Q_OBJECT

private slots:
    void hundredDollars();
    void refused_data();
    void refused();
    void allOrNothing();
};

// 100 USD at the day's last rate 30.5: 3050 lira out, 100 USD in, on the
// cashier's box; the page is empty again.
void TestCurrencyExchange::hundredDollars()
{
    ExchangeDesk d;
    QCOMPARE(d.model.currencies(), (QStringList{"EUR", "USD"}));
    d.model.dvzExit(QStringLiteral("USD"));
    QCOMPARE(d.model.fiy(), QStringLiteral("30,5"));
    d.type({"1", "00"});
    QCOMPARE(d.model.mik(), QStringLiteral("100"));
    // The total is rate × quantity, shown as the number it is.
    QCOMPARE(d.model.topla(), QStringLiteral("3050"));

    QCOMPARE(int(d.model.kaydet()), int(ExchangeOutcome::Recorded));
    QVERIFY(d.f.prompts.told().isEmpty());
    QCOMPARE(rowsOf(d.f.db(), QStringLiteral("SELECT * FROM exchanget"),
                    {"kisa", "kisacevir", "toplam", "kur", "miktar", "emp"}),
             (QList<QStringList>{{"kisa=USD", "kisacevir=TL", "toplam=3050", "kur=30.5", "miktar=100", "emp=Kasiyer 1"}}));
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM exchanget WHERE istar >= '2026-12-12' "
                                    "AND istar < '2026-12-13'")), 1);
    QCOMPARE(rowsOf(d.f.db(), QStringLiteral("SELECT * FROM Q_kasa_detay ORDER BY KAYIT_NO"),
                    {"HESADI", "Saat", "Detay", "Q_odemetipi", "Borc", "Alacak", "AHESAP", "AADI"}),
             (QList<QStringList>{{"HESADI=Kasiyer 1", "Saat=12:00:00", "Detay=USD  Döviz Bozdurma", "Q_odemetipi=USD",
                                  "Borc=0", "Alacak=100", "AHESAP=Kasiyer 1", "AADI=Kasiyer 1"},
                                 {"HESADI=Kasiyer 1", "Saat=12:00:00", "Detay=USD  Döviz Bozdurma", "Q_odemetipi=NAKIT",
                                  "Borc=3050", "Alacak=0", "AHESAP=Kasiyer 1", "AADI=Kasiyer 1"}}));
    QVERIFY(d.model.dvz().isEmpty());
    QVERIFY(d.model.fiy().isEmpty());
    QVERIFY(d.model.mik().isEmpty());
    QVERIFY(d.model.topla().isEmpty());
}

void TestCurrencyExchange::refused_data()
{
    QTest::addColumn<QString>("kisa");
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("told");
    QTest::newRow("no currency") << "" << "100" << int(ExchangeOutcome::CurrencyMissing) << "Döviz Tipi Boş Olamaz";
    QTest::newRow("a rate of 0 for the day")
        << "EUR" << "100" << int(ExchangeOutcome::RateMissing) << "Döviz Miktarı Boş Olamaz";
    QTest::newRow("no rate for the day")
        << "GBP" << "100" << int(ExchangeOutcome::RateMissing) << "Döviz Miktarı Boş Olamaz";
    QTest::newRow("no quantity") << "USD" << "" << int(ExchangeOutcome::QuantityMissing) << "Miktar Boş Olamaz";
    QTest::newRow("a quantity of 0") << "USD" << "0" << int(ExchangeOutcome::TotalMissing) << "Toplam Boş Olamaz";
    QTest::newRow("a quantity that is no number")
        << "USD" << "1O0" << int(ExchangeOutcome::NumberRefused) << "Girilen Değer Sayı Değil: 1O0";
    QTest::newRow("a negative quantity")
        << "USD" << "-5" << int(ExchangeOutcome::NumberRefused) << "Girilen Değer Sıfırdan Küçük Olamaz: -5";
}

// Refused, nothing is written and the page keeps what was typed.
void TestCurrencyExchange::refused()
{
    QFETCH(QString, kisa);
    QFETCH(QString, miktar);
    QFETCH(int, outcome);
    QFETCH(QString, told);
    ExchangeDesk d;
    d.model.dvzExit(kisa);
    d.model.mikChanged(miktar);
    QCOMPARE(int(d.model.kaydet()), outcome);
    QCOMPARE(d.f.prompts.told(), QStringList{told});
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM exchanget")), 0);
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
    QCOMPARE(d.model.mik(), miktar);
}

// The exchange row and its cash rows go in together: a cash book that
// refuses the rows leaves no exchange behind.
void TestCurrencyExchange::allOrNothing()
{
    ExchangeDesk d;
    d.f.db().execute(QStringLiteral("ALTER TABLE Q_kasa_detay RENAME TO Q_kasa_detay_eski"));
    d.model.dvzExit(QStringLiteral("USD"));
    d.model.mikChanged(QStringLiteral("20"));
    QVERIFY_THROWS_EXCEPTION(DbError, d.model.kaydet());
    QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM exchanget")), 0);
}

QTEST_GUILESS_MAIN(TestCurrencyExchange)
#include "tst_currency_exchange.moc"
