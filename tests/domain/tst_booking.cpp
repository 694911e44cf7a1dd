// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/booking.h"
#include "support/session_fixture.h"
#include "support/table_lines.h"

#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;
using jux::test::TestLine;

namespace {

const QString kHall = QStringLiteral("SALON");
const QString kTable = QStringLiteral("1");
constexpr qint64 kBill = 41;
// The close's moment: every booked row is expected to carry 21:30:05 as its time and this day as
// its date.
const QDateTime kAt(QDate(2026, 12, 12), QTime(21, 30, 5));

// Tests build it positionally, as in Header{0, 0, 0, -1, 0, 0, 3, 0, customer}, so the field order
// here is the argument order there: total, indtotal, indpercent, subtotal, servpercent, manser,
// pax, kuv_tut, HESADI.
struct Header
{
    // open() treats any value not above 0 as "use the lines' sum"; for kLines that sum is 120 + 25
    // + 260 = 405.
    double total = 0;      // 0: the lines' sum
    double indtotal = 0;
    double indpercent = 0;
    // For example Header{100, 12.5} leaves subtotal at -1, so open() stores 100 - 12.5 = 87.5.
    double subtotal = -1;  // below 0: total less discount
    double servpercent = 0;
    double manser = 0;
    double pax = 2;
    double kuv_tut = 0;
    QString HESADI;
};

// The soup has three components whose names sort differently by bytes and
// in Turkish; the grill one; the drink none.
const QList<TestLine> kLines = {
    {QStringLiteral("C001"), QStringLiteral("Mercimek Çorbası"), 2, 120, 30},
    {QStringLiteral("D001"), QStringLiteral("Ayran"), 1, 25, 8, QStringLiteral("Garson 2"), QStringLiteral("BAR")},
    {QStringLiteral("I001"), QStringLiteral("Adana Kebap"), 1, 260, 110},
};

// Each test builds its own Table: a fresh session database with recipe components, a customer
// account and the register placeholder for bill 41 already in place.
struct Table
{
    SessionFixture f;
    Database &db() { return f.db(); }

