// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/query.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/table_map_view.h"
#include "mainscreen/table_selection.h"
#include "domain/table_note.h"
#include "support/session_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Runs one statement and ignores any result; used for setup SQL that needs no bound values.
void run(Database &db, const QString &sql)
{
    Query(db, sql).exec();
}

// Each slot builds its own Fixture, so no database or prompt state carries over from one data row
// or slot to the next.
struct Fixture
{
    SessionFixture f;
    Fixture()
    {
        // The context names the hall SALON, a terminal and a cashier before any click; every query
        // below filters on hall_name = 'SALON'.
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");
        f.s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        // A cover price of 15 keeps the expected kuv_tut values easy to check: one cover gives 15,
        // three give 45.
        run(f.db(), QStringLiteral("UPDATE Q_Admin SET kuverfiyat = 15 WHERE hall_name = 'SALON'"));
    }
    Database &db() { return f.db(); }
    test::ScriptedPrompts &prompts() { return f.prompts; }

    // Reads one header column of a SALON table. The column name is spliced into the SQL, so it has
    // to be a real column. A table without a row yields -1, which no expected value here equals,
    // so a missing row never passes as 0.
    double header(const QString &masa, const QString &column)
    {
        Query q(db(), QStringLiteral("SELECT %1 AS v FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = :m").arg(column));
        q.bind(QStringLiteral("m"), masa).exec();
        return q.next() ? q.num(QStringLiteral("v")) : -1;
    }
    // Turns a free table into an occupied one. The header gets a waiter and 40 as subtotal and
    // total, and one line of two soups worth 40 is added with yaz 0. Passing "BLOKE" as the waiter
    // makes the table blocked, which blockedTableRefusesClickAndDoubleClick relies on.
    void addLine(const QString &masa, const QString &waiter = QStringLiteral("Garson 1"))
    {
        run(db(), QStringLiteral("UPDATE Q_master_table SET waiter = '%1', subtotal = 40, total = 40 "
                                 "WHERE hall_name = 'SALON' AND Masa = '%2'").arg(waiter, masa));
        // masa is bound here, while the UPDATE above splices both values into the text; callers
        // pass only plain literals.
        Query(db(), QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, adet, total, sip_time, yaz) "
                                   "VALUES ('SALON', :m, 'Mercimek Çorbası', 2, 40, '11:30:00', 0)"))
            .bind(QStringLiteral("m"), masa).exec();
    }
};

} // namespace

// Drives gridClickCell, gridDblClickCell, salonlisteSelectItem, masabotClick and the main form.
// ScriptedPrompts answers every dialog: answers are queued before a call, and what was asked
// (codes, messages, dialogs, order entries) is read back afterwards.
class TestTableSelection : public QObject
{
    Q_OBJECT

private slots:
    // Each row sets kuversor and queues the single answer given at the prompt. It names the
    // expected click result and the header's pax and kuv_tut afterwards.
    void freeTableAsksTheWaiterAndTheCovers_data()
    {
        QTest::addColumn<bool>("kuversor");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("pax");
        QTest::addColumn<double>("kuvTut");
        // Without a covers question the table opens with one cover: pax 1 and kuv_tut 1 × 15 = 15.
        QTest::newRow("waiter only") << false << "2222" << int(TableClick::OrderEntry) << 1.0 << 15.0;
        // With covers asked, the answer "3" gives pax 3 and kuv_tut 3 × 15 = 45.
        QTest::newRow("waiter and three covers") << true << "3" << int(TableClick::OrderEntry) << 3.0 << 45.0;
        // "0" cancels: no order entry, and the header keeps pax and kuv_tut at 0.
        QTest::newRow("cancelled") << false << "0" << int(TableClick::Cancelled) << 0.0 << 0.0;
    }

