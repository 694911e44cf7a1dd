// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Course firing: the fire ticket byte for byte, which printer it goes to,
// what stays held when it cannot print, and two terminals firing the same
// item at once.
#include "core/db/dialect.h"
#include "core/db/query.h"
#include "core/printing/spool_print.h"
#include "domain/kitchen_claim.h"
#include "orders/course_firing.h"
#include "orders/fire_ticket.h"
#include "support/printout.h"
#include "support/session_fixture.h"
#include "support/terminals.h"
#include "support/test_data_dir.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;
using jux::test::fileContents;

namespace {

QByteArray expected(const QString &name)
{
    return fileContents(testDataDir() + QStringLiteral("/orders/expected/") + name);
}

struct Fixture
{
    SessionFixture f;
    Fixture()
    {
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.masano = QStringLiteral("1");
        f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
        for (const char *dep : {"MUTFAK", "BAR"})
            setPrinter(QStringLiteral("SALON"), QString::fromLatin1(dep), device(QString::fromLatin1(dep)));
    }
    Database &db() { return f.db(); }
    void exec(const QString &sql) { Query(db(), sql).exec(); }

    // An empty file standing in for the department's printer.
    QString device(const QString &department)
    {
        const QString path = f.dbf.path(department.toLower() + QStringLiteral(".prn"));
        QFile file(path);
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.close();
        return path;
    }
    void setPrinter(const QString &hall, const QString &department, const QString &path)
    {
        Query(db(), QStringLiteral("UPDATE Q_Admin_Details SET PRNT_PATH = :p WHERE hall_name = :h AND DEPARTMENT = :d"))
            .bind(QStringLiteral("p"), path)
            .bind(QStringLiteral("h"), hall)
            .bind(QStringLiteral("d"), department)
            .exec();
    }
    qint64 hold(const QString &madi, double adet, const QString &hall = QStringLiteral("SALON"),
                const QString &masa = QStringLiteral("1"))
    {
        Query q(db(), QStringLiteral("INSERT INTO Q_mars (hall_name, Masa, MADI, adet) VALUES (:h, :m, :madi, :adet) "
                                     "RETURNING BQO_ID"));
        q.bind(QStringLiteral("h"), hall)
            .bind(QStringLiteral("m"), masa)
            .bind(QStringLiteral("madi"), madi)
            .bind(QStringLiteral("adet"), adet)
            .exec();
        return q.next() ? q.key(QStringLiteral("BQO_ID")) : 0;
    }
    void claim(qint64 id, const QString &yaz)
    {
        Query(db(), QStringLiteral("UPDATE Q_mars SET YAZ = :yaz WHERE BQO_ID = :id"))
            .bind(QStringLiteral("yaz"), yaz)
            .bind(QStringLiteral("id"), id)
            .exec();
    }
    QStringList held()
    {
        QStringList names;
        for (const HeldItem &h : readHeldItems(f.s, QStringLiteral("SALON"), QStringLiteral("1")))
            names << h.MADI;
        return names;
    }
    qint64 rows(const QString &where = QStringLiteral("1 = 1"))
    {
        Query q(db(), QStringLiteral("SELECT count(*) AS n FROM Q_mars WHERE ") + where);
        q.exec();
        return q.next() ? q.key(QStringLiteral("n")) : -1;
    }
};

} // namespace

class TestCourseFiring : public QObject
{
    Q_OBJECT

private slots:
    // Through the real printing path: the spool file and the printer get
    // the expected bytes; the hall prints folded, the product as stored.
    void ticketByteForByte()
    {
        QTemporaryDir dir;
        const QString device = dir.filePath(QStringLiteral("lp0"));
        QFile touch(device);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();
        const FireTicketData d{QStringLiteral("BAHÇE"), QStringLiteral("B12"), QStringLiteral("Izgara Köfte"), 1.5};
        const PrintResult r = SpoolPrint(FireTicket(d), QStringLiteral("marsla.txt"), device, dir.path());
        QVERIFY2(r.printed, qPrintable(r.error));
        QCOMPARE(fileContents(dir.filePath(QStringLiteral("marsla.txt"))), expected(QStringLiteral("fire_ticket.prn")));
        QCOMPARE(fileContents(device), expected(QStringLiteral("fire_ticket.prn")));
    }

