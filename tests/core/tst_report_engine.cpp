// The report engine without a database: datasets become a Mustache context
// in the Turkish formats, with sums, groups and master/detail rows;
// templates and partials come from files; the page becomes a document and
// a PDF file.
#include "core/report/report_data.h"
#include "core/report/report_pages.h"
#include "core/report/report_render.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QCollator>
#include <QtTest>

#include <sys/stat.h>

using namespace jux;

namespace {

// A template of its own in a temporary folder, with its partials.
struct Templates
{
    QTemporaryDir dir;

    void write(const QString &name, const QString &text)
    {
        QFile f(dir.filePath(name + QStringLiteral(".html")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    // The template rendered with `data`; the error text when it fails.
    QString render(const QString &text, const ReportData &data)
    {
        write(QStringLiteral("t"), text);
        ReportTemplate t;
        QString error, html;
        if (!loadReportTemplate(dir.path(), QStringLiteral("t"), &t, &error))
            return error;
        if (!renderReportHtml(t, data, &html, &error))
            return error;
        return html;
    }
};

ReportDataset boxes()
{
    ReportDataset d(QStringLiteral("kasa"), {QStringLiteral("HESADI"), QStringLiteral("Q_odemetipi"), QStringLiteral("Borc"),
                                             QStringLiteral("Alacak")});
    d.appendRow({QStringLiteral("Kasiyer 1"), QStringLiteral("NAKIT"), 150.0, 1234.5});
    d.appendRow({QStringLiteral("Kasiyer 1"), QStringLiteral("KREDI KARTI"), 0.0, 520.25});
    d.appendRow({QStringLiteral("Çiğdem"), QStringLiteral("NAKIT"), 40.0, 95.0});
    return d;
}


// The pages of a PDF file, and its bytes without the moment it was made.
int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

QByteArray timeless(QByteArray pdf)
{
    static const QRegularExpression made(QStringLiteral("/CreationDate\\s*\\([^)]*\\)"));
    return QString::fromLatin1(pdf).remove(made).toLatin1();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A sales list of `count` rows in two payment groups, as the day and month
// reports show them.
ReportData salesRows(int count)
{
    ReportDataset d(QStringLiteral("satis"), {QStringLiteral("islem"), QStringLiteral("stokadi"), QStringLiteral("adisyon"),
                                               QStringLiteral("tutar")});
    for (int i = 0; i < count; ++i)
        d.appendRow({i < count / 2 ? QStringLiteral("NAKIT") : QStringLiteral("KREDI KARTI"),
                     QStringLiteral("Ürün %1").arg(i % 97), double(100000 + i), 12.5 + i % 50});
    d.groupBy = {QStringLiteral("islem")};
    ReportData data;
    data.add(d);
    return data;
}

const QString kSalesTemplate = QStringLiteral(
    "<html><head><style>td.sayi { text-align: right; } tr.toplam td { font-weight: bold; }</style></head><body>"
    "<h1>Satışlar</h1>{{#gruplar.satis}}<h2>{{islem}}</h2>"
    "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"border-collapse: collapse\">"
    "<tr><th>Ürün</th><th>Adisyon</th><th>Tutar</th></tr>"
    "{{#satirlar}}<tr><td>{{stokadi}}</td><td>{{adisyon}}</td><td class=\"sayi\">{{tutar}}</td></tr>\n{{/satirlar}}"
    "<tr class=\"toplam\"><td>Toplam</td><td>{{toplamlar.kayit_sayisi}}</td><td class=\"sayi\">{{toplamlar.tutar}}</td></tr>"
    "</table>{{/gruplar.satis}}{{^satis}}<p>Bu dönemde satış yok.</p>{{/satis}}<p>Son</p></body></html>");

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    // Each kind of value as a template shows it.
    void valuesInTurkishFormats_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("amount") << "tutar" << QVariant(1234567.891) << "1.234.567,89";
        QTest::newRow("negative amount") << "bakiye" << QVariant(-40.5) << "-40,50";
        QTest::newRow("zero amount") << "ind" << QVariant(0.0) << "0,00";
        QTest::newRow("bill number in a float column") << "adisyon" << QVariant(1234.0) << "1234";
        QTest::newRow("quantity") << "adet" << QVariant(1.5) << "1,5";
        QTest::newRow("key") << "ads_no" << QVariant(qlonglong(98765)) << "98765";
        QTest::newRow("date from PostgreSQL") << "tarih" << QVariant(QDateTime(QDate(2026, 12, 13), QTime(0, 0)))
                                             << "13.12.2026";
        QTest::newRow("date and time from PostgreSQL")
            << "zaman" << QVariant(QDateTime(QDate(2026, 12, 13), QTime(1, 30, 5))) << "13.12.2026 01:30:05";
        QTest::newRow("date from SQLite") << "tarih" << QVariant(QStringLiteral("2026-12-13")) << "13.12.2026";
        QTest::newRow("date and time from SQLite") << "zaman" << QVariant(QStringLiteral("2026-12-13 01:30:05"))
                                                  << "13.12.2026 01:30:05";
        QTest::newRow("text that only looks like a date") << "detay" << QVariant(QStringLiteral("2026-13-45"))
                                                         << "2026-13-45";
        QTest::newRow("NULL") << "cari" << QVariant() << "";
        QTest::newRow("markup is escaped") << "detay" << QVariant(QStringLiteral("<b>Ekmek & Su</b>"))
                                          << "&lt;b&gt;Ekmek &amp; Su&lt;/b&gt;";
    }

    void valuesInTurkishFormats()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        ReportData data;
        ReportDataset d(QStringLiteral("d"), {field});
        d.appendRow({value});
        data.add(d);
        Templates t;
        QCOMPARE(t.render(QStringLiteral("{{#d}}[{{%1}}]{{/d}}").arg(field), data), QStringLiteral("[%1]").arg(shown));
    }

    // Field names are lower case whatever the statement spelled; sums and
    // counts per dataset; an empty dataset shows its inverted section and
    // sums to zero.
    void rowsSumsAndEmptyDatasets()
    {
        ReportData data;
        data.add(boxes());
        data.add(ReportDataset(QStringLiteral("tah-ted"), {QStringLiteral("Borc")}));
        Templates t;
        const QString html = t.render(
            QStringLiteral("{{#kasa}}{{hesadi}}/{{q_odemetipi}}={{alacak}};{{/kasa}}"
                           "|{{toplamlar.kasa.borc}}|{{toplamlar.kasa.alacak}}|{{toplamlar.kasa.kayit_sayisi}}"
                           "|{{^tah-ted}}yok{{/tah-ted}}|{{toplamlar.tah-ted.borc}}|{{toplamlar.tah-ted.kayit_sayisi}}"),
            data);
        QCOMPARE(html, QStringLiteral("Kasiyer 1/NAKIT=1.234,50;Kasiyer 1/KREDI KARTI=520,25;Çiğdem/NAKIT=95,00;"
                                      "|190,00|1.849,75|3|yok|0,00|0"));
    }

    // Rows that follow each other with the same group value form a group
    // with its own sums; the dataset's order decides, as in a report band.
    void groupsFollowTheRowOrder()
    {
        ReportData data;
        ReportDataset d = boxes();
        d.orderBy({QStringLiteral("hesadi"), QStringLiteral("q_odemetipi")});
        d.groupBy = {QStringLiteral("hesadi")};
        data.add(d);
        Templates t;
        QCOMPARE(t.render(QStringLiteral("{{#gruplar.kasa}}<{{hesadi}}:{{#satirlar}}{{q_odemetipi}},{{/satirlar}}"
                                         "{{toplamlar.alacak}}>{{/gruplar.kasa}}"),
                          data),
                 QStringLiteral("<Çiğdem:NAKIT,95,00><Kasiyer 1:KREDI KARTI,NAKIT,1.754,75>"));
    }

    // Turkish alphabetical order on both engines: Ç after C, İ after I, and
    // numbers by value; rows equal in the keys keep the statement's order.
    void turkishOrder()
    {
        ReportDataset d(QStringLiteral("d"), {QStringLiteral("ad"), QStringLiteral("no")});
        for (const QString &name : {QStringLiteral("İçecek"), QStringLiteral("Dondurma"), QStringLiteral("Çay"),
                                    QStringLiteral("Izgara"), QStringLiteral("Cacık"), QStringLiteral("Çay")})
            d.appendRow({name, double(d.rowCount() + 1)});
        d.appendRow({QVariant(), 0.0});
        d.orderBy({QStringLiteral("AD")});
        QStringList order;
        for (int r = 0; r < d.rowCount(); ++r)
            order << d.text(r, QStringLiteral("ad")) + QString::number(d.num(r, QStringLiteral("no")));
        QCOMPARE(order, (QStringList{"0", "Cacık5", "Çay3", "Çay6", "Dondurma2", "Izgara4", "İçecek1"}));
        d.orderBy({QStringLiteral("no")});
        QCOMPARE(d.text(0, QStringLiteral("ad")), QString());
        QCOMPARE(d.text(6, QStringLiteral("ad")), QStringLiteral("Çay"));
    }

    // The order equals comparing every pair of rows the long way (Turkish
    // collation, then the plain text; numbers by value, also against a
    // text; NULL first; dates as ISO text; ties in their first order), over
    // many rows whose texts repeat, which is what ordering by ranks of
    // distinct texts must not change.
    void orderEqualsPairwiseComparison()
    {
        ReportDataset d(QStringLiteral("d"), {QStringLiteral("grup"), QStringLiteral("deger"), QStringLiteral("sira")});
        const QVariantList groups{QStringLiteral("Çorba"), QStringLiteral("corba"), QStringLiteral("Corba"),
                                  QStringLiteral("İçecek"), QStringLiteral("ıspanak"), QStringLiteral("Izgara"),
                                  QStringLiteral("  Tatlı"), QStringLiteral("12"), QStringLiteral(""), QVariant(),
                                  QDate(2026, 12, 1), QStringLiteral("2026-11-30"), 7.5, qlonglong(3)};
        const QVariantList values{QStringLiteral("b"), 2.0, QStringLiteral("10"), QVariant(), qlonglong(-1),
                                  QDateTime(QDate(2026, 12, 13), QTime(7, 0)), QStringLiteral("2026-12-13 06:59:59")};
        quint32 seed = 7;
        auto next = [&seed](int n) {
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % quint32(n));
        };
        for (int r = 0; r < 3000; ++r)
            d.appendRow({groups.at(next(groups.size())), values.at(next(values.size())), double(r)});
        QList<QVariantList> expected = d.rows;
        const QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
        auto comparable = [](QVariant v) {
            if (v.typeId() == QMetaType::QDate)
                v = v.toDate().toString(Qt::ISODate);
            else if (v.typeId() == QMetaType::QDateTime)
                v = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return v;
        };
        auto isNumber = [](const QVariant &v) { return isWholeNumber(v) || isFloatingNumber(v); };
        auto compare = [&](const QVariant &x, const QVariant &y) {
            const QVariant a = comparable(x), b = comparable(y);
            if (a.isNull() || b.isNull())
                return int(b.isNull()) - int(a.isNull());
            if (isNumber(a) || isNumber(b))
                return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
            const int c = turkish.compare(a.toString(), b.toString());
            return c != 0 ? c : a.toString().compare(b.toString());
        };
        std::stable_sort(expected.begin(), expected.end(), [&](const QVariantList &a, const QVariantList &b) {
            for (int k : {0, 1}) {
                const int c = compare(a.at(k), b.at(k));
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
        d.orderBy({QStringLiteral("grup"), QStringLiteral("DEGER")});
        for (int r = 0; r < d.rowCount(); ++r)
            QCOMPARE(d.rows.at(r).at(2).toDouble(), expected.at(r).at(2).toDouble());
    }

    // A detail dataset's rows appear inside their master row, with their
    // own sums, tied by numbers that may be 12 in one table and 12.0 in the
    // other; the detail also stands alone with all its rows.
    void masterAndDetail()
    {
        ReportData data;
        ReportDataset bills(QStringLiteral("adis"), {QStringLiteral("adisyon"), QStringLiteral("cari")});
        bills.appendRow({12.0, QStringLiteral("Özgür")});
        bills.appendRow({13.0, QStringLiteral("Ahmet")});
        bills.appendRow({14.0, QStringLiteral("Boş")});
        data.add(bills);
        ReportDataset lines(QStringLiteral("satir"), {QStringLiteral("adsno"), QStringLiteral("stokadi"), QStringLiteral("tutar")});
        lines.appendRow({qlonglong(12), QStringLiteral("Çay"), 15.0});
        lines.appendRow({13.0, QStringLiteral("Su"), 10.0});
        lines.appendRow({12.0, QStringLiteral("Köfte"), 230.0});
        lines.master = QStringLiteral("adis");
        lines.masterField = QStringLiteral("adisyon");
        lines.detailField = QStringLiteral("adsno");
        data.add(lines);
        Templates t;
        QCOMPARE(t.render(QStringLiteral("{{#adis}}{{adisyon}} {{cari}}:{{#satir}}{{stokadi}},{{/satir}}"
                                         "{{toplamlar.satir.tutar}};{{/adis}}|{{toplamlar.satir.tutar}}"),
                          data),
                 QStringLiteral("12 Özgür:Çay,Köfte,245,00;13 Ahmet:Su,10,00;14 Boş:0,00;|255,00"));
    }

    // Partials come from the template's folder, also those a partial names.
    void partials()
    {
        Templates t;
        t.write(QStringLiteral("_stil"), QStringLiteral("<style>{{> _renk}}</style>"));
        t.write(QStringLiteral("_renk"), QStringLiteral("b{color:red}"));
        ReportData data;
        data.add(boxes());
        QCOMPARE(t.render(QStringLiteral("{{> _stil}}{{toplamlar.kasa.kayit_sayisi}}"), data),
                 QStringLiteral("<style>b{color:red}</style>3"));
    }

    // What goes wrong with a template is told, naming its file.
    void templateFaults()
    {
        Templates t;
        ReportTemplate missing;
        QString error;
        QVERIFY(!loadReportTemplate(t.dir.path(), QStringLiteral("yok"), &missing, &error));
        QCOMPARE(error, QStringLiteral("Rapor şablonu bulunamadı: %1").arg(QDir::toNativeSeparators(t.dir.filePath("yok.html"))));

        const QString unclosed = t.render(QStringLiteral("{{#kasa}}{{hesadi}}"), ReportData());
        QVERIFY2(unclosed.startsWith(QStringLiteral("Rapor şablonu hatalı: ")), qPrintable(unclosed));
        QVERIFY2(unclosed.contains(QStringLiteral("t.html")), qPrintable(unclosed));

        const QString noPartial = t.render(QStringLiteral("{{> _yok}}"), ReportData());
        QVERIFY2(noPartial.contains(QStringLiteral("t.html")) && noPartial.contains(QStringLiteral("_yok.html")),
                 qPrintable(noPartial));
    }

    // Rows of a row section go into the document's table cell by cell: the
    // document reads as the HTML road makes it, in text and in the cells'
    // formats (a number cell right-aligned, a sums row bold), for rows at
    // the top level, a group's rows, a master's detail rows, no rows, and
    // sections that keep to the HTML road (a spanning cell, a name used
    // otherwise too).
    void rowsStraightIntoTheDocument_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("direct");
        const QString style = QStringLiteral(
            "<html><head><style>td.sayi { text-align: right; } tr.toplam td { font-weight: bold; }</style></head><body>");
        QTest::newRow("rows") << style + QStringLiteral(
            "<table border=\"1\"><tr><th>Kasa</th><th>Tip</th><th class=\"sayi\">Alacak</th></tr>\n"
            "{{#kasa}}<tr><td>{{hesadi}}</td><td>{{q_odemetipi}} ödeme</td><td class=\"sayi\">{{alacak}}</td></tr>\n{{/kasa}}"
            "<tr class=\"toplam\"><td>Toplam</td><td></td><td class=\"sayi\">{{toplamlar.kasa.alacak}}</td></tr></table>"
            "{{^kasa}}<p>yok</p>{{/kasa}}<p>son</p></body></html>") << QStringList{"kasa"};
        QTest::newRow("groups") << style + QStringLiteral(
            "{{#gruplar.kasa}}<h2>{{hesadi}}</h2><table><tr><th>Tip</th><th>Borç</th></tr>"
            "{{#satirlar}} <tr><td>{{q_odemetipi}}</td><td class=\"sayi\">{{borc}}</td></tr> {{/satirlar}}"
            "<tr class=\"toplam\"><td>{{hesadi}}</td><td class=\"sayi\">{{toplamlar.borc}}</td></tr></table>{{/gruplar.kasa}}"
            "</body></html>") << QStringList{"satirlar"};
        QTest::newRow("master and detail") << style + QStringLiteral(
            "<table>{{#adis}}<tr><td>{{adisyon}}</td><td>{{cari}}</td></tr>"
            "{{#satir}}<tr><td>{{stokadi}}</td><td class=\"sayi\">{{tutar}}</td></tr>{{/satir}}{{/adis}}</table>"
            "<table>{{#satir}}<tr><td>{{adsno}}</td><td>{{stokadi}}</td></tr>{{/satir}}</table></body></html>")
                                           << QStringList{"satir"};
        QTest::newRow("no rows") << style + QStringLiteral(
            "<table><tr><th>Borç</th></tr>{{#tah-ted}}<tr><td>{{borc}}</td></tr>{{/tah-ted}}</table>"
            "{{^tah-ted}}<p>Bu dönemde kayıt yok.</p>{{/tah-ted}}</body></html>") << QStringList{"tah-ted"};
        QTest::newRow("spanning cell") << style + QStringLiteral(
            "<table>{{#kasa}}<tr><td colspan=\"2\">{{hesadi}}</td></tr><tr><td>{{borc}}</td><td>x</td></tr>{{/kasa}}"
            "</table></body></html>") << QStringList();
        QTest::newRow("name used otherwise too") << style + QStringLiteral(
            "<table>{{#kasa}}<tr><td>{{hesadi}}</td></tr>{{/kasa}}</table>{{#kasa}}<b>{{borc}}</b>{{/kasa}}</body></html>") << QStringList();
        QTest::newRow("field of another level") << style + QStringLiteral(
            "<table>{{#kasa}}<tr><td>{{hesadi}}</td><td>{{toplamlar.kasa.borc}}</td></tr>{{/kasa}}</table></body></html>") << QStringList();
    }

    void rowsStraightIntoTheDocument()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, direct);
        ReportData data;
        ReportDataset kasa = boxes();
        kasa.appendRow({QStringLiteral("<Ali & Veli>"), QStringLiteral("  ÇEK \n  İADE "), 1.0, 2.0});
        kasa.groupBy = {QStringLiteral("hesadi")};
        data.add(kasa);
        data.add(ReportDataset(QStringLiteral("tah-ted"), {QStringLiteral("Borc")}));
        ReportDataset bills(QStringLiteral("adis"), {QStringLiteral("adisyon"), QStringLiteral("cari")});
        bills.appendRow({12.0, QStringLiteral("Özgür")});
        bills.appendRow({14.0, QStringLiteral("Boş")});
        bills.appendRow({13.0, QStringLiteral("Ahmet")});
        data.add(bills);
        ReportDataset lines(QStringLiteral("satir"), {QStringLiteral("adsno"), QStringLiteral("stokadi"), QStringLiteral("tutar")});
        lines.appendRow({qlonglong(12), QStringLiteral("Çay"), 15.0});
        lines.appendRow({13.0, QStringLiteral("Su"), 10.0});
        lines.appendRow({12.0, QStringLiteral("Köfte"), 230.0});
        lines.master = QStringLiteral("adis");
        lines.masterField = QStringLiteral("adisyon");
        lines.detailField = QStringLiteral("adsno");
        data.add(lines);

        Templates t;
        t.write(QStringLiteral("t"), body);
        ReportTemplate tmpl;
        QString error, html;
        QVERIFY(loadReportTemplate(t.dir.path(), QStringLiteral("t"), &tmpl, &error));
        QVERIFY2(renderReportHtml(tmpl, data, &html, &error), qPrintable(error));
        const auto viaHtml = reportDocument(html);
        QCOMPARE(directRowSections(tmpl, data), direct);
        const auto document = reportDocument(tmpl, data, &error);
        QVERIFY2(document, qPrintable(error));
        QCOMPARE(document->toPlainText(), viaHtml->toPlainText());
        QVERIFY(!document->toPlainText().contains(QChar(0x27E6)));
        // Block by block: the same alignment and weight.
        QTextBlock a = document->begin(), b = viaHtml->begin();
        for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
            QCOMPARE(a.text(), b.text());
            QCOMPARE(a.blockFormat().alignment(), b.blockFormat().alignment());
            if (!b.text().isEmpty())
                QCOMPARE(QTextCursor(a).charFormat().fontWeight(), QTextCursor(b).charFormat().fontWeight());
        }
        QCOMPARE(a.isValid(), b.isValid());
    }

