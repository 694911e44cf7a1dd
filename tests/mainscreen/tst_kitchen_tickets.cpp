// The kitchen, refund and expediter tickets as layouts: byte for byte
// against expected files written out by hand, and the rules that the
// expected files show only once (dashes, note pieces, quantity column).
#include "core/printing/spool_print.h"
#include "mainscreen/expediter_ticket.h"
#include "mainscreen/kitchen_ticket.h"
#include "mainscreen/refund_ticket.h"
#include "support/printout.h"
#include "support/test_data_dir.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace jux;
using jux::test::fileContents;

namespace {

// A fixed moment for every sample, so the times and dates the tickets print stay the same from run
// to run and can match the hand-written expected files.
const QDateTime kAt(QDate(2026, 12, 12), QTime(19, 5, 7));

// Loads the bytes a printer must receive, from the test data's mainscreen/expected folder.
QByteArray expected(const QString &name)
{
    return fileContents(testDataDir() + QStringLiteral("/mainscreen/expected/") + name);
}

KitchenTicketData kitchenSample()
{
    // The fifth field of each row is its print order, as kitchenDashes uses it. Rows 11 and 12
    // share order 1 and row 13 has order 2, so the expected ticket shows a dash line before the
    // second group.
    KitchenTicketData d;
    d.pos_ed = QStringLiteral("BAHÇE");
    d.masano = QStringLiteral("12");
    d.garson = QStringLiteral("Şükrü");
    d.saat = kAt.time();
    d.pax = 4;
    d.rows = {
        {11, QStringLiteral("Mercimek Çorbası"), 2, QString(), 1},
        // 34 characters: two pieces, the second of one character.
        {12, QStringLiteral("Ezogelin Çorbası"), 1.5, QStringLiteral("acısız olsun, limon ayrı gelsin!!!"), 1},
        // A name past 40 characters and a note of exactly 100.
        {13, QStringLiteral("Adana Kebap Közlenmiş Domates Biber Acılı Porsiyon"), 1,
         QStringLiteral("az pişmiş, soğansız; yanında közlenmiş biber ve domates, ayrıca lavaş ekmek; "
                        "sos ayrı tabakta gelsin"),
         2},
    };
    return d;
}

RefundTicketData refundSample()
{
    // The quantity 12345 is wider than the four-place quantity column and must print whole. A 2.5
    // quantity checks the decimal comma.
    RefundTicketData d;
    d.pos_ed = QStringLiteral("BAHÇE");
    d.masano = QStringLiteral("12");
    d.garson = QStringLiteral("Şükrü");
    d.zaman = kAt;
    d.rows = {
        {QStringLiteral("Mercimek Çorbası"), 1},
        {QStringLiteral("Adana Kebap Közlenmiş Domates Biber"), 12345},
        // Not a Turkish letter: kept, and printed in the code page.
        {QStringLiteral("Crème Brûlée"), 2.5},
    };
    return d;
}

ExpediterTicketData expediterSample()
{
    // The quantity 10 on the last row, with its long name, checks the dotted name and the
    // right-aligned column on the expediter layout.
    ExpediterTicketData d;
    d.pos_ed = QStringLiteral("BAHÇE");
    d.masano = QStringLiteral("12");
    d.garson = QStringLiteral("Şükrü");
    d.pax = 4;
    d.zaman = kAt;
    d.rows = {
        {41, QStringLiteral("Mercimek Çorbası"), 2, QString()},
        // 70 characters: three pieces, 33, 33 and 4.
        {43, QStringLiteral("Izgara Köfte"), 1,
         QStringLiteral("sıcak servis, tabakları ısıtın; yanında cacık ve bol yeşillik gelsin!!")},
        {47, QStringLiteral("Karışık Izgara Tabağı Közlenmiş Sebzeli Büyük"), 10, QString()},
    };
    return d;
}

// The lines that follow a row: its note pieces, without the "+ ".
QStringList pieceLengths(const QStringList &ticket)
{
    // The output holds piece lengths, not text. Each "+ " line counts as its size minus the
    // two-character prefix, so a 34-character note gives "33" and "1".
    QStringList out;
    for (const QString &l : ticket)
        if (l.startsWith(QStringLiteral("+ ")))
            out << QString::number(l.size() - 2);
    return out;
}

} // namespace

