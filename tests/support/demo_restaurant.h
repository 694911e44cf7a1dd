#pragma once

// The demo restaurant on the program's real main screen, for the tests that
// follow a bill from the map to its payment: the printers are files of the
// test's folder, the register simulator answers in this process while the
// hand-off waits, the cashier is logged in and a waiter's order stands on
// table 3 of SALON, sent to the kitchen.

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

#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace jux::test {

inline const QString kDemoHall = QStringLiteral("SALON");
inline const QString kDemoTable = QStringLiteral("3");

// An empty file standing in for a printer.
inline QString printerFile(DbFixture &db, const QString &name)
{
    const QString path = db.path(name);
    QFile(path).open(QIODevice::WriteOnly);
    return path;
}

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
        for (const char *dept : {"MUTFAK", "BAR", "TATLI"})
            Query(check, QStringLiteral("UPDATE Q_Admin_Details SET PRNT_PATH = :p WHERE DEPARTMENT = :d"))
                .bind(QStringLiteral("p"), printerFile(db, QString::fromLatin1(dept).toLower() + QStringLiteral(".prn")))
                .bind(QStringLiteral("d"), QString::fromLatin1(dept))
                .exec();
        setHallValue(check, QStringLiteral("which_port"), billPrinter, kDemoHall);
        setHallValue(check, QStringLiteral("which_portad"), sheetPrinter, kDemoHall);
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
        main->FormShow(kDemoHall);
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

    DbFixture db{QStringLiteral("demo")};
    Database &check = db.db();   // the test's own connection, as another terminal
    const QString billPrinter = printerFile(db, QStringLiteral("adisyon.prn"));
    const QString sheetPrinter = printerFile(db, QStringLiteral("fatura.prn"));
    FiscalRegisterClock clock{QDateTime(QDate(2026, 12, 12), QTime(20, 15)), check};
    WindowedPrompts prompts;
    Session session;
    Forms forms{session};
    Tanamenu_frm *main = nullptr;
    QTimer guard;
    int cell = -1;
};

} // namespace jux::test
