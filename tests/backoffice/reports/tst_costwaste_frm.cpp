// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The charts window driven through its real widgets offscreen: four pages,
// empty range fields that query nothing, the rows of a range in the grid
// and in the chart, the averages read once until the window is shown
// again.
#include "backoffice/reports/costwaste_frm.h"
#include "backoffice/reports/dataset_model.h"
#include "backoffice/reports/report_range_fields.h"
#include "backoffice/reports/sales_day.h"
#include "widgets/data_grid.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

struct Window
{
    SessionFixture f;
    Tcostwaste_frm w;

    Window()
    {
        writeSalesDays(f.db());
        w.setSession(&f.s);
        w.show();
    }
    ~Window() { w.hide(); }
};

// What a chart shows: its groups, then each bar set as "caption: values".
QStringList chartOf(QChartView *view)
{
    QStringList out;
    const QList<QAbstractSeries *> series = view->chart()->series();
    if (series.isEmpty())
        return out;
    auto *bars = qobject_cast<QBarSeries *>(series.first());
    if (!bars)
        return {QStringLiteral("<not bars>")};
    const QList<QAbstractAxis *> axes = view->chart()->axes(Qt::Horizontal);
    if (auto *x = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.first()))
        out << x->categories().join(u',').replace(QStringLiteral("<br>"), QStringLiteral(" ")); // a word a line
    for (QBarSet *set : bars->barSets()) {
        QStringList values;
        for (int i = 0; i < set->count(); ++i)
            values << QString::number(set->at(i));
        out << set->label() + QStringLiteral(": ") + values.join(u',');
    }
    return out;
}

QStringList gridColumn(DataGrid *grid, const QString &field)
{
    QStringList out;
    for (int r = 0; r < grid->rows(); ++r)
        out << grid->value(r, field).toString();
    return out;
}

} // namespace

class TestCostwasteFrm : public QObject
{
    Q_OBJECT

private slots:
    // Four pages; the range fields start on the clock's day (never on an
    // empty field that an arrow would turn into 02.01.1900), and "Sorgula"
    // with a date emptied says which one, as every report window does, and
    // asks the database nothing.
    void pagesAndEmptyFields()
    {
        Window x;
        QCOMPARE(x.w.windowTitle(), QStringLiteral("Grafikler"));
        QStringList pages;
        for (int i = 0; i < x.w.sayfalar->count(); ++i)
            pages << x.w.sayfalar->tabText(i);
        QCOMPARE(pages, (QStringList{"Ürün Grupları", "Ürünler", "Ödeme Tipleri", "Ay Ortalamaları"}));
        const QDate today = x.f.clock.now().date();
        for (ChartPage *p : {&x.w.urunGruplari, &x.w.urunler, &x.w.odemeTipleri}) {
            QCOMPARE(fieldDate(p->bas), today);
            QCOMPARE(fieldDate(p->bit), today);
            x.f.prompts.messages.clear();
            ReportRangeFields::clearDate(p->bas);
            p->sorgula->click();
            QCOMPARE(x.f.prompts.messages, QStringList{"Lütfen Başlangıç Tarihini Boş Bırakmayınız"});
            p->bas->setDate(QDate(2026, 12, 12));
            ReportRangeFields::clearDate(p->bit);
            p->sorgula->click();
            QCOMPARE(x.f.prompts.messages.last(), QStringLiteral("Lütfen Bitiş Tarihini Boş Bırakmayınız"));
            p->bit->setDate(QDate(2026, 12, 11));
            p->sorgula->click();
            QCOMPARE(x.f.prompts.messages.last(), QStringLiteral("Başlangıç Tarihi Bitiş Tarihinden Önce Olamaz"));
            QCOMPARE(p->grid->rows(), 0);
            QVERIFY(chartOf(p->chart).isEmpty());
        }
        // A second showing keeps what was chosen.
        x.w.hide();
        x.w.show();
        QCOMPARE(fieldDate(x.w.urunler.bit), QDate(2026, 12, 11));
    }

