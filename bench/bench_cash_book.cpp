// The cash book over 100,000 cash-book rows of 100 days and 10 boxes
// (collections, payments, expenses and handovers): the lists a showing
// reads for today (boxes, the box's collections, payments and expenses,
// "Kasa Sorgu", "Günlük Durum", "Kasalar Genel Durum"), the lists after
// "Tümü" (every day, with the "Tarih" tab), and saving a collection and a
// handover: statements and median time on SQLite and PostgreSQL, for 1, 10
// and 100 times the rows. The lists of a box's collections and payments
// after "Tümü" read all at once and page by page with their sums; so are
// the grids of "Kasa Sorgu" and "Tarih" after "Tümü" with their footers and
// totals per box and per day: the time until their first rows show; and the
// cash book window itself, shown and after "Tümü".
#include "backoffice/cash_desk/cash_book.h"
#include "backoffice/cash_desk/cash_entry.h"
#include "backoffice/cash_desk/cash_handover.h"
#include "backoffice/cash_desk/kasaislem_frm.h"
#include "core/devices/clock.h"
#include "core/session/session.h"
#include "bench_support.h"
#include "domain/customer_account.h"
#include "widgets/bound_query_model.h"
#include "widgets/data_grid.h"
#include "widgets/grid_group_totals.h"
#include "widgets/grid_panel.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <cstdio>

using namespace jux;

namespace {

constexpr int kDays = 100;
constexpr int kBoxes = 10;
const QDate kFirstDay(2026, 9, 4);
const QDate kToday = kFirstDay.addDays(kDays - 1);

// Row i falls on day i % 100 in box i % 10; one in ten is an expense, one
// in five a payment, one in twenty half of a handover, the rest collections.
void fill(Database &db, int rows)
{
    Transaction t(db);
    db.execute(QStringLiteral("CREATE TABLE bench_day (d INTEGER, tarih TIMESTAMP)"));
    db.execute(QStringLiteral("CREATE TABLE bench_n (i INTEGER)"));
    Query day(db, QStringLiteral("INSERT INTO bench_day (d, tarih) VALUES (:d, :t)"));
    for (int d = 0; d < kDays; ++d)
        day.bind(QStringLiteral("d"), d).bind(QStringLiteral("t"), kFirstDay.addDays(d)).exec();
    Query box(db, QStringLiteral("INSERT INTO Q_Kasa (KASAADI, KASANO) VALUES (:k, :n)"));
    for (int b = 0; b < kBoxes; ++b)
        box.bind(QStringLiteral("k"), QStringLiteral("Kasa %1").arg(b)).bind(QStringLiteral("n"), QString::number(b)).exec();
    db.execute(QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup) VALUES ('C1', 'Firma 1', 'Firma')"));
    db.execute(QStringLiteral("INSERT INTO bench_n (i) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < %1) SELECT i FROM n").arg(rows));
    db.execute(QStringLiteral(
        "INSERT INTO Q_kasa_detay (HESADI, Tarih, Saat, Detay, Q_odemetipi, Borc, Alacak, AHESAP, AADI, AGRUP, "
        "CARIHESAP_ID, DOVIZ_ID) SELECT 'Kasa ' || (n.i % 10), d.tarih, '12:00:00', 'Hareket', CASE n.i % 3 WHEN 0 "
        "THEN 'NAKIT' WHEN 1 THEN 'KREDI KARTI' ELSE 'KREDI' END, CASE WHEN n.i % 10 = 0 OR n.i % 5 = 1 THEN 40 ELSE 0 END, "
        "CASE WHEN n.i % 10 = 0 OR n.i % 5 = 1 THEN 0 ELSE 100 + n.i % 50 END, 'C1', 'Firma 1', 'Firma', "
        "CASE WHEN n.i % 10 = 0 THEN 0 END, CASE WHEN n.i % 20 IN (2, 3) THEN n.i - n.i % 2 END "
        "FROM bench_n n JOIN bench_day d ON d.d = n.i % 100"));
    t.commit();
    bench::analyze(db);
}

// Reads every row of each statement, as the grids take them.
int readAll(Database &db, const QList<CashBookStatement> &statements)
{
    int rows = 0;
    for (const CashBookStatement &st : statements) {
        Query q(db, st.sql);
        for (const auto &b : st.binds)
            q.bind(b.first, b.second);
        q.exec();
        while (q.next())
            ++rows;
    }
    return rows;
}

void measure(Database &db, const char *label, const QList<CashBookStatement> &statements)
{
    const qint64 before = db.statementCount();
    const int rows = readAll(db, statements);
    const qint64 count = db.statementCount() - before;
    const double ms = bench::medianMs(5, [&] { readAll(db, statements); });
    std::printf("    %-34s %lld statements, %7d rows, median %8.2f ms\n", label, count, rows, ms);
}

// The collections' and payments' lists as the window reads them: every row,
// or the first page with the footer's sum from the database.
void measureLists(Database &db, const QString &box, int pageRows)
{
    double sums = 0;
    int shown = 0;
    const double ms = bench::medianMs(5, [&] {
        sums = 0;
        shown = 0;
        for (const auto &[st, field] : {qMakePair(collectionsListed(box, std::nullopt), QStringLiteral("Alacak")),
                                        qMakePair(paymentsListed(box, std::nullopt), QStringLiteral("Borc"))}) {
            BoundQueryModel m(db);
            GridBinds binds;
            for (const auto &b : st.binds)
                binds << GridBind{b.first, b.second};
            m.setStatement(st.sql, binds);
            m.setPageRows(pageRows);
            m.setTotals({field}, {});
            m.select();
            shown += m.rowCount();
            if (pageRows > 0) {
                sums += m.sum(field).value_or(0);
            } else {
                const int c = m.record().indexOf(field);
                for (int r = 0; r < m.rowCount(); ++r)
                    sums += m.data(m.index(r, c)).toDouble();
            }
        }
    });
    std::printf("    %-34s %7d rows shown, sums %.2f, median %8.2f ms\n",
                pageRows > 0 ? "\"Tümü\" lists, first page + sums" : "\"Tümü\" lists, every row", shown, sums, ms);
}

// A grid of rows and the grid of its totals per group, as a tab of the
// cash book shows them.
struct GroupedTab
{
    GroupedTab(Database &db, const QList<GridColumn> &columns, const QStringList &groups, const QStringList &sums,
               const QString &order)
        : rows(QStringLiteral("rows")), totals(QStringLiteral("totals")), source(new BoundQueryModel(db)),
          groupFields(groups), sumFields(sums), groupOrder(order)
    {
        rows.grid()->setColumns(columns);
        rows.grid()->setSource(source);
        QList<GridColumn> totalColumns;
        for (const QString &g : groups)
            totalColumns << GridColumn::text(g, g);
        totalColumns << GridColumn::number(GroupTotalsModel::kCountField, QStringLiteral("Adet"), QStringLiteral("0"));
        for (const QString &f : sums)
            totalColumns << GridColumn::number(f, f);
        totals.grid()->setColumns(totalColumns);
        totals.grid()->setSource(new GroupTotalsModel(rows.grid(), groups, sums));
        rows.resize(1000, 500);
        totals.resize(1000, 200);
        rows.show();
        totals.show();
    }

