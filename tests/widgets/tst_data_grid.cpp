// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// An editable grid driven through its real editors, tick boxes and
// navigator: what is typed reaches both engines in the form they store, a
// refused post keeps the row in edit, leaving a row saves it.
#include "core/db/query.h"
#include "domain/listed_row.h"
#include "core/text/formats.h"
#include "widgets/bound_query_model.h"
#include "widgets/bound_table_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_filter_model.h"
#include "widgets/grid_footer.h"
#include "widgets/grid_group_totals.h"
#include "widgets/grid_lookup.h"
#include "widgets/grid_model.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "support/bill_data.h"
#include "support/data_grid_edit.h"
#include "support/db_fixture.h"
#include "support/grid_edit.h"
#include "support/row_texts.h"
#include "support/scripted_prompts.h"
#include "support/window_checks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// A window holding one editable grid with the whole navigator.
struct Editor
{
    explicit Editor(const QString &table, const QList<GridColumn> &columns, const QString &order = {})
    {
        window.setObjectName(QStringLiteral("window"));
        panel = new GridPanel(QStringLiteral("grid"), &window);
        grid = panel->grid();
        grid->setColumns(columns);
        auto *rows = new BoundTableModel(db.db(), table);
        rows->setOrder(order);
        grid->setSource(rows);
        grid->setPrompts(&prompts);
        panel->showNavigator(GridNavigator::All);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        window.resize(1000, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->reload();
    }

    // Opens the editor of a cell and types into it; Enter gives the text.
    void type(int row, const QString &field, const QString &text) { typeIntoGrid(grid, row, field, text); }
    // The open editor; closed ones wait hidden for their deletion.
    template <typename Widget>
    Widget *editorOf()
    {
        return openGridEditor<Widget>(grid);
    }
    void press(const char *button)
    {
        auto *b = window.findChild<QAbstractButton *>(QString::fromLatin1(button));
        QVERIFY2(b && b->isEnabled(), button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QList<QStringList> stored(const QString &sql, const QStringList &columns) { return rowsOf(db.db(), sql, columns); }
    QStringList shown(const QString &field) { return gridTexts(grid, field); }

    DbFixture db;
    ScriptedPrompts prompts;
    QWidget window;
    GridPanel *panel = nullptr;
    DataGrid *grid = nullptr;
};

QList<GridColumn> rateColumns()
{
    return {GridColumn::date("kurdate", "Tarih").editing(), GridColumn::text("kisa", "Döviz Adı").editing(),
            GridColumn::number("tlal", "Alış Fiyatı", "#,##0.####").editing(),
            GridColumn::number("tlsat", "Satış Fiyatı", "#,##0.####").editing()};
}

QList<GridColumn> typeColumns()
{
    return {GridColumn::text("odemetipi", "Odeme Tipi Pos").editing(),
            GridColumn::text("ask_pwd", "Kasa Kodu")
                .editing()
                .choices(GridLookup::fixed({QStringLiteral("PAYMENT_CASH_TL"), QStringLiteral("PAYMENT_CARD")})),
            GridColumn::number("SIRA", "Sıra", "0").editing(), GridColumn::flag("FIS", "Fiş").editing(),
            GridColumn::flag("POS", "Pos").editing()};
}

} // namespace

class TestDataGrid : public QObject
{
    Q_OBJECT

private slots:
    // A rate typed into the new-row line: the code held to its column's ten
    // characters, the rates as numbers, the date as a date; PostgreSQL takes
    // what SQLite takes.
    void newRateTypedIn()
    {
        Editor x(QStringLiteral("kur"), rateColumns(), QStringLiteral("kurdate, auto_no"));
        x.grid->setNewRowLine(QStringLiteral("Ekle"));
        QCOMPARE(x.grid->model()->data(x.grid->model()->index(0, 0)).toString(), QStringLiteral("Ekle"));
        x.type(-1, QStringLiteral("kisa"), QStringLiteral("EURO-DOLAR-X"));
        QCOMPARE(x.grid->rows(), 1);
        QVERIFY(x.grid->isEditing());
        QTRY_COMPARE(x.grid->currentRow(), 0);
        x.type(0, QStringLiteral("tlsat"), QStringLiteral("38,125"));
        x.type(0, QStringLiteral("tlal"), QStringLiteral("37.5"));
        x.press("nbPost");
        QVERIFY(x.prompts.taskDialogs.isEmpty());
        QVERIFY(!x.grid->isEditing());
        QCOMPARE(x.stored(QStringLiteral("SELECT * FROM kur"), {"kisa", "tlsat", "tlal"}),
                 (QList<QStringList>{{"kisa=EURO-DOLAR", "tlsat=38.125", "tlal=37.5"}}));
        if (x.db.engine() == Engine::Sqlite)
            QCOMPARE(x.stored(QStringLiteral("SELECT typeof(tlsat) AS t FROM kur"), {"t"}),
                     QList<QStringList>{{"t=real"}});
        QCOMPARE(x.shown(QStringLiteral("tlsat")), QStringList{"38,125"});
    }

    // A date picked in its editor is stored as the date.
    void datePicked()
    {
        Editor x(QStringLiteral("kur"), rateColumns());
        Query(x.db.db(), QStringLiteral("INSERT INTO kur (kisa, tlsat) VALUES ('USD', 35)")).exec();
        x.grid->reload();
        const QModelIndex at = x.grid->cell(0, QStringLiteral("kurdate"));
        x.grid->setCurrentIndex(at);
        x.grid->edit(at);
        auto *date = x.editorOf<QDateEdit>();
        QVERIFY(date);
        date->setDate(QDate(2026, 12, 12));
        QTest::keyClick(date, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(x.grid->post());
        QCOMPARE(countOf(x.db.db(), QStringLiteral("SELECT count(*) AS n FROM kur WHERE kurdate >= '2026-12-12' "
                                                   "AND kurdate < '2026-12-13'")),
                 1);
        QCOMPARE(x.shown(QStringLiteral("kurdate")), QStringList{"12.12.2026"});
    }

    // A touch anywhere in a flag's cell ticks it; the flag is stored as 1,
    // and a second touch clears it to 0.
    void tickBoxByTouch()
    {
        Editor x(QStringLiteral("Q_Odemetipi"), typeColumns());
        const QModelIndex fis = x.grid->cell(1, QStringLiteral("FIS"));
        x.grid->setCurrentIndex(fis);
        const QPoint right = x.grid->visualRect(fis).topRight() + QPoint(-3, 10);
        QTest::mouseClick(x.grid->viewport(), Qt::LeftButton, {}, right);
        QVERIFY(x.grid->isEditing());
        x.press("nbPost");
        QCOMPARE(x.stored(QStringLiteral("SELECT FIS FROM Q_Odemetipi WHERE odemetipi = 'KREDI KARTI'"), {"FIS"}),
                 QList<QStringList>{{"FIS=1"}});
        if (x.db.engine() == Engine::Sqlite)
            QCOMPARE(countOf(x.db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Odemetipi WHERE typeof(FIS) <> 'integer'")),
                     0);
        QTest::mouseClick(x.grid->viewport(), Qt::LeftButton, {}, x.grid->visualRect(x.grid->cell(1, "FIS")).center());
        QVERIFY(x.grid->post());
        QCOMPARE(x.stored(QStringLiteral("SELECT FIS FROM Q_Odemetipi WHERE odemetipi = 'KREDI KARTI'"), {"FIS"}),
                 QList<QStringList>{{"FIS=0"}});
    }

    // A drop-down column offers its list and saves the choice picked.
    void choicePicked()
    {
        Editor x(QStringLiteral("Q_Odemetipi"), typeColumns());
        const QModelIndex at = x.grid->cell(0, QStringLiteral("ask_pwd"));
        x.grid->setCurrentIndex(at);
        x.grid->edit(at);
        auto *list = x.editorOf<QComboBox>();
        QVERIFY(list);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentText(), QStringLiteral("PAYMENT_CASH_TL"));
        list->hidePopup();
        list->setCurrentIndex(1);
        emit list->activated(1);
        QVERIFY(x.grid->post());
        QCOMPARE(x.stored(QStringLiteral("SELECT ask_pwd FROM Q_Odemetipi WHERE odemetipi = 'NAKIT'"), {"ask_pwd"}),
                 QList<QStringList>{{"ask_pwd=PAYMENT_CARD"}});
    }

    // Posts the database refuses: the person reads its own words, the row
    // keeps what was typed and stays in edit until corrected or cancelled.
    void refusedPostStaysInEdit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("name taken") << QStringLiteral("odemetipi") << QStringLiteral("NAKIT");
    }
    void refusedPostStaysInEdit()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        Editor x(QStringLiteral("Q_Odemetipi"), typeColumns());
        x.type(1, field, typed);
        x.press("nbPost");
        QCOMPARE(x.prompts.taskDialogs.size(), 1);
        QCOMPARE(x.prompts.taskDialogs.first().instruction, QStringLiteral("Kayıt yapılamadı"));
        QVERIFY(!x.prompts.taskDialogs.first().content.isEmpty());
        QVERIFY(x.grid->isEditing());
        QCOMPARE(x.grid->currentRow(), 1);
        QCOMPARE(x.grid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("\u270E"));
        if (field == QLatin1String("odemetipi"))
            QCOMPARE(x.shown(field).at(1), typed);
        // Corrected, it goes through.
        x.type(1, field, field == QLatin1String("SIRA") ? QStringLiteral("4") : QStringLiteral("KART"));
        x.press("nbPost");
        QCOMPARE(x.prompts.taskDialogs.size(), 1);
        QVERIFY(!x.grid->isEditing());
        QCOMPARE(countOf(x.db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Odemetipi")), 3);
    }

    // A number the checker refuses is told in its words as it is typed and
    // never reaches the row: the row keeps what it had and is not in edit.
    void typedNumberRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("no number") << QStringLiteral("bir");
        // SQLite would keep the fraction in its column of whole numbers.
        QTest::newRow("not whole") << QStringLiteral("2,5");
        QTest::newRow("negative") << QStringLiteral("-1");
        QTest::newRow("inf") << QStringLiteral("inf");
        QTest::newRow("16 digits") << QStringLiteral("1234567890123456");
        QTest::newRow("thousands and comma") << QStringLiteral("1.234,50");
    }
    void typedNumberRefused()
    {
        QFETCH(QString, typed);
        Editor x(QStringLiteral("Q_Odemetipi"), typeColumns());
        const auto before = x.stored(QStringLiteral("SELECT * FROM Q_Odemetipi ORDER BY auto_no"), {"odemetipi", "SIRA"});
        x.type(1, QStringLiteral("SIRA"), typed);
        QCOMPARE(x.prompts.messages.size(), 1);
        QVERIFY2(x.prompts.messages.first().startsWith(QStringLiteral("Girilen Değer")), qPrintable(x.prompts.messages.first()));
        QVERIFY(!x.grid->isEditing());
        QCOMPARE(x.stored(QStringLiteral("SELECT * FROM Q_Odemetipi ORDER BY auto_no"), {"odemetipi", "SIRA"}), before);
    }

    // A row changed or deleted on another terminal since it was listed:
    // neither its change nor its deletion writes anything, the person is
    // told, and the rows are read again.
    void rowGoneElsewhere_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("changed here") << false;
        QTest::newRow("deleted here") << true;
    }
    void rowGoneElsewhere()
    {
        QFETCH(bool, deleting);
        Editor x(QStringLiteral("Q_Odemetipi"), typeColumns());
        x.grid->setCurrentRow(2);
        if (!deleting)
            x.type(2, QStringLiteral("odemetipi"), QStringLiteral("VERESIYE"));
        Query(x.db.db(), QStringLiteral("DELETE FROM Q_Odemetipi WHERE odemetipi = 'KREDI'")).exec();
        if (deleting) {
            x.prompts.taskAnswers.enqueue(100);
            x.press("nbDelete");
        } else {
            x.press("nbPost");
        }
        QCOMPARE(x.prompts.taskDialogs.size(), deleting ? 2 : 1);
        QCOMPARE(x.prompts.taskDialogs.last().content, listedRowGoneText());
        QTRY_COMPARE(x.grid->rows(), 2);
        QVERIFY(!x.grid->isEditing());
        QCOMPARE(x.stored(QStringLiteral("SELECT * FROM Q_Odemetipi ORDER BY auto_no"), {"odemetipi"}),
                 (QList<QStringList>{{"odemetipi=NAKIT"}, {"odemetipi=KREDI KARTI"}}));
    }

    // "Vazgeç" drops what was typed.
    void cancelDropsTheChange()
    {
        Editor x(QStringLiteral("Q_Odemetipi"), typeColumns());
        x.type(2, QStringLiteral("odemetipi"), QStringLiteral("VERESIYE"));
        QVERIFY(x.window.findChild<QAbstractButton *>(QStringLiteral("nbCancel"))->isEnabled());
        x.press("nbCancel");
        QVERIFY(!x.grid->isEditing());
        QCOMPARE(x.shown(QStringLiteral("odemetipi")), (QStringList{"NAKIT", "KREDI KARTI", "KREDI"}));
        QVERIFY(!x.window.findChild<QAbstractButton *>(QStringLiteral("nbPost"))->isEnabled());
    }

    // Leaving an edited row saves it and lands on the row touched; a
    // refusal brings the person back to the row in edit.
    void leavingARowPostsIt()
    {
        Editor x(QStringLiteral("Q_Odemetipi"), typeColumns());
        x.grid->setKeyField(QStringLiteral("auto_no"));
        x.type(0, QStringLiteral("SIRA"), QStringLiteral("9"));
        x.grid->setCurrentRow(2);
        QTRY_VERIFY(!x.grid->isEditing());
        QCOMPARE(countOf(x.db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Odemetipi WHERE SIRA = 9 AND odemetipi = 'NAKIT'")),
                 1);
        if (x.db.engine() == Engine::Sqlite)
            QCOMPARE(countOf(x.db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Odemetipi WHERE typeof(SIRA) <> 'integer'")),
                     0);
        QCOMPARE(x.grid->currentValue(QStringLiteral("odemetipi")).toString(), QStringLiteral("KREDI"));

        x.type(2, QStringLiteral("odemetipi"), QStringLiteral("NAKIT"));
        x.grid->setCurrentRow(0);
        QTRY_COMPARE(x.prompts.taskDialogs.size(), 1);
        QCOMPARE(x.grid->currentRow(), 2);
        QVERIFY(x.grid->isEditing());
    }

    // "Sil" asks first; "Hayır" keeps the row.
    void deleteAsksFirst()
    {
        Editor x(QStringLiteral("Q_Odemetipi"), typeColumns());
        x.grid->setCurrentRow(2);
        x.press("nbDelete");
        QCOMPARE(x.prompts.taskDialogs.size(), 1);
        QCOMPARE(x.prompts.taskDialogs.first().instruction, QStringLiteral("Kayıt silinsin mi ?"));
        QCOMPARE(x.grid->rows(), 3);
        x.prompts.taskAnswers.enqueue(100);
        x.press("nbDelete");
        QCOMPARE(x.grid->rows(), 2);
        QCOMPARE(countOf(x.db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Odemetipi WHERE odemetipi = 'KREDI'")), 0);
        QCOMPARE(x.grid->currentRow(), 1);
    }

    // "Ekle" starts a row at the top; typed and posted it is stored with
    // the columns not typed at their defaults.
    void insertFromTheNavigator()
    {
        Editor x(QStringLiteral("Q_Odemetipi"), typeColumns());
        x.press("nbInsert");
        QVERIFY(x.grid->isEditing());
        QCOMPARE(x.grid->currentRow(), 0);
        QCOMPARE(x.grid->rows(), 4);
        x.type(0, QStringLiteral("odemetipi"), QStringLiteral("YEMEK KARTI"));
        x.press("nbPost");
        QCOMPARE(x.stored(QStringLiteral("SELECT * FROM Q_Odemetipi WHERE odemetipi = 'YEMEK KARTI'"), {"SIRA", "POS"}),
                 (QList<QStringList>{{"SIRA=0", "POS=0"}}));
        QCOMPARE(x.grid->rows(), 4);
    }

    // A list read page by page: the first page shows at once, scrolling to
    // its end reads the next ones in order until every row is there, the
    // footer's sums and count are the whole statement's from the start, and
    // a filter (Turkish letters folded) looks at every row, not the page.
    void pagedRowsFollowTheScroll()
    {
        DbFixture db;
        Query add(db.db(), QStringLiteral(
                               "INSERT INTO Q_kasa_detay (HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak) "
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "
                               "SELECT 'Kasa', '12:00:00', :gun, CASE WHEN i % 7 = 0 THEN :isik ELSE :adisyon END, "
                               "'NAKIT', i % 5, i % 500 + 0.5 FROM n"));
        add.bind(QStringLiteral("rows"), 1000)
            .bind(QStringLiteral("gun"), QDate(2026, 12, 12))
            .bind(QStringLiteral("isik"), QStringLiteral("IŞIK"))
            .bind(QStringLiteral("adisyon"), QStringLiteral("Adisyon"))
            .exec();
        auto sumOf = [&](const QString &where) {
            Query q(db.db(), QStringLiteral("SELECT sum(Alacak) AS s, count(*) AS n FROM Q_kasa_detay WHERE %1").arg(where));
            q.bind(QStringLiteral("isik"), QStringLiteral("IŞIK")).exec();
            q.next();
            return qMakePair(Formats::picture(q.value(QStringLiteral("s")).toDouble(), QStringLiteral("#,##0.00")),
                             int(q.value(QStringLiteral("n")).toLongLong()));
        };

        QWidget window;
        auto *panel = new GridPanel(QStringLiteral("grid"), &window);
        DataGrid *grid = panel->grid();
        grid->setColumns({GridColumn::number(QStringLiteral("KAYIT_NO"), QStringLiteral("No"), QStringLiteral("0")).count(),
                          GridColumn::text(QStringLiteral("Detay"), QStringLiteral("Detay")),
                          GridColumn::number(QStringLiteral("Alacak"), QStringLiteral("Alacak")).sum()});
        auto *rows = new BoundQueryModel(db.db(), grid);
        rows->setStatement(QStringLiteral("SELECT KAYIT_NO, Detay, Alacak FROM Q_kasa_detay WHERE Tarih >= :gun "
                                          "ORDER BY KAYIT_NO"),
                           {{QStringLiteral("gun"), QDate(2026, 12, 12)}});
        rows->setPageRows(50);
        grid->setSource(rows);
        panel->showFilterRow();
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        window.resize(1000, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        grid->reload();

        const int no = grid->columnOf(QStringLiteral("KAYIT_NO"));
        const int alacak = grid->columnOf(QStringLiteral("Alacak"));
        const auto whole = sumOf(QStringLiteral("1 = 1"));
        QCOMPARE(grid->rows(), 50);
        QVERIFY(!rows->isComplete());
        QCOMPARE(panel->footer()->text(alacak), whole.first);
        QCOMPARE(panel->footer()->text(no), QStringLiteral("1000"));

        int before = grid->rows();
        for (int turn = 0; turn < 40 && grid->rows() < 1000; ++turn) {
            grid->scrollToBottom();
            QCoreApplication::processEvents();
            QVERIFY2(grid->rows() > before, "scrolling to the end reads the next page");
            before = grid->rows();
        }
        QCOMPARE(grid->rows(), 1000);
        QVERIFY(rows->isComplete());
        QStringList shownKeys, storedKeys;
        for (int r = 0; r < grid->rows(); ++r)
            shownKeys << grid->value(r, QStringLiteral("KAYIT_NO")).toString();
        Query keys(db.db(), QStringLiteral("SELECT KAYIT_NO FROM Q_kasa_detay ORDER BY KAYIT_NO"));
        keys.exec();
        while (keys.next())
            storedKeys << keys.text(QStringLiteral("KAYIT_NO"));
        QCOMPARE(shownKeys, storedKeys);
        QCOMPARE(panel->footer()->text(alacak), whole.first);

        // Read again: one page; a filter then takes every page into account.
        grid->reload();
        QCOMPARE(grid->rows(), 50);
        grid->shownModel()->setFilterText(grid->columnOf(QStringLiteral("Detay")), QStringLiteral("ışık"));
        const auto lit = sumOf(QStringLiteral("Detay = :isik"));
        QCOMPARE(grid->rows(), lit.second);
        QCOMPARE(panel->footer()->text(alacak), lit.first);
        QCOMPARE(panel->footer()->text(no), QString::number(lit.second));
        // Cleared, the footer is the whole statement's again.
        grid->shownModel()->clearFilters();
        QCOMPARE(grid->rows(), 1000);
        QCOMPARE(panel->footer()->text(alacak), whole.first);
    }

    // Totals per group of a list read page by page, summed by the database,
    // are those the rows give when read all at once and added up here: the
    // same groups in the same order (as they first appear), counts, sums
    // and footer, also for a payment type left empty, for rows of a grouped
    // statement, and for no rows at all.
    void pagedGroupTotalsMatchEveryRow_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QString>("order");
        QTest::newRow("per box") << QStringLiteral("SELECT KAYIT_NO, HESADI, Q_odemetipi, Borc, Alacak FROM Q_kasa_detay "
                                                   "WHERE Tarih >= :gun ORDER BY KAYIT_NO")
                                 << QStringList{"HESADI"} << QStringLiteral("min(KAYIT_NO)");
        QTest::newRow("per box and type")
            << QStringLiteral("SELECT KAYIT_NO, HESADI, Q_odemetipi, Borc, Alacak FROM Q_kasa_detay WHERE Tarih >= :gun "
                              "ORDER BY KAYIT_NO")
            << QStringList{"HESADI", "Q_odemetipi"} << QStringLiteral("min(KAYIT_NO)");
        QTest::newRow("grouped rows per date")
            << QStringLiteral("SELECT Tarih, Q_odemetipi, coalesce(sum(Borc), 0) AS Borc, coalesce(sum(Alacak), 0) AS Alacak "
                              "FROM Q_kasa_detay WHERE Tarih >= :gun GROUP BY Tarih, Q_odemetipi ORDER BY Tarih, Q_odemetipi")
            << QStringList{"Tarih"} << QStringLiteral("Tarih");
        QTest::newRow("no rows") << QStringLiteral("SELECT KAYIT_NO, HESADI, Q_odemetipi, Borc, Alacak FROM Q_kasa_detay "
                                                   "WHERE Tarih >= :gun AND Borc < 0 ORDER BY KAYIT_NO")
                                 << QStringList{"HESADI"} << QStringLiteral("min(KAYIT_NO)");
    }

    void pagedGroupTotalsMatchEveryRow()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, groups);
        QFETCH(QString, order);
        DbFixture db;
        // 450 rows over nine days, written day by day: the boxes first seen
        // in the order Kasa 1, Kasa 2, Kasa 0; every seventh row without a
        // payment type.
        Query add(db.db(), QStringLiteral(
                               "INSERT INTO Q_kasa_detay (HESADI, Saat, Tarih, Q_odemetipi, Borc, Alacak) "
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 450) "
                               "SELECT 'Kasa ' || ((i + 1) % 3), '12:00:00', :gun, CASE WHEN i % 7 = 0 THEN NULL "
                               "WHEN i % 2 = 0 THEN 'NAKIT' ELSE 'KREDI KARTI' END, i % 4 * 1.25, i % 11 + 0.5 "
                               "FROM n WHERE i % 9 = :d"));
        for (int d = 0; d < 9; ++d)
            add.bind(QStringLiteral("gun"), QDate(2026, 12, 4).addDays(d)).bind(QStringLiteral("d"), d).exec();

        QWidget window;
        auto *panel = new GridPanel(QStringLiteral("grid"), &window);
        auto *totalsPanel = new GridPanel(QStringLiteral("totals"), &window);
        DataGrid *grid = panel->grid();
        QList<GridColumn> columns;
        for (const QString &g : std::as_const(groups))
            columns << GridColumn::text(g, g);
        columns << GridColumn::number(QStringLiteral("Borc"), QStringLiteral("Borç")).sum()
                << GridColumn::number(QStringLiteral("Alacak"), QStringLiteral("Alacak")).sum();
        grid->setColumns(columns);
        auto *rows = new BoundQueryModel(db.db(), grid);
        rows->setStatement(sql, {{QStringLiteral("gun"), QDate(2026, 12, 4)}});
        grid->setSource(rows);
        const QStringList sums{QStringLiteral("Borc"), QStringLiteral("Alacak")};
        auto *totals = new GroupTotalsModel(grid, groups, sums, totalsPanel);
        QList<GridColumn> totalColumns;
        for (const QString &g : std::as_const(groups))
            totalColumns << GridColumn::text(g, g);
        totalColumns << GridColumn::number(GroupTotalsModel::kCountField, QStringLiteral("Adet"), QStringLiteral("0"))
                     << GridColumn::number(QStringLiteral("Borc"), QStringLiteral("Borç"))
                     << GridColumn::number(QStringLiteral("Alacak"), QStringLiteral("Alacak"));
        totalsPanel->grid()->setColumns(totalColumns);
        totalsPanel->grid()->setSource(totals);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        layout->addWidget(totalsPanel);
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Groups as texts: the group's values (dates as dates), its count
        // and its sums to the cent.
        auto shown = [&] {
            QList<QStringList> out;
            for (int r = 0; r < totals->rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < totals->columnCount(); ++c) {
                    const QVariant v = totals->data(totals->index(r, c));
                    if (c < groups.size())
                        row << (groups.at(c) == QLatin1String("Tarih") ? toDate(v).toString(Qt::ISODate) : v.toString());
                    else
                        row << QString::number(v.toDouble(), 'f', 2);
                }
                out << row;
            }
            return out;
        };
        auto footer = [&] {
            return QStringList{panel->footer()->text(grid->columnOf(QStringLiteral("Borc"))),
                               panel->footer()->text(grid->columnOf(QStringLiteral("Alacak")))};
        };
        grid->reload();
        const QList<QStringList> whole = shown();
        const QStringList wholeFooter = footer();
        const int every = grid->rows();

        rows->setPageRows(20);
        rows->setGroupTotals(groups, sums, order);
        grid->reload();
        QCOMPARE(grid->rows(), qMin(every, 20));
        QCOMPARE(shown(), whole);
        QCOMPARE(footer(), wholeFooter);
        if (every > 0) {
            QVERIFY(whole.size() > 1);
            QCOMPARE(whole.first().first(), groups.first() == QLatin1String("Tarih") ? QStringLiteral("2026-12-04")
                                                                                       : QStringLiteral("Kasa 1"));
        }
        // Read to the end, still the same.
        rows->fetchAll();
        QCOMPARE(grid->rows(), every);
        QCOMPARE(shown(), whole);
    }

    // A column given a narrow width grows to the texts it shows instead of
    // cutting a date or a name; one given room enough keeps its width.
    void narrowColumnsGrowToTheirTexts()
    {
        QList<GridColumn> columns = typeColumns();
        columns[0].wide(30);
        columns[2].wide(200);
        Editor x(QStringLiteral("Q_Odemetipi"), columns);
        const int needed = x.grid->fontMetrics().horizontalAdvance(QStringLiteral("KREDI KARTI"));
        QVERIFY2(x.grid->columnWidth(0) > needed,
                 qPrintable(QStringLiteral("%1 px for %2 px of text").arg(x.grid->columnWidth(0)).arg(needed)));
        QCOMPARE(x.grid->columnWidth(2), 200);
    }

    // The window's check of a row about to be saved, saving on "Kaydet"
    // or at once, a changed row or a new one: a completed row is written
    // with what the check set; a refused one writes nothing, and the person
    // hears the check's own words once, the grid adding none; a row not
    // complete yet is refused without a word. The check sees each row once.
    void checkRowCompletesOrRefuses_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<bool>("newRow");
        QTest::addColumn<QString>("verdict");
        for (const bool atOnce : {false, true})
            for (const bool newRow : {false, true})
                for (const char *verdict : {"complete", "refuse", "silent"})
                    QTest::addRow("%s, %s, %s", atOnce ? "at once" : "on post", newRow ? "new row" : "changed row",
                                  verdict)
                        << atOnce << newRow << QString::fromLatin1(verdict);
    }
    void checkRowCompletesOrRefuses()
    {
        QFETCH(bool, atOnce);
        QFETCH(bool, newRow);
        QFETCH(QString, verdict);
        Editor x(QStringLiteral("Q_Odemetipi"), typeColumns());
        x.grid->setPostAtOnce(atOnce);
        QStringList seen;
        x.grid->checkRow = [&](QSqlRecord &row) {
            seen << row.value(QStringLiteral("odemetipi")).toString();
            if (verdict == QLatin1String("refuse")) {
                x.prompts.message(QStringLiteral("Sıra eksik"));
                return false;
            }
            if (verdict == QLatin1String("silent"))
                return false;
            row.setValue(QStringLiteral("SIRA"), 7);
            // A field completed from NULL to the value its empty form
            // compares equal to is written too.
            if (row.isNull(QStringLiteral("ask_pwd")))
                row.setValue(QStringLiteral("ask_pwd"), QStringLiteral(""));
            return true;
        };
        const QString all = QStringLiteral("SELECT * FROM Q_Odemetipi ORDER BY auto_no");
        const auto before = x.stored(all, {"odemetipi", "SIRA"});
        // Saving at once, a new row is written as it is made, its first
        // column empty.
        const QString name = !newRow ? QStringLiteral("VERESIYE") : atOnce ? QString() : QStringLiteral("YEMEK KARTI");
        if (newRow) {
            x.grid->insertRow();
            if (!atOnce)
                x.type(0, QStringLiteral("odemetipi"), name);
        } else {
            x.type(2, QStringLiteral("odemetipi"), name);
        }
        if (!atOnce)
            x.grid->post();

        QCOMPARE(seen, QStringList{name});
        QCOMPARE(x.prompts.messages, verdict == QLatin1String("refuse") ? QStringList{"Sıra eksik"} : QStringList());
        QVERIFY(x.prompts.taskDialogs.isEmpty());
        if (verdict == QLatin1String("complete")) {
            QCOMPARE(countOf(x.db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Odemetipi "
                                                       "WHERE coalesce(odemetipi, '') = '%1' AND SIRA = 7 "
                                                       "AND ask_pwd IS NOT NULL")
                                            .arg(name)),
                     1);
            QCOMPARE(countOf(x.db.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Odemetipi")), newRow ? 4 : 3);
            QVERIFY(!x.grid->isEditing());
            return;
        }
        QCOMPARE(x.stored(all, {"odemetipi", "SIRA"}), before);
        // On "Kaydet" the row stays in edit to be completed; at once the
        // change is undone and the grid shows what is stored.
        QCOMPARE(x.grid->isEditing(), !atOnce);
        if (atOnce)
            QCOMPARE(x.shown(QStringLiteral("odemetipi")), (QStringList{"NAKIT", "KREDI KARTI", "KREDI"}));
    }

    // Rows and buttons a fingertip can hit; the info panel counts the rows.
    void touchSizes()
    {
        Editor x(QStringLiteral("Q_Odemetipi"), typeColumns());
        QCOMPARE(x.grid->rowHeight(0), DataGrid::kRowHeight);
        const QStringList problems = touchProblems(&x.window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QCOMPARE(x.panel->navigator()->info(), QStringLiteral("Kayıt 1 / 3"));
        x.press("nbLast");
        QCOMPARE(x.panel->navigator()->info(), QStringLiteral("Kayıt 3 / 3"));
        QVERIFY(!x.window.findChild<QAbstractButton *>(QStringLiteral("nbNext"))->isEnabled());
        x.press("nbFirst");
        QCOMPARE(x.grid->currentRow(), 0);
        QVERIFY(!x.window.findChild<QAbstractButton *>(QStringLiteral("nbPrior"))->isEnabled());
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_data_grid.moc"
