// JUX_DB_TEST: runs on PostgreSQL; an SQLite database serves one terminal.
// The receipt is the record, with terminals and a register working at the
// same moment on one server: a register's late answer meets every other
// close, a close meets every change of the table from a second terminal,
// and a register question stays open while another terminal closes. For
// every bill closed, one receipt printed, and its payment types and
// amounts are the cash book's and the bill register's, to the cent.
#include "core/db/dialect.h"
#include "core/db/query.h"
#include "domain/table_load.h"
#include "mainscreen/discounts.h"
#include "mainscreen/line_transfer.h"
#include "mainscreen/refund.h"
#include "mainscreen/table_commands.h"
#include "orders/add_line.h"
#include "orders/price_lookup.h"
#include "support/billed_table.h"
#include "support/closes.h"
#include "support/terminals.h"

#include <QtTest>
#include <barrier>
#include <chrono>
#include <mutex>
#include <thread>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");
constexpr int kTables = 20;

QString closedTable(int n)
{
    return QStringLiteral("C%1").arg(n);
}

QString partnerTable(int n)
{
    return QStringLiteral("P%1").arg(n);
}

// A moment's pause that puts the other terminal's step before, inside or
// after this one's, table by table.
void stagger(int n, int step = 1500)
{
    std::this_thread::sleep_for(std::chrono::microseconds((n % 5) * step));
}

// What went wrong on a terminal, kept so that it goes on meeting the other
// terminal table by table.
struct Failures
{
    void add(const QString &table, const std::exception &e)
    {
        std::lock_guard<std::mutex> g(lock);
        texts << table + QStringLiteral(": ") + QString::fromStdString(e.what());
    }
    std::mutex lock;
    QStringList texts;
};

// One terminal's turn at table n: the table on its panel after `prepare`,
// then, together with the other terminal, `close`. What fails is kept, and
// the other terminal is met all the same.
CloseOutcome closeWithTheOther(Session &s, int n, std::barrier<> &start, Failures &failures, const Close &close,
                               const std::function<void()> &prepare = {})
{
    CloseOutcome outcome = CloseOutcome::NoTable;
    try {
        s.ctx.masano = closedTable(n);
        if (prepare)
            prepare();
        masa_yenile(s);
    } catch (const std::exception &e) {
        failures.add(closedTable(n), e);
    }
    start.arrive_and_wait();
    try {
        outcome = close(s).outcome;
    } catch (const std::exception &e) {
        failures.add(closedTable(n), e);
    }
    return outcome;
}

// Which bills the registers printed, counted over every register.
struct PrintedReceipts
{
    void add(const QList<qint64> &bills)
    {
        std::lock_guard<std::mutex> g(lock);
        for (qint64 b : bills)
            ++times[b];
    }
    std::mutex lock;
    QHash<qint64, int> times;
};

// The terminal that settles what the race left: every table still open
// gets its bill printed again and is closed with "Nakit", which must book.
struct Settler
{
    explicit Settler(SessionFixture &f) : f(f), clock(QDateTime(QDate(2026, 12, 12), QTime(23, 0)), f.db())
    {
        s.data = &f.db();
        s.clock = &clock;
        s.prompts = &prompts;
        s.devices.spoolDir = f.dbf.dir();
        s.ctx.pos_ed = kHall;
        s.ctx.cash_ed = QStringLiteral("Kasiyer 9");
        s.ctx.lblpcadi = QStringLiteral("SETTLING-TERMINAL");
    }

    // Empty when the table is closed now.
    QString close(const QString &table)
    {
        s.ctx.masano = table;
        masa_yenile(s);
        if (s.ctx.masadetay.isEmpty())
            return QString();
        billTable(f.db(), kHall, table);
        masa_yenile(s);
        const CloseOutcome o = btn1Click(s, QStringLiteral("NAKIT")).outcome;
        if (o == CloseOutcome::Closed)
            return QString();
        return QStringLiteral("%1: settling close outcome %2, told %3").arg(table).arg(int(o)).arg(toldBy(prompts).join(u'|'));
    }

