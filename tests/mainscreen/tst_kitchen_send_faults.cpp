// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
//
// The kitchen send meeting a database that keeps its rows locked after the
// ticket went out. Slow by nature (a lock held longer than a statement
// waits), so apart from the other kitchen-send tests.
#include "core/db/db_error.h"
#include "core/printing/device_path.h"
#include "mainscreen/kitchen_send.h"
#include "kitchen_queue_fixture.h"
#include "support/locking_printer.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

void onTable1(SessionFixture &f)
{
    f.s.ctx.pos_ed = kHall;
    f.s.ctx.masano = QStringLiteral("1");
    f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
}

// The kitchen printer takes the lock once the send has claimed rows of the
// queue.
const QString kClaimed = QStringLiteral("SELECT count(*) AS n FROM Q_master_delete WHERE gndr <> 'gonder'");
const QString kQueue = QStringLiteral("Q_master_delete");

// How often each row shows on a ticket.
QHash<QString, int> rowsOn(const QByteArray &printed)
{
    static const QRegularExpression row(QStringLiteral("^1  (.+)$"));
    QHash<QString, int> out;
    for (const QString &line : fromPrinterBytes(printed).split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            ++out[m.captured(1)];
    }
    return out;
}

} // namespace

class TestKitchenSendFaults : public QObject
{
    Q_OBJECT

private slots:
    // The ticket reached the kitchen, then the database kept the rows locked
    // for 12 s, longer than a statement waits: the settle is tried again
    // until it passes, and nothing reaches the kitchen twice.
    void printedTicketWaitsForItsSettle()
    {
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        const QString fifo = f.dbf.path(QStringLiteral("mutfak.fifo"));
        setPrinter(db, QStringLiteral("MUTFAK"), fifo);
        addQueueRow(db, {.name = QStringLiteral("Köfte")});
        addQueueRow(db, {.name = QStringLiteral("Çorba")});
        LockingPrinter printer(f.dbf, fifo, 12000, kClaimed, kQueue);

        const KitchenSendResult r = btnGonderClick(f.s);
        QVERIFY(printer.wait());
        QVERIFY(printer.locked());
        QCOMPARE(r.printed, QStringList{QStringLiteral("MUTFAK")});
        QCOMPARE(r.unsettled, QStringList{});
        QCOMPARE(rowsOn(printer.received()), (QHash<QString, int>{{QStringLiteral("Kofte"), 1}, {QStringLiteral("Corba"), 1}}));
        QCOMPARE(queueOfTable1(db), QStringList{});
        QVERIFY(f.prompts.messages.isEmpty());

        // The next send finds nothing to print again.
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        const KitchenSendResult again = btnGonderClick(f.s);
        QVERIFY(again.printed.isEmpty());
        QCOMPARE(fileContents(mutfak), QByteArray());
    }

    // The database refuses the settle for longer than the send tries: the
    // person is told, this terminal's next send is refused until the settle
    // has passed, and then prints nothing of it again.
    void unsettledTicketIsNeverPrintedAgain()
    {
        SessionFixture f;
        onTable1(f);
        const std::unique_ptr<Database> impatient = openImpatient(f.dbf);
        Database &terminal = *impatient;
        f.s.data = &terminal;
        Database &db = f.db();
        const QString fifo = f.dbf.path(QStringLiteral("mutfak.fifo"));
        setPrinter(db, QStringLiteral("MUTFAK"), fifo);
        addQueueRow(db, {.name = QStringLiteral("Köfte")});
        LockingPrinter printer(f.dbf, fifo, -1, kClaimed, kQueue);

        const KitchenSendResult r = btnGonderClick(f.s);
        QCOMPARE(r.printed, QStringList{QStringLiteral("MUTFAK")});
        QCOMPARE(r.unsettled, QStringList{QStringLiteral("MUTFAK")});
        QVERIFY(terminal.hasDeferred());
        QCOMPARE(f.prompts.messages.size(), 1);
        QVERIFY2(f.prompts.messages.first().contains(QStringLiteral("MUTFAK fişi yazıcıya gitti")),
                 qPrintable(f.prompts.messages.first()));
        QCOMPARE(rowsOn(printer.received()), (QHash<QString, int>{{QStringLiteral("Kofte"), 1}}));

        // Still locked: the next send is refused before it claims anything
        // (a print would have waited for the FIFO's reader in vain).
        QElapsedTimer timer;
        timer.start();
        QVERIFY_THROWS_EXCEPTION(DbError, btnGonderClick(f.s));
        QVERIFY(timer.elapsed() < kDeviceTimeoutMs);

        printer.release();
        QVERIFY(printer.wait());
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        setPrinter(db, QStringLiteral("MUTFAK"), mutfak);
        const KitchenSendResult after = btnGonderClick(f.s);
        QVERIFY(!terminal.hasDeferred());
        QVERIFY(after.printed.isEmpty());
        QCOMPARE(fileContents(mutfak), QByteArray());
        QCOMPARE(queueOfTable1(db), QStringList{});
    }

};

QTEST_GUILESS_MAIN(TestKitchenSendFaults)
#include "tst_kitchen_send_faults.moc"