    void freeTableAsksTheWaiterAndTheCovers()
    {
        QFETCH(bool, kuversor);
        QFETCH(QString, answer);
        QFETCH(int, result);
        QFETCH(double, pax);
        QFETCH(double, kuvTut);
        Fixture x;
        // kuversor is written on every Q_Admin row, not only SALON's.
        Query(x.db(), QStringLiteral("UPDATE Q_Admin SET kuversor = :k")).bind(QStringLiteral("k"), kuversor).exec();
        x.prompts().passwordAnswers.enqueue(answer);
        // Grid cell texts carry trailing spaces ("3" plus five). masano is expected to be plain
        // "3", so the click has to strip them.
        QCOMPARE(int(gridClickCell(x.f.s, QStringLiteral("3     "))), result);
        QCOMPARE(x.f.s.ctx.masano, QStringLiteral("3"));
        // In every row, the covers row included, exactly one prompt is recorded, with code 100.
        QCOMPARE(x.prompts().passwordCodes, QList<int>{100});
        // Order entry opens once exactly when the click reports OrderEntry, and never otherwise.
        QCOMPARE(x.prompts().orderEntries, result == int(TableClick::OrderEntry) ? 1 : 0);
        QCOMPARE(x.header(QStringLiteral("3"), QStringLiteral("pax")), pax);
        QCOMPARE(x.header(QStringLiteral("3"), QStringLiteral("kuv_tut")), kuvTut);
    }

    // A covers count the pad let through that no table seats: told, and the
    // table is not opened (no covers, no charge, no order entry).
    void coversNoTableSeats_data()
    {
        // Each answer is text the pad let through that cannot be a cover count; told is the one
        // exact message expected for it.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("told");
        QTest::newRow("fourteen digits") << "99999999999999" << "Girilen Değer En Fazla 9.999 Olabilir: 99999999999999";
        QTest::newRow("1e308") << "1e308" << "Girilen Değer Sayı Değil: 1e308";
        QTest::newRow("a half") << "2.5" << "Girilen Değer Tam Sayı Değil: 2.5";
        QTest::newRow("NaN") << "NaN" << "Girilen Değer Sayı Değil: NaN";
    }

    // With covers asked (kuversor = 1), the answer is read as a cover count. Each bad value must
    // come back Refused, with only its row's message, no order entry, and pax and kuv_tut on table
    // 3 still 0.
    void coversNoTableSeats()
    {
        QFETCH(QString, answer);
        QFETCH(QString, told);
        Fixture x;
        Query(x.db(), QStringLiteral("UPDATE Q_Admin SET kuversor = 1")).exec();
        x.prompts().passwordAnswers.enqueue(answer);
        QCOMPARE(gridClickCell(x.f.s, QStringLiteral("3     ")), TableClick::Refused);
        QCOMPARE(x.prompts().messages, QStringList{told});
        QCOMPARE(x.prompts().orderEntries, 0);
        QCOMPARE(x.header(QStringLiteral("3"), QStringLiteral("pax")), 0.0);
        QCOMPARE(x.header(QStringLiteral("3"), QStringLiteral("kuv_tut")), 0.0);
    }

    // Covers at a cover price that multiplies past the largest amount.
    void coverChargePastTheLargestAmount()
    {
        Fixture x;
        // 9999 covers at 999999999999 each come to about 1e16. The click is refused through a
        // single task dialog, and kuv_tut stays 0.
        Query(x.db(), QStringLiteral("UPDATE Q_Admin SET kuversor = 1, kuverfiyat = 999999999999")).exec();
        x.prompts().passwordAnswers.enqueue(QStringLiteral("9999"));
        QCOMPARE(gridClickCell(x.f.s, QStringLiteral("3     ")), TableClick::Refused);
        QCOMPARE(x.prompts().taskDialogs.size(), 1);
        QCOMPARE(x.prompts().taskDialogs.constFirst().instruction, QStringLiteral("Hesap Tutarı Çok Büyük "));
        QCOMPARE(x.header(QStringLiteral("3"), QStringLiteral("kuv_tut")), 0.0);
    }

