#pragma once

// The demo restaurant on the program's real main screen, for the tests that
// follow a bill from the map to its payment: the printers are files of the
// test's folder, the register simulator answers in this process while the
// hand-off waits, the cashier is logged in and a waiter's order stands on
// table 3 of SALON, sent to the kitchen.

#include "core/db/query.h"
#include "core/text/formats.h"
#include "mainscreen/kitchen_send.h"
#include "mainscreen/table_map_view.h"
#include "orders/add_line.h"
#include "orders/price_lookup.h"
#include "support/bill_data.h"
#include "support/fiscal_clock.h"
#include "support/printer_files.h"
#include "support/when_modal.h"
#include "support/windowed_start.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace jux::test {

inline const QString kDemoHall = QStringLiteral("SALON");
inline const QString kDemoTable = QStringLiteral("3");

// The waiter's order, through order entry's operation, and the kitchen send.
inline void orderOnDemoTable(Session &s)
{
    s.ctx.masano = kDemoTable;
    s.ctx.aktif_garson = QStringLiteral("Mehmet Garson");
    const EntryHeaderValues header = entryHeaderValues(TableHeader{}, s.ctx.aktif_garson, s.clock->time());
    const QList<QStringList> order = {{"Çorbalar", "Mercimek Çorbası", "1"},
                                      {"Izgaralar", "Köfte", "1"},
                                      {"İçecekler", "Ayran", "2"}};
    for (const QStringList &o : order) {
        AddLineRequest r;
        r.grup = o.at(0);
        r.urun = o.at(1);
        r.fiy = lookupPrice(s.db(), kDemoHall, r.grup, r.urun, QStringLiteral("0"))->fiy;
        r.quantity = o.at(2);
        r.header = header;
        OptionsState options;
        QCOMPARE(int(btnBtnEkleClick(s, r, options, {}).outcome), int(AddOutcome::Added));
    }
    btnGonderClick(s);
    s.ctx.masano.clear();
}

inline int cellOf(TableMapView *grid, const QString &code)
{
    for (int i = 0; i < grid->map().cells.size(); ++i) {
        if (grid->map().cells.at(i).masa == code)
            return i;
    }
    return -1;
}

struct Restaurant
{
    Restaurant()
    {
        departmentPrintersToFiles(db);
        setHallValue(check, QStringLiteral("which_port"), billPrinter, kDemoHall);
        setHallValue(check, QStringLiteral("which_portad"), sheetPrinter, kDemoHall);
        windows.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        session.clock = &clock;
        main = windows.showMain(kDemoHall);
        closeModalsAfter(guard, 15000);

        orderOnDemoTable(session);
        main->sayfa();
        cell = cellOf(main->grid, kDemoTable);
    }

    qint64 count(const QString &sql) { return countOf(check, sql); }
    QPushButton *button(const char *name) { return main->button(QString::fromLatin1(name)); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    int picture() const { return main->grid->map().cells.at(cell).picture; }
    // The cashier picks the table on the map.
    void pickTable() { QTest::mouseClick(main->grid, Qt::LeftButton, {}, main->grid->cellRect(cell).center()); }

    // Bill 1 of table 3 paid in full in `odemetipi`: booked once in the
    // cash book, the hall's ledger, the journal, the stock movements and the
    // bill register, and the table emptied.
    void checkPaid(const QString &odemetipi, double amount)
    {
        const auto booked = [&](const QString &sql) {
            Query q(check, sql);
            q.bind(QStringLiteral("tip"), odemetipi)
                .bind(QStringLiteral("tutar"), amount)
                .bind(QStringLiteral("deta"), QStringLiteral("Toplam:") + Formats::fieldText(amount))
                .exec()
                .next();
            return q.key(QStringLiteral("n"));
        };
        QCOMPARE(booked(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE ADEGIS = 1 AND Alacak = :tutar "
                                       "AND Q_odemetipi = :tip AND HESADI = 'Ayşe Kasiyer'")), 1);
        QCOMPARE(booked(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details WHERE ads = 1 AND Borc = :tutar "
                                       "AND Alacak = 0 AND HESADI = 'SALON' AND Q_odemetipi = :tip")), 1);
        QCOMPARE(booked(QStringLiteral("SELECT count(*) AS n FROM Q_bugs WHERE sebep = 'HESAP ODEME' AND adisyon = 1 "
                                       "AND deta = :deta")), 1);
        // Three products and the five components of their recipes.
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_Items_mov WHERE adsno = 1")), 8);
        QCOMPARE(booked(QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = 1 AND islem = :tip "
                                       "AND tutar = :tutar")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE masa = '3'")), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM Q_master_table WHERE Masa = '3' AND waiter = '' "
                                      "AND subtotal = 0 AND adisyaz = 0")), 1);
    }

    // The panel shows no table, payment waits for the next bill, the map
    // shows the table free.
    void checkTableFree()
    {
        QVERIFY(main->masano->text().isEmpty());
        QCOMPARE(main->grdSatirlar->rowCount(), 0);
        for (const char *pay : {"btn1", "btnHesapKes", "btncokhizli"})
            QVERIFY2(!button(pay)->isEnabled(), pay);
        QVERIFY(!main->grid->map().cells.at(cell).occupied);
        QCOMPARE(picture(), int(MapCell::None));
    }

    DbFixture db{QStringLiteral("demo")};
    Database &check = db.db();   // the test's own connection, as another terminal
    const QString billPrinter = printerFile(db, QStringLiteral("adisyon.prn"));
    const QString sheetPrinter = printerFile(db, QStringLiteral("fatura.prn"));
    FiscalRegisterClock clock{QDateTime(QDate(2026, 12, 12), QTime(20, 15)), check};
    WindowedStart windows{db};
    Session &session = windows.session;
    Forms &forms = windows.forms;
    Tanamenu_frm *main = nullptr;
    QTimer guard;
    int cell = -1;
};

} // namespace jux::test
