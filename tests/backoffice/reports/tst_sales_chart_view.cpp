// The charts' bars as a person reads them on a 1024x768 terminal: the
// value axis counts in whole, different steps also when there is nothing
// to show, and the names under the bars are whole, never cut to "Çorba...".
#include "backoffice/reports/sales_chart_view.h"
#include "support/kiosk_screen.h"

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QValueAxis>
#include <QtTest>

using namespace jux;

namespace {

ReportDataset groups(const QList<QPair<QString, double>> &rows)
{
    ReportDataset d(QStringLiteral("grup"), {QStringLiteral("Grup"), QStringLiteral("sayac"), QStringLiteral("tut")});
    for (const auto &[name, amount] : rows)
        d.appendRow({name, amount > 0 ? 3 : 0, amount});
    return d;
}

// The texts the chart draws, as the scene holds them (axis labels among
// them), in plain text.
QStringList drawnTexts(QChartView &view)
{
    QStringList out;
    for (QGraphicsItem *item : view.scene()->items())
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
            out << text->toPlainText();
    return out;
}

void saveShot(QChartView &view, const QString &name)
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    QVERIFY(view.grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

} // namespace

class TestSalesChartView : public QObject
{
    Q_OBJECT

private slots:
    // The value axis's labels: whole numbers, each different, whatever the
    // largest bar (none at all included).
    void valueAxisCountsInWholeSteps_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::newRow("no rows") << QList<double>{};
        QTest::newRow("only zeros") << QList<double>{0, 0};
        QTest::newRow("one of 1") << QList<double>{1};
        QTest::newRow("small counts") << QList<double>{2, 3};
        QTest::newRow("amounts") << QList<double>{245.5, 1200, 86};
    }

    void valueAxisCountsInWholeSteps()
    {
        QFETCH(QList<double>, amounts);
        QList<QPair<QString, double>> rows;
        for (double a : amounts)
            rows.append({QStringLiteral("Grup %1").arg(rows.size() + 1), a});
        QChartView view;
        view.resize(1000, 360);
        const ReportDataset d = groups(rows);
        showBars(&view, d, [&d](int r) { return d.text(r, QStringLiteral("Grup")); },
                 {{QStringLiteral("tut"), QStringLiteral("Tutar")}});
        const QList<QAbstractAxis *> axes = view.chart()->axes(Qt::Vertical);
        QCOMPARE(axes.size(), 1);
        auto *y = qobject_cast<QValueAxis *>(axes.first());
        QVERIFY(y);
        QVERIFY(y->tickCount() >= 2);
        QCOMPARE(y->min(), 0.0);
        double top = 0;
        for (double a : amounts)
            top = std::max(top, a);
        QVERIFY(y->max() >= top);
        QStringList labels;
        const double step = (y->max() - y->min()) / (y->tickCount() - 1);
        for (int i = 0; i < y->tickCount(); ++i) {
            const double value = y->min() + i * step;
            QVERIFY2(qFuzzyCompare(value + 1, std::round(value) + 1), qPrintable(QString::number(value)));
            labels << QString::asprintf(y->labelFormat().toLatin1().constData(), value);
        }
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
    }

    // The customer cards' chart runs below zero (balances in credit): its
    // axis steps are whole and distinct too, from the lowest to the highest.
    void wholeStepsAroundZero_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("nothing") << 0.0 << 0.0;
        QTest::newRow("small balances") << -1.0 << 2.0;
        QTest::newRow("accounts") << -250.0 << 1450.0;
    }

    void wholeStepsAroundZero()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QValueAxis y;
        setWholeSteps(&y, low, high);
        QVERIFY(y.min() <= low && y.max() >= high);
        QStringList labels;
        const double step = (y.max() - y.min()) / (y.tickCount() - 1);
        for (int i = 0; i < y.tickCount(); ++i) {
            const double value = y.min() + i * step;
            QVERIFY2(qFuzzyCompare(value + 1e6, std::round(value) + 1e6), qPrintable(QString::number(value)));
            labels << QString::asprintf(y.labelFormat().toLatin1().constData(), value);
        }
        QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
    }

    // Long group names under the bars of a chart as wide as on the charts
    // window: each one whole.
    void categoryNamesAreWhole_data()
    {
        QTest::addColumn<int>("groups");
        QTest::newRow("five groups") << 5;
        QTest::newRow("twelve groups") << 12;
    }

    void categoryNamesAreWhole()
    {
        QFETCH(int, groups);
        const QStringList names = {"Çorbalar", "Ana Yemekler ve Izgaralar", "Soğuk Başlangıçlar", "Tatlılar",
                                   "Sıcak İçecekler", "Alkolsüz Soğuk İçecekler", "Salatalar", "Kahvaltılıklar",
                                   "Pideler ve Lahmacunlar", "Dondurmalar", "Çocuk Menüsü", "Mezeler"};
        QList<QPair<QString, double>> rows;
        for (int i = 0; i < groups; ++i)
            rows.append({names.at(i), 100.0 * (i + 1)});
        QChartView view;
        view.resize(1000, 420);
        const ReportDataset d = ::groups(rows);
        showBars(&view, d, [&d](int r) { return d.text(r, QStringLiteral("Grup")); },
                 {{QStringLiteral("sayac"), QStringLiteral("Adet")}, {QStringLiteral("tut"), QStringLiteral("Tutar")}});
        view.show();
        QCoreApplication::processEvents();
        saveShot(view, QStringLiteral("chart_groups_%1").arg(groups));
        const QStringList drawn = drawnTexts(view);
        for (const QString &text : drawn)
            QVERIFY2(!text.endsWith(QStringLiteral("...")) && !text.endsWith(QChar(0x2026)), qPrintable(text));
        const QString all = drawn.join(u' ').simplified();
        for (int i = 0; i < groups; ++i) {
            for (const QString &word : names.at(i).split(u' '))
                QVERIFY2(all.contains(word), qPrintable(names.at(i) + QStringLiteral(" in: ") + all));
        }
    }
};

JUX_KIOSK_TEST_MAIN(TestSalesChartView)
#include "tst_sales_chart_view.moc"
