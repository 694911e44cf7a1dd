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

#include <QFile>
#include <QLineEdit>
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

} // namespace

class TestBillRoad : public QObject
{
    Q_OBJECT

private slots:
    void billThenCashClose();
};

void TestBillRoad::billThenCashClose()
{
    DbFixture db{QStringLiteral("demo")};
    Database &check = db.db();
    for (const char *dept : {"MUTFAK", "BAR", "TATLI"})
        Query(check, QStringLiteral("UPDATE Q_Admin_Details SET PRNT_PATH = :p WHERE DEPARTMENT = :d"))
            .bind(QStringLiteral("p"), printerFile(db, QString::fromLatin1(dept).toLower() + QStringLiteral(".prn")))
            .bind(QStringLiteral("d"), QString::fromLatin1(dept))
            .exec();
    const QString billPrinter = printerFile(db, QStringLiteral("adisyon.prn"));
    setHallValue(check, QStringLiteral("which_port"), billPrinter, kHall);
    setHallValue(check, QStringLiteral("which_portad"), printerFile(db, QStringLiteral("fatura.prn")), kHall);
    QFile ini(db.path(QStringLiteral("ayar.INI")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(db.engine() == Engine::Sqlite ? QByteArray("\ntest\n")
                                            : QStringLiteral("%1:%2\n%3\n")
                                                  .arg(db.target().host)
                                                  .arg(db.target().port)
                                                  .arg(db.target().database)
                                                  .toUtf8());
    ini.close();

    // The register simulator answers, in this process, while the hand-off waits.
    FiscalRegisterClock clock(QDateTime(QDate(2026, 12, 12), QTime(20, 15)), check);
    WindowedPrompts prompts;
    Session session;
    session.clock = &clock;
    session.prompts = &prompts;
    session.devices.spoolDir = db.dir();
    Forms forms(session);
    prompts.setForms(&forms);
    forms.instanceLockFolder = db.dir();
    QString failure;
    QVERIFY2(forms.create(db.dir(), &failure), qPrintable(failure));
    forms.createLogin({}, QStringLiteral("DEMO-TERMINAL"));
    session.ctx.cash_ed = QStringLiteral("Ayşe Kasiyer");
    session.ctx.lblpcadi = QStringLiteral("DEMO-TERMINAL");
    Tanamenu_frm &main = *forms.anamenu_frm;
    main.FormShow(kHall);
    main.resize(1280, 800);
    main.show();

    // Whatever dialog is still open after 15 s is closed, so that a dialog
    // nobody expected fails the test instead of hanging it.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] {
        while (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    guard.start(15000);

    orderOnTable(session);
    main.sayfa();
    const int cell = cellOf(main.grid, kTable);
    QVERIFY(cell >= 0);
    QVERIFY(main.grid->map().cells.at(cell).occupied);
    QTest::mouseClick(main.grid, Qt::LeftButton, {}, main.grid->cellRect(cell).center());
    QCOMPARE(main.masano->text(), kTable);
    QPushButton *adisyon = main.button(QStringLiteral("btnFis"));
    QPushButton *nakit = main.button(QStringLiteral("btn1"));
    QCOMPARE(nakit->text(), QStringLiteral("NAKIT"));
    QVERIFY(adisyon->isEnabled());
    QVERIFY(!nakit->isEnabled());

    // "Adisyon": layout 1 on the hall's bill printer, the bill marked printed.
    QTest::mouseClick(adisyon, Qt::LeftButton);
    QCOMPARE(fileContents(billPrinter), expectedPrintout(QStringLiteral("mainscreen/expected/road_bill.prn")));
    QCOMPARE(main.adi_ed->text(), QStringLiteral("1"));
    QCOMPARE(countOf(check, QStringLiteral("SELECT adisyaz AS n FROM Q_master_table WHERE Masa = '3'")), 1);
    QVERIFY(nakit->isEnabled());
    QCOMPARE(main.grid->map().cells.at(cell).picture, int(MapCell::BillPrinted));

    // "Nakit": the register answers, the books are written, the ticket prints.
    QTest::mouseClick(nakit, Qt::LeftButton);
    guard.stop();
    QCOMPARE(clock.answered, 1);
    QCOMPARE(fileContents(billPrinter), expectedPrintout(QStringLiteral("mainscreen/expected/road_closing_ticket.prn")));
    const QString bill = QStringLiteral(" WHERE adsno = 1");
    QCOMPARE(countOf(check, QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total WHERE adsno = 1 AND onay = 1")), 4);
    QCOMPARE(countOf(check, QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE ADEGIS = 1 AND Alacak = 340 "
                                           "AND Q_odemetipi = 'NAKIT' AND HESADI = 'Ayşe Kasiyer'")), 1);
    QCOMPARE(countOf(check, QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details WHERE ads = 1 AND Borc = 340 "
                                           "AND HESADI = 'SALON'")), 1);
    QCOMPARE(countOf(check, QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'HESAP ODEME' "
                                           "AND deta = 'Toplam:340' AND adisyon = 1")), 1);
    // Three products and the five components of their recipes.
    QCOMPARE(countOf(check, QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov") + bill), 8);
    QCOMPARE(countOf(check, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = 1 AND islem = 'NAKIT' "
                                           "AND tutar = 340")), 1);
    QCOMPARE(countOf(check, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE masa = '3'")), 0);
    QCOMPARE(countOf(check, QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '3' AND waiter = '' "
                                           "AND subtotal = 0 AND adisyaz = 0")), 1);

    // The panel shows no table, payment waits for the next bill, the map
    // shows the table free.
    QVERIFY(main.masano->text().isEmpty());
    QVERIFY(!nakit->isEnabled());
    QVERIFY(!main.button(QStringLiteral("btnHesapKes"))->isEnabled());
    QVERIFY(!main.grid->map().cells.at(cell).occupied);
    QCOMPARE(main.grid->map().cells.at(cell).picture, int(MapCell::None));
}

QTEST_MAIN(TestBillRoad)
#include "tst_bill_road.moc"
