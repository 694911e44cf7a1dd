// The PostgreSQL server goes away for three seconds while two terminals add
// lines and send them to the kitchen, then comes back. The server is one of
// this test's own (another folder and port): stopping the cluster that the
// other tests share would fail them.
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/text/code_page.h"
#include "domain/table_load.h"
#include "mainscreen/kitchen_send.h"
#include "orders/add_line.h"
#include "orders/price_lookup.h"
#include "support/test_data_dir.h"
#include "widgets/bound_query_model.h"
#include "support/db_fixture.h"
#include "support/scripted_prompts.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace jux;
using jux::test::DbFixture;
using jux::test::ScriptedPrompts;

namespace {

const QString kHall = QStringLiteral("SALON");

// A PostgreSQL cluster of this test's own, started and stopped by the
// project's script.
class PrivateCluster
{
public:
    PrivateCluster()
    {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/juxpos-outage-XXXXXX"));
        dir.setAutoRemove(false); // the script's stop removes it
        m_dir = dir.path();
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        // Durable: what a terminal was told is committed must survive the
        // server's crash, or no count afterwards could add up.
        m_started = script({QStringLiteral("start"), m_dir, QString::number(m_port), QStringLiteral("durable")});
    }
    ~PrivateCluster() { script({QStringLiteral("stop"), m_dir}); }

    bool started() const { return m_started; }
    bool halt() { return script({QStringLiteral("halt"), m_dir}); }
    bool resume() { return script({QStringLiteral("resume"), m_dir, QString::number(m_port)}); }

    ConnectionTarget admin() const
    {
        ConnectionTarget t;
        t.engine = Engine::Postgres;
        t.host = QStringLiteral("127.0.0.1");
        t.port = m_port;
        t.database = QStringLiteral("postgres");
        return t;
    }

private:
    static bool script(const QStringList &args)
    {
        return QProcess::execute(QStringLiteral("bash"),
                                 QStringList{testDataDir() + QStringLiteral("/../scripts/pg-cluster.sh")} + args)
            == 0;
    }

    QString m_dir;
    int m_port = 0;
    bool m_started = false;
};

// One terminal: its own connection, session, working folder and table.
struct Terminal
{
    Terminal(Database &db, const QString &id, const QString &masa, const QString &spoolDir)
        : db(db), clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)))
    {
        s.data = &db;
        s.prompts = &prompts;
        s.clock = &clock;
        s.devices.spoolDir = spoolDir;
        s.ctx.pos_ed = kHall;
        s.ctx.masano = masa;
        s.ctx.aktif_garson = QStringLiteral("Garson 1");
        s.ctx.lblpcadi = id;
    }

    Database &db;
    ScriptedPrompts prompts;
    SetClock clock;
    Session s;
    AddLineRequest request;
    QStringList notes;        // every note an add was tried with
    int addsAfter = 0;        // adds and sends that worked after the server came back
    int sendsAfter = 0;
    QStringList refusals;     // what the person was told when an operation was refused
};

} // namespace

