// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The cashier's day-end ticket, printed through the real spool path into a
// file standing in for the hall's bill printer, byte for byte against the
// expected printouts.
#include "backoffice/cash_desk/cashier_ticket.h"
#include "core/db/query.h"
#include "support/cash_day.h"
#include "support/printer_files.h"
#include "support/printout.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// The cash day on a session logged in at the hall `hall`, printed at
// 05:10 in the morning after; every hall's bill printer is one file.
struct TicketDay
{
    SessionFixture f;
    QString printer;

    explicit TicketDay(const QString &hall, const QString &cashier = QStringLiteral("Kasiyer 1"))
    {
        writeCashDay(f.db());
        printer = printerFile(f.dbf, QStringLiteral("adisyon.prn"));
        Query(f.db(), QStringLiteral("UPDATE Q_Admin SET which_port = :p")).bind(QStringLiteral("p"), printer).exec();
        f.s.ctx.pos_ed = hall;
        f.s.ctx.cash_ed = cashier;
        f.s.ctx.enter_sayac = 3;
        f.clock.set(QDateTime(kCashNight, QTime(5, 10)));
    }
};

} // namespace

class TestCashierTicket : public QObject
{
    Q_OBJECT

private slots:
    void dayPastMidnight_data()
    {
        QTest::addColumn<QString>("hall");
        QTest::addColumn<QString>("cashier");
        QTest::addColumn<QString>("expected");
        // A hall with caption1 prints its header between the size commands;
        // one without prints neither, whatever its caption2.
        QTest::newRow("hall with a caption") << "SALON" << "Kasiyer 1" << "backoffice/cash_desk/expected/cashier_ticket_caption.prn";
        QTest::newRow("hall without one") << "BAHÇE" << "Çiğdem Kasiyer" << "backoffice/cash_desk/expected/cashier_ticket_plain.prn";
    }

    // Every section filled: the boxes' payment types (one cut to 15
    // characters, with a "%" that changes nothing), credit sales, cash
    // entries, expenses, products (one sold at two prices, one name cut to
    // 17), refunds by date alone, a cancelled bill, complimentary and
    // non-payable lines; rows a second before and after the day are left
    // out, rows past midnight are in.
    void dayPastMidnight()
    {
        QFETCH(QString, hall);
        QFETCH(QString, cashier);
        QFETCH(QString, expected);
        TicketDay d(hall, cashier);
        const DocumentPrint p = printCashierReportTicket(d.f.s, cashDayRange());
        QVERIFY2(p.printed, qPrintable(p.error));
        QCOMPARE(p.device, d.printer);
        const QByteArray want = expectedPrintout(expected);
        QCOMPARE(fileContents(d.printer), want);
        QCOMPARE(fileContents(d.f.dbf.path(QStringLiteral("genel.txt"))), want);
        QCOMPARE(d.f.s.ctx.enter_sayac, 0);
    }

    void emptyDay()
    {
        TicketDay d(QStringLiteral("SALON"));
        const ReportRange newYear{QDate(2027, 1, 1), QTime(7, 0), QDate(2027, 1, 2), QTime(5, 0)};
        QVERIFY(printCashierReportTicket(d.f.s, newYear).printed);
        QCOMPARE(fileContents(d.printer), expectedPrintout(QStringLiteral("backoffice/cash_desk/expected/cashier_ticket_empty.prn")));
    }

    // The hall row and ten datasets: the same statements for an empty day,
    // the day, and the day written five times over.
    void readsAFixedNumberOfStatements()
    {
        TicketDay d(QStringLiteral("SALON"));
        auto statements = [&](const ReportRange &range) {
            const qint64 before = d.f.db().statementCount();
            readCashierTicketData(d.f.s, range);
            return d.f.db().statementCount() - before;
        };
        const ReportRange empty{QDate(2027, 1, 1), QTime(7, 0), QDate(2027, 1, 2), QTime(5, 0)};
        QCOMPARE(statements(empty), 11);
        QCOMPARE(statements(cashDayRange()), 11);
        for (int i = 0; i < 4; ++i)
            writeCashDayRows(d.f.db());
        QCOMPARE(statements(cashDayRange()), 11);
        const CashierTicketData five = readCashierTicketData(d.f.s, cashDayRange());
        QCOMPARE(five.urunler.num(0, QStringLiteral("Adet")), 10.0);
    }

    // A printer the ticket cannot reach is named to the person; the ticket
    // is kept in its spool file and the Enter count starts again anyway.
    void unreachablePrinterIsTold()
    {
        TicketDay d(QStringLiteral("SALON"));
        const QString missing = d.f.dbf.path(QStringLiteral("yok/lp0"));
        Query(d.f.db(), QStringLiteral("UPDATE Q_Admin SET which_port = :p")).bind(QStringLiteral("p"), missing).exec();
        const DocumentPrint p = printCashierReportTicket(d.f.s, cashDayRange());
        QVERIFY(!p.printed);
        QCOMPARE(printerFailedText(p), QStringLiteral("Kasiyer Raporu yazdırılamadı: %1 yazıcısına ulaşılamıyor  !").arg(missing));
        QCOMPARE(fileContents(d.f.dbf.path(QStringLiteral("genel.txt"))),
                 expectedPrintout(QStringLiteral("backoffice/cash_desk/expected/cashier_ticket_caption.prn")));
        QCOMPARE(d.f.s.ctx.enter_sayac, 0);
    }
};

QTEST_MAIN(TestCashierTicket)
#include "tst_cashier_ticket.moc"
