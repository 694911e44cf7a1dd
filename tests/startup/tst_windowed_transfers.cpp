// JUX_DB_TEST: the demo data set on both engines, through the real windows.
// A cashier refunds part of a sent line and the last line of a table; a
// whole table moves onto a free and onto an occupied table, and part of a
// line onto a table of the garden, each in two touches.
#include "core/db/query.h"
#include "mainscreen/anamenu_frm.h"
#include "mainscreen/table_map_view.h"
#include "support/printer_files.h"
#include "support/printout.h"
#include "support/test_data_dir.h"
#include "support/window_checks.h"
#include "support/windowed_start.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace jux;
using jux::test::DbFixture;
using jux::test::press;
using jux::test::whenModal;
using jux::test::fileContents;

namespace {

// The password pad: each code typed key by key, each followed by OK.
void typeOnPad(QWidget *pad, const QStringList &codes)
{
    // Only the digits 1, 2, 3 and 9 have a button name here; any other character looks up an empty
    // name, because QHash::value returns a default-constructed QString for a missing key.
    static const QHash<QChar, QString> keys = {{u'1', QStringLiteral("btnBir")}, {u'2', QStringLiteral("btnIki")},
                                               {u'3', QStringLiteral("btnUc")},  {u'9', QStringLiteral("btnDokuz")}};
    // Each code ends with its own OK press, so {"1111", "1"} presses btnBir four times, then
    // btnGiris, then btnBir once more, then btnGiris again.
    for (const QString &code : codes) {
        for (const QChar c : code)
            press(pad, {keys.value(c)});
        press(pad, {QStringLiteral("btnGiris")});
    }
}

// The demo restaurant on the main screen, logged in at the demo terminal,
// with the kitchen printers as files of the test's folder.
struct Screen
{
    // Members are built in declaration order, so the fixture exists before the windowed start that
    // takes it.
    DbFixture db{QStringLiteral("demo")};
    jux::test::WindowedStart start{db};
    Tanamenu_frm *main = nullptr;

    // The department printers are set up before any window opens, so the kitchen and bar tickets
    // end up as mutfak.prn and bar.prn under the fixture's path.
    Screen() { jux::test::departmentPrintersToFiles(db); }

    // main stays null until this runs, and cellOf, click, occupied and button all dereference it,
    // so open must come first. Every test writes its rows with serve before calling open.
    void open()
    {
        start.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        main = start.showMain(QStringLiteral("SALON"));
    }

    // A table Mehmet Garson has served: its lines sent to the kitchen.
    void serve(const QString &masa, const QList<QPair<QString, double>> &lines, qint64 adsno = 0)
    {
        // The running total does two jobs: it sets each line's sil value and, after the loop, the
        // table header's total. For table 3, the first line gets sil 300 and the second gets 300
        // plus the first line's total.
        double total = 0;
        for (const auto &[kodu, adet] : lines) {
            // Name, price, cost and group come from the item table, so the sent line carries the
            // catalogue's figures.
            Query p(db.db(), QStringLiteral("SELECT ADI, SFIYAT, MALIYET, GRUP FROM Q_ITEMS WHERE KODU = :k"));
            p.bind(QStringLiteral("k"), kodu).exec().next();
            // The group decides the department: a drink goes to BAR under the category İçecek,
            // anything else to MUTFAK as Yiyecek. That is why the refund of C001 is checked in
            // mutfak.prn and the cancellation of S001 in bar.prn.
            const bool drink = p.text(QStringLiteral("GRUP")).contains(QStringLiteral("İçecek"));
            const double price = p.num(QStringLiteral("SFIYAT"));
            // Each line is written with yaz = 1, a fixed order time and the KDV10 invoice type, so
            // it counts as already sent.
            Query(db.db(), QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, "
                                          "bfiyat, total, mal, sil, department, categori, yaz, waiter, sip_time, fatura) "
                                          "VALUES ('SALON', :masa, :kodu, :adi, :adet, :fiyat, :total, :mal, :sil, :dep, "
                                          ":cat, 1, 'Mehmet Garson', '11:30:00', 'KDV10')"))
                .bind(QStringLiteral("masa"), masa)
                .bind(QStringLiteral("kodu"), kodu)
                .bind(QStringLiteral("adi"), p.text(QStringLiteral("ADI")))
                .bind(QStringLiteral("adet"), adet)
                .bind(QStringLiteral("fiyat"), price)
                .bind(QStringLiteral("total"), price * adet)
                .bind(QStringLiteral("mal"), p.num(QStringLiteral("MALIYET")) * adet)
                .bind(QStringLiteral("sil"), double(masa.toInt() * 100 + total))
                .bind(QStringLiteral("dep"), drink ? QStringLiteral("BAR") : QStringLiteral("MUTFAK"))
                .bind(QStringLiteral("cat"), drink ? QStringLiteral("İçecek") : QStringLiteral("Yiyecek"))
                .exec();
            // The total is added only after the insert, so sil uses the total of the earlier lines
            // alone.
            total += price * adet;
        }
        // total and subtotal both get the plain sum of the lines. waipwd '2222' is the code the
        // garden test types when the waiter is asked. adsno stays 0 unless given, which is the "no
        // bill number" case the last-line test relies on.
        Query(db.db(), QStringLiteral("UPDATE Q_master_table SET waiter = 'Mehmet Garson', waipwd = '2222', pax = 2, "
                                      "gelissaat = '11:30:00', total = :t, subtotal = :t, Adsno = :ads "
                                      "WHERE hall_name = 'SALON' AND Masa = :masa"))
            .bind(QStringLiteral("t"), total)
            .bind(QStringLiteral("ads"), double(adsno))
            .bind(QStringLiteral("masa"), masa)
            .exec();
    }

