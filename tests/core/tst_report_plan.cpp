// A long report's pages planned from its data: the same pages Qt cuts the
// whole document into (which rows on which page, how many pages), every
// row on exactly one page and inside it, and drawn as Qt draws them.
#include "core/report/report_data.h"
#include "core/report/report_pages.h"
#include "core/report/report_plan.h"
#include "core/report/report_render.h"
#include "support/session_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

using namespace jux;

namespace {

// Product sales as the product group report lists them: `groups` groups,
// some rows with a name long enough to take several lines.
ReportData productSales(int rows, int groups, int longEvery)
{
    ReportDataset d(QStringLiteral("ugrups"), {QStringLiteral("grup"), QStringLiteral("stokadi"), QStringLiteral("zaman"),
                                               QStringLiteral("adsno"), QStringLiteral("adet"), QStringLiteral("fiyat"),
                                               QStringLiteral("tutar"), QStringLiteral("maliyet")});
    for (int i = 0; i < rows; ++i) {
        QString name = QStringLiteral("Ürün %1").arg(i % 97);
        if (longEvery > 0 && i % longEvery == longEvery - 1)
            name = QStringLiteral("Izgara Köfte Porsiyon Büyük Boy Ekstra Soslu Yanında Pilav ve Közlenmiş Biber ile %1")
                       .arg(i)
                       .repeated(1 + i % 3);
        d.appendRow({QStringLiteral("Grup %1").arg(i * groups / rows), name,
                     QDateTime(QDate(2026, 11, 1 + i % 28), QTime(12, i % 60)), double(100000 + i), 1.0 + i % 4,
                     12.5 + i % 50, (12.5 + i % 50) * (1 + i % 4), 4.25 + i % 7});
    }
    d.groupBy = {QStringLiteral("grup")};
    ReportData data;
    data.add(d);
    return data;
}

ReportData productTotals(int rows)
{
    ReportDataset d(QStringLiteral("usatis"), {QStringLiteral("stokkodu"), QStringLiteral("stokadi"), QStringLiteral("grup"),
                                               QStringLiteral("adet"), QStringLiteral("maliyet"), QStringLiteral("tutar")});
    for (int i = 0; i < rows; ++i)
        d.appendRow({QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0')),
                     i % 37 == 5 ? QStringLiteral("Karışık Meze Tabağı Büyük Boy Altı Kişilik Zeytinyağlı Çeşitleriyle")
                                 : QStringLiteral("Ürün %1").arg(i),
                     QStringLiteral("Grup %1").arg(i % 5), 1.0 + i % 9, 3.5 * (i % 11), 12.0 * (1 + i % 9)});
    ReportData data;
    data.add(d);
    return data;
}

// Closed bills in fifteen columns, too many for the page's width: their
// numbers and amounts break anywhere in their narrow columns.
ReportData billDetails(int rows)
{
    ReportDataset d(QStringLiteral("adetay"),
                    {QStringLiteral("adisyon"), QStringLiteral("tarih"), QStringLiteral("saat"), QStringLiteral("islem"),
                     QStringLiteral("kasiyer"), QStringLiteral("garson"), QStringLiteral("cari"), QStringLiteral("hall_name"),
                     QStringLiteral("masa"), QStringLiteral("pax"), QStringLiteral("kuver"), QStringLiteral("detay"),
                     QStringLiteral("tutar"), QStringLiteral("ind"), QStringLiteral("servis")});
    for (int i = 0; i < rows; ++i)
        d.appendRow({double(100000 + i * 7), QStringLiteral("2026-11-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                     QStringLiteral("%1:%2").arg(10 + i % 12).arg(i % 60, 2, 10, QLatin1Char('0')),
                     i % 3 ? QStringLiteral("NAKIT") : QStringLiteral("KREDI KARTI"), QStringLiteral("Kasiyer %1").arg(i % 3),
                     QStringLiteral("Garson %1").arg(i % 17), i % 11 ? QString() : QStringLiteral("Ahmet Yılmaz Ticaret"),
                     i % 2 ? QStringLiteral("SALON") : QStringLiteral("BAHCE"), QString::number(i % 40), double(1 + i % 6),
                     double(i % 3), i % 23 ? QString() : QStringLiteral("Doğum günü masası, pasta ikram"),
                     100.0 + (i * 37) % 9000, double(i % 7), 10.0 + i % 30});
    ReportData data;
    data.add(d);
    return data;
}

// Two sections in tables of their own, text before and between them (a
// paragraph of several lines among it).
QString twoTables(int sentences);

const QString kTwoTables = QStringLiteral(
    "<html><head>{{> _stil}}</head><body><h1>İki Tablo</h1>"
    "<p>%1</p>"
    "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"border-collapse: collapse\">"
    "<tr><th>Kod</th><th>Ürün</th><th class=\"sayi\">Tutar</th></tr>"
    "{{#usatis}}<tr><td>{{stokkodu}}</td><td>{{stokadi}}</td><td class=\"sayi\">{{tutar}}</td></tr>{{/usatis}}"
    "</table><h2>Ara Başlık</h2><p>%1</p>"
    "<table width=\"100%\" border=\"1\" cellpadding=\"2\">"
    "{{#ugrups}}<tr><td>{{stokadi}}</td><td>{{adsno}}</td><td class=\"sayi\">{{tutar}}</td></tr>{{/ugrups}}"
    "<tr><td colspan=\"2\">Toplam</td><td>{{toplamlar.ugrups.tutar}}</td></tr></table><p>Son</p></body></html>")
    .arg(QStringLiteral("Bu rapor uzun bir açıklama ile başlar; satırları birkaç sayfaya yayılır. ").repeated(12));

// The same with paragraphs of `sentences` sentences.
QString twoTables(int sentences)
{
    QString text = kTwoTables;
    const QString twelve = QStringLiteral("Bu rapor uzun bir açıklama ile başlar; satırları birkaç sayfaya yayılır. ");
    return text.replace(twelve.repeated(12), twelve.repeated(sentences));
}

ReportData bothSections(int rows)
{
    ReportData data = productTotals(rows);
    data.add(productSales(rows / 2, 1, 9).datasets().first());
    data.find(QStringLiteral("ugrups"))->groupBy.clear();
    return data;
}

struct Report
{
    QTemporaryDir dir;
    ReportTemplate tmpl;

    // A template of the reports folder, or `text` written beside its partials.
    bool load(const QString &name, const QString &text)
    {
        QString error;
        if (text.isEmpty())
            return loadReportTemplate(test::SessionFixture::reportsDir(), name, &tmpl, &error);
        for (const QString &partial : {QStringLiteral("_stil"), QStringLiteral("_donem")})
            QFile::copy(reportTemplatePath(test::SessionFixture::reportsDir(), partial), reportTemplatePath(dir.path(), partial));
        QFile f(reportTemplatePath(dir.path(), name));
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(text.toUtf8());
        f.close();
        return loadReportTemplate(dir.path(), name, &tmpl, &error);
    }
};

// The page (from 1) of every section row in Qt's own layout of the whole
// document: the page its first cell's first line is on.
QMap<QPair<int, int>, int> qtRowPages(const ReportTemplate &tmpl, const ReportData &data, int *pageCount)
{
    QList<ReportRowSection> sections;
    QList<ReportFilledRows> filled;
    QString error;
    auto doc = reportRowsDocument(tmpl, data, [](int, const QList<int> &rows) {
        QList<int> all;
        for (int k = 0; k < rows.size(); ++k)
            all << k;
        return all;
    }, &sections, &filled, &error);
    if (!doc)
        return {};
    QTextDocument *raw = doc.get();
    ReportPages pages(std::move(doc));
    *pageCount = pages.pageCount();
    const qreal height = pages.bodySize().height();
    QMap<QPair<int, int>, int> out;
    for (const ReportFilledRows &f : filled)
        for (int k = 0; k < f.count; ++k) {
            const QTextBlock block = f.table->cellAt(f.firstRow + k, 0).firstCursorPosition().block();
            const qreal y = raw->documentLayout()->blockBoundingRect(block).top() + block.layout()->lineAt(0).y();
            out[{f.section, k}] = int(y / height) + 1;
        }
    return out;
}

// Pixels of two images of a size whose greys differ by more than a shade.
int differentPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 48)
                ++count;
    return count;
}

} // namespace

