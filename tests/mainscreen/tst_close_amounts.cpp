// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// One amount from the bill to the books: bills with discounts by
// percentage and by amount, 33.333 %, a 12.5 % service with covers, a
// refund and a complimentary line, each printed and then closed every way
// a bill is closed. The printed bill's total is what the register's
// receipt is paid with, and what the cash book, the customer ledger and the
// bill register book, to the cent; the receipt's items less its discount
// add up to it.
#include "core/db/query.h"
#include "core/text/cents.h"
#include "domain/servis_auto.h"
#include "domain/table_load.h"
#include "mainscreen/bill_command.h"
#include "mainscreen/complimentary_line.h"
#include "mainscreen/covers.h"
#include "mainscreen/discounts.h"
#include "mainscreen/refund.h"
#include "mainscreen/service_charge.h"
#include "support/bill_data.h"
#include "support/billed_table.h"
#include "support/closes.h"
#include "support/fiscal_clock.h"
#include "support/open_tables.h"
#include "support/printer_files.h"
#include "support/printout.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");

// An adjustment as the staff make it on the main screen, with what they type.
struct Step
{
    enum Kind { PercentOff, AmountOff, ServicePercent, Covers, Refund, Complimentary } kind;
    QString typed;   // the number typed; for a refund or a complimentary line the line's place
};

struct AmountCase
{
    const char *name;
    QList<TestLine> lines;
    double kuverfiyat = 0;   // the hall's cover price
    QList<Step> steps;
    qint64 payable = 0;      // cents, as the bill prints it
};

const TestLine kSoup{QStringLiteral("C001"), QStringLiteral("Mercimek Çorbası"), 1, 60};
const TestLine kKebab{QStringLiteral("I001"), QStringLiteral("Adana Kebap"), 1, 260};
const TestLine kAyran{QStringLiteral("D001"), QStringLiteral("Ayran"), 2, 50, 0, QStringLiteral("Garson 1"),
                      QStringLiteral("BAR")};
const TestLine kKofte{QStringLiteral("I002"), QStringLiteral("Köfte"), 1, 124.68};

const QList<AmountCase> &amountCases()
{
    const QList<TestLine> evening = {kSoup, kKebab, kAyran};   // 370
    static const QList<AmountCase> cases = {
        {"10 % off", evening, 0, {{Step::PercentOff, "10"}}, 33300},
        {"12,35 off", evening, 0, {{Step::AmountOff, "12.35"}}, 35765},
        {"10 % and 12,35 off", evening, 0, {{Step::PercentOff, "10"}, {Step::AmountOff, "12.35"}}, 32065},
        // 123.3321 off.
        {"33.333 % off", evening, 0, {{Step::PercentOff, "33.333"}}, 24667},
        // 124.68 + 15.585 + 7.77 = 148.035, in either order.
        {"a cover of 7.77 and 12.5 % service", {kKofte}, 7.77,
         {{Step::Covers, "1"}, {Step::ServicePercent, "12.5"}}, 14804},
        {"12.5 % service and a cover of 7.77", {kKofte}, 7.77,
         {{Step::ServicePercent, "12.5"}, {Step::Covers, "1"}}, 14804},
        // 370 - 123.33 + 46.25 + 15.54.
        {"33.333 % off, 12.5 % service, two covers", evening, 7.77,
         {{Step::Covers, "2"}, {Step::PercentOff, "33.333"}, {Step::ServicePercent, "12.5"}}, 30846},
        // One ayran back: 345, 114.99885 off.
        {"a refund after 33.333 % off", evening, 0, {{Step::PercentOff, "33.333"}, {Step::Refund, "2"}}, 23000},
        // The ayran on the house: 124.68 + 15.585.
        {"a complimentary line and 12.5 % service", {kKofte, kAyran}, 0,
         {{Step::ServicePercent, "12.5"}, {Step::Complimentary, "1"}}, 14027},
    };
    return cases;
}

// The printed amount "1.234,56" in cents.
qint64 printedCents(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u'.').replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? cents(v) : -1;
}

// The receipt's payments a close hands over for a bill of `payable` cents.
QStringList expectedPayments(const QString &kind, qint64 payable)
{
    const auto entry = [](const char *type, qint64 c) { return paymentEntry(QLatin1String(type), c / 100.0); };
    if (kind == QLatin1String("Ikram"))
        return {entry("IKRAM", 0)};
    if (kind == QStringLiteral("Ödenmez"))
        return {entry("ODENMEZ", 0)};
    if (kind.endsWith(QLatin1String("kart")))
        return {entry("KREDI KARTI", payable)};
    if (kind.endsWith(QStringLiteral("bölünmüş")))
        return {entry("KREDI KARTI", payable - 10000), entry("NAKIT", 10000)};
    return {entry("NAKIT", payable)};
}

} // namespace