class TestOutage : public QObject
{
    Q_OBJECT

private slots:
    void serverStoppedWhileTwoTerminalsWork()
    {
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/postgresql/15/bin/pg_ctl")))
            QSKIP("PostgreSQL 15 is not installed");
        PrivateCluster cluster;
        QVERIFY(cluster.started());
        DbFixture dbf(QStringLiteral("minimal"), cluster.admin());
        Database &first = dbf.db();
        std::unique_ptr<Database> second = dbf.openSecond();

        // Folder printers keep every ticket they were given.
        const QString mutfak = dbf.path(QStringLiteral("mutfak"));
        const QString bar = dbf.path(QStringLiteral("bar"));
        for (const QString &d : {mutfak, bar, dbf.path(QStringLiteral("KASA-1")), dbf.path(QStringLiteral("KASA-2"))})
            QVERIFY(QDir().mkpath(d));
        for (const auto &[department, path] : {std::pair{QStringLiteral("MUTFAK"), mutfak}, std::pair{QStringLiteral("BAR"), bar}})
            Query(first, QStringLiteral("UPDATE Q_Admin_Details SET PRNT_PATH = :p WHERE DEPARTMENT = :d"))
                .bind(QStringLiteral("p"), path)
                .bind(QStringLiteral("d"), department)
                .exec();

        Terminal a(first, QStringLiteral("KASA-1"), QStringLiteral("1"), dbf.path(QStringLiteral("KASA-1")));
        Terminal b(*second, QStringLiteral("KASA-2"), QStringLiteral("2"), dbf.path(QStringLiteral("KASA-2")));
        const QList<Terminal *> terminals{&a, &b};
        for (Terminal *t : terminals) {
            AddLineRequest &r = t->request;
            r.grup = QStringLiteral("Izgaralar");
            r.urun = QStringLiteral("Adana Kebap");
            r.quantity = QStringLiteral("1");
            r.fiy = lookupPrice(t->db, kHall, r.grup, r.urun, QStringLiteral("0"))->fiy;
            r.header = entryHeaderValues(readTableHeader(t->db, kHall, t->s.ctx.masano), t->s.ctx.aktif_garson,
                                         QTime(12, 0));
            r.tarih = QDate(2026, 12, 12);
        }

        // 0: running, 1: stopped, 2: back.
        QAtomicInt phase = 0;
        bool halted = false, resumed = false;
        std::unique_ptr<QThread> outage(QThread::create([&] {
            QThread::msleep(500);
            halted = cluster.halt();
            phase = 1;
            QThread::msleep(3000);
            resumed = cluster.resume();
            phase = 2;
        }));
        outage->start();

        const QString serverNamed = QStringLiteral("%1:%2").arg(cluster.admin().host).arg(cluster.admin().port);
        int serial = 0;
        const QDeadlineTimer deadline(40000);
        while (!deadline.hasExpired()) {
            const bool back = phase.loadAcquire() == 2;
            if (back && a.addsAfter >= 2 && b.addsAfter >= 2 && a.sendsAfter >= 2 && b.sendsAfter >= 2)
                break;
            for (Terminal *t : terminals) {
                const QString note = t->s.ctx.lblpcadi + QStringLiteral("-%1").arg(++serial, 4, 10, QLatin1Char('0'));
                t->notes << note;
                OptionsState options;
                options.pnldeger = note;
                options.mmo1 = note;
                try {
                    const AddOutcome o = btnBtnEkleClick(t->s, t->request, options, {}).outcome;
                    QCOMPARE(o, AddOutcome::Added);
                    t->addsAfter += back;
                } catch (const DbError &e) {
                    t->refusals << e.message();
                }
                try {
                    btnGonderClick(t->s);
                    t->sendsAfter += back;
                } catch (const DbError &e) {
                    t->refusals << e.message();
                }
            }
            QThread::msleep(50);
        }
        QVERIFY(outage->wait(30000));
        QVERIFY(halted);
        QVERIFY(resumed);
        QVERIFY2(a.addsAfter >= 2 && b.addsAfter >= 2 && a.sendsAfter >= 2 && b.sendsAfter >= 2,
                 "both terminals work again without a restart");

        for (Terminal *t : terminals) {
            // The outage was met, and told in the person's words.
            QVERIFY(!t->refusals.isEmpty());
            for (const QString &m : std::as_const(t->refusals)) {
                QVERIFY2(m.contains(serverNamed) && m.contains(dbf.target().database), qPrintable(m));
                QVERIFY2(!m.contains(QStringLiteral("SELECT")) && !m.contains(QStringLiteral("UPDATE"))
                             && !m.contains(QStringLiteral("INSERT")),
                         qPrintable(m));
            }
            QVERIFY(t->db.reconnects() >= 1);
            // What the kitchen still waits for goes out now.
            btnGonderClick(t->s);
            QVERIFY(!t->db.hasDeferred());
        }

        // Every add happened whole or not at all.
        for (Terminal *t : terminals) {
            const QString masa = t->s.ctx.masano;
            Query lines(first, QStringLiteral("SELECT count(*) AS n, coalesce(sum(total), 0) AS s, "
                                              "count(DISTINCT ozellik) AS d FROM Q_master_detay WHERE masa = :m"));
            lines.bind(QStringLiteral("m"), masa).exec().next();
            Query journal(first, QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE masa = :m AND sebep = 'Ekle'"));
            journal.bind(QStringLiteral("m"), masa).exec().next();
            const TableHeader h = readTableHeader(first, kHall, masa);
            QVERIFY(lines.integer(QStringLiteral("n")) > 0);
            QCOMPARE(lines.integer(QStringLiteral("d")), lines.integer(QStringLiteral("n")));
            QCOMPARE(journal.integer(QStringLiteral("n")), lines.integer(QStringLiteral("n")));
            QCOMPARE(h.total, lines.num(QStringLiteral("s")));
            QCOMPARE(h.subtotal, lines.num(QStringLiteral("s")));
        }
        Query queue(first, QStringLiteral("SELECT count(*) AS n FROM Q_master_delete"));
        queue.exec().next();
        QCOMPARE(queue.integer(QStringLiteral("n")), 0);

        // Each line reached the kitchen once.
        QHash<QString, int> printed;
        static const QRegularExpression noteLine(QStringLiteral("^\\+ (KASA-\\d-\\d{4})$"));
        for (const QString &folder : {mutfak, bar}) {
            QDirIterator it(folder, QDir::Files);
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                for (const QString &line : fromPrinterBytes(f.readAll()).split(QStringLiteral("\r\n"))) {
                    const QRegularExpressionMatch m = noteLine.match(line);
                    if (m.hasMatch())
                        ++printed[m.captured(1)];
                }
            }
        }
        Query added(first, QStringLiteral("SELECT ozellik FROM Q_master_detay ORDER BY QD_ID"));
        added.exec();
        int lineCount = 0;
        while (added.next()) {
            const QString note = added.text(QStringLiteral("ozellik"));
            QVERIFY2(printed.value(note) == 1,
                     qPrintable(QStringLiteral("%1 printed %2 times").arg(note).arg(printed.value(note))));
            ++lineCount;
        }
        QCOMPARE(printed.size(), lineCount);
        QVERIFY(lineCount < a.notes.size() + b.notes.size()); // some adds were refused
    }