class TestReportPlan : public QObject
{
    Q_OBJECT

private slots:
    void pagesAsQtCutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<ReportData>("data");
        QTest::newRow("one table") << "urunsatisrap" << QString() << productTotals(400);
        QTest::newRow("groups") << "urungruprap" << QString() << productSales(500, 4, 0);
        QTest::newRow("narrow columns") << "adisyondetay" << QString() << billDetails(500);
        QTest::newRow("groups, rows of several lines") << "urungruprap" << QString() << productSales(450, 3, 13);
        QTest::newRow("two tables, paragraphs") << "iki" << kTwoTables << bothSections(360);
        QTest::newRow("paragraphs over pages") << "iki" << twoTables(160) << bothSections(200);
    }

    void pagesAsQtCutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(ReportData, data);
        Report r;
        QVERIFY(r.load(name, text));
        int qtPages = 0;
        const QMap<QPair<int, int>, int> expected = qtRowPages(r.tmpl, data, &qtPages);
        QVERIFY(!expected.isEmpty());
        QString error;
        auto pages = ReportPages::planned(r.tmpl, data, &error);
        QVERIFY2(pages, qPrintable(error));
        QCOMPARE(pages->pageCount(), qtPages);
        QVERIFY(qtPages > 5);

        // Every row once, in order, on the page Qt puts it on, inside the
        // page's frame: from its top margin down to its bottom margin (a row
        // of several lines may go on at the next page's top, as in Qt).
        const qreal height = pages->bodySize().height();
        const qreal frame = (2 / 2.54) * 96 * kReportResolution / 96.0;
        QMap<QPair<int, int>, int> planned;
        QPair<int, int> previous{-1, -1};
        qreal previousTop = -1;
        for (const ReportPlan::RowPlace &p : pages->plan()->rowPlaces()) {
            QVERIFY(!planned.contains({p.section, p.row}));
            planned[{p.section, p.row}] = p.page;
            QVERIFY(p.section > previous.first || (p.section == previous.first && p.row == previous.second + 1)
                    || previous.first < 0);
            const qreal top = (p.page - 1) * height + p.top;
            QVERIFY(top > previousTop);
            QVERIFY2(p.top >= frame - 1, qPrintable(QString::number(p.top)));
            QVERIFY2(p.bottom <= height - frame || p.bottom - height <= height - frame, qPrintable(QString::number(p.bottom)));
            previous = {p.section, p.row};
            previousTop = top;
        }
        QCOMPARE(planned.size(), expected.size());
        int wrong = 0;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (planned.value(it.key()) != it.value() && wrong++ < 5)
                qWarning() << "row" << it.key() << "Qt page" << it.value() << "planned" << planned.value(it.key());
        QCOMPARE(wrong, 0);

        // Each page drawn as Qt draws the whole document's, pixel for pixel.
        ReportPages whole(reportDocument(r.tmpl, data, &error));
        auto image = [](ReportPages &pages, int page) {
            QImage image(620, 877, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(image.width() / pages.paperSize().width(), image.height() / pages.paperSize().height());
            painter.translate(pages.margins().left(), pages.margins().top());
            pages.paintPage(painter, page);
            return image;
        };
        // Drawn out of order, each page from a document of its own.
        for (int page = qtPages; page >= 1; --page) {
            QVERIFY2(image(*pages, page) == image(whole, page), qPrintable(QStringLiteral("page %1").arg(page)));
        }
        // Printed one after the other, several pages from one document: the
        // same pages (a page further down that document is drawn shifted by
        // a fraction of a pixel at this scale: anti-aliased edges may differ
        // by a shade, nothing more).
        auto chunked = ReportPages::planned(r.tmpl, data, &error);
        auto body = [](ReportPlan &plan, int page, int ahead) {
            QImage image(620, 877, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(0.05, 0.05);
            plan.paintPage(painter, page, ahead);
            return image;
        };
        for (int page = 1; page <= qtPages; ++page) {
            QCOMPARE(differentPixels(body(*chunked->plan(), page, 16), body(*pages->plan(), page, 1)), 0);
        }
    }
    // What the plan does not know how to cut is left to the whole
    // document, without a word to the person; a template that cannot be
    // used is told.
    void notPlanned_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("told");
        QTest::newRow("repeated table header")
            << QStringLiteral("<table border=\"1\"><thead><tr><th>Kod</th></tr></thead>"
                              "{{#usatis}}<tr><td>{{stokkodu}}</td></tr>{{/usatis}}</table>") << false;
        QTest::newRow("page break of its own")
            << QStringLiteral("<p style=\"page-break-before: always\">Baş</p><table>{{#usatis}}<tr><td>{{stokkodu}}</td></tr>"
                              "{{/usatis}}</table>") << false;
        QTest::newRow("template fault") << QStringLiteral("<table>{{#usatis}}<tr><td>{{stokkodu}}</td></tr></table>") << true;
    }

    void notPlanned()
    {
        QFETCH(QString, text);
        QFETCH(bool, told);
        Report r;
        QVERIFY(r.load(QStringLiteral("t"), text));
        QString error;
        QVERIFY(!ReportPages::planned(r.tmpl, productTotals(400), &error));
        QCOMPARE(!error.isEmpty(), told);
    }
};

QTEST_MAIN(TestReportPlan)
#include "tst_report_plan.moc"