    Table()
    {
        // Both rows are components of the soup C001; only X02 has a waste quantity (0.002 at
        // 0.12), which is what quickPaymentVariant's single waste row comes from.
        Query(db(), QStringLiteral("INSERT INTO Q_ITEMS_DETAY (ReceteKodu, StokKodu, StokAdi, Miktar, Tutar, AMBMIKTAR, "
                                   "firemik, firetut) VALUES "
                                   "('C001', 'X01', 'Dereotu', 0.01, 0.5, 'Kg', 0, 0), "
                                   "('C001', 'X02', 'Çörek Otu', 0.005, 0.3, 'Kg', 0.002, 0.12)"))
            .exec();
        // The account that "Deniz Turizm Ltd. Şti." resolves to: C0002 in the group Firma, as the
        // ledger and stock rows expect.
        Query(db(), QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, ustlimit) VALUES "
                                   "('C0002', 'Deniz Turizm Ltd. Şti.', 'Firma', -1)"))
            .exec();
        // The placeholder register row for the bill; billRegister deletes it to check that booking
        // writes a row of its own when none exists.
        Query(db(), QStringLiteral("INSERT INTO Q_adisyon (adisyon) VALUES (:a)")).bind(QStringLiteral("a"), double(kBill)).exec();
    }

    // Inserts the lines for the hall and table under bill 41, then updates that table's existing
    // header row with the bill number, waiter "Garson 1" and the Header's amounts.
    void open(const QList<TestLine> &lines, const Header &h = {})
    {
        const double sum = jux::test::insertLines(db(), kHall, kTable, lines, kBill);
        // Only a positive h.total overrides the sum insertLines returns.
        const double total = h.total > 0 ? h.total : sum;
        // Adsno ties the header to bill 41, so readBooking finds the placeholder's number; "Garson
        // 1" is the waiter that product rows without a waiter of their own carry in ack.
        Query(db(), QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1', Adsno = :adsno, adisyaz = 1, pax = :pax, "
                                   "kuv_tut = :kuv, total = :total, indtotal = :ind, indpercent = :indp, subtotal = :sub, "
                                   "servpercent = :servp, manser = :manser, HESADI = :hesadi "
                                   "WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("adsno"), double(kBill))
            .bind(QStringLiteral("pax"), h.pax)
            .bind(QStringLiteral("kuv"), h.kuv_tut)
            .bind(QStringLiteral("total"), total)
            .bind(QStringLiteral("ind"), h.indtotal)
            .bind(QStringLiteral("indp"), h.indpercent)
            .bind(QStringLiteral("sub"), h.subtotal >= 0 ? h.subtotal : total - h.indtotal)
            .bind(QStringLiteral("servp"), h.servpercent)
            .bind(QStringLiteral("manser"), h.manser)
            .bind(QStringLiteral("hesadi"), h.HESADI)
            .bind(QStringLiteral("hall"), kHall)
            .bind(QStringLiteral("masa"), kTable)
            .exec();
    }

    // The cashier "Kasiyer 1" and kAt become the cashbook's HESADI, the register's kasiyer and
    // every row's date and time; the customer name is passed separately from the header's HESADI.
    Booking booking(const QString &customer = QString())
    {
        return readBooking(db(), kHall, kTable, customer, QStringLiteral("Kasiyer 1"), kAt);
    }

    // Rows of a query, each as its columns' texts joined by "|".
    QStringList rows(const QString &sql, const QStringList &columns)
    {
        // Rows come back in the query's own order, so callers that compare lists must give an
        // ORDER BY.
        Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (const QString &c : columns) {
                // A double is formatted with 15 significant digits instead of QString::number's
                // default 6, so 1234567.89 stays 1234567.89 rather than 1.23457e+06; every other
                // type goes through q.text.
                const QVariant v = q.value(c);
                // Fifteen significant digits: amounts compare to the cent.
                cells << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                              ? QString::number(v.toDouble(), 'g', 15)
                              : q.text(c));
            }
            // A null or empty text cell leaves nothing between the separators, as in the trailing
            // "|" of the component rows, whose ack is null.
            out << cells.join(u'|');
        }
        return out;
    }

    // The table name is spliced into the SQL text, so it must be one of the fixed names the tests
    // pass, never outside input.
    qint64 count(const QString &table)
    {
        Query q(db(), QStringLiteral("SELECT count(*) AS n FROM %1").arg(table));
        q.exec();
        q.next();
        return q.key(QStringLiteral("n"));
    }
};

const QStringList kLedgerColumns{QStringLiteral("HESNO"), QStringLiteral("HESADI"), QStringLiteral("Grup"),
                                 QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("Detay"),
                                 QStringLiteral("Q_odemetipi")};

// Product and component rows, the columns that differ between rows.
const QStringList kMoveColumns{QStringLiteral("urun"), QStringLiteral("StokKodu"), QStringLiteral("StokAdi"),
                               QStringLiteral("Grup"), QStringLiteral("department"), QStringLiteral("Olcu"),
                               QStringLiteral("Birim"), QStringLiteral("BIRIMMIK"), QStringLiteral("Adet"),
                               QStringLiteral("Cikan"), QStringLiteral("Fiyat"), QStringLiteral("Tutar"),
                               QStringLiteral("Kdv"), QStringLiteral("Maliyet"), QStringLiteral("ack")};
// S_ID order is the order rows were written, which the tests take as the booking order: each
// product line, then its components.
const QString kMoves = QStringLiteral("SELECT * FROM Q_Items_mov ORDER BY S_ID");

} // namespace

