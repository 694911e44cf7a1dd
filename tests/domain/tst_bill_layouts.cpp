// Bill layout 1, the closing ticket and the closing footer as layouts: byte
// for byte against expected files written out by hand, and the rules that
// decide single lines (conditions, widths, formats) case by case.
#include "core/printing/control_lines.h"
#include "domain/bill_layout1.h"
#include "domain/closing_ticket.h"
#include "support/printout.h"

#include <QRegularExpression>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QDateTime kBillAt(QDate(2026, 12, 12), QTime(21, 30, 45));
const QDateTime kCloseAt(QDate(2026, 12, 12), QTime(22, 5, 9));

// 70 characters: three address lines of 33, 33 and 4.
const QString kAddress70 = QStringLiteral("Rıhtım Cad. No:20 Kat:3 Daire:12 Kadıköy İstanbul 34710 Türkiye Avrupa");

// A walk-in table with a header block, the bill number, currency lines for
// two of the three currencies and the per-VAT lines.
BillSnapshot walkIn()
{
    BillSnapshot b;
    b.pos_ed = QStringLiteral("BAHÇE");
    b.masano = QStringLiteral("B3");
    b.adisyon = 1042;
    b.salonVar = true;
    b.salon.caption1 = QStringLiteral("LEZZET SOFRASI");
    b.salon.caption2 = QStringLiteral("Bağdat Cad. No:112 Kadıköy");
    b.salon.caption3 = QStringLiteral("Afiyet olsun, yine bekleriz");
    b.salon.adisyonyaz = true;
    b.salon.cariadres = true;
    b.salon.DVZ = true;
    b.salon.malifis = true;
    TableHeader &h = b.masahar;
    h.loaded = true;
    h.masaadi = QStringLiteral("Cam Kenarı");
    h.gelissaat = QStringLiteral("19:02:11");
    h.waiter = QStringLiteral("Şükrü Öztürk");
    h.HESADI = QStringLiteral("Günlük Müsteri");
    h.pax = 2;
    h.total = 1718.5;
    h.subtotal = 1718.5;
    b.urunler = {
        {QStringLiteral("Mercimek Çorbası"), 60, 2, 120, 1},
        {QStringLiteral("Adana Kebap Közlenmiş Domatesli"), 260, 1, 260, 2},
        {QStringLiteral("Ayran"), 25, 3, 75, 3},
        {QStringLiteral("Çay"), 15, 1.5, 22.5, 5},
        {QStringLiteral("Künefe %50"), 91, 1, 91, 6},
        {QStringLiteral("Rakı 70cl"), 1150, 1, 1150, 8},
    };
    b.kdvler = {{10, QStringLiteral("KDV10"), 471}, {20, QStringLiteral("KDV20"), 1247.5}};
    b.kurlar = {{QStringLiteral("EUR"), 35.5}, {QStringLiteral("USD"), 32.25}};
    b.ibmMasa = QStringLiteral("99");
    return b;
}

// A customer account with a long address, discount and service by percent
// and by amount, a cover charge, no header block and the Genius3 block.
BillSnapshot customer()
{
    BillSnapshot b;
    b.pos_ed = QStringLiteral("SALON");
    b.masano = QStringLiteral("7");
    b.adisyon = 77;
    b.salonVar = true;
    b.salon.caption2 = QStringLiteral("Bahçe");   // without caption1 it is not printed
    b.salon.cariadres = true;
    b.terminal.ibmaktar = true;
    TableHeader &h = b.masahar;
    h.loaded = true;
    h.gelissaat = QStringLiteral("20:15:00");
    h.waiter = QStringLiteral("Mehmet Garson");
    h.HESADI = QStringLiteral("Deniz Turizm Ltd. Şti.");
    h.pax = 3;
    h.kuv_tut = 30;
    h.total = 200;
    h.indpercent = 10;
    h.manindyuz = 5;
    h.indtotal = 25;
    h.servpercent = 12.5;
    h.manser = 7.5;
    h.subtotal = 237.5;
    CustomerAccount c;
    c.HESNO = QStringLiteral("C0002");
    c.HESADI = h.HESADI;
    c.Telefon = QStringLiteral("0216 444 55 66");
    c.Adres = kAddress70;
    b.cari = c;
    // One name at two prices: two lines.
    b.urunler = {
        {QStringLiteral("Izgara Köfte"), 100, 1, 100, 3},
        {QStringLiteral("Izgara Köfte"), 50, 2, 100, 4},
    };
    b.ibmMasa = QStringLiteral("99");
    return b;
}

