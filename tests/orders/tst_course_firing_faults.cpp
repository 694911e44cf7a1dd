// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
//
// Course firing meeting a database that keeps the held item locked after
// its fire ticket went out. Slow by nature (a lock held longer than a
// statement waits), so apart from the other course-firing tests.
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/printing/device_path.h"
#include "orders/course_firing.h"
#include "support/locking_printer.h"
#include "support/printer_files.h"
#include "support/printout.h"
#include "support/session_fixture.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// The printer takes the lock once the press has claimed the item.
const QString kClaimed = QStringLiteral("SELECT count(*) AS n FROM Q_mars WHERE YAZ LIKE '@%'");
const QString kHeld = QStringLiteral("Q_mars");

void onTable1(SessionFixture &f)
{
    f.s.ctx.pos_ed = QStringLiteral("SALON");
    f.s.ctx.masano = QStringLiteral("1");
    f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
}

void setKitchenPrinter(Database &db, const QString &path)
{
    Query(db, QStringLiteral("UPDATE Q_Admin_Details SET PRNT_PATH = :p WHERE hall_name = 'SALON' "
                             "AND DEPARTMENT = 'MUTFAK'"))
        .bind(QStringLiteral("p"), path)
        .exec();
}

qint64 hold(Database &db, const QString &madi)
{
    Query q(db, QStringLiteral("INSERT INTO Q_mars (hall_name, Masa, MADI, adet) VALUES ('SALON', '1', :madi, 1) "
                               "RETURNING BQO_ID"));
    q.bind(QStringLiteral("madi"), madi).exec();
    return q.next() ? q.key(QStringLiteral("BQO_ID")) : 0;
}

qint64 heldRows(Database &db)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_mars"));
    q.exec();
    return q.next() ? q.key(QStringLiteral("n")) : -1;
}

// How many fire tickets of `madi` a printer received.
int ticketsOf(const QByteArray &printed, const QString &madi)
{
    return int(fromPrinterBytes(printed).split(QStringLiteral("\r\n")).count(madi + QStringLiteral("    Adet:..1")));
}

} // namespace

class TestCourseFiringFaults : public QObject
{
    Q_OBJECT

private slots:
    // The ticket reached the kitchen, then the database kept the item
    // locked for 12 s, longer than a statement waits: the delete is tried
    // again until it passes, and the item is gone, printed once.
    void printedItemWaitsForItsSettle()
    {
        SessionFixture f;
        onTable1(f);
        Database &db = f.db();
        const QString fifo = f.dbf.path(QStringLiteral("mutfak.fifo"));
        setKitchenPrinter(db, fifo);
        const qint64 id = hold(db, QStringLiteral("Köfte"));
        LockingPrinter printer(f.dbf, fifo, 12000, kClaimed, kHeld);

        QCOMPARE(fireHeldItem(f.s, id), FireOutcome::Printed);
        QVERIFY(printer.wait());
        QVERIFY(printer.locked());
        QCOMPARE(ticketsOf(printer.received(), QStringLiteral("Köfte")), 1);
        QCOMPARE(heldRows(db), qint64(0));
        QVERIFY(f.prompts.messages.isEmpty());
        QVERIFY(readHeldItems(f.s, QStringLiteral("SALON"), QStringLiteral("1")).isEmpty());
    }

    // The database refuses the delete for longer than the press tries: the
    // person is told, this terminal fires nothing before the delete has
    // passed, and the item never prints a second time.
    void unsettledItemIsNeverPrintedAgain()
    {
        SessionFixture f;
        onTable1(f);
        const std::unique_ptr<Database> impatient = openImpatient(f.dbf);
        Database &terminal = *impatient;
        f.s.data = &terminal;
        Database &db = f.db();
        const QString fifo = f.dbf.path(QStringLiteral("mutfak.fifo"));
        setKitchenPrinter(db, fifo);
        const qint64 kofte = hold(db, QStringLiteral("Köfte"));
        const qint64 corba = hold(db, QStringLiteral("Mercimek Çorbası"));
        LockingPrinter printer(f.dbf, fifo, -1, kClaimed, kHeld);

        QCOMPARE(fireHeldItem(f.s, kofte), FireOutcome::Printed);
        QVERIFY(terminal.hasDeferred());
        QCOMPARE(f.prompts.messages.size(), 1);
        QVERIFY2(f.prompts.messages.first().startsWith(QStringLiteral("Köfte marşı yazıcıya gitti")),
                 qPrintable(f.prompts.messages.first()));

        // Still locked: the next press and the list are refused before they
        // claim or offer anything (a print would wait for the FIFO in vain).
        QElapsedTimer timer;
        timer.start();
        QVERIFY_THROWS_EXCEPTION(DbError, fireHeldItem(f.s, kofte));
        QVERIFY_THROWS_EXCEPTION(DbError, readHeldItems(f.s, QStringLiteral("SALON"), QStringLiteral("1")));
        QVERIFY(timer.elapsed() < kDeviceTimeoutMs);

        printer.release();
        QVERIFY(printer.wait());
        QCOMPARE(ticketsOf(printer.received(), QStringLiteral("Köfte")), 1);
        const QString mutfak = printerFile(f.dbf, QStringLiteral("mutfak.prn"));
        setKitchenPrinter(db, mutfak);
        QCOMPARE(readHeldItems(f.s, QStringLiteral("SALON"), QStringLiteral("1")).size(), 1);
        QVERIFY(!terminal.hasDeferred());
        f.prompts.messages.clear();
        QCOMPARE(fireHeldItem(f.s, kofte), FireOutcome::Gone);
        QCOMPARE(fileContents(mutfak), QByteArray());
        QCOMPARE(fireHeldItem(f.s, corba), FireOutcome::Printed);
        QCOMPARE(ticketsOf(fileContents(mutfak), QStringLiteral("Mercimek Çorbası")), 1);
        QCOMPARE(heldRows(db), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestCourseFiringFaults)
#include "tst_course_firing_faults.moc"