class TestCloseAmounts : public QObject
{
    Q_OBJECT

private slots:
    void billToBooks_data();
    void billToBooks();
};

void TestCloseAmounts::billToBooks_data()
{
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<QString>("kind");
    for (int i = 0; i < amountCases().size(); ++i) {
        for (const QString &kind : closeKinds())
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(amountCases().at(i).name), kind)))
                << i << kind;
    }
}

void TestCloseAmounts::billToBooks()
{
    QFETCH(int, caseIndex);
    QFETCH(QString, kind);
    const AmountCase &c = amountCases().at(caseIndex);

    SessionFixture f;
    Database &db = f.db();
    FiscalRegisterClock clock(QDateTime(QDate(2026, 12, 12), QTime(21, 0)), db);
    Session &s = f.s;
    ScriptedPrompts &p = f.prompts;
    s.clock = &clock;
    configureRegister(db);
    const QString printer = printerFile(f.dbf, QStringLiteral("adisyon.prn"));
    setHallValue(db, QStringLiteral("which_port"), printer);
    setHallValue(db, QStringLiteral("kuverfiyat"), c.kuverfiyat);

    // The order as order entry leaves it: lines sent, totals worked out.
    const double sum = insertLines(db, kHall, QStringLiteral("1"), c.lines, 0);
    setBillHeader(db, BillHeader{.pax = 1, .total = sum, .subtotal = sum});
    s.ctx.pos_ed = kHall;
    s.ctx.masano = QStringLiteral("1");
    s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
    s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
    servis_auto(s);

    for (const Step &step : c.steps) {
        masa_yenile(s);
        switch (step.kind) {
        case Step::PercentOff:
            p.numberAnswers << step.typed;
            QCOMPARE(int(btn13Click(s)), int(Adjustment::Applied));
            break;
        case Step::AmountOff:
            p.numberAnswers << step.typed;
            QCOMPARE(int(btn12Click(s)), int(Adjustment::Applied));
            break;
        case Step::ServicePercent:
            p.numberAnswers << step.typed;
            QCOMPARE(int(btn15Click(s)), int(Adjustment::Applied));
            break;
        case Step::Covers:
            p.passwordAnswers << step.typed;
            QCOMPARE(int(kuv_edClick(s)), int(Adjustment::Applied));
            break;
        case Step::Refund:
            // One of the line, no note, no waste.
            s.ctx.masadetay_row = step.typed.toInt();
            p.passwordAnswers << QStringLiteral("1");
            p.taskAnswers << 101 << 101;
            QCOMPARE(int(btnIadeClick(s).outcome), int(RefundOutcome::Refunded));
            break;
        case Step::Complimentary:
            p.passwordAnswers << QStringLiteral("1");
            QCOMPARE(int(btnurunikramClick(s, s.ctx.masadetay.at(step.typed.toInt()).QD_ID)), int(Adjustment::Applied));
            break;
        }
    }

    masa_yenile(s);
    QCOMPARE(int(btnFisClick(s).outcome), int(BillOutcome::Printed));
    const QStringList bill = printoutLines(printer);
    const auto total = std::find_if(bill.begin(), bill.end(),
                                    [](const QString &l) { return l.startsWith(QLatin1String("GENEL TOPLAM")); });
    QVERIFY(total != bill.end());
    const qint64 printed = printedCents(total->section(u':', 1));
    QCOMPARE(printed, c.payable);

    masa_yenile(s);
    const qint64 adisyon = s.ctx.adi_ed;
    p.messages.clear();
    p.taskDialogs.clear();
    const CloseResult r = closeBy(kind)(s);
    QCOMPARE(toldBy(p), QStringList{});
    QCOMPARE(int(r.outcome), int(CloseOutcome::Closed));
    // One receipt, printed once.
    QCOMPARE(clock.printedBills, QList<qint64>{adisyon});

    const BillMoney m = billMoney(db, adisyon);
    const QStringList payments = expectedPayments(kind, printed);
    QCOMPARE(m.receipt, payments);
    QCOMPARE(m.register_, payments);
    QCOMPARE(m.ledger, payments);
    const bool takings = kind != QLatin1String("Ikram") && kind != QStringLiteral("Ödenmez");
    QCOMPARE(m.kasa, takings ? payments : QStringList{});
    QCOMPARE(m.paid, takings ? printed : 0);
    // What the register adds up is what the bill said.
    QCOMPARE(m.itemsLessDiscount, printed);
    QCOMPARE(receiptAndBooksDiffer(db, adisyon), QString());
}

QTEST_GUILESS_MAIN(TestCloseAmounts)
#include "tst_close_amounts.moc"
