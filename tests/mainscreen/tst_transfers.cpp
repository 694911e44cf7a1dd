// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// "Masa Transfer" and "Ürün Transfer": arming, completing on the next map
// click, every refusal, and two terminals moving one table at once.
#include "adjustment_fixture.h"
#include "kitchen_queue_fixture.h"
#include "open_table_rows.h"
#include "domain/current_line.h"
#include "domain/table_load.h"
#include "mainscreen/line_transfer.h"
#include "mainscreen/table_selection.h"
#include "mainscreen/table_transfer.h"
#include "support/terminals.h"

#include <QtTest>
#include <latch>
#include <memory>

using namespace jux;
using namespace jux::test;

// Lets TransferOutcome be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(jux::TransferOutcome)

namespace jux {
// QCOMPARE prints TransferOutcome values through this overload. QTest frees the returned string
// with delete[], hence qstrdup. The array is indexed by the enumerator's value, so its order has
// to follow the enum's.
char *toString(TransferOutcome o)
{
    static const char *names[] = {"Done", "Refused", "Pending", "Blocked"};
    return qstrdup(names[int(o)]);
}
} // namespace jux

namespace {

const QString kSalon = QStringLiteral("SALON");
const QString kBahce = QStringLiteral("BAHÇE");
const QString kAdana = QStringLiteral("Adana Kebap");

// Everything a transfer may write, to show that a refused one wrote nothing.
QStringList snapshot(Database &db)
{
    // Rows of Q_master_table and of each table a transfer touches are flattened into "|"-joined
    // strings in a fixed order. Two snapshots are equal only if no listed row was added, removed
    // or changed in a listed column.
    QStringList out;
    Query t(db, QStringLiteral("SELECT hall_name, Masa, waiter, pax, kuv_tut, total, subtotal, Adsno, adisyaz "
                               "FROM Q_master_table ORDER BY hall_name, Masa"));
    t.exec();
    while (t.next()) {
        QStringList row;
        for (const QString &f : t.fieldNames())
            row << t.text(f);
        out << row.join(u'|');
    }
    // Each query aliases its id column to k, so one ORDER BY k suffix fits them all.
    for (const char *sql : {"SELECT QD_ID AS k, hall_name, masa, adet, total, mal FROM Q_master_detay",
                            "SELECT QT_ID AS k, hall_name, masa, adet, gndr FROM Q_master_delete",
                            "SELECT MD_ID AS k, hall_name, masa FROM Q_master_detay_MA",
                            "SELECT BQO_ID AS k, hall_name, Masa FROM Q_mars",
                            "SELECT auto_no AS k, hall_name, masa FROM Q_disc_bqo",
                            "SELECT S_ID AS k, sebep FROM Q_bugs",
                            "SELECT ADS_NO AS k, detay, islem FROM Q_adisyon"}) {
        Query q(db, QString::fromLatin1(sql) + QStringLiteral(" ORDER BY k"));
        q.exec();
        while (q.next()) {
            QStringList row;
            for (const QString &f : q.fieldNames())
                row << q.text(f);
            out << row.join(u'|');
        }
    }
    return out;
}

} // namespace

// One SessionFixture is shared by every slot: initTestCase builds it, init brings each table the
// tests touch back to the same start before every slot, and cleanupTestCase drops it.
class TestTransfers : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionFixture> f;
    // Answers every dialog of the session, the number pad included; tests queue answers into it
    // and read back what was asked.
    PadPrompts prompts;
    qint64 adana = 0;   // table 1: 2 x 260, sent, line id 11
    qint64 cay = 0;     // table 1: 3 x 15, still queued, line id 12

    Database &db() { return f->db(); }
    WorkingContext &ctx() { return f->s.ctx; }

    // Reads one header column of a table in any hall. A missing row gives an invalid QVariant,
    // which converts to 0 or to an empty string.
    QVariant headerOf(const QString &hall, const QString &masa, const QString &column)
    {
        Query q(db(), QStringLiteral("SELECT %1 AS v FROM Q_master_table WHERE hall_name = :h AND Masa = :m").arg(column));
        q.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).exec();
        return q.next() ? q.value(QStringLiteral("v")) : QVariant();
    }

    // Counts rows of a detail table for one hall and table. The table name is spliced in, so it
    // must have hall_name and masa columns.
    qint64 rowsOf(const QString &table, const QString &hall, const QString &masa)
    {
        Query q(db(), QStringLiteral("SELECT count(*) AS n FROM %1 WHERE hall_name = :h AND masa = :m").arg(table));
        q.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).exec().next();
        return q.key(QStringLiteral("n"));
    }

    // The panel on table 1 with `qdId` picked, as before a transfer is armed.
    void onTable1(qint64 qdId = 0)
    {
        // masa_yenile reloads the panel for table 1, and the row whose QD_ID equals qdId becomes
        // the current line. With the default 0 no row matches, and the current row stays as the
        // load left it.
        ctx().pos_ed = kSalon;
        ctx().masano = QStringLiteral("1");
        masa_yenile(f->s);
        for (int i = 0; i < ctx().masadetay.size(); ++i)
            if (ctx().masadetay.at(i).QD_ID == qdId)
                ctx().masadetay_row = i;
    }

    // The map click on `masa` of `hall`. The person confirms the transfer
    // unless a test has scripted another answer.
    TransferOutcome click(const QString &hall, const QString &masa)
    {
        // 100 confirms and is queued only when no answer is queued yet; rows that decline queue
        // 101 first.
        if (prompts.taskAnswers.isEmpty())
            prompts.taskAnswers << 100;
        // pos_ed names the hall of the map being clicked, so the target hall is set there first.
        ctx().pos_ed = hall;
        TransferOutcome outcome = TransferOutcome::Pending;
        // Cell texts are padded to six characters like real grid cells. outcome is an out
        // parameter that starts at Pending; a click that takes no transfer only warns, so the
        // caller gets whatever outcome was left.
        const TableClick result = gridClickCell(f->s, masa.leftJustified(6), &outcome);
        if (result != TableClick::Transfer)
            qWarning("the click took no transfer");
        return outcome;
    }

    void armTable()
    {
        // Arms a whole-table transfer from table 1, with no line picked.
        onTable1();
        QVERIFY(btn_hes_transClick(f->s));
    }

    void armLine(qint64 qdId)
    {
        // Arms a line transfer of the line qdId on table 1.
        onTable1(qdId);
        QVERIFY(btn_transClick(f->s));
    }

