// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// What a hostile cashier types where the bill adjustments ask for a number:
// sixteen digits, 1e308, NaN, infinity, negative amounts, letters, a
// fraction of a cover. Every such entry is refused with a message that says
// why and writes nothing, whether the pad refuses it or, having let it
// through, the operation does. Discounts, service and covers never leave a
// payable below 0, nor one past the largest amount.
#include "adjustment_fixture.h"
#include "domain/servis_auto.h"
#include "mainscreen/complimentary_line.h"
#include "mainscreen/covers.h"
#include "mainscreen/discounts.h"
#include "mainscreen/price_change.h"
#include "mainscreen/refund.h"
#include "mainscreen/service_charge.h"

#include <QtTest>
#include <memory>

using namespace jux;
using namespace jux::test;

namespace {

// The expected message texts. QString::arg fills each %1 and %2 in the data rows, so every
// expectation carries the exact entry that was refused; for kAtMost the limit comes first and the
// entry second.
const QString kNotANumber = QStringLiteral("Girilen Değer Sayı Değil: %1");
const QString kAtMost = QStringLiteral("Girilen Değer En Fazla %1 Olabilir: %2");
const QString kNotNegative = QStringLiteral("Girilen Değer Sıfırdan Küçük Olamaz: %1");
// These two are compared as a task dialog's instruction, not as a message, and they are matched
// exactly, including the trailing space.
const QString kDiscountTooLarge = QStringLiteral("Indirim Tutarı Hatalı ");
const QString kBillTooLarge = QStringLiteral("Hesap Tutarı Çok Büyük ");

// Everything an adjustment may write, as one text per row.
QStringList writtenRows(Database &db)
{
    // Snapshot of every column an adjustment can change. Tests take one before and one after an
    // operation and compare the two lists for equality, which is how "writes nothing" is checked.
    QStringList rows;
    // Only the header of table 1 in SALON is read. The discount, service, cover and line columns
    // sit on that row.
    Query h(db, QStringLiteral("SELECT total, subtotal, manindyuz, indpercent, indtotal, manser, servpercent, kuv_tut, "
                               "harici_kuv_tut, pax, adisyaz FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '1'"));
    h.exec();
    while (h.next()) {
        QStringList values;
        for (const char *c : {"total", "subtotal", "manindyuz", "indpercent", "indtotal", "manser", "servpercent",
                              "kuv_tut", "harici_kuv_tut", "pax", "adisyaz"})
            values << QString::number(h.num(QLatin1String(c)), 'g', 17);
        rows << values.join(u' ');
    }
    // Ordering by QD_ID keeps line order stable between two snapshots. Otherwise the comparison
    // could fail on row order alone.
    Query l(db, QStringLiteral("SELECT QD_ID, bfiyat, adet, total FROM Q_master_detay ORDER BY QD_ID"));
    l.exec();
    while (l.next())
        rows << QStringLiteral("line %1 %2 %3 %4")
                    .arg(l.key(QStringLiteral("QD_ID")))
                    .arg(l.num(QStringLiteral("bfiyat")), 0, 'g', 17)
                    .arg(l.num(QStringLiteral("adet")), 0, 'g', 17)
                    .arg(l.num(QStringLiteral("total")), 0, 'g', 17);
    // The journal counts only by size, so any added entry changes the snapshot.
    rows << QStringLiteral("journal %1").arg(journal(db).size());
    rows << QStringLiteral("markers %1").arg(discountMarkers(db).join(u','));
    return rows;
}

} // namespace

