// The report engine alone over 1,000, 10,000 and 100,000 rows of eight
// fields in groups, with a sales report's template: the page written as
// HTML and read back, against the rows put straight into the document;
// then the preview's first page (the document cut into pages until its
// first page is drawn) and its whole (every page laid out: the page count).
#include "bench_support.h"
#include "core/report/report_pages.h"
#include "core/report/report_render.h"
#include "support/session_fixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace jux;

namespace {

ReportData rows(int count)
{
    ReportDataset d(QStringLiteral("odetiptops"),
                    {QStringLiteral("islem"), QStringLiteral("tarih"), QStringLiteral("saat"), QStringLiteral("adisyon"),
                     QStringLiteral("kasiyer"), QStringLiteral("kdv"), QStringLiteral("tutar"), QStringLiteral("matrah"),
                     QStringLiteral("kdvtutari")});
    for (int i = 0; i < count; ++i)
        d.appendRow({i < count / 2 ? QStringLiteral("NAKIT") : QStringLiteral("KREDI KARTI"),
                     QStringLiteral("2026-12-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), QStringLiteral("12:30:00"),
                     double(100000 + i), QStringLiteral("Kasiyer %1").arg(i % 4), 10.0, 120.5 + i % 50, 109.55, 10.95});
    d.groupBy = {QStringLiteral("islem")};
    ReportDataset header(QStringLiteral("xxx"), {QStringLiteral("bexotar1"), QStringLiteral("bexotar2")});
    header.appendRow({QStringLiteral("01.12.2026 07:00:00"), QStringLiteral("01.01.2027 05:59:00")});
    ReportData data;
    data.add(header);
    data.add(d);
    return data;
}

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    ReportTemplate t;
    QString error;
    if (!loadReportTemplate(test::SessionFixture::reportsDir(), QStringLiteral("odetip2"), &t, &error))
        qFatal("%s", qPrintable(error));
    std::printf("Report engine, template odetip2 (ms)\n");
    const bool printing = !qEnvironmentVariableIsSet("BENCH_NO_PRINT");
    for (int count : {1000, 10000, 100000}) {
        const ReportData data = rows(count);
        QElapsedTimer a;
        a.start();
        QString html;
        renderReportHtml(t, data, &html, &error);
        const double template_ = ms(a);
        const auto viaHtml = reportDocument(html);
        const double htmlMs = ms(a);
        QElapsedTimer b;
        b.start();
        auto direct = reportDocument(t, data, &error);
        const double directMs = ms(b);
        const bool sameText = direct->toPlainText() == viaHtml->toPlainText();
        // The preview: the first page from the document of the first rows,
        // then the whole document laid out.
        QElapsedTimer c;
        c.start();
        {
            ReportPages first(reportFirstPage(t, data, &error));
            QImage page(595, 842, QImage::Format_RGB32);
            QPainter painter(&page);
            painter.scale(page.width() / first.paperSize().width(), page.height() / first.paperSize().height());
            first.paintPage(painter, 1);
        }
        const double firstMs = ms(c);
        double wholeMs = -1;
        int pageTotal = 0;
        if (printing && (count <= 10000 || qEnvironmentVariableIsSet("BENCH_PRINT_ALL"))) {
            ReportPages pages(std::unique_ptr<QTextDocument>(direct.release()));
            pageTotal = pages.pageCount();
            wholeMs = directMs + ms(c);
        }
        std::printf("  %6d rows: through HTML %8.1f (template %8.1f, %lld characters), straight %8.1f, "
                    "first page %8.1f, whole preview %8.1f (%d pages)%s\n",
                    count, htmlMs, template_, static_cast<long long>(html.size()), directMs, firstMs, wholeMs, pageTotal,
                    sameText ? "" : "  DIFFERENT TEXT");
    }
    return 0;
}