    // garsonkodu on Q_admin_c fixes the waiter for the terminal. kuversor decides whether covers
    // are still asked. codes lists the prompt codes expected, in order.
    void fixedWaiterCode_data()
    {
        QTest::addColumn<QString>("garsonkodu");
        QTest::addColumn<bool>("kuversor");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("result");
        // With 2222 fixed and no covers, no prompt is recorded at all, so the queued "2" is never
        // asked for.
        QTest::newRow("no prompt at all") << "2222" << false << QList<int>{} << int(TableClick::OrderEntry);
        // Covers are still asked under a fixed waiter: one prompt with code 200, and the queued
        // "2" becomes pax 2.
        QTest::newRow("covers still asked") << "2222" << true << QList<int>{200} << int(TableClick::OrderEntry);
        // A fixed code that matches no user refuses the click, with one message and no order
        // entry.
        QTest::newRow("no such user") << "7777" << false << QList<int>{} << int(TableClick::Refused);
    }

    void fixedWaiterCode()
    {
        QFETCH(QString, garsonkodu);
        QFETCH(bool, kuversor);
        QFETCH(QList<int>, codes);
        QFETCH(int, result);
        Fixture x;
        Query(x.db(), QStringLiteral("UPDATE Q_admin_c SET garsonkodu = :g")).bind(QStringLiteral("g"), garsonkodu).exec();
        Query(x.db(), QStringLiteral("UPDATE Q_Admin SET kuversor = :k")).bind(QStringLiteral("k"), kuversor).exec();
        x.prompts().passwordAnswers.enqueue(QStringLiteral("2"));
        // The cell text "4" has no padding, so unpadded codes select a table as well.
        QCOMPARE(int(gridClickCell(x.f.s, QStringLiteral("4"))), result);
        QCOMPARE(x.prompts().passwordCodes, codes);
        if (result == int(TableClick::OrderEntry)) {
            // 2222 is Garson 1's code, so that waiter becomes aktif_garson.
            QCOMPARE(x.f.s.ctx.aktif_garson, QStringLiteral("Garson 1"));
            QCOMPARE(x.header(QStringLiteral("4"), QStringLiteral("pax")), kuversor ? 2.0 : 1.0);
        } else {
            QCOMPARE(x.prompts().messages.size(), 1);
            QCOMPARE(x.prompts().orderEntries, 0);
        }
    }

    void occupiedTableLoadsWithoutPrompts()
    {
        Fixture x;
        x.addLine(QStringLiteral("2"));
        // The cell text of an occupied table carries fields after the code, separated by \r (here
        // waiter and amount). The click must still pick table 2 and report Loaded, without any
        // prompt.
        QCOMPARE(gridClickCell(x.f.s, QStringLiteral("2     \rGarson 1\r40,00")), TableClick::Loaded);
        QVERIFY(x.prompts().passwordCodes.isEmpty());
        // The panel gets the single line addLine wrote and its total of 40.
        QCOMPARE(x.f.s.ctx.masadetay.size(), 1);
        QCOMPARE(x.f.s.ctx.toplam_ed, 40.0);
        // Loading fills the button state; for this table odeme is off.
        QVERIFY(x.f.s.ctx.butonlar.has_value());
        QVERIFY(!x.f.s.ctx.butonlar->odeme);
    }

    // A table whose waiter is BLOKE is refused on a click and on a double click alike.
    void blockedTableRefusesClickAndDoubleClick()
    {
        Fixture x;
        x.addLine(QStringLiteral("5"), QStringLiteral("BLOKE"));
        QCOMPARE(gridClickCell(x.f.s, QStringLiteral("5")), TableClick::Blocked);
        bool timerOff = false;
        // The callback given to gridDblClickCell is not run for a blocked table, as timerOff stays
        // false.
        QCOMPARE(gridDblClickCell(x.f.s, [&] { timerOff = true; }), TableClick::Blocked);
        QVERIFY(!timerOff);
        // There is one warning dialog per refusal, two in all, and the first one is checked word
        // for word.
        QCOMPARE(x.prompts().taskDialogs.size(), 2);
        QCOMPARE(x.prompts().taskDialogs.first().title, QStringLiteral("D I K K A T"));
        QCOMPARE(x.prompts().taskDialogs.first().instruction, QStringLiteral("Blokeli Masa"));
        QCOMPARE(x.prompts().orderEntries, 0);
    }