QStringList linesStartingWith(const QStringList &doc, const QString &prefix)
{
    QStringList out;
    for (const QString &l : doc)
        if (l.startsWith(prefix))
            out << l;
    return out;
}

} // namespace

class TestBillLayouts : public QObject
{
    Q_OBJECT

private slots:
    void byteForByte_data()
    {
        QTest::addColumn<QStringList>("document");
        QTest::addColumn<QString>("spoolFile");
        QTest::addColumn<QString>("expectedFile");
        QTest::newRow("layout 1, walk-in") << BillLayout1(walkIn(), kBillAt, false) << QStringLiteral("c350.txt")
                                           << QStringLiteral("bill_layout1_walkin.prn");
        QTest::newRow("layout 1, customer") << BillLayout1(customer(), kBillAt, true) << QStringLiteral("c350.txt")
                                            << QStringLiteral("bill_layout1_customer.prn");
        QTest::newRow("ClosingTicket, walk-in")
            << ClosingTicket(walkIn(), kCloseAt, QStringLiteral("Nakit")) << QStringLiteral("plhsk.txt")
            << QStringLiteral("closing_ticket_walkin.prn");
        QTest::newRow("ClosingTicket, customer")
            << ClosingTicket(customer(), kCloseAt, QStringLiteral("KREDI KARTI 237,50")) << QStringLiteral("plhsk.txt")
            << QStringLiteral("closing_ticket_customer.prn");
        QTest::newRow("ClosingFooter") << ClosingFooter(kCloseAt.time(), QStringLiteral("IKRAM"))
                                       << QStringLiteral("ba.txt") << QStringLiteral("closing_footer.prn");
    }

    // Through the real printing path: the spool file and the device both
    // hold the expected bytes.
    void byteForByte()
    {
        QFETCH(QStringList, document);
        QFETCH(QString, spoolFile);
        QFETCH(QString, expectedFile);

        const Printout p = printThrough(document, spoolFile);
        QVERIFY2(p.result.printed, qPrintable(p.result.error));
        const QByteArray want = expectedPrintout(QStringLiteral("domain/expected/") + expectedFile);
        QCOMPARE(p.spool, want);
        QCOMPARE(p.device, want);
    }

    // Every 40-column line of layout 1 stays within 40 columns when its
    // figures fit their fields.
    void layout1Widths()
    {
        for (const QString &l : BillLayout1(customer(), kBillAt, true))
            QVERIFY2(l.size() <= 40, qPrintable(l));
    }

    // The closing ticket's column header and item lines fill 40 columns
    // and no more when their figures fit: the quantity prints as typed
    // ("2", "1,5"), not with two decimals.
    void closingTicketWidths()
    {
        const QString separator = QStringLiteral("-------------------   ----          ------");
        for (const BillSnapshot &bill : {walkIn(), customer()}) {
            const QStringList t = ClosingTicket(bill, kCloseAt, QStringLiteral("KREDI KARTI 237,50"));
            const qsizetype header = t.indexOf(QRegularExpression(QStringLiteral("URUN ADI .*")));
            QVERIFY(header > 0);
            QCOMPARE(t.at(header + 1), separator);
            const qsizetype end = t.indexOf(separator, header + 2);
            QCOMPARE(end, header + 2 + bill.urunler.size());
            QCOMPARE(t.at(header).size(), 40);
            for (const QString &item : t.mid(header + 2, end - header - 2))
                QVERIFY2(item.size() == 40, qPrintable(item));
        }
    }

    void layout1TotalLines_data()
    {
        QTest::addColumn<double>("indpercent");
        QTest::addColumn<double>("indtotal");
        QTest::addColumn<double>("manindyuz");
        QTest::addColumn<double>("servpercent");
        QTest::addColumn<double>("total");
        QTest::addColumn<QStringList>("lines");   // the total lines between the items and the grand total

        QTest::newRow("nothing: no total lines") << 0.0 << 0.0 << 0.0 << 0.0 << 100.0 << QStringList{};
        QTest::newRow("10 % and 5 on 200: the stored 25")
            << 10.0 << 25.0 << 5.0 << 0.0 << 200.0
            << QStringList{"Indirim (%)    %10 :               25,00", "Indirim (TL)  5,00 :                5,00"};
        QTest::newRow("a percentage without an amount prints no discount line")
            << 10.0 << 0.0 << 0.0 << 0.0 << 200.0 << QStringList{};
        QTest::newRow("an amount without a percentage prints a bare percent sign")
            << 0.0 << 5.0 << 5.0 << 0.0 << 200.0
            << QStringList{"Indirim (%)      % :                5,00", "Indirim (TL)  5,00 :                5,00"};
        QTest::newRow("12.5 % service on 99.90 is not rounded")
            << 0.0 << 0.0 << 0.0 << 12.5 << 99.9 << QStringList{"Servis (%)     %13 :             12,4875"};
    }