// Drives the bill adjustment click handlers against one fixture database, answering their prompts
// from scripted queues. Each test then checks the outcome, the recorded messages and dialogs, and
// the written columns.
class TestTypedEntries : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionFixture> f;
    // The session asks for every entry through this object. Tests queue answers or typed entries
    // here and read back messages, taskDialogs and told().
    PadPrompts prompts;
    // Supplies the line ids adana and kofte, and is reset before every test.
    AdjustmentTable table;

    Database &db() { return f->db(); }
    WorkingContext &ctx() { return f->s.ctx; }

    // Maps a data row's operation name to its click handler. The price change always acts on the
    // adana line. An unknown name stops the run with qFatal, so a misspelt row cannot pass
    // silently.
    Adjustment run(const QString &operation)
    {
        if (operation == QLatin1String("discount amount"))
            return btn12Click(f->s);
        if (operation == QLatin1String("discount percentage"))
            return btn13Click(f->s);
        if (operation == QLatin1String("service amount"))
            return btn11Click(f->s);
        if (operation == QLatin1String("service percentage"))
            return btn15Click(f->s);
        if (operation == QLatin1String("covers"))
            return kuv_edClick(f->s);
        if (operation == QLatin1String("cover price"))
            return ktpClick(f->s);
        if (operation == QLatin1String("price change"))
            return btn9Click(f->s, table.adana);
        qFatal("no operation %s", qPrintable(operation));
    }

    // Discount and service operations take their entry from the number pad's queues
    // (numberAnswers, numberEntries). Covers, cover price and price change use the pad's queues
    // (passwordAnswers, padEntries). Putting an answer in the wrong queue leaves the operation
    // without it.
    static bool onNumberPad(const QString &operation)
    {
        return operation.startsWith(QLatin1String("discount")) || operation.startsWith(QLatin1String("service"));
    }

