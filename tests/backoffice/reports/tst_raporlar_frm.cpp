// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The reports window driven through its real widgets offscreen over the
// sales day; the previews are taken through the report component's seam.
#include "backoffice/reports/raporlar_frm.h"
#include "backoffice/reports/report_range_fields.h"
#include "widgets/report_component.h"
#include "support/sales_day.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimeEdit>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

struct Reports
{
    SessionFixture f;
    Traporlar_frm w;
    QStringList previews;

    Reports()
    {
        writeSalesDay(f.db());
        f.clock.set(QDateTime(kCashDay, QTime(23, 0)));
        w.setSession(&f.s);
        w.report->previewed = [this](QTextDocument &doc) { previews << doc.toPlainText(); };
        w.show();
    }
    ~Reports() { w.hide(); }

    ReportRangeFields &fields() { return *w.tarihler; }

    void choose(const QString &caption)
    {
        for (QRadioButton *rb : w.raporlar) {
            if (rb->text() == caption) {
                QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(10, rb->height() / 2));
                QVERIFY(rb->isChecked());
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no radio button ") + caption));
    }
};

} // namespace

class TestRaporlarFrm : public QObject
{
    Q_OBJECT

private slots:
    // One page "Satış Raporları" with a radio button per report, none
    // chosen; the range starts today 07:00:00 and ends tomorrow 05:59:00;
    // every button is a fingertip high and its caption whole on 1024x768.
    void layout()
    {
        Reports x;
        QCOMPARE(x.w.windowTitle(), QStringLiteral("Raporlar"));
        auto *pages = x.w.findChild<QTabWidget *>();
        QVERIFY(pages);
        QCOMPARE(pages->count(), 1);
        QCOMPARE(pages->tabText(0), QStringLiteral("Satış Raporları"));
        QCOMPARE(x.w.raporlar.size(), salesReports().size());
        for (QRadioButton *rb : x.w.raporlar)
            QVERIFY2(!rb->isChecked(), qPrintable(rb->text()));
        QCOMPARE(x.fields().range().Bastar(), QDateTime(kCashDay, QTime(7, 0)));
        QCOMPARE(x.fields().range().BitTar(), QDateTime(kCashNight, QTime(5, 59)));
        QVERIFY(x.w.width() <= 1024 && x.w.height() <= 768);
        const QStringList problems = touchProblems(&x.w);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // "Listele" previews the chosen report from its template; a midnight
    // end time becomes 23:59:00, shown in the field and in the period.
    void listele_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("by the range's times") << "Kasiyer Adisyon Raporu" << "kasiyersade" << "13.12.2026 23:59:00";
        // The night's ayran sold at 05:00:01 counts; the times are not used.
        QTest::newRow("by dates") << "Satışa Göre Fiyat Ortalamaları" << "report5" << "225,00";
        QTest::newRow("no range") << "Açık Masalar" << "acikmasalar" << "145,50";
    }

    void listele()
    {
        QFETCH(QString, caption);
        QFETCH(QString, templateName);
        QFETCH(QString, shown);
        Reports x;
        x.fields().sbitsaat->setTime(QTime(0, 0));
        x.choose(caption);
        x.w.btnListele->click();
        QVERIFY2(x.f.prompts.messages.isEmpty(), qPrintable(x.f.prompts.messages.join(u'\n')));
        QCOMPARE(x.fields().sbitsaat->time(), QTime(23, 59));
        QCOMPARE(x.w.report->loaded().name, templateName);
        QCOMPARE(x.previews.size(), 1);
        QVERIFY2(x.previews.first().startsWith(caption), qPrintable(x.previews.first()));
        QVERIFY2(x.previews.first().contains(shown), qPrintable(x.previews.first()));
    }

    // Nothing chosen: the range is checked and nothing read; a refused range
    // is told; the choice stays to the next showing, the range does not.
    void choiceAndRange()
    {
        Reports x;
        const qint64 before = x.f.db().statementCount();
        x.w.btnListele->click();
        QVERIFY(x.previews.isEmpty());
        QVERIFY(x.f.prompts.messages.isEmpty());
        QCOMPARE(x.f.db().statementCount(), before);

        x.choose(QStringLiteral("Indirim Raporu"));
        x.fields().sbittar->setDate(kCashDay.addDays(-1));
        x.w.btnListele->click();
        QCOMPARE(x.f.prompts.messages, QStringList{QStringLiteral("Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz")});
        QVERIFY(x.previews.isEmpty());

        x.w.hide();
        x.w.show();
        QVERIFY(x.w.findChild<QRadioButton *>(QStringLiteral("rbindrapor"))->isChecked());
        QCOMPARE(x.fields().range().BitTar(), QDateTime(kCashNight, QTime(5, 59)));
        x.w.btnListele->click();
        QCOMPARE(x.previews.size(), 1);
        // Up to 05:59:00: the bill closed at 05:00:01 is in.
        QVERIFY2(x.previews.first().contains(QStringLiteral("Genel Toplam (4 kayıt)\n1.803,50\n55,00")),
                 qPrintable(x.previews.first()));
    }

    // A missing template or view is told with its name and nothing is
    // previewed.
    void missingTemplateOrView()
    {
        Reports x;
        x.choose(QStringLiteral("Kuver Raporu"));
        x.f.db().execute(QStringLiteral("DROP VIEW Q_kuver"));
        x.w.btnListele->click();
        QCOMPARE(x.f.prompts.messages.size(), 1);
        QVERIFY2(x.f.prompts.messages.first().toLower().contains(QStringLiteral("q_kuver")),
                 qPrintable(x.f.prompts.messages.first()));

        QTemporaryDir empty;
        x.f.s.devices.reportsDir = empty.path();
        x.choose(QStringLiteral("iadeler"));
        x.w.btnListele->click();
        QCOMPARE(x.f.prompts.messages.size(), 2);
        QVERIFY2(x.f.prompts.messages.last().contains(QStringLiteral("iadeler.html")),
                 qPrintable(x.f.prompts.messages.last()));
        QVERIFY(x.previews.isEmpty());
    }
};

QTEST_MAIN(TestRaporlarFrm)
#include "tst_raporlar_frm.moc"
