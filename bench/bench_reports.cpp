// The cashier report's full day report ("Ekran") and the cash reports'
// "Kasalar Raporu" over a large restaurant: 100,000 bills, 100,000
// cash-book rows, 300,000 stock movements and 50,000 journal rows (and
// 10,000 customer-ledger rows) spread over 100 days. For one working day
// and for the whole period: the statements and the median time of the
// datasets plus the rendering into a document, on SQLite and PostgreSQL;
// and the statements the day-end ticket reads, which stay fixed.
#include "backoffice/cash_reports.h"
#include "backoffice/cashier_report.h"
#include "backoffice/cashier_ticket.h"
#include "bench_support.h"
#include "core/report/report_render.h"
#include "core/session/session.h"
#include "support/scripted_prompts.h"
#include "support/session_fixture.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>

using namespace jux;

namespace {

constexpr int kDays = 100;
const QDate kFirstDay(2026, 9, 4);

// Helper tables of numbers, days and times, from which each ledger is
// filled by one set-based statement on both engines.
void fill(Database &db)
{
    {
        Transaction t(db);
        db.execute(QStringLiteral("CREATE TABLE bench_day (d INTEGER, tarih TIMESTAMP)"));
        db.execute(QStringLiteral("CREATE TABLE bench_time (t INTEGER, saat VARCHAR(8))"));
        db.execute(QStringLiteral("CREATE TABLE bench_n (i INTEGER)"));
        Query day(db, QStringLiteral("INSERT INTO bench_day (d, tarih) VALUES (:d, :t)"));
        for (int d = 0; d < kDays; ++d)
            day.bind(QStringLiteral("d"), d).bind(QStringLiteral("t"), kFirstDay.addDays(d)).exec();
        Query time(db, QStringLiteral("INSERT INTO bench_time (t, saat) VALUES (:t, :s)"));
        for (int m = 0; m < 1440; ++m)
            time.bind(QStringLiteral("t"), m).bind(QStringLiteral("s"), QTime(0, 0).addSecs(m * 60).toString(QStringLiteral("HH:mm:ss"))).exec();
        db.execute(QStringLiteral("INSERT INTO bench_n (i) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < 300000) SELECT i FROM n"));
        t.commit();
    }
    // Row i falls on day i % 100 at minute (i * 7) % 1440.
    const QString from = QStringLiteral(" FROM bench_n n JOIN bench_day d ON d.d = n.i % 100 "
                                        "JOIN bench_time t ON t.t = (n.i * 7) % 1440 WHERE n.i <= %1");
    Transaction t(db);
    db.execute(QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tarih, saat, kasiyer, garson, tutar, ind, servis, "
                              "hall_name, masa, kuver, pax) SELECT n.i, CASE n.i % 3 WHEN 0 THEN 'NAKIT' WHEN 1 THEN "
                              "'KREDI KARTI' ELSE 'KREDI' END, d.tarih, t.saat, CASE n.i % 2 WHEN 0 THEN 'Kasiyer 1' ELSE "
                              "'Çiğdem Kasiyer' END, 'Garson 1', 100 + n.i % 50, CASE WHEN n.i % 10 = 0 THEN 5 ELSE 0 END, "
                              "n.i % 4, CASE n.i % 2 WHEN 0 THEN 'SALON' ELSE 'BAHÇE' END, '1', 10, 2")
                   + from.arg(100000));
    db.execute(QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Tarih, Saat, Detay, Q_odemetipi, Borc, Alacak, AADI, "
                              "CARIHESAP_ID, ADEGIS) SELECT CASE n.i % 2 WHEN 0 THEN 'Kasiyer 1' ELSE 'Çiğdem Kasiyer' END, "
                              "d.tarih, t.saat, 'Adisyon', CASE n.i % 3 WHEN 0 THEN 'NAKIT' WHEN 1 THEN 'KREDI KARTI' ELSE "
                              "'KREDI' END, CASE WHEN n.i % 20 = 0 THEN 40 ELSE 0 END, CASE WHEN n.i % 20 = 0 THEN 0 ELSE "
                              "100 + n.i % 50 END, 'SALON', CASE WHEN n.i % 20 = 0 THEN 0 END, n.i")
                   + from.arg(100000));
    db.execute(QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, Islem, StokKodu, StokAdi, Grup, Adet, Fiyat, Tutar, "
                              "Maliyet, urun, adsno, hall_name) SELECT d.tarih, t.saat, CASE WHEN n.i % 40 = 0 THEN 'IKRAM' "
                              "ELSE 'Satış' END, 'K' || (n.i % 60), 'Ürün ' || (n.i % 60), 'Grup ' || (n.i % 8), 1 + n.i % 3, "
                              "10 + n.i % 60, (1 + n.i % 3) * (10 + n.i % 60), 4, CASE WHEN n.i % 3 = 0 THEN 0 ELSE 1 END, "
                              "n.i / 3, 'SALON'")
                   + from.arg(300000));
    db.execute(QStringLiteral("INSERT INTO Q_bugs (GUN, ZAMAN, garson, sebep, URUN_ADI, ADET, deta, total, adisyon) "
                              "SELECT d.tarih, t.saat, 'Garson 1', CASE WHEN n.i % 10 = 0 THEN 'Iade' WHEN n.i % 50 = 1 "
                              "THEN 'Adisyon Iptal' ELSE 'Ekle' END, 'Ürün ' || (n.i % 60), 1, 'not', 120, n.i")
                   + from.arg(50000));
    db.execute(QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Grup, Tarih, Saat, ads, Q_odemetipi, Borc, "
                              "Alacak, indirim) SELECT 'C' || (n.i % 200), 'Cari ' || (n.i % 200), 'Firma', d.tarih, t.saat, "
                              "n.i, 'KREDI', 150, 0, 0")
                   + from.arg(10000));
    t.commit();
    db.execute(QStringLiteral("ANALYZE"));
}

