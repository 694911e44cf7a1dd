// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The cashier report and the cash reports driven through their real
// widgets offscreen, over a working day past midnight; the previews are
// taken through the report component's seam. The password pad opens the
// cashier report with the role of the code typed.
#include "backoffice/cash_desk/kasarapor_frm.h"
#include "backoffice/cash_desk/reeel_frm.h"
#include "backoffice/reports/report_range_fields.h"
#include "core/db/query.h"
#include "widgets/report_component.h"
#include "support/cash_day.h"
#include "support/printer_files.h"
#include "support/printout.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"
#include "support/windowed_start.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimeEdit>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// The cash day with the hall's bill printer as a file, and a report window
// whose previews land in `previews` as plain text.
template <class Window>
struct Fixture
{
    SessionFixture f;
    QString printer;
    Window w;
    QStringList previews;

    Fixture()
    {
        writeCashDay(f.db());
        printer = printerFile(f.dbf, QStringLiteral("adisyon.prn"));
        Query(f.db(), QStringLiteral("UPDATE Q_Admin SET which_port = :p")).bind(QStringLiteral("p"), printer).exec();
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.cash_ed = QStringLiteral("Kasiyer 1");
        f.clock.set(QDateTime(kCashDay, QTime(23, 0)));
        w.setSession(&f.s);
        w.report->previewed = [this](QTextDocument &doc) { previews << doc.toPlainText(); };
    }

    ReportRangeFields &fields() { return *w.tarihler; }
    void endAt(const QTime &t) { fields().sbitsaat->setTime(t); }
};

struct Cashier : Fixture<Treeel_frm>
{
    explicit Cashier(int tag = 11)
    {
        w.Tag = tag;
        w.show();
    }
    ~Cashier() { w.hide(); }
};

struct Cash : Fixture<Tkasarapor_frm>
{
    Cash() { w.show(); }
    ~Cash() { w.hide(); }
    void choose(const QString &radio)
    {
        auto *rb = w.findChild<QRadioButton *>(radio);
        QVERIFY2(rb, qPrintable(radio));
        QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(10, rb->height() / 2));
        QVERIFY(rb->isChecked());
    }
};

} // namespace

