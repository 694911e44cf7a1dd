// JUX_DB_TEST: the demo data set on both engines, through the real windows.
// A waiter opens an ad-hoc table from the map, fires a held course, and
// puts a customer, then a room, on a table and takes the customer off.
#include "core/db/query.h"
#include "core/devices/clock.h"
#include "core/session/session.h"
#include "mainscreen/table_map.h"
#include "mainscreen/table_map_view.h"
#include "orders/carisec_frm.h"
#include "orders/mars_frm.h"
#include "orders/tile_list.h"
#include "orders/yenimasa_frm.h"
#include "support/test_data_dir.h"
#include "widgets/touch_keyboard.h"
#include "app/forms.h"
#include "app/windowed_prompts.h"
#include "support/db_fixture.h"
#include "support/printer_files.h"
#include "support/printout.h"
#include "support/windowed_start.h"
#include "support/window_checks.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace jux;
using jux::test::DbFixture;
using jux::test::press;
using jux::test::whenModal;
using jux::test::fileContents;

namespace {

// Keeps a picture of a window for the reader of the test output.
void save(QWidget *w, const QString &name, Engine e)
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(
        QStringLiteral("%1_%2.png").arg(name, e == Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres")));
    QVERIFY(w->grab().save(path));
}

// The demo database behind the program's own windows, logged in at the
// demo terminal, with the kitchen printers as files of the test's folder.
struct Road
{
    DbFixture db{QStringLiteral("demo")};
    SystemClock clock;
    jux::test::WindowedStart windows{db, &clock};
    Session &session = windows.session;
    Forms &forms = windows.forms;
    Tanamenu_frm *main = nullptr;

    Road()
    {
        jux::test::departmentPrintersToFiles(db);
        windows.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        main = forms.anamenu_frm.get();
    }

    void open(const QString &hall) { windows.showMain(hall); }

    int cellOf(const QString &code)
    {
        for (int i = 0; i < main->grid->map().cells.size(); ++i)
            if (main->grid->codeOf(i) == code)
                return i;
        return -1;
    }

    void click(int cell) { QTest::mouseClick(main->grid, Qt::LeftButton, {}, main->grid->cellRect(cell).center()); }

    // Opens a free table from the map with Mehmet Garson and two covers
    // and runs `inOrderEntry` in order entry.
    void openTable(const QString &code, const std::function<void(QWidget *)> &inOrderEntry)
    {
        whenModal(QStringLiteral("sifresor_frm"), [=](QWidget *pad) {
            press(pad, {"btnIki", "btnIki", "btnIki", "btnIki", "btnGiris"});
            press(pad, {"btnIki", "btnGiris"});
            whenModal(QStringLiteral("ekle_frm"), inOrderEntry);
        });
        click(cellOf(code));
    }

    QString header(const QString &hall, const QString &masa, const QString &column)
    {
        Query q(db.db(), QStringLiteral("SELECT %1 AS v FROM Q_master_table WHERE hall_name = :h AND Masa = :m").arg(column));
        q.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).exec();
        return q.next() ? q.text(QStringLiteral("v")) : QStringLiteral("<none>");
    }
};

// In order entry: the group's tile, the product's tile, then the buttons.
void addProduct(QWidget *order, const QString &group, const QString &product, const QStringList &then)
{
    QCoreApplication::processEvents();
    auto *groups = order->findChild<TileList *>(QStringLiteral("AdvSmoothTileList2"));
    auto *products = order->findChild<TileList *>(QStringLiteral("AdvSmoothTileList1"));
    QVERIFY(groups && products);
    for (QPushButton *b : groups->findChildren<QPushButton *>())
        if (b->text() == group)
            b->click();
    QCoreApplication::processEvents();
    for (QPushButton *b : products->findChildren<QPushButton *>())
        if (b->text().startsWith(product))
            b->click();
    press(order, then);
}

} // namespace