class TstBooking : public QObject
{
    Q_OBJECT

private slots:
    void readsTheBillAtTheClose();
    void ledgerAndCashBook_data();
    void ledgerAndCashBook();
    void stockRowsOfASale();
    void stockRowsWithoutRecipes();
    void stockRowsOfALongBill();
    void discountSpread_data();
    void discountSpread();
    void discountSpreadStored();
    void stockKinds_data();
    void stockKinds();
    void quickPaymentVariant();
    void billRegister_data();
    void billRegister();
    void writesInsideTheCallersTransaction();
};

// The customer name passed to booking() resolves to account C0002, so the buyer is not a walk-in;
// lines come back in the order they were inserted.
void TstBooking::readsTheBillAtTheClose()
{
    Table t;
    t.open(kLines);
    const Booking b = t.booking(QStringLiteral("Deniz Turizm Ltd. Şti."));
    QCOMPARE(b.bill, kBill);
    QCOMPARE(b.lines.size(), 3);
    QCOMPARE(b.lines.at(0).ReceteKodu, QStringLiteral("C001"));
    QCOMPARE(b.lines.at(2).ReceteKodu, QStringLiteral("I001"));
    QCOMPARE(b.header.waiter, QStringLiteral("Garson 1"));
    QVERIFY(!b.buyer.walkIn);
    QCOMPARE(b.buyer.HESNO, QStringLiteral("C0002"));
    QCOMPARE(b.buyer.Grup, QStringLiteral("Firma"));
}

// The ledger pattern: walk-in one row on the hall's account, a customer two
// rows, "KREDI" the customer owing. The cash book takes the money in.
void TstBooking::ledgerAndCashBook_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("paid");
    QTest::addColumn<QStringList>("ledger");

    const QString deniz = QStringLiteral("Deniz Turizm Ltd. Şti.");
    // A walk-in books one row on the hall's own account: Borc 405, the paid amount, and Alacak 0.
    const QStringList walkIn{QStringLiteral("SALON|SALON|Kasa|405|0|Pos Ödeme|NAKIT")};
    QTest::newRow("walk-in") << QString() << QStringLiteral("NAKIT") << 405.0 << walkIn;
    // "Günlük Müsteri" and a free-text note both book exactly as an empty customer does.
    QTest::newRow("Günlük Müsteri") << QStringLiteral("Günlük Müsteri") << QStringLiteral("NAKIT") << 405.0 << walkIn;
    QTest::newRow("a note that names no account")
        << QStringLiteral("Pencere kenarı") << QStringLiteral("NAKIT") << 405.0 << walkIn;
    // A customer paying cash gets a row that is settled, with Borc and Alacak both 405, ahead of
    // the hall's row.
    QTest::newRow("customer")
        << deniz << QStringLiteral("NAKIT") << 405.0
        << QStringList{QStringLiteral("C0002|%1|Firma|405|405|Pos Ödeme|NAKIT").arg(deniz),
                       QStringLiteral("SALON|SALON|Kasa|405|405|Pos Ödeme|NAKIT")};
    // On KREDI the customer's Alacak stays 0, so the 405 remains owed, while the hall's row is the
    // same as for cash.
    QTest::newRow("customer on credit")
        << deniz << QStringLiteral("KREDI") << 405.0
        << QStringList{QStringLiteral("C0002|%1|Firma|405|0|Pos Ödeme|KREDI").arg(deniz),
                       QStringLiteral("SALON|SALON|Kasa|405|405|Pos Ödeme|KREDI")};
    // The lines still sum to 405, so the ledger amount comes from PaidAmount, not from the bill;
    // the amount also checks rows()' 15-digit formatting.
    QTest::newRow("a banquet, to the cent")
        << QString() << QStringLiteral("NAKIT") << 1234567.89
        << QStringList{QStringLiteral("SALON|SALON|Kasa|1234567.89|0|Pos Ödeme|NAKIT")};
}

