// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The program's eight cash and cashier report templates, filled from a
// working day past midnight: each shows its period, its rows and its sums,
// and each exports to a PDF file.
#include "backoffice/cash_desk/cash_reports.h"
#include "backoffice/cash_desk/cashier_report.h"
#include "core/report/report_render.h"
#include "support/cash_day.h"
#include "support/session_fixture.h"

#include <QFile>
#include <QTextDocument>
#include <QtTest>
#include <functional>

using namespace jux;
using namespace jux::test;

namespace {
using Datasets = std::function<ReportData(Database &, const ReportRange &)>;

// Binds one CashReport kind into the Datasets signature, so the six cash kinds fit the same column
// as CashierReport's data functions.
Datasets cash(CashReport report)
{
    // The kind is captured by value because the lambda is kept in the test data after cash() has
    // returned.
    return [report](Database &db, const ReportRange &r) { return cashReportData(db, report, r); };
}
} // namespace

// Datasets is a column type in filledFromTheDay_data, so QFETCH needs it registered as a metatype.
Q_DECLARE_METATYPE(Datasets)

class TestReportTemplates : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a template, the function that reads its datasets from the database for a
    // range, the texts the filled report must show and the texts it must not show.
    void filledFromTheDay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Datasets>("datasets");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        // CashierReport's listeleData and ekranData already take a database and a range, so they
        // are wrapped directly, while the cash kinds go through cash().
        QTest::newRow("kasiyer") << CashierReport::kListeleTemplate << Datasets(&CashierReport::listeleData)
                                 << QStringList{"Kasiyer Raporu", "Kasa: Çiğdem Kasiyer", "Kasa: Kasiyer 1", "KREDI KARTI",
                                                "550,00", "Kasiyer 1 Toplamı", "1.370,50", "1.145,50", "Tüm Kasalar",
                                                "265,00", "1.465,50", "1.200,50"}
                                 << QStringList{"MULTINET", "777", "888"};
        QTest::newRow("112013") << CashierReport::kEkranTemplate << Datasets(&CashierReport::ekranData)
                                << QStringList{"Gün Sonu Raporu", "30,00", "47,00", "25,50", "Kasalar Toplamı", "2.700,06",
                                               "2.435,06", "BAHÇE", "1.354,56", "2.535,06", "Özgür Ltd", "Ahmet Bey",
                                               "Ekmek alımı fırından", "Fırın Ekmekçisi", "190,00",
                                               "Karışık Izgara Tabağı Özel", "Izgaralar Toplamı", "1.025,50",
                                               "Soğuk geldi", "Yanlış sipariş", "IKRAM", "ODENMEZ", "Ads: 99Cari:",
                                               "180,00"}
                                << QStringList{"Açılmadan", "Döküldü", "Ads: 98", "777", "888"};
        // For each cash kind the template name is taken from cashReportKind, so the row loads
        // whatever template that kind declares.
        QTest::newRow("report38") << cashReportKind(CashReport::Genel).templateName << cash(CashReport::Genel)
                                  << QStringList{"Genel İşlemler Raporu", "Kasalar Toplamı", "2.400,06", "Özgür Ltd",
                                                 "Ahmet Bey", "Kapalı Faturalar", "300,00", "Buz"}
                                  << QStringList{};
        QTest::newRow("juxreport") << cashReportKind(CashReport::Kasalar).templateName << cash(CashReport::Kasalar)
                                   << QStringList{"Kasalar Raporu", "MULTINET YEMEK %10 KART", "1.234,56",
                                                  "Çiğdem Kasiyer Toplamı", "2.700,06", "2.435,06"}
                                   << QStringList{"777"};
        QTest::newRow("kasiyerraporu") << cashReportKind(CashReport::KasiyerOdemeTipi).templateName
                                       << cash(CashReport::KasiyerOdemeTipi)
                                       << QStringList{"Kasiyer Raporu (Ödeme Tipine Göre)", "NAKIT Toplamı (2 adisyon satırı)",
                                                      "445,00", "IKRAM", "ODENMEZ", "2.535,06"}
                                       << QStringList{"777", "108"};
        QTest::newRow("kasiyertahsilat") << cashReportKind(CashReport::KasaTahsilat).templateName
                                         << cash(CashReport::KasaTahsilat)
                                         << QStringList{"Kasa Tahsilat Raporu", "Cari tahsilat", "Özgür Ltd", "2.700,06"}
                                         << QStringList{"Buz", "Cari ödeme"};
        QTest::newRow("kasiyermasraf") << cashReportKind(CashReport::KasaMasraf).templateName
                                       << cash(CashReport::KasaMasraf)
                                       << QStringList{"Kasa Masraf Raporu", "Fırın Ekmekçisi", "Manav", "190,00"}
                                       << QStringList{"Tüpçü", "Cari tahsilat"};
        QTest::newRow("kasiyerbakiye") << cashReportKind(CashReport::KasaBakiye).templateName
                                       << cash(CashReport::KasaBakiye)
                                       << QStringList{"Kasa Bakiye Raporu", "Cari ödeme", "-75,00", "2.435,06"}
                                       << QStringList{"Tüpçü"};
    }

    void filledFromTheDay()
    {
        QFETCH(QString, name);
        QFETCH(Datasets, datasets);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        // Every row starts from a new session fixture, so the rows do not share data.
        SessionFixture f;
        writeCashDay(f.db());
        // cashDayRange is the working day whose bounds, 12.12.2026 07:00:00 and 13.12.2026
        // 05:00:00, are looked for in the text below.
        const ReportData data = datasets(f.db(), cashDayRange());

        ReportTemplate t;
        QString error, html;
        // The template is read from the session's reports folder; a failure fails the row with the
        // loader's own error text.
        QVERIFY2(loadReportTemplate(f.s.devices.reportsDir, name, &t, &error), qPrintable(error));
        // The HTML rendering is kept both for the comparison of texts and for the check for
        // unfilled tags.
        QVERIFY2(renderReportHtml(t, data, &html, &error), qPrintable(error));
        // The document as the window makes it: the rows straight into the
        // tables, reading as the page read through HTML does.
        const auto document = reportDocument(t, data, &error);
        // The document is built straight from the template and the data, the way the window builds
        // it.
        QVERIFY2(document, qPrintable(error));
        const QString text = document->toPlainText();
        // Both routes must give the same plain text, so a report reads alike whether it is filled
        // directly or through HTML.
        QCOMPARE(text, reportDocument(html)->toPlainText());
        // Both ends of the period must appear, which shows that the header carries the range.
        for (const QString &period : {QStringLiteral("12.12.2026 07:00:00"), QStringLiteral("13.12.2026 05:00:00")})
            QVERIFY2(text.contains(period), qPrintable(name + u' ' + period));
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(name + QStringLiteral(" lacks ") + s + u'\n' + text));
        for (const QString &s : notShown)
            QVERIFY2(!text.contains(s), qPrintable(name + QStringLiteral(" shows ") + s));
        // Every tag of the template found its value.
        QVERIFY2(!html.contains(QStringLiteral("{{")), qPrintable(name));

        // The PDF is named after the template and lies under the fixture's path.
        const QString pdf = f.dbf.path(name + QStringLiteral(".pdf"));
        // The PDF is written from the document built directly, not from the HTML.
        QVERIFY2(writeReportPdf(*document, pdf, &error), qPrintable(error));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file starts with the bytes "%PDF-", and a size above 1000 bytes rules out an empty
        // or cut-off file.
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
        QVERIFY(file.size() > 1000);
    }

    // An empty period still shows the report, saying there is nothing.
    void emptyPeriod()
    {
        // No day is written into this fixture's database, so the Kasalar report finds no
        // movements.
        SessionFixture f;
        const ReportRange newYear{QDate(2027, 1, 1), QTime(7, 0), QDate(2027, 1, 2), QTime(5, 59)};
        ReportTemplate t;
        QString error, html;
        QVERIFY(loadReportTemplate(f.s.devices.reportsDir, QStringLiteral("juxreport"), &t, &error));
        // The data is read for the empty range and rendered through HTML only.
        QVERIFY(renderReportHtml(t, cashReportData(f.db(), CashReport::Kasalar, newYear), &html, &error));
        const QString text = reportDocument(html)->toPlainText();
        // The sentence about there being no movement stands in for the rows.
        QVERIFY2(text.contains(QStringLiteral("Bu dönemde kasa hareketi yok.")), qPrintable(text));
        // The period still appears in the header even though there are no rows.
        QVERIFY2(text.contains(QStringLiteral("01.01.2027 07:00:00")), qPrintable(text));
    }
};

QTEST_MAIN(TestReportTemplates)
#include "tst_report_templates.moc"