private slots:
    void initTestCase()
    {
        // Built once here, not for each test, so init must undo every change a test makes.
        f = std::make_unique<SessionFixture>();
        prompts.session = &f->s;
        // The session asks its dialogs through prompts, and prompts holds the session it answers
        // for.
        f->s.prompts = &prompts;
        // A garden hall with a free table, for moves across halls.
        exec(db(), QStringLiteral("INSERT INTO Q_Admin (hall_name, hall_pwd, sure, RNK, dcolumn, drow) "
                                  "VALUES ('BAHÇE', '', 0, '0', 100, 70)"));
        // B1 in BAHÇE is a free table of another hall, for ontoAFreeTableOfAnotherHall.
        exec(db(), QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES ('BAHÇE', 'B1', 1)"));
        // Garson 2's code 3333 picks the waiter for a free target. Transferci has the htrans right
        // and code 5401, and it arms where a transfer password is asked.
        addUser(db(), QStringLiteral("Garson 2"), QStringLiteral("3333"), QStringLiteral("Garson"), QString());
        addUser(db(), QStringLiteral("Transferci"), QStringLiteral("5401"), QStringLiteral("Garson"),
                QStringLiteral("htrans"));
    }

    void cleanupTestCase() { f.reset(); }

    // Table 1: Adana Kebap 2 x 260 (sent) and Çay 3 x 15 (queued), a refund
    // waiting for its ticket, a refunded line for the official bill, a held
    // course and a discount marker; bill 40, Ahmet Yılmaz's, two covers at
    // 10. Table 3: Köfte 1 x 230, Garson 2, three covers at 10, 10 %
    // discount. Table 4 is blocked; 2, 5, 6 and B1 are free.
    void init()
    {
        // Empties every detail table a transfer writes before table 1 and table 3 are rebuilt.
        for (const char *table : {"Q_master_detay", "Q_master_delete", "Q_master_detay_MA", "Q_bugs", "Q_mars",
                                  "Q_disc_bqo", "Q_adisyon"})
            exec(db(), QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        // Resets every header column a transfer reads or writes, on all tables of all halls.
        exec(db(), QStringLiteral("UPDATE Q_master_table SET waiter = '', waipwd = '', HESADI = '', pax = 0, kuv_tut = 0, "
                                  "total = 0, subtotal = 0, Adsno = 0, adisyaz = 0, indpercent = 0, indtotal = 0, "
                                  "servpercent = 0, servtotal = 0, manser = 0, manindyuz = 0, gelissaat = '', "
                                  "ma_baslik = 0, on_odeme = 0, harici_kuv_tut = 0"));
        // Every hall option a slot switches on is switched off again here.
        exec(db(), QStringLiteral("UPDATE Q_Admin SET ask_bill_trnsfer = 0, ask_item_trnsfer = 0, aqua = 0, "
                                  "add_service_percent = 0, masaac = 0"));
        exec(db(), QStringLiteral("UPDATE Q_admin_c SET sorusure = 0"));

        // Table 1's lines are Adana 2 × 260 = 520 and Çay 3 × 15 = 45, so the total is 565, and
        // with 20 for two covers the subtotal is 585. sil 11 and 12 are the ids checked after a
        // move.
        adana = placeLine(db(), {.kodu = QStringLiteral("I001"), .adi = kAdana, .adet = 2, .bfiyat = 260, .mal = 220,
                                 .sil = 11});
        cay = placeLine(db(), {.kodu = QStringLiteral("D002"), .adi = QStringLiteral("Çay"), .adet = 3, .bfiyat = 15,
                               .mal = 9, .sil = 12, .department = QStringLiteral("BAR"), .queued = true});
        exec(db(), QStringLiteral("INSERT INTO Q_master_delete (iade, hall_name, masa, ReceteKodu, ReceteAdi, adet, "
                                  "department) VALUES (1, 'SALON', '1', 'C001', 'Mercimek Çorbası', 1, 'MUTFAK')"));
        exec(db(), QStringLiteral("INSERT INTO Q_master_detay_MA (hall_name, masa, ReceteKodu, ReceteAdi, adet, total) "
                                  "VALUES ('SALON', '1', 'C001', 'Mercimek Çorbası', 1, 60)"));
        exec(db(), QStringLiteral("INSERT INTO Q_mars (hall_name, Masa, MADI, adet) VALUES ('SALON', '1', 'Künefe', 1)"));
        exec(db(), QStringLiteral("INSERT INTO Q_disc_bqo (waiter, hall_name, masa) VALUES ('Yönetici', 'SALON', '1')"));
        exec(db(), QStringLiteral("INSERT INTO Q_adisyon (adisyon) VALUES (40)"));
        setTable(db(), kSalon, QStringLiteral("1"),
                 {{QStringLiteral("waiter"), QStringLiteral("Garson 1")}, {QStringLiteral("waipwd"), QStringLiteral("2222")},
                  {QStringLiteral("HESADI"), QStringLiteral("Ahmet Yılmaz")}, {QStringLiteral("pax"), 2.0},
                  {QStringLiteral("kuv_tut"), 20.0}, {QStringLiteral("total"), 565.0}, {QStringLiteral("subtotal"), 585.0},
                  {QStringLiteral("Adsno"), 40.0}, {QStringLiteral("gelissaat"), QStringLiteral("11:00:00")},
                  {QStringLiteral("servtotal"), 4.0}, {QStringLiteral("ma_baslik"), 1}});

        placeLine(db(), {.masa = QStringLiteral("3"), .kodu = QStringLiteral("I002"), .adi = QStringLiteral("Köfte"),
                         .adet = 1, .bfiyat = 230, .mal = 95, .sil = 31});
        // Table 3: 230 less 10 % (23) plus 30 for three covers gives subtotal 237.
        setTable(db(), kSalon, QStringLiteral("3"),
                 {{QStringLiteral("waiter"), QStringLiteral("Garson 2")}, {QStringLiteral("pax"), 3.0},
                  {QStringLiteral("kuv_tut"), 30.0}, {QStringLiteral("total"), 230.0}, {QStringLiteral("subtotal"), 237.0},
                  {QStringLiteral("indpercent"), 10.0}, {QStringLiteral("indtotal"), 23.0}});
        setTable(db(), kSalon, QStringLiteral("4"), {{QStringLiteral("waiter"), QStringLiteral("BLOKE")}});

        // The working context and the scripted part of prompts are replaced with fresh values; the
        // pad's queued entries and its callback are cleared as well.
        ctx() = WorkingContext{};
        ctx().cash_ed = QStringLiteral("Kasiyer 1");
        ctx().lblpcadi = QStringLiteral("TEST-TERMINAL");
        static_cast<ScriptedPrompts &>(prompts) = ScriptedPrompts{};
        prompts.padEntries.clear();
        prompts.onNumberPad = nullptr;
    }

    // Arming asks the transfer right where the hall wants it, and nothing
    // arms without a table with lines or in a prepaid hall.
    void arming_data()
    {
        // line chooses btn_transClick or btn_hes_transClick; codes are queued onto the password
        // pad.
        QTest::addColumn<bool>("line");
        QTest::addColumn<QString>("hall");       // a statement on the hall settings
        QTest::addColumn<QStringList>("codes");  // typed on the password pad
        QTest::addColumn<bool>("armed");
        QTest::addColumn<QList<int>>("asked");

        const QString none;
        QTest::newRow("table, no password") << false << none << QStringList() << true << QList<int>{};
        QTest::newRow("line, no password") << true << none << QStringList() << true << QList<int>{};
        // With ask_bill_trnsfer on, 2222 alone does not arm. 5401, typed next at the same prompt
        // (only code 401 is recorded), arms, and Transferci becomes islemyapan.
        QTest::newRow("table, right given")
            << false << "UPDATE Q_Admin SET ask_bill_trnsfer = 1" << QStringList{"2222", "5401"} << true << QList<int>{401};
        // Only 2222 is typed with ask_item_trnsfer on, so nothing arms.
        QTest::newRow("line, code refused")
            << true << "UPDATE Q_Admin SET ask_item_trnsfer = 1" << QStringList{"2222"} << false << QList<int>{401};
        // aqua marks the hall as prepaid: no prompt and no arming.
        QTest::newRow("prepaid hall") << false << "UPDATE Q_Admin SET aqua = 1" << QStringList() << false << QList<int>{};
    }

    void arming()
    {
        QFETCH(bool, line);
        QFETCH(QString, hall);
        QFETCH(QStringList, codes);
        QFETCH(bool, armed);
        QFETCH(QList<int>, asked);
        if (!hall.isEmpty())
            exec(db(), hall);
        if (!codes.isEmpty())
            prompts.padEntries << codes;
        // The Çay line is picked in every row, so an armed line transfer holds cay in edturun.
        onTable1(cay);
        QCOMPARE(line ? btn_transClick(f->s) : btn_hes_transClick(f->s), armed);
        QCOMPARE(prompts.passwordCodes, asked);
        // A line transfer fills edtumasa, edtpos and edturun and leaves edtmasa empty; a table
        // transfer fills edtmasa and edtsalon and leaves edtumasa empty.
        if (line) {
            QCOMPARE(ctx().edtumasa, armed ? QStringLiteral("1") : QString());
            QCOMPARE(ctx().edtpos, armed ? kSalon : QString());
            QCOMPARE(ctx().edturun, armed ? cay : 0);
            QVERIFY(ctx().edtmasa.isEmpty());
        } else {
            QCOMPARE(ctx().edtmasa, armed ? QStringLiteral("1") : QString());
            QCOMPARE(ctx().edtsalon, armed ? kSalon : QString());
            QVERIFY(ctx().edtumasa.isEmpty());
        }
        if (!codes.isEmpty() && armed)
            QCOMPARE(ctx().islemyapan, QStringLiteral("Transferci"));
    }

    // Table 2 is free, so neither kind arms there. With no table chosen the table transfer does
    // not arm either, and no arming field is set.
    void nothingArmsWithoutLines()
    {
        ctx().pos_ed = kSalon;
        ctx().masano = QStringLiteral("2");
        masa_yenile(f->s);
        QVERIFY(!btn_hes_transClick(f->s));
        QVERIFY(!btn_transClick(f->s));
        ctx().masano.clear();
        QVERIFY(!btn_hes_transClick(f->s));
        QVERIFY(ctx().edtmasa.isEmpty() && ctx().edtumasa.isEmpty());
    }

    // The whole table onto a free and onto an occupied table: amounts and
    // covers add up, who serves and the discount are the source's, the
    // hall's forced service applies; lines keep their ids, queue rows,
    // refunded lines, held courses and the discount marker move; the bill
    // register marks the bill; the source is a free table again.
    void tableTransfer_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<double>("forcedService");
        QTest::addColumn<double>("pax");
        QTest::addColumn<double>("kuv_tut");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("totalBefore");
        QTest::addColumn<qint64>("lines");

        // Onto free table 2 the target takes table 1's figures as they are: pax 2, kuv_tut 20,
        // total 565, subtotal 585. totalBefore is the target's total before the move, 0 here.
        QTest::newRow("onto a free table") << "2" << 0.0 << 2.0 << 20.0 << 565.0 << 585.0 << 0.0 << qint64(2);
        // Onto table 3: pax 2 + 3 = 5, kuv_tut 20 + 30 = 50, total 565 + 230 = 795, subtotal 795 +
        // 50 = 845.
        QTest::newRow("onto an occupied table") << "3" << 0.0 << 5.0 << 50.0 << 795.0 << 845.0 << 230.0 << qint64(3);
        // 795 + 10 % service 79.5 + covers 50.
        QTest::newRow("with the hall's forced service")
            << "3" << 10.0 << 5.0 << 50.0 << 795.0 << 924.5 << 230.0 << qint64(3);
    }

    void tableTransfer()
    {
        QFETCH(QString, target);
        QFETCH(double, forcedService);
        QFETCH(double, pax);
        QFETCH(double, kuv_tut);
        QFETCH(double, total);
        QFETCH(double, subtotal);
        QFETCH(double, totalBefore);
        QFETCH(qint64, lines);
        // add_service_percent is the hall's forced service; it is 0 in the first two rows.
        Query(db(), QStringLiteral("UPDATE Q_Admin SET add_service_percent = :p")).bind(QStringLiteral("p"), forcedService).exec();
        armTable();
        // The queued 100 answers the single confirmation dialog.
        QCOMPARE(click(kSalon, target), TransferOutcome::Done);

        QCOMPARE(prompts.taskDialogs.size(), 1);
        const TaskDialog &d = prompts.taskDialogs[0];
        QCOMPARE(d.title, QStringLiteral("MASA TRANSFER"));
        QCOMPARE(d.instruction, target + QStringLiteral("  Nolu Masaya  1   Nolu Masadan"));
        QCOMPARE(d.content, QStringLiteral("Hesap Transfer Etmek istiyormusunuz?"));
        QCOMPARE(d.expandedText, QStringLiteral("Devam Etmek İçin Onaylayınız"));
        QCOMPARE(d.buttons.size(), 2);
        QCOMPARE(d.buttons[0].caption, QStringLiteral("Devam Et Onaylıyorum"));
        QCOMPARE(d.buttons[1].caption, QStringLiteral("İşlemi İptal Et"));
        QCOMPARE(d.timeoutMs, 0);
        // defaultResult is 101, the same answer that declines in tableTransferRefused.
        QCOMPARE(d.defaultResult, 101);
        // Completing the transfer clears both armed fields.
        QVERIFY(ctx().edtmasa.isEmpty() && ctx().edtsalon.isEmpty());

        auto to = [&](const QString &column) { return headerOf(kSalon, target, column); };
        QCOMPARE(to(QStringLiteral("pax")).toDouble(), pax);
        QCOMPARE(to(QStringLiteral("kuv_tut")).toDouble(), kuv_tut);
        QCOMPARE(to(QStringLiteral("total")).toDouble(), total);
        QCOMPARE(to(QStringLiteral("subtotal")).toDouble(), subtotal);
        QCOMPARE(to(QStringLiteral("servpercent")).toDouble(), forcedService);
        QCOMPARE(to(QStringLiteral("indpercent")).toDouble(), 0.0);
        QCOMPARE(to(QStringLiteral("waiter")).toString(), QStringLiteral("Garson 1"));
        QCOMPARE(to(QStringLiteral("HESADI")).toString(), QStringLiteral("Ahmet Yılmaz"));
        QCOMPARE(to(QStringLiteral("gelissaat")).toString(), QStringLiteral("11:00:00"));
        QCOMPARE(to(QStringLiteral("Adsno")).toDouble(), 40.0);
        QCOMPARE(to(QStringLiteral("adisyaz")).toInt(), 0);
        // The panel shows the target as it is now: the payable and the
        // service the move brought, at once.
        QCOMPARE(ctx().masano, target);
        QCOMPARE(ctx().toplam_ed, subtotal);
        QCOMPARE(ctx().servis_ed, forcedService);
        // servis_yuz is total / 100 × service: 795 / 100 × 10 = 79.5 with forced service, and 0 in
        // the other rows.
        QCOMPARE(ctx().servis_yuz, total / 100 * forcedService);

        // The target ends with 2 lines on table 2, or 3 on table 3 (its Köfte plus the two moved).
        QCOMPARE(rowsOf(QStringLiteral("Q_master_detay"), kSalon, target), lines);
        // The moved lines keep their sil ids 11 and 12.
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE sil IN (11, 12) AND masa = '%1'")
                                 .arg(target)),
                 qint64(2));
        // Two queue rows end on the target, both with gndr 'gonder', and one of them is the refund
        // (iade = 1).
        QCOMPARE(rowsOf(QStringLiteral("Q_master_delete"), kSalon, target), qint64(2));
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_delete WHERE gndr = 'gonder'")), qint64(2));
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_delete WHERE iade = 1")), qint64(1));
        QCOMPARE(rowsOf(QStringLiteral("Q_master_detay_MA"), kSalon, target), qint64(1));
        QCOMPARE(rowsOf(QStringLiteral("Q_mars"), kSalon, target), qint64(1));
        QCOMPARE(rowsOf(QStringLiteral("Q_disc_bqo"), kSalon, target), qint64(1));
        // Bill 40's register row records the move with the target code and "Transfer".
        QCOMPARE(textOf(db(), QStringLiteral("SELECT detay AS v FROM Q_adisyon WHERE adisyon = 40")),
                 target + QStringLiteral(" Transfer "));
        QCOMPARE(textOf(db(), QStringLiteral("SELECT islem AS v FROM Q_adisyon WHERE adisyon = 40")), QStringLiteral("Transfer"));

        // The source: a free table again, its row kept.
        for (const QString &table : {QStringLiteral("Q_master_detay"), QStringLiteral("Q_master_delete"),
                                     QStringLiteral("Q_master_detay_MA"), QStringLiteral("Q_mars"), QStringLiteral("Q_disc_bqo")})
            QCOMPARE(rowsOf(table, kSalon, QStringLiteral("1")), qint64(0));
        // The source row stays, with every amount and counter back at 0 and no waiter.
        for (const char *column : {"pax", "kuv_tut", "total", "subtotal", "Adsno", "servtotal", "ma_baslik"})
            QCOMPARE(headerOf(kSalon, QStringLiteral("1"), QString::fromLatin1(column)).toDouble(), 0.0);
        QCOMPARE(headerOf(kSalon, QStringLiteral("1"), QStringLiteral("waiter")).toString(), QString());

        // There is one journal row, with reason H.Trans. ADET carries the target's total before
        // the move, deta holds the source, its subtotal 585 and bill 40, and bill_trans holds the
        // target hall and code separated by two spaces.
        const QList<JournalRow> rows = journal(db());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].sebep, QStringLiteral("H.Trans"));
        QCOMPARE(rows[0].URUN_ADI, QStringLiteral("SALON ") + target);
        QCOMPARE(rows[0].ADET, totalBefore);
        QCOMPARE(rows[0].deta, QStringLiteral("SALON 1 Tutar 585 Ads:40"));
        QCOMPARE(rows[0].hall_name, kSalon);
        QCOMPARE(rows[0].masa, target);
        QCOMPARE(rows[0].bill_trans, QStringLiteral("SALON  ") + target);
        QCOMPARE(rows[0].item_trans, QString());
    }

    // Refusals of a table transfer write nothing; whether the transfer stays
    // pending depends on why.
    void tableTransferRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("answer");          // to the confirmation, 0 for none
        QTest::addColumn<TransferOutcome>("outcome");
        QTest::addColumn<QString>("told");        // dialog instruction or message beginning

        // The target is the source itself: refused and disarmed.
        QTest::newRow("the source itself") << "1" << QString() << 0 << TransferOutcome::Refused
                                           << "Masa Transferinde Aynı Masa Olamaz";
        // A blocked target gives Blocked and leaves the transfer armed, so another table can be
        // clicked.
        QTest::newRow("a blocked target") << "4" << QString() << 0 << TransferOutcome::Blocked << "Blokeli Masa";
        // 101 declines the confirmation, so the transfer is refused with no message checked.
        QTest::newRow("confirmed away") << "2" << QString() << 101 << TransferOutcome::Refused << QString();
        // The source's lines are deleted after arming, so nothing is left to move.
        QTest::newRow("the source emptied meanwhile")
            << "2" << "DELETE FROM Q_master_detay WHERE masa = '1'" << 0 << TransferOutcome::Refused
            << "SALON salonu 1 masasında aktarılacak ürün kalmadı";
        // A queue row's gndr is changed so that the kitchen send counts as printing; the transfer
        // stays pending and can be tried again.
        QTest::newRow("a kitchen send printing")
            << "2" << "UPDATE Q_master_delete SET gndr = '@abcd00001' WHERE sil = 12" << 0 << TransferOutcome::Pending
            << "SALON salonu 1 masasının mutfak satırları şu anda başka bir terminalden yazdırılıyor";
        // An ad-hoc table closed and removed since the map showed it.
        QTest::newRow("a target gone") << "7" << QString() << 0 << TransferOutcome::Pending
                                       << "SALON salonunda 7 masası bulunamadı";
    }

    void tableTransferRefused()
    {
        QFETCH(QString, target);
        QFETCH(QString, setup);
        QFETCH(int, answer);
        QFETCH(TransferOutcome, outcome);
        QFETCH(QString, told);
        armTable();
        if (!setup.isEmpty())
            exec(db(), setup);
        if (answer)
            prompts.taskAnswers << answer;
        // The snapshot is taken after setup, so only what the click itself writes is compared.
        const QStringList before = snapshot(db());
        QCOMPARE(click(kSalon, target), outcome);
        QCOMPARE(snapshot(db()), before);
        // Blocked counts as pending here: both armed fields stay.
        const bool pending = outcome == TransferOutcome::Pending || outcome == TransferOutcome::Blocked;
        QCOMPARE(ctx().edtmasa, pending ? QStringLiteral("1") : QString());
        QCOMPARE(ctx().edtsalon, pending ? kSalon : QString());
        // Messages and task dialog instructions are searched together, since a refusal may use
        // either; told only has to begin one of them.
        QStringList said = prompts.messages;
        for (const TaskDialog &d : std::as_const(prompts.taskDialogs))
            said << d.instruction;
        if (!told.isEmpty())
            QVERIFY2(std::any_of(said.begin(), said.end(), [&](const QString &s) { return s.startsWith(told); }),
                     qPrintable(said.join(u'\n')));
    }

    // Part of a queued line onto an occupied table: quantity, amount and
    // cost split, the queue row split with it, both headers follow.
    void partOfALine()
    {
        // A queued line of 10 × 5 = 50 with cost 20 is added to table 1 with sil 21, and the
        // header is raised by 50 to 615 and 635.
        const qint64 kebab = placeLine(db(), {.kodu = QStringLiteral("I001"), .adi = kAdana, .adet = 10, .bfiyat = 5,
                                              .mal = 20, .sil = 21, .queued = true});
        exec(db(), QStringLiteral("UPDATE Q_master_table SET total = 615, subtotal = 635 WHERE hall_name = 'SALON' "
                                  "AND Masa = '1'"));
        armLine(kebab);
        double padQuantity = 0;
        // onNumberPad records the current line's quantity while the pad is open, so the pad is
        // shown with all 10 available.
        prompts.onNumberPad = [&] { padQuantity = currentLine(ctx())->adet; };
        // Moving 2 of 10 sends 2 × 5 = 10, with cost 20 × 2 / 10 = 4, to table 3; 8 pieces, 40 and
        // 16 stay on table 1.
        prompts.numberAnswers << QStringLiteral("2");
        QCOMPARE(click(kSalon, QStringLiteral("3")), TransferOutcome::Done);
        QCOMPARE(prompts.numberModes, QList<int>{14});
        QCOMPARE(padQuantity, 10.0);
        // An occupied target needs no waiter code.
        QVERIFY(prompts.passwordCodes.isEmpty());
        const TaskDialog &d = prompts.taskDialogs.constFirst();
        QCOMPARE(d.title, QStringLiteral("URUN TRANSFER"));
        QCOMPARE(d.instruction, QStringLiteral("3  Nolu Masaya  1   Nolu Masadan"));
        QCOMPARE(d.content, QStringLiteral("Adana Kebap... İsimli Ürünü Transfer Etmek istiyormusunuz?"));
        QCOMPARE(d.timeoutMs, 0);
        QVERIFY(ctx().edtumasa.isEmpty() && ctx().edtpos.isEmpty());

        Query moved(db(), QStringLiteral("SELECT adet, total, mal, bfiyat, yaz FROM Q_master_detay WHERE sil = 21 AND masa = '3'"));
        QVERIFY(moved.exec().next());
        QCOMPARE(moved.num(QStringLiteral("adet")), 2.0);
        QCOMPARE(moved.num(QStringLiteral("total")), 10.0);
        QCOMPARE(moved.num(QStringLiteral("mal")), 4.0);
        QCOMPARE(moved.num(QStringLiteral("bfiyat")), 5.0);
        QCOMPARE(moved.flag(QStringLiteral("yaz")), false);
        const Line kept = line(db(), kebab);
        QCOMPARE(kept.adet, 8.0);
        QCOMPARE(kept.total, 40.0);
        QCOMPARE(numberOf(db(), QStringLiteral("SELECT mal AS v FROM Q_master_detay WHERE sil = 21 AND masa = '1'")), 16.0);

        // The queue row splits 2 and 8 as well, and the target's part gets gndr 'gonder' and
        // articel_id 2.
        QCOMPARE(numberOf(db(), QStringLiteral("SELECT adet AS v FROM Q_master_delete WHERE sil = 21 AND masa = '3'")), 2.0);
        QCOMPARE(textOf(db(), QStringLiteral("SELECT gndr AS v FROM Q_master_delete WHERE sil = 21 AND masa = '3'")),
                 QStringLiteral("gonder"));
        QCOMPARE(numberOf(db(), QStringLiteral("SELECT articel_id AS v FROM Q_master_delete WHERE sil = 21 AND masa = '3'")), 2.0);
        QCOMPARE(numberOf(db(), QStringLiteral("SELECT adet AS v FROM Q_master_delete WHERE sil = 21 AND masa = '1'")), 8.0);

        // The source header drops by the 10 moved: 615 becomes 605 and 635 becomes 625.
        QCOMPARE(headerOf(kSalon, QStringLiteral("1"), QStringLiteral("total")).toDouble(), 605.0);
        QCOMPARE(headerOf(kSalon, QStringLiteral("1"), QStringLiteral("subtotal")).toDouble(), 625.0);
        // 240 less the 10 % discount, with the covers.
        QCOMPARE(headerOf(kSalon, QStringLiteral("3"), QStringLiteral("total")).toDouble(), 240.0);
        // 246 = 240 − 24 + 30, since table 3 keeps its 10 % discount and its covers.
        QCOMPARE(headerOf(kSalon, QStringLiteral("3"), QStringLiteral("subtotal")).toDouble(), 246.0);
        // An occupied target keeps its own waiter.
        QCOMPARE(headerOf(kSalon, QStringLiteral("3"), QStringLiteral("waiter")).toString(), QStringLiteral("Garson 2"));

        // The U.Trans journal row: ADET is the quantity moved, and item_trans holds the target
        // hall and code separated by two spaces.
        const QList<JournalRow> rows = journal(db());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].sebep, QStringLiteral("U.Trans"));
        QCOMPARE(rows[0].URUN_ADI, kAdana);
        QCOMPARE(rows[0].ADET, 2.0);
        QCOMPARE(rows[0].deta, QStringLiteral("POS: SALON:Masa 1"));
        QCOMPARE(rows[0].item_trans, QStringLiteral("SALON  3"));
        QCOMPARE(rows[0].bill_trans, QString());
    }

    // The whole line, of one without the number pad or of several, leaves
    // the source; its queue row goes along unchanged.
    void wholeLine_data()
    {
        // oneOfIt makes Çay a single piece (1 × 15), which moves without the number pad; otherwise
        // all 3 are typed on the pad.
        QTest::addColumn<bool>("oneOfIt");
        QTest::newRow("a line of 3, all of it") << false;
        QTest::newRow("a line of 1") << true;
    }

    void wholeLine()
    {
        QFETCH(bool, oneOfIt);
        if (oneOfIt)
            exec(db(), QStringLiteral("UPDATE Q_master_detay SET adet = 1, total = 15 WHERE sil = 12"));
        // count returns the first column, which here is the QT_ID of Çay's queue row; the same row
        // must be on table 3 after the move.
        const qint64 queueRow = count(db(), QStringLiteral("SELECT QT_ID AS n FROM Q_master_delete WHERE sil = 12"));
        armLine(cay);
        if (!oneOfIt)
            prompts.numberAnswers << QStringLiteral("3");
        QCOMPARE(click(kSalon, QStringLiteral("3")), TransferOutcome::Done);
        QCOMPARE(prompts.numberModes.size(), oneOfIt ? 0 : 1);
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE sil = 12 AND masa = '1'")), qint64(0));
        QCOMPARE(numberOf(db(), QStringLiteral("SELECT total AS v FROM Q_master_detay WHERE sil = 12 AND masa = '3'")),
                 oneOfIt ? 15.0 : 45.0);
        // The whole line moves with its cost of 9 and its total of 45, or 15 for the single piece.
        QCOMPARE(numberOf(db(), QStringLiteral("SELECT mal AS v FROM Q_master_detay WHERE sil = 12 AND masa = '3'")), 9.0);
        QCOMPARE(count(db(), QStringLiteral("SELECT QT_ID AS n FROM Q_master_delete WHERE sil = 12 AND masa = '3'")), queueRow);
    }

    // Onto a free table of another hall: the waiter's code comes first and
    // the table gets that waiter; closing the pad leaves the transfer
    // pending with nothing written, and the next click completes it.
    void ontoAFreeTableOfAnotherHall()
    {
        // Adana (2 × 260) is armed for B1 in BAHÇE, a free table of another hall.
        armLine(adana);
        const QStringList before = snapshot(db());
        // No password answer is queued, so the waiter prompt (code 102) closes unanswered: the
        // transfer stays pending, nothing is written, and it is still armed.
        QCOMPARE(click(kBahce, QStringLiteral("B1")), TransferOutcome::Pending);
        QCOMPARE(prompts.passwordCodes, QList<int>{102});
        QCOMPARE(snapshot(db()), before);
        QCOMPARE(ctx().edtumasa, QStringLiteral("1"));

        // On the second click 3333 picks Garson 2, and 1 of the 2 Adana pieces moves, so B1's
        // total is 260 and one piece remains on table 1.
        prompts.passwordAnswers << QStringLiteral("3333");
        prompts.numberAnswers << QStringLiteral("1");
        QCOMPARE(click(kBahce, QStringLiteral("B1")), TransferOutcome::Done);
        QCOMPARE(headerOf(kBahce, QStringLiteral("B1"), QStringLiteral("waiter")).toString(), QStringLiteral("Garson 2"));
        QCOMPARE(headerOf(kBahce, QStringLiteral("B1"), QStringLiteral("waipwd")).toString(), QStringLiteral("3333"));
        // The free target is opened at the session clock's time; gelissaat and today both come
        // from it.
        QCOMPARE(headerOf(kBahce, QStringLiteral("B1"), QStringLiteral("gelissaat")).toString(), QStringLiteral("12:00:00"));
        QCOMPARE(toDate(headerOf(kBahce, QStringLiteral("B1"), QStringLiteral("today"))), QDate(2026, 12, 12));
        QCOMPARE(headerOf(kBahce, QStringLiteral("B1"), QStringLiteral("total")).toDouble(), 260.0);
        QCOMPARE(rowsOf(QStringLiteral("Q_master_detay"), kBahce, QStringLiteral("B1")), qint64(1));
        QCOMPARE(line(db(), adana).adet, 1.0);
        // The panel shows the target.
        QCOMPARE(ctx().masano, QStringLiteral("B1"));
        QCOMPARE(ctx().masadetay.size(), 1);
    }

    // The number pad closed: still pending, nothing written.
    void quantityNotGiven()
    {
        armLine(cay);
        const QStringList before = snapshot(db());
        // No number answer is queued, so the pad closes; edturun still points at Çay.
        QCOMPARE(click(kSalon, QStringLiteral("3")), TransferOutcome::Pending);
        QCOMPARE(snapshot(db()), before);
        QCOMPARE(ctx().edturun, cay);
    }

    // A quantity the number pad let through that no line holds: told, the
    // transfer stays pending and nothing is written.
    void quantityNoLineHolds_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("told");
        // Each answer is one the pad let through; told is the exact single message expected for
        // it.
        QTest::newRow("sixteen digits") << "9999999999999999"
                                        << "Girilen Değer En Fazla 999.999,999 Olabilir: 9999999999999999";
        QTest::newRow("1e308") << "1e308" << "Girilen Değer Sayı Değil: 1e308";
        QTest::newRow("NaN") << "NaN" << "Girilen Değer Sayı Değil: NaN";
        QTest::newRow("negative") << "-2" << "Girilen Değer Sıfırdan Büyük Olmalı: -2";
        QTest::newRow("less than a thousandth") << "0.0001" << "Girilen Değer Sıfırdan Büyük Olmalı: 0.0001";
    }

    void quantityNoLineHolds()
    {
        QFETCH(QString, answer);
        QFETCH(QString, told);
        armLine(cay);
        const QStringList before = snapshot(db());
        prompts.numberAnswers << answer;
        QCOMPARE(click(kSalon, QStringLiteral("3")), TransferOutcome::Pending);
        QCOMPARE(snapshot(db()), before);
        QCOMPARE(prompts.messages, QStringList{told});
        QCOMPARE(ctx().edturun, cay);
    }

    // Refusals of a line transfer write nothing.
    void lineTransferRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("setup");        // before the click
        QTest::addColumn<QString>("meanwhile");    // while the number pad is open
        QTest::addColumn<TransferOutcome>("outcome");
        QTest::addColumn<QString>("told");

        QTest::newRow("the source itself") << "1" << QString() << QString() << TransferOutcome::Refused
                                           << "Transfer Edilecek Masa Aynı Olamaz";
        // A zero-quantity line is refused before anything moves.
        QTest::newRow("quantity 0") << "3" << "UPDATE Q_master_detay SET adet = 0 WHERE sil = 12" << QString()
                                    << TransferOutcome::Refused << "Adet Sıfır Olamaz";
        QTest::newRow("a blocked target") << "4" << QString() << QString() << TransferOutcome::Blocked << "Blokeli Masa";
        // The line is deleted after arming.
        QTest::newRow("the line gone") << "3" << "DELETE FROM Q_master_detay WHERE sil = 12" << QString()
                                       << TransferOutcome::Refused << "SALON salonu 1 masasındaki ürün";
        // Applied from onNumberPad: while the pad asks for 2, the line drops to 1.
        QTest::newRow("fewer left meanwhile")
            << "3" << QString() << "UPDATE Q_master_detay SET adet = 1, total = 15 WHERE sil = 12"
            << TransferOutcome::Refused << "SALON salonu 1 masasındaki ürün";
        // Table 1's subtotal is lowered to 40 after arming.
        QTest::newRow("more than the table pays")
            << "3" << "UPDATE Q_master_table SET subtotal = 40 WHERE Masa = '1'" << QString() << TransferOutcome::Refused
            << "Ürünün tutarı SALON salonu 1 masasının";
        QTest::newRow("a kitchen send printing")
            << "3" << "UPDATE Q_master_delete SET gndr = '@abcd00001' WHERE sil = 12" << QString()
            << TransferOutcome::Pending << "SALON salonu 1 masasının mutfak satırları";
        // The target becomes blocked while the pad is open: Blocked, still armed.
        QTest::newRow("the target blocked meanwhile")
            << "3" << QString() << "UPDATE Q_master_table SET waiter = 'BLOKE' WHERE Masa = '3'"
            << TransferOutcome::Blocked << "Blokeli Masa";
    }

    void lineTransferRefused()
    {
        QFETCH(QString, target);
        QFETCH(QString, setup);
        QFETCH(QString, meanwhile);
        QFETCH(TransferOutcome, outcome);
        QFETCH(QString, told);
        armLine(cay);
        if (!setup.isEmpty())
            exec(db(), setup);
        QStringList before = snapshot(db());
        // 2 is queued as the quantity for the rows that reach the pad.
        prompts.numberAnswers << QStringLiteral("2");
        // The meanwhile statement runs inside the pad and the snapshot is taken again there. The
        // check after the click then ignores that change and catches only what the transfer wrote.
        if (!meanwhile.isEmpty())
            prompts.onNumberPad = [&] {
                exec(db(), meanwhile);
                before = snapshot(db());
            };
        QCOMPARE(click(kSalon, target), outcome);
        QCOMPARE(snapshot(db()), before);
        const bool pending = outcome == TransferOutcome::Pending || outcome == TransferOutcome::Blocked;
        QCOMPARE(ctx().edtumasa, pending ? QStringLiteral("1") : QString());
        QStringList said = prompts.messages;
        for (const TaskDialog &d : std::as_const(prompts.taskDialogs))
            said << d.instruction;
        QVERIFY2(std::any_of(said.begin(), said.end(), [&](const QString &s) { return s.startsWith(told); }),
                 qPrintable(said.join(u'\n')));
    }

    // The warnings, word for word; they close by themselves after the
    // terminal's question time.
    void warnings_data()
    {
        QTest::addColumn<bool>("line");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("expanded");

        QTest::newRow("table onto itself") << false << QString() << "Masa Transferinde Aynı Masa Olamaz"
                                           << "Aynı Masa Seçildi" << "Hedef Masa Hatalı";
        QTest::newRow("line onto its table") << true << QString() << "Transfer Edilecek Masa Aynı Olamaz"
                                             << "Ürün Transferi İçin Farklı Masa Belirtilmeli" << "İşlem İptal Edilecek";
        QTest::newRow("line of quantity 0")
            << true << "UPDATE Q_master_detay SET adet = 0 WHERE sil = 12" << "Adet Sıfır Olamaz"
            << "Ürün Transferi İçin Adet Belirtilmedi" << "İşlem İptal Edilecek";
    }

    void warnings()
    {
        QFETCH(bool, line);
        QFETCH(QString, setup);
        QFETCH(QString, instruction);
        QFETCH(QString, content);
        QFETCH(QString, expanded);
        // sorusure is the terminal's question time, and each warning's timeoutMs must equal it.
        exec(db(), QStringLiteral("UPDATE Q_admin_c SET sorusure = 3000"));
        if (line)
            armLine(cay);
        else
            armTable();
        if (!setup.isEmpty())
            exec(db(), setup);
        // Every row clicks table 1, the source itself; for the zero-quantity line the warning
        // shown is the zero-quantity one.
        QCOMPARE(click(kSalon, QStringLiteral("1")), TransferOutcome::Refused);
        QCOMPARE(prompts.taskDialogs.size(), 1);
        const TaskDialog &d = prompts.taskDialogs[0];
        QCOMPARE(d.title, QStringLiteral("D I K K A T"));
        QCOMPARE(d.instruction, instruction);
        QCOMPARE(d.content, content);
        QCOMPARE(d.expandedText, expanded);
        QCOMPARE(d.buttons.size(), 1);
        QCOMPARE(d.buttons[0].caption, QStringLiteral("Tamam"));
        QCOMPARE(d.timeoutMs, 3000);
    }

    // Both armed: the table transfer is completed first, the line
    // transfer waits for the next click.
    void tableBeforeLine()
    {
        // The line transfer is armed first, then the table transfer on the same panel.
        onTable1(cay);
        QVERIFY(btn_transClick(f->s));
        QVERIFY(btn_hes_transClick(f->s));
        // One click on free table 2 completes only the table transfer: both of table 1's lines
        // land there, and edtumasa stays armed.
        QCOMPARE(click(kSalon, QStringLiteral("2")), TransferOutcome::Done);
        QCOMPARE(rowsOf(QStringLiteral("Q_master_detay"), kSalon, QStringLiteral("2")), qint64(2));
        QCOMPARE(ctx().edtumasa, QStringLiteral("1"));
    }

    // Two terminals move one table of five lines at the same moment, onto
    // two free tables: one gets all of it, the other stays free.
    void twoTerminalsMoveOneTable()
    {
        // Three soups (sil 40, 41 and 42) bring table 1 to five lines: total 565 + 180 = 745, and
        // subtotal 765 with the covers.
        for (int i = 0; i < 3; ++i)
            placeLine(db(), {.kodu = QStringLiteral("C001"), .adi = QStringLiteral("Mercimek Çorbası"), .adet = 1,
                             .bfiyat = 60, .sil = 40 + i});
        exec(db(), QStringLiteral("UPDATE Q_master_table SET total = 745, subtotal = 765 WHERE hall_name = 'SALON' AND Masa = '1'"));
        // The latch holds each terminal, once armed, until both are armed, so the two clicks race
        // on a table that is still full.
        std::latch armed(2);
        // The body runs once per terminal, each with its own session; anything thrown is gathered
        // into run.errors.
        const TerminalRun run = runTerminals(f->dbf, 2, [&](Session &s, int i) {
            s.ctx.pos_ed = kSalon;
            s.ctx.masano = QStringLiteral("1");
            s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
            masa_yenile(s);
            if (!btn_hes_transClick(s))
                throw std::runtime_error("not armed");
            // Each terminal's own scripted prompts confirm its transfer.
            static_cast<ScriptedPrompts *>(s.prompts)->taskAnswers << 100;
            armed.arrive_and_wait();
            // Terminal 0 moves the table to 5 and terminal 1 to 6.
            gridClickCell(s, i == 0 ? QStringLiteral("5") : QStringLiteral("6"));
        });
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        const qint64 on5 = rowsOf(QStringLiteral("Q_master_detay"), kSalon, QStringLiteral("5"));
        const qint64 on6 = rowsOf(QStringLiteral("Q_master_detay"), kSalon, QStringLiteral("6"));
        // All five lines land on one of the two tables and none on the other.
        QCOMPARE(on5 + on6, qint64(5));
        QVERIFY(on5 == 0 || on6 == 0);
        const QString winner = on5 ? QStringLiteral("5") : QStringLiteral("6");
        const QString loser = on5 ? QStringLiteral("6") : QStringLiteral("5");
        QCOMPARE(headerOf(kSalon, winner, QStringLiteral("total")).toDouble(), 745.0);
        QCOMPARE(headerOf(kSalon, winner, QStringLiteral("subtotal")).toDouble(), 765.0);
        QCOMPARE(headerOf(kSalon, loser, QStringLiteral("waiter")).toString(), QString());
        QCOMPARE(headerOf(kSalon, loser, QStringLiteral("total")).toDouble(), 0.0);
        QCOMPARE(headerOf(kSalon, QStringLiteral("1"), QStringLiteral("waiter")).toString(), QString());
        QCOMPARE(headerOf(kSalon, QStringLiteral("1"), QStringLiteral("total")).toDouble(), 0.0);
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE hall_name = 'SALON' "
                                            "AND masa IN ('1', '5', '6')")),
                 qint64(5));
        // Exactly one terminal is told there was nothing left to move, and only one H.Trans
        // journal row is written.
        int told = 0;
        for (const ScriptedPrompts &p : run.prompts)
            for (const QString &m : p.messages)
                told += m.contains(QStringLiteral("aktarılacak ürün kalmadı"));
        QCOMPARE(told, 1);
        QCOMPARE(count(db(), QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'H.Trans'")), qint64(1));
    }
};

QTEST_MAIN(TestTransfers)
#include "tst_transfers.moc"