    // Codes longer than five characters are cut before lookup: "ABCDEFG" selects the table ABCDE
    // inserted here with sira 9.
    void longCodesAreCutToFiveCharacters()
    {
        Fixture x;
        run(x.db(), QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES ('SALON', 'ABCDE', 9)"));
        // "0" answers the waiter prompt, so the free table is not opened; only masano is checked.
        x.prompts().passwordAnswers.enqueue(QStringLiteral("0"));
        gridClickCell(x.f.s, QStringLiteral("ABCDEFG"));
        QCOMPARE(x.f.s.ctx.masano, QStringLiteral("ABCDE"));
    }

    // An empty cell runs the new-table command, which Q_Admin.masaac switches on and off.
    void emptyCellRunsTheNewTableCommand()
    {
        Fixture x;
        // Before masaac is set, the click is Cancelled with a single dialog.
        QCOMPARE(gridClickCell(x.f.s, QString()), TableClick::Cancelled);
        QCOMPARE(x.prompts().taskDialogs.size(), 1);
        QCOMPARE(x.prompts().taskDialogs.first().instruction, QStringLiteral("Masa Açma Sistemi Devre Dışı Bırakılmış"));

        // masaac is set on every hall. The new-table prompt then takes "Y1" and the waiter prompt
        // 2222, so order entry opens once, for Y1.
        run(x.db(), QStringLiteral("UPDATE Q_Admin SET masaac = 1"));
        x.prompts().newTableAnswers.enqueue(QStringLiteral("Y1"));
        x.prompts().passwordAnswers.enqueue(QStringLiteral("2222"));
        QCOMPARE(gridClickCell(x.f.s, QString()), TableClick::OrderEntry);
        QCOMPARE(x.f.s.ctx.masano, QStringLiteral("Y1"));
        QCOMPARE(x.prompts().orderEntries, 1);
    }

    // ask sets ask_waiter_pwd. An empty answer queues nothing, because no prompt is expected in
    // that row.
    void doubleClickAsksTheWaiterWhereTheHallSaysSo_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("entries");
        QTest::newRow("no question") << false << "" << 1;
        QTest::newRow("accepted") << true << "2222" << 1;
        QTest::newRow("refused") << true << "0" << 0;
    }

    void doubleClickAsksTheWaiterWhereTheHallSaysSo()
    {
        QFETCH(bool, ask);
        QFETCH(QString, answer);
        QFETCH(int, entries);
        Fixture x;
        Query(x.db(), QStringLiteral("UPDATE Q_Admin SET ask_waiter_pwd = :a")).bind(QStringLiteral("a"), ask).exec();
        x.addLine(QStringLiteral("1"));
        // The single click first loads occupied table 1; the double click then acts on that
        // selection.
        gridClickCell(x.f.s, QStringLiteral("1"));
        if (!answer.isEmpty())
            x.prompts().passwordAnswers.enqueue(answer);
        bool timerOff = false;
        bool offDuringOrderEntry = false;
        // onOrderEntry records whether the timer-off callback had already run when order entry
        // opened, so the timer must be switched off before entry, not after it.
        x.prompts().onOrderEntry = [&] { offDuringOrderEntry = timerOff; };
        gridDblClickCell(x.f.s, [&] { timerOff = true; });
        QCOMPARE(x.prompts().orderEntries, entries);
        // The timer goes off exactly when order entry opens; a refused code leaves both untouched.
        QCOMPARE(timerOff, entries == 1);
        QCOMPARE(offDuringOrderEntry, entries == 1);
        // With asking on, one prompt with code 9992 is recorded whatever the answer.
        QCOMPARE(x.prompts().passwordCodes, ask ? QList<int>{9992} : QList<int>{});
    }

