#pragma once

// A terminal about to close a table: table 1 of the minimal hall on its
// panel with a soup, a grill and two ayran (370), the bill printed, and a
// fiscal register that answers at the first wait.

#include "domain/table_load.h"
#include "support/bill_data.h"
#include "support/fiscal_clock.h"
#include "support/open_tables.h"
#include "support/row_texts.h"
#include "support/session_fixture.h"

#include <QtTest>

namespace jux::test {

// What a terminal was told: its messages, then its warnings' texts.
inline QStringList toldBy(const ScriptedPrompts &prompts)
{
    QStringList said = prompts.messages;
    for (const TaskDialog &d : prompts.taskDialogs)
        said << d.instruction;
    return said;
}

struct BilledTable
{
    explicit BilledTable(bool withRegister = true)
    {
        f.s.clock = &clock;
        if (withRegister)
            configureRegister(db());
        amount = occupyTable(db(), QStringLiteral("SALON"), QStringLiteral("1"), 3);
        adisyon = billTable(db(), QStringLiteral("SALON"), QStringLiteral("1"));
        WorkingContext &c = f.s.ctx;
        c.pos_ed = QStringLiteral("SALON");
        c.masano = QStringLiteral("1");
        c.cash_ed = QStringLiteral("Kasiyer 1");
        c.lblpcadi = QStringLiteral("TEST-TERMINAL");
        masa_yenile(f.s);
    }

    Database &db() { return f.db(); }
    qint64 count(const QString &sql) { return countOf(db(), sql); }
    void run(const QString &sql) { Query(db(), sql).exec(); }

    // Everything a close books, in one number: cash book, customer ledger,
    // stock movements, journal and the bill register's closed rows.
    qint64 bookedRows()
    {
        return count(QStringLiteral("SELECT (SELECT count(*) FROM Q_kasa_detay) + (SELECT count(*) FROM Q_Customer_details) "
                                    "+ (SELECT count(*) FROM Q_Items_mov) + (SELECT count(*) FROM Q_bugs) "
                                    "+ (SELECT count(*) FROM Q_adisyon WHERE islem IS NOT NULL) AS n"));
    }

    QStringList told() const { return toldBy(f.prompts); }

    // What the evening leaves on the table besides its lines: a refund in
    // the kitchen queue, a transferred line, a held course item, discount
    // markers. A close that frees the table deletes them all.
    void leaveWorkingRows()
    {
        for (const QString &sql : {
                 QStringLiteral("INSERT INTO Q_master_delete (hall_name, masa, ReceteKodu, ReceteAdi, adet, iade) "
                                "VALUES ('SALON', '1', 'D001', 'Ayran', 1, 1)"),
                 QStringLiteral("INSERT INTO Q_master_detay_MA (hall_name, masa, ReceteKodu, ReceteAdi, adet, total) "
                                "VALUES ('SALON', '1', 'D001', 'Ayran', 1, 25)"),
                 QStringLiteral("INSERT INTO Q_mars (MADI, YAZ, hall_name, Masa, adet) "
                                "VALUES ('Künefe', 'TATLI', 'SALON', '1', 1)"),
                 QStringLiteral("INSERT INTO Q_disc_bqo (waiter, hall_name, masa) VALUES ('Yönetici', 'SALON', '1')"),
                 QStringLiteral("INSERT INTO Q_disc_bqo (waiter, hall_name, masa) VALUES ('Kasiyer 1', 'SALON', '1')")})
            run(sql);
    }

    // The table is free, holds nothing of the evening, and the panel shows
    // no table.
    void checkFreed()
    {
        QCOMPARE(rowsOf(db(), QStringLiteral("SELECT * FROM Q_master_table WHERE Masa = '1'"),
                        {"waiter", "adisyaz", "Adsno", "total", "subtotal", "pax", "HESADI"}),
                 (QList<QStringList>{{"waiter=", "adisyaz=0", "Adsno=0", "total=0", "subtotal=0", "pax=0", "HESADI="}}));
        for (const char *table : {"Q_master_detay", "Q_master_delete", "Q_master_detay_MA", "Q_mars", "Q_disc_bqo"})
            QVERIFY2(count(QStringLiteral("SELECT count(*) AS n FROM %1").arg(QLatin1String(table))) == 0, table);
        QVERIFY(f.s.ctx.masano.isEmpty());
        QCOMPARE(f.s.ctx.toplam_ed, 0.0);
    }

    // The table billed to the account `hesadi` (code C0002, group "Firma"),
    // with a 10 % discount: 37 off, 333 to pay.
    void customerWithDiscount(const QString &hesadi)
    {
        Query(db(), QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, aktif) VALUES ('C0002', :h, 'Firma', 1)"))
            .bind(QStringLiteral("h"), hesadi)
            .exec();
        Query(db(), QStringLiteral("UPDATE Q_master_table SET HESADI = :h, indpercent = 10, indtotal = 37, "
                                   "subtotal = 333 WHERE Masa = '1'"))
            .bind(QStringLiteral("h"), hesadi)
            .exec();
        masa_yenile(f.s);
    }

    SessionFixture f;
    FiscalRegisterClock clock{QDateTime(QDate(2026, 12, 12), QTime(21, 30, 5)), f.db()};
    double amount = 0;
    qint64 adisyon = 0;
};

// Another terminal, on a connection of its own, with the same table on its
// panel.
struct OtherTerminal
{
    explicit OtherTerminal(BilledTable &t)
        : db(t.f.dbf.openSecond()), clock(QDateTime(QDate(2026, 12, 12), QTime(12, 1)), *db)
    {
        s.data = db.get();
        s.clock = &clock;
        s.prompts = &prompts;
        s.devices.spoolDir = t.f.dbf.dir();
        s.ctx = t.f.s.ctx;
        // Another terminal: its own identifier, so that its claims are its own.
        s.ctx.lblpcadi = QStringLiteral("OTHER-TERMINAL");
        masa_yenile(s);
    }

    QStringList told() const { return toldBy(prompts); }

    std::unique_ptr<Database> db;
    FiscalRegisterClock clock;
    ScriptedPrompts prompts;
    Session s;
};

} // namespace jux::test