    void layout1TotalLines()
    {
        QFETCH(double, indpercent);
        QFETCH(double, indtotal);
        QFETCH(double, manindyuz);
        QFETCH(double, servpercent);
        QFETCH(double, total);
        QFETCH(QStringList, lines);

        BillSnapshot b = walkIn();
        TableHeader &h = b.masahar;
        h.total = total;
        h.subtotal = total;   // no "Ara Toplam" block
        h.indpercent = indpercent;
        h.indtotal = indtotal;
        h.manindyuz = manindyuz;
        h.servpercent = servpercent;
        const QStringList doc = BillLayout1(b, kBillAt, false);
        const qsizetype last = doc.indexOf(QStringLiteral("Raki 70cl          1,00 1.150,00 1.150,00"));
        const qsizetype grand = doc.indexOf(QString(40, u'-'), last);
        QVERIFY(last > 0 && grand > last);
        QCOMPARE(doc.mid(last + 1, grand - last - 1), lines);
    }

    void layout1Blocks()
    {
        // DVZ on, but no usable rate today: no currency line, the bill prints.
        BillSnapshot noRates = walkIn();
        noRates.kurlar.clear();
        const QStringList noRatesDoc = BillLayout1(noRates, kBillAt, false);
        QVERIFY(linesStartingWith(noRatesDoc, QStringLiteral("  Eur")).isEmpty());
        QVERIFY(noRatesDoc.contains(QStringLiteral("KDV10 = 471")));

        // Rates but DVZ off; VAT groups but malifis off.
        BillSnapshot off = walkIn();
        off.salon.DVZ = false;
        off.salon.malifis = false;
        const QStringList offDoc = BillLayout1(off, kBillAt, false);
        QVERIFY(linesStartingWith(offDoc, QStringLiteral("  Eur")).isEmpty());
        QVERIFY(linesStartingWith(offDoc, QStringLiteral("KDV")).isEmpty());

        // The Genius3 block needs both the mark and a linked terminal.
        BillSnapshot notLinked = customer();
        notLinked.terminal.ibmaktar = false;
        QVERIFY(!BillLayout1(notLinked, kBillAt, true).contains(QStringLiteral("GENIUS MASA TRANSFER")));
        QVERIFY(!BillLayout1(customer(), kBillAt, false).contains(QStringLiteral("GENIUS MASA TRANSFER")));

        // A table without a customer line prints an empty line in its place.
        BillSnapshot noNote = walkIn();
        noNote.masahar.HESADI.clear();
        const QStringList noNoteDoc = BillLayout1(noNote, kBillAt, false);
        QCOMPARE(noNoteDoc.at(noNoteDoc.indexOf(QStringLiteral("Garson : Sukru Ozturk")) + 1), QString());

        // A figure wider than its field is printed whole.
        BillSnapshot wide = walkIn();
        wide.masahar.total = 1234567890123.45;
        QVERIFY(BillLayout1(wide, kBillAt, false).contains(QStringLiteral("Ara Toplam         :  1.234.567.890.123,45")));

        // A customer without the hall's cariadres: name only.
        BillSnapshot noAddress = customer();
        noAddress.salon.cariadres = false;
        const QStringList noAddressDoc = BillLayout1(noAddress, kBillAt, false);
        QVERIFY(noAddressDoc.contains(QStringLiteral("Cari Hesap: Deniz Turizm Ltd. Sti.")));
        QVERIFY(linesStartingWith(noAddressDoc, QStringLiteral("Adres: ")).isEmpty());
        QVERIFY(linesStartingWith(noAddressDoc, QStringLiteral("+ ")).isEmpty());
    }