    // However many rows a section has, they go straight into the document
    // and read as the HTML road makes them: a month of sales is no longer
    // written out as HTML past some row count.
    void manyRowsStraightIntoTheDocument()
    {
        const ReportData data = salesRows(20500);
        Templates t;
        t.write(QStringLiteral("t"), kSalesTemplate);
        ReportTemplate tmpl;
        QString error, html;
        QVERIFY(loadReportTemplate(t.dir.path(), QStringLiteral("t"), &tmpl, &error));
        QCOMPARE(directRowSections(tmpl, data), QStringList{QStringLiteral("satirlar")});
        QVERIFY2(renderReportHtml(tmpl, data, &html, &error), qPrintable(error));
        const auto viaHtml = reportDocument(html);
        const auto document = reportDocument(tmpl, data, &error);
        QVERIFY2(document, qPrintable(error));
        QCOMPARE(document->blockCount(), viaHtml->blockCount());
        QCOMPARE(document->toPlainText(), viaHtml->toPlainText());
        // The last rows take the template row's formats as the first do.
        QTextBlock a = document->lastBlock(), b = viaHtml->lastBlock();
        for (int i = 0; i < 40 && a.isValid() && b.isValid(); ++i, a = a.previous(), b = b.previous()) {
            QCOMPARE(a.text(), b.text());
            QCOMPARE(a.blockFormat().alignment(), b.blockFormat().alignment());
        }
    }