void TstBooking::ledgerAndCashBook()
{
    QFETCH(QString, customer);
    QFETCH(QString, type);
    QFETCH(double, paid);
    QFETCH(QStringList, ledger);

    Table t;
    // Pax 3 and the customer as the header's HESADI; every other header value keeps its default.
    t.open(kLines, Header{0, 0, 0, -1, 0, 0, 3, 0, customer});
    bookPaidBill(t.db(), t.booking(customer), PaidAmount{type, paid});

    // KAYIT_NO order puts the customer's row before the hall's row.
    QCOMPARE(t.rows(QStringLiteral("SELECT * FROM Q_Customer_details ORDER BY KAYIT_NO"), kLedgerColumns), ledger);
    // What every ledger row of the close carries.
    QCOMPARE(t.rows(QStringLiteral("SELECT DISTINCT Pax, Saat, Tarih, ads, Garson, Salon, indirim FROM Q_Customer_details"),
                    {QStringLiteral("Pax"), QStringLiteral("Saat"), QStringLiteral("ads"), QStringLiteral("Garson"),
                     QStringLiteral("Salon"), QStringLiteral("indirim")}),
             QStringList{QStringLiteral("3|21:30:05|41|Garson 1|SALON|0")});
    // Only the first ten characters are compared, the date part of Tarih's text.
    QCOMPARE(t.rows(QStringLiteral("SELECT * FROM Q_Customer_details"), {QStringLiteral("Tarih")}).first().left(10),
             QStringLiteral("2026-12-12"));

    // The cash book names the cashier in HESADI and the bill in Detay ("41.Adisyon") and ADEGIS;
    // Alacak is the paid amount formatted as rows() formats doubles.
    QCOMPARE(t.rows(QStringLiteral("SELECT * FROM Q_kasa_detay"),
                    {QStringLiteral("HESADI"), QStringLiteral("Saat"), QStringLiteral("Detay"), QStringLiteral("Q_odemetipi"),
                     QStringLiteral("Alacak"), QStringLiteral("Borc"), QStringLiteral("AADI"), QStringLiteral("ADEGIS"),
                     QStringLiteral("subeonay")}),
             QStringList{QStringLiteral("Kasiyer 1|21:30:05|41.Adisyon|%1|%2|0|SALON|41|0")
                             .arg(type, QString::number(paid, 'g', 15))});
    // Not an expense, not a handover.
    Query q(t.db(), QStringLiteral("SELECT CARIHESAP_ID, DOVIZ_ID FROM Q_kasa_detay"));
    q.exec();
    QVERIFY(q.next());
    QVERIFY(q.isNull(QStringLiteral("CARIHESAP_ID")));
    QVERIFY(q.isNull(QStringLiteral("DOVIZ_ID")));
}

