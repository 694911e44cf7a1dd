// Bill layouts 2 to 9 as documents of a bill: the rules that decide single
// lines, case by case for every layout it concerns (name widths, the lines
// a condition leaves out, the endings), and the sheet layouts' line
// counter, page break and fill. The whole documents are compared byte for
// byte in tests/mainscreen/tst_bill_layout_prints.
#include "core/printing/control_lines.h"
#include "domain/bill_layouts.h"

#include <QRegularExpression>
#include <QtTest>

using namespace jux;

namespace {

const BillMoment kMoment{QDateTime(QDate(2026, 12, 12), QTime(21, 30, 45)), QStringLiteral("Ayşe Kasiyer"), false};

// A walk-in table with the hall's captions and `lines` lines of 100.
BillSnapshot table(int lines = 3)
{
    BillSnapshot b;
    b.pos_ed = QStringLiteral("SALON");
    b.masano = QStringLiteral("7");
    b.adisyon = 12;
    b.salonVar = true;
    b.salon.caption1 = QStringLiteral("LEZZET SOFRASI");
    b.salon.caption3 = QStringLiteral("Yine bekleriz");
    TableHeader &h = b.masahar;
    h.loaded = true;
    h.Masa = QStringLiteral("7");
    h.masaadi = QStringLiteral("Pencere");
    h.waiter = QStringLiteral("Mehmet Garson");
    h.gelissaat = QStringLiteral("20:15:00");
    h.pax = 2;
    for (int i = 1; i <= lines; ++i)
        b.urunler.append({QStringLiteral("Urun %1").arg(i), 100, 1, 100, i});
    h.total = 100 * lines;
    h.subtotal = h.total;
    return b;
}

QList<int> allLayouts()
{
    return {2, 3, 4, 5, 6, 7, 8, 9};
}

QStringList document(int which_prnt, const BillSnapshot &bill, const BillMoment &moment = kMoment)
{
    return billDocument(*billLayout(which_prnt), bill, moment);
}

// How many empty lines stand right before line `at`.
int emptyLinesBefore(const QStringList &doc, qsizetype at)
{
    int n = 0;
    while (at - 1 - n >= 0 && doc.at(at - 1 - n).isEmpty())
        ++n;
    return n;
}

} // namespace

class TestBillFamily : public QObject
{
    Q_OBJECT

private slots:
    void family()
    {
        for (int which : allLayouts()) {
            const BillLayout *layout = billLayout(which);
            QVERIFY(layout);
            QCOMPARE(layout->which_prnt, which);
        }
        // Layout 1 prints on its own; nothing else is a layout.
        for (int which : {0, 1, 10, -3})
            QVERIFY(!billLayout(which));
    }

    void nameWidths_data()
    {
        QTest::addColumn<int>("which_prnt");
        QTest::addColumn<QString>("line");
        QTest::newRow("2") << 2 << "Adana Kebap Kozlenm    1    100,00";
        QTest::newRow("3") << 3 << "Adana Kebap Kozlenmi   1          100,00";
        QTest::newRow("4") << 4 << "Adana Kebap Kozlenm    1    100,00";
        QTest::newRow("5") << 5 << "Adana Kebap Kozlenmi   1          100,00";
        QTest::newRow("6: keeps 25") << 6 << "Adana Kebap Kozlenmis Dom   1            100,00";
        QTest::newRow("7") << 7 << "Adana Kebap Kozlenmi   1            100,00";
        QTest::newRow("8: 19") << 8 << "Adana Kebap Kozlenm   1            100,00";
        QTest::newRow("9") << 9 << "Adana Kebap Kozlenmi   1            100,00";
    }

    // A long name is cut to the layout's width, folded; a "%" in it prints.
    void nameWidths()
    {
        QFETCH(int, which_prnt);
        QFETCH(QString, line);
        BillSnapshot b = table(0);
        b.urunler = {{QStringLiteral("Adana Kebap Közlenmiş Domatesli"), 100, 1, 100, 1},
                     {QStringLiteral("Künefe %50"), 90, 1, 90, 2}};
        const QStringList doc = document(which_prnt, b);
        QVERIFY2(doc.contains(line), qPrintable(doc.join(u'\n')));
        QVERIFY(std::any_of(doc.begin(), doc.end(), [](const QString &l) { return l.startsWith(u"Kunefe %50 "); }));
    }