    void ticketQuantities_data()
    {
        QTest::addColumn<double>("adet");
        QTest::addColumn<QString>("line");
        QTest::newRow("whole") << 2.0 << "Ayran    Adet:..2";
        QTest::newRow("half") << 0.5 << "Ayran    Adet:..0,5";
        QTest::newRow("no thousands point") << 12345.0 << "Ayran    Adet:..12345";
    }

    void ticketQuantities()
    {
        QFETCH(double, adet);
        QFETCH(QString, line);
        QCOMPARE(FireTicket({QStringLiteral("SALON"), QStringLiteral("1"), QStringLiteral("Ayran"), adet}).at(4), line);
    }

    // The item goes to the printer of its group's department in the hall
    // where it is held, and is gone once printed.
    void firedOnTheDepartmentsPrinter()
    {
        Fixture x;
        x.exec(QStringLiteral("INSERT INTO Q_Admin (hall_name) VALUES ('BAHÇE')"));
        x.exec(QStringLiteral("INSERT INTO Q_Admin_Second (GRUP, DEPARTMENT, hall_name, articel_id) "
                              "VALUES ('Izgaralar', 'IZGARA', 'BAHÇE', 1)"));
        x.exec(QStringLiteral("INSERT INTO Q_Admin_Details (hall_name, DEPARTMENT, PRNT_PATH) VALUES ('BAHÇE', 'IZGARA', '')"));
        x.setPrinter(QStringLiteral("BAHÇE"), QStringLiteral("IZGARA"), x.device(QStringLiteral("izgara")));
        x.exec(QStringLiteral("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, URUN) VALUES ('I009', 'Izgara Köfte', 'Izgaralar', 1)"));
        const qint64 id = x.hold(QStringLiteral("Izgara Köfte"), 1.5, QStringLiteral("BAHÇE"), QStringLiteral("B12"));

        QCOMPARE(fireHeldItem(x.f.s, id), FireOutcome::Printed);
        QCOMPARE(fileContents(x.device(QStringLiteral("izgara"))), expected(QStringLiteral("fire_ticket.prn")));
        QCOMPARE(fileContents(x.f.dbf.path(QStringLiteral("marsla.txt"))), expected(QStringLiteral("fire_ticket.prn")));
        QCOMPARE(x.rows(), qint64(0));
        QVERIFY(x.f.prompts.messages.isEmpty());
        // The hall's own MUTFAK printer of SALON got nothing.
        QCOMPARE(fileContents(x.device(QStringLiteral("MUTFAK"))), QByteArray());
    }

    // Three held items, the second fired: only it prints and leaves; the
    // other two stay in their order.
    void onePressFiresOneItem()
    {
        Fixture x;
        x.hold(QStringLiteral("Mercimek Çorbası"), 2);
        const qint64 ayran = x.hold(QStringLiteral("Ayran"), 1);
        x.hold(QStringLiteral("Köfte"), 1);
        x.hold(QStringLiteral("Çay"), 1, QStringLiteral("SALON"), QStringLiteral("2"));
        QCOMPARE(x.held(), (QStringList{"Mercimek Çorbası", "Ayran", "Köfte"}));

        QCOMPARE(fireHeldItem(x.f.s, ayran), FireOutcome::Printed);
        const QByteArray bar = fileContents(x.device(QStringLiteral("BAR")));
        QVERIFY(bar.contains("POS :SALON  Masa: 1\r\n"));
        QVERIFY(bar.contains("Ayran    Adet:..1\r\n"));
        QCOMPARE(fileContents(x.device(QStringLiteral("MUTFAK"))), QByteArray());
        QCOMPARE(x.held(), (QStringList{"Mercimek Çorbası", "Köfte"}));
        QCOMPARE(x.rows(), qint64(3));
    }