void TstBooking::stockRowsOfASale()
{
    Table t;
    // The mercimek is counted in half units: its unit is written as the
    // program shows numbers.
    Query(t.db(), QStringLiteral("UPDATE Q_ITEMS SET BIRIMAGR = 0.5 WHERE KODU = 'H001'")).exec();
    t.open(kLines);
    bookPaidBill(t.db(), t.booking(), PaidAmount{QStringLiteral("NAKIT"), 405});

    // Components by name in Turkish order; the drink has no recipe.
    const QStringList expected{
        QStringLiteral("1|C001|Mercimek Çorbası|Çorbalar|MUTFAK|0|0|0|2|2|60|120|10|30|Garson 1"),
        QStringLiteral("0|X02|Çörek Otu||MUTFAK|Kg|0|0.005|2|0.01|0.3|0.6|0|0.3|"),
        QStringLiteral("0|X01|Dereotu||MUTFAK|Kg|0|0.01|2|0.02|0.5|1|0|0.5|"),
        QStringLiteral("0|H001|Kırmızı Mercimek|Hammadde|MUTFAK|Kg|0,5|0.08|2|0.16|4.8|9.6|0|4.8|"),
        QStringLiteral("1|D001|Ayran|İçecekler|BAR|0|0|0|1|1|25|25|20|8|Garson 2"),
        QStringLiteral("1|I001|Adana Kebap|Izgaralar|MUTFAK|0|0|0|1|1|260|260|10|110|Garson 1"),
        QStringLiteral("0|H002|Kıyma|Hammadde|MUTFAK|Kg|1|0.2|1|0.2|90|90|0|90|"),
    };
    // Çörek Otu (X02) comes before Dereotu (X01) because Ç sorts right after C in Turkish; by
    // bytes it would sort after every plain letter. Ayran has department BAR and ack "Garson 2"
    // from its own line.
    QCOMPARE(t.rows(kMoves, kMoveColumns), expected);
    // What every row of the close shares: the walk-in buyer, the bill, the
    // kind, the hall, the date and time.
    QCOMPARE(t.rows(QStringLiteral("SELECT DISTINCT HESNO, HESADI, hesgrup, Islem, adsno, hall_name, Saat, Giren, Vade, "
                                   "subeonay FROM Q_Items_mov"),
                    {QStringLiteral("HESNO"), QStringLiteral("HESADI"), QStringLiteral("hesgrup"), QStringLiteral("Islem"),
                     QStringLiteral("adsno"), QStringLiteral("hall_name"), QStringLiteral("Saat"), QStringLiteral("Giren"),
                     QStringLiteral("Vade"), QStringLiteral("subeonay")}),
             QStringList{QStringLiteral("SALON|Günlük Müsteri|Kasa|Satış|41|SALON|21:30:05|0|0|0")});
    // Component rows leave ack null; only product rows carry the waiter or a note.
    Query q(t.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE urun = 0 AND ack IS NOT NULL"));
    q.exec();
    q.next();
    QCOMPARE(q.key(QStringLiteral("n")), qint64(0));
    // Every row on the day of the close.
    Query days(t.db(), QStringLiteral("SELECT DISTINCT tarih FROM Q_Items_mov"));
    days.exec();
    QVERIFY(days.next());
    QCOMPARE(days.date(QStringLiteral("tarih")), kAt.date());
    QVERIFY(!days.next());
}

// With Q_ITEMS_DETAY emptied no line has components, so only the three product rows remain.
void TstBooking::stockRowsWithoutRecipes()
{
    Table t;
    Query(t.db(), QStringLiteral("DELETE FROM Q_ITEMS_DETAY")).exec();
    t.open(kLines, Header{0, 0, 0, -1, 0, 0, 2, 0, QStringLiteral("Deniz Turizm Ltd. Şti.")});
    // stok_yaz alone writes the stock rows, with no ledger or cashbook rows; the buyer's account,
    // name and group go on every row.
    stok_yaz(t.db(), t.booking(QStringLiteral("Deniz Turizm Ltd. Şti.")));
    // One product row per line, on the customer's account.
    QCOMPARE(t.rows(kMoves, {QStringLiteral("urun"), QStringLiteral("StokKodu"), QStringLiteral("HESNO"),
                             QStringLiteral("HESADI"), QStringLiteral("hesgrup")}),
             (QStringList{QStringLiteral("1|C001|C0002|Deniz Turizm Ltd. Şti.|Firma"),
                          QStringLiteral("1|D001|C0002|Deniz Turizm Ltd. Şti.|Firma"),
                          QStringLiteral("1|I001|C0002|Deniz Turizm Ltd. Şti.|Firma")}));
}

// A bill of more stock rows than one statement writes books every row, in
// the order of its lines, each line's components after it, as a short bill
// books them.
void TstBooking::stockRowsOfALongBill()
{
    QStringList one;
    {
        Table t;
        t.open(kLines);
        stok_yaz(t.db(), t.booking());
        one = t.rows(kMoves, kMoveColumns);
    }
    // 80 copies of the three lines make 240 lines; at 7 rows per copy that is 560 stock rows.
    constexpr int kTimes = 80;   // 560 rows
    Table t;
    QList<TestLine> lines;
    QStringList expected;
    for (int i = 0; i < kTimes; ++i) {
        lines << kLines;
        expected << one;
    }
    t.open(lines);
    stok_yaz(t.db(), t.booking());
    // Comparing with the single bill's rows repeated 80 times checks both that no row is lost and
    // that the rows keep line order across the whole bill.
    QCOMPARE(t.rows(kMoves, kMoveColumns), expected);
    QCOMPARE(t.count(QStringLiteral("Q_Items_mov")), qint64(expected.size()));
}

// The discount taken as a whole percentage of the header's total, that
// percentage off each line.
void TstBooking::discountSpread_data()
{
    QTest::addColumn<double>("lineTotal");
    QTest::addColumn<double>("indtotal");
    QTest::addColumn<double>("headerTotal");
    QTest::addColumn<double>("amount");

    QTest::newRow("no discount") << 40.0 << 0.0 << 100.0 << 40.0;
    // 12.5 of 100 is 12.5 %, rounded up to 13 %; 40 × 0.87 = 34.8.
    QTest::newRow("12.5 of 100 is 13 %") << 40.0 << 12.5 << 100.0 << 34.8;
    // 12.4 % rounds down to 12 %, so 40 × 0.88 = 35.2.
    QTest::newRow("12.4 of 100 is 12 %") << 40.0 << 12.4 << 100.0 << 35.2;
    // 10 of 30 is 33.3 %, taken as 33 %; 30 × 0.67 = 20.1.
    QTest::newRow("10 of 30 is 33 %") << 30.0 << 10.0 << 30.0 << 20.1;
    // With a header total of 0 no percentage is taken and the line keeps its full amount.
    QTest::newRow("header total 0: the whole line") << 40.0 << 5.0 << 0.0 << 40.0;
    // 405 of 405 is 100 %, so the line books 0.
    QTest::newRow("the whole bill off") << 25.0 << 405.0 << 405.0 << 0.0;
}

void TstBooking::discountSpread()
{
    QFETCH(double, lineTotal);
    QFETCH(double, indtotal);
    QFETCH(double, headerTotal);
    QFETCH(double, amount);
    // QCOMPARE on doubles is a fuzzy compare, so 34.8 matches despite binary rounding.
    QCOMPARE(discountedLineAmount(lineTotal, indtotal, headerTotal), amount);
}

void TstBooking::discountSpreadStored()
{
    Table t;
    // The lines sum to 100, matching the header total, and Header{100, 12.5} gives 13 % off each
    // line: 40 becomes 34.8 and 60 becomes 52.2.
    t.open({{QStringLiteral("C001"), QStringLiteral("Mercimek Çorbası"), 1, 40, 15},
            {QStringLiteral("D001"), QStringLiteral("Ayran"), 1, 60, 8}},
           Header{100, 12.5});
    stok_yaz(t.db(), t.booking());
    QCOMPARE(t.rows(QStringLiteral("SELECT * FROM Q_Items_mov WHERE urun = 1 ORDER BY S_ID"), {QStringLiteral("Tutar")}),
             (QStringList{QStringLiteral("34.8"), QStringLiteral("52.2")}));
}

// The kind of close decides the product rows' amount and note; the
// component rows always carry their recipe amounts.
void TstBooking::stockKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("products");   // Tutar|ack of the product rows
    QTest::addColumn<QString>("subeonay");

    // A sale takes the 10 % off each product line (120 → 108, 25 → 22.5, 260 → 234); ack is the
    // line's waiter.
    QTest::newRow("sale") << kStockSale << QString()
                          << QStringList{QStringLiteral("108|Garson 1"), QStringLiteral("22.5|Garson 2"),
                                         QStringLiteral("234|Garson 1")}
                          << QStringLiteral("0");
    // Complimentary lines book 0, and ack is "IKRAM" followed directly by the reason, whose
    // leading space gives the gap.
    QTest::newRow("complimentary with reason")
        << kStockIkram << QStringLiteral(" doğum günü")
        << QStringList{QStringLiteral("0|IKRAM doğum günü"), QStringLiteral("0|IKRAM doğum günü"),
                       QStringLiteral("0|IKRAM doğum günü")}
        << QStringLiteral("0");
    QTest::newRow("non-payable") << kStockOdenmez << QString()
                                 << QStringList{QStringLiteral("0|ODENMEZ"), QStringLiteral("0|ODENMEZ"),
                                                QStringLiteral("0|ODENMEZ")}
                                 << QStringLiteral("0");
    // A Genius3 close books 0 with an empty ack and marks every row with subeonay 1.
    QTest::newRow("handed to Genius3") << kStockGenius << QString()
                                       << QStringList{QStringLiteral("0|"), QStringLiteral("0|"), QStringLiteral("0|")}
                                       << QStringLiteral("1");
}

