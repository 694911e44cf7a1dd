// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The reports window's reports over a working day past midnight: for each
// radio button its template, its datasets and what the filled template
// shows (rows, sums, the period), the same on both engines; and the
// ranges that differ from the others.
#include "backoffice/reports/sales_reports.h"
#include "core/db/query.h"
#include "core/report/report_render.h"
#include "support/sales_day.h"
#include "support/session_fixture.h"

#include <QTextDocument>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// The filled template as text, each table cell ended by "|", so that a
// row reads "101|12.12.2026|08:15:00|...".
QString renderedText(const QString &reportsDir, const QString &templateName, const ReportData &data)
{
    // Fills the template twice, once as HTML and once straight into a document. It returns their
    // shared plain text only when the two agree. Every failure comes back as a string starting
    // with "FAILED", which the callers check for instead of a separate status.
    ReportTemplate t;
    QString error, html;
    // Short-circuit order: rendering runs only after the template loaded, so error holds the
    // message of whichever step failed first.
    if (!loadReportTemplate(reportsDir, templateName, &t, &error) || !renderReportHtml(t, data, &html, &error))
        return QStringLiteral("FAILED: ") + error;
    // A "{{" left in the HTML is a tag the renderer did not replace, for instance a field the data
    // lacks. Such a template fails here instead of showing raw tag text.
    if (html.contains(QStringLiteral("{{")))
        return QStringLiteral("FAILED: a tag was left in ") + templateName;
    // Cells and paragraphs each end a line of the plain text. The window's
    // document, rows put straight into its tables, reads as the HTML does.
    QString viaHtml = reportDocument(html)->toPlainText();
    // The second path builds the document from template and data without going through HTML.
    // Comparing the two plain texts catches any drift between the renderers.
    const auto direct = reportDocument(t, data, &error);
    if (!direct)
        return QStringLiteral("FAILED: ") + error;
    // The message carries the direct document's text, so a failing row shows what that path
    // produced.
    if (direct->toPlainText() != viaHtml)
        return QStringLiteral("FAILED: the document differs from the HTML: ") + direct->toPlainText();
    // Each newline becomes "|", so every cell and paragraph ends in a bar. This lets expectations
    // such as "|110|" match one whole cell rather than part of a longer number.
    return viaHtml.replace(u'\n', u'|');
}

// Looks up a report by caption. qFatal ends the whole run, not one data row, when the caption is
// unknown, because every later check needs the report.
const SalesReport &report(const QString &caption)
{
    const SalesReport *r = findSalesReport(caption);
    if (!r)
        qFatal("no report %s", qPrintable(caption));
    return *r;
}

} // namespace