    void sheetNameBlanks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        QTest::newRow("three characters: 15 blanks") << "Çay" << "Cay" + QString(15, u' ') + "    1    100,00";
        QTest::newRow("ten characters: 9 blanks") << "Su Şişesi " << "Su Sisesi " + QString(9, u' ') + "    1    100,00";
        QTest::newRow("nineteen: none") << "Mercimek Çorbası 1." << "Mercimek Corbasi 1.    1    100,00";
    }

    // The sheets pad a name to column 19 with at most 15 blanks, so a very
    // short name leaves its figures a column to the left.
    void sheetNameBlanks()
    {
        QFETCH(QString, name);
        QFETCH(QString, line);
        BillSnapshot b = table(0);
        b.urunler = {{name, 100, 1, 100, 1}};
        for (int which : {2, 4})
            QVERIFY2(document(which, b).contains(line), qPrintable(QString::number(which)));
    }

    // A discount percentage without an amount prints no discount line, in
    // any layout; a discount amount does.
    void discountNeedsAnAmount()
    {
        BillSnapshot b = table();
        b.masahar.indpercent = 10;
        const auto discountLines = [](const QStringList &doc) {
            return std::count_if(doc.begin(), doc.end(), [](const QString &l) {
                return l.contains(u"Indirim %") || l.contains(u"Discount %");
            });
        };
        for (int which : allLayouts())
            QVERIFY2(discountLines(document(which, b)) == 0, qPrintable(QString::number(which)));
        b.masahar.indtotal = 30;
        b.masahar.subtotal = 270;
        for (int which : allLayouts())
            QVERIFY2(discountLines(document(which, b)) == 1, qPrintable(QString::number(which)));
    }

    void serviceLine_data()
    {
        QTest::addColumn<int>("which_prnt");
        QTest::addColumn<bool>("servisgoster");
        QTest::addColumn<QString>("line");   // empty: none
        QTest::newRow("3") << 3 << false << "  Servis %       :                  12,5";
        QTest::newRow("7") << 7 << false << "Servis %       :                12,5";
        QTest::newRow("9 on a terminal that shows the service") << 9 << true << "TAX %        :                    12,5";
        QTest::newRow("9 on a terminal that does not") << 9 << false << "";
    }

    // The service prints its percentage as the field shows it; layout 9
    // only on a terminal that shows the service.
    void serviceLine()
    {
        QFETCH(int, which_prnt);
        QFETCH(bool, servisgoster);
        QFETCH(QString, line);
        BillSnapshot b = table();
        b.masahar.servpercent = 12.5;
        b.terminal.servisgoster = servisgoster;
        const QStringList doc = document(which_prnt, b);
        if (line.isEmpty())
            QVERIFY(std::none_of(doc.begin(), doc.end(), [](const QString &l) { return l.startsWith(u"TAX"); }));
        else
            QVERIFY2(doc.contains(line), qPrintable(doc.join(u'\n')));
    }

    void endings_data()
    {
        QTest::addColumn<int>("which_prnt");
        QTest::addColumn<QStringList>("end");
        const QStringList cut = CutTrailer();
        QTest::newRow("3: the cut, then 1B 64 33") << 3 << QStringList{FeedBare()} + cut + QStringList{FeedD3(), QString()};
        QTest::newRow("5") << 5 << QStringList{QString(), FeedBare()} + cut + QStringList{QString()};
        QTest::newRow("6") << 6 << QStringList{QString(), FeedBare()} + cut + QStringList{QString(), QString()};
        QTest::newRow("7") << 7 << QStringList{QStringLiteral(" "), QStringLiteral(" ")} + cut;
        QTest::newRow("8: no cut, no feed") << 8
                                            << QStringList{QStringLiteral("            Tesekkur Ederiz"),
                                                           QStringLiteral("Yine bekleriz")};
        QTest::newRow("9") << 9 << QStringList{QString(), QString()} + cut + QStringList{QString(), QString()};
        QTest::newRow("2") << 2 << QStringList{Feed5(), EscBare(), QString()};
        QTest::newRow("4") << 4 << QStringList{PrintMode(0x0E), Feed5(), EscBare()};
    }

    void endings()
    {
        QFETCH(int, which_prnt);
        QFETCH(QStringList, end);
        const QStringList doc = document(which_prnt, table());
        QCOMPARE(doc.mid(doc.size() - end.size()), end);
        // None sends the cash-drawer pulse of layout 1.
        QVERIFY(!doc.contains(DrawerKick()));
        if (which_prnt == 8)
            QVERIFY(!doc.contains(Cut()) && !doc.contains(FeedBare()));
    }

    // Layout 7's two empty lines come with or without the hall's captions;
    // the sheets never print the captions.
    void captions()
    {
        BillSnapshot b = table();
        QCOMPARE(document(7, b).mid(0, 6),
                 (QStringList{PrintMode(0x0B), QStringLiteral("LEZZET SOFRASI"), PrintMode(0x0A), QString(), QString(),
                              QStringLiteral("P.O.S. : SALON Masa: 7")}));
        b.salon.caption1.clear();
        b.salon.caption2 = QStringLiteral("Bahçe");   // nothing without caption1
        QCOMPARE(document(7, b).mid(0, 3), (QStringList{QString(), QString(), QStringLiteral("P.O.S. : SALON Masa: 7")}));
        QCOMPARE(document(3, b).first(), QStringLiteral("P.O.S. : SALON Masa: 7"));
        QCOMPARE(document(9, b).first(), QStringLiteral("SALON   7"));
        for (int which : {2, 4})
            QVERIFY(!document(which, table()).contains(QStringLiteral("LEZZET SOFRASI")));
    }

    // A walk-in table prints no customer lines and no empty line in their
    // place; a customer prints the address only where the layout has it and
    // the hall asks for it.
    void customer()
    {
        for (int which : allLayouts()) {
            const QStringList doc = document(which, table());
            const qsizetype header = doc.indexOf(which == 9 ? QStringLiteral("ITEM              PIECE           AMOUNT")
                                                            : doc.filter(QStringLiteral("URUN ADI")).value(0));
            QVERIFY(header > 0);
            QVERIFY2(!doc.at(header - 1).isEmpty(), qPrintable(QString::number(which)));
        }
        BillSnapshot b = table();
        CustomerAccount c;
        c.HESADI = QStringLiteral("Deniz Turizm");
        c.Telefon = QStringLiteral("0216 444 55 66");
        c.Adres = QStringLiteral("Kadıköy");
        b.cari = c;
        b.salon.cariadres = true;
        QVERIFY(document(3, b).contains(QStringLiteral("+ Kadikoy")));
        QVERIFY(document(9, b).contains(QStringLiteral("Adress: 0216 444 55 66")));
        for (int which : {2, 4}) {
            const QStringList doc = document(which, b);
            QVERIFY(doc.contains(QStringLiteral("Cari Hesap: Deniz Turizm")));
            QVERIFY(doc.filter(QStringLiteral("0216")).isEmpty());
        }
        b.salon.cariadres = false;
        QVERIFY(document(3, b).filter(QStringLiteral("Kadikoy")).isEmpty());
    }

    void sheetPaging_data()
    {
        QTest::addColumn<int>("which_prnt");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("indtotal");
        QTest::addColumn<double>("kuv_tut");
        QTest::addColumn<bool>("pageBreak");
        QTest::addColumn<int>("emptyBeforeTotals");
        QTest::newRow("2: five lines end at 11") << 2 << 5 << 0.0 << 0.0 << false << 14;
        QTest::newRow("2: a discount starts at 5") << 2 << 5 << 25.0 << 0.0 << false << 15;
        QTest::newRow("2: a discount that shows as 0,00 still counts") << 2 << 5 << 0.004 << 0.0 << false << 15;
        QTest::newRow("2: covers count though they print nothing") << 2 << 5 << 0.0 << 30.0 << false << 15;
        QTest::newRow("2: 15 lines reach 21") << 2 << 15 << 0.0 << 0.0 << false << 4;
        QTest::newRow("2: 16 lines reach 22") << 2 << 16 << 0.0 << 0.0 << true << 12;
        QTest::newRow("2: 60 lines, still one break") << 2 << 60 << 0.0 << 0.0 << true << 12;
        QTest::newRow("4: 12 lines reach 18") << 4 << 12 << 0.0 << 0.0 << false << 3;
        QTest::newRow("4: 13 lines reach 19") << 4 << 13 << 0.0 << 0.0 << true << 8;
        QTest::newRow("4: 12 lines and covers reach 17") << 4 << 12 << 0.0 << 30.0 << false << 4;
    }

    // The line counter decides the break and brings the totals to their
    // place: layout 2 fills to 25, layout 4 to 21, both to 13 after the
    // break.
    void sheetPaging()
    {
        QFETCH(int, which_prnt);
        QFETCH(int, lines);
        QFETCH(double, indtotal);
        QFETCH(double, kuv_tut);
        QFETCH(bool, pageBreak);
        QFETCH(int, emptyBeforeTotals);
        BillSnapshot b = table(lines);
        b.masahar.indtotal = indtotal;
        b.masahar.kuv_tut = kuv_tut;
        b.masahar.subtotal = b.masahar.total - indtotal + kuv_tut;
        const QStringList doc = document(which_prnt, b);

        QCOMPARE(doc.count(PageBreakMarker()), pageBreak ? 1 : 0);
        // Every line is printed, all of them before the break.
        const qsizetype marker = doc.indexOf(PageBreakMarker());
        const qsizetype last = doc.indexOf(QStringLiteral("Urun %1").arg(lines).leftJustified(19, u' ')
                                           + QStringLiteral("    1    100,00"));
        QVERIFY(last > 0);
        if (pageBreak)
            QVERIFY(last < marker);
        const qsizetype totals = which_prnt == 2
            ? doc.indexOf(QRegularExpression(QStringLiteral("  Toplam        :  .*")))
            : doc.indexOf(QRegularExpression(QStringLiteral("  Indirim %.*|\\x1B!\\x11")));
        QCOMPARE(emptyLinesBefore(doc, totals), emptyBeforeTotals);
    }

    void secondSheet_data()
    {
        QTest::addColumn<int>("which_prnt");
        QTest::addColumn<QStringList>("sheet");
        const QString separator = QStringLiteral("------------------- ---- ----------");
        const QString header = QStringLiteral("URUN ADI          ADET        TUTAR");
        QTest::newRow("2") << 2
                           << QStringList{separator,
                                          QStringLiteral("   Sayfa Toplam  :     1.600,00"),
                                          PageBreakMarker(),
                                          QString(), QString(), QString(), QString(),
                                          QStringLiteral("Tarih/Saat   : 12.12.2026  / 21:30:45"),
                                          QStringLiteral("Kasiyer : Ayse Kasiyer"),
                                          QStringLiteral("Garson  : Mehmet GarsonP.O.S:SALON"),
                                          QStringLiteral("Masa:7--Pencere"),
                                          QString(),
                                          header,
                                          separator};
        QTest::newRow("4") << 4
                           << QStringList{separator,
                                          QStringLiteral("   Ara Toplam  :     1.600,00"),
                                          PageBreakMarker(),
                                          QString(), QString(), QString(), QString(), QString(), QString(),
                                          QStringLiteral("Tarih/Saat   : 12.12.2026/21:30:45"),
                                          QStringLiteral("Kasiyer Ismi : Ayse Kasiyer"),
                                          QString(),
                                          header,
                                          separator};
    }

    // The first sheet ends with the sum of its lines and the marker; the
    // second repeats a short heading and the column header.
    void secondSheet()
    {
        QFETCH(int, which_prnt);
        QFETCH(QStringList, sheet);
        const QStringList doc = document(which_prnt, table(16));
        const qsizetype last = doc.indexOf(QStringLiteral("Urun 16                1    100,00"));
        QCOMPARE(doc.mid(last + 1, sheet.size()), sheet);
    }

    void geniusBlock_data()
    {
        QTest::addColumn<bool>("mark");
        QTest::addColumn<bool>("linked");   // the first terminal row's ibmaktar
        QTest::addColumn<bool>("block");
        QTest::newRow("after a transfer, linked") << true << true << true;
        QTest::newRow("after a transfer, not linked") << true << false << false;
        QTest::newRow("no transfer") << false << true << false;
    }

    // Layout 9 alone prints the Genius3 block, right after its closing
    // words, when the bill follows a Genius3 transfer and the first
    // terminal row has the link.
    void geniusBlock()
    {
        QFETCH(bool, mark);
        QFETCH(bool, linked);
        QFETCH(bool, block);
        BillSnapshot b = table();
        b.ilkTerminal.ibmaktar = linked;
        b.ibmMasa = QStringLiteral("99");
        BillMoment m = kMoment;
        m.geniusMark = mark;
        const QStringList doc = document(9, b, m);
        const qsizetype thanks = doc.indexOf(QStringLiteral("             THANK YOU"));
        const QStringList transfer{QString(), QStringLiteral("GENIUS MASA TRANSFER"), QString(), QStringLiteral("MASA  :99"),
                                   QString()};
        QCOMPARE(doc.mid(thanks + 1, 5) == transfer, block);
        for (int which : {2, 3, 4, 5, 6, 7, 8})
            QVERIFY(!document(which, b, m).contains(QStringLiteral("GENIUS MASA TRANSFER")));
    }

    // Layouts 3, 6, 7, 8 and 9 print the day's rates with the hall's DVZ;
    // layout 5 and the sheets never do.
    void currencies()
    {
        BillSnapshot b = table();
        b.salon.DVZ = true;
        b.kurlar = {{QStringLiteral("USD"), 32}};
        const QString usd = QStringLiteral("  Usd       :                9,38");
        for (int which : allLayouts())
            QCOMPARE(document(which, b).contains(usd), QList<int>({3, 6, 7, 8, 9}).contains(which));
        b.salon.DVZ = false;
        for (int which : allLayouts())
            QVERIFY(!document(which, b).contains(usd));
    }
};

QTEST_GUILESS_MAIN(TestBillFamily)
#include "tst_bill_family.moc"