private slots:
    void initTestCase()
    {
        // One fixture serves the whole test case; init resets its table before each test.
        f = std::make_unique<SessionFixture>();
        addAdjustmentUsers(db());
        // The link goes both ways: prompts reach the session and the session asks through prompts.
        // It must be in place before any run.
        prompts.session = &f->s;
        f->s.prompts = &prompts;
    }

    void cleanupTestCase() { f.reset(); }

    // Table 1 (lines 155) with a discount of 10 and a service of 5 already
    // on it, so that a discount or service wrongly taken off shows.
    void init()
    {
        table.reset(db());
        setHeader(db(), {{QStringLiteral("manindyuz"), 10}, {QStringLiteral("manser"), 5}});
        exec(db(), QStringLiteral("INSERT INTO Q_disc_bqo (waiter, hall_name, masa) VALUES ('Kasiyer 1', 'SALON', '1')"));
        // The context starts from defaults, then gets hall, table and cashier, because the
        // operations find the bill through it.
        ctx() = WorkingContext{};
        ctx().pos_ed = QStringLiteral("SALON");
        ctx().masano = QStringLiteral("1");
        ctx().cash_ed = QStringLiteral("Kasiyer 1");
        servis_auto(f->s);
        // This assignment resets only the ScriptedPrompts part of the object. The pad's own entry
        // queues and hook are cleared one by one below.
        static_cast<ScriptedPrompts &>(prompts) = ScriptedPrompts{};
        prompts.padEntries.clear();
        prompts.numberEntries.clear();
        prompts.onNumberPad = nullptr;
        // The refresh reloads masadetay. The loop then selects the adana line's row so a price
        // change acts on that line.
        masa_yenile(f->s);
        for (int i = 0; i < ctx().masadetay.size(); ++i)
            if (ctx().masadetay.at(i).QD_ID == table.adana)
                ctx().masadetay_row = i;
    }

    // An answer no column holds reaches the operation as a pad that let it
    // through would hand it over: the operation tells why and writes
    // nothing; in particular it takes no discount or service off.
    void operationRefusesWhatNoColumnHolds_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("told");

        // The largest amount as the amount operations' message shows it.
        const QString amount = QStringLiteral("999.999.999.999,99");
        auto row = [](const QString &operation, const QString &answer, const QString &told) {
            QTest::addRow("%s: %s", qPrintable(operation), qPrintable(answer)) << operation << answer << told;
        };
        // Each of the four amount operations gets the same five refusals.
        for (const char *operation : {"discount amount", "service amount", "cover price", "price change"}) {
            const QString op = QString::fromLatin1(operation);
            row(op, "1e308", kNotANumber.arg("1e308"));
            row(op, "NaN", kNotANumber.arg("NaN"));
            row(op, "-inf", kNotANumber.arg("-inf"));
            // Sixteen nines is a number but exceeds the largest amount, so it expects the limit
            // message. 1e308, NaN and -inf expect the not-a-number one.
            row(op, "9999999999999999", kAtMost.arg(amount, "9999999999999999"));
            row(op, "on iki", kNotANumber.arg("on iki"));
        }
        // Negative amounts are listed only for the discount amount and the cover price.
        row("discount amount", "-5", kNotNegative.arg("-5"));
        row("cover price", "-25", kNotNegative.arg("-25"));
        for (const char *operation : {"discount percentage", "service percentage"}) {
            const QString op = QString::fromLatin1(operation);
            row(op, "inf", kNotANumber.arg("inf"));
            // 1e3 equals 1000, within the 1.000 limit, yet exponent notation is expected to be
            // refused as not a number. 1000.001 is just past the limit.
            row(op, "1e3", kNotANumber.arg("1e3"));
            row(op, "1000.001", kAtMost.arg("1.000", "1000.001"));
            row(op, "-10", kNotNegative.arg("-10"));
        }
        // Covers have their own limit of 9.999, must be whole numbers, and must be at least 1.
        row("covers", "99999999999999", kAtMost.arg("9.999", "99999999999999"));
        row("covers", "2.5", QStringLiteral("Girilen Değer Tam Sayı Değil: 2.5"));
        row("covers", "NaN", kNotANumber.arg("NaN"));
        row("covers", "-3", QStringLiteral("Girilen Değer En Az 1 Olabilir: -3"));
    }

    void operationRefusesWhatNoColumnHolds()
    {
        QFETCH(QString, operation);
        QFETCH(QString, answer);
        QFETCH(QString, told);
        const QStringList before = writtenRows(db());
        (onNumberPad(operation) ? prompts.numberAnswers : prompts.passwordAnswers) << answer;
        QCOMPARE(run(operation), Adjustment::None);
        QCOMPARE(prompts.messages, QStringList{told});
        QVERIFY(prompts.taskDialogs.isEmpty());
        QCOMPARE(writtenRows(db()), before);
    }

    // On the real pads the same entries never leave the pad: it says why
    // and stays open, and the number typed after them is the one the
    // operation gets.
    void padSaysWhyAndTakesTheNextNumber_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("told");  // messages, then warnings' instructions
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("value");

        // Ten digits pass the number pad but are refused as a discount. The expectation is the
        // warning's instruction, then 15 is taken.
        QTest::newRow("discount amount: ten digits")
            << "discount amount" << QStringList{"9999999999", "15"} << QStringList{kDiscountTooLarge}
            << "manindyuz" << 15.0;
        // Typed key by key: N, a and N are each refused as the pad shows them after its 0, giving
        // three messages. 2 and 0 then make 20.
        QTest::newRow("discount amount: NaN on the keyboard")
            << "discount amount" << QStringList{"NaN20"}
            << QStringList{kNotANumber.arg("0N"), kNotANumber.arg("0a"), kNotANumber.arg("0N")} << "manindyuz" << 20.0;
        QTest::newRow("service percentage: ten digits")
            << "service percentage" << QStringList{"9999999999", "10"}
            << QStringList{kAtMost.arg("1.000", "9999999999")} << "servpercent" << 10.0;
        // Two refusals, then 4 is written to pax.
        QTest::newRow("covers: fourteen digits, a half")
            << "covers" << QStringList{"99999999999999", "2.5", "4"}
            << QStringList{kAtMost.arg("9.999", "99999999999999"), QStringLiteral("Girilen Değer Tam Sayı Değil: 2.5")}
            << "pax" << 4.0;
        // A decimal comma is accepted: "12,5" is written as 12.5.
        QTest::newRow("cover price: 1e308, inf")
            << "cover price" << QStringList{"1e308", "inf", "12,5"}
            << QStringList{kNotANumber.arg("1e308"), kNotANumber.arg("inf")} << "harici_kuv_tut" << 12.5;
        // The pad's own limit for a price is 50.000, so 50001 is refused as well as sixteen
        // digits.
        QTest::newRow("price change: past the pad's limit, sixteen digits")
            << "price change" << QStringList{"50001", "9999999999999999", "12"}
            << QStringList{kAtMost.arg("50.000", "50001"), kAtMost.arg("50.000", "9999999999999999")} << "bfiyat"
            << 12.0;
    }

    void padSaysWhyAndTakesTheNextNumber()
    {
        QFETCH(QString, operation);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, told);
        QFETCH(QString, column);
        QFETCH(double, value);
        (onNumberPad(operation) ? prompts.numberEntries : prompts.padEntries) << typed;
        QCOMPARE(run(operation), Adjustment::Applied);
        QCOMPARE(prompts.told(), told);
        // The price lives on the line, so it is read there; every other column is read from the
        // header.
        if (column == QLatin1String("bfiyat"))
            QCOMPARE(line(db(), table.adana).bfiyat, value);
        else
            QCOMPARE(numberOf(column), value);
    }

    // Nothing but refused entries and then Escape: the pad answers "0".
    // Nothing of the refused entries is written; what "0" means is the
    // operation's: the covers and the price change write nothing, while
    // the discount, service and cover price pads' "0" takes the discount,
    // service or cover price off, as their Close does.
    void padLeftWithEscape_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Adjustment>("outcome");
        QTest::addColumn<QString>("column"); // set to 0 by the "0"
        // Each row types one refused entry and nothing more, so the pad is left with Escape.
        QTest::newRow("covers") << "covers" << "1e308" << Adjustment::None << "";
        QTest::newRow("price change") << "price change" << "9999999999999999" << Adjustment::None << "";
        QTest::newRow("cover price") << "cover price" << "NaN" << Adjustment::Applied << "harici_kuv_tut";
        // The discount's "0" is reported as Removed, not Applied.
        QTest::newRow("discount amount") << "discount amount" << "9999999999" << Adjustment::Removed << "manindyuz";
        QTest::newRow("service percentage") << "service percentage" << "99999" << Adjustment::Applied << "servpercent";
    }

    void padLeftWithEscape()
    {
        QFETCH(QString, operation);
        QFETCH(QString, typed);
        QFETCH(Adjustment, outcome);
        QFETCH(QString, column);
        // The cover price and service percentage start at 10, so their being set to 0 shows.
        setHeader(db(), {{QStringLiteral("harici_kuv_tut"), 10}, {QStringLiteral("servpercent"), 10}});
        const QStringList before = writtenRows(db());
        (onNumberPad(operation) ? prompts.numberEntries : prompts.padEntries) << QStringList{typed};
        QCOMPARE(run(operation), outcome);
        // Exactly one entry is told: the single refusal.
        QCOMPARE(prompts.told().size(), 1);
        if (column.isEmpty())
            QCOMPARE(writtenRows(db()), before);
        else
            QCOMPARE(numberOf(column), 0.0);
    }

    // A discount, service or covers change that would leave the payable
    // below 0 is refused with the number pad's warning, and one that would
    // leave it past the largest amount with its own; nothing is written.
    void payableLeftOutOfRange_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("instruction");

        // Lines 155; with the discount of 10 and service of 5 the payable is 150.
        QTest::newRow("a percentage on top of the amount discount")
            << "UPDATE Q_master_table SET manindyuz = 100" << "discount percentage" << "50" << kDiscountTooLarge;
        // 200 is more than the 155 of lines.
        QTest::newRow("an amount past a stale panel's payable")
            << "" << "discount amount" << "200" << kDiscountTooLarge;
        // 155 + 50 − 180 = 25 is payable. Taking the service off leaves 155 − 180 = −25.
        QTest::newRow("the service taken off under a large discount")
            << "UPDATE Q_master_table SET manser = 50, manindyuz = 180" << "service amount" << "0" << kDiscountTooLarge;
        QTest::newRow("the service percentage taken off under a large discount")
            << "UPDATE Q_master_table SET manser = 0, servpercent = 20, manindyuz = 180" << "service percentage" << "0"
            << kDiscountTooLarge;
        // 155 + 20 − 170 = 5 matches the subtotal set. One cover at 10 gives 155 + 10 − 170 = −5.
        QTest::newRow("fewer covers under a large discount")
            << "UPDATE Q_Admin SET kuverfiyat = 10; "
               "UPDATE Q_master_table SET kuv_tut = 20, manser = 0, manindyuz = 170, subtotal = 5"
            << "covers" << "1" << kDiscountTooLarge;
        // Without a cover price the payable is 155 − 170 = −15.
        QTest::newRow("no cover price under a large discount")
            << "UPDATE Q_master_table SET harici_kuv_tut = 10, kuv_tut = 20, manser = 0, manindyuz = 170"
            << "cover price" << "0" << kDiscountTooLarge;
        QTest::newRow("a price change under a large discount")
            << "UPDATE Q_master_table SET manser = 0, manindyuz = 150" << "price change" << "1" << kDiscountTooLarge;
        QTest::newRow("covers at the largest cover price")
            << "UPDATE Q_Admin SET kuverfiyat = 999999999999" << "covers" << "9999" << kBillTooLarge;
        QTest::newRow("a cover price that multiplies past the largest amount")
            << "" << "cover price" << "999999999999" << kBillTooLarge;
        // A 1000% service on a bill of about 1e11 adds about 1e12, past the largest amount.
        QTest::newRow("a service percentage of a very large bill")
            << "UPDATE Q_master_detay SET total = 99999999999 WHERE ReceteAdi = 'Köfte'" << "service percentage" << "1000"
            << kBillTooLarge;
    }

    void payableLeftOutOfRange()
    {
        QFETCH(QString, setup);
        QFETCH(QString, operation);
        QFETCH(QString, answer);
        QFETCH(QString, instruction);
        // Splitting on "; " lets one setup run two statements; an empty setup runs none.
        for (const QString &sql : setup.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            exec(db(), sql);
        const QStringList before = writtenRows(db());
        (onNumberPad(operation) ? prompts.numberAnswers : prompts.passwordAnswers) << answer;
        QCOMPARE(run(operation), Adjustment::None);
        // These refusals come as one task dialog and no message.
        QCOMPARE(prompts.messages, QStringList{});
        QCOMPARE(prompts.taskDialogs.size(), 1);
        const TaskDialog &d = prompts.taskDialogs.constFirst();
        QCOMPARE(d.title, QStringLiteral("D I K K A T"));
        QCOMPARE(d.instruction, instruction);
        // The dialog's content and expanded text depend on which of the two warnings it is.
        if (instruction == kDiscountTooLarge) {
            QCOMPARE(d.content, QStringLiteral("İndirim Tutarı Hatalı"));
            QCOMPARE(d.expandedText, QStringLiteral("İndirim Tutarı Hatalı Odugu İçin İşlem İptal Edilecek"));
        } else {
            QCOMPARE(d.content, QStringLiteral("Hesap Tutarı En Fazla 999.999.999.999,99 Olabilir"));
        }
        // The warning waits for the person.
        QCOMPARE(d.timeoutMs, 0);
        QCOMPARE(writtenRows(db()), before);
    }

    // A line taken off the bill under an amount discount that the rest no
    // longer carries is refused with the discount's own warning: the bill
    // stays as it was, payable by every close, instead of going below 0.
    void lineTakenOffUnderLargeDiscount_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<double>("discount");
        QTest::addColumn<bool>("refused");
        // Lines 155 (Köfte 135); the discount is what the 20 left must carry.
        QTest::newRow("refund past the discount") << "refund" << 100.0 << true;
        QTest::newRow("complimentary past the discount") << "complimentary" << 100.0 << true;
        QTest::newRow("refund the rest carries") << "refund" << 20.0 << false;
        QTest::newRow("complimentary the rest carries") << "complimentary" << 20.0 << false;
    }

    void lineTakenOffUnderLargeDiscount()
    {
        QFETCH(QString, operation);
        QFETCH(double, discount);
        QFETCH(bool, refused);
        // After Köfte's 135 goes, 20 is left. A discount of 100 would leave −80 and is refused; a
        // discount of 20 leaves exactly 0 and goes through.
        exec(db(), QStringLiteral("UPDATE Q_master_table SET manser = 0, manindyuz = %1").arg(discount));
        // The header changed after init, so the service and the bill are recomputed and the Köfte
        // row selected again.
        servis_auto(f->s);
        masa_yenile(f->s);
        for (int i = 0; i < ctx().masadetay.size(); ++i)
            if (ctx().masadetay.at(i).QD_ID == table.kofte)
                ctx().masadetay_row = i;
        const QStringList before = writtenRows(db());
        bool applied = false;
        if (operation == QLatin1String("refund")) {
            applied = btnIadeClick(f->s).outcome == RefundOutcome::Refunded;
        } else {
            // The complimentary line asks through the password prompt; it is answered "1".
            prompts.passwordAnswers << QStringLiteral("1");
            applied = btnurunikramClick(f->s, table.kofte) == Adjustment::Applied;
        }
        QCOMPARE(applied, !refused);
        if (refused) {
            QCOMPARE(prompts.taskDialogs.size(), 1);
            QCOMPARE(prompts.taskDialogs.constFirst().instruction, kDiscountTooLarge);
            QCOMPARE(writtenRows(db()), before);
        } else {
            // Subtotals are compared in whole cents via qRound64, so floating-point residue cannot
            // fail the check.
            QCOMPARE(qRound64(numberOf(QStringLiteral("subtotal")) * 100), qRound64((20 - discount) * 100));
        }
    }

    // Within the range the same operations go through.
    void payableWithinRange_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("subtotal");
        // With the service 0, a discount of 155 takes the 155 of lines to 0.
        QTest::newRow("a discount down to 0") << "UPDATE Q_master_table SET manser = 0" << "discount amount" << "155"
                                              << 0.0;
        // 155 − 77.49 − 77.50 (50% of 155) = 0.01.
        QTest::newRow("a percentage on top leaving a cent")
            << "UPDATE Q_master_table SET manser = 0, manindyuz = 77.49" << "discount percentage" << "50" << 0.01;
        // 155 − 10 = 145 once the service of 5 is off.
        QTest::newRow("the service taken off") << "" << "service amount" << "0" << 145.0;
        // Four covers at 7.5 add 30: 155 − 10 + 5 + 30 = 180.
        QTest::newRow("covers at a price") << "UPDATE Q_Admin SET kuverfiyat = 7.5" << "covers" << "4" << 180.0;
    }

    void payableWithinRange()
    {
        QFETCH(QString, setup);
        QFETCH(QString, operation);
        QFETCH(QString, answer);
        QFETCH(double, subtotal);
        if (!setup.isEmpty())
            exec(db(), setup);
        (onNumberPad(operation) ? prompts.numberAnswers : prompts.passwordAnswers) << answer;
        QVERIFY(run(operation) != Adjustment::None);
        QVERIFY(prompts.taskDialogs.isEmpty());
        QCOMPARE(qRound64(numberOf(QStringLiteral("subtotal")) * 100), qRound64(subtotal * 100));
    }

private:
    // Reads one header column of table 1. The name is pasted into the SQL, so only the test's own
    // column names may be passed.
    double numberOf(const QString &column)
    {
        Query q(db(), QStringLiteral("SELECT %1 AS v FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '1'")
                          .arg(column));
        q.exec().next();
        return q.num(QStringLiteral("v"));
    }
};

// Creates the application and runs every private slot; the data functions feed their matching
// tests.
QTEST_MAIN(TestTypedEntries)
#include "tst_typed_entries.moc"
