// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// "iade": taking back part or all of a sent line, its refund ticket, note,
// waste, journal and official-bill rows, and the cancellation of a table
// the refund leaves empty. Two terminals refunding one line at once.
#include "adjustment_fixture.h"
#include "kitchen_queue_fixture.h"
#include "open_table_rows.h"
#include "domain/table_load.h"
#include "mainscreen/refund.h"
#include "support/terminals.h"

#include <QtTest>
#include <latch>
#include <memory>

using namespace jux;
using namespace jux::test;

// Registers RefundOutcome so it can be a QFETCH column in nothingWritten_data.
Q_DECLARE_METATYPE(jux::RefundOutcome)

namespace jux {
// Found through argument-dependent lookup when a QCOMPARE of two outcomes fails. The enum value
// indexes the array, so the names must stay in the enum's order; the string is made with qstrdup
// because QtTest frees it with delete[].
char *toString(RefundOutcome o)
{
    static const char *names[] = {"None", "Refused", "Refunded", "TableCancelled"};
    return qstrdup(names[int(o)]);
}
} // namespace jux

namespace {

const QString kAdana = QStringLiteral("Adana Kebap");
const QString kCay = QStringLiteral("Çay");

// One row count for each table a refund can write to; the defaulted == compares all six at once,
// so a row added or removed in any of them fails the check.
struct Counts
{
    qint64 lines = 0, queue = 0, ma = 0, journal = 0, waste = 0, moves = 0;
    bool operator==(const Counts &) const = default;
};

Counts counts(Database &db)
{
    // The initialiser follows the field order: detail lines, print queue, official bill rows,
    // journal, waste, stock moves.
    return {count(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")),
            count(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_delete")),
            count(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay_MA")),
            count(db, QStringLiteral("SELECT count(*) AS n FROM Q_bugs")),
            count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Items_zayi")),
            count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov"))};
}

// Shown by QCOMPARE when two Counts differ, so the failing table can be seen.
char *toString(const Counts &c)
{
    return qstrdup(qPrintable(QStringLiteral("lines %1 queue %2 MA %3 journal %4 waste %5 moves %6")
                                  .arg(c.lines).arg(c.queue).arg(c.ma).arg(c.journal).arg(c.waste).arg(c.moves)));
}

// The real password pad, and a hook that runs while a task dialog would be
// open (another terminal at work meanwhile).
class RefundPrompts : public PadPrompts
{
public:
    // Called before the dialog is answered, so a test can change the database the way another
    // terminal would while the question is on screen.
    std::function<void()> onTaskDialog;

    int taskDialog(const TaskDialog &dialog) override
    {
        if (onTaskDialog)
            onTaskDialog();
        return PadPrompts::taskDialog(dialog);
    }
};

} // namespace

// One SessionFixture serves every test function; init() rewrites the rows and settings that each
// one relies on.
class TestRefund : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionFixture> f;
    // Installed as the session's prompts in initTestCase; it lives as long as the test object, so
    // its recorded and scripted state has to be reset in init().
    RefundPrompts prompts;
    qint64 adana = 0;   // 3 x 260, cost 330, line id 7
    qint64 cay = 0;     // 1 x 15, cost 3, line id 8
    QString mutfak, bar;

    Database &db() { return f->db(); }
    WorkingContext &ctx() { return f->s.ctx; }

    // The column name goes into the SQL text and the value is bound; only the SALON hall is
    // changed.
    void setHall(const QString &column, int value)
    {
        Query(db(), QStringLiteral("UPDATE Q_Admin SET %1 = :v WHERE hall_name = 'SALON'").arg(column))
            .bind(QStringLiteral("v"), value)
            .exec();
    }

    // No WHERE clause: every terminal row gets the value.
    void setTerminal(const QString &column, int value)
    {
        Query(db(), QStringLiteral("UPDATE Q_admin_c SET %1 = :v").arg(column)).bind(QStringLiteral("v"), value).exec();
    }

    // The panel with the table loaded and `qdId` picked.
    void pick(qint64 qdId)
    {
        // Reloads the table into the context; the loop then selects the row whose QD_ID matches,
        // and if none matches masadetay_row keeps whatever it held before.
        masa_yenile(f->s);
        for (int i = 0; i < ctx().masadetay.size(); ++i)
            if (ctx().masadetay.at(i).QD_ID == qdId)
                ctx().masadetay_row = i;
    }

    double header(const QString &column)
    {
        // Reads one numeric column of the header for table 1 in SALON.
        return numberOf(db(), QStringLiteral("SELECT %1 AS v FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '1'")
                                  .arg(column));
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<SessionFixture>();
        // The pad and the session point at each other, so prompts raised during a refund are
        // answered by this object.
        prompts.session = &f->s;
        f->s.prompts = &prompts;
        // Kitchen and bar printers write to files, so tickets can be read back with printoutLines.
        mutfak = printerFile(f->dbf, QStringLiteral("mutfak.prn"));
        bar = printerFile(f->dbf, QStringLiteral("bar.prn"));
        setPrinter(db(), QStringLiteral("MUTFAK"), mutfak);
        setPrinter(db(), QStringLiteral("BAR"), bar);
    }

    void cleanupTestCase() { f.reset(); }

    void init()
    {
        // Clears every table a refund writes to, so each test starts with only the two lines
        // placed below.
        for (const char *table : {"Q_master_detay", "Q_master_delete", "Q_master_detay_MA", "Q_bugs", "Q_Items_zayi",
                                  "Q_Items_mov", "Q_mars", "Q_disc_bqo"})
            exec(db(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        // Hall switches off by default: refund right asked first, printing at once, ad hoc tables.
        exec(db(), QStringLiteral("UPDATE Q_Admin SET ask_back = 0, auto_print = 0, masaac = 0"));
        // Terminal switches off by default: the refund note, the waste question and its timeout
        // (noteAndWaste sets 5000 and expects it as the dialog's timeoutMs).
        exec(db(), QStringLiteral("UPDATE Q_admin_c SET iadenot = 0, zayi = 0, sorusure = 0"));
        // BGNSAT 0 is the "no limit" case in dailyLimitGivenBack.
        exec(db(), QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = 0"));
        // Truncated so a test only finds the tickets it printed itself.
        for (const QString &path : {mutfak, bar})
            QFile(path).open(QIODevice::WriteOnly | QIODevice::Truncate);
        adana = placeLine(db(), {.kodu = QStringLiteral("I001"), .adi = kAdana, .adet = 3, .bfiyat = 260, .mal = 330,
                                 .sil = 7});
        // Çay goes to the BAR department, so its refund ticket lands in the bar file.
        cay = placeLine(db(), {.kodu = QStringLiteral("D002"), .adi = kCay, .adet = 1, .bfiyat = 15, .mal = 3, .sil = 8,
                               .department = QStringLiteral("BAR"), .categori = QStringLiteral("İçecek")});
        // 795 is 3 × 260 for Adana plus 15 for Çay; Adsno 12 is a bill number already taken and
        // adisyaz 1 a printed bill.
        setTable(db(), QStringLiteral("SALON"), QStringLiteral("1"),
                 {{QStringLiteral("waiter"), QStringLiteral("Garson 1")}, {QStringLiteral("total"), 795.0},
                  {QStringLiteral("subtotal"), 795.0}, {QStringLiteral("Adsno"), 12.0}, {QStringLiteral("adisyaz"), 1},
                  {QStringLiteral("pax"), 2.0}, {QStringLiteral("servtotal"), 0.0}, {QStringLiteral("ma_baslik"), 0}});
        ctx() = WorkingContext{};
        ctx().pos_ed = QStringLiteral("SALON");
        ctx().masano = QStringLiteral("1");
        ctx().cash_ed = QStringLiteral("Kasiyer 1");
        ctx().lblpcadi = QStringLiteral("TEST-TERMINAL");
        // Resets only the ScriptedPrompts base of the pad object; the lines below clear the pad's
        // queued entries and the hooks, onTaskDialog being RefundPrompts' own member.
        static_cast<ScriptedPrompts &>(prompts) = ScriptedPrompts{};
        prompts.padEntries.clear();
        prompts.onNumberPad = nullptr;
        prompts.onTaskDialog = nullptr;
    }

    // 2 of a line of 3: the line keeps 1 with a third of its cost, the
    // header loses 520, the kitchen gets the refund ticket, the official
    // bill keeps the quantity and the journal the amount.
    void partOfALine()
    {
        pick(adana);
        // With the hall not asking for the refund right, the single pad answer (code 601) is the
        // quantity to refund.
        prompts.passwordAnswers << QStringLiteral("2");
        const RefundResult r = btnIadeClick(f->s);
        QCOMPARE(r.outcome, RefundOutcome::Refunded);
        QCOMPARE(r.quantity, 2.0);
        // 2 × 260 = 520.
        QCOMPARE(r.amount, 520.0);
        QCOMPARE(prompts.passwordCodes, QList<int>{601});
        QVERIFY(prompts.taskDialogs.isEmpty());

        const Line l = line(db(), adana);
        QCOMPARE(l.adet, 1.0);
        QCOMPARE(l.total, 260.0);
        // Cost 330 over 3 is 110 a unit, so the one left keeps 110.
        QCOMPARE(numberOf(db(), QStringLiteral("SELECT mal AS v FROM Q_master_detay WHERE sil = 7")), 110.0);
        // 795 − 520 = 275.
        QCOMPARE(header(QStringLiteral("total")), 275.0);
        QCOMPARE(header(QStringLiteral("subtotal")), 275.0);
        // Cleared so the bill has to be printed again, like the "unprinted" refusal in the payment
        // opener.
        QCOMPARE(header(QStringLiteral("adisyaz")), 0.0);

        Query ma(db(), QStringLiteral("SELECT * FROM Q_master_detay_MA"));
        ma.exec();
        QVERIFY(ma.next());
        QCOMPARE(ma.text(QStringLiteral("hall_name")), QStringLiteral("SALON"));
        QCOMPARE(ma.text(QStringLiteral("masa")), QStringLiteral("1"));
        QCOMPARE(ma.text(QStringLiteral("ReceteKodu")), QStringLiteral("I001"));
        QCOMPARE(ma.text(QStringLiteral("ReceteAdi")), kAdana);
        QCOMPARE(ma.num(QStringLiteral("adet")), 2.0);
        QCOMPARE(ma.num(QStringLiteral("total")), 520.0);
        QVERIFY(!ma.next());

        const QList<JournalRow> rows = journal(db());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].sebep, QStringLiteral("Iade"));
        QCOMPARE(rows[0].URUN_ADI, kAdana);
        QCOMPARE(rows[0].ADET, 2.0);
        QCOMPARE(rows[0].total, 520.0);
        QCOMPARE(rows[0].adisyon, 12.0);
        QCOMPARE(rows[0].garson, QStringLiteral("Kasiyer 1"));
        QCOMPARE(rows[0].username, QStringLiteral("Kasiyer 1"));
        // The journal keeps the header total from before the refund, 795.
        QCOMPARE(rows[0].deta, QStringLiteral("Önceki Tutar: 795  "));
        QCOMPARE(rows[0].item_trans, QString());
        QCOMPARE(rows[0].GUN, QDate(2026, 12, 12));
        QCOMPARE(rows[0].ZAMAN, QStringLiteral("12:00:00"));

        // The refund ticket went out and its row left the queue.
        QVERIFY(r.send && r.send->refundsPrinted == QStringList{QStringLiteral("MUTFAK")});
        QVERIFY(printoutLines(mutfak).contains(QStringLiteral("       I A D E / CANCEL   ")));
        // The ticket line is the product name padded with dots to 32 characters, then the
        // quantity.
        QVERIFY(printoutLines(mutfak).contains(kAdana.leftJustified(32, u'.') + QStringLiteral("    2")));
        // The queue row made for the ticket is removed once the ticket has printed.
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_delete")), qint64(0));
        // The panel shows the table as it is now.
        QCOMPARE(ctx().masahar.total, 275.0);
    }

    // A line of 1 in a hall that asks nothing goes without a prompt; a
    // refund of the whole quantity deletes the line.
    void aWholeLineWithoutAPrompt()
    {
        pick(cay);
        // No answer is scripted: a line of 1 is refunded whole without the quantity pad.
        const RefundResult r = btnIadeClick(f->s);
        QCOMPARE(r.outcome, RefundOutcome::Refunded);
        QVERIFY(prompts.passwordCodes.isEmpty());
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE sil = 8")), qint64(0));
        // 795 − 15 = 780.
        QCOMPARE(header(QStringLiteral("total")), 780.0);
        // Searched as "Cay": the ticket is matched without the Ç.
        QVERIFY(printoutLines(bar).join(u'\n').contains(QStringLiteral("Cay")));
        // A bill number was taken: no cancellation is offered.
        QVERIFY(prompts.taskDialogs.isEmpty());
    }

    // Where the hall asks for it, the refund right comes first (the pad
    // switches to the quantity); the journal names the one who gave it.
    void behindTheRefundRight()
    {
        setHall(QStringLiteral("ask_back"), 1);
        pick(adana);
        // The pad takes the codes first and then, after switching, the quantity; the last entry,
        // 1, leaves 3 − 1 = 2.
        prompts.padEntries << QStringList{QStringLiteral("2222"), QStringLiteral("9999"), QStringLiteral("1")};
        QCOMPARE(btnIadeClick(f->s).outcome, RefundOutcome::Refunded);
        QCOMPARE(prompts.passwordCodes, QList<int>{600});
        QCOMPARE(line(db(), adana).adet, 2.0);
        const JournalRow row = journal(db()).constFirst();
        // garson names the one whose code allowed the refund and username the cashier at the
        // terminal.
        QCOMPARE(row.garson, QStringLiteral("Yönetici"));
        QCOMPARE(row.username, QStringLiteral("Kasiyer 1"));
    }

    // Stops and refusals write nothing. The answers here reach the refund
    // as they are, as from a pad that let them through: the refund checks
    // them itself.
    void nothingWritten_data()
    {
        QTest::addColumn<QString>("answer");      // the quantity typed
        QTest::addColumn<QString>("setup");       // a statement run before
        QTest::addColumn<QString>("instruction"); // the dialog shown, empty for none
        QTest::addColumn<QString>("message");     // the message shown, empty for none
        QTest::addColumn<RefundOutcome>("outcome");

        const QString none;
        // A closed pad answers "0" and ends in None, not Refused.
        QTest::newRow("pad closed") << "0" << none << none << none << RefundOutcome::None;
        // 4 is more than the 3 on the line, so a task dialog refuses it.
        QTest::newRow("more than the line") << "4" << none << "Girilen Miktar Hatalı" << none << RefundOutcome::Refused;
        // Numbers past what a quantity can be, and texts that are no plain
        // number, are refused before anything is worked out from them.
        QTest::newRow("sixteen digits") << "9999999999999999" << none << none
                                        << "Girilen Değer En Fazla 999.999,999 Olabilir: 9999999999999999"
                                        << RefundOutcome::Refused;
        QTest::newRow("1e308") << "1e308" << none << none << "Girilen Değer Sayı Değil: 1e308" << RefundOutcome::Refused;
        QTest::newRow("NaN") << "NaN" << none << none << "Girilen Değer Sayı Değil: NaN" << RefundOutcome::Refused;
        QTest::newRow("inf") << "inf" << none << none << "Girilen Değer Sayı Değil: inf" << RefundOutcome::Refused;
        QTest::newRow("negative") << "-2" << none << none << "Girilen Değer Sıfırdan Büyük Olmalı: -2"
                                  << RefundOutcome::Refused;
        // Refused as not above zero, with the same message as -2.
        QTest::newRow("less than a thousandth") << "0.0004" << none << none
                                                << "Girilen Değer Sıfırdan Büyük Olmalı: 0.0004" << RefundOutcome::Refused;
        QTest::newRow("letters") << "iki" << none << none << "Girilen Değer Sayı Değil: iki" << RefundOutcome::Refused;
        // A queue row with gndr 'gonder' for sil 7 makes the line count as not yet sent.
        QTest::newRow("not yet sent")
            << "1" << "INSERT INTO Q_master_delete (sil, gndr, hall_name, masa, ReceteAdi, adet) VALUES (7, 'gonder', "
                      "'SALON', '1', 'Adana Kebap', 3)"
            << "Silinmesi Gereken Ürün iade Olamaz" << none << RefundOutcome::Refused;
        // 700 is below the line's 780, and the refund stops without a word.
        QTest::newRow("header total below the line's")
            << "1" << "UPDATE Q_master_table SET total = 700 WHERE Masa = '1'" << none << none << RefundOutcome::None;
        QTest::newRow("negative line") << "1" << "UPDATE Q_master_detay SET total = -780 WHERE sil = 7" << none << none
                                       << RefundOutcome::None;
    }

    void nothingWritten()
    {
        QFETCH(QString, answer);
        QFETCH(QString, setup);
        QFETCH(QString, instruction);
        QFETCH(QString, message);
        QFETCH(RefundOutcome, outcome);
        // Run before pick(), so the panel loads the changed rows.
        if (!setup.isEmpty())
            exec(db(), setup);
        pick(adana);
        const Counts before = counts(db());
        prompts.passwordAnswers << answer;
        QCOMPARE(btnIadeClick(f->s).outcome, outcome);
        // Compared as a whole: none of the six tables may gain or lose a row.
        QCOMPARE(counts(db()), before);
        QCOMPARE(line(db(), adana).adet, 3.0);
        QCOMPARE(prompts.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        if (instruction.isEmpty()) {
            QVERIFY(prompts.taskDialogs.isEmpty());
        } else {
            QCOMPARE(prompts.taskDialogs.size(), 1);
            QCOMPARE(prompts.taskDialogs[0].title, QStringLiteral("D I K K A T"));
            QCOMPARE(prompts.taskDialogs[0].instruction, instruction);
            QCOMPARE(prompts.taskDialogs[0].buttons.size(), 1);
            QCOMPARE(prompts.taskDialogs[0].buttons[0].caption, QStringLiteral("Tamam"));
            // Content and expanded text are checked only for the not-yet-sent refusal.
            if (outcome == RefundOutcome::Refused && instruction.startsWith(QStringLiteral("Silinmesi"))) {
                QCOMPARE(prompts.taskDialogs[0].content, QStringLiteral("Gönderilmemiş iade olamaz"));
                QCOMPARE(prompts.taskDialogs[0].expandedText,
                         QStringLiteral("Seçili Kayıt Gönderilmemiş Silme işlemi Yapınız"));
            }
        }
    }

    // The quantity typed on the real pad: what it cannot take is told
    // there and the pad stays open for another try; Escape then answers
    // "0" and the refund stops with nothing written. A good quantity typed
    // after a refused one is refunded.
    void padRefusesWhatNoLineHolds_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<double>("left");
        QTest::newRow("sixteen digits, then Escape")
            << QStringList{"9999999999999999"}
            << QStringList{"Girilen Değer En Fazla 999.999,999 Olabilir: 9999999999999999"} << 3.0;
        QTest::newRow("NaN and 1e308, then Escape")
            << QStringList{"NaN", "1e308"}
            << QStringList{"Girilen Değer Sayı Değil: NaN", "Girilen Değer Sayı Değil: 1e308"} << 3.0;
        QTest::newRow("inf, then a good quantity")
            << QStringList{"inf", "1"} << QStringList{"Girilen Değer Sayı Değil: inf"} << 2.0;
    }

    void padRefusesWhatNoLineHolds()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, told);
        QFETCH(double, left);
        pick(adana);
        const Counts before = counts(db());
        // Each entry is typed on the real pad in turn; after the last one the pad is escaped
        // unless it took the quantity.
        prompts.padEntries << typed;
        const RefundOutcome outcome = btnIadeClick(f->s).outcome;
        QCOMPARE(prompts.messages, told);
        QCOMPARE(line(db(), adana).adet, left);
        // A line still holding 3 means nothing was refunded.
        if (left == 3.0) {
            QCOMPARE(outcome, RefundOutcome::None);
            QCOMPARE(counts(db()), before);
        } else {
            QCOMPARE(outcome, RefundOutcome::Refunded);
        }
    }

    // The line as the other terminals left it while the pad was open: gone,
    // or holding less than the quantity typed.
    void lineChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("change");
        // One left against the 2 typed.
        QTest::newRow("fewer left") << "UPDATE Q_master_detay SET adet = 1, total = 260 WHERE sil = 7";
        QTest::newRow("gone") << "DELETE FROM Q_master_detay WHERE sil = 7";
    }

    void lineChangedMeanwhile()
    {
        QFETCH(QString, change);
        pick(adana);
        prompts.passwordAnswers << QStringLiteral("2");
        Counts before;
        prompts.onPasswordPad = [&](int) {
            exec(db(), change);
            before = counts(db());
        };
        QCOMPARE(btnIadeClick(f->s).outcome, RefundOutcome::Refused);
        QCOMPARE(counts(db()), before);
        // The header stays at 795: neither the change nor the refused refund touched it.
        QCOMPARE(header(QStringLiteral("total")), 795.0);
        QCOMPARE(prompts.taskDialogs.size(), 1);
        const TaskDialog &d = prompts.taskDialogs[0];
        QCOMPARE(d.instruction, QStringLiteral("Girilen Miktar Hatalı"));
        QCOMPARE(d.content, QStringLiteral("Girilenden Fazla Miktar Silinemez"));
        QCOMPARE(d.expandedText, QStringLiteral("Miktarı Kontrol Ediniz"));
        QCOMPARE(d.icon, TaskDialog::Icon::Information);
    }

    // With the note and the waste question on: the note ends the journal's
    // detail, "Evet" books the product and its recipe as waste, no answer
    // books nothing.
    void noteAndWaste_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("wasted");
        QTest::newRow("Evet") << QList<int>{100} << true;
        QTest::newRow("left to close by itself") << QList<int>{} << false;
    }