    void addressLines_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("pieces");
        QTest::newRow("empty address: the phone line only") << 0 << QList<int>{};
        QTest::newRow("33") << 33 << QList<int>{33};
        QTest::newRow("34") << 34 << QList<int>{33, 1};
        QTest::newRow("70") << 70 << QList<int>{33, 33, 4};
        QTest::newRow("250: eight lines, the last 232 to 250") << 250 << QList<int>{33, 33, 33, 33, 33, 33, 33, 19};
        QTest::newRow("past the column's 250 is not printed") << 260 << QList<int>{33, 33, 33, 33, 33, 33, 33, 19};
    }

    // Both documents cut the address the same way.
    void addressLines()
    {
        QFETCH(int, length);
        QFETCH(QList<int>, pieces);
        QString adres;
        for (int i = 0; i < length; ++i)
            adres += QChar(u'a' + i % 26);
        BillSnapshot b = customer();
        b.cari->Adres = adres;
        for (const QStringList &doc : {BillLayout1(b, kBillAt, false), ClosingTicket(b, kCloseAt, QString())}) {
            const QStringList plus = linesStartingWith(doc, QStringLiteral("+ "));
            QList<int> got;
            QString joined;
            for (const QString &l : plus) {
                got << int(l.size() - 2);
                joined += l.mid(2);
            }
            QCOMPARE(got, pieces);
            QCOMPARE(joined, adres.left(250));
            // Right under the phone.
            QCOMPARE(doc.mid(doc.indexOf(QStringLiteral("Adres: 0216 444 55 66")) + 1, plus.size()), plus);
        }
    }

    void closingTicketBlocks()
    {
        // A caption2 without caption1: no header block and no mode pair.
        const QStringList c = ClosingTicket(customer(), kCloseAt, QStringLiteral("Nakit"));
        QVERIFY(!c.contains(PrintMode(0x18)));
        QCOMPARE(c.first(), QStringLiteral("Tarih   : 12.12.2026   22:05:09"));

        // Walk-in: neither customer line, and no empty line in their place.
        const QStringList w = ClosingTicket(walkIn(), kCloseAt, QStringLiteral("Nakit"));
        QVERIFY(linesStartingWith(w, QStringLiteral("Cari Hesap: ")).isEmpty());
        QVERIFY(linesStartingWith(w, QStringLiteral("Adres: ")).isEmpty());
        QCOMPARE(w.at(w.indexOf(QStringLiteral("Adisyon Nosu :  1042")) + 1).left(8), QStringLiteral("URUN ADI"));

        // Nothing to add up: the grand total follows the item separator.
        BillSnapshot plain = walkIn();
        plain.salon.adisyonyaz = false;
        const QStringList p = ClosingTicket(plain, kCloseAt, QStringLiteral("Nakit"));
        QVERIFY(linesStartingWith(p, QStringLiteral("Adisyon Nosu")).isEmpty());
        const qsizetype grand = p.indexOf(PrintMode(0x14));
        QCOMPARE(p.at(grand - 1), QStringLiteral("-------------------   ----          ------"));
        QCOMPARE(p.at(grand - 2), QStringLiteral("Raki 70cl              1        1.150,00"));

        // Names are cut to 20; a discount percentage alone prints its line.
        BillSnapshot cut = walkIn();
        cut.masahar.indpercent = 10;
        const QStringList d = ClosingTicket(cut, kCloseAt, QStringLiteral("Nakit"));
        QVERIFY(d.contains(QStringLiteral("Adana Kebap Kozlenmi   1          260,00")));
        QVERIFY(d.contains(QStringLiteral("  Indirim %10,00 :                    0,00")));
    }

    // The payment text and the hall's texts as the callers hand them over.
    void closingPaymentText()
    {
        const QStringList t = ClosingTicket(walkIn(), kCloseAt, QStringLiteral("KREDI KARTI:100,00 NAKIT:50,00"));
        QVERIFY(t.contains(QStringLiteral("Odeme Tipi:...KREDI KARTI:100,00 NAKIT:50,00")));
        const QStringList f = ClosingFooter(QTime(9, 0, 1), QStringLiteral("ODENMEZ"));
        QCOMPARE(f.mid(3, 2), (QStringList{"Odeme:...ODENMEZ", "Kapanis Saati: 09:00:01"}));
    }
};

QTEST_GUILESS_MAIN(TestBillLayouts)
#include "tst_bill_layouts.moc"
