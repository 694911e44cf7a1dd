// JUX_DB_TEST: the demo data set on both engines, through the real windows.
// A waiter's order on table 3 of SALON; on the main screen the cashier
// picks the table on the map, prints its bill with "Adisyon" and closes it
// with "Nakit": the register simulator answers the receipt, the closing
// ticket prints on the hall's bill printer, every book is written, and the
// map shows the table free.
#include "core/db/query.h"
#include "mainscreen/kitchen_send.h"
#include "mainscreen/table_map_view.h"
#include "orders/add_line.h"
#include "orders/price_lookup.h"
#include "startup/forms.h"
#include "startup/windowed_prompts.h"
#include "support/bill_data.h"
#include "support/db_fixture.h"
#include "support/fiscal_clock.h"
#include "support/printout.h"
#include "support/table_lines.h"
#include "support/when_modal.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kHall = QStringLiteral("SALON");
const QString kTable = QStringLiteral("3");

// An empty file standing in for a printer.
QString printerFile(DbFixture &db, const QString &name)
{
    const QString path = db.path(name);
    QFile(path).open(QIODevice::WriteOnly);
    return path;
}

// The waiter's order, through order entry's operation, and the kitchen send.
void orderOnTable(Session &s)
{
    s.ctx.masano = kTable;
    s.ctx.aktif_garson = QStringLiteral("Mehmet Garson");
    const EntryHeaderValues header = entryHeaderValues(TableHeader{}, s.ctx.aktif_garson, s.clock->time());
    const QList<QStringList> order = {{"Çorbalar", "Mercimek Çorbası", "1"},
                                      {"Izgaralar", "Köfte", "1"},
                                      {"İçecekler", "Ayran", "2"}};
    for (const QStringList &o : order) {
        AddLineRequest r;
        r.grup = o.at(0);
        r.urun = o.at(1);
        r.fiy = lookupPrice(s.db(), kHall, r.grup, r.urun, QStringLiteral("0"))->fiy;
        r.quantity = o.at(2);
        r.header = header;
        OptionsState options;
        QCOMPARE(int(btnBtnEkleClick(s, r, options, {}).outcome), int(AddOutcome::Added));
    }
    btnGonderClick(s);
    s.ctx.masano.clear();
}

int cellOf(TableMapView *grid, const QString &code)
{
    for (int i = 0; i < grid->map().cells.size(); ++i) {
        if (grid->map().cells.at(i).masa == code)
            return i;
    }
    return -1;
}

// The demo restaurant on the real main screen: printers are files, the
// register simulator answers in this process while the hand-off waits, the
// cashier is logged in and the waiter's order stands on table 3.
struct Restaurant
{
    Restaurant()
    {
        for (const char *dept : {"MUTFAK", "BAR", "TATLI"})
            Query(check, QStringLiteral("UPDATE Q_Admin_Details SET PRNT_PATH = :p WHERE DEPARTMENT = :d"))
                .bind(QStringLiteral("p"), printerFile(db, QString::fromLatin1(dept).toLower() + QStringLiteral(".prn")))
                .bind(QStringLiteral("d"), QString::fromLatin1(dept))
                .exec();
        setHallValue(check, QStringLiteral("which_port"), billPrinter, kHall);
        setHallValue(check, QStringLiteral("which_portad"), printerFile(db, QStringLiteral("fatura.prn")), kHall);
        QFile ini(db.path(QStringLiteral("ayar.INI")));
        ini.open(QIODevice::WriteOnly);
        ini.write(db.engine() == Engine::Sqlite ? QByteArray("\ntest\n")
                                                : QStringLiteral("%1:%2\n%3\n")
                                                      .arg(db.target().host)
                                                      .arg(db.target().port)
                                                      .arg(db.target().database)
                                                      .toUtf8());
        ini.close();

        session.clock = &clock;
        session.prompts = &prompts;
        session.devices.spoolDir = db.dir();
        prompts.setForms(&forms);
        forms.instanceLockFolder = db.dir();
        QString failure;
        if (!forms.create(db.dir(), &failure))
            qFatal("%s", qPrintable(failure));
        forms.createLogin({}, QStringLiteral("DEMO-TERMINAL"));
        main = forms.anamenu_frm.get();
        session.ctx.cash_ed = QStringLiteral("Ayşe Kasiyer");
        session.ctx.lblpcadi = QStringLiteral("DEMO-TERMINAL");
        main->FormShow(kHall);
        main->resize(1280, 800);
        main->show();

        // Whatever dialog is still open after 15 s is closed, so that a
        // dialog nobody expected fails the test instead of hanging it.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            while (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        guard.start(15000);

        orderOnTable(session);
        main->sayfa();
        cell = cellOf(main->grid, kTable);
    }

    qint64 count(const QString &sql) { return countOf(check, sql); }
    QPushButton *button(const char *name) { return main->button(QString::fromLatin1(name)); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    int picture() const { return main->grid->map().cells.at(cell).picture; }

    DbFixture db{QStringLiteral("demo")};
    Database &check = db.db();   // the test's own connection, as another terminal
    const QString billPrinter = printerFile(db, QStringLiteral("adisyon.prn"));
    FiscalRegisterClock clock{QDateTime(QDate(2026, 12, 12), QTime(20, 15)), check};
    WindowedPrompts prompts;
    Session session;
    Forms forms{session};
    Tanamenu_frm *main = nullptr;
    QTimer guard;
    int cell = -1;
};

} // namespace