struct Measure
{
    qint64 statements = 0;
    double medianMs = 0;     // datasets, template and document
    double datasetsMs = 0;   // the datasets alone
    int characters = 0;
};

Measure measure(Database &db, const QString &templateName,
                const std::function<ReportData(Database &, const ReportRange &)> &datasets, const ReportRange &range)
{
    ReportTemplate t;
    QString error;
    if (!loadReportTemplate(test::SessionFixture::reportsDir(), templateName, &t, &error))
        qFatal("%s", qPrintable(error));
    Measure m;
    auto run = [&] {
        QString html;
        if (!renderReportHtml(t, datasets(db, range), &html, &error))
            qFatal("%s", qPrintable(error));
        const auto document = reportDocument(html);
        m.characters = document->characterCount();
    };
    const qint64 before = db.statementCount();
    run();
    m.statements = db.statementCount() - before;
    m.medianMs = bench::medianMs(5, run);
    m.datasetsMs = bench::medianMs(5, [&] { datasets(db, range); });
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::printf("Reports over 100,000 bills, 100,000 cash-book rows, 300,000 stock movements, 50,000 journal rows\n");
    const ReportRange day{kFirstDay.addDays(50), QTime(7, 0), kFirstDay.addDays(51), QTime(5, 0)};
    const ReportRange period{kFirstDay, QTime(0, 0), kFirstDay.addDays(kDays), QTime(23, 59)};
    for (Engine e : bench::engines()) {
        auto fixture = bench::fixtureFor(e);
        Database &db = fixture->db();
        QElapsedTimer filling;
        filling.start();
        fill(db);
        std::printf("%s (filled in %.1f s)\n", bench::engineName(e), filling.elapsed() / 1000.0);
        SetClock clock(QDateTime(kFirstDay.addDays(51), QTime(5, 10)));
        test::ScriptedPrompts prompts;
        Session s;
        s.data = &db;
        s.clock = &clock;
        s.prompts = &prompts;
        s.ctx.pos_ed = QStringLiteral("SALON");
        for (const auto &[label, range] : {std::pair{"one working day", day}, std::pair{"whole period", period}}) {
            const Measure ekran = measure(db, CashierReport::kEkranTemplate, &CashierReport::ekranData, range);
            const Measure kasalar =
                measure(db, cashReportKind(CashReport::Kasalar).templateName,
                        [](Database &d, const ReportRange &r) { return cashReportData(d, CashReport::Kasalar, r); }, range);
            const qint64 before = db.statementCount();
            readCashierTicketData(s, range);
            const qint64 ticket = db.statementCount() - before;
            std::printf("  %-16s Ekran: %lld statements, median %7.1f ms (datasets %7.1f ms, %d characters)\n"
                        "  %-16s Kasalar Raporu: %lld statements, median %7.1f ms (datasets %7.1f ms)\n"
                        "  %-16s day-end ticket reads: %lld statements\n",
                        label, ekran.statements, ekran.medianMs, ekran.datasetsMs, ekran.characters, "",
                        kasalar.statements, kasalar.medianMs, kasalar.datasetsMs, "", ticket);
        }
    }
    return 0;
}