    // Without a printer path the item stays held and the person learns
    // which product and department failed.
    void noPrinterPath_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("madi");
        QTest::addColumn<QString>("message");
        QTest::newRow("product not on the menu any more")
            << QString() << "Lahmacun" << "Lahmacun marşlanamadı: ürünün departmanı bulunamadı.";
        QTest::newRow("group without a department in the hall")
            << "DELETE FROM Q_Admin_Second WHERE GRUP = 'Izgaralar'" << "Köfte"
            << "Köfte marşlanamadı: ürünün departmanı bulunamadı.";
        QTest::newRow("department without a printer row")
            << "DELETE FROM Q_Admin_Details WHERE DEPARTMENT = 'MUTFAK'" << "Köfte"
            << "Köfte marşlanamadı: MUTFAK departmanının yazıcısı tanımlı değil.";
        QTest::newRow("printer row without a path")
            << "UPDATE Q_Admin_Details SET PRNT_PATH = '' WHERE DEPARTMENT = 'MUTFAK'" << "Köfte"
            << "Köfte marşlanamadı: MUTFAK departmanının yazıcısı tanımlı değil.";
    }

    void noPrinterPath()
    {
        QFETCH(QString, setup);
        QFETCH(QString, madi);
        QFETCH(QString, message);
        Fixture x;
        if (!setup.isEmpty())
            x.exec(setup);
        const qint64 id = x.hold(madi, 1);
        QCOMPARE(fireHeldItem(x.f.s, id), FireOutcome::NoPrinter);
        QCOMPARE(x.f.prompts.messages, QStringList{message});
        QCOMPARE(x.held(), QStringList{madi});
        QCOMPARE(x.rows(QStringLiteral("YAZ IS NULL")), qint64(1));
        QVERIFY(!QFile::exists(x.f.dbf.path(QStringLiteral("marsla.txt"))));
    }

    // A printer that does not take the ticket: the item stays held, the
    // person is told which printer (its path), the spool file keeps the
    // ticket, and the next press can try again.
    void deviceFails()
    {
        Fixture x;
        x.setPrinter(QStringLiteral("SALON"), QStringLiteral("MUTFAK"), x.f.dbf.path(QStringLiteral("yok/lp0")));
        const qint64 id = x.hold(QStringLiteral("Köfte"), 1);
        QCOMPARE(fireHeldItem(x.f.s, id), FireOutcome::DeviceFailed);
        QCOMPARE(x.f.prompts.messages, QStringList{QStringLiteral("Köfte marşı (MUTFAK) yazdırılamadı: %1 yazıcısına "
                                                                  "ulaşılamıyor  !")
                                                       .arg(x.f.dbf.path(QStringLiteral("yok/lp0")))});
        QCOMPARE(x.held(), QStringList{QStringLiteral("Köfte")});
        QVERIFY(fileContents(x.f.dbf.path(QStringLiteral("marsla.txt"))).contains("Adet:..1"));

        x.setPrinter(QStringLiteral("SALON"), QStringLiteral("MUTFAK"), x.device(QStringLiteral("MUTFAK")));
        QCOMPARE(fireHeldItem(x.f.s, id), FireOutcome::Printed);
        QCOMPARE(x.rows(), qint64(0));
    }

    // An item another terminal is printing is not offered, and a press on
    // it (or on an item already gone) prints nothing. A claim this terminal
    // left behind is its own to fire; one another terminal left more than
    // five minutes ago (it stopped between claiming and printing), or one
    // that is no time a press wrote (an older form of the mark), is any
    // terminal's.
    void claimedElsewhere()
    {
        Fixture x;
        const QDateTime now = Dialect::serverTime(x.db());
        const QString fresh = kitchenClaimMark(QStringLiteral("TERMINAL-9"), now.addSecs(-60));
        const qint64 other = x.hold(QStringLiteral("Köfte"), 1);
        const qint64 mine = x.hold(QStringLiteral("Ayran"), 1);
        const qint64 stale = x.hold(QStringLiteral("Mercimek Çorbası"), 1);
        const qint64 older = x.hold(QStringLiteral("Adana Kebap"), 1);
        const qint64 note = x.hold(QStringLiteral("Çay"), 1);
        x.claim(other, fresh);
        x.claim(mine, kitchenClaimMark(QStringLiteral("TEST-TERMINAL"), now.addSecs(-3600)));
        x.claim(stale, kitchenClaimMark(QStringLiteral("TERMINAL-9"), now.addSecs(-(kStaleClaimMinutes + 1) * 60)));
        x.claim(older, QStringLiteral("@TERMINAL-9"));
        x.claim(note, QStringLiteral("TATLI"));
        QCOMPARE(x.held(), (QStringList{"Ayran", "Mercimek Çorbası", "Adana Kebap", "Çay"}));

        QCOMPARE(fireHeldItem(x.f.s, other), FireOutcome::Gone);
        QCOMPARE(x.f.prompts.messages.size(), 1);
        QCOMPARE(fileContents(x.device(QStringLiteral("MUTFAK"))), QByteArray());
        QCOMPARE(x.rows(QStringLiteral("YAZ = '%1'").arg(fresh)), qint64(1));

        QCOMPARE(fireHeldItem(x.f.s, mine), FireOutcome::Printed);
        QCOMPARE(fireHeldItem(x.f.s, mine), FireOutcome::Gone);
        for (const qint64 id : {stale, older, note})
            QCOMPARE(fireHeldItem(x.f.s, id), FireOutcome::Printed);
        QCOMPARE(x.rows(), qint64(1));
        QCOMPARE(x.held(), QStringList{});
    }

    // The working folder cannot take the spool file (a full disk): the
    // ticket still reaches the kitchen, the item is fired, and the person
    // is told which file in which folder.
    void spoolFileNotSaved()
    {
        Fixture x;
        const QString folder = x.f.dbf.path(QStringLiteral("dolu"));
        x.f.s.devices.spoolDir = folder;
        const qint64 id = x.hold(QStringLiteral("Köfte"), 1);
        QCOMPARE(fireHeldItem(x.f.s, id), FireOutcome::Printed);
        QVERIFY(fileContents(x.device(QStringLiteral("MUTFAK"))).contains("Adet:..1"));
        QCOMPARE(x.f.prompts.messages,
                 QStringList{QStringLiteral("marsla.txt yazdırma dosyası kaydedilemedi (klasör %1; disk dolu olabilir)")
                                 .arg(folder)});
        QCOMPARE(x.rows(), qint64(0));
    }

    // Both terminals press "Marş" on the same item at once: one ticket,
    // and the item is gone.
    void twoTerminalsFireTheSameItem()
    {
        Fixture x;
        const QString roll = x.f.dbf.path(QStringLiteral("bar-roll"));
        QVERIFY(QDir().mkpath(roll));
        x.setPrinter(QStringLiteral("SALON"), QStringLiteral("BAR"), roll);
        const qint64 id = x.hold(QStringLiteral("Ayran"), 1);
        QList<FireOutcome> outcomes(2);
        const test::TerminalRun run
            = test::runTerminals(x.f.dbf, 2, [&](Session &s, int t) { outcomes[t] = fireHeldItem(s, id); });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        QCOMPARE(outcomes.count(FireOutcome::Printed), 1);
        QCOMPARE(outcomes.count(FireOutcome::Gone), 1);
        QCOMPARE(QDir(roll).entryList(QDir::Files).size(), 1);
        QCOMPARE(x.rows(), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestCourseFiring)
#include "tst_course_firing.moc"