class TestBillRoad : public QObject
{
    Q_OBJECT

private slots:
    void billThenCashClose();
    void lineAddedElsewhereAfterTheBill();
};

void TestBillRoad::billThenCashClose()
{
    Restaurant r;
    Tanamenu_frm &main = *r.main;
    QVERIFY(r.cell >= 0);
    QVERIFY(main.grid->map().cells.at(r.cell).occupied);
    QTest::mouseClick(main.grid, Qt::LeftButton, {}, main.grid->cellRect(r.cell).center());
    QCOMPARE(main.masano->text(), kTable);
    QCOMPARE(r.button("btn1")->text(), QStringLiteral("NAKIT"));
    QVERIFY(r.button("btnFis")->isEnabled());
    QVERIFY(!r.button("btn1")->isEnabled());

    // "Adisyon": layout 1 on the hall's bill printer, the bill marked printed.
    r.click("btnFis");
    QCOMPARE(fileContents(r.billPrinter), expectedPrintout(QStringLiteral("mainscreen/expected/road_bill.prn")));
    QCOMPARE(main.adi_ed->text(), QStringLiteral("1"));
    QCOMPARE(r.count(QStringLiteral("SELECT adisyaz AS n FROM Q_master_table WHERE Masa = '3'")), 1);
    QVERIFY(r.button("btn1")->isEnabled());
    QCOMPARE(r.picture(), int(MapCell::BillPrinted));

    // "Nakit": the register answers, the books are written, the ticket prints.
    r.click("btn1");
    r.guard.stop();
    QCOMPARE(r.clock.answered, 1);
    QCOMPARE(fileContents(r.billPrinter), expectedPrintout(QStringLiteral("mainscreen/expected/road_closing_ticket.prn")));
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE adsno = 1 AND onay = 1")), 4);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE ADEGIS = 1 AND Alacak = 340 "
                                    "AND Q_odemetipi = 'NAKIT' AND HESADI = 'Ayşe Kasiyer'")), 1);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details WHERE ads = 1 AND Borc = 340 "
                                    "AND HESADI = 'SALON'")), 1);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'HESAP ODEME' "
                                    "AND deta = 'Toplam:340' AND adisyon = 1")), 1);
    // Three products and the five components of their recipes.
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE adsno = 1")), 8);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = 1 AND islem = 'NAKIT' "
                                    "AND tutar = 340")), 1);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE masa = '3'")), 0);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '3' AND waiter = '' "
                                    "AND subtotal = 0 AND adisyaz = 0")), 1);

    // The panel shows no table, payment waits for the next bill, the map
    // shows the table free.
    QVERIFY(main.masano->text().isEmpty());
    QCOMPARE(main.grdSatirlar->rowCount(), 0);
    QVERIFY(!r.button("btn1")->isEnabled());
    QVERIFY(!r.button("btnHesapKes")->isEnabled());
    QVERIFY(!r.button("btncokhizli")->isEnabled());
    QVERIFY(!main.grid->map().cells.at(r.cell).occupied);
    QCOMPARE(r.picture(), int(MapCell::None));
}

// A waiter adds a line on another terminal after the bill: "Nakit" says to
// print the bill again and takes nothing; the panel shows the new line and
// the bill printed again is closed with it.
void TestBillRoad::lineAddedElsewhereAfterTheBill()
{
    Restaurant r;
    QTest::mouseClick(r.main->grid, Qt::LeftButton, {}, r.main->grid->cellRect(r.cell).center());
    r.click("btnFis");
    QVERIFY(r.button("btn1")->isEnabled());

    insertLines(r.check, kHall, kTable, {TestLine{QStringLiteral("S001"), QStringLiteral("Çay"), 1, 15}}, 1);
    Query(r.check, QStringLiteral("UPDATE Q_master_table SET total = 355, subtotal = 355, adisyaz = 0 "
                                  "WHERE hall_name = 'SALON' AND Masa = '3'"))
        .exec();
    QString told;
    whenModal(QStringLiteral("TaskDialog1"), [&](QWidget *dialog) {
        told = dialog->findChild<QLabel *>(QStringLiteral("instruction"))->text();
        dialog->findChild<QPushButton *>(QStringLiteral("command1"))->click();
    });
    r.click("btn1");
    QCOMPARE(told, QStringLiteral("Masanın adisyonu güncel değil, Lütfen adisyonu tekrar yazdırınız  !"));
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), 0);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
    QCOMPARE(r.main->masano->text(), kTable);
    QCOMPARE(r.main->grdSatirlar->rowCount(), 4);
    QCOMPARE(r.main->toplam_ed->text(), QStringLiteral("355,00"));
    QVERIFY(!r.button("btn1")->isEnabled());
    QCOMPARE(r.picture(), int(MapCell::Open));

    r.click("btnFis");
    r.click("btn1");
    r.guard.stop();
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE ADEGIS = 1 AND Alacak = 355")), 1);
    QCOMPARE(r.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE adsno = 1 AND onay = 1 "
                                    "AND coalesce(StokAdi, '') = '' AND TUTAR = 355")), 1);
    QVERIFY(r.main->masano->text().isEmpty());
}

QTEST_MAIN(TestBillRoad)
#include "tst_bill_road.moc"