    SessionFixture &f;
    FiscalRegisterClock clock;
    ScriptedPrompts prompts;
    Session s;
};

// Every bill closed has one printed receipt and its books stand on it; no
// bill is left open and no closed table holds a line. (A line added to a
// table just freed starts a bill of its own, closed as well.)
QStringList booksAgainstReceipts(Database &db, const PrintedReceipts &printed)
{
    QStringList problems;
    Query q(db, QStringLiteral("SELECT DISTINCT adisyon FROM Q_adisyon WHERE coalesce(islem, '') <> '' "
                               "AND islem <> :transfer ORDER BY adisyon"));
    q.bind(QStringLiteral("transfer"), kTransferIslem).exec();
    int closed = 0;
    while (q.next()) {
        ++closed;
        const qint64 bill = q.key(QStringLiteral("adisyon"));
        if (printed.times.value(bill) != 1)
            problems << QStringLiteral("bill %1: %2 receipts printed").arg(bill).arg(printed.times.value(bill));
        const QString differs = receiptAndBooksDiffer(db, bill);
        if (!differs.isEmpty())
            problems << differs;
    }
    if (closed < kTables)
        problems << QStringLiteral("%1 bills closed, at least %2 expected").arg(closed).arg(kTables);
    const qint64 open = countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE coalesce(islem, '') = ''"));
    if (open != 0)
        problems << QStringLiteral("%1 bills left open").arg(open);
    const qint64 lines = countOf(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE masa LIKE 'C%'"));
    if (lines != 0)
        problems << QStringLiteral("%1 lines left on the closed tables").arg(lines);
    for (auto it = printed.times.cbegin(); it != printed.times.cend(); ++it) {
        if (it.value() > 1)
            problems << QStringLiteral("bill %1: printed %2 times").arg(it.key()).arg(it.value());
    }
    return problems;
}

// The closed tables' bills, billed and printed, each with a partner table
// to move lines to and from.
void openTables(SessionFixture &f)
{
    Database &db = f.db();
    configureRegister(db);
    for (int n = 0; n < kTables; ++n) {
        occupyTable(db, kHall, closedTable(n), 3);
        billTable(db, kHall, closedTable(n));
        occupyTable(db, kHall, partnerTable(n), 1);
    }
}

} // namespace

class TestMoneyPathConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (DbFixture::engineUnderTest() == Engine::Sqlite)
            QSKIP("one terminal per SQLite database: there is no second terminal at the same moment");
    }
    void lateAnswerThenEveryOtherClose_data();
    void lateAnswerThenEveryOtherClose();
    void closeAgainstEveryChange_data();
    void closeAgainstEveryChange();
    void questionOpenWhileAnotherTerminalCloses();
};

void TestMoneyPathConcurrency::lateAnswerThenEveryOtherClose_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : closeKinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