// Every slot that reads sales builds its own SessionFixture and writes the same sales day, so
// slots share no database state and their order does not matter.
class TestSalesReports : public QObject
{
    Q_OBJECT

private slots:
    // Gives one data row per report. datasets lists the report's own dataset names in the order
    // the data returns them, and its size is the number of statements allowed. shown and notShown
    // are text fragments that must, or must not, appear in the rendered text.
    void everyReport_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QStringList>("datasets");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        // Bills 100 (06:59:59) and 109 (05:00:01) lie just outside the day,
        // 104 (01:30) after midnight inside it, 110 on the day after.
        const QStringList outside = {"777", "888", "|110|"};
        // Names each test row after its caption, so a failure points at the report.
        auto row = [](const QString &caption, const char *templateName, const QStringList &datasets,
                      const QStringList &shown, const QStringList &notShown) {
            // Both columns are strings: qPrintable feeds the row name and fromLatin1 widens the
            // template name.
            QTest::newRow(qPrintable(caption)) << caption << QString::fromLatin1(templateName) << datasets << shown
                                               << notShown;
        };
        // One row per date and hall. The 13.12.2026 BAHÇE row comes from the part of the working
        // day after midnight; the day after, 14.12.2026, stays out.
        row("Kuver Raporu", "kuver", {"kuverr"},
            {"12.12.2026|BAHÇE|2|2|10,00|12.12.2026|SALON|5|17|27,00|13.12.2026|BAHÇE|2|9|8,00|",
             "Genel Toplam (3 kayıt)|9|28|45,00|"},
            {"14.12.2026"});
        // Grouped by payment type with subtotals. KREDI KARTI is 445,50 + 75,00 = 520,50; NAKIT is
        // 350,00 + 95,00 = 445,00. The grand total is 520,50 + 1.234,56 + 445,00 = 2.200,06 over
        // five rows, so bill 105 and IKRAM stay out.
        row("Günlük Kdv Tutarları", "odetip2", {"odetiptops"},
            {"Ödeme Tipi: KREDI KARTI|",
             "12.12.2026|13:40:00|102|Kasiyer 1|10|445,50|405,00|40,50|12.12.2026|13:40:00|102|Kasiyer 1|20|75,00|62,50|12,50|",
             "KREDI KARTI Toplamı (2 kayıt)||520,50|467,50|53,00|",
             "12.12.2026|21:05:00|103|Çiğdem Kasiyer|20|1.234,56|1.028,80|205,76|",
             "12.12.2026|08:15:00|101|Kasiyer 1|10|350,00|318,18|31,82|13.12.2026|01:30:00|104|Çiğdem Kasiyer|20|95,00|79,17|15,83|",
             "NAKIT Toplamı (2 kayıt)||445,00|397,35|47,65|", "Genel Toplam (5 kayıt)||2.200,06|1.893,65|306,41|"},
            outside + QStringList{"|105|", "IKRAM"});
        // Izgaralar is 445,50 + 230,00 = 675,50. The 225,00 line is the ayran sold at 05:00:01,
        // past the range end. Adjacent literals without a comma join into one fragment, so those
        // two rows must appear one after the other.
        row("Ürün Satış Net Kdv Ayrımı", "kdvsizurunsatis", {"kdvv"},
            {"Grup: Çorbalar|", "Yiyecek|Mercimek Çorbası|12.12.2026 08:15:00|2|10|120,00|109,09|10,91|30,00|",
             "Yiyecek|Karışık Izgara Tabağı Özel|12.12.2026 13:40:00|1|10|445,50|405,00|40,50|180,00|"
             "Yiyecek|Köfte|12.12.2026 08:15:00|1|10|230,00|209,09|20,91|95,00|",
             "Izgaralar Toplamı (2 kayıt)|2||675,50|614,09|61,41|275,00|",
             "İçecek|Ayran|12.12.2026 13:40:00|3|20|75,00|62,50|12,50|24,00|",
             "İçecek|Çay|13.12.2026 01:30:00|5|20|95,00|79,17|15,83|15,00|",
             "Genel Toplam (7 kayıt)|18||1.025,50|914,85|110,65|357,00|"},
            {"225,00", "Su|"});
        // Seven bills in the range, including 104 closed at 01:30 after midnight; bill 110 on the
        // next day must not show.
        row("Adisyon Tutarları", "adisyontutar", {"adsrap"},
            {"101|12.12.2026|08:15:00|NAKIT|SALON|1|350,00|0,00|0,00|102|",
             "104|13.12.2026|01:30:00|NAKIT|BAHÇE|B2|95,00|5,00|0,00|105|",
             "Genel Toplam (7 kayıt)|2.535,06|47,00|25,50|"},
            outside);
        // Same bills and sums as the bill totals report, with cashier, waiter, client and covers
        // added per bill.
        row("Adisyon Detayları", "adisyondetay", {"adetay"},
            {"105|12.12.2026|19:00:00|KREDI|Kasiyer 1|Garson 1|Özgür Ltd|SALON|3|4|0,00|0|300,00|12,00|0,00|",
             "106|12.12.2026|20:00:00|IKRAM|Kasiyer 1|Garson 1||SALON|4|1|0,00|Müdür ikramı|10,00|0,00|0,00|",
             "Genel Toplam (7 kayıt)|13|30,00||2.535,06|47,00|25,50|"},
            outside);
        // Open tables as they stand, whatever the range.
        row("Açık Masalar", "acikmasalar", {"ackmasa"},
            {"Salon: BAHÇE|", "B4|Garson 2|1|0|20:15:00||60,00|", "BAHÇE Toplamı (1 kayıt)|1||||60,00|",
             "Salon: SALON|", "7|Garson 1|2|111|20:15:00||145,50|", "Genel Toplam (2 kayıt)|3||||205,50|"},
            {"B5|"});
        // Totals per product over the whole range. Çay 9 = 4 + 5 from the evening and night bills,
        // and 155,00 = 60,00 + 95,00. Joined literals fix the row order.
        row("Ürün Satış Miktarları", "urunsatisrap", {"usatis"},
            {"I003|Karışık Izgara Tabağı Özel|Izgaralar|1|180,00|445,50|I002|Köfte|Izgaralar|1|95,00|230,00|"
             "D002|Çay|İçecekler|9|27,00|155,00|C001|",
             "D001|Ayran|İçecekler|3|24,00|75,00|E001|Ekmek|İçecekler|2|1,00|0,00|",
             "Genel Toplam (6 kayıt)|18|357,00|1.025,50|"},
            {"225,00"});
        // Rows are grouped by product group. İçecekler counts 4 + 5 + 3 + 2 = 14 and sums 60,00 +
        // 95,00 + 75,00 + 0,00 = 230,00.
        row("Ürün Grubu Satış Raporu", "urungruprap", {"ugrups"},
            {"Grup: Çorbalar|", "Mercimek Çorbası|12.12.2026 08:15:00|101|2|60,00|120,00|30,00|",
             "Çorbalar Toplamı (1 kayıt)|2||120,00|30,00|",
             "Karışık Izgara Tabağı Özel|12.12.2026 13:40:00|102|1|445,50|445,50|180,00|Köfte|",
             "Çay|12.12.2026 21:05:00|103|4|15,00|60,00|12,00|Çay|13.12.2026 01:30:00|104|5|19,00|95,00|15,00|Ekmek|",
             "İçecekler Toplamı (4 kayıt)|14||230,00|52,00|", "Genel Toplam (7 kayıt)|18||1.025,50|357,00|"},
            {"225,00", "Kırmızı Mercimek"});
        // Rows come in descending quantity, 5, 4, 3 and then 2, which the joined literals check.
        row("Ürün Satış Tutarları Average", "hitsatilan", {"hitsatis"},
            {"Çay|İçecekler|13.12.2026 01:30:00|5|19,00|95,00|15,00|Çay|İçecekler|12.12.2026 21:05:00|4|15,00|60,00|12,00|"
             "Ayran|İçecekler|12.12.2026 13:40:00|3|25,00|75,00|24,00|Mercimek Çorbası|",
             "Ekmek|İçecekler|12.12.2026 21:05:00|2|0,00|0,00|1,00|Köfte|",
             "Genel Toplam (7 kayıt)|18||1.025,50|357,00|"},
            {"225,00"});
        // Two datasets, so two statements. The second gives the group totals 120,00 + 675,50 +
        // 230,00 = 1.025,50 under "Tüm Gruplar".
        row("Ürün Grup Analiz", "urungruprap2", {"ugrups", "grptop2"},
            {"Mercimek Çorbası|12.12.2026 08:15:00|2|60,00|120,00|", "İçecekler Toplamı (4 kayıt)|14||230,00|",
             "Grup Toplamları|Grup|Tutar|Çorbalar|120,00|Izgaralar|675,50|İçecekler|230,00|Tüm Gruplar|1.025,50|"},
            {"225,00"});
        // Quantity and amount per product row, highest quantity first.
        row("En Hit Ürünler", "hitsatilan2", {"hitsatpercent"},
            {"Çay|İçecekler|5|95,00|Çay|İçecekler|4|60,00|Ayran|İçecekler|3|75,00|",
             "Genel Toplam (7 kayıt)|18|1.025,50|"},
            {"225,00"});
        // IKRAM and ODENMEZ bills are left out. BAHÇE is 1.234,56 + 95,00 = 1.329,56, and the
        // grand total is 2.535,06 − 10,00 − 25,00 = 2.500,06.
        row("Pos Ayrıntılı Adisyonlar", "salongelir", {"salgelir9998"},
            {"Salon: BAHÇE|", "103|12.12.2026|21:05:00|B1|MULTINET YEMEK %10 KART|Çiğdem Kasiyer|1.234,56|0,00|0,00|",
             "BAHÇE Toplamı (2 kayıt)|1.329,56|5,00|0,00|", "SALON Toplamı (3 kayıt)|1.170,50|42,00|25,50|",
             "Genel Toplam (5 kayıt)|2.500,06|47,00|25,50|"},
            outside + QStringList{"IKRAM", "ODENMEZ"});
        // Unlike the report above, this one keeps IKRAM and ODENMEZ. BAHÇE is 1.234,56 + 95,00 +
        // 25,00 = 1.354,56; SALON is 10,00 + 300,00 + 520,50 + 350,00 = 1.180,50.
        row("Salonlara Göre Satış Tutarları", "reportpos1", {"posi"},
            {"MULTINET YEMEK %10 KART|12.12.2026|1.234,56|0,00|0,00|NAKIT|13.12.2026|95,00|5,00|0,00|"
             "ODENMEZ|12.12.2026|25,00|0,00|0,00|BAHÇE Toplamı (3 kayıt)|1.354,56|5,00|0,00|",
             "IKRAM|12.12.2026|10,00|0,00|0,00|KREDI|12.12.2026|300,00|12,00|0,00|"
             "KREDI KARTI|12.12.2026|520,50|30,00|25,50|NAKIT|12.12.2026|350,00|0,00|0,00|"
             "SALON Toplamı (4 kayıt)|1.180,50|42,00|25,50|",
             "Genel Toplam (7 kayıt)|2.535,06|47,00|25,50|"},
            outside);
        // Only bills carrying a service charge appear: 102 with 25,50. Bill 101, with 0,00, stays
        // out.
        row("Servis Eklenen Adisyonlar", "serviseklenen", {"servi"},
            {"Kasiyer: Kasiyer 1|", "102|12.12.2026|13:40:00|KREDI KARTI|SALON|2|520,50|25,50|",
             "Genel Toplam (1 kayıt)|520,50|25,50|"},
            outside + QStringList{"|101|"});
        // One statement and one dataset name for both, with another Islem.
        row("Ikram Raporu", "ikramrap", {"odenmezrapor"},
            {"Cari: Günlük Müsteri|", "106|12.12.2026 20:00:00|Su|1|10,00|10,00|Müdür ikramı|Kasiyer 1|",
             "Genel Toplam (1 kayıt)|1||10,00|||"},
            {"Ayran", "Personel"});
        // Shares the statement and dataset name with the complimentary report but selects another
        // Islem, so 107's ayran shows and the complimentary water does not.
        row("Ödenmez Raporu", "odenmezrap", {"odenmezrapor"},
            {"107|12.12.2026 22:30:00|Ayran|1|25,00|25,00|Personel|Çiğdem Kasiyer|",
             "Genel Toplam (1 kayıt)|1||25,00|||"},
            {"|Su|", "Yoğurt"});
        // Grouped by category: İçecek is 230,00, and Yiyecek is 120,00 + 675,50 = 795,50.
        row("Yiyecek İçecek Gelir Ayrımı", "yiyecek_icecek_grup", {"yice"},
            {"Kategori: İçecek|", "İçecekler|BAR|230,00|İçecek Toplamı (1 kayıt)|230,00|",
             "Çorbalar|MUTFAK|120,00|Izgaralar|MUTFAK|675,50|Yiyecek Toplamı (2 kayıt)|795,50|",
             "Genel Toplam (3 kayıt)|1.025,50|"},
            {"Hammadde"});
        // The return at 04:30 on the next date is still inside the working day. The template's
        // title differs in case from this caption, as handled in everyReport.
        row("iadeler", "iadeler", {"iade"},
            {"12.12.2026 14:00:00|Garson 1|Köfte|1|Soğuk geldi|SALON|1|13.12.2026 04:30:00|Garson 2|Ayran|2|Yanlış sipariş|SALON|1|",
             "Genel Toplam (2 kayıt)|3||||"},
            {"Açılmadan", "Döküldü", "Ads: 99"});
        // Per waiter: Garson 1 has four bills making 1.180,50 and Garson 2 three making 1.354,56,
        // which together give 2.535,06.
        row("Gün Bazında Garson Satışları", "bonraporu", {"garsonodetp"},
            {"Garson: Garson 1|", "12.12.2026|12.12.2026 08:15:00|NAKIT|1|350,00|0,00|0,00|",
             "Garson 1 Toplamı (4 kayıt)|4|1.180,50|42,00|25,50|",
             "13.12.2026|13.12.2026 01:30:00|NAKIT|1|95,00|5,00|0,00|",
             "Garson 2 Toplamı (3 kayıt)|3|1.354,56|5,00|0,00|", "Genel Toplam (7 kayıt)|7|2.535,06|47,00|25,50|"},
            outside);
        // Cash bills only, per cashier: 104 and 101, 95,00 + 350,00 = 445,00. Bill 102, paid by
        // card, stays out.
        row("Kasiyer Nakit Adisyonlar Raporu", "kasiyernakit", {"kasi_nakt"},
            {"Kasiyer: Çiğdem Kasiyer|", "104|13.12.2026|01:30:00|BAHÇE|B2|Garson 2|95,00|5,00|0,00|",
             "Çiğdem Kasiyer Toplamı (1 kayıt)|95,00|5,00|0,00|", "101|12.12.2026|08:15:00|SALON|1|Garson 1|350,00|0,00|0,00|",
             "Genel Toplam (2 kayıt)|445,00|5,00|0,00|"},
            outside + QStringList{"|102|", "KREDI"});
        // Per cashier, without IKRAM and ODENMEZ: 1.329,56 + 1.170,50 = 2.500,06.
        row("Kasiyer Adisyon Raporu", "kasiyersade", {"adis2"},
            {"Çiğdem Kasiyer Toplamı (2 kayıt)|1.329,56|5,00|0,00|",
             "105|12.12.2026|19:00:00|KREDI|SALON|3|300,00|12,00|0,00|102|12.12.2026|13:40:00|KREDI KARTI|",
             "Kasiyer 1 Toplamı (3 kayıt)|1.170,50|42,00|25,50|", "Genel Toplam (5 kayıt)|2.500,06|47,00|25,50|"},
            outside + QStringList{"IKRAM", "ODENMEZ"});
        // Only discounted bills appear: 820,50 + 95,00 = 915,50 and 42,00 + 5,00 = 47,00. Bill
        // 101, with no discount, stays out.
        row("Indirim Raporu", "indrapor", {"indra"},
            {"104|13.12.2026|01:30:00|NAKIT|BAHÇE|B2|95,00|5,00|", "Kasiyer 1 Toplamı (2 kayıt)|820,50|42,00|",
             "Genel Toplam (3 kayıt)|915,50|47,00|"},
            outside + QStringList{"|101|"});
        // Credit sales only: the hall's own row of the sale and the next
        // day's sale stay out.
        row("Cari Kredi Listesi", "carikredi", {"kred"},
            {"Cari: Özgür Ltd|", "12.12.2026|19:00:00|105|||Pos Ödeme|300,00|0,00|12,00|",
             "Genel Toplam (1 kayıt)|300,00|0,00|12,00|"},
            {"Ahmet Bey", "300,00|300,00"});
        // Whole dates: the ayran sold at 05:00:01 counts, on its date.
        row("Satışa Göre Fiyat Ortalamaları", "report5", {"bexof10"},
            {"Grup: Çorbalar|", "12.12.2026|Mercimek Çorbası|2|120,00|60,00|60,00|60,00|",
             "12.12.2026|Ayran|3|75,00|25,00|25,00|25,00|13.12.2026|Ayran|9|225,00|25,00|25,00|25,00|"
             "12.12.2026|Çay|4|60,00|15,00|15,00|15,00|13.12.2026|Çay|5|95,00|19,00|19,00|19,00|",
             "İçecekler Toplamı (5 kayıt)|23|455,00||||", "Genel Toplam (8 kayıt)|27|1.250,50||||"},
            {"14.12.2026", "07:00:00"});
        // Waste of a raw material within the range; the other stock movement, Yoğurt, stays out.
        row("Stok Zayi Raporu", "zayiraporu", {"zayirapor"},
            {"12.12.2026 15:00:00|H001|Kırmızı Mercimek|Hammadde|0,3|18,00|18,00|",
             "Genel Toplam (1 kayıt)|0,3|18,00|18,00|"},
            {"Yoğurt"});
        // The consumption at 03:00 after midnight counts; the waste row at 15:00 does not show
        // here.
        row("Tüketim Raporu", "tuketimrapor", {"tuketrapor"},
            {"13.12.2026 03:00:00|H009|Yoğurt|Hammadde|2|20,00|20,00|", "Genel Toplam (1 kayıt)|2|20,00|20,00|"},
            {"Kırmızı Mercimek", "300,00"});
        // Grouped per staff member: 230,00 + 50,00 = 280,00 and 95,00 + 16,00 = 111,00.
        row("Personel Tüketim", "personeltuketim", {"perso"},
            {"Personel: Garson 1|", "12.12.2026 15:00:00|Köfte|Izgaralar|1|230,00|95,00|",
             "13.12.2026 02:00:00|Ayran|İçecekler|2|50,00|16,00|", "Garson 2 Toplamı (1 kayıt)|2|50,00|16,00|",
             "Genel Toplam (2 kayıt)|3|280,00|111,00|"},
            {"Çay"});
        // The same two movements as the staff report, listed per product with unit price and
        // total.
        row("Ürün Zayi Raporu", "urunzayi", {"urunzayi"},
            {"12.12.2026 15:00:00|Köfte|Izgaralar|Garson 1|1|230,00|230,00|95,00|"
             "13.12.2026 02:00:00|Ayran|İçecekler|Garson 2|2|25,00|50,00|16,00|",
             "Genel Toplam (2 kayıt)|3||280,00|111,00|"},
            {"Çay"});
    }

    // Per data row: write the day, build the data for the working-day range, count statements,
    // render, then check the title, the period and the fragments.
    void everyReport()
    {
        QFETCH(QString, caption);
        QFETCH(QString, templateName);
        QFETCH(QStringList, datasets);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        // A fresh fixture per row keeps one report's data from reaching another.
        SessionFixture f;
        writeSalesDay(f.db());
        const SalesReport &r = report(caption);
        QCOMPARE(r.templateName, templateName);

        // Taking the count just before the call limits the difference to the statements
        // salesReportData itself issues.
        const qint64 before = f.db().statementCount();
        const ReportData data = salesReportData(f.db(), r, cashDayRange());
        // One statement per dataset, none per row.
        QCOMPARE(f.db().statementCount() - before, qint64(datasets.size()));
        // "xxx" always comes first, and since the count above equals the number of datasets alone,
        // it costs no statement. It holds the period fields that datesAloneCoverTheWholeDate
        // reads.
        QCOMPARE(data.names(), QStringList{"xxx"} + datasets);

        const QString text = renderedText(f.s.devices.reportsDir, r.templateName, data);
        QVERIFY2(!text.startsWith(QStringLiteral("FAILED")), qPrintable(text));
        // The iadeler report's caption starts in lower case while its rendered title starts with
        // "İadeler".
        QVERIFY2(text.startsWith(caption == QLatin1String("iadeler") ? QStringLiteral("İadeler") : caption),
                 qPrintable(text));
        // The period: the range's four fields, the dates alone where the
        // report selects by dates, none where it takes no range.
        QStringList period;
        // The expected texts show that cashDayRange runs from 12.12.2026 07:00:00 to 13.12.2026
        // 05:00:00; date-only reports print just the two dates.
        if (r.range == SalesRange::DateTime)
            period = {"Başlangıç: 12.12.2026 07:00:00", "Bitiş: 13.12.2026 05:00:00"};
        else if (r.range == SalesRange::Dates)
            period = {"Başlangıç: 12.12.2026", "Bitiş: 13.12.2026"};
        for (const QString &p : period)
            QVERIFY2(text.contains(p), qPrintable(p + u'\n' + text));
        // Catches a period printed with times. It also means no row in such a report may show a
        // time on the whole hour.
        if (r.range != SalesRange::DateTime)
            QVERIFY2(!text.contains(QStringLiteral(":00:00")), qPrintable(text));
        // Reports with no range, such as open tables, print no period at all.
        if (r.range == SalesRange::None)
            QVERIFY2(!text.contains(QStringLiteral("Başlangıç")), qPrintable(text));
        // Each failing fragment is reported with the whole text for comparison.
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(QStringLiteral("lacks ") + s + u'\n' + text));
        for (const QString &s : notShown)
            QVERIFY2(!text.contains(s), qPrintable(QStringLiteral("shows ") + s + u'\n' + text));
    }

    // A bill paid in two types is one bill for its waiter: the waiter
    // report counts bills, not payment rows, and sums both payments.
    void waiterReportCountsBills()
    {
        SessionFixture f;
        // Bill 120 is added twice on the base day, once per payment type, with the same waiter and
        // table.
        writeSalesDay(f.db());
        const QDate day(2026, 12, 12);
        // The initializer list deduces pairs of const char * and double, bound to islem and tutar.
        for (const auto &[islem, tutar] : {std::pair{"NAKIT", 100.0}, std::pair{"KREDI KARTI", 50.0}})
            addBill(f.db(), {120, QString::fromLatin1(islem), day, "18:00:00", QStringLiteral("Kasiyer 1"), "Garson 1", "",
                             tutar, 0, 0, "SALON", "8", 0, 2});
        const SalesReport &r = report(QStringLiteral("Gün Bazında Garson Satışları"));
        const QString text = renderedText(f.s.devices.reportsDir, r.templateName, salesReportData(f.db(), r, cashDayRange()));
        // The second payment row counts 0 bills. Garson 1 goes from 4 to 5 bills, 1.180,50 +
        // 150,00 = 1.330,50; the grand total becomes 8 bills and 2.685,06.
        for (const QString &shown : {QStringLiteral("12.12.2026 18:00:00|NAKIT|1|100,00|"),
                                     QStringLiteral("12.12.2026 18:00:00|KREDI KARTI|0|50,00|"),
                                     QStringLiteral("Garson 1 Toplamı (6 kayıt)|5|1.330,50|42,00|25,50|"),
                                     QStringLiteral("Genel Toplam (9 kayıt)|8|2.685,06|47,00|25,50|")})
            QVERIFY2(text.contains(shown), qPrintable(QStringLiteral("lacks ") + shown + u'\n' + text));
    }

    // "Günlük Kdv Tutarları" splits each bill over its lines' VAT rates as
    // the register's view Q_odemetipleri_kdv does, to the last bit, also
    // at the edges: a bill paid in two parts, a bill closed after midnight
    // whose lines were ordered before it, a bill whose lines come to
    // nothing (left out), a number allocated but never paid, bills exactly
    // at both ends of the range and a second outside them; on a working
    // day and on a range of weeks.
    void vatPerPaymentAsTheView_data()
    {
        // Only the end date varies; the range always starts on kCashDay at 07:00 and ends at
        // 05:00.
        QTest::addColumn<QDate>("last");
        // kCashNight is the date after kCashDay, as datesAloneCoverTheWholeDate shows through its
        // 13.12.2026 period.
        QTest::newRow("a working day") << kCashNight;
        QTest::newRow("forty days") << kCashDay.addDays(40);
    }

    void vatPerPaymentAsTheView()
    {
        QFETCH(QDate, last);
        SessionFixture f;
        writeSalesDay(f.db());
        Database &db = f.db();
        const QDate day = kCashDay, night = kCashNight;
        // Adds one stock row per call, then sets its rate. The UPDATE matches only X1 rows of that
        // bill still at Kdv 0, and every earlier call has already set a nonzero rate, so only the
        // new row changes.
        auto line = [&db](double adsno, const QDate &d, const char *saat, double kdv, double tutar,
                          const char *islem = "Satış", int urun = 1) {
            addStockRow(db, {d, saat, QString::fromUtf8(islem), "X1", "Ürün", "Grup", 1, tutar, tutar, 1, urun, adsno});
            Query(db, QStringLiteral("UPDATE Q_Items_mov SET Kdv = :kdv WHERE adsno = :a AND Kdv = 0 AND StokKodu = 'X1'"))
                .bind(QStringLiteral("kdv"), kdv)
                .bind(QStringLiteral("a"), adsno)
                .exec();
        };
        const QString k = QStringLiteral("Kasiyer 1");
        addBill(db, {201, QStringLiteral("NAKIT"), day, "23:50:00", k, "Garson 1", "", 100.1, 0, 0, "SALON", "9", 0, 2});
        addBill(db, {201, QStringLiteral("KREDI KARTI"), day, "23:50:00", k, "Garson 1", "", 50.05, 0, 0, "SALON", "9", 0, 2});
        line(201, day, "23:40:00", 10, 60.1);
        line(201, day, "23:41:00", 10, 40.03);
        line(201, day, "23:42:00", 20, 50.02);
        // The IKRAM line and the line with product flag 0 must not make rows of their own; 201/1
        // is checked absent below.
        line(201, day, "23:43:00", 20, 7, "IKRAM");
        line(201, day, "23:43:00", 1, 3, "Satış", 0);
        // Closed at 00:10 on the night date while its lines, 11,10 + 22,20 = 33,30, were ordered
        // before midnight.
        addBill(db, {202, QStringLiteral("NAKIT"), night, "00:10:00", k, "Garson 1", "", 33.3, 0, 0, "SALON", "10", 0, 1});
        line(202, day, "23:55:00", 8, 11.1);
        line(202, day, "23:56:00", 18, 22.2);
        // Payable 0 with a zero line: left out, as 203/10 is checked absent.
        addBill(db, {203, QStringLiteral("NAKIT"), day, "12:00:00", k, "Garson 1", "", 0, 0, 0, "SALON", "11", 0, 1});
        line(203, day, "12:00:00", 10, 0);
        // Only a number is allocated, with a line but no payment row: 204 must stay out.
        Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon) VALUES (204)")).exec();
        line(204, day, "12:00:00", 10, 10);
        // Edges: 205 at 07:00:00 and 206 at 05:00:00 lie exactly on the bounds and count; 207 at
        // 06:59:59 and 208 at 05:00:01 fall just outside.
        for (const auto &[adsno, d, saat] : {std::tuple{205.0, day, "07:00:00"}, std::tuple{206.0, last, "05:00:00"},
                                             std::tuple{207.0, day, "06:59:59"}, std::tuple{208.0, last, "05:00:01"}}) {
            addBill(db, {adsno, QStringLiteral("NAKIT"), d, QString::fromLatin1(saat), k, "Garson 1", "", 12, 0, 0,
                         "SALON", "12", 0, 1});
            line(adsno, d, saat, 10, 12);
        }
        const ReportRange range{day, QTime(7, 0), last, QTime(5, 0)};
        const ReportDataset kdv =
            salesReportData(db, report(QStringLiteral("Günlük Kdv Tutarları")), range).at(QStringLiteral("odetiptops"));

        // Reads the view directly under the same range condition, so the report's dataset can be
        // compared field by field.
        Query q(db, QStringLiteral("SELECT adisyon, tarih, saat, islem, kasiyer, hall_name, kdv, tutar, matrah, kdvtutari "
                                   "FROM Q_odemetipleri_kdv WHERE ") + rangeCondition(range, QStringLiteral("tarih"))
                        + QStringLiteral(" ORDER BY islem, tarih, adisyon, kdv, ADS_NO"));
        bindRange(q, range).exec();
        ReportDataset view = readDataset(q, QStringLiteral("odetiptops"));
        // Sorts by islem like the report's dataset before the row-by-row comparison.
        view.orderBy({QStringLiteral("islem")});

        // Numbers are printed with 17 significant digits so any difference in the last bit of a
        // double shows; other fields use the dataset's own text.
        auto texts = [](const ReportDataset &d) {
            QStringList out;
            for (int r = 0; r < d.rowCount(); ++r) {
                QStringList parts;
                for (const QString &field : d.fields) {
                    const QVariant v = d.value(r, field);
                    parts << (isWholeNumber(v) || isFloatingNumber(v) ? QString::number(v.toDouble(), 'g', 17)
                                                                      : d.text(r, field));
                }
                out << parts.join(u'|');
            }
            return out;
        };
        QCOMPARE(kdv.fields, view.fields);
        QCOMPARE(texts(kdv), texts(view));
        // Collects adisyon/kdv pairs. Bill 201 has two rows per rate, one per payment type; every
        // other bill has one.
        QStringList bills;
        for (int r = 0; r < kdv.rowCount(); ++r)
            bills << QString::number(kdv.num(r, QStringLiteral("adisyon"))) + u'/'
                         + QString::number(kdv.num(r, QStringLiteral("kdv")));
        for (const QString &in : {"201/10", "201/20", "202/8", "202/18", "205/10", "206/10"})
            QVERIFY2(bills.count(in) == (in.startsWith(QLatin1String("201")) ? 2 : 1), qPrintable(in + u' ' + bills.join(u',')));
        for (const QString &out : {"203/10", "204/10", "207/10", "208/10", "201/1"})
            QVERIFY2(!bills.contains(out), qPrintable(out + u' ' + bills.join(u',')));
        // Each part of the bill paid in two takes its share of each rate.
        double nakit = 0;
        for (int r = 0; r < kdv.rowCount(); ++r)
            if (kdv.num(r, QStringLiteral("adisyon")) == 201 && kdv.text(r, QStringLiteral("islem")) == QLatin1String("NAKIT"))
                nakit += kdv.num(r, QStringLiteral("tutar"));
        QCOMPARE(qRound(nakit * 100), 10010);
    }

    // The table above covers every radio button, each with a template of
    // its own.
    void everyRadioIsCovered()
    {
        QStringList captions, templates;
        for (const SalesReport &r : salesReports()) {
            captions << r.caption;
            templates << r.templateName;
        }
        // Twenty-eight captions and, after removing duplicates, twenty-eight templates, so no two
        // reports share a template.
        QCOMPARE(captions.size(), 28);
        templates.removeDuplicates();
        QCOMPARE(templates.size(), 28);
    }

    // A period without sales still shows each report, saying so.
    void emptyPeriod()
    {
        SessionFixture f;
        writeSalesDay(f.db());
        // A range in 2027, after every written sale, with no rows of its own.
        const ReportRange newYear{QDate(2027, 1, 1), QTime(7, 0), QDate(2027, 1, 2), QTime(5, 59)};
        for (const SalesReport &r : salesReports()) {
            const QString text = renderedText(f.s.devices.reportsDir, r.templateName, salesReportData(f.db(), r, newYear));
            QVERIFY2(!text.startsWith(QStringLiteral("FAILED")), qPrintable(text));
            // A report without a range still lists open tables; table 7 of Garson 1 comes from the
            // sales day.
            if (r.range == SalesRange::None) {
                // Open tables are listed whatever the range.
                QVERIFY2(text.contains(QStringLiteral("|7|Garson 1|")), qPrintable(text));
                continue;
            }
            // Every other report still renders, with its empty-period text and a zero-row grand
            // total.
            QVERIFY2(text.contains(QStringLiteral("Bu dönemde")), qPrintable(r.caption + u'\n' + text));
            QVERIFY2(text.contains(QStringLiteral("Genel Toplam (0 kayıt)")), qPrintable(r.caption + u'\n' + text));
        }
    }

    // A range of dates alone covers whole dates: one date with an end time
    // before the start time still gives that date's rows.
    void datesAloneCoverTheWholeDate()
    {
        SessionFixture f;
        writeSalesDay(f.db());
        // Same date at both ends with the end time before the start: a range by times would be
        // empty, but a date-only report takes the whole date.
        const ReportRange night{kCashNight, QTime(7, 0), kCashNight, QTime(5, 0)};
        const ReportData data = salesReportData(f.db(), report(QStringLiteral("Kuver Raporu")), night);
        const ReportDataset &kuver = data.at(QStringLiteral("kuverr"));
        // Only the BAHÇE row of 13.12.2026 remains, covers 9, matching that row in the working-day
        // table.
        QCOMPARE(kuver.rowCount(), 1);
        QCOMPARE(kuver.text(0, QStringLiteral("Salon")), QStringLiteral("BAHÇE"));
        QCOMPARE(kuver.num(0, QStringLiteral("kuver")), 9.0);
        const ReportDataset &xxx = data.at(QStringLiteral("xxx"));
        // The period dataset shows the single date at both ends.
        QCOMPARE(xxx.text(0, QStringLiteral("bexotar1")), QStringLiteral("13.12.2026"));
        QCOMPARE(xxx.text(0, QStringLiteral("bexotar2")), QStringLiteral("13.12.2026"));

        const ReportData averages =
            salesReportData(f.db(), report(QStringLiteral("Satışa Göre Fiyat Ortalamaları")), night);
        // Collected as name|quantity to compare the whole product list at once.
        QStringList products;
        const ReportDataset &rows = averages.at(QStringLiteral("bexof10"));
        for (int i = 0; i < rows.rowCount(); ++i)
            products << rows.text(i, QStringLiteral("StokAdi")) + u'|' + QString::number(rows.num(i, QStringLiteral("Adet")));
        // The night's tea and the ayran sold at 05:00:01, after the working
        // day but on its date.
        QCOMPARE(products, (QStringList{"Ayran|9", "Çay|5"}));
    }
};

// Generates main; the moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSalesReports)
#include "tst_sales_reports.moc"
