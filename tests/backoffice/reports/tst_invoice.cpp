// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The invoice of an open table: its VAT groups with and without a
// discount, what the window is filled from, the template's datasets and
// text, and the sheet invoice byte for byte (a plain table, one with
// discount, service and covers, one long enough for the page break), its
// refusal and a printer that is not there.
#include "backoffice/reports/invoice.h"
#include "backoffice/reports/invoice_fixture.h"
#include "core/report/report_render.h"
#include "domain/bill_print.h"
#include "mainscreen/full_bill_fixture.h"

#include <QTextDocument>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

const QString kPaperPrompt = QStringLiteral(" ONCE YAZICIYA YENI KAGIT TAKINIZ SONRA OK TUSUNA BASINIZ ");

struct Line
{
    QString kodu;
    double total = 0;
    QString fatura;
    QString masa = QStringLiteral("1");
};

// The rows of a dataset, each as its fields' values joined by "|", numbers
// with two decimals.
QStringList rowsOf(const ReportDataset &d, const QStringList &fields)
{
    QStringList out;
    for (int r = 0; r < d.rowCount(); ++r) {
        QStringList cells;
        for (const QString &field : fields) {
            const QVariant v = d.value(r, field);
            cells << (isFloatingNumber(v) || isWholeNumber(v) ? QString::number(v.toDouble(), 'f', 2) : v.toString());
        }
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

Q_DECLARE_METATYPE(QList<Line>)

class TestInvoice : public QObject
{
    Q_OBJECT

private slots:
    void vatGroups_data()
    {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<double>("indpercent");
        QTest::addColumn<QStringList>("fatbul");        // kdv|fatura|toplam|netfiyat
        QTest::addColumn<QStringList>("kdvsi");         // kdv_oranlari: fatura|kdvsi
        QTest::addColumn<QStringList>("sheetGroups");   // MSQuery2: fatura|netfiyat|kdvsi
        QTest::addColumn<QStringList>("sheetRates");    // MSQuery3: kdv|netfiyat|kdvsi

        QTest::newRow("10 % off a line of 118 at 18 %: net 90, VAT 16,2")
            << QList<Line>{{"F018", 118, "KDV18"}} << 10.0 << QStringList{"18.00|KDV18|118.00|90.00"}
            << QStringList{"KDV18|16.20"} << QStringList{"KDV18|90.00|16.20"} << QStringList{"18.00|90.00|16.20"};
        // An unknown product has no rate; another table's line is not
        // this table's.
        QTest::newRow("two rates, three groups in Turkish order, no discount")
            << QList<Line>{{"C001", 120, "Yemek"},
                           {"I001", 260, "Yemek"},
                           {"D001", 75, "İçecek"},
                           {"D002", 30, "Çay"},
                           {"X999", 50, "Yemek"},
                           {"D003", 20, "Su", "2"}}
            << 0.0 << QStringList{"10.00|Yemek|380.00|345.45", "20.00|Çay|30.00|25.00", "20.00|İçecek|75.00|62.50"}
            << QStringList{"Yemek|34.55", "Çay|5.00", "İçecek|12.50"}
            << QStringList{"Yemek|345.50|34.50", "Çay|25.00|5.00", "İçecek|62.50|12.50"}
            << QStringList{"10.00|345.50|34.50", "20.00|87.50|17.50"};
        // Nets and VAT of each rate add up to its discounted lines; halves
        // round up.
        QTest::newRow("10 % off both rates: 78,75 prints 78,8")
            << QList<Line>{{"C001", 120, "KDV10"}, {"I001", 260, "KDV10"}, {"D001", 75, "KDV20"}, {"D002", 30, "KDV20"}}
            << 10.0 << QStringList{"10.00|KDV10|380.00|310.91", "20.00|KDV20|105.00|78.75"}
            << QStringList{"KDV10|31.09", "KDV20|15.75"}
            << QStringList{"KDV10|310.90|31.10", "KDV20|78.80|15.80"}
            << QStringList{"10.00|310.90|31.10", "20.00|78.80|15.80"};
        QTest::newRow("a table without lines") << QList<Line>{} << 10.0 << QStringList{} << QStringList{}
                                               << QStringList{} << QStringList{};
    }

    void vatGroups()
    {
        QFETCH(QList<Line>, lines);
        QFETCH(double, indpercent);
        QFETCH(QStringList, fatbul);
        QFETCH(QStringList, kdvsi);
        QFETCH(QStringList, sheetGroups);
        QFETCH(QStringList, sheetRates);
        SessionFixture f;
        InvoiceTableFixture t(f);
        addProduct(f.db(), QStringLiteral("F018"), QStringLiteral("Balık"), 18);
        for (const Line &l : lines)
            t.line(l.kodu, l.total, l.fatura, l.masa);
        BillHeader h;
        h.indpercent = indpercent;
        t.open(h);

        const InvoiceVat v = readInvoiceVat(f.db(), kHall, QStringLiteral("1"));
        QCOMPARE(rowsOf(v.fatbul, {"kdv", "fatura", "toplam", "netfiyat"}), fatbul);
        QCOMPARE(rowsOf(v.kdv_oranlari, {"fatura", "kdvsi"}), kdvsi);
        QCOMPARE(rowsOf(v.MSQuery2, {"fatura", "netfiyat", "kdvsi"}), sheetGroups);
        QCOMPARE(rowsOf(v.MSQuery3, {"kdv", "netfiyat", "kdvsi"}), sheetRates);
        QCOMPARE(v.MSQuery3.fieldIndex(QStringLiteral("fatura")), -1);
        // Every group names the table and its discount.
        const QString table = QStringLiteral("SALON|1|") + QString::number(indpercent, 'f', 2);
        QCOMPARE(rowsOf(v.MSQuery3, {"hall_name", "masa", "indpercent"}), QStringList(v.MSQuery3.rowCount(), table));
    }

    // What the window shows: the caption, service and cover (10 % of the
    // lines' 200, manual service 5, covers 20: 45), and the table's
    // customer when it names an account, nobody for the walk-in customer.
    void windowFill_data()
    {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QString>("buyer");
        QTest::newRow("a customer account") << "Deniz Turizm Ltd. Şti." << "Deniz Turizm Ltd. Şti.|Kadıköy|2910045871";
        QTest::newRow("the walk-in customer") << "Günlük Müsteri" << "";
        QTest::newRow("a table note") << "pencere kenarı" << "";
        QTest::newRow("nobody") << "" << "";
    }

    void windowFill()
    {
        QFETCH(QString, cari);
        QFETCH(QString, buyer);
        SessionFixture f;
        InvoiceTableFixture t(f);
        addCustomer(f.db(), QStringLiteral("C0002"), QStringLiteral("Deniz Turizm Ltd. Şti."), QString(),
                    kInvoiceAddress);
        Query(f.db(), QStringLiteral("UPDATE Q_Customer SET Verda = 'Kadıköy', Verno = '2910045871'")).exec();
        t.line(QStringLiteral("C001"), 120, QStringLiteral("KDV10"));
        t.line(QStringLiteral("D001"), 80, QStringLiteral("KDV20"));
        BillHeader h;
        h.waiter = QStringLiteral("Şükrü Öztürk");
        h.servpercent = 10;
        h.manser = 5;
        h.kuv_tut = 20;
        h.subtotal = 245;
        h.HESADI = cari;
        t.open(h);
        Query(f.db(), QStringLiteral("UPDATE Q_master_table SET masaadi = 'Cam Kenarı' WHERE Masa = '1'")).exec();

        const InvoiceTable w = readInvoiceTable(f.s);
        QCOMPARE(w.caption, QStringLiteral("Fatura Masa No:..1 Masa Adı:..Cam Kenarı  Garson:..Şükrü Öztürk"));
        QCOMPARE(w.servisKuver, 45.0);
        QCOMPARE(w.masahar.subtotal, 245.0);
        QCOMPARE(w.vat.fatbul.rowCount(), 2);
        const QString found = w.cari ? QStringList{w.cari->HESADI, w.cari->Verda, w.cari->Verno}.join(u'|') : QString();
        QCOMPARE(found, buyer);
        if (w.cari)
            QCOMPARE(w.cari->Adres, kInvoiceAddress);
        // Reading it wrote nothing.
        QCOMPARE(countOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), 0);
    }

    // "Ekran": the template gets the record, the groups and the VAT under
    // the names it knows them by, and shows the buyer, the groups and the
    // totals.
    void templateText()
    {
        SessionFixture f;
        FullBill t(f);
        masa_yenile(f.s);
        InvoiceBuyer b = invoiceBuyer();
        b.kartNo = QStringLiteral("4543 **** **** 1234");
        b.yazi = QStringLiteral("Beşyüzdört TL Altmışbeş Kr.");
        b.krediKarti = true;
        b.indGoster = true;
        const ReportData data = invoiceReportData(b, readInvoiceTable(f.s));
        QCOMPARE(data.names(), (QStringList{"frxDBDataset3", "dtys", "kdvler"}));
        QCOMPARE(data.at(QStringLiteral("frxDBDataset3")).rowCount(), 1);

        ReportTemplate report;
        QString error, html;
        QVERIFY2(loadReportTemplate(SessionFixture::reportsDir(), kInvoiceTemplate, &report, &error), qPrintable(error));
        QVERIFY2(renderReportHtml(report, data, &html, &error), qPrintable(error));
        const QString text = reportDocument(html)->toPlainText();
        for (const QString &shown :
             {QStringLiteral("Sayın: Deniz Turizm Ltd. Şti."), QStringLiteral("Fatura Tarihi: 12.12.2026"),
              kInvoiceAddress, QStringLiteral("Moda Mah."), QStringLiteral("Vergi Dairesi: Kadıköy"),
              QStringLiteral("Vergi No: 2910045871"), QStringLiteral("Kart No: 4543 **** **** 1234"),
              // Groups: incl. VAT, then the discounted net (a table's cells
              // read a line each).
              QStringLiteral("KDV10\n10\n380,00\n310,91"), QStringLiteral("KDV20\n20\n105,00\n78,75"),
              QStringLiteral("10\nKDV10\n310,91\n31,09"), QStringLiteral("Toplam\n389,66\n46,84"),
              // Service 10 % of 485, manual 0, covers 30; discount shown.
              QStringLiteral("Servis ve Kuver\n78,50"), QStringLiteral("İndirim\n48,50"),
              QStringLiteral("GENEL TOPLAM\n504,65"), QStringLiteral("Yalnız: Beşyüzdört TL Altmışbeş Kr."),
              QStringLiteral("Kredi Kartı ile tahsil edildi")})
            QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral("\n---\n") + text));

        // Without "Ind. Göster" the discount reads 0, without "Kredi Kartı"
        // no payment line.
        b.indGoster = false;
        b.krediKarti = false;
        QVERIFY(renderReportHtml(report, invoiceReportData(b, readInvoiceTable(f.s)), &html, &error));
        const QString plain = reportDocument(html)->toPlainText();
        QVERIFY2(plain.contains(QStringLiteral("İndirim\n0,00")), qPrintable(plain));
        QVERIFY(!plain.contains(QStringLiteral("Kredi Kartı ile tahsil edildi")));
    }

    void sheet_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("paperPrompts");
        QTest::newRow("a table without adjustments") << "invoice_plain" << 0;
        QTest::newRow("discount, service and covers, paid by card") << "invoice_adjusted" << 0;
        QTest::newRow("groups enough for the page break") << "invoice_paging" << 1;
    }

    // The sheet invoice through "mayaz.txt" to the hall's official-bill
    // printer, byte for byte; a pause after every line, the paper prompt
    // at the page break; nothing recorded.
    void sheet()
    {
        QFETCH(QString, expected);
        QFETCH(int, paperPrompts);
        SessionFixture f;
        InvoiceTableFixture t(f);
        InvoiceBuyer b = invoiceBuyer();
        BillHeader h;
        if (expected == QStringLiteral("invoice_plain")) {
            t.line(QStringLiteral("C001"), 120, QStringLiteral("Yemek"));
            t.line(QStringLiteral("D001"), 50, QStringLiteral("İçecek"));
            h.total = h.subtotal = 170;
        } else if (expected == QStringLiteral("invoice_adjusted")) {
            for (const auto &[kodu, total, fatura] : {std::tuple{"C001", 120.0, "KDV10"}, {"I001", 260.0, "KDV10"},
                                                      {"D001", 75.0, "KDV20"}, {"D002", 30.0, "KDV20"}})
                t.line(QString::fromUtf8(kodu), total, QString::fromUtf8(fatura));
            h.total = 485;
            h.indpercent = 10;
            h.indtotal = 48.5;
            h.servpercent = 10;
            h.kuv_tut = 30;
            h.subtotal = 504.65;
            b.krediKarti = true;
        } else {
            for (int i = 1; i <= 18; ++i)
                t.line(QStringLiteral("C001"), 10 * i, QStringLiteral("Grup %1 Çorbalar Özel").arg(i, 2, 10, QLatin1Char('0')));
            h.total = h.subtotal = 1710;
        }
        t.open(h);

        const InvoicePrintResult r = printInvoice(f.s, b);
        QCOMPARE(int(r.outcome), int(InvoicePrintOutcome::Printed));
        QCOMPARE(r.print.device, t.sheetPrinter);
        QCOMPARE(fileContents(t.sheetPrinter), expectedPrintout(QStringLiteral("backoffice/reports/expected/%1.prn").arg(expected)));
        QVERIFY(QFile::exists(t.spool(QStringLiteral("mayaz.txt"))));
        QCOMPARE(f.clock.waits(), int(printoutLines(t.sheetPrinter).size()));
        QCOMPARE(f.prompts.messages, QStringList(paperPrompts, kPaperPrompt));
        QVERIFY(f.prompts.taskDialogs.isEmpty());
        QCOMPARE(countOf(f.db(), QStringLiteral("SELECT adisyaz AS n FROM Q_master_table WHERE Masa = '1'")), 0);
    }

    // The counter before the groups: 8, one less for each panel figure
    // that is not zero.
    void counterBase_data()
    {
        QTest::addColumn<double>("ind");
        QTest::addColumn<double>("servis");
        QTest::addColumn<double>("kuvtut");
        QTest::addColumn<int>("base");
        QTest::newRow("none") << 0.0 << 0.0 << 0.0 << 8;
        QTest::newRow("all three") << 5.0 << 5.0 << 5.0 << 5;
        QTest::newRow("a small discount") << 0.004 << 0.0 << 0.0 << 7;
        QTest::newRow("service only") << 0.0 << 10.0 << 0.0 << 7;
    }

    void counterBase()
    {
        QFETCH(double, ind);
        QFETCH(double, servis);
        QFETCH(double, kuvtut);
        QFETCH(int, base);
        QCOMPARE(invoiceCounterBase(ind, servis, kuvtut), base);
    }

    // Orders waiting for any department refuse the sheet invoice; no table,
    // nothing at all.
    void refusals()
    {
        SessionFixture f;
        InvoiceTableFixture t(f);
        t.line(QStringLiteral("C001"), 120, QStringLiteral("KDV10"));
        t.open(BillHeader{});
        // The second department waits, the first has nothing.
        addQueueRow(f.db(), {.name = QStringLiteral("Su"), .department = QStringLiteral("BAR")});
        InvoicePrintResult r = printInvoice(f.s, invoiceBuyer());
        QCOMPARE(int(r.outcome), int(InvoicePrintOutcome::KitchenWaiting));
        QCOMPARE(billWarnings(f.prompts), QStringList{kKitchenWaitingText});
        QCOMPARE(fileContents(t.sheetPrinter), QByteArray());
        QVERIFY(!QFile::exists(t.spool(QStringLiteral("mayaz.txt"))));

        f.prompts.taskDialogs.clear();
        f.s.ctx.masano.clear();
        r = printInvoice(f.s, invoiceBuyer());
        QCOMPARE(int(r.outcome), int(InvoicePrintOutcome::NoTable));
        QVERIFY(f.prompts.taskDialogs.isEmpty());
        QCOMPARE(f.clock.waits(), 0);
    }

    // A printer path that names nothing here: told with the path, the
    // invoice kept in its spool file to print again.
    void printerNotThere()
    {
        SessionFixture f;
        InvoiceTableFixture t(f);
        t.line(QStringLiteral("C001"), 120, QStringLiteral("KDV10"));
        t.open(BillHeader{});
        setHallValue(f.db(), QStringLiteral("which_portad"), QStringLiteral("LPT1"));
        const InvoicePrintResult r = printInvoice(f.s, invoiceBuyer());
        QCOMPARE(int(r.outcome), int(InvoicePrintOutcome::PrintFailed));
        QCOMPARE(billWarnings(f.prompts), QStringList{printerFailedText(r.print)});
        QVERIFY2(printerFailedText(r.print).contains(QStringLiteral("LPT1")), qPrintable(printerFailedText(r.print)));
        QVERIFY(fileContents(t.spool(QStringLiteral("mayaz.txt"))).contains("GENEL TOPLAM"));
    }
};

QTEST_GUILESS_MAIN(TestInvoice)
#include "tst_invoice.moc"