// "Nakit" hands over a receipt the register does not answer in time; on
// half the tables its terminal then stops, its claim running out. The
// register answers late, at the moment the next close, of every kind,
// runs. That close withdraws the receipt before the answer, or stands on
// the printed one when it is the same receipt, or is refused naming it; a
// refused table is then closed by the receipt's own close.
void TestMoneyPathConcurrency::lateAnswerThenEveryOtherClose()
{
    QFETCH(QString, kind);
    SessionFixture f;
    openTables(f);
    const bool sameReceipt = kind == QLatin1String("Nakit") || kind == QLatin1String("Hesap Al")
        || kind == QStringLiteral("Hızlı Hesap");

    PrintedReceipts printed;
    Failures failures;
    QList<CloseOutcome> outcomes;
    // Table by table, the register's late answer and the next close start
    // together, and both are over before the next table.
    std::barrier raceStart(2);
    std::barrier raceEnd(2);
    const TerminalRun run = runTerminals(f.dbf, 2, [&](Session &s, int t) {
        if (t == 0) {
            // The register, answering late.
            for (int n = 0; n < kTables; ++n) {
                raceStart.arrive_and_wait();
                stagger(n);
                try {
                    QList<qint64> bills;
                    for (const fiscal::AnsweredReceipt &r : fiscal::answerPending(s.db()))
                        bills << r.adsno;
                    printed.add(bills);
                } catch (const std::exception &e) {
                    failures.add(closedTable(n), e);
                }
                raceEnd.arrive_and_wait();
            }
            return;
        }
        FiscalRegisterClock clock(QDateTime(QDate(2026, 12, 12), QTime(20, 0)), s.db());
        s.clock = &clock;
        s.ctx.pos_ed = kHall;
        s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        for (int n = 0; n < kTables; ++n) {
            const auto leftWaiting = [&] {
                masa_yenile(s);
                clock.answerAtWait = 0;
                if (btn1Click(s, QStringLiteral("NAKIT")).outcome != CloseOutcome::RegisterRefused)
                    throw std::runtime_error("the first close was not left waiting for the register");
                if (n % 2 == 0) {
                    // The terminal stopped: its claim is left behind and runs out.
                    Query(s.db(), QStringLiteral("UPDATE Q_master_table SET odeme_clnum = 'STOPPED-TERMINAL', "
                                                 "odeme_zaman = :z WHERE hall_name = :hall AND Masa = :masa"))
                        .bind(QStringLiteral("z"), Dialect::serverTime(s.db()).addSecs(-60 * (kCloseClaimMinutes + 1)))
                        .bind(QStringLiteral("hall"), kHall)
                        .bind(QStringLiteral("masa"), closedTable(n))
                        .exec();
                }
                clock.answerAtWait = 1;
            };
            outcomes << closeWithTheOther(s, n, raceStart, failures, closeBy(kind), leftWaiting);
            raceEnd.arrive_and_wait();
        }
        printed.add(clock.printedBills);
    });
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
    QVERIFY2(failures.texts.isEmpty(), qPrintable(failures.texts.join(u'\n')));

    int refused = 0;
    for (int n = 0; n < kTables; ++n) {
        const CloseOutcome o = outcomes.at(n);
        if (o == CloseOutcome::ReceiptDiffers && !sameReceipt)
            ++refused;
        else
            QVERIFY2(o == CloseOutcome::Closed, qPrintable(QStringLiteral("%1: outcome %2").arg(closedTable(n)).arg(int(o))));
    }
    qInfo("%s: %d of %d closes found the late cash receipt printed and were refused", qPrintable(kind), refused, kTables);

    Settler settler(f);
    for (int n = 0; n < kTables; ++n) {
        const QString problem = settler.close(closedTable(n));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    printed.add(settler.clock.printedBills);
    const QStringList problems = booksAgainstReceipts(f.db(), printed);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestMoneyPathConcurrency::closeAgainstEveryChange_data()
{
    QTest::addColumn<QString>("change");
    for (const char *c : {"add", "refund", "discount", "line transfer out", "line transfer in", "customer choice"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

// "Nakit" on one terminal and a change of the same table on another, at
// the same moment, table by table. The change lands before the close
// begins (the close asks for a new bill), while it checks (it is refused as
// changed), or after the receipt went to the register (the change is
// refused: the bill is being paid). Whatever stays open is printed again
// and closed.
void TestMoneyPathConcurrency::closeAgainstEveryChange()
{
    QFETCH(QString, change);
    SessionFixture f;
    openTables(f);
    Database &db = f.db();
    setHallValue(db, QStringLiteral("auto_cust_ind"), 1);
    Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, aktif, auto_ind) "
                             "VALUES ('C0002', 'Deniz', 'Firma', 1, 10)"))
        .exec();

    PrintedReceipts printed;
    Failures failures;
    QList<CloseOutcome> outcomes;
    QStringList changeRefusals;
    std::barrier raceStart(2);
    const TerminalRun run = runTerminals(f.dbf, 2, [&](Session &s, int t) {
        s.ctx.pos_ed = kHall;
        s.ctx.cash_ed = QStringLiteral("Kasiyer %1").arg(t);
        if (t == 0) {
            FiscalRegisterClock clock(QDateTime(QDate(2026, 12, 12), QTime(20, 0)), s.db());
            s.clock = &clock;
            for (int n = 0; n < kTables; ++n)
                outcomes << closeWithTheOther(s, n, raceStart, failures, closeBy(QStringLiteral("Nakit")));
            printed.add(clock.printedBills);
            return;
        }
        auto &p = static_cast<ScriptedPrompts &>(*s.prompts);
        s.ctx.aktif_garson = QStringLiteral("Garson 1");
        AddLineRequest add;
        add.grup = QStringLiteral("Izgaralar");
        add.urun = QStringLiteral("Köfte");
        add.fiy = lookupPrice(s.db(), kHall, add.grup, add.urun, QStringLiteral("0"))->fiy;
        add.quantity = QStringLiteral("1");
        p.onCustomerPicker = [&s] { s.ctx.cari_ed = QStringLiteral("Deniz"); };
        for (int n = 0; n < kTables; ++n) {
            // The line moved is the soup (one of it), out of the table or in
            // from its partner.
            const bool inward = change == QLatin1String("line transfer in");
            const QString from = inward ? partnerTable(n) : closedTable(n);
            qint64 soup = 0;
            try {
                s.ctx.masano = from;
                masa_yenile(s);
                soup = s.ctx.masadetay.value(0).QD_ID;
                s.ctx.masano = closedTable(n);
                masa_yenile(s);
            } catch (const std::exception &e) {
                failures.add(closedTable(n), e);
            }
            p.passwordAnswers.clear();
            p.numberAnswers.clear();
            p.taskAnswers.clear();
            p.messages.clear();
            p.taskDialogs.clear();
            raceStart.arrive_and_wait();
            stagger(n);
            try {
                if (change == QLatin1String("add")) {
                    OptionsState options;
                    btnBtnEkleClick(s, add, options, {});
                } else if (change == QLatin1String("refund")) {
                    p.passwordAnswers << QStringLiteral("1");
                    p.taskAnswers << 101 << 101;
                    btnIadeClick(s);
                } else if (change == QLatin1String("discount")) {
                    p.numberAnswers << QStringLiteral("10");
                    btn13Click(s);
                } else if (change.startsWith(QLatin1String("line transfer"))) {
                    s.ctx.edtpos = kHall;
                    s.ctx.edtumasa = from;
                    s.ctx.edturun = soup;
                    s.ctx.masano = inward ? closedTable(n) : partnerTable(n);
                    p.taskAnswers << 100;
                    uruntransfer(s);
                } else {
                    AdvGlowButton18Click(s);
                }
            } catch (const DbError &e) {
                changeRefusals << e.message();
                continue;
            } catch (const std::exception &e) {
                failures.add(closedTable(n), e);
            }
            changeRefusals << toldBy(p);
        }
    });
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
    QVERIFY2(failures.texts.isEmpty(), qPrintable(failures.texts.join(u'\n')));

    // The close took the table, or was told why not; a change was refused
    // only as the bill being paid.
    int closedFirst = 0;
    for (int n = 0; n < kTables; ++n) {
        const CloseOutcome o = outcomes.at(n);
        QVERIFY2(o == CloseOutcome::Closed || o == CloseOutcome::ChangedMeanwhile || o == CloseOutcome::NotPrinted,
                 qPrintable(QStringLiteral("%1: outcome %2").arg(closedTable(n)).arg(int(o))));
        closedFirst += o == CloseOutcome::Closed ? 1 : 0;
    }
    int beingPaid = 0;
    for (const QString &told : changeRefusals) {
        if (told.endsWith(QStringLiteral("hesap kapanana kadar masada değişiklik yapılamaz  !")))
            ++beingPaid;
    }
    qInfo("%s: %d of %d tables closed in the race, %d changes refused as being paid", qPrintable(change), closedFirst,
          kTables, beingPaid);

    Settler settler(f);
    for (int n = 0; n < kTables; ++n) {
        const QString problem = settler.close(closedTable(n));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    printed.add(settler.clock.printedBills);
    const QStringList problems = booksAgainstReceipts(db, printed);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// Two terminals close the same table at the same moment, each with the
// register's limit question and the buyer's tax number. One of them is
// slow to answer, and while its question is open whatever claim it holds on
// the table runs out. Whoever hands over first closes the table; the other
// hands nothing over, whenever it answers.
void TestMoneyPathConcurrency::questionOpenWhileAnotherTerminalCloses()
{
    // Prompts whose register question stays open a while.
    struct SlowPrompts : ScriptedPrompts
    {
        int taskDialog(const TaskDialog &d) override
        {
            if (whileOpen)
                whileOpen();
            stagger(table, 4000);
            return ScriptedPrompts::taskDialog(d);
        }
        int table = 0;
        std::function<void()> whileOpen;
    };

    SessionFixture f;
    openTables(f);
    Query(f.db(), QStringLiteral("UPDATE Q_Yazarkasa SET \"limit\" = 100")).exec();
    Query(f.db(), QStringLiteral("UPDATE Q_admin_c SET sorusure = 0")).exec();

    PrintedReceipts printed;
    Failures failures;
    QList<QList<CloseOutcome>> outcomes(2);
    std::barrier raceStart(2);
    const TerminalRun run = runTerminals(f.dbf, 2, [&](Session &s, int t) {
        FiscalRegisterClock clock(QDateTime(QDate(2026, 12, 12), QTime(20, 0)), s.db());
        SlowPrompts prompts;
        s.clock = &clock;
        s.prompts = &prompts;
        s.ctx.pos_ed = kHall;
        s.ctx.cash_ed = QStringLiteral("Kasiyer %1").arg(t);
        if (t == 0) {
            prompts.whileOpen = [&s] {
                Query(s.db(), QStringLiteral("UPDATE Q_master_table SET odeme_zaman = :z "
                                             "WHERE hall_name = :hall AND Masa = :masa AND odeme_clnum = :me"))
                    .bind(QStringLiteral("z"), Dialect::serverTime(s.db()).addSecs(-60 * (kCloseClaimMinutes + 1)))
                    .bind(QStringLiteral("hall"), kHall)
                    .bind(QStringLiteral("masa"), s.ctx.masano)
                    .bind(QStringLiteral("me"), s.ctx.lblpcadi)
                    .exec();
            };
        }
        const Close close = closeBy(t == 0 ? QStringLiteral("Nakit") : QStringLiteral("Hızlı Hesap kart"));
        for (int n = 0; n < kTables; ++n) {
            prompts.table = t == 0 ? n : 0;
            prompts.inputAnswers.clear();
            prompts.inputAnswers << QStringLiteral("1234567890");
            outcomes[t] << closeWithTheOther(s, n, raceStart, failures, close);
        }
        printed.add(clock.printedBills);
    });
    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
    QVERIFY2(failures.texts.isEmpty(), qPrintable(failures.texts.join(u'\n')));

    int slowClosed = 0;
    for (int n = 0; n < kTables; ++n) {
        int closed = 0;
        for (int t = 0; t < 2; ++t) {
            const CloseOutcome o = outcomes.at(t).at(n);
            if (o == CloseOutcome::Closed)
                ++closed;
            else
                QVERIFY2(o == CloseOutcome::BeingPaid || o == CloseOutcome::AlreadyClosed,
                         qPrintable(QStringLiteral("%1, terminal %2: outcome %3").arg(closedTable(n)).arg(t).arg(int(o))));
        }
        QVERIFY2(closed == 1, qPrintable(closedTable(n)));
        slowClosed += outcomes.at(0).at(n) == CloseOutcome::Closed ? 1 : 0;
    }
    qInfo("the terminal slow to answer closed %d of %d tables", slowClosed, kTables);
    const QStringList problems = booksAgainstReceipts(f.db(), printed);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestMoneyPathConcurrency)
#include "tst_money_path_concurrency.moc"