    void noteAndWaste()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, wasted);
        setTerminal(QStringLiteral("iadenot"), 1);
        setTerminal(QStringLiteral("zayi"), 1);
        // The question's timeout in milliseconds, expected back as timeoutMs.
        setTerminal(QStringLiteral("sorusure"), 5000);
        pick(adana);
        prompts.passwordAnswers << QStringLiteral("2");
        // The refund note typed in the input dialog.
        prompts.inputAnswers << QStringLiteral("Soğumuş");
        // 100 answers "Evet"; with no answer queued the question falls to its default, 101, which
        // books nothing.
        for (int a : answers)
            prompts.taskAnswers << a;
        QCOMPARE(btnIadeClick(f->s).wasted, wasted);

        QCOMPARE(prompts.inputDialogs.size(), 1);
        QCOMPARE(prompts.inputDialogs[0].title, QStringLiteral("DIKKAT"));
        QCOMPARE(prompts.inputDialogs[0].content, QStringLiteral("Iade Açıklamasını Yazınız"));
        QCOMPARE(prompts.taskDialogs.size(), 1);
        const TaskDialog &q = prompts.taskDialogs[0];
        QCOMPARE(q.instruction, QStringLiteral("Iade Edilen Ürün Zayi Islensin mi"));
        QCOMPARE(q.content, kAdana);
        QCOMPARE(q.icon, TaskDialog::Icon::Question);
        QCOMPARE(q.defaultResult, 101);
        QCOMPARE(q.timeoutMs, 5000);
        // The note is appended after the previous-total text.
        QCOMPARE(journal(db()).constFirst().deta, QStringLiteral("Önceki Tutar: 795  Soğumuş"));

        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_Items_zayi")), qint64(wasted ? 1 : 0));
        // The one stock move is the recipe ingredient's; the product's waste goes to Q_Items_zayi.
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov")), qint64(wasted ? 1 : 0));
        if (!wasted)
            return;
        Query z(db(), QStringLiteral("SELECT * FROM Q_Items_zayi"));
        z.exec().next();
        QCOMPARE(z.text(QStringLiteral("Islem")), QStringLiteral("Zayi"));
        QCOMPARE(z.text(QStringLiteral("Saat")), QStringLiteral("12:00:00"));
        QCOMPARE(z.date(QStringLiteral("tarih")), QDate(2026, 12, 12));
        QCOMPARE(z.text(QStringLiteral("StokKodu")), QStringLiteral("I001"));
        QCOMPARE(z.text(QStringLiteral("StokAdi")), kAdana);
        QCOMPARE(z.text(QStringLiteral("Grup")), QStringLiteral("Izgaralar"));
        QCOMPARE(z.text(QStringLiteral("department")), QStringLiteral("MUTFAK"));
        QCOMPARE(z.num(QStringLiteral("BIRIMMIK")), 0.0);
        QCOMPARE(z.num(QStringLiteral("Adet")), 2.0);
        QCOMPARE(z.num(QStringLiteral("Fiyat")), 260.0);
        QCOMPARE(z.num(QStringLiteral("Tutar")), 520.0);
        // 2 × 110, the unit cost from 330 over 3.
        QCOMPARE(z.num(QStringLiteral("Maliyet")), 220.0);
        QCOMPARE(z.text(QStringLiteral("waiter")), QStringLiteral("Garson 1"));
        Query m(db(), QStringLiteral("SELECT * FROM Q_Items_mov"));
        m.exec().next();
        QCOMPARE(m.text(QStringLiteral("Islem")), QStringLiteral("Zayi"));
        QCOMPARE(m.text(QStringLiteral("StokKodu")), QStringLiteral("H002"));
        QCOMPARE(m.text(QStringLiteral("Grup")), QStringLiteral("Hammadde"));
        QCOMPARE(m.num(QStringLiteral("BIRIMMIK")), 0.2);
        // 0.2 per portion × 2 refunded = 0.4.
        QCOMPARE(m.num(QStringLiteral("Adet")), 0.4);
        QCOMPARE(m.num(QStringLiteral("Zayi")), 0.4);
        QCOMPARE(m.num(QStringLiteral("Fiyat")), 450.0);
        QCOMPARE(m.num(QStringLiteral("Tutar")), 900.0);
        // This row is an ingredient, so urun is false here.
        QCOMPARE(m.flag(QStringLiteral("urun")), false);
    }

    // A product with a daily limit can be sold again; one without keeps none.
    void dailyLimitGivenBack_data()
    {
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        // Refunding the one Çay gives one unit back to a product with a limit: 1 becomes 2 and 4
        // becomes 5; 0 means no limit and stays 0.
        QTest::newRow("sold out") << 1.0 << 2.0;
        QTest::newRow("some left") << 4.0 << 5.0;
        QTest::newRow("no limit") << 0.0 << 0.0;
    }

    void dailyLimitGivenBack()
    {
        QFETCH(double, before);
        QFETCH(double, after);
        Query(db(), QStringLiteral("UPDATE Q_ITEMS SET BGNSAT = :b WHERE KODU = 'D002'")).bind(QStringLiteral("b"), before).exec();
        pick(cay);
        // The outcome is ignored; only BGNSAT is checked.
        btnIadeClick(f->s);
        QCOMPARE(numberOf(db(), QStringLiteral("SELECT BGNSAT AS v FROM Q_ITEMS WHERE KODU = 'D002'")), after);
    }

    // The map stands still while the pads are open.
    void mapStillWhileAsking()
    {
        QList<bool> timer;
        pick(adana);
        prompts.passwordAnswers << QStringLiteral("1");
        // While the pad is open, the map timer has been switched off once and not yet back on.
        prompts.onPasswordPad = [&](int) { QCOMPARE(timer, QList<bool>{false}); };
        // The callback records every time the map timer is switched: off before asking, on again
        // after.
        btnIadeClick(f->s, [&](bool on) { timer << on; });
        QCOMPARE(timer, (QList<bool>{false, true}));
    }

    // The table's last amount refunded, no bill number taken: the question
    // is asked and, answered "Evet" or left to close by itself, the table is
    // emptied with everything that belongs to it; its row stays, also in a
    // hall that opens tables ad hoc, and the refund ticket still prints.
    void lastLineCancelsTheTable_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("Evet") << QList<int>{100};
        QTest::newRow("left to close by itself") << QList<int>{};
    }

    void lastLineCancelsTheTable()
    {
        QFETCH(QList<int>, answers);
        // Without Adana, Çay is the last line, so refunding it empties the table.
        exec(db(), QStringLiteral("DELETE FROM Q_master_detay WHERE sil = 7"));
        // Nonzero header values show which fields the cancellation zeroes; Adsno 0 means no bill
        // number was taken, which lets the question be asked.
        setTable(db(), QStringLiteral("SALON"), QStringLiteral("1"),
                 {{QStringLiteral("total"), 15.0}, {QStringLiteral("subtotal"), 25.0}, {QStringLiteral("Adsno"), 0.0},
                  {QStringLiteral("kuv_tut"), 10.0}, {QStringLiteral("servtotal"), 3.0}, {QStringLiteral("ma_baslik"), 1},
                  {QStringLiteral("HESADI"), QStringLiteral("Ahmet")}, {QStringLiteral("gelissaat"), QStringLiteral("11:00:00")}});
        // Even in a hall that opens tables ad hoc, the table's row is kept.
        setHall(QStringLiteral("masaac"), 1);
        // Rows that belong to the table in other tables; each must be gone after the cancellation.
        exec(db(), QStringLiteral("INSERT INTO Q_mars (hall_name, Masa, MADI, adet) VALUES ('SALON', '1', 'Künefe', 1)"));
        exec(db(), QStringLiteral("INSERT INTO Q_disc_bqo (waiter, hall_name, masa) VALUES ('Yönetici', 'SALON', '1')"));
        exec(db(), QStringLiteral("INSERT INTO Q_master_detay_MA (hall_name, masa, ReceteAdi, adet) VALUES "
                                  "('SALON', '1', 'Ayran', 1)"));
        pick(cay);
        // With no answer queued the question's default of 100 applies, so a timed-out question
        // cancels too.
        for (int a : answers)
            prompts.taskAnswers << a;
        QCOMPARE(btnIadeClick(f->s).outcome, RefundOutcome::TableCancelled);

        QCOMPARE(prompts.taskDialogs.size(), 1);
        const TaskDialog &q = prompts.taskDialogs[0];
        QCOMPARE(q.instruction, QStringLiteral("Masada hiç ürün Kalmadı Masa İptal Edilsinmi"));
        QCOMPARE(q.content, QStringLiteral("1"));
        QCOMPARE(q.defaultResult, 100);
        QCOMPARE(q.icon, TaskDialog::Icon::Question);

        // The header row stays, with its amounts zeroed and its names cleared.
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '1'")), qint64(1));
        for (const char *column : {"total", "subtotal", "kuv_tut", "servtotal", "ma_baslik", "pax", "Adsno"})
            QCOMPARE(header(QString::fromLatin1(column)), 0.0);
        QCOMPARE(textOf(db(), QStringLiteral("SELECT waiter AS v FROM Q_master_table WHERE Masa = '1'")), QString());
        QCOMPARE(textOf(db(), QStringLiteral("SELECT HESADI AS v FROM Q_master_table WHERE Masa = '1'")), QString());
        for (const char *table : {"Q_master_detay", "Q_master_detay_MA", "Q_mars", "Q_disc_bqo", "Q_master_delete"})
            QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM %1").arg(QString::fromLatin1(table))), qint64(0));
        QVERIFY(printoutLines(bar).contains(QStringLiteral("       I A D E / CANCEL   ")));

        const QList<JournalRow> rows = journal(db());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].sebep, QStringLiteral("Iade"));
        QCOMPARE(rows[1].sebep, QStringLiteral("Masa Iptal--Iade"));
        QCOMPARE(rows[1].URUN_ADI, QString());
        // The cancel row names the bill number 0, the hall and the table.
        QCOMPARE(rows[1].deta, QStringLiteral("Ads: 0  Pos SALON Masa: 1"));
        // The panel shows a free table.
        QVERIFY(ctx().masadetay.isEmpty());
        QCOMPARE(ctx().masahar.waiter, QString());
    }

    // "Hayır" leaves the emptied header and the refund ticket queued; where
    // the hall prints at once, the ticket went out before the question.
    void cancellationDeclined_data()
    {
        QTest::addColumn<int>("autoPrint");
        QTest::addColumn<qint64>("queued");
        QTest::newRow("printed at the next send") << 0 << qint64(1);
        QTest::newRow("printed at once") << 1 << qint64(0);
    }

    void cancellationDeclined()
    {
        QFETCH(int, autoPrint);
        QFETCH(qint64, queued);
        setHall(QStringLiteral("auto_print"), autoPrint);
        exec(db(), QStringLiteral("DELETE FROM Q_master_detay WHERE sil = 7"));
        setTable(db(), QStringLiteral("SALON"), QStringLiteral("1"),
                 {{QStringLiteral("total"), 15.0}, {QStringLiteral("subtotal"), 15.0}, {QStringLiteral("Adsno"), 0.0}});
        pick(cay);
        // 101 answers "Hayır".
        prompts.taskAnswers << 101;
        QCOMPARE(btnIadeClick(f->s).outcome, RefundOutcome::Refunded);
        // 15 − 15 = 0, but the waiter and the rest of the header stay.
        QCOMPARE(header(QStringLiteral("total")), 0.0);
        QCOMPARE(textOf(db(), QStringLiteral("SELECT waiter AS v FROM Q_master_table WHERE Masa = '1'")),
                 QStringLiteral("Garson 1"));
        // Without auto_print the refund ticket stays queued for the next send; with it, the ticket
        // printed before the question.
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_delete WHERE iade = 1")), queued);
        QCOMPARE(journal(db()).size(), 1);
    }

    // A line added by another terminal while the cancellation was asked:
    // the table stays, and the person is told.
    void lineAddedWhileAsked()
    {
        exec(db(), QStringLiteral("DELETE FROM Q_master_detay WHERE sil = 7"));
        setTable(db(), QStringLiteral("SALON"), QStringLiteral("1"),
                 {{QStringLiteral("total"), 15.0}, {QStringLiteral("subtotal"), 15.0}, {QStringLiteral("Adsno"), 0.0}});
        pick(cay);
        // Runs while the cancellation question is open; the refund checks the table again before
        // emptying it and finds the new line.
        prompts.onTaskDialog = [&] {
            placeLine(db(), {.kodu = QStringLiteral("C001"), .adi = QStringLiteral("Mercimek Çorbası"), .adet = 1,
                             .bfiyat = 60, .sil = 9});
            exec(db(), QStringLiteral("UPDATE Q_master_table SET total = 60, subtotal = 60 WHERE Masa = '1'"));
        };
        QCOMPARE(btnIadeClick(f->s).outcome, RefundOutcome::Refunded);
        QCOMPARE(prompts.messages.constLast(),
                 QStringLiteral("1 masasına bu arada ürün eklendi; masa iptal edilmedi."));
        QCOMPARE(textOf(db(), QStringLiteral("SELECT waiter AS v FROM Q_master_table WHERE Masa = '1'")),
                 QStringLiteral("Garson 1"));
        // Only the line added meanwhile is left.
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_detay")), qint64(1));
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'Masa Iptal--Iade'")), qint64(0));
    }

    // Two terminals refund 2 of the same line of 3 at the same moment: one
    // does, the other is told the quantity is wrong.
    void twoTerminalsRefundOneLine()
    {
        setPrinter(db(), QStringLiteral("MUTFAK"), QString());
        // Both panels show the line of 3 before either refunds.
        std::latch loaded(2);
        const TerminalRun run = runTerminals(f->dbf, 2, [&](Session &s, int) {
            s.ctx.pos_ed = QStringLiteral("SALON");
            s.ctx.masano = QStringLiteral("1");
            s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
            masa_yenile(s);
            for (int i = 0; i < s.ctx.masadetay.size(); ++i)
                if (s.ctx.masadetay.at(i).QD_ID == adana)
                    s.ctx.masadetay_row = i;
            // Each terminal has its own scripted prompts; both answer 2.
            static_cast<ScriptedPrompts *>(s.prompts)->passwordAnswers << QStringLiteral("2");
            loaded.arrive_and_wait();
            btnIadeClick(s);
        });
        setPrinter(db(), QStringLiteral("MUTFAK"), mutfak);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        int refused = 0;
        // Refusals are counted across both terminals, since either may be the one refused.
        for (const ScriptedPrompts &p : run.prompts)
            for (const TaskDialog &d : p.taskDialogs)
                refused += d.instruction == QStringLiteral("Girilen Miktar Hatalı");
        QCOMPARE(refused, 1);
        // 3 − 2 = 1: only one refund went through.
        QCOMPARE(line(db(), adana).adet, 1.0);
        QCOMPARE(header(QStringLiteral("total")), 275.0);
        // One queued ticket, one official bill row and one journal row, all from the refund that
        // went through.
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_delete WHERE iade = 1")), qint64(1));
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_detay_MA")), qint64(1));
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'Iade'")), qint64(1));
    }
};

// QTEST_MAIN rather than the GUI-less form, since the real password pad is used.
QTEST_MAIN(TestRefund)
#include "tst_refund.moc"