    // One day on each page: the grid's rows and the chart's bars are the
    // same rows; the fields keep their dates for the next query.
    void oneDayPerPage()
    {
        Window x;
        const QDate day(2026, 12, 12);
        struct Expected
        {
            ChartPage *page;
            QString field;
            QStringList labels;
            QStringList chart;
        };
        const QList<Expected> pages{
            {&x.w.urunGruplari, "grup", {"Çorbalar", "Izgaralar", "İçecekler"},
             {"Çorbalar,Izgaralar,İçecekler", "Adet: 2,1,1", "Tutar: 180,260,75"}},
            {&x.w.urunler, "stokadi", {"Adana Kebap", "Ayran", "Ezogelin Çorbası", "Mercimek Çorbası"},
             {"Adana Kebap,Ayran,Ezogelin Çorbası,Mercimek Çorbası", "Adet: 1,1,1,1", "Tutar: 260,75,60,120"}},
            {&x.w.odemeTipleri, "islem", {"IKRAM", "KREDI KARTI", "NAKIT"},
             {"IKRAM,KREDI KARTI,NAKIT", "Tutar: 0,340,360"}},
        };
        for (const Expected &e : pages) {
            x.w.sayfalar->setCurrentWidget(e.page->page);
            e.page->bas->setDate(day);
            e.page->bit->setDate(day);
            QTest::mouseClick(e.page->sorgula, Qt::LeftButton);
            QCOMPARE(gridColumn(e.page->grid, e.field), e.labels);
            QCOMPARE(chartOf(e.page->chart), e.chart);
        }
        // A wider range on the first page, the others untouched.
        x.w.urunGruplari.bit->setDate(day.addDays(1));
        x.w.urunGruplari.sorgula->click();
        QCOMPARE(gridColumn(x.w.urunGruplari.grid, "tut"), (QStringList{"240", "260", "75"}));
        QCOMPARE(fieldDate(x.w.urunler.bit), day);
        QVERIFY(x.f.prompts.messages.isEmpty());
    }

    // The averages are read at the first "Sorgula"; a later one shows the
    // same rows until the window has been closed and shown again.
    void averagesReadOncePerShowing()
    {
        Window x;
        x.w.sayfalar->setCurrentWidget(x.w.ayOrtalamalari);
        x.w.btnSorgulaAy->click();
        QCOMPARE(gridColumn(x.w.AY, "gun"), (QStringList{"11", "12"}));
        QCOMPARE(x.w.GUN->rows(), 3);
        QCOMPARE(chartOf(x.w.ayGrafik), (QStringList{"11.2026,12.2026", "Ortalama Adisyon: 400,150"}));

        // A bill of January comes in.
        addRegisterRow(x.f.db(), 9, QStringLiteral("NAKIT"), at(2, 1, 12), 80);
        x.w.btnSorgulaAy->click();
        QCOMPARE(x.w.AY->rows(), 2);

        x.w.hide();
        x.w.show();
        QCOMPARE(x.w.AY->rows(), 2);
        x.w.btnSorgulaAy->click();
        QCOMPARE(gridColumn(x.w.AY, "gun"), (QStringList{"1", "11", "12"}));
        QCOMPARE(x.w.GUN->rows(), 4);
    }

    // Fingertip buttons with their captions whole on every page; the
    // window covers whatever screen it is on (the screens test measures
    // that on the terminals' screens).
    void fingertipButtons()
    {
        Window x;
        for (int i = 0; i < x.w.sayfalar->count(); ++i) {
            x.w.sayfalar->setCurrentIndex(i);
            QStringList problems = touchProblems(&x.w);
            problems.removeIf([](const QString &p) { return p.startsWith(QStringLiteral("costwaste_frm is ")); });
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        }
    }
};

QTEST_MAIN(TestCostwasteFrm)
#include "tst_costwaste_frm.moc"