class TestReportWindows : public QObject
{
    Q_OBJECT

private slots:
    // An administrator gets "Ekran" and "Yazıcı", a cashier (or any other
    // tag) only "Listele" and "Kapat"; each showing starts on today 07:00 to
    // tomorrow 05:00.
    void cashierReportByRole_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("admin");
        QTest::newRow("administrator") << 11 << true;
        QTest::newRow("cashier") << 12 << false;
        QTest::newRow("no role") << 0 << false;
    }

    void cashierReportByRole()
    {
        QFETCH(int, tag);
        QFETCH(bool, admin);
        Cashier x(tag);
        QCOMPARE(x.w.windowTitle(), QStringLiteral("Kasiyer Raporu"));
        QVERIFY(x.w.btnListele->isVisible());
        QVERIFY(x.w.btnKapat->isVisible());
        QCOMPARE(x.w.btnEkran->isVisible(), admin);
        QCOMPARE(x.w.btnYazici->isVisible(), admin);
        const ReportRange r = x.fields().range();
        QCOMPARE(r.Bastar(), QDateTime(kCashDay, QTime(7, 0)));
        QCOMPARE(r.BitTar(), QDateTime(kCashNight, QTime(5, 0)));
        const QStringList problems = touchProblems(&x.w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The cashier closes the working day after midnight: opened before the
    // day's end time the report starts on the day before, so the night's
    // takings are in it without moving a date.
    void cashierReportOnTheWorkingDay_data()
    {
        QTest::addColumn<QDateTime>("opened");
        QTest::addColumn<QDate>("day");
        QTest::newRow("04:35 after midnight") << QDateTime(kCashNight, QTime(4, 35)) << kCashDay;
        QTest::newRow("a second before 05:00") << QDateTime(kCashNight, QTime(4, 59, 59)) << kCashDay;
        QTest::newRow("at midnight") << QDateTime(kCashNight, QTime(0, 0)) << kCashDay;
        QTest::newRow("05:00, a new day") << QDateTime(kCashNight, QTime(5, 0)) << kCashNight;
        QTest::newRow("late evening") << QDateTime(kCashDay, QTime(23, 0)) << kCashDay;
    }

    void cashierReportOnTheWorkingDay()
    {
        QFETCH(QDateTime, opened);
        QFETCH(QDate, day);
        Cashier x;
        x.w.hide();
        x.f.clock.set(opened);
        x.w.show();
        const ReportRange r = x.fields().range();
        QCOMPARE(r.Bastar(), QDateTime(day, QTime(7, 0)));
        QCOMPARE(r.BitTar(), QDateTime(day.addDays(1), QTime(5, 0)));
        if (day != kCashDay)
            return;
        x.w.btnListele->click();
        QCOMPARE(x.previews.size(), 1);
        QVERIFY2(x.previews.last().contains(QStringLiteral("12.12.2026 07:00:00")), qPrintable(x.previews.last()));
    }

    // "Listele" reports up to 23:59 of the end date when the end time is
    // midnight, and shows so in the field; "Ekran" stops at midnight.
    void listeleAndEkranAtMidnight()
    {
        Cashier x;
        x.endAt(QTime(0, 0));
        x.w.btnListele->click();
        QCOMPARE(x.fields().sbitsaat->time(), QTime(23, 59));
        QCOMPARE(x.w.report->loaded().name, QStringLiteral("kasiyer"));
        QCOMPARE(x.previews.size(), 1);
        QVERIFY2(x.previews.last().contains(QStringLiteral("13.12.2026 23:59:00")), qPrintable(x.previews.last()));
        // The whole end date counts: the night box's 95 and the 888 taken
        // at 05:00:01.
        QVERIFY2(x.previews.last().contains(QStringLiteral("983,00")), qPrintable(x.previews.last()));

        x.endAt(QTime(0, 0));
        x.w.btnEkran->click();
        QCOMPARE(x.fields().sbitsaat->time(), QTime(0, 0));
        QCOMPARE(x.w.report->loaded().name, QStringLiteral("112013"));
        QCOMPARE(x.previews.size(), 2);
        const QString ekran = x.previews.last();
        QVERIFY2(ekran.contains(QStringLiteral("13.12.2026 00:00:00")), qPrintable(ekran));
        QVERIFY2(ekran.contains(QStringLiteral("Gün Sonu Raporu")), qPrintable(ekran));
        // The garden's bill closed at 01:30 after midnight is past the end.
        QVERIFY2(ekran.contains(QStringLiteral("1.259,56")), qPrintable(ekran));
        QVERIFY(x.f.prompts.messages.isEmpty());
    }

    // "Yazıcı" prints the ticket once per showing and starts the Enter
    // count again; the next showing offers it again.
    void yaziciOncePerShowing()
    {
        Cashier x;
        x.f.s.ctx.enter_sayac = 3;
        x.w.btnYazici->click();
        QVERIFY2(x.f.prompts.messages.isEmpty(), qPrintable(x.f.prompts.messages.join(u'\n')));
        QVERIFY(!x.w.btnYazici->isVisible());
        QCOMPARE(x.f.s.ctx.enter_sayac, 0);
        const QStringList ticket = printoutLines(x.printer);
        QVERIFY(ticket.contains(QStringLiteral("Bas. Tarihi   : 12.12.2026   07:00:00")));
        QVERIFY(ticket.contains(QStringLiteral("Bitis Tarihi  : 13.12.2026   05:00:00")));
        x.w.hide();
        x.w.show();
        QVERIFY(x.w.btnYazici->isVisible());
    }

    // A printer that does not take the ticket is named, and "Yazıcı" stays
    // for another try.
    void yaziciPrinterFails()
    {
        Cashier x;
        const QString missing = x.f.dbf.path(QStringLiteral("yok/lp0"));
        Query(x.f.db(), QStringLiteral("UPDATE Q_Admin SET which_port = :p")).bind(QStringLiteral("p"), missing).exec();
        x.w.btnYazici->click();
        QCOMPARE(x.f.prompts.messages,
                 QStringList{QStringLiteral("Kasiyer Raporu yazdırılamadı: %1 yazıcısına ulaşılamıyor  !").arg(missing)});
        QVERIFY(x.w.btnYazici->isVisible());
    }

    // A refused range reads nothing, previews nothing and prints nothing,
    // whichever button asked.
    void refusedRangeDoesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Listele") << "btnListele";
        QTest::newRow("Ekran") << "btnEkran";
        QTest::newRow("Yazıcı") << "btnYazici";
    }

    void refusedRangeDoesNothing()
    {
        QFETCH(QString, button);
        Cashier x;
        ReportRangeFields::clearDate(x.fields().sbittar);
        x.endAt(QTime(0, 0));
        const qint64 before = x.f.db().statementCount();
        x.w.findChild<QPushButton *>(button)->click();
        QCOMPARE(x.f.prompts.messages, QStringList{QStringLiteral("Lütfen Bitiş Tarihini Boş Bırakmayınız")});
        QCOMPARE(x.f.db().statementCount(), before);
        QVERIFY(x.previews.isEmpty());
        QVERIFY(fileContents(x.printer).isEmpty());
        QCOMPARE(x.fields().sbitsaat->time(), QTime(0, 0));
    }

    // A template that is missing, or a view the database lacks, is told and
    // nothing is previewed.
    void missingTemplateOrView()
    {
        Cashier x;
        QTemporaryDir empty;
        x.f.s.devices.reportsDir = empty.path();
        x.w.btnListele->click();
        QCOMPARE(x.f.prompts.messages,
                 QStringList{QStringLiteral("Rapor şablonu bulunamadı: %1")
                                 .arg(QDir::toNativeSeparators(empty.filePath(QStringLiteral("kasiyer.html"))))});
        QVERIFY(x.previews.isEmpty());

        x.f.prompts.messages.clear();
        x.f.s.devices.reportsDir = SessionFixture::reportsDir();
        x.f.db().execute(QStringLiteral("DROP VIEW Q_Customer_tahted"));
        x.w.btnEkran->click();
        QCOMPARE(x.f.prompts.messages.size(), 1);
        QVERIFY2(x.f.prompts.messages.first().toLower().contains(QStringLiteral("q_customer_tahted")),
                 qPrintable(x.f.prompts.messages.first()));
        QVERIFY(x.previews.isEmpty());
        x.w.btnYazici->click();
        QCOMPARE(x.f.prompts.messages.size(), 2);
        QVERIFY(fileContents(x.printer).isEmpty());
        QVERIFY(x.w.btnYazici->isVisible());
    }

    // Each radio button previews its report from its own template.
    void cashReports_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("heading");
        QTest::newRow("general") << "rbGenel" << "Genel İşlemler Raporu" << "report38" << "Kapalı Faturalar";
        QTest::newRow("boxes") << "rbKasalar" << "Kasalar Raporu" << "juxreport" << "Çiğdem Kasiyer Toplamı";
        QTest::newRow("cashier by payment type") << "rbKasiyer" << "Kasiyer Raporu (Ödeme Tipine Göre)"
                                                 << "kasiyerraporu" << "NAKIT Toplamı";
        QTest::newRow("collections") << "rbTahsilat" << "KasaTahsilat Raporu" << "kasiyertahsilat" << "Cari tahsilat";
        QTest::newRow("expenses") << "rbMasraf" << "Kasa Masraf Raporu" << "kasiyermasraf" << "Fırın Ekmekçisi";
        QTest::newRow("balances") << "rbBakiye" << "Kasa Bakiye Raporu" << "kasiyerbakiye" << "Cari ödeme";
    }

    void cashReports()
    {
        QFETCH(QString, radio);
        QFETCH(QString, caption);
        QFETCH(QString, templateName);
        QFETCH(QString, heading);
        Cash x;
        QCOMPARE(x.w.windowTitle(), QStringLiteral("Kasa Raporları"));
        QCOMPARE(x.w.findChild<QRadioButton *>(radio)->text(), caption);
        QCOMPARE(x.fields().range().BitTar(), QDateTime(kCashNight, QTime(5, 59)));
        x.choose(radio);
        x.w.btnListele->click();
        QVERIFY2(x.f.prompts.messages.isEmpty(), qPrintable(x.f.prompts.messages.join(u'\n')));
        QCOMPARE(x.w.report->loaded().name, templateName);
        QCOMPARE(x.previews.size(), 1);
        QVERIFY2(x.previews.first().contains(heading), qPrintable(x.previews.first()));
        QVERIFY(x.previews.first().contains(QStringLiteral("13.12.2026 05:59:00")));
        const QStringList problems = touchProblems(&x.w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // With no report chosen "Listele" checks the range and sets the end
    // time, then shows nothing; the choice stays to the next showing while
    // the range goes back to its defaults.
    void cashReportsChoiceAndRange()
    {
        Cash x;
        x.endAt(QTime(0, 0));
        const qint64 before = x.f.db().statementCount();
        x.w.btnListele->click();
        QCOMPARE(x.fields().sbitsaat->time(), QTime(23, 59));
        QVERIFY(x.previews.isEmpty());
        QVERIFY(x.f.prompts.messages.isEmpty());
        QCOMPARE(x.f.db().statementCount(), before);

        ReportRangeFields::clearDate(x.fields().sbastar);
        x.w.btnListele->click();
        QCOMPARE(x.f.prompts.messages, QStringList{QStringLiteral("Lütfen Başlangıç Tarihini Boş Bırakmayınız")});

        x.choose(QStringLiteral("rbMasraf"));
        x.w.hide();
        x.w.show();
        QVERIFY(x.w.findChild<QRadioButton *>(QStringLiteral("rbMasraf"))->isChecked());
        QCOMPARE(x.fields().range().Bastar(), QDateTime(kCashDay, QTime(7, 0)));
        QCOMPARE(x.fields().sbitsaat->time(), QTime(5, 59));
    }

    // The password pad's cashier-report code opens the window with the
    // role of the code typed: 11 for an administrator, 12 for a cashier.
    void passwordPadOpensWithTheRole_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("tag");
        QTest::newRow("administrator 9999") << QStringList{"btnDokuz", "btnDokuz", "btnDokuz", "btnDokuz"} << 11;
        QTest::newRow("cashier 1111") << QStringList{"btnBir", "btnBir", "btnBir", "btnBir"} << 12;
    }

    void passwordPadOpensWithTheRole()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, tag);
        DbFixture db;
        WindowedStart windows(db);
        windows.start(QStringLiteral("TEST-TERMINAL"), QStringLiteral("Kasiyer 1"));
        if (QTest::currentTestFailed())
            return;
        QTimer guard;
        closeModalsAfter(guard, 15000);
        bool shown = false, printer = false, screen = false;
        int shownTag = 0;
        whenModal(QStringLiteral("sifresor_frm"), [&](QWidget *pad) {
            whenModal(QStringLiteral("reeel_frm"), [&](QWidget *report) {
                shown = true;
                shownTag = windows.forms.reeel_frm->Tag;
                printer = report->findChild<QPushButton *>(QStringLiteral("btnYazici"))->isVisible();
                screen = report->findChild<QPushButton *>(QStringLiteral("btnEkran"))->isVisible();
                press(report, {"btnKapat"});
            });
            press(pad, keys + QStringList{"btnGiris"});
        });
        windows.prompts.passwordPad(67826);
        guard.stop();
        QVERIFY(shown);
        QCOMPARE(shownTag, tag);
        QCOMPARE(windows.session.ctx.reeel_modu, tag);
        QCOMPARE(printer, tag == 11);
        QCOMPARE(screen, tag == 11);
    }

    // The main screen's own report component, which other windows load
    // their templates into, finds the templates of the session.
    void mainScreenComponent()
    {
        DbFixture db;
        WindowedStart windows(db);
        windows.start(QStringLiteral("TEST-TERMINAL"), QStringLiteral("Kasiyer 1"));
        if (QTest::currentTestFailed())
            return;
        writeCashDay(db.db());
        ReportComponent *bexo = windows.forms.anamenu_frm->bexo;
        QVERIFY(bexo);
        QCOMPARE(bexo->objectName(), QStringLiteral("bexo"));
        QString shown;
        bexo->previewed = [&](QTextDocument &doc) { shown = doc.toPlainText(); };
        QVERIFY(bexo->LoadFromFile(QStringLiteral("juxreport")));
        QVERIFY(bexo->ShowReport(cashReportData(db.db(), CashReport::Kasalar, cashDayRange())));
        QVERIFY2(shown.contains(QStringLiteral("Çiğdem Kasiyer Toplamı")), qPrintable(shown));
    }
};

QTEST_MAIN(TestReportWindows)
#include "tst_report_windows.moc"