    // A terminal idle in a back-office window while the server stops and
    // starts again: the window's first read after that finds the old,
    // broken connection, opens it again and reads once more, so the list
    // is shown instead of an error and an empty grid. A read made while
    // the server is away says so and reads nothing.
    void gridReadAfterServerStopAndStart()
    {
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/postgresql/15/bin/pg_ctl")))
            QSKIP("PostgreSQL 15 is not installed");
        PrivateCluster cluster;
        QVERIFY(cluster.started());
        DbFixture dbf(QStringLiteral("minimal"), cluster.admin());
        Database &db = dbf.db();
        BoundQueryModel halls(db);
        halls.setStatement(QStringLiteral("SELECT hall_name FROM Q_Admin WHERE takeaway = :t ORDER BY hall_name"),
                           {{QStringLiteral("t"), 0}});
        halls.select();
        const int shown = halls.rowCount();
        QVERIFY(shown > 0);

        QVERIFY(cluster.halt());
        QVERIFY_THROWS_EXCEPTION(DbError, halls.select());
        QVERIFY(cluster.resume());
        halls.select();
        QCOMPARE(halls.rowCount(), shown);
        QCOMPARE(db.reconnects(), 1);

        // Stopped and started while nothing ran: the first read is the
        // one that meets the broken connection.
        QVERIFY(cluster.halt());
        QVERIFY(cluster.resume());
        halls.select();
        QCOMPARE(halls.rowCount(), shown);
        QCOMPARE(db.reconnects(), 2);
    }
};

QTEST_GUILESS_MAIN(TestOutage)
#include "tst_outage.moc"