    void hallPasswordGuardsTheHall()
    {
        Fixture x;
        // A second hall TERAS is added with hall_pwd 4321; SALON's row has none.
        run(x.db(), QStringLiteral("INSERT INTO Q_Admin (hall_name, hall_pwd) VALUES ('TERAS', '4321')"));
        x.prompts().passwordAnswers.enqueue(QStringLiteral("0"));
        // A wrong code refuses the hall, and pos_ed is then empty rather than still SALON.
        QVERIFY(!salonlisteSelectItem(x.f.s, QStringLiteral("TERAS")));
        QCOMPARE(x.f.s.ctx.pos_ed, QString());
        // The hall password prompt is recorded with code 998.
        QCOMPARE(x.prompts().passwordCodes, QList<int>{998});
        x.prompts().passwordAnswers.enqueue(QStringLiteral("4321"));
        QVERIFY(salonlisteSelectItem(x.f.s, QStringLiteral("TERAS")));
        QCOMPARE(x.f.s.ctx.pos_ed, QStringLiteral("TERAS"));
        // A hall without a password asks nothing.
        QVERIFY(salonlisteSelectItem(x.f.s, QStringLiteral("SALON")));
        // The count stays at two, both for TERAS, because choosing SALON asked nothing.
        QCOMPARE(x.prompts().passwordCodes.size(), 2);
    }

    // masabotClick writes the table note into HESADI of the current table (masano 2), only when
    // the input is answered.
    void tableNoteIsWrittenOnlyWhenConfirmed()
    {
        Fixture x;
        x.f.s.ctx.masano = QStringLiteral("2");
        run(x.db(), QStringLiteral("UPDATE Q_master_table SET HESADI = 'Deniz Turizm' WHERE Masa = '2'"));
        // An empty answer counts as cancelled: masabotClick returns false, and HESADI keeps the
        // value set just above.
        x.prompts().inputAnswers.enqueue(QString()); // cancelled
        QVERIFY(!masabotClick(x.f.s));
        Query q(x.db(), QStringLiteral("SELECT HESADI FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '2'"));
        q.exec().next();
        QCOMPARE(q.text(QStringLiteral("HESADI")), QStringLiteral("Deniz Turizm"));
        // A note with apostrophes in it comes back unchanged.
        x.prompts().inputAnswers.enqueue(QStringLiteral("Doğum günü '18:00'"));
        QVERIFY(masabotClick(x.f.s));
        q.exec().next();
        QCOMPARE(q.text(QStringLiteral("HESADI")), QStringLiteral("Doğum günü '18:00'"));
        QCOMPARE(x.prompts().inputDialogs.first().content, QStringLiteral("Mesaj Yazınız"));
    }

    // A note that names a customer account would put that customer's
    // automatic discount on the table without anyone choosing it: refused.
    // A note longer than the column, or with a NUL in it, is stored as the
    // column holds it instead of failing.
    void tableNoteNeverNamesACustomer()
    {
        Fixture x;
        x.f.s.ctx.masano = QStringLiteral("2");
        // auto_cust_ind turns on automatic customer discounts for SALON. C1 carries 20 and C2 30.
        // C2's name is 80 'D's, the width notes are cut to below.
        run(x.db(), QStringLiteral("UPDATE Q_Admin SET auto_cust_ind = 1 WHERE hall_name = 'SALON'"));
        run(x.db(), QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, auto_ind) VALUES ('C1', 'Deniz Turizm', 20)"));
        const QString longName = QString(80, u'D');
        run(x.db(), QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, auto_ind) VALUES ('C2', '%1', 30)").arg(longName));
        Query q(x.db(), QStringLiteral("SELECT HESADI FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '2'"));

        // There are three notes that each end up naming a customer: C1's exact name, the same name
        // with a NUL inside (it matches once the NUL is dropped), and C2's name followed by more
        // text (it matches once cut to 80 characters). Each one must be refused with only
        // noteNamesCustomerText, and HESADI must stay empty.
        for (const QString &note : {QStringLiteral("Deniz Turizm"), QStringLiteral("Deniz") + QChar(u'\0') + QStringLiteral(" Turizm"),
                                    longName + QStringLiteral(" ve arkadaşları")}) {
            // messages is cleared for each note, so every iteration checks only its own message.
            x.prompts().messages.clear();
            x.prompts().inputAnswers.enqueue(note);
            QVERIFY(!masabotClick(x.f.s));
            QCOMPARE(x.prompts().messages, QStringList{noteNamesCustomerText()});
            q.exec().next();
            QCOMPARE(q.text(QStringLiteral("HESADI")), QString());
        }

        x.prompts().messages.clear();
        // This note names no customer, so it is stored. The NUL is dropped and the rest is cut to
        // 80 characters: "Pencere kenarı" (14 characters) followed by 66 '!'.
        x.prompts().inputAnswers.enqueue(QStringLiteral("Pencere kenarı") + QChar(u'\0') + QString(100, u'!'));
        QVERIFY(masabotClick(x.f.s));
        QVERIFY(x.prompts().messages.isEmpty());
        q.exec().next();
        QCOMPARE(q.text(QStringLiteral("HESADI")), (QStringLiteral("Pencere kenarı") + QString(100, u'!')).left(80));
    }

