// The pieces around a grid, offscreen over rows in memory: the filter row
// and its clear button, the footer's sums and counts, the group totals, the
// detail level and the navigator over a grid that only shows.
#include "widgets/data_grid.h"
#include "widgets/grid_filter_model.h"
#include "widgets/grid_filter_row.h"
#include "widgets/grid_footer.h"
#include "widgets/grid_group_totals.h"
#include "widgets/grid_model.h"
#include "widgets/grid_panel.h"
#include "startup/ini_lang.h"
#include "widgets/touch_button.h"
#include "rows_in_memory.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>
#include <QVBoxLayout>

using namespace jux;

namespace {

// A day of the journal, as rows in memory whose header names the fields.
QStandardItemModel *journal(QObject *parent)
{
    const QList<QVariantList> rows = {
        {"Yönetici", "SALON", "Iade", "Adana Kebap", 1.0, 260.0},
        {"Kasiyer 1", "SALON", "Ikram", "Ayran", 2.0, 50.0},
        {"IŞIK", "TERAS", "Iade", "İskender", 1.5, 300.0},
        {"Kasiyer 1", "TERAS", "Iade", "", 3.0, 25.5},
    };
    return jux::test::rowsInMemory({"garson", "hall_name", "sebep", "URUN_ADI", "ADET", "total"}, rows, parent);
}

QList<GridColumn> journalColumns()
{
    return {GridColumn::text("garson", "Garson"),
            GridColumn::text("hall_name", "Salon"),
            GridColumn::text("sebep", "Not"),
            GridColumn::text("URUN_ADI", "Ürün Adı").count(),
            GridColumn::number("ADET", "F/Değiş/Adet", "#,##0.##").sum(),
            GridColumn::number("total", "Toplam").sum().at(1)};
}

struct Shown
{
    Shown()
    {
        window.resize(1000, 500);
        panel = new GridPanel(QStringLiteral("grid"), &window);
        grid = panel->grid();
        grid->setColumns(journalColumns());
        grid->setSource(journal(grid));
        panel->showFilterRow();
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QStringList column(const QString &field) const
    {
        QStringList out;
        for (int r = 0; r < grid->rows(); ++r)
            out << grid->value(r, field).toString();
        return out;
    }
    QLineEdit *filter(const QString &field) const { return panel->filterRow()->edit(grid->columnOf(field)); }
    QString footer(const QString &field) const { return panel->footer()->text(grid->columnOf(field)); }

    QWidget window;
    GridPanel *panel = nullptr;
    DataGrid *grid = nullptr;
};

} // namespace

class TestGridWidgets : public QObject
{
    Q_OBJECT

private slots:
    // What is typed over a column keeps the rows whose text holds it,
    // letters compared by the Turkish rules; several filters narrow
    // together; the clear button shows every row again.
    void filterRow_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("waiters");
        QTest::newRow("part of a word") << "URUN_ADI" << "keba" << QStringList{"Yönetici"};
        QTest::newRow("dotted capital I") << "URUN_ADI" << "iskender" << QStringList{"IŞIK"};
        QTest::newRow("dotless small i") << "garson" << "ışık" << QStringList{"IŞIK"};
        // Texts stored without their Turkish letters ("Iade" for "İade")
        // are found as people type them.
        QTest::newRow("dotted for dotless") << "sebep" << "iade" << QStringList{"Yönetici", "IŞIK", "Kasiyer 1"};
        QTest::newRow("plain letters") << "sebep" << "ikram" << QStringList{"Kasiyer 1"};
        QTest::newRow("no match") << "sebep" << "Zayi" << QStringList{};
        QTest::newRow("a number as shown") << "ADET" << "1,5" << QStringList{"IŞIK"};
    }
    void filterRow()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, waiters);
        Shown x;
        // Typed as a touch keyboard types, Turkish letters included.
        x.filter(field)->insert(typed);
        QCOMPARE(x.column(QStringLiteral("garson")), waiters);
        QVERIFY(x.grid->shownModel()->isFiltered());
        QTest::mouseClick(x.panel->filterRow()->clearButton(), Qt::LeftButton);
        QCOMPARE(x.grid->rows(), 4);
        QVERIFY(x.filter(field)->text().isEmpty());
    }

    void filtersNarrowTogether()
    {
        Shown x;
        x.filter(QStringLiteral("sebep"))->insert(QStringLiteral("iade"));
        x.filter(QStringLiteral("hall_name"))->insert(QStringLiteral("ter"));
        QCOMPARE(x.column(QStringLiteral("garson")), (QStringList{"IŞIK", "Kasiyer 1"}));
        // Read again, the rows keep their filter.
        x.grid->setSource(journal(x.grid));
        QCOMPARE(x.grid->rows(), 2);
        QCOMPARE(x.filter(QStringLiteral("sebep"))->text(), QStringLiteral("iade"));
    }

    // The footer sums and counts the rows shown, follows the filter, and
    // stands under its column.
    void footerFollowsTheRows()
    {
        Shown x;
        QCOMPARE(x.footer(QStringLiteral("ADET")), QStringLiteral("7,5"));
        // A count leaves out the rows without a value.
        QCOMPARE(x.footer(QStringLiteral("URUN_ADI")), QStringLiteral("3"));
        QCOMPARE(x.footer(QStringLiteral("garson")), QString());
        QCOMPARE(gridColumnSum(*x.grid, x.grid->columnOf(QStringLiteral("total"))), 635.5);
        x.filter(QStringLiteral("hall_name"))->insert(QStringLiteral("SALON"));
        QCOMPARE(x.footer(QStringLiteral("ADET")), QStringLiteral("3"));
        QCOMPARE(x.footer(QStringLiteral("URUN_ADI")), QStringLiteral("2"));

        const int c = x.grid->columnOf(QStringLiteral("ADET"));
        auto *sum = x.panel->footer()->findChild<QLabel *>(QStringLiteral("outgridSum%1").arg(c));
        QVERIFY(sum);
        const QPoint columnLeft = x.grid->viewport()->mapTo(&x.window, QPoint(x.grid->columnViewportPosition(c), 0));
        QCOMPARE(sum->mapTo(&x.window, QPoint(0, 0)).x(), columnLeft.x());
        QCOMPARE(sum->width(), x.grid->columnWidth(c));
        x.grid->setColumnWidth(c, 150);
        QCOMPARE(sum->width(), 150);
        QCOMPARE(x.panel->filterRow()->edit(c)->width(), 150);
    }

    // Fewer columns at the first level, more at the next; the footer and
    // the filter row hide with their columns.
    void detailLevel()
    {
        Shown x;
        const int total = x.grid->columnOf(QStringLiteral("total"));
        QVERIFY(x.grid->isColumnHidden(total));
        QVERIFY(!x.panel->footer()->findChild<QLabel *>(QStringLiteral("outgridSum%1").arg(total))->isVisible());
        QVERIFY(!x.panel->filterRow()->edit(total)->isVisible());
        x.grid->setDetailLevel(1);
        QVERIFY(!x.grid->isColumnHidden(total));
        QTRY_VERIFY(x.panel->filterRow()->edit(total)->isVisible());
        QCOMPARE(x.footer(QStringLiteral("total")), QStringLiteral("635,50"));
        // Rows read again keep the level.
        x.grid->setSource(journal(x.grid));
        QVERIFY(!x.grid->isColumnHidden(total));
    }

    // Totals per group of the rows shown, in the order the groups first
    // appear, following the filter.
    void groupTotals()
    {
        Shown x;
        auto *model = new GroupTotalsModel(x.grid, {QStringLiteral("hall_name"), QStringLiteral("sebep")},
                                           {QStringLiteral("ADET"), QStringLiteral("total")}, &x.window);
        GroupTotalsModel &totals = *model;
        QCOMPARE(totals.rowCount(), 3);
        QCOMPARE(totals.headerData(2, Qt::Horizontal).toString(), GroupTotalsModel::kCountField);
        QCOMPARE(totals.total({"TERAS", "Iade"}, GroupTotalsModel::kCountField).toInt(), 2);
        QCOMPARE(totals.total({"TERAS", "Iade"}, QStringLiteral("total")).toDouble(), 325.5);
        QCOMPARE(totals.total({"SALON", "Ikram"}, QStringLiteral("ADET")).toDouble(), 2.0);
        QCOMPARE(totals.data(totals.index(0, 0)).toString(), QStringLiteral("SALON"));
        x.filter(QStringLiteral("garson"))->insert(QStringLiteral("kasiyer"));
        QCOMPARE(totals.rowCount(), 2);
        QCOMPARE(totals.total({"TERAS", "Iade"}, QStringLiteral("total")).toDouble(), 25.5);

        // Shown in a grid of its own through columns, like any rows.
        DataGrid summary(QStringLiteral("summary"), &x.window);
        summary.setColumns({GridColumn::text("hall_name", "Salon"), GridColumn::number("sayac", "Adet", "0"),
                            GridColumn::number("total", "Toplam")});
        summary.setSource(model);
        QCOMPARE(summary.model()->data(summary.cell(1, QStringLiteral("total"))).toString(), QStringLiteral("25,50"));
        QCOMPARE(summary.model()->data(summary.cell(1, QStringLiteral("sayac"))).toString(), QStringLiteral("1"));
    }

    // The language template offers a grid's captions and its buttons' texts,
    // not the sums, counts and filters the program writes itself.
    void languageTemplate()
    {
        Shown x;
        x.window.setObjectName(QStringLiteral("pencere"));
        x.panel->showNavigator(GridNavigator::Moves);
        x.filter(QStringLiteral("sebep"))->insert(QStringLiteral("iade"));
        const LangIni ini = LangTemplate({&x.window});
        const QStringList keys = ini.keys(QStringLiteral("pencere"));
        QCOMPARE(ini.value(QStringLiteral("pencere"), QStringLiteral("pencere.grid.Items[3]")), QStringLiteral("Ürün Adı"));
        QCOMPARE(ini.value(QStringLiteral("pencere"), QStringLiteral("pencere.nbNext.Caption")), QStringLiteral("Sonraki"));
        for (const QString &key : keys)
            QVERIFY2(!key.contains(QLatin1String(".out")) && !ini.value(QStringLiteral("pencere"), key).contains(u','),
                     qPrintable(key));
    }

    // A grid that only shows rows takes the moving buttons, which move the
    // current row; the sideways scroll moves the footer and filter row too.
    void readOnlyNavigator()
    {
        Shown x;
        x.panel->showNavigator(GridNavigator::Moves);
        GridNavigator *nav = x.panel->navigator();
        QVERIFY(!nav->button(GridNavigator::Insert));
        x.grid->setCurrentRow(0);
        QTest::mouseClick(nav->button(GridNavigator::Next), Qt::LeftButton);
        QCOMPARE(x.grid->currentRow(), 1);
        QCOMPARE(nav->info(), QStringLiteral("Kayıt 2 / 4"));
        QTest::mouseClick(nav->button(GridNavigator::Last), Qt::LeftButton);
        QCOMPARE(x.grid->currentValue(QStringLiteral("garson")).toString(), QStringLiteral("Kasiyer 1"));
        QVERIFY(!nav->button(GridNavigator::Next)->isEnabled());
        QVERIFY(!x.grid->isEditing());

        x.grid->setColumnWidth(x.grid->columnOf(QStringLiteral("sebep")), 900);
        QTRY_VERIFY(x.grid->horizontalScrollBar()->maximum() > 0);
        const int c = x.grid->columnOf(QStringLiteral("hall_name"));
        QLineEdit *edit = x.panel->filterRow()->edit(c);
        const int before = edit->x();
        x.grid->horizontalScrollBar()->setValue(30);
        QCOMPARE(edit->x(), before - 30);
    }
};

QTEST_MAIN(TestGridWidgets)
#include "tst_grid_widgets.moc"
