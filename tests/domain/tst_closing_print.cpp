// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The closing documents printed after the close from the bill read before
// it, on the hall's bill printer and sheet printer, telling whether the
// printer took them.
#include "core/db/query.h"
#include "core/printing/control_lines.h"
#include "domain/closing_print.h"
#include "support/bill_data.h"
#include "support/printout.h"
#include "support/session_fixture.h"

#include <QFile>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// Creates an empty file under the fixture's database folder and returns its path. The tests point
// a printer setting at that path, so the file plays the printer and its lines afterwards are
// exactly what the print wrote.
QString emptyFile(const SessionFixture &f, const QString &name)
{
    const QString path = f.dbf.path(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

} // namespace

class TestClosingPrint : public QObject
{
    Q_OBJECT

private slots:
    // The documents must come from the snapshot read before the close. The tables are emptied
    // before printing, so a print that read them would lose the lines, the bill number 5 and the
    // total 110.
    void printsTheBillAsItWasBeforeTheClose()
    {
        SessionFixture f;
        Database &db = f.db();
        const QString bill = emptyFile(f, QStringLiteral("adisyon.prn"));
        const QString sheet = emptyFile(f, QStringLiteral("fatura.prn"));
        // which_port is the bill printer and which_portad the sheet printer; the ticket must reach
        // the first and the closing footer the second.
        setHallValue(db, QStringLiteral("which_port"), bill);
        setHallValue(db, QStringLiteral("which_portad"), sheet);
        BillHeader h;
        // 110 is the sum of the two lines below: soup 1 × 60 plus ayran 2 × 25 = 50.
        h.total = 110;
        h.subtotal = 110;
        h.Adsno = 5;
        setBillHeader(db, h);
        addBillLine(db, {"C001", "Mercimek Çorbası", 60, 1, 60, "KDV10"});
        addBillLine(db, {"D001", "Ayran", 25, 2, 50, "KDV20"});
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.masano = QStringLiteral("1");
        f.s.ctx.lblpcadi = QStringLiteral("TEST-TERMINAL");

        const BillSnapshot before = readBillSnapshot(f.s);
        // The close frees the table before its tickets print.
        Query(db, QStringLiteral("DELETE FROM Q_master_detay")).exec();
        // Zeroes the header as the close does, so Adsno 5 and total 110 survive only in `before`.
        Query(db, QStringLiteral("UPDATE Q_master_table SET total = 0, subtotal = 0, Adsno = 0, waiter = ''")).exec();
        // The fixed clock gives the printed date line "12.12.2026 13:14:15" and the closing time
        // "13:14:15".
        f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(13, 14, 15)));

        const DocumentPrint ticket = hesapkapamatipi(f.s, before, QStringLiteral("NAKIT"));
        QVERIFY2(ticket.printed, qPrintable(ticket.error));
        QCOMPARE(ticket.device, bill);
        const QStringList t = printoutLines(bill);
        // The spool file plhsk.txt in the database folder must hold the same lines the printer
        // got.
        QCOMPARE(t, printoutLines(f.dbf.path(QStringLiteral("plhsk.txt"))));
        // The soup's name is expected without its Turkish letters, and the payment text given to
        // the call appears after "Odeme Tipi:...".
        for (const QString &want : {QStringLiteral("TEST RESTORAN"), QStringLiteral("Tarih   : 12.12.2026   13:14:15"),
                                    QStringLiteral("Garson  : Garson 1"), QStringLiteral("Adisyon Nosu :  5"),
                                    QStringLiteral("Mercimek Corbasi       1           60,00"),
                                    QStringLiteral("   GENEL   TOPLAM  :             110,00"),
                                    QStringLiteral("Odeme Tipi:...NAKIT")})
            QVERIFY2(t.contains(want), qPrintable(want));

        const DocumentPrint footer = mali_yazhesapkapat(f.s, before, QStringLiteral("IKRAM"));
        QVERIFY2(footer.printed, qPrintable(footer.error));
        QCOMPARE(footer.device, sheet);
        // The sheet gets three blank lines, the payment and the closing time, then the feed and
        // escape control lines, in that order.
        QCOMPARE(printoutLines(sheet), (QStringList{QString(), QString(), QString(), QStringLiteral("Odeme:...IKRAM"),
                                              QStringLiteral("Kapanis Saati: 13:14:15"), Feed5(), EscBare()}));
        // ba.txt keeps a copy identical to what the sheet printer received.
        QCOMPARE(printoutLines(f.dbf.path(QStringLiteral("ba.txt"))), printoutLines(sheet));
    }

    // A printer that fails is reported, with the printer named; the ticket
    // stays in its spool file.
    void failedPrinterIsReported()
    {
        SessionFixture f;
        Database &db = f.db();
        // The folder "yok" is never created, so nothing can be written at this device path.
        const QString missing = f.dbf.path(QStringLiteral("yok/lp0"));
        setHallValue(db, QStringLiteral("which_port"), missing);
        // An empty sheet printer setting makes the footer fail with "no printer selected" instead
        // of an unreachable device.
        setHallValue(db, QStringLiteral("which_portad"), QString());
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.masano = QStringLiteral("1");
        // No lines are set up here; an empty bill is enough to show the failures.
        const BillSnapshot bill = readBillSnapshot(f.s);

        const DocumentPrint ticket = hesapkapamatipi(f.s, bill, QStringLiteral("NAKIT"));
        QVERIFY(!ticket.printed);
        QCOMPARE(ticket.device, missing);
        QVERIFY(!ticket.error.isEmpty());
        // The message names the document, then the unreachable device path.
        QCOMPARE(printerFailedText(ticket),
                 QStringLiteral("Hesap kapanış fişi yazdırılamadı: %1 yazıcısına ulaşılamıyor  !").arg(missing));
        // The device failed, yet the ticket's lines are still in the spool file.
        QVERIFY(printoutLines(f.dbf.path(QStringLiteral("plhsk.txt"))).contains(QStringLiteral("Odeme Tipi:...NAKIT")));

        const DocumentPrint footer = mali_yazhesapkapat(f.s, bill, QStringLiteral("ODENMEZ"));
        QVERIFY(!footer.printed);
        QCOMPARE(printerFailedText(footer),
                 QStringLiteral("Kapanış bilgisi yazdırılamadı: Salon Tanımlarında yazıcı seçilmemiş  !"));
    }
};

QTEST_GUILESS_MAIN(TestClosingPrint)
#include "tst_closing_print.moc"