    // Every row at once with the totals added up here (pageRows 0), or the
    // first page with the totals from the database.
    void read(const CashBookStatement &st, int pageRows)
    {
        GridBinds binds;
        for (const auto &b : st.binds)
            binds << GridBind{b.first, b.second};
        source->setStatement(st.sql, binds);
        source->setPageRows(pageRows);
        source->setGroupTotals(pageRows > 0 ? groupFields : QStringList(), sumFields, groupOrder);
        rows.grid()->reload();
        QCoreApplication::processEvents();
    }

    GridPanel rows;
    GridPanel totals;
    BoundQueryModel *source;
    QStringList groupFields;
    QStringList sumFields;
    QString groupOrder;
};

// "Kasa Sorgu" and "Tarih" after "Tümü": the time until the first rows,
// footers and group totals show, every row at once and page by page.
void measureTabs(Database &db)
{
    auto money = [](const char *field) { return GridColumn::number(QString::fromLatin1(field), QString::fromLatin1(field)).sum(); };
    GroupedTab sorgu(db,
                     {GridColumn::number(QStringLiteral("KAYIT_NO"), QStringLiteral("KAYIT_NO"), QStringLiteral("0")).count(),
                      GridColumn::text(QStringLiteral("HESADI"), QStringLiteral("Kasa")),
                      GridColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih")), money("Borc"), money("Alacak")},
                     {QStringLiteral("HESADI")}, {QStringLiteral("Borc"), QStringLiteral("Alacak")}, QStringLiteral("min(KAYIT_NO)"));
    GroupedTab tarih(db,
                     {GridColumn::date(QStringLiteral("Tarih"), QStringLiteral("Tarih")),
                      GridColumn::text(QStringLiteral("Q_odemetipi"), QStringLiteral("Ödeme Tipi")), money("Borc"),
                      money("Alacak"), money("Bakiye")},
                     {QStringLiteral("Tarih")},
                     {QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("Bakiye")}, QStringLiteral("Tarih"));
    for (int pageRows : {0, 200}) {
        for (const auto &[tab, st, name] : {std::make_tuple(&sorgu, kasaSorgu(std::nullopt), "\"Kasa Sorgu\""),
                                            std::make_tuple(&tarih, byDate(), "\"Tarih\"")}) {
            const double ms = bench::medianMs(5, [&] { tab->read(st, pageRows); });
            double firstGroup = 0;
            if (tab->totals.grid()->rows() > 0)
                firstGroup = tab->totals.grid()->value(0, tab->sumFields.first()).toDouble();
            std::printf("    %-12s %-22s %7d rows shown, %4d groups (first %s %.2f), median %8.2f ms\n", name,
                        pageRows > 0 ? "first page + totals" : "every row at once", tab->rows.grid()->rows(),
                        tab->totals.grid()->rows(), qPrintable(tab->sumFields.first()), firstGroup, ms);
        }
    }
}

// The cash book window: shown on today (every tab's lists read), and
// "Tümü" (the box's lists, "Kasa Sorgu" and "Tarih" over every day).
void measureWindow(Database &db)
{
    SetClock clock(QDateTime(kToday, QTime(12, 0)));
    test::ScriptedPrompts prompts;
    Session session;
    session.data = &db;
    session.prompts = &prompts;
    session.clock = &clock;
    Tkasaislem_frm book;
    book.setSession(&session);
    auto hide = [&] {
        book.hide();
        QCoreApplication::processEvents();
    };
    auto show = [&] {
        book.show();
        QCoreApplication::processEvents();
    };
    const double shownMs = bench::medianMs(5, hide, show);
    const double everyDayMs = bench::medianMs(
        5, [&] { hide(); show(); },
        [&] {
            book.btnTumuClick();
            QCoreApplication::processEvents();
        });
    std::printf("    %-34s shown %.2f ms, \"Tümü\" %.2f ms (\"Kasa Sorgu\" %d rows, %d boxes; \"Tarih\" %d rows, "
                "%d days)\n",
                "the cash book window", shownMs, everyDayMs, book.sorgu->grid()->rows(), book.sorguGrup->grid()->rows(),
                book.tarih->grid()->rows(), book.tarihGrup->grid()->rows());
    hide();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("Cash book: showing, \"Tümü\" and saving, over 1,000 / 10,000 / 100,000 cash-book rows\n");
    const QString box = QStringLiteral("Kasa 3");
    for (Engine e : bench::engines()) {
        for (int rows : {1000, 10000, 100000}) {
            auto fixture = bench::fixtureFor(e);
            Database &db = fixture->db();
            fill(db, rows);
            std::printf("  %s, %d rows\n", bench::engineName(e), rows);
            measure(db, "showing (today)",
                    {cashBoxes(), collectionsOf(box, kToday), paymentsOf(box, kToday), expensesOf(box, kToday),
                     kasaSorgu(kToday), generalState(), dailyState(kToday)});
            measure(db, "  of which grouped tabs", {generalState(), dailyState(kToday)});
            measure(db, "\"Tümü\" (every day, \"Tarih\" tab)",
                    {collectionsOf(box, std::nullopt), paymentsOf(box, std::nullopt), expensesOf(box, std::nullopt),
                     kasaSorgu(std::nullopt), byDate()});
            measureLists(db, box, 0);
            measureLists(db, box, 200);
            measureTabs(db);
            measureWindow(db);
            const CustomerAccount customer = *findCustomer(db, QStringLiteral("Firma 1"));
            CashMovement m{CashKind::Tahsilat, box, customer, QStringLiteral("NAKIT"), kToday, QStringLiteral("12:00:00"), 50,
                           QStringLiteral("Tahsilat")};
            Handover h{QStringLiteral("Kasa 1"), box, QStringLiteral("NAKIT"), kToday, QStringLiteral("12:00:00"), 75,
                       QStringLiteral("Kasa Devir")};
            qint64 before = db.statementCount();
            saveCashEntry(db, m);
            const qint64 entry = db.statementCount() - before;
            before = db.statementCount();
            saveHandover(db, h);
            const qint64 handover = db.statementCount() - before;
            std::printf("    %-34s %lld statements, median %8.2f ms\n", "saving a collection", entry,
                        bench::medianMs(5, [&] { saveCashEntry(db, m); }));
            std::printf("    %-34s %lld statements, median %8.2f ms\n", "saving a handover", handover,
                        bench::medianMs(5, [&] { saveHandover(db, h); }));
        }
    }
    return 0;
}