void TstBooking::stockKinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(QStringList, products);
    QFETCH(QString, subeonay);

    Table t;
    t.open(kLines, Header{0, 40.5});   // 40.5 of 405: 10 %
    StockRows how;
    how.Islem = kind;
    how.reason = reason;
    stok_yaz(t.db(), t.booking(), how);

    QCOMPARE(t.rows(QStringLiteral("SELECT * FROM Q_Items_mov WHERE urun = 1 ORDER BY S_ID"),
                    {QStringLiteral("Tutar"), QStringLiteral("ack")}),
             products);
    // Component rows keep their undiscounted recipe amounts under every kind: 0.6, 1, 9.6 and 90.
    QCOMPARE(t.rows(QStringLiteral("SELECT * FROM Q_Items_mov WHERE urun = 0 ORDER BY S_ID"), {QStringLiteral("Tutar")}),
             (QStringList{QStringLiteral("0.6"), QStringLiteral("1"), QStringLiteral("9.6"), QStringLiteral("90")}));
    QCOMPARE(t.rows(QStringLiteral("SELECT DISTINCT Islem, subeonay FROM Q_Items_mov"),
                    {QStringLiteral("Islem"), QStringLiteral("subeonay")}),
             QStringList{kind + u'|' + subeonay});
}

// Quick payment's own variant: the header's discount percentage negated in
// Vade of every row, and a waste row per component with a waste quantity,
// not multiplied by the line's quantity.
void TstBooking::quickPaymentVariant()
{
    Table t;
    // indpercent 10 is the header percentage that how.Vade mirrors negated as -10.
    t.open(kLines, Header{0, 40.5, 10});
    StockRows how;
    how.Vade = -10;
    how.wasteRows = true;
    stok_yaz(t.db(), t.booking(), how);

    // The only waste row is X02's, at its recipe waste 0.002 and 0.12 even though the soup line
    // has quantity 2.
    QCOMPARE(t.rows(QStringLiteral("SELECT * FROM Q_Items_mov WHERE Islem = 'Zayi' ORDER BY S_ID"), kMoveColumns),
             QStringList{QStringLiteral("0|X02|Çörek Otu||MUTFAK|Kg|0|0.002|0.002|0.002|0.12|0.12|0|0.12|")});
    // The seven rows of a sale plus the one waste row.
    QCOMPARE(t.count(QStringLiteral("Q_Items_mov")), qint64(8));
    QCOMPARE(t.rows(QStringLiteral("SELECT DISTINCT Vade FROM Q_Items_mov"), {QStringLiteral("Vade")}),
             QStringList{QStringLiteral("-10")});
    // The waste row follows its component.
    QCOMPARE(t.rows(kMoves, {QStringLiteral("StokKodu"), QStringLiteral("Islem")}).mid(1, 2),
             (QStringList{QStringLiteral("X02|Satış"), QStringLiteral("X02|Zayi")}));
}