    // A long report's first page comes from a document of its first rows
    // and its widest: the same page as the whole document's first, column
    // widths and sums included, while the rest is laid out.
    void firstPageOfALongReport_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("short: the whole report") << 100;
        QTest::newRow("long") << 3000;
    }

    void firstPageOfALongReport()
    {
        QFETCH(int, rows);
        ReportData data = salesRows(rows);
        // The widest product and the largest bill number come late in the
        // first group, whose table starts on the first page.
        ReportDataset &d = *data.find(QStringLiteral("satis"));
        d.rows[rows / 2 - 3][1] = QStringLiteral("Izgara Köfte Porsiyon Büyük Boy Ekstra");
        d.rows[rows / 2 - 2][2] = 99999999.0;
        Templates t;
        t.write(QStringLiteral("t"), kSalesTemplate);
        ReportTemplate tmpl;
        QString error;
        QVERIFY(loadReportTemplate(t.dir.path(), QStringLiteral("t"), &tmpl, &error));
        QCOMPARE(isLongReport(tmpl, data), rows > 1000);
        auto whole = reportDocument(tmpl, data, &error);
        auto first = reportFirstPage(tmpl, data, &error);
        QVERIFY2(whole && first, qPrintable(error));
        QVERIFY(rows < 1000 || first->characterCount() * 5 < whole->characterCount());
        auto pageImage = [](QTextDocument &doc) {
            ReportPages pages(doc);
            QImage image(1240, 1754, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(image.width() / pages.paperSize().width(), image.height() / pages.paperSize().height());
            painter.translate(pages.margins().left(), pages.margins().top());
            pages.paintPage(painter, 1);
            return image;
        };
        QVERIFY(pageImage(*first) == pageImage(*whole));
        // The sums are those of every row.
        QVERIFY(first->toPlainText().contains(whole->toPlainText().section(QStringLiteral("Toplam"), -1)));
    }

    // The pages of a report as previewed are the pages printed: as many,
    // and drawn the same, for a page of text, a table over several pages
    // and groups each with a table of their own.
    void pagesAsPrinted_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("rows");
        QTest::newRow("one page") << QStringLiteral("<h1>Kasa Raporu</h1><p>NAKIT 1.234,50</p>") << 0;
        QTest::newRow("table over pages") << kSalesTemplate << 300;
        QTest::newRow("groups") << kSalesTemplate << 40;
    }

    void pagesAsPrinted()
    {
        QFETCH(QString, body);
        QFETCH(int, rows);
        Templates t;
        t.write(QStringLiteral("t"), body);
        ReportTemplate tmpl;
        QString error;
        QVERIFY(loadReportTemplate(t.dir.path(), QStringLiteral("t"), &tmpl, &error));
        const auto document = reportDocument(tmpl, salesRows(rows), &error);
        QVERIFY2(document, qPrintable(error));
        const QString printed = t.dir.filePath(QStringLiteral("printed.pdf"));
        QVERIFY2(writeReportPdf(*document, printed, &error), qPrintable(error));

        ReportPages pages(*document);
        const int count = pages.pageCount();
        QCOMPARE(count, pdfPages(readAll(printed)));
        QVERIFY(rows < 300 || count > 2);
        // An A4 writer with 15 mm margins, as reports were always exported.
        {
            QPdfWriter pdf(t.dir.filePath(QStringLiteral("pages.pdf")));
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
            pdf.setCreator(QStringLiteral("JuxPOS"));
            QVERIFY(pages.print(pdf));
        }
        QCOMPARE(timeless(readAll(t.dir.filePath(QStringLiteral("pages.pdf")))), timeless(readAll(printed)));
        const QString exported = t.dir.filePath(QStringLiteral("exported.pdf"));
        QVERIFY2(writeReportPdf(pages, exported, &error), qPrintable(error));
        QCOMPARE(timeless(readAll(exported)), timeless(readAll(printed)));
        // Pages given the document itself, as the preview takes it.
        ReportPages own(reportDocument(tmpl, salesRows(rows), &error));
        const QString ownExport = t.dir.filePath(QStringLiteral("own.pdf"));
        QVERIFY2(writeReportPdf(own, ownExport, &error), qPrintable(error));
        QCOMPARE(timeless(readAll(ownExport)), timeless(readAll(printed)));
        // A document lent to the pages is left as it was, to be printed again.
        QVERIFY(document->pageSize() != pages.bodySize());
    }

    // The page as a document, and the document as an A4 PDF file; a file
    // that cannot be written is named.
    void documentAndPdf()
    {
        const auto doc = reportDocument(QStringLiteral("<h1>Kasa Raporu</h1><table><tr><td>NAKIT</td><td>1.234,50</td></tr></table>"));
        QVERIFY(doc->toPlainText().contains(QStringLiteral("Kasa Raporu")));
        QVERIFY(doc->toPlainText().contains(QStringLiteral("1.234,50")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rapor.pdf"));
        QString error;
        // The export holds the report's rows: the owner's alone, whatever
        // the umask.
        const mode_t umaskBefore = ::umask(0);
        const bool written = writeReportPdf(*doc, path, &error);
        ::umask(umaskBefore);
        QVERIFY2(written, qPrintable(error));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        const QString blocked = dir.filePath(QStringLiteral("yok/rapor.pdf"));
        QVERIFY(!writeReportPdf(*doc, blocked, &error));
        QCOMPARE(error, QStringLiteral("PDF dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(blocked)));
    }
};

QTEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