    // Searches only the cells of the map currently shown and returns -1 when the code is not on
    // it. That is why the garden hall must be selected before B2 is clicked.
    int cellOf(const QString &code)
    {
        for (int i = 0; i < main->grid->map().cells.size(); ++i)
            if (main->grid->codeOf(i) == code)
                return i;
        return -1;
    }

    void click(const QString &code)
    {
        const int cell = cellOf(code);
        QVERIFY2(cell >= 0, qPrintable(code));
        // The click lands on the centre of the cell's rectangle, in the grid widget's own
        // coordinates.
        QTest::mouseClick(main->grid, Qt::LeftButton, {}, main->grid->cellRect(cell).center());
    }

    bool occupied(const QString &code) { return main->grid->map().cells.at(cellOf(code)).occupied; }

    QVariant value(const QString &sql)
    {
        Query q(db.db(), sql);
        return q.exec().next() ? q.value(QStringLiteral("v")) : QVariant();
    }

    QPushButton *button(const char *name) { return main->button(QString::fromLatin1(name)); }
};

} // namespace

// Each slot builds its own Screen, so each test gets its own fixture, its own printer files and
// its own main screen.
class TestWindowedTransfers : public QObject
{
    Q_OBJECT

private slots:
    // Refund with the refund right, a note and the product thrown away: the
    // kitchen's printer gets the refund ticket byte for byte.
    void cashierRefundsPartOfASentLine()
    {
        Screen s;
        // Both flags are set on this terminal's row before the screen opens. The test then expects
        // a note dialog and a waste question after the quantity.
        Query(s.db.db(), QStringLiteral("UPDATE Q_admin_c SET iadenot = 1, zayi = 1 WHERE clnum = 'DEMO-TERMINAL'")).exec();
        // Bill number 57 is given here, unlike in the last-line test.
        s.serve(QStringLiteral("3"), {{QStringLiteral("C001"), 2}, {QStringLiteral("S001"), 1}}, 57);
        s.open();
        s.click(QStringLiteral("3"));
        QCOMPARE(s.main->grdSatirlar->rowCount(), 2);
        // Row 0 is the first line served, the C001 line; selecting it makes it the line the refund
        // acts on.
        QTest::mouseClick(s.main->grdSatirlar->viewport(), Qt::LeftButton, {},
                          s.main->grdSatirlar->visualRect(s.main->grdSatirlar->model()->index(0, 0)).center());

        QString waste;
        // Handlers are registered before the click that opens the first dialog. Each later dialog
        // opens while the previous one is still running, so each handler sits inside the one
        // before it: password pad, then note, then waste question.
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            // The refund right, then the quantity.
            typeOnPad(pad, {QStringLiteral("1111"), QStringLiteral("1")});
            whenModal(QStringLiteral("TaskDialog1"), [&](QWidget *note) {
                auto *edit = note->findChild<QLineEdit *>(QStringLiteral("input"));
                QVERIFY(edit);
                edit->insert(QStringLiteral("Soğumuş"));
                // Checks that the note dialog raises no touch problems before OK is pressed.
                QVERIFY(jux::test::touchProblems(note).isEmpty());
                press(note, {QStringLiteral("command1")});
                whenModal(QStringLiteral("TaskDialog1"), [&](QWidget *question) {
                    waste = question->findChild<QLabel *>(QStringLiteral("instruction"))->text();
                    // The captured waste question is answered with command100, and the test then
                    // expects the thrown-away product to be booked.
                    press(question, {QStringLiteral("command100")});
                });
            });
        });
        // This click starts the whole chain of nested dialogs; it returns only after they have all
        // closed.
        QTest::mouseClick(s.button("btnIade"), Qt::LeftButton);
        QCOMPARE(waste, QStringLiteral("Iade Edilen Ürün Zayi Islensin mi"));

        QCOMPARE(fileContents(s.db.path(QStringLiteral("mutfak.prn"))),
                 fileContents(testDataDir() + QStringLiteral("/startup/expected/road_iade.prn")));
        // Refunding a quantity of 1 out of 2 leaves the line in place with a quantity of 1.
        QCOMPARE(s.value(QStringLiteral("SELECT adet AS v FROM Q_master_detay WHERE ReceteKodu = 'C001'")).toDouble(), 1.0);
        QCOMPARE(s.value(QStringLiteral("SELECT count(*) AS v FROM Q_Items_zayi")).toInt(), 1);
        // One waste row and two stock movements marked Zayi are expected from the single refund.
        QCOMPARE(s.value(QStringLiteral("SELECT count(*) AS v FROM Q_Items_mov WHERE Islem = 'Zayi'")).toInt(), 2);
        // The journal note holds the amount before the refund, followed by the typed note.
        QCOMPARE(s.value(QStringLiteral("SELECT deta AS v FROM Q_bugs WHERE sebep = 'Iade'")).toString(),
                 QStringLiteral("Önceki Tutar: 135  Soğumuş"));
        QCOMPARE(s.value(QStringLiteral("SELECT garson AS v FROM Q_bugs WHERE sebep = 'Iade'")).toString(),
                 QStringLiteral("Ayşe Kasiyer"));
        // The panel: one soup left, the bill to be printed again.
        QCOMPARE(s.main->toplam_ed->text(), QStringLiteral("75,00"));
        QVERIFY(!s.button("btnHesapKes")->isEnabled());
    }

    // The last line of a table without a bill number: the cancellation is
    // offered and the table is free on the map.
    void refundingTheLastLineFreesTheTable()
    {
        Screen s;
        // No bill number is passed, so Adsno stays 0 and the last refund is expected to offer
        // cancelling the table.
        s.serve(QStringLiteral("5"), {{QStringLiteral("S001"), 1}});
        s.open();
        s.click(QStringLiteral("5"));
        QVERIFY(s.occupied(QStringLiteral("5")));
        QString asked;
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            typeOnPad(pad, {QStringLiteral("1111"), QStringLiteral("1")});
            whenModal(QStringLiteral("TaskDialog1"), [&](QWidget *question) {
                asked = question->findChild<QLabel *>(QStringLiteral("instruction"))->text();
                // Accepting the cancellation is what frees the table; the checks below expect an
                // empty map cell, an empty panel and no waiter on the table row.
                press(question, {QStringLiteral("command100")});
            });
        });
        QTest::mouseClick(s.button("btnIade"), Qt::LeftButton);
        QCOMPARE(asked, QStringLiteral("Masada hiç ürün Kalmadı Masa İptal Edilsinmi"));
        QVERIFY(!s.occupied(QStringLiteral("5")));
        QCOMPARE(s.main->grdSatirlar->rowCount(), 0);
        QCOMPARE(s.value(QStringLiteral("SELECT waiter AS v FROM Q_master_table WHERE Masa = '5'")).toString(), QString());
        // S001 is served to BAR, so the cancellation ticket is looked for in bar.prn.
        QVERIFY(fileContents(s.db.path(QStringLiteral("bar.prn"))).contains("I A D E / CANCEL"));
    }

    // "Masa Transfer" and a touch on a free table, then the same table onto
    // an occupied one: the map and the panel follow each move.
    void tableMovesInTwoTouches()
    {
        Screen s;
        s.serve(QStringLiteral("3"), {{QStringLiteral("C001"), 2}});
        s.serve(QStringLiteral("9"), {{QStringLiteral("S001"), 2}});
        s.open();

        // One move follows a fixed order: select the source table, open table transfer through the
        // password pad, then register the confirmation handler before touching the target. The
        // transfer button stays checked between the two touches.
        auto move = [&](const QString &from, const QString &to) {
            s.click(from);
            whenModal(QStringLiteral("sifresor_frm"), [](QWidget *pad) { typeOnPad(pad, {QStringLiteral("1111")}); });
            QTest::mouseClick(s.button("btn_hes_trans"), Qt::LeftButton);
            QVERIFY(s.button("btn_hes_trans")->isChecked());
            QString confirmation;
            whenModal(QStringLiteral("TaskDialog1"), [&](QWidget *d) {
                confirmation = d->findChild<QLabel *>(QStringLiteral("instruction"))->text();
                press(d, {QStringLiteral("command100")});
            });
            s.click(to);
            // The expected text puts the target first and the source second, with two spaces
            // around "Nolu Masaya" and three before "Nolu Masadan". For 3 to 7 this reads "7  Nolu
            // Masaya  3   Nolu Masadan".
            QCOMPARE(confirmation, to + QStringLiteral("  Nolu Masaya  ") + from + QStringLiteral("   Nolu Masadan"));
            QVERIFY(!s.button("btn_hes_trans")->isChecked());
            QVERIFY(!s.occupied(from));
            QVERIFY(s.occupied(to));
            QCOMPARE(s.main->masano->text(), to);
        };
        // Table 7 is free, so the first move only relocates table 3's single line.
        move(QStringLiteral("3"), QStringLiteral("7"));
        QCOMPARE(s.main->grdSatirlar->rowCount(), 1);
        QCOMPARE(s.main->toplam_ed->text(), QStringLiteral("132,00")); // with the hall's forced 10 % service
        // Table 9 already holds a line, so after this move the panel shows both tables' lines
        // together: 2 rows.
        move(QStringLiteral("7"), QStringLiteral("9"));
        QCOMPARE(s.main->grdSatirlar->rowCount(), 2);
        QCOMPARE(s.main->toplam_ed->text(), QStringLiteral("165,00"));
        // Each of the two moves writes one H.Trans journal row.
        QCOMPARE(s.value(QStringLiteral("SELECT count(*) AS v FROM Q_bugs WHERE sebep = 'H.Trans'")).toInt(), 2);
    }

    // "Ürün Transfer" on a line of three teas, the garden picked in the hall
    // list and a touch on its free table: the waiter's code and the
    // quantity are asked, two teas move, one stays.
    void partOfALineOntoTheGarden()
    {
        Screen s;
        s.serve(QStringLiteral("3"), {{QStringLiteral("C001"), 1}, {QStringLiteral("S001"), 3}});
        s.open();
        s.click(QStringLiteral("3"));
        QTableWidget *lines = s.main->grdSatirlar;
        // Row 1 is the second line served, the three S001 teas.
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualRect(lines->model()->index(1, 0)).center());
        whenModal(QStringLiteral("sifresor_frm"), [](QWidget *pad) { typeOnPad(pad, {QStringLiteral("1111")}); });
        QTest::mouseClick(s.button("btn_trans"), Qt::LeftButton);
        QVERIFY(s.button("btn_trans")->isChecked());

        // Exactly one hall entry may match; making it current switches the map to the garden and
        // the hall field to BAHÇE.
        const QList<QListWidgetItem *> garden = s.main->salonliste->findItems(QStringLiteral("BAHÇE"), Qt::MatchExactly);
        QCOMPARE(garden.size(), 1);
        s.main->salonliste->setCurrentItem(garden.first());
        QCOMPARE(s.main->pos_ed->text(), QStringLiteral("BAHÇE"));

        // This chain opens only on the touch on B2: confirmation accepted, the waiter's code 2222
        // typed, then 2 entered as the quantity to move.
        whenModal(QStringLiteral("TaskDialog1"), [](QWidget *d) {
            press(d, {QStringLiteral("command100")});
            whenModal(QStringLiteral("sifresor_frm"), [](QWidget *pad) {
                typeOnPad(pad, {QStringLiteral("2222")});
                whenModal(QStringLiteral("indt_frm"), [](QWidget *numbers) {
                    press(numbers, {QStringLiteral("btnIki"), QStringLiteral("btnGiris")});
                });
            });
        });
        // B2 is looked up on the garden map now shown. The checks after it expect that cell to
        // become occupied, with the source table's waiter carried over.
        s.click(QStringLiteral("B2"));
        QVERIFY(!s.button("btn_trans")->isChecked());
        QVERIFY(s.occupied(QStringLiteral("B2")));
        QCOMPARE(s.main->masano->text(), QStringLiteral("B2"));
        QCOMPARE(s.main->garson->text(), QStringLiteral("Mehmet Garson"));
        QCOMPARE(s.main->grdSatirlar->rowCount(), 1);
        // The target table holds only the two teas that moved.
        QCOMPARE(s.main->toplam_ed->text(), QStringLiteral("30,00"));
        QCOMPARE(s.value(QStringLiteral("SELECT adet AS v FROM Q_master_detay WHERE hall_name = 'BAHÇE'")).toDouble(), 2.0);
        // One tea stays on table 3; the line is split, not moved whole.
        QCOMPARE(s.value(QStringLiteral("SELECT adet AS v FROM Q_master_detay WHERE hall_name = 'SALON' "
                                        "AND ReceteKodu = 'S001'")).toDouble(),
                 1.0);
        // The source table's subtotal is recomputed from the lines left on it.
        QCOMPARE(s.value(QStringLiteral("SELECT subtotal AS v FROM Q_master_table WHERE hall_name = 'SALON' "
                                        "AND Masa = '3'")).toDouble(),
                 75.0);
    }
};

QTEST_MAIN(TestWindowedTransfers)
#include "tst_windowed_transfers.moc"