// The bill register: the bill's row completed, or written when the bill
// has none; the service from the manual amount or the percentage.
void TstBooking::billRegister_data()
{
    QTest::addColumn<bool>("placeholder");
    QTest::addColumn<double>("servpercent");
    QTest::addColumn<double>("manser");
    QTest::addColumn<double>("servis");

    QTest::newRow("completes the placeholder, no service") << true << 0.0 << 0.0 << 0.0;
    // 10 % of the lines' sum 405 gives 40.5, not 10 % of the subtotal 400.
    QTest::newRow("service percent of the lines' sum") << true << 10.0 << 0.0 << 40.5;
    // A manual service amount of 25 is booked in place of the percentage.
    QTest::newRow("manual service wins") << true << 10.0 << 25.0 << 25.0;
    QTest::newRow("a bill without register row gets one") << false << 0.0 << 0.0 << 0.0;
}

void TstBooking::billRegister()
{
    QFETCH(bool, placeholder);
    QFETCH(double, servpercent);
    QFETCH(double, manser);
    QFETCH(double, servis);

    Table t;
    if (!placeholder)
        Query(t.db(), QStringLiteral("DELETE FROM Q_adisyon")).exec();
    // Total stays the lines' 405, with discount 20, subtotal 400, pax 3 and kuver 45; the note
    // "Pencere kenarı" names no account yet is stored as the register's cari.
    t.open(kLines, Header{0, 20, 0, 400, servpercent, manser, 3, 45, QStringLiteral("Pencere kenarı")});
    bookPaidBill(t.db(), t.booking(QStringLiteral("Pencere kenarı")), PaidAmount{QStringLiteral("NAKIT"), 400});

    QCOMPARE(t.rows(QStringLiteral("SELECT * FROM Q_adisyon"),
                    {QStringLiteral("adisyon"), QStringLiteral("islem"), QStringLiteral("saat"), QStringLiteral("kasiyer"),
                     QStringLiteral("garson"), QStringLiteral("cari"), QStringLiteral("detay"), QStringLiteral("tutar"),
                     QStringLiteral("ind"), QStringLiteral("servis"), QStringLiteral("hall_name"), QStringLiteral("masa"),
                     QStringLiteral("kuver"), QStringLiteral("pax")}),
             QStringList{QStringLiteral("41|NAKIT|21:30:05|Kasiyer 1|Garson 1|Pencere kenarı|0|400|20|%1|SALON|1|45|3")
                             .arg(QString::number(servis))});
    Query q(t.db(), QStringLiteral("SELECT tarih FROM Q_adisyon"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.date(QStringLiteral("tarih")), kAt.date());
}

// The close runs the booking inside its own transaction: what the caller
// rolls back leaves no row behind.
void TstBooking::writesInsideTheCallersTransaction()
{
    Table t;
    t.open(kLines);
    {
        Transaction tx(t.db());
        bookPaidBill(t.db(), t.booking(), PaidAmount{QStringLiteral("NAKIT"), 405});
        // Inside the open transaction the seven stock rows are visible on this connection.
        QCOMPARE(t.count(QStringLiteral("Q_Items_mov")), qint64(7));
    }
    // The Transaction ends without a commit, so all three booking tables are empty again.
    for (const char *table : {"Q_kasa_detay", "Q_Customer_details", "Q_Items_mov"})
        QCOMPARE(t.count(QLatin1String(table)), qint64(0));
    // The placeholder, inserted before the transaction, survives with islem still empty; only its
    // completion was rolled back.
    QCOMPARE(t.rows(QStringLiteral("SELECT * FROM Q_adisyon"), {QStringLiteral("islem")}), QStringList{QString()});
}

QTEST_GUILESS_MAIN(TstBooking)
#include "tst_booking.moc"