class TestKitchenTickets : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a layout's lines with the spool file name SpoolPrint saves under and the
    // expected file of printer bytes.
    void byteForByte_data()
    {
        QTest::addColumn<QStringList>("document");
        QTest::addColumn<QString>("spoolFile");
        QTest::addColumn<QString>("expectedFile");
        QTest::newRow("KitchenTicket") << KitchenTicket(kitchenSample()) << QStringLiteral("siparis.txt")
                                       << QStringLiteral("kitchen_ticket.prn");
        QTest::newRow("RefundTicket") << RefundTicket(refundSample()) << QStringLiteral("ade.txt")
                                      << QStringLiteral("refund_ticket.prn");
        QTest::newRow("ExpediterTicket") << ExpediterTicket(expediterSample()) << QStringLiteral("abiyer.txt")
                                         << QStringLiteral("expediter_ticket.prn");
    }

    // Through the real printing path: what is saved and what the printer
    // gets are both the expected bytes.
    void byteForByte()
    {
        QFETCH(QStringList, document);
        QFETCH(QString, spoolFile);
        QFETCH(QString, expectedFile);

        // The printer device is a plain empty file inside the temporary directory, created first
        // so that SpoolPrint has something to open and write into.
        QTemporaryDir dir;
        const QString device = dir.filePath(QStringLiteral("lp0"));
        QFile touch(device);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();

        // The spool copy goes into dir.path() under spoolFile. Both that copy and the device must
        // hold exactly the expected bytes, so a difference in either path fails.
        const PrintResult r = SpoolPrint(document, spoolFile, device, dir.path());
        // On failure, the error text SpoolPrint returned is shown.
        QVERIFY2(r.printed, qPrintable(r.error));
        const QByteArray want = expected(expectedFile);
        QCOMPARE(fileContents(dir.filePath(spoolFile)), want);
        QCOMPARE(fileContents(device), want);
    }

    void kitchenDashes_data()
    {
        // oncekiSira is the print order the previous department ended on, as text, or empty at the
        // start of a send.
        QTest::addColumn<QString>("oncekiSira");
        QTest::addColumn<QList<int>>("printOrders");
        // "-" for a line of dashes, "r" for a row.
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("last");

        QTest::newRow("first ticket of a send opens with dashes") << QString() << QList<int>{1} << "-r" << "1";
        QTest::newRow("print order 0 still differs from the empty start") << QString() << QList<int>{0, 0} << "-rr"
                                                                          << "0";
        QTest::newRow("two groups") << QString() << QList<int>{1, 1, 2} << "-rr-r" << "2";
        // With "3" before and orders {3, 4}, the first row continues group 3 without dashes. The
        // row of order 4 then opens a new group: "r-r".
        QTest::newRow("carries on from the previous department") << "3" << QList<int>{3, 4} << "r-r" << "4";
        QTest::newRow("previous department ended on another group") << "2" << QList<int>{3} << "-r" << "3";
        // With no rows, nothing prints and lastPrintOrder hands back "5" unchanged.
        QTest::newRow("no rows keeps the previous order") << "5" << QList<int>{} << "" << "5";
    }

    void kitchenDashes()
    {
        QFETCH(QString, oncekiSira);
        QFETCH(QList<int>, printOrders);
        QFETCH(QString, shape);
        QFETCH(QString, last);

        KitchenTicketData d;
        d.oncekiSira = oncekiSira;
        // Every row is named Urun with quantity 1, so each row prints as "1  Urun" and can be told
        // apart from header lines.
        for (int i = 0; i < printOrders.size(); ++i)
            d.rows.append({i + 1, QStringLiteral("Urun"), 1, QString(), printOrders.at(i)});
        const QStringList t = KitchenTicket(d);
        QString got;
        for (const QString &l : t) {
            // A dash line is exactly 31 dashes. Lines that are neither a dash line nor a row are
            // skipped, so only the order of dashes and rows is compared.
            if (l == QString(31, u'-'))
                got += u'-';
            else if (l == QStringLiteral("1  Urun"))
                got += u'r';
        }
        QCOMPARE(got, shape);
        // lastPrintOrder gives the print order the ticket ends on, carried over to the next
        // department's ticket.
        QCOMPARE(lastPrintOrder(d), last);
    }

    void notePieces_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("pieces");
        // Notes are cut into pieces of 33 characters, at most seven of them. A note of 100 gives
        // 33, 33, 33 and 1, and anything past 231 characters is dropped.
        QTest::newRow("no note") << 0 << QStringList{};
        QTest::newRow("1") << 1 << QStringList{"1"};
        QTest::newRow("33") << 33 << QStringList{"33"};
        QTest::newRow("34") << 34 << QStringList{"33", "1"};
        QTest::newRow("70") << 70 << QStringList{"33", "33", "4"};
        QTest::newRow("100") << 100 << QStringList{"33", "33", "33", "1"};
        QTest::newRow("231, seven full pieces") << 231 << QStringList(7, "33");
        QTest::newRow("past 231 is not printed") << 250 << QStringList(7, "33");
    }

    // Both tickets that print notes cut them the same way.
    void notePieces()
    {
        QFETCH(int, length);
        QFETCH(QStringList, pieces);
        QString note;
        // Letters cycle a to z, so a piece cut or joined at the wrong place changes the rejoined
        // text.
        for (int i = 0; i < length; ++i)
            note += QChar(u'a' + i % 26);

        KitchenTicketData k;
        k.rows.append({1, QStringLiteral("Urun"), 1, note, 1});
        const QStringList kt = KitchenTicket(k);
        QCOMPARE(pieceLengths(kt), pieces);

        ExpediterTicketData e;
        e.rows.append({1, QStringLiteral("Urun"), 1, note});
        const QStringList et = ExpediterTicket(e);
        QCOMPARE(pieceLengths(et), pieces);

        // The pieces put back together are the note, as far as it is printed.
        QString joined;
        for (const QString &l : kt)
            if (l.startsWith(QStringLiteral("+ ")))
                joined += l.mid(2);
        // Only the first 231 characters come back. For the 250-character case, the last 19 are
        // missing from the ticket.
        QCOMPARE(joined, note.left(231));
    }

    void quantityColumns_data()
    {
        // Quantities are written with a decimal comma and no thousands separator, as the 0.5 and
        // 12345 rows show.
        QTest::addColumn<double>("adet");
        QTest::addColumn<QString>("kitchen");
        // What follows the dotted name on the refund and expediter rows:
        // one blank, then the quantity right-aligned in at least 4.
        QTest::addColumn<QString>("tail");
        // On the kitchen ticket, the quantity leads the line, followed by two blanks and the name.
        QTest::newRow("1") << 1.0 << "1  Ayran" << "    1";
        QTest::newRow("a half") << 0.5 << "0,5  Ayran" << "  0,5";
        QTest::newRow("four digits fill the column") << 1000.0 << "1000  Ayran" << " 1000";
        QTest::newRow("wider is printed whole, no thousands point") << 12345.0 << "12345  Ayran" << " 12345";
    }

    void quantityColumns()
    {
        QFETCH(double, adet);
        QFETCH(QString, kitchen);
        QFETCH(QString, tail);

        KitchenTicketData k;
        k.rows.append({1, QStringLiteral("Ayran"), adet, QString(), 1});
        const QStringList kt = KitchenTicket(k);
        // The whole ticket is joined with "|" in the failure message, so the actual lines can be
        // read.
        QVERIFY2(kt.contains(kitchen), qPrintable(kt.join(u'|')));

        RefundTicketData r;
        r.rows.append({QStringLiteral("Ayran"), adet});
        QCOMPARE(RefundTicket(r).at(6), QStringLiteral("Ayran").leftJustified(32, u'.') + tail);

        ExpediterTicketData e;
        e.rows.append({1, QStringLiteral("Ayran"), adet, QString()});
        QCOMPARE(ExpediterTicket(e).at(7), QStringLiteral("Ayran").leftJustified(35, u'.') + tail);
    }
};

// No widgets are used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestKitchenTickets)
#include "tst_kitchen_tickets.moc"
