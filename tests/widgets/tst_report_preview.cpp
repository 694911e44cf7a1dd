// The report preview: its first page drawn before the rest is laid out,
// then as many pages as the printout has, turned by its own buttons.
#include "core/report/report_pages.h"
#include "core/report/report_render.h"
#include "core/session/session.h"
#include "widgets/report_component.h"
#include "widgets/report_preview.h"
#include "widgets/report_printing.h"
#include "support/when_modal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using namespace jux;

namespace {

// Builds a sales table of `rows` rows followed by a closing paragraph. Row i shows "Ürün i" and
// the amount i*3 with ",50" appended, so row 2 reads "6,50". The HTML is turned into a document by
// reportDocument.
std::unique_ptr<QTextDocument> longReport(int rows)
{
    QString html = QStringLiteral("<h1>Satışlar</h1><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                                  "<tr><th>Ürün</th><th>Tutar</th></tr>");
    for (int i = 0; i < rows; ++i)
        html += QStringLiteral("<tr><td>Ürün %1</td><td align=\"right\">%2,50</td></tr>").arg(i).arg(i * 3);
    html += QStringLiteral("</table><p>Son</p>");
    return reportDocument(html);
}

// Counts the pages Qt prints by writing the document as a PDF into a temporary folder and counting
// its page objects. It returns -1 when the file cannot be written or reopened, which fails the
// callers' page checks.
int printedPages(QTextDocument &document)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QString error;
    if (!writeReportPdf(document, path, &error))
        return -1;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The character after "/Page" must not be "s", so the "/Type /Pages" tree node is skipped and
    // only each page is counted. Reading as Latin-1 maps every byte to one character, so the
    // binary parts of the file do not disturb the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}

// A sales list long enough to be planned, some products' names taking
// several lines, in a template of `dir`.
ReportTemplate longSalesTemplate(const QTemporaryDir &dir)
{
    // The template's last row totals the tutar column through toplamlar.satis.tutar. It is loaded
    // below by the base name "uzun" from the same folder.
    QFile file(dir.filePath(QStringLiteral("uzun.html")));
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("<h1>Satışlar</h1><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                  "style=\"border-collapse: collapse\"><tr><th>Ürün</th><th>Tutar</th></tr>"
                                  "{{#satis}}<tr><td>{{urun}}</td><td align=\"right\">{{tutar}}</td></tr>{{/satis}}"
                                  "<tr><td>Toplam</td><td>{{toplamlar.satis.tutar}}</td></tr></table><p>Son</p>")
                       .toUtf8());
    file.close();
    ReportTemplate report;
    QString error;
    loadReportTemplate(dir.path(), QStringLiteral("uzun"), &report, &error);
    return report;
}

// Each row's amount is 2.5 times its index. Rows where i % 41 == 7 (7, 48, 89, …) get a name
// repeated six times plus the index, so they wrap over several lines; row 48 has amount 120.
ReportData longSales(int count)
{
    ReportData data;
    ReportDataset &rows = data.add(ReportDataset(QStringLiteral("satis"), {QStringLiteral("urun"), QStringLiteral("tutar")}));
    for (int i = 0; i < count; ++i)
        rows.appendRow({i % 41 == 7 ? QStringLiteral("Karışık Izgara Tabağı Büyük Boy ").repeated(6) + QString::number(i)
                                    : QStringLiteral("Ürün %1").arg(i),
                        2.5 * i});
    return data;
}

// Samples every second pixel in both directions and stops at the first one whose gray value is
// below 60, dark enough for text or borders. A blank view gives false.
bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 60)
                return true;
    return false;
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    // Five rows fit on one page, while 400 rows must spread over several.
    void pagesAsPrinted_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("one page") << 5;
        QTest::newRow("several pages") << 400;
    }

    void pagesAsPrinted()
    {
        QFETCH(int, rows);
        const auto document = longReport(rows);
        const int printed = printedPages(*document);
        QVERIFY(printed >= 1);
        // Only the 400-row case must exceed three pages; the small case just needs at least one.
        QVERIFY(rows < 400 || printed > 3);

        ReportPages pages(*document);
        ReportPreview preview(pages, QStringLiteral("rapor"));
        preview.resize(800, 700);
        preview.show();
        // The first page is on the screen before the pages are counted.
        QCOMPARE(preview.view()->pageCount(), 0);
        QVERIFY(hasInk(preview.view()->grab().toImage()));
        auto *caption = preview.findChild<QLabel *>(QStringLiteral("sayfaNo"));
        QVERIFY(caption);
        // Polls the event loop until the rest of the pages are laid out and counted.
        QTRY_COMPARE(preview.view()->pageCount(), printed);
        QCOMPARE(caption->text(), QStringLiteral("Sayfa 1 / %1").arg(printed));

        auto *next = preview.findChild<QAction *>(QStringLiteral("sonraki"));
        auto *previous = preview.findChild<QAction *>(QStringLiteral("onceki"));
        QVERIFY(next && previous);
        QVERIFY(!previous->isEnabled());
        // Triggers two presses more than there are pages, to show that turning stops at the last
        // page. Pages are numbered from 1.
        for (int i = 0; i < printed + 2; ++i)
            next->trigger();
        QCOMPARE(preview.view()->page(), printed);
        QCOMPARE(caption->text(), QStringLiteral("Sayfa %1 / %1").arg(printed));
        QVERIFY(!next->isEnabled());
        QVERIFY(hasInk(preview.view()->grab().toImage()));
        previous->trigger();
        // With a single page, previous stays disabled, so triggering it does nothing and the page
        // stays at qMax(1, 0) = 1.
        QCOMPARE(preview.view()->page(), qMax(1, printed - 1));

        preview.findChild<QAction *>(QStringLiteral("kapat"))->trigger();
        QVERIFY(!preview.isVisible());
    }

    // Printing goes to the computer's default printer; without one the
    // person is told so and nothing is sent: for a document's pages and for
    // a long report's planned ones.
    void printingWithoutAPrinter_data()
    {
        QTest::addColumn<bool>("planned");
        QTest::newRow("document") << false;
        QTest::newRow("planned") << true;
    }

    void printingWithoutAPrinter()
    {
        QFETCH(bool, planned);
        // With a default printer present, the call would really send the report, so the case is
        // skipped.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this computer has a default printer");
        QTemporaryDir dir;
        QString error;
        // The planned case builds its pages from the template and 400 rows. The other case builds
        // them from a three-row document.
        std::unique_ptr<ReportPages> pages = planned ? ReportPages::planned(longSalesTemplate(dir), longSales(400), &error)
                                                     : std::make_unique<ReportPages>(*longReport(3));
        QVERIFY(pages);
        QCOMPARE(pages->isPlanned(), planned);
        // Printing reports failure and fills error instead of sending anything.
        QVERIFY(!printReportPages(*pages, QStringLiteral("rapor"), &error));
        QCOMPARE(error, QStringLiteral("Rapor yazdırılamadı: bu bilgisayarda varsayılan yazıcı tanımlı değil."));
    }

    // A planned report saved as a PDF file has the plan's pages; a file
    // that cannot be written is told, naming it.
    void plannedPdf()
    {
        QTemporaryDir dir;
        QString error;
        auto pages = ReportPages::planned(longSalesTemplate(dir), longSales(400), &error);
        QVERIFY(pages);
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY2(writeReportPdf(*pages, path, &error), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        // The file's page objects must match the plan's own page count.
        QCOMPARE(int(QString::fromLatin1(f.readAll()).count(page)), pages->pageCount());
        QVERIFY(pages->pageCount() > 5);
        // The folder "yok" is never created, so the write fails, and the error names the path in
        // native separators.
        const QString blocked = dir.filePath(QStringLiteral("yok/r.pdf"));
        QVERIFY(!writeReportPdf(*pages, blocked, &error));
        QCOMPARE(error, QStringLiteral("PDF dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(blocked)));
    }

    // As a window shows a long report, through its report component: the
    // preview opens on the first page, counts as many pages as Qt prints
    // of the whole document, and turns to the last one, drawn.
    void longReportThroughTheComponent()
    {
        QTemporaryDir dir;
        const ReportTemplate report = longSalesTemplate(dir);
        const ReportData data = longSales(2500);
        QString error;
        // The expected count comes from pages built over the whole document, which the component's
        // planned preview must match.
        const int printed = ReportPages(reportDocument(report, data, &error)).pageCount();
        QVERIFY(printed > 20);
        Session s;
        s.devices.reportsDir = dir.path();
        QWidget owner;
        ReportComponent component(&owner, QStringLiteral("bexo"));
        component.setSession(&s);
        QVERIFY(component.LoadFromFile(QStringLiteral("uzun")));
        bool seen = false;
        // The callback runs once the modal preview opens. ShowReport below blocks until close is
        // triggered inside it, and `seen` proves the callback ran.
        test::whenModal(ReportComponent::previewName(), [&](QWidget *dialog) {
            seen = true;
            auto *view = dialog->findChild<ReportPageView *>();
            auto *caption = dialog->findChild<QLabel *>(QStringLiteral("sayfaNo"));
            auto *next = dialog->findChild<QAction *>(QStringLiteral("sonraki"));
            auto *close = dialog->findChild<QAction *>(QStringLiteral("kapat"));
            QVERIFY(view && caption && next && close);
            QTRY_COMPARE(caption->text(), QStringLiteral("Sayfa 1 / %1").arg(printed));
            QVERIFY(view->pages().isPlanned());
            // Presses next until it disables itself, which happens on the last page.
            while (next->isEnabled())
                next->trigger();
            QCOMPARE(view->page(), printed);
            QCOMPARE(caption->text(), QStringLiteral("Sayfa %1 / %1").arg(printed));
            QVERIFY(hasInk(view->grab().toImage()));
            close->trigger();
        });
        QVERIFY(component.ShowReport(data));
        QVERIFY(seen);
    }

    // A long report opens on the first page of a document of its first
    // rows, then shows and counts the whole report's pages: as many as its
    // printout has.
    void longReportFirstPageThenTheWhole()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("uzun.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<h1>Satışlar</h1><table width=\"100%\" border=\"1\"><tr><th>Ürün</th><th>Tutar</th></tr>"
                                  "{{#satis}}<tr><td>{{urun}}</td><td align=\"right\">{{tutar}}</td></tr>{{/satis}}"
                                  "<tr><td>Toplam</td><td>{{toplamlar.satis.tutar}}</td></tr></table>")
                       .toUtf8());
        file.close();
        ReportData data;
        ReportDataset &rows = data.add(ReportDataset(QStringLiteral("satis"), {QStringLiteral("urun"), QStringLiteral("tutar")}));
        for (int i = 0; i < 1500; ++i)
            rows.appendRow({QStringLiteral("Ürün %1").arg(i), 2.5 * i});
        ReportTemplate report;
        QString error;
        QVERIFY(loadReportTemplate(dir.path(), QStringLiteral("uzun"), &report, &error));
        // 1500 rows must count as long, or the first-page path below would not apply.
        QVERIFY(isLongReport(report, data));
        auto document = reportDocument(report, data, &error);
        const int printed = printedPages(*document);
        // Holds only the pages of a document of the first rows, so it has fewer pages than the
        // printout.
        ReportPages first(reportFirstPage(report, data, &error));
        QVERIFY(first.pageCount() < printed);
        std::unique_ptr<ReportPages> whole;
        ReportPreview preview(first, QStringLiteral("uzun"));
        // The preview asks for the whole report through this callback. The document moves into
        // `whole`, which is declared before the preview and so outlives it.
        preview.wholePages = [&]() -> ReportPages * {
            whole = std::make_unique<ReportPages>(std::move(document));
            return whole.get();
        };
        preview.resize(800, 700);
        preview.show();
        QVERIFY(hasInk(preview.view()->grab().toImage()));
        QTRY_COMPARE(preview.view()->pageCount(), printed);
        // Proves the preview asked for the whole pages rather than keeping the first ones.
        QVERIFY(whole);
        preview.findChild<QAction *>(QStringLiteral("sonraki"))->trigger();
        // After the switch to the whole pages, turning moves on from page 1 to page 2.
        QCOMPARE(preview.view()->page(), 2);
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