    // A game table's price preview comes from its Q_oyun row and the time since the line's
    // sip_time, and it is worked out again on each click.
    void clickOnAGameTableShowsItsPriceNow()
    {
        Fixture x;
        // Bilardo costs 100 for the first 30 minutes (sure), and each further 15 minutes
        // (herbirsure) adds 20 (ekfiyat).
        run(x.db(), QStringLiteral("INSERT INTO Q_oyun (oyun, sure, fiyat, ekfiyat, herbirsure) "
                                   "VALUES ('Bilardo', 30, 100, 20, 15)"));
        run(x.db(), QStringLiteral("UPDATE Q_master_table SET waiter = 'Garson 1', subtotal = 100 "
                                   "WHERE hall_name = 'SALON' AND Masa = '4'"));
        run(x.db(), QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, adet, total, sip_time) "
                                   "VALUES ('SALON', '4', 'Bilardo', 1, 100, '11:00:00')"));
        // The form works on the fixture's session; FormShow loads SALON's map before any click.
        Tanamenu_frm w(x.f.s);
        w.FormShow(QStringLiteral("SALON"));
        // An hour played: 30 minutes in the base price, two further periods of 15.
        QTest::mouseClick(w.grid, Qt::LeftButton, {}, w.grid->cellRect(3).center());
        // From sip_time 11:00, one hour played is 30 minutes over the base, which is 2 periods:
        // 100 + 2 × 20 = 140, shown with a decimal comma.
        QCOMPARE(w.onizlebl->text(), QStringLiteral("140,00"));
        QVERIFY(w.zaman->text().startsWith(QStringLiteral("01:00")));
        // Priced again at the next click, from the start, not from the last price.
        x.f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(12, 15, 0)));
        // At 12:15 the time played is 75 minutes, so 45 minutes over the base, 3 periods: 100 + 3
        // × 20 = 160.
        QTest::mouseClick(w.grid, Qt::LeftButton, {}, w.grid->cellRect(3).center());
        QCOMPARE(w.onizlebl->text(), QStringLiteral("160,00"));
    }

    // Clicking an occupied cell on the form fills masano, the total and the line grid.
    void clickOnTheMapLoadsThePanel()
    {
        Fixture x;
        x.addLine(QStringLiteral("2"));
        Tanamenu_frm w(x.f.s);
        w.FormShow(QStringLiteral("SALON"));
        w.show();
        // Cell index 1 holds table 2, and it must show as occupied after addLine.
        QVERIFY(w.grid->map().cells.at(1).occupied);
        QTest::mouseClick(w.grid, Qt::LeftButton, {}, w.grid->cellRect(1).center());
        QCOMPARE(w.masano->text(), QStringLiteral("2"));
        QCOMPARE(w.toplam_ed->text(), QStringLiteral("40,00"));
        QCOMPARE(w.grdSatirlar->rowCount(), 1);
        QCOMPARE(w.grdSatirlar->item(0, 0)->text(), QStringLiteral("Mercimek Çorbası"));
        // Not yet sent to the kitchen: painted lime.
        QCOMPARE(w.grdSatirlar->item(0, 0)->background().color(), QColor(0, 255, 0));
        // For this table btnHesapKes is disabled while btnFis is enabled.
        QVERIFY(!w.button(QStringLiteral("btnHesapKes"))->isEnabled());
        QVERIFY(w.button(QStringLiteral("btnFis"))->isEnabled());
    }
};

// QTEST_MAIN creates the application object that the widget tests need.
QTEST_MAIN(TestTableSelection)
#include "tst_table_selection.moc"
