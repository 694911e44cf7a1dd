// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "adjustment_fixture.h"
#include "core/db/db_error.h"
#include "mainscreen/complimentary_line.h"
#include "mainscreen/covers.h"
#include "mainscreen/discounts.h"
#include "mainscreen/price_change.h"
#include "mainscreen/rounding_switch.h"
#include "mainscreen/service_charge.h"
#include "mainscreen/waiter_change.h"

#include <QtTest>
#include <memory>

using namespace jux;
using namespace jux::test;

namespace {

// Detail text every discount and service journal row is expected to carry for table 1 of SALON. It
// is the same whether the row's adisyon column reads 0, as after an applied discount, or 12, as
// after a removal.
const QString kDetail = QStringLiteral("Ads: 12  Pos SALON Masa: 1");

// A null text leaves the pad unanswered, which reads as "Close".
void answer(QQueue<QString> &queue, const QString &text)
{
    // Only a non-null text is queued. QString() leaves the prompt with no answer, while "" still
    // queues an empty answer; coverPrice relies on that difference between its "pad closed" and
    // "empty answer" rows.
    if (!text.isNull())
        queue << text;
}

} // namespace

// One SessionFixture serves every test function. init() resets the adjustment table and the
// working context before each one, so every test starts from table 1 of SALON, a total of 155 and
// an empty journal.
class TestBillAdjustments : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionFixture> f;
    // Scripted answers for the password and number pads. A test queues answers in padEntries,
    // numberAnswers or passwordAnswers, then reads back which pad codes and number-pad modes were
    // opened.
    PadPrompts prompts;
    // Reset through the database before each test. adana and kofte are the ids of the table's two
    // lines: adana is 2 x 10 and kofte is worth 135, which together make the 155 total.
    AdjustmentTable table;

    Database &db() { return f->db(); }
    WorkingContext &ctx() { return f->s.ctx; }

    // The panel reloads the table, as after a click on the map.
    void reload() { masa_yenile(f->s); }

    // The column name can only be spliced into the SQL text, so callers pass their own literals
    // and only the value is bound. Only the SALON hall row changes, unlike the kuverfiyat update
    // in covers().
    void setHall(const QString &column, int value)
    {
        Query(db(), QStringLiteral("UPDATE Q_Admin SET %1 = :v WHERE hall_name = 'SALON'").arg(column))
            .bind(QStringLiteral("v"), value)
            .exec();
    }

    // Used after a refused or empty action. Every header total, rate and cover field must match
    // the snapshot taken before, and no journal row may exist; indtotal and waiter are not
    // compared.
    void verifyUnchanged(const Header &before)
    {
        const Header h = header(db());
        QCOMPARE(h.total, before.total);
        QCOMPARE(h.subtotal, before.subtotal);
        QCOMPARE(h.manindyuz, before.manindyuz);
        QCOMPARE(h.indpercent, before.indpercent);
        QCOMPARE(h.manser, before.manser);
        QCOMPARE(h.servpercent, before.servpercent);
        QCOMPARE(h.kuv_tut, before.kuv_tut);
        QCOMPARE(h.harici_kuv_tut, before.harici_kuv_tut);
        QCOMPARE(h.pax, before.pax);
        QCOMPARE(h.adisyaz, before.adisyaz);
        QVERIFY(journal(db()).isEmpty());
    }