class TestWindowedTables : public QObject
{
    Q_OBJECT

private slots:
    // In the garden, set to open tables ad hoc, the new-table cell creates
    // a table at the end of the map and opens it for the waiter.
    void newTableFromTheMap()
    {
        Road r;
        Query(r.db.db(), QStringLiteral("UPDATE Q_Admin SET masaac = 1 WHERE hall_name = 'BAHÇE'")).exec();
        r.open(QStringLiteral("BAHÇE"));
        const int newCell = int(r.main->grid->map().cells.size()) - 1;
        QCOMPARE(r.main->grid->map().cells.at(newCell).picture, int(MapCell::NewTable));
        bool orderEntry = false;
        whenModal(QStringLiteral("yenimasa_frm"), [&](QWidget *w) {
            QVERIFY(test::touchProblems(w).isEmpty());
            press(w, {"tusY", "tus1"});
            save(w, QStringLiteral("yenimasa"), r.db.engine());
            press(w, {"btnYeniMasaAc"});
            whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
                press(pad, {"btnUc", "btnUc", "btnUc", "btnUc", "btnGiris"});
                whenModal(QStringLiteral("ekle_frm"), [&](QWidget *order) {
                    orderEntry = true;
                    addProduct(order, QStringLiteral("Çorbalar"), QStringLiteral("Mercimek Çorbası"),
                               {"btnBtnEkle", "btnKaydet"});
                });
            });
        });
        r.click(newCell);
        QVERIFY(orderEntry);
        QCOMPARE(r.header(QStringLiteral("BAHÇE"), QStringLiteral("Y1"), QStringLiteral("sira")), QStringLiteral("13"));
        QCOMPARE(r.header(QStringLiteral("BAHÇE"), QStringLiteral("Y1"), QStringLiteral("waiter")),
                 QStringLiteral("Zeynep Garson"));
        QCOMPARE(r.cellOf(QStringLiteral("Y1")), 12);
        QVERIFY(r.main->grid->map().cells.at(12).occupied);
        QCOMPARE(r.main->grid->map().cells.at(13).picture, int(MapCell::NewTable));
    }

    // An item held with "Marş" in order entry is fired from the course
    // window; the kitchen printer gets the fire ticket byte for byte.
    void heldCourseFired()
    {
        Road r;
        r.open(QStringLiteral("SALON"));
        r.openTable(QStringLiteral("8"), [](QWidget *order) {
            addProduct(order, QStringLiteral("Çorbalar"), QStringLiteral("Mercimek Çorbası"), {"btn1", "btnGonder"});
        });
        QCOMPARE(r.session.ctx.masano, QStringLiteral("8"));
        QVERIFY(fileContents(r.db.path(QStringLiteral("mutfak.prn"))).contains("RESERVE"));

        QStringList held;
        whenModal(QStringLiteral("mars_frm"), [&](QWidget *w) {
            auto *grid = w->findChild<QTableWidget *>(QStringLiteral("DBAdvGrid1"));
            for (int row = 0; row < grid->rowCount(); ++row)
                held << grid->item(row, 0)->text();
            save(w, QStringLiteral("mars"), r.db.engine());
            press(w, {"btn1"});
        });
        // A double click on the table's lines calls the course.
        QTableWidget *lines = r.main->grdSatirlar;
        QCOMPARE(lines->rowCount(), 1);
        const QPoint at = lines->visualRect(lines->model()->index(0, 0)).center();
        // A tap first: the map click that opened order entry was released
        // only after the modal windows had closed.
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(held, QStringList{QStringLiteral("Mercimek Çorbası")});
        QCOMPARE(fileContents(r.db.path(QStringLiteral("mutfak.prn"))),
                 fileContents(testDataDir() + QStringLiteral("/startup/expected/road_mars.prn")));
        Query left(r.db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_mars"));
        left.exec().next();
        QCOMPARE(left.integer(QStringLiteral("n")), 0);
    }

    // A waiter searches a customer with Turkish letters and puts it on the
    // table (its discount applies), takes it off with "Cari Iptal", adds a
    // new customer, and then bills the table to a hotel room.
    void customerAndRoomForATable()
    {
        Road r;
        r.open(QStringLiteral("SALON"));
        r.openTable(QStringLiteral("5"), [](QWidget *order) {
            addProduct(order, QStringLiteral("Çorbalar"), QStringLiteral("Mercimek Çorbası"), {"btnBtnEkle", "btnKaydet"});
        });
        Tcarisec_frm &picker = *r.forms.carisec_frm;
        QPushButton *cariSec = r.main->button(QStringLiteral("AdvGlowButton18"));
        const QString table = QStringLiteral("5");
        const QString salon = QStringLiteral("SALON");

        whenModal(QStringLiteral("carisec_frm"), [&](QWidget *) {
            QTest::mouseClick(picker.Edit2, Qt::LeftButton);
            for (const QString &k : {QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("N"), QStringLiteral("İ")})
                QTest::mouseClick(picker.otom->key(k), Qt::LeftButton);
            QCOMPARE(picker.cards().size(), 1);
            picker.kartlar->setCurrentRow(0);
            save(&picker, QStringLiteral("carisec"), r.db.engine());
            QTest::mouseClick(picker.btnSec, Qt::LeftButton);
        });
        QTest::mouseClick(cariSec, Qt::LeftButton);
        QCOMPARE(r.header(salon, table, QStringLiteral("HESADI")), QStringLiteral("Deniz Turizm Ltd. Şti."));
        // Its 10 % discount: the soup is 60, the covers 2 x 15.
        QCOMPARE(r.header(salon, table, QStringLiteral("indtotal")).toDouble(), 6.0);
        QCOMPARE(r.main->cari_ed->text(), QStringLiteral("Deniz Turizm Ltd. Şti."));

        whenModal(QStringLiteral("carisec_frm"),
                  [&](QWidget *) { QTest::mouseClick(picker.btnCariIptal, Qt::LeftButton); });
        QTest::mouseClick(cariSec, Qt::LeftButton);
        QCOMPARE(r.header(salon, table, QStringLiteral("HESADI")), QString());
        QCOMPARE(r.header(salon, table, QStringLiteral("indtotal")).toDouble(), 0.0);
        QCOMPARE(r.main->cari_ed->text(), QString());

        whenModal(QStringLiteral("carisec_frm"), [&](QWidget *) {
            whenModal(QStringLiteral("yenimusteri_frm"), [&](QWidget *w) {
                auto *keyboard = w->findChild<TouchKeyboard *>(QStringLiteral("klavye"));
                for (const QString &k : {QStringLiteral("Ö"), QStringLiteral("Z"), QStringLiteral("G"), QStringLiteral("Ü"),
                                         QStringLiteral("R")})
                    QTest::mouseClick(keyboard->key(k), Qt::LeftButton);
                QTest::mouseClick(w->findChild<QLineEdit *>(QStringLiteral("tel")), Qt::LeftButton);
                for (const QString &k : {QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("5")})
                    QTest::mouseClick(keyboard->key(k), Qt::LeftButton);
                save(w, QStringLiteral("yenimusteri"), r.db.engine());
                press(w, {"btnEkle"});
            });
            QTest::mouseClick(picker.btnYeniMusteri, Qt::LeftButton);
            QVERIFY(picker.cards().size() >= 1);
            picker.sayfalar->setCurrentWidget(picker.odalar);
            QCOMPARE(picker.odalar->count(), 2);
            const QRect room = picker.odalar->visualItemRect(picker.odalar->item(1));
            QTest::mouseClick(picker.odalar->viewport(), Qt::LeftButton, {}, room.center());
            QTest::mouseDClick(picker.odalar->viewport(), Qt::LeftButton, {}, room.center());
        });
        QTest::mouseClick(cariSec, Qt::LeftButton);
        QCOMPARE(r.header(salon, table, QStringLiteral("HESADI")), QStringLiteral("204"));
        Query added(r.db.db(), QStringLiteral("SELECT HESADI FROM Q_Customer WHERE HESNO = '555'"));
        added.exec();
        QVERIFY(added.next());
        QCOMPARE(added.text(QStringLiteral("HESADI")), QStringLiteral("ÖZGÜR"));
    }
};

QTEST_MAIN(TestWindowedTables)
#include "tst_windowed_tables.moc"