private slots:
    // The fixture is built once for the whole run. The prompts object is wired both ways before
    // any button is pressed: it points to the session it scripts, and the session uses it as its
    // prompts.
    void initTestCase()
    {
        f = std::make_unique<SessionFixture>();
        addAdjustmentUsers(db());
        prompts.session = &f->s;
        f->s.prompts = &prompts;
    }

    // Drops the fixture and its database after the last test function.
    void cleanupTestCase() { f.reset(); }

    void init()
    {
        table.reset(db());
        // The context is rebuilt from scratch and pointed at table 1 of SALON. "Kasiyer 1" is the
        // cashier, and is the user expected in journal rows whenever no password is asked.
        ctx() = WorkingContext{};
        ctx().pos_ed = QStringLiteral("SALON");
        ctx().masano = QStringLiteral("1");
        ctx().cash_ed = QStringLiteral("Kasiyer 1");
        // Assigning through the base type resets only the ScriptedPrompts part, that is the queued
        // answers and the recorded codes and modes. padEntries and onNumberPad are cleared on the
        // next two lines.
        static_cast<ScriptedPrompts &>(prompts) = ScriptedPrompts{};
        prompts.padEntries.clear();
        prompts.onNumberPad = nullptr;
        // Loads the reset table into the context. The handlers work from the loaded lines, which
        // is why tests call reload() after each setHeader or earlier adjustment.
        reload();
    }

    void discount_data()
    {
        QTest::addColumn<bool>("percentage");
        QTest::addColumn<bool>("askDisc");
        QTest::addColumn<QStringList>("codes");   // typed on the password pad
        QTest::addColumn<QString>("number");      // typed on the number pad
        QTest::addColumn<double>("manindyuz");
        QTest::addColumn<double>("indpercent");
        QTest::addColumn<double>("indtotal");     // after the recomputation
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<QString>("sebep");
        QTest::addColumn<double>("servis");       // subtotal before plus the discount
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("passwordCodes");

        const QStringList none;
        // With no adjustments on the 155 total, an amount of 20 leaves 155 - 20 = 135 payable, and
        // the journal's servis column reads 155 + 20 = 175.
        QTest::newRow("amount by the cashier") << false << false << none << "20" << 20.0 << 0.0 << 20.0 << 135.0
                                               << "Indirim Tut." << 175.0 << "Kasiyer 1" << QList<int>{};
        // 10 % of 155 is 15.5: the journal counts 16, the totals 15.5.
        QTest::newRow("percentage rounded half up") << true << false << none << "10" << 0.0 << 10.0 << 15.5 << 139.5
                                                    << "indirim yüzde" << 171.0 << "Kasiyer 1" << QList<int>{};
        // 12.5 % of 155 is 19.375: the bill's discount and payable in whole cents.
        QTest::newRow("percentage with decimals") << true << false << none << "12.5" << 0.0 << 12.5 << 19.38
                                                  << 135.62 << "indirim yüzde" << 174.0 << "Kasiyer 1" << QList<int>{};
        // Password rows turn ask_disc on. Code "5101" belongs to "İndirimci", who then stands as
        // both garson and username of the journal row; the password pad opens with code 300.
        QTest::newRow("amount behind the password") << false << true << QStringList{"5101"} << "20" << 20.0 << 0.0
                                                    << 20.0 << 135.0 << "Indirim Tut." << 175.0 << "İndirimci"
                                                    << QList<int>{300};
        // "2222" is refused and "5101" accepted, yet only one 300 is expected among the recorded
        // codes, so both codes are typed on the same pad opening.
        QTest::newRow("a wrong code, then the right one")
            << true << true << QStringList{"2222", "5101"} << "10" << 0.0 << 10.0 << 15.5 << 139.5 << "indirim yüzde"
            << 171.0 << "İndirimci" << QList<int>{300};
    }

    void discount()
    {
        QFETCH(bool, percentage);
        QFETCH(bool, askDisc);
        QFETCH(QStringList, codes);
        QFETCH(QString, number);
        QFETCH(double, manindyuz);
        QFETCH(double, indpercent);
        QFETCH(double, indtotal);
        QFETCH(double, subtotal);
        QFETCH(QString, sebep);
        QFETCH(double, servis);
        QFETCH(QString, user);
        QFETCH(QList<int>, passwordCodes);

        // The bool becomes the hall's ask_disc value. When it is off no password pad may open,
        // which the rows with an empty passwordCodes list check.
        setHall(QStringLiteral("ask_disc"), askDisc);
        if (askDisc)
            prompts.padEntries << codes;
        // The number is queued even on password rows, since the number pad opens only after an
        // accepted code.
        prompts.numberAnswers << number;
        // btn13Click is the percentage discount and btn12Click the amount discount; both read
        // their answers from the queued prompts.
        const Adjustment a = percentage ? btn13Click(f->s) : btn12Click(f->s);
        QCOMPARE(a, Adjustment::Applied);
        QCOMPARE(prompts.passwordCodes, passwordCodes);
        // Exactly one number pad opens: mode 11 for a percentage, mode 10 for an amount.
        QCOMPARE(prompts.numberModes, QList<int>{percentage ? 11 : 10});
        // The typed text is kept verbatim in indt_pnlSonuc, for example "12.5", and is not
        // reformatted.
        QCOMPARE(ctx().indt_pnlSonuc, number);

        const Header h = header(db());
        QCOMPARE(h.manindyuz, manindyuz);
        QCOMPARE(h.indpercent, indpercent);
        QCOMPARE(h.indtotal, indtotal);
        // A discount moves only subtotal and indtotal; the header total stays at the lines' 155.
        QCOMPARE(h.total, 155.0);
        QCOMPARE(h.subtotal, subtotal);
        // Any discount clears the printed mark, so the bill has to be printed again.
        QVERIFY(!h.adisyaz);

        const QList<JournalRow> rows = journal(db());
        QCOMPARE(rows.size(), 1);
        const JournalRow &r = rows.first();
        QCOMPARE(r.sebep, sebep);
        QCOMPARE(r.URUN_ADI, QString());
        // ADET carries the typed figure, whether a percentage or an amount. servis is the subtotal
        // before plus the journaled discount, for example 155 + 16 = 171 for 10 %.
        QCOMPARE(r.ADET, number.toDouble());
        QCOMPARE(r.servis, servis);
        QCOMPARE(r.total, 155.0);
        QCOMPARE(r.garson, user);
        QCOMPARE(r.username, user);
        QCOMPARE(r.deta, kDetail);
        QCOMPARE(r.hall_name, QStringLiteral("SALON"));
        QCOMPARE(r.masa, QStringLiteral("1"));
        // adisyon stays 0 here, although deta is the same kDetail that the removal rows carry with
        // adisyon 12.
        QCOMPARE(r.adisyon, 0.0);
        QCOMPARE(r.item_trans, QString());
        QCOMPARE(r.bill_trans, QString());
        // Date and time come from the fixture's fixed clock, not the system clock.
        QCOMPARE(r.GUN, QDate(2026, 12, 12));
        QCOMPARE(r.ZAMAN, QStringLiteral("12:00:00"));
        // One marker row per discounted table, holding the user who gave the discount.
        QCOMPARE(discountMarkers(db()), QStringList{user});
        // The context's gun_servis mirrors the journal row's servis value.
        QCOMPARE(ctx().gun_servis, servis);
    }

    // Closing the pad, typing 0 or a refused code takes the whole discount off.
    void discountRemoval_data()
    {
        QTest::addColumn<bool>("percentage");
        QTest::addColumn<bool>("askDisc");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("number");      // null: the pad is closed
        QTest::addColumn<QList<int>>("numberModes");
        QTest::addColumn<QString>("user");
        const QStringList none;
        QTest::newRow("amount, pad closed") << false << false << none << QString() << QList<int>{10} << "Kasiyer 1";
        QTest::newRow("percentage, 0 typed") << true << false << none << "0" << QList<int>{11} << "Kasiyer 1";
        // A refused code ends the action before the number pad, so no mode is recorded. The
        // existing discount is still removed and journaled under the cashier.
        QTest::newRow("refused code, no number pad") << false << true << QStringList{"2222"} << QString() << QList<int>{}
                                                     << "Kasiyer 1";
        // An accepted code followed by a closed pad removes the discount under the code's owner.
        QTest::newRow("accepted code, pad closed") << true << true << QStringList{"5101"} << QString() << QList<int>{11}
                                                   << "İndirimci";
    }

    void discountRemoval()
    {
        QFETCH(bool, percentage);
        QFETCH(bool, askDisc);
        QFETCH(QStringList, codes);
        QFETCH(QString, number);
        QFETCH(QList<int>, numberModes);
        QFETCH(QString, user);

        setHall(QStringLiteral("ask_disc"), askDisc);
        // Both kinds are preset: 30 by amount and 5 % of 155, which is 7.75. That gives indtotal
        // 37.75 and subtotal 155 - 37.75 = 117.25.
        setHeader(db(), {{QStringLiteral("manindyuz"), 30}, {QStringLiteral("indpercent"), 5},
                         {QStringLiteral("indtotal"), 37.75}, {QStringLiteral("subtotal"), 117.25}});
        // A marker left by an earlier user, which the removal must delete along with the discount.
        exec(db(), QStringLiteral("INSERT INTO Q_disc_bqo (waiter, hall_name, masa) VALUES ('Önceki', 'SALON', '1')"));
        // Reloads so the handlers see the preset discount rather than the bare table.
        reload();
        if (askDisc)
            prompts.padEntries << codes;
        answer(prompts.numberAnswers, number);

        const Adjustment a = percentage ? btn13Click(f->s) : btn12Click(f->s);
        // Either button takes off both the amount and the percentage, not only its own kind.
        QCOMPARE(a, Adjustment::Removed);
        QCOMPARE(prompts.numberModes, numberModes);
        const Header h = header(db());
        QCOMPARE(h.manindyuz, 0.0);
        QCOMPARE(h.indpercent, 0.0);
        QCOMPARE(h.indtotal, 0.0);
        QCOMPARE(h.subtotal, 155.0);
        QVERIFY(!h.adisyaz);
        QVERIFY(discountMarkers(db()).isEmpty());
        const QList<JournalRow> rows = journal(db());
        QCOMPARE(rows.size(), 1);
        // The removal writes a single "indirim geri" row with ADET 0, and unlike an applied
        // discount it carries adisyon 12.
        QCOMPARE(rows.first().sebep, QStringLiteral("indirim geri"));
        QCOMPARE(rows.first().URUN_ADI, QString());
        QCOMPARE(rows.first().ADET, 0.0);
        QCOMPARE(rows.first().deta, kDetail);
        QCOMPARE(rows.first().total, 155.0);
        QCOMPARE(rows.first().adisyon, 12.0);
        QCOMPARE(rows.first().garson, user);
    }

    // Each discount keeps the other kind; the service rows written later
    // carry what the last discount left in the journal's service column.
    void discountsCombineAndTheirJournalValueCarriesOn()
    {
        // Answers are consumed in order: 10 % by btn13Click, 20 by btn12Click, then a service
        // amount of 5 by btn11Click.
        prompts.numberAnswers << QStringLiteral("10") << QStringLiteral("20") << QStringLiteral("5");
        QCOMPARE(btn13Click(f->s), Adjustment::Applied);
        // Reloads after each button so the next one starts from the discount just written.
        reload();
        QCOMPARE(btn12Click(f->s), Adjustment::Applied);
        Header h = header(db());
        QCOMPARE(h.indpercent, 10.0);
        QCOMPARE(h.manindyuz, 20.0);
        // 10 % of 155 is 15.5, and adding the 20 by amount gives 35.5; 155 - 35.5 = 119.5.
        QCOMPARE(h.indtotal, 35.5);
        QCOMPARE(h.subtotal, 119.5);
        // Two discounts by the same user still leave a single marker row.
        QCOMPARE(discountMarkers(db()), QStringList{QStringLiteral("Kasiyer 1")});
        reload();
        QCOMPARE(btn11Click(f->s), Adjustment::Applied);
        const QList<JournalRow> rows = journal(db());
        QCOMPARE(rows.size(), 3);
        // The amount discount's row starts from the subtotal the percentage left, 155 - 15.5 =
        // 139.5, and adds its 20.
        QCOMPARE(rows.at(1).servis, 139.5 + 20);
        QCOMPARE(rows.at(2).sebep, QStringLiteral("Servis"));
        // The service row takes the 159.5 the last discount left rather than a value of its own,
        // with indirim 0.
        QCOMPARE(rows.at(2).servis, 159.5);
        QCOMPARE(rows.at(2).indirim, 0.0);
    }

    // The percentage discount is journaled rounded to whole money; the
    // recomputation stores the exact share, which the panel then shows.
    void panelShowsTheExactShareOfAPercentageDiscount()
    {
        prompts.numberAnswers << QStringLiteral("10");
        QCOMPARE(btn13Click(f->s), Adjustment::Applied);
        reload();
        // After reload the panel shows the stored 15.5 and a payable of 139.5.
        QCOMPARE(ctx().masahar.indtotal, 15.5);
        QCOMPARE(ctx().toplam_ed, 139.5);
        // servis minus the 155 total gives the journaled 16, which is 15.5 rounded half up.
        QCOMPARE(journal(db()).first().servis - 155, 16.0);
    }

    void service_data()
    {
        QTest::addColumn<bool>("percentage");
        QTest::addColumn<bool>("askSer");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("number");      // null: the pad is closed
        QTest::addColumn<double>("manser");
        QTest::addColumn<double>("servpercent");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<int>>("numberModes");
        const QStringList none;
        // The table starts with 15 by amount and 10 %: 155 + 15 + 15.5.
        QTest::newRow("amount") << false << false << none << "20" << 20.0 << 10.0 << 190.5 << "Kasiyer 1"
                                << QList<int>{12};
        // 5 % of 155 is 7.75, and the preset 15 by amount is kept: 155 + 15 + 7.75 = 177.75.
        QTest::newRow("percentage") << true << false << none << "5" << 15.0 << 5.0 << 177.75 << "Kasiyer 1"
                                    << QList<int>{13};
        // A closed pad still counts as applied and zeroes the amount: 155 + 0 + 15.5 = 170.5. The
        // number pad was opened, in mode 12.
        QTest::newRow("closed pad zeroes the amount") << false << false << none << QString() << 0.0 << 10.0 << 170.5
                                                      << "Kasiyer 1" << QList<int>{12};
        // Code "5101" is refused for service, so no number pad opens and the percentage drops to
        // 0. The payable becomes 155 + 15 = 170, and the action still reports Applied under the
        // cashier.
        QTest::newRow("refused code zeroes the percentage") << true << true << QStringList{"5101"} << QString() << 15.0
                                                            << 0.0 << 170.0 << "Kasiyer 1" << QList<int>{};
        // "5102" opens the service action for "Servisçi": 155 + 20 + 15.5 = 190.5.
        QTest::newRow("amount behind the password") << false << true << QStringList{"5102"} << "20" << 20.0 << 10.0
                                                    << 190.5 << "Servisçi" << QList<int>{12};
    }

    void service()
    {
        QFETCH(bool, percentage);
        QFETCH(bool, askSer);
        QFETCH(QStringList, codes);
        QFETCH(QString, number);
        QFETCH(double, manser);
        QFETCH(double, servpercent);
        QFETCH(double, subtotal);
        QFETCH(QString, user);
        QFETCH(QList<int>, numberModes);

        setHall(QStringLiteral("ask_ser"), askSer);
        // Presets 15 by amount and 10 %, so each row changes one kind and must keep the other.
        setHeader(db(), {{QStringLiteral("manser"), 15}, {QStringLiteral("servpercent"), 10},
                         {QStringLiteral("subtotal"), 185.5}});
        reload();
        if (askSer)
            prompts.padEntries << codes;
        answer(prompts.numberAnswers, number);

        // btn15Click sets the service percentage and btn11Click the amount. Every row here reports
        // Applied, including the rows that zero a value.
        QCOMPARE(percentage ? btn15Click(f->s) : btn11Click(f->s), Adjustment::Applied);
        // Number-pad mode 12 is the service amount and 13 the percentage. The list is empty when a
        // code is refused.
        QCOMPARE(prompts.numberModes, numberModes);
        // Service asks its password with code 400, and only where ask_ser is on.
        QCOMPARE(prompts.passwordCodes, askSer ? QList<int>{400} : QList<int>{});
        const Header h = header(db());
        QCOMPARE(h.manser, manser);
        QCOMPARE(h.servpercent, servpercent);
        QCOMPARE(h.subtotal, subtotal);
        QVERIFY(!h.adisyaz);
        const QList<JournalRow> rows = journal(db());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().sebep, QStringLiteral("Servis"));
        QCOMPARE(rows.first().URUN_ADI, QString());
        // ADET is 0 when the pad was closed, otherwise the typed figure.
        QCOMPARE(rows.first().ADET, number.isNull() ? 0.0 : number.toDouble());
        QCOMPARE(rows.first().deta, kDetail);
        QCOMPARE(rows.first().garson, user);
    }

    // The map stands still while the number pad is open, also behind the
    // password pad, and runs again afterwards whatever the answer.
    void numberPromptsStopTheMap_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("askPassword");
        // The first column picks which handler the switch below calls.
        QTest::newRow("discount amount") << 12 << false;
        QTest::newRow("discount percentage behind the password") << 13 << true;
        QTest::newRow("service amount") << 11 << false;
        QTest::newRow("service percentage behind the password") << 15 << true;
    }

    void numberPromptsStopTheMap()
    {
        QFETCH(int, button);
        QFETCH(bool, askPassword);
        // Both flags are set so that a password pad comes before whichever button is pressed.
        setHall(QStringLiteral("ask_disc"), askPassword);
        setHall(QStringLiteral("ask_ser"), askPassword);
        // "9999", the code these tests use for "Yönetici", is accepted by both password pads, so
        // each row reaches its number pad.
        if (askPassword)
            prompts.padEntries << QStringList{QStringLiteral("9999")};
        QStringList events;
        bool running = true;
        // The timer callback records each switch, and running keeps its last state.
        const MapTimer timer = [&](bool on) {
            running = on;
            events << (on ? QStringLiteral("on") : QStringLiteral("off"));
        };
        bool runningUnderPad = true;
        // Called when the number pad opens, it samples whether the map was running at that moment.
        prompts.onNumberPad = [&] { runningUnderPad = running; };
        prompts.numberAnswers << QStringLiteral("5");
        switch (button) {
        case 12: btn12Click(f->s, timer); break;
        case 13: btn13Click(f->s, timer); break;
        case 11: btn11Click(f->s, timer); break;
        case 15: btn15Click(f->s, timer); break;
        }
        QCOMPARE(prompts.numberModes.size(), 1);
        QVERIFY(!runningUnderPad);
        // Only one off/on pair is allowed, so the password pad must not add a second pair.
        QCOMPARE(events, (QStringList{QStringLiteral("off"), QStringLiteral("on")}));
    }

    // Without lines on the table the buttons do nothing: no prompt, no write.
    void tableWithoutLinesIsLeftAlone()
    {
        // Clears the loaded lines in the context only. The database table still has its lines, so
        // the handlers must decide from the context.
        ctx().masadetay.clear();
        const Header before = header(db());
        bool switched = false;
        const MapTimer timer = [&](bool) { switched = true; };
        QCOMPARE(btn12Click(f->s, timer), Adjustment::None);
        QCOMPARE(btn13Click(f->s, timer), Adjustment::None);
        QCOMPARE(btn11Click(f->s, timer), Adjustment::None);
        QCOMPARE(btn15Click(f->s, timer), Adjustment::None);
        // The cover-count button follows the same rule, though it takes no timer.
        QCOMPARE(kuv_edClick(f->s), Adjustment::None);
        // None of the handlers touched the map timer.
        QVERIFY(!switched);
        QVERIFY(prompts.numberModes.isEmpty());
        QVERIFY(prompts.passwordCodes.isEmpty());
        verifyUnchanged(before);
    }

    void priceChange_data()
    {
        QTest::addColumn<bool>("askPassword");
        QTest::addColumn<QStringList>("codes");   // password pad in 1200: the code, then the price
        QTest::addColumn<QString>("price");       // password pad in 1201
        QTest::addColumn<bool>("applied");
        QTest::addColumn<double>("bfiyat");
        QTest::addColumn<double>("lineTotal");
        QTest::addColumn<double>("headerTotal");
        QTest::addColumn<QString>("deta");
        QTest::addColumn<QString>("user");
        const QStringList none;
        // A new unit price of 12 on the adana line gives 2 x 12 = 24 and a header of 155 + 4 =
        // 159. The detail records the old total, the difference and the new total.
        QTest::newRow("12 on 2 x 10") << false << none << "12" << true << 12.0 << 24.0 << 159.0
                                      << "Önceki:155 Fark:4 Yeni:159" << "Kasiyer 1";
        // The line total is 20, but the unit price is what is compared.
        QTest::newRow("20 on 2 x 10") << false << none << "20" << true << 20.0 << 40.0 << 175.0
                                      << "Önceki:155 Fark:20 Yeni:175" << "Kasiyer 1";
        // 7.5 gives 2 x 7.5 = 15 and a header of 150; the difference is written as 5, without a
        // sign.
        QTest::newRow("lower price") << false << none << "7.5" << true << 7.5 << 15.0 << 150.0
                                     << "Önceki:155 Fark:5 Yeni:150" << "Kasiyer 1";
        // With the same unit price nothing changes and no journal row is written, so deta and user
        // stay empty.
        QTest::newRow("the same unit price") << false << none << "10" << false << 10.0 << 20.0 << 155.0 << "" << "";
        QTest::newRow("pad closed") << false << none << QString() << false << 10.0 << 20.0 << 155.0 << "" << "";
        // With the password asked, pad 1200 takes the code and then the price, so the price column
        // is null.
        QTest::newRow("manager's code, then the price") << true << QStringList{"9999", "12"} << QString() << true << 12.0
                                                        << 24.0 << 159.0 << "Önceki:155 Fark:4 Yeni:159" << "Yönetici";
        // "5101" is a known code that lacks the price-change right.
        QTest::newRow("code without the right") << true << QStringList{"5101"} << QString() << false << 10.0 << 20.0
                                                << 155.0 << "" << "";
    }

    void priceChange()
    {
        QFETCH(bool, askPassword);
        QFETCH(QStringList, codes);
        QFETCH(QString, price);
        QFETCH(bool, applied);
        QFETCH(double, bfiyat);
        QFETCH(double, lineTotal);
        QFETCH(double, headerTotal);
        QFETCH(QString, deta);
        QFETCH(QString, user);

        // fiyat_degisim_askpwd decides whether the pad opens in mode 1200 (code, then price) or
        // 1201 (price only).
        setHall(QStringLiteral("fiyat_degisim_askpwd"), askPassword);
        if (askPassword)
            prompts.padEntries << codes;
        // The price is typed on the password pad, so it goes to passwordAnswers, not
        // numberAnswers.
        answer(prompts.passwordAnswers, price);
        const Header before = header(db());

        // btn9Click acts on the given line id, and reports Applied only when the unit price really
        // changed.
        QCOMPARE(btn9Click(f->s, table.adana), applied ? Adjustment::Applied : Adjustment::None);
        QCOMPARE(prompts.passwordCodes, QList<int>{askPassword ? 1200 : 1201});
        const Line l = line(db(), table.adana);
        QCOMPARE(l.bfiyat, bfiyat);
        QCOMPARE(l.total, lineTotal);
        // The line keeps its name; only its price and total change.
        QCOMPARE(l.ReceteAdi, QStringLiteral("Adana Kebap"));
        if (!applied) {
            verifyUnchanged(before);
            return;
        }
        const Header h = header(db());
        QCOMPARE(h.total, headerTotal);
        // Total and subtotal move together, since these rows carry no discount, service or cover.
        QCOMPARE(h.subtotal, headerTotal);
        QVERIFY(!h.adisyaz);
        const QList<JournalRow> rows = journal(db());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().sebep, QStringLiteral("Fiyat Değişim"));
        // The product name followed by the old unit price; ADET holds the new one.
        QCOMPARE(rows.first().URUN_ADI, QStringLiteral("Adana Kebap F: 10"));
        QCOMPARE(rows.first().ADET, bfiyat);
        QCOMPARE(rows.first().deta, deta);
        // The journal's total is the header total before the change.
        QCOMPARE(rows.first().total, 155.0);
        QCOMPARE(rows.first().garson, user);
    }

    void priceChangeRefusals()
    {
        // A hall without price changes asks nothing.
        setHall(QStringLiteral("fiyat_degisim"), 0);
        const Header before = header(db());
        QCOMPARE(btn9Click(f->s, table.adana), Adjustment::None);
        QVERIFY(prompts.passwordCodes.isEmpty());
        verifyUnchanged(before);
        // Switched back on so that the cases below reach the price checks.
        setHall(QStringLiteral("fiyat_degisim"), 1);

        // A price that would bring the payable total below 0: 15 - 35.
        setHeader(db(), {{QStringLiteral("manindyuz"), 140}, {QStringLiteral("subtotal"), 15}});
        // Reloads so the handler sees the discounted payable of 15.
        reload();
        const Header discounted = header(db());
        // A new kofte price of 100 takes 35 off a payable of 15.
        prompts.passwordAnswers << QStringLiteral("100");
        QCOMPARE(btn9Click(f->s, table.kofte), Adjustment::None);
        QCOMPARE(line(db(), table.kofte).bfiyat, 135.0);
        verifyUnchanged(discounted);

        // A line of another table is not this table's.
        prompts.passwordAnswers << QStringLiteral("12");
        // With the context on table 2, the adana line of table 1 is refused and keeps its price of
        // 10.
        ctx().masano = QStringLiteral("2");
        QCOMPARE(btn9Click(f->s, table.adana), Adjustment::None);
        QCOMPARE(line(db(), table.adana).bfiyat, 10.0);
    }

    void covers_data()
    {
        QTest::addColumn<double>("hallPrice");
        QTest::addColumn<QString>("count");       // null: the pad is closed
        QTest::addColumn<double>("kuv_tut");
        QTest::addColumn<double>("pax");
        QTest::addColumn<double>("subtotal");
        // The table starts with 2 covers at its own price 10 and a payable 175.
        QTest::newRow("hall price 0: the table's own") << 0.0 << "4" << 40.0 << 4.0 << 195.0;
        // The hall's price wins over the table's own: 4 x 15 = 60, and 155 + 60 = 215.
        QTest::newRow("the hall's price") << 15.0 << "4" << 60.0 << 4.0 << 215.0;
        // A closed pad leaves the count, the charge and the payable as they were, and reports
        // None.
        QTest::newRow("pad closed") << 15.0 << QString() << 20.0 << 2.0 << 175.0;
    }

    void covers()
    {
        QFETCH(double, hallPrice);
        QFETCH(QString, count);
        QFETCH(double, kuv_tut);
        QFETCH(double, pax);
        QFETCH(double, subtotal);
        // kuverfiyat is set on every hall row, not only on SALON.
        Query(db(), QStringLiteral("UPDATE Q_Admin SET kuverfiyat = :p")).bind(QStringLiteral("p"), hallPrice).exec();
        setHeader(db(), {{QStringLiteral("kuv_tut"), 20}, {QStringLiteral("harici_kuv_tut"), 10},
                         {QStringLiteral("subtotal"), 175}});
        reload();
        // The cover count is typed on the password pad, which opens with code 200.
        answer(prompts.passwordAnswers, count);
        QCOMPARE(kuv_edClick(f->s), count.isNull() ? Adjustment::None : Adjustment::Applied);
        QCOMPARE(prompts.passwordCodes, QList<int>{200});
        const Header h = header(db());
        QCOMPARE(h.kuv_tut, kuv_tut);
        QCOMPARE(h.pax, pax);
        QCOMPARE(h.subtotal, subtotal);
        // Covers change only the payable; the total stays at the lines' 155.
        QCOMPARE(h.total, 155.0);
        // Covers neither journal nor void the printed bill.
        QVERIFY(h.adisyaz);
        QVERIFY(journal(db()).isEmpty());
    }

    void coverPrice_data()
    {
        QTest::addColumn<QString>("price");       // null: the pad is closed
        QTest::addColumn<bool>("applied");
        QTest::addColumn<double>("kuv_tut");
        QTest::addColumn<double>("harici_kuv_tut");
        QTest::addColumn<double>("subtotal");
        // Four covers at 5 to start with: 155 + 20.
        QTest::newRow("12.5 a cover") << "12.5" << true << 50.0 << 12.5 << 205.0;
        // A closed pad and an empty answer both count as applied, and take the whole cover charge
        // off: 0, and back to 155.
        QTest::newRow("pad closed takes the charge off") << QString() << true << 0.0 << 0.0 << 155.0;
        QTest::newRow("empty answer") << "" << true << 0.0 << 0.0 << 155.0;
        // "1..2" does not parse as a number, so nothing is written.
        QTest::newRow("no number") << "1..2" << false << 20.0 << 5.0 << 175.0;
    }

    // The price answered on pad 9991 replaces harici_kuv_tut, and kuv_tut becomes pax times that
    // price; for example 4 x 12.5 = 50 and a payable of 155 + 50 = 205.
    void coverPrice()
    {
        QFETCH(QString, price);
        QFETCH(bool, applied);
        QFETCH(double, kuv_tut);
        QFETCH(double, harici_kuv_tut);
        QFETCH(double, subtotal);
        setHeader(db(), {{QStringLiteral("pax"), 4}, {QStringLiteral("kuv_tut"), 20},
                         {QStringLiteral("harici_kuv_tut"), 5}, {QStringLiteral("subtotal"), 175}});
        reload();
        answer(prompts.passwordAnswers, price);
        QCOMPARE(ktpClick(f->s), applied ? Adjustment::Applied : Adjustment::None);
        QCOMPARE(prompts.passwordCodes, QList<int>{9991});
        const Header h = header(db());
        QCOMPARE(h.kuv_tut, kuv_tut);
        QCOMPARE(h.harici_kuv_tut, harici_kuv_tut);
        QCOMPARE(h.subtotal, subtotal);
        // Setting the cover price, like the count, keeps the printed mark and writes no journal
        // row.
        QVERIFY(h.adisyaz);
        QVERIFY(journal(db()).isEmpty());
    }

    void coverPriceNeedsATable()
    {
        // Without a table number, the cover-price, complimentary and waiter buttons return None
        // before opening any pad.
        ctx().masano.clear();
        QCOMPARE(ktpClick(f->s), Adjustment::None);
        QCOMPARE(btnurunikramClick(f->s, table.adana), Adjustment::None);
        QCOMPARE(gdeClick(f->s), Adjustment::None);
        QVERIFY(prompts.passwordCodes.isEmpty());
    }

    void complimentaryLineOnceOnly()
    {
        // One code is queued for each of the two presses, and only the first press is expected to
        // change anything.
        prompts.padEntries << QStringList{QStringLiteral("9999")} << QStringList{QStringLiteral("9999")};
        QCOMPARE(btnurunikramClick(f->s, table.adana), Adjustment::Applied);
        QCOMPARE(ctx().islemyapan, QStringLiteral("Yönetici"));
        Line l = line(db(), table.adana);
        // The line is renamed with an "IKRAM " prefix and priced 0, and it keeps its quantity of
        // 2.
        QCOMPARE(l.ReceteAdi, QStringLiteral("IKRAM Adana Kebap"));
        QCOMPARE(l.bfiyat, 0.0);
        QCOMPARE(l.total, 0.0);
        QCOMPARE(l.adet, 2.0);
        Header h = header(db());
        // The 20 the line was worth comes off both totals: 155 - 20 = 135.
        QCOMPARE(h.total, 135.0);
        QCOMPARE(h.subtotal, 135.0);
        QVERIFY(!h.adisyaz);
        QList<JournalRow> rows = journal(db());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().sebep, QStringLiteral("Ikram işlendi"));
        // URUN_ADI names the product and quantity, deta the new total, and total holds the 155
        // from before.
        QCOMPARE(rows.first().URUN_ADI, QStringLiteral("Adana Kebap Adet: 2"));
        QCOMPARE(rows.first().ADET, 0.0);
        QCOMPARE(rows.first().deta, QStringLiteral("Yeni Toplam:135"));
        QCOMPARE(rows.first().total, 155.0);
        QCOMPARE(rows.first().garson, QStringLiteral("Yönetici"));

        // Pressed again on the same line: nothing more happens.
        reload();
        // The renamed line is recognised as already complimentary and left alone.
        QCOMPARE(btnurunikramClick(f->s, table.adana), Adjustment::None);
        QCOMPARE(line(db(), table.adana).ReceteAdi, QStringLiteral("IKRAM Adana Kebap"));
        QCOMPARE(header(db()).subtotal, 135.0);
        QCOMPARE(journal(db()).size(), 1);
    }

    void complimentaryLineRefusals()
    {
        const Header before = header(db());
        // A code without the complimentary right.
        prompts.padEntries << QStringList{QStringLiteral("5101")};
        // The complimentary right is asked on pad code 1111.
        QCOMPARE(btnurunikramClick(f->s, table.adana), Adjustment::None);
        QCOMPARE(prompts.passwordCodes, QList<int>{1111});
        verifyUnchanged(before);

        // A line worth more than what is left to pay: 135 against 55.
        setHeader(db(), {{QStringLiteral("manindyuz"), 100}, {QStringLiteral("subtotal"), 55}});
        reload();
        const Header discounted = header(db());
        prompts.padEntries << QStringList{QStringLiteral("9999")};
        // The kofte line's 135 exceeds the 55 still payable, so it is refused and keeps its name.
        QCOMPARE(btnurunikramClick(f->s, table.kofte), Adjustment::None);
        QCOMPARE(line(db(), table.kofte).ReceteAdi, QStringLiteral("Köfte"));
        verifyUnchanged(discounted);
    }

    // Names as long as the line's column still fit the journal and the
    // renamed line, where the server refuses longer texts.
    void longNamesAreCutToTheirColumns()
    {
        // The name fills the whole column with 100 characters; "Ş" is one QString character but
        // more than one byte in UTF-8.
        const QString name(100, u'Ş');
        // addLine returns the new line's id. Its 5 is why the header total is preset to 155 + 5 =
        // 160 on the next line.
        const qint64 id = addLine(db(), name, 5, 1);
        setHeader(db(), {{QStringLiteral("total"), 160}, {QStringLiteral("subtotal"), 160}});
        reload();
        prompts.passwordAnswers << QStringLiteral("6");
        // A new price of 6 writes the first journal row. Its "name F: 5" text is cut back to the
        // bare 100-character name.
        QCOMPARE(btn9Click(f->s, id), Adjustment::Applied);
        prompts.padEntries << QStringList{QStringLiteral("9999")};
        // The complimentary rename, "IKRAM " plus the name, is cut to 100 characters, so it keeps
        // the prefix and loses the tail of the name.
        QCOMPARE(btnurunikramClick(f->s, id), Adjustment::Applied);
        const QString renamed = line(db(), id).ReceteAdi;
        QCOMPARE(renamed.size(), 100);
        QVERIFY(renamed.startsWith(QStringLiteral("IKRAM Ş")));
        const QList<JournalRow> rows = journal(db());
        QCOMPARE(rows.size(), 2);
        // Both journal texts lose their suffix entirely: the old-price note and the quantity note.
        QCOMPARE(rows.at(0).URUN_ADI, name);
        QCOMPARE(rows.at(1).URUN_ADI, name);
    }

    void waiterChange_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QString>("waiter");
        // Only a waiter's code is accepted: "3333" belongs to "Garson 2".
        QTest::newRow("a waiter's code") << "3333" << true << "Garson 2";
        // Cashier and administrator codes are refused, and the header keeps "Garson 1".
        QTest::newRow("a cashier's code is refused") << "1111" << false << "Garson 1";
        QTest::newRow("an administrator's code is refused") << "9999" << false << "Garson 1";
    }

    void waiterChange()
    {
        QFETCH(QString, code);
        QFETCH(bool, applied);
        QFETCH(QString, waiter);
        prompts.padEntries << QStringList{code};
        QCOMPARE(gdeClick(f->s), applied ? Adjustment::Applied : Adjustment::None);
        // The waiter change asks on pad 9993 and never writes a journal row.
        QCOMPARE(prompts.passwordCodes, QList<int>{9993});
        QCOMPARE(header(db()).waiter, waiter);
        QVERIFY(journal(db()).isEmpty());
    }

    void roundingSwitch()
    {
        // yuvarlaClick writes the switch straight to Q_SETUP, as 1 or 0.
        yuvarlaClick(f->s, true);
        Query q(db(), QStringLiteral("SELECT yuvarla FROM Q_SETUP"));
        q.exec().next();
        QCOMPARE(q.integer(QStringLiteral("yuvarla")), 1);
        yuvarlaClick(f->s, false);
        // The same query runs again to read the value after the second click.
        q.exec().next();
        QCOMPARE(q.integer(QStringLiteral("yuvarla")), 0);
    }

    // A failure part-way leaves nothing of the adjustment behind.
    void writesOfOneAdjustmentGoTogether()
    {
        // Renaming the marker table makes the discount's write to it fail, so a DbError is
        // expected out of btn12Click.
        db().execute(QStringLiteral("ALTER TABLE Q_disc_bqo RENAME TO disc_gone"));
        prompts.numberAnswers << QStringLiteral("20");
        bool failed = false;
        try {
            btn12Click(f->s);
        } catch (const DbError &) {
            failed = true;
        }
        // Restored before any check: a failed QVERIFY returns at once, and the shared fixture
        // would otherwise keep the renamed table for later tests.
        db().execute(QStringLiteral("ALTER TABLE disc_gone RENAME TO Q_disc_bqo"));
        QVERIFY(failed);
        const Header h = header(db());
        // There is no header change, the printed mark is still set and no journal row exists, so
        // the adjustment's writes were undone together.
        QCOMPARE(h.manindyuz, 0.0);
        QCOMPARE(h.subtotal, 155.0);
        QVERIFY(h.adisyaz);
        QVERIFY(journal(db()).isEmpty());
    }
};

// Creates the application object and runs every private slot, calling init() before each one.
QTEST_MAIN(TestBillAdjustments)
#include "tst_bill_adjustments.moc"
