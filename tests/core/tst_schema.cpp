// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
//
// The schema and views of db/ and the demo data set, checked for what the
// operations rely on: defaults that make a bare insert a valid row, keys that
// refuse duplicates, views that give the rows their readers expect, and the
// same answers from both engines.
#include "core/db/db_error.h"
#include "core/db/dialect.h"
#include "core/db/query.h"
#include "support/db_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace jux;
using jux::test::DbFixture;

namespace {

// Catalog column names, table names and the keys of kNullableNumbers all pass through this, so
// that comparisons such as the "table.column" lookup match whatever case each engine reports.
QString lower(const QString &s)
{
    return s.toLower();
}

// Numeric columns whose NULL means something: a cash-book row with a
// CARIHESAP_ID is an expense, so the column must not default to 0.
const QSet<QString> kNullableNumbers = {
    QStringLiteral("q_kasa_detay.carihesap_id"),       QStringLiteral("q_kasa_detay.doviz_id"),
    QStringLiteral("q_customer_details.carihesap_id"), QStringLiteral("q_customer_details.doviz_id"),
    QStringLiteral("q_customer_details.mahsup"),
};

// One catalog column. numeric selects the "must default to 0" rule, and key exempts the column
// from the default checks altogether.
struct ColumnInfo
{
    QString name; // lower case
    bool numeric = false;
    bool key = false;
};

// Declared columns of a table as the engine's catalog reports them.
QList<ColumnInfo> catalogColumns(Database &db, const QString &table)
{
    QList<ColumnInfo> out;
    if (db.engine() == Engine::Sqlite) {
        Query q(db, QStringLiteral("select name, type, pk from pragma_table_info(:t)"));
        q.bind(QStringLiteral("t"), table).exec();
        // The match is anchored and applied to the upper-cased declared type, so only these exact
        // four type names count as numeric. A type such as "INTEGER(10)" or "NUMERIC" falls to the
        // non-numeric side and is then expected to default to NULL.
        static const QRegularExpression numeric(QStringLiteral("^(INTEGER|BIGINT|SMALLINT|DOUBLE PRECISION)$"));
        while (q.next())
            out.append({lower(q.text(QStringLiteral("name"))), numeric.match(q.text(QStringLiteral("type")).toUpper()).hasMatch(),
                        q.integer(QStringLiteral("pk")) > 0});
    } else {
        // The pk flag is computed per column by checking whether the column appears in any PRIMARY
        // KEY constraint of the same table.
        Query q(db, QStringLiteral("select c.column_name, c.data_type, c.is_identity, "
                                   "  exists (select 1 from information_schema.key_column_usage k "
                                   "          join information_schema.table_constraints tc "
                                   "            on tc.constraint_name = k.constraint_name and tc.constraint_type = 'PRIMARY KEY' "
                                   "          where k.table_name = c.table_name and k.column_name = c.column_name) as pk "
                                   "from information_schema.columns c "
                                   "where c.table_schema = 'public' and c.table_name = :t order by c.ordinal_position"));
        // PostgreSQL stores unquoted identifiers in lower case, so the mixed-case names from
        // Dialect would find nothing in information_schema unless lowered.
        q.bind(QStringLiteral("t"), lower(table)).exec();
        // These are the spellings information_schema reports in data_type, so "double precision"
        // must carry its space.
        static const QSet<QString> numeric = {QStringLiteral("integer"), QStringLiteral("bigint"), QStringLiteral("smallint"),
                                              QStringLiteral("double precision")};
        while (q.next())
            out.append({lower(q.text(QStringLiteral("column_name"))), numeric.contains(q.text(QStringLiteral("data_type"))),
                        q.flag(QStringLiteral("pk"))});
    }
    return out;
}

// Names of every view created in views.sql, read from the Qt resource. A missing resource yields
// an empty list, which the size check in everyViewSelects then rejects.
QStringList viewNames()
{
    QFile f(QStringLiteral(":/db/views.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // MultilineOption lets ^ match at every line start, so each CREATE VIEW that begins a line is
    // found. The case-insensitive flag accepts "create view" as well.
    static const QRegularExpression re(QStringLiteral("^\\s*CREATE VIEW\\s+(\\w+)"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    QStringList out;
    auto it = re.globalMatch(QString::fromUtf8(f.readAll()));
    while (it.hasNext())
        out << it.next().captured(1);
    return out;
}

// Runs a count query whose result column is aliased n, binding each map entry by name. It returns
// -1 when no row comes back, which no QCOMPARE against a real count can mistake for success.
int countOf(Database &db, const QString &sql, const QVariantMap &params = {})
{
    Query q(db, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    return q.next() ? q.integer(QStringLiteral("n")) : -1;
}

} // namespace

// Tests that need a known starting state build their own DbFixture. The two members are built on
// first use and live across tests, so any test using them must pick values that earlier tests'
// leftover rows cannot collide with.
class TestSchema : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbFixture> m_empty; // schema only, shared by the key tests
    std::unique_ptr<DbFixture> m_views; // the small fixture of the view tests

    // The key tests leave their accepted rows behind, and each data row uses values of its own
    // (SALON/1, BAHÇE/1, TERAS/1, TERAS/2, KODU 1001, 1002, TR1…) so that no case trips over an
    // earlier one's row.
    DbFixture &empty()
    {
        if (!m_empty)
            m_empty = std::make_unique<DbFixture>(QString());
        return *m_empty;
    }

    // Two halls' worth of lines, products and lists, enough to tell every view's
    // rule apart from its near misses.
    DbFixture &views()
    {
        // Built once. Later tests that add rows (zamanJoinsDateAndTime,
        // productMovementsLeaveOutRecipeRows) tag them with a marker or a distinct adsno so they
        // cannot change what the other view tests read.
        if (m_views)
            return *m_views;
        m_views = std::make_unique<DbFixture>(QString());
        Database &db = m_views->db();
        // SALON 2 has no waiter and a zero subtotal, SALON 3 has a zero subtotal, and BAHÇE 1 has
        // a negative one. KDV20 is listed twice in Q_yazarkasa_dep, and P3 has an empty
        // DEPARTMENT. P1 has SATNO 0, while P2 and P3 are numbered. Each row is there to exercise
        // one branch of a view.
        const QStringList statements = {
            "insert into Q_master_table (hall_name, Masa, sira, waiter, subtotal) values ('SALON', '1', 1, 'Garson 1', 120)",
            "insert into Q_master_table (hall_name, Masa, sira) values ('SALON', '2', 2)",
            "insert into Q_master_table (hall_name, Masa, sira, waiter, subtotal) values ('SALON', '3', 3, 'Garson 1', 0)",
            "insert into Q_master_table (hall_name, Masa, sira, waiter, subtotal) values ('BAHÇE', '1', 1, 'Garson 2', -5)",
            "insert into Q_Grups (Grup, CATEGORY, fatura) values ('Çorbalar', 'Yiyecek', 'KDV10'), ('İçecekler', 'İçecek', 'KDV20')",
            "insert into Q_Admin_Second (GRUP, DEPARTMENT, hall_name, articel_id) values "
            "('Çorbalar', 'MUTFAK', 'SALON', 1), ('İçecekler', 'BAR', 'SALON', 2), ('İçecekler', 'ICECEK', 'BAHÇE', 2)",
            "insert into Q_ITEMS (KODU, ADI, GRUP, SFIYAT, MALIYET, KDV, DEPARTMENT, SATNO, URUN) values "
            "('P1', 'Mercimek Çorbası', 'Çorbalar', 60, 15, 10, 'KDV10', 0, 1), "
            "('P2', 'Kola', 'İçecekler', 40, 12, 20, 'KDV20', 7, 1), "
            "('P3', 'Ayran', 'İçecekler', 25, 8, 20, '', 8, 1)",
            "insert into Q_ITEMS_IND (ADI, SFIYAT) values ('Kola', 40), ('Su', 10)",
            "insert into Q_yazarkasa_dep (DEPARTMENT, kdv, KSM) values ('KDV10', 10, '01'), ('KDV20', 20, '02'), ('KDV20', 20, '99')",
            // SALON 1: a plain line, a listed product sold under a portion name,
            // a listed name without a product code, a product without a register
            // department. SALON 3: listed lines only.
            "insert into Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, sip_time, Adsno) values "
            "('SALON', '1', 'P1', 'Mercimek Çorbası', 1, 60, 60, '12:05:00', 7)",
            "insert into Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, sip_time, Adsno) values "
            "('SALON', '1', 'P2', 'Kola D', 1, 40, 40, '12:40:10', 7)",
            "insert into Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, sip_time, Adsno) values "
            "('SALON', '1', '', 'Su', 1, 10, 10, '09:00:00', 7)",
            "insert into Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, sip_time, Adsno) values "
            "('SALON', '1', 'P3', 'Ayran', 1, 25, 25, '12:39:59', 7)",
            "insert into Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, bfiyat, total, sip_time) values "
            "('SALON', '3', 'P2', 'Kola', 1, 40, 40, '10:00:00')",
        };
        // Statements run in list order, headers before their detail lines.
        for (const QString &s : statements)
            Query(db, s).exec();
        return *m_views;
    }

private slots:
    // Drops both shared fixtures after the last test slot has run.
    void cleanupTestCase()
    {
        m_empty.reset();
        m_views.reset();
    }

    // Inserts name only a few columns: every number and flag must come out 0,
    // never NULL, except the few numbers whose NULL carries a meaning.
    void bareInsertGivesZeroNumbersAndNullTexts()
    {
        // A private fixture is needed here: the check reads back "select *" and takes the first
        // row as the bare one, which holds only while each table starts empty.
        DbFixture f{QString()};
        Database &db = f.db();
        QStringList wrong;
        const QStringList tables = Dialect::tableNames();
        // Guards against an empty table list, which would let the loop pass without checking
        // anything.
        QVERIFY(tables.size() > 40);
        for (const QString &table : tables) {
            if (table == QLatin1String("A_Pool"))
                continue; // its only column is the key, which has no default
            // Every column then takes its declared default. Afterwards the catalog says which
            // columns exist and which are numeric.
            Query(db, QStringLiteral("insert into %1 default values").arg(table)).exec();
            const QList<ColumnInfo> columns = catalogColumns(db, table);
            // An empty column list means the catalog lookup missed the table, for example through
            // name case, and would otherwise let the table pass unchecked.
            QVERIFY2(!columns.isEmpty(), qPrintable(table));
            Query row(db, QStringLiteral("select * from %1").arg(table));
            row.exec();
            QVERIFY2(row.next(), qPrintable(table));
            for (const ColumnInfo &c : columns) {
                // Key columns get generated values or have no default, so neither rule applies to
                // them.
                if (c.key)
                    continue;
                // For example "q_kasa_detay.carihesap_id". Both sides are lower case, so the
                // lookup in kNullableNumbers works on either engine.
                const QString where = lower(table) + u'.' + c.name;
                const bool isNull = row.isNull(c.name);
                // A numeric column outside the exception set must be both non-NULL and exactly 0.
                // Every other column, including one on the exception list and any type the catalog
                // matcher does not call numeric, must be NULL.
                if (c.numeric && !kNullableNumbers.contains(where)) {
                    if (isNull || row.num(c.name) != 0.0)
                        wrong << where + QStringLiteral(" (number, should default to 0)");
                } else if (!isNull) {
                    wrong << where + QStringLiteral(" (should default to NULL)");
                }
            }
        }
        // Mismatches are collected across all tables first, so a single run names every offending
        // column at once.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // Own fixture, so that Q_acikmasa sees this one header and nothing else.
    void headerWithOnlyHallTableAndPositionIsAFreeTable()
    {
        DbFixture f{QString()};
        Database &db = f.db();
        // Only the three columns that identify a table's place on the map are given. Everything
        // checked below comes from the defaults.
        Query(db, "insert into Q_master_table (hall_name, Masa, sira) values (:h, :m, :s)")
            .bind("h", "SALON")
            .bind("m", "12")
            .bind("s", 12)
            .exec();
        Query q(db, "select * from Q_master_table where hall_name = :h and Masa = :m");
        QVERIFY(q.bind("h", "SALON").bind("m", "12").exec().next());
        QCOMPARE(q.text("waiter"), QString());
        QCOMPARE(q.integer("sira"), 12);
        // The columns the close resets, which the map and totals read back.
        const QStringList amounts = {"on_odeme", "harici_kuv_tut", "servtotal", "kuv_tut", "manser", "manindyuz", "servpercent",
                                     "pax", "Adsno", "indpercent", "subtotal", "indtotal", "total", "payfor"};
        // Each amount must be a real 0, not NULL, so that sums and "<> 0" comparisons over it
        // behave.
        for (const QString &c : amounts) {
            QVERIFY2(!q.isNull(c), qPrintable(c));
            QCOMPARE(q.num(c), 0.0);
        }
        // The flags must likewise read as stored false values, not as NULL.
        for (const QString &c : {"adisyaz", "ma_baslik", "ILAVESIP"}) {
            QVERIFY2(!q.isNull(c), qPrintable(c));
            QVERIFY(!q.flag(c));
        }
        // The open-tables view and the "subtotal <> 0" tests must not see it.
        QCOMPARE(countOf(db, "select count(*) as n from Q_acikmasa"), 0);
    }

    // Each row binds :v to NULL in a numeric column that must reject it. The last row does so
    // through an update rather than an insert.
    void explicitNullIntoANumberIsRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("cover charge") << "insert into Q_master_table (hall_name, Masa, kuv_tut) values ('SALON', 'N1', :v)";
        QTest::newRow("queue refund mark") << "insert into Q_master_delete (hall_name, masa, iade) values ('SALON', 'N1', :v)";
        QTest::newRow("official-bill mark") << "insert into Q_master_detay (hall_name, masa, ma_yaz) values ('SALON', 'N1', :v)";
        QTest::newRow("line-id counter") << "update Q_SETUP set SILME_NO = :v";
    }

    // The shared schema-only fixture is enough, since every statement is expected to fail and
    // leave nothing behind.
    void explicitNullIntoANumberIsRefused()
    {
        QFETCH(QString, sql);
        Database &db = empty().db();
        // Gives the update case a row to touch. An update that matches no rows would raise
        // nothing, and the test would fail for the wrong reason.
        Query(db, "insert into Q_SETUP (SILME_NO) values (5)").exec();
        QVERIFY_THROWS_EXCEPTION(DbError, Query(db, sql).bindNull("v").exec());
        // Removes the helper row so that the next data row starts from an empty Q_SETUP again.
        Query(db, "delete from Q_SETUP").exec();
    }

    // Own fixture, so the counts below see only these two rows.
    void cashBookExpenseMarkerIsNullUnlessSet()
    {
        DbFixture f{QString()};
        Database &db = f.db();
        Query(db, "insert into Q_kasa_detay (HESADI, Alacak, Q_odemetipi) values ('Kasiyer 1', 100, 'NAKIT')").exec();
        // An explicit 0 is bound to show that zero is stored as a value, distinct from the NULL of
        // the first row.
        Query(db, "insert into Q_kasa_detay (HESADI, Borc, AADI, CARIHESAP_ID) values ('Kasiyer 1', 30, 'Kira', :c)")
            .bind("c", 0)
            .exec();
        // The sale row is found by its Alacak of 100, since it was inserted without any expense
        // columns.
        Query sale(db, "select CARIHESAP_ID, DOVIZ_ID from Q_kasa_detay where Alacak = 100");
        QVERIFY(sale.exec().next());
        QVERIFY(sale.isNull("CARIHESAP_ID"));
        QVERIFY(sale.isNull("DOVIZ_ID"));
        // A 0 there is still a value: that row is the expense.
        QCOMPARE(countOf(db, "select count(*) as n from Q_kasa_detay where CARIHESAP_ID is not null"), 1);
        // The one non-NULL row is the Kira row, so the marker picks out exactly the expense.
        QCOMPARE(countOf(db, "select count(*) as n from Q_kasa_detay where CARIHESAP_ID is not null and AADI = 'Kira'"), 1);
    }

    // Each case: two rows that collide on the key, and a third that differs in
    // one key column only and must be accepted.
    void uniqueKeysRefuseDuplicates_data()
    {
        // sql takes :a, and :b when it has two placeholders. first is inserted twice; sibling is
        // inserted once after that.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("sibling");
        QTest::newRow("hall") << "insert into Q_Admin (hall_name) values (:a)" << QStringList{"SALON"} << QStringList{"SALON 2"};
        QTest::newRow("terminal") << "insert into Q_admin_c (clnum) values (:a)" << QStringList{"WD-123"} << QStringList{"WD-124"};
        QTest::newRow("table, same code in another hall")
            << "insert into Q_master_table (hall_name, Masa) values (:a, :b)" << QStringList{"SALON", "1"}
            << QStringList{"BAHÇE", "1"};
        QTest::newRow("table, another code in the same hall")
            << "insert into Q_master_table (hall_name, Masa) values (:a, :b)" << QStringList{"TERAS", "1"}
            << QStringList{"TERAS", "2"};
        QTest::newRow("product code") << "insert into Q_ITEMS (KODU, ADI) values (:a, 'x')" << QStringList{"1001"}
                                      << QStringList{"1002"};
        // The two names differ only in the first letter, dotted capital İ against dotless capital
        // I. The key must keep them apart rather than fold them together.
        QTest::newRow("group, Turkish capitals") << "insert into Q_Grups (Grup) values (:a)" << QStringList{"İçecekler"}
                                                 << QStringList{"Içecekler"};
        QTest::newRow("payment type") << "insert into Q_Odemetipi (odemetipi) values (:a)" << QStringList{"NAKIT"}
                                      << QStringList{"NAKİT"};
        // Account numbers differing only in letter case must count as distinct keys.
        QTest::newRow("customer account") << "insert into Q_Customer (HESNO, HESADI) values (:a, 'x')" << QStringList{"C0001"}
                                          << QStringList{"c0001"};
        QTest::newRow("timed game") << "insert into Q_oyun (oyun) values (:a)" << QStringList{"Bilardo"}
                                    << QStringList{"Bilardo 2"};
    }

    void uniqueKeysRefuseDuplicates()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, first);
        QFETCH(QStringList, sibling);
        Database &db = empty().db();
        // Values are bound in order, :a first and :b only when the case supplies a second value.
        auto insert = [&](const QStringList &values) {
            Query q(db, sql);
            q.bind("a", values.value(0));
            if (values.size() > 1)
                q.bind("b", values.value(1));
            q.exec();
        };
        insert(first);
        // The repeated insert must raise DbError. The sibling insert that follows must then
        // succeed, which shows the key spans exactly the columns tested and no fewer.
        QVERIFY_THROWS_EXCEPTION(DbError, insert(first));
        insert(sibling);
    }

    // limit is an SQL reserved word, so every statement must double-quote it. The test covers an
    // insert, a named select, "select *" and an update.
    void limitColumnIsWrittenAndReadQuoted()
    {
        DbFixture f{QString()};
        Database &db = f.db();
        Query(db, "insert into Q_Yazarkasa (KASA, \"limit\", kasaaktif) values (:k, :l, :a)")
            .bind("k", "Profilo")
            .bind("l", 5000.0)
            .bind("a", true)
            .exec();
        Query named(db, "select \"limit\" from Q_Yazarkasa");
        QVERIFY(named.exec().next());
        QCOMPARE(named.num("limit"), 5000.0);
        // With "select *" the engine reports the column under its bare name, and num("limit")
        // finds it there.
        Query all(db, "select * from Q_Yazarkasa");
        QVERIFY(all.exec().next());
        QCOMPARE(all.num("limit"), 5000.0);
        QVERIFY(all.flag("kasaaktif"));
        // The same named query is run again after the update, so the second value is read through
        // a fresh exec of one Query.
        Query(db, "update Q_Yazarkasa set \"limit\" = :l").bind("l", 750.5).exec();
        QVERIFY(named.exec().next());
        QCOMPARE(named.num("limit"), 750.5);
    }

    // Own fixture, so the first mesaj_id is the smallest one present.
    void messageIsDeletedByItsKey()
    {
        DbFixture f{QString()};
        Database &db = f.db();
        qint64 keys[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            // The returning clause hands the generated key back as the insert's own result row.
            Query q(db, "insert into mesaj (kime, mesaj) values (:k, :m) returning mesaj_id");
            QVERIFY(q.bind("k", "Mutfak").bind("m", "Aynı metin").exec().next());
            keys[i] = q.key("mesaj_id");
        }
        // The keys must be positive and increasing, which lets "order by mesaj_id" put the first
        // insert first.
        QVERIFY(keys[0] > 0);
        QVERIFY(keys[1] > keys[0]);
        // Two identical messages: deleting the one shown must leave the other.
        Query first(db, "select mesaj_id, kime, mesaj from mesaj order by mesaj_id");
        QVERIFY(first.exec().next());
        QCOMPARE(first.key("mesaj_id"), keys[0]);
        // The two rows are identical in content, so only a delete by key removes exactly one of
        // them.
        Query(db, "delete from mesaj where mesaj_id = :k").bind("k", keys[0]).exec();
        QVERIFY(first.exec().next());
        QCOMPARE(first.key("mesaj_id"), keys[1]);
        QCOMPARE(first.text("mesaj"), QStringLiteral("Aynı metin"));
        // Exactly one message remains.
        QVERIFY(!first.next());
    }

    // A view that fails to compile or run on the current engine makes exec throw DbError, which
    // fails this test.
    void everyViewSelects()
    {
        Database &db = views().db();
        const QStringList names = viewNames();
        // Guards against viewNames finding no views, which would let the loop pass vacuously.
        QVERIFY(names.size() >= 10);
        for (const QString &v : names) {
            Query q(db, QStringLiteral("select * from %1").arg(v));
            q.exec();
        }
    }

    // SALON 2 (no amount) and SALON 3 (subtotal 0) are left out, and BAHÇE 1 at -5 is kept. The
    // rule is therefore subtotal <> 0, not > 0. BAHÇE sorts before SALON on both engines.
    void openTablesAreThoseWithAnAmountPayable()
    {
        Query q(views().db(), "select * from Q_acikmasa order by hall_name, Masa");
        q.exec();
        QStringList got;
        while (q.next())
            got << q.text("hall_name") + u'/' + q.text("Masa") + u'/' + q.text("waiter") + u'/' + QString::number(q.num("subtotal"));
        QCOMPARE(got, (QStringList{"BAHÇE/1/Garson 2/-5", "SALON/1/Garson 1/120"}));
    }

    // SALON 1's lines are at 12:05:00, 12:40:10, 09:00:00 and 12:39:59. The view must report the
    // largest, 12:40:10, even though 12:39:59 differs from it only in minutes and seconds, and it
    // must give one row per table.
    void tableTimeIsTheLatestOrder()
    {
        Database &db = views().db();
        Query q(db, "select sonsip from Q_table_time where hall_name = :hal and masa = :mal");
        QVERIFY(q.bind("hal", "SALON").bind("mal", "1").exec().next());
        QCOMPARE(q.text("sonsip"), QStringLiteral("12:40:10"));
        QVERIFY(!q.next());
        // Only :mal is rebound; :hal keeps "SALON" from the previous exec.
        QVERIFY(q.bind("mal", "3").exec().next());
        QCOMPARE(q.text("sonsip"), QStringLiteral("10:00:00"));
        // SALON 2 has no lines, so it has no row at all.
        QVERIFY(!q.bind("mal", "2").exec().next());
    }

    // Masa 1: unlisted 60 + 25 = 85, and listed 40 + 10 = 50 over two lines. Masa 2 has no lines.
    // Masa 3's single Kola line is listed.
    void discountViewsSplitListedLines_data()
    {
        QTest::addColumn<QString>("masa");
        QTest::addColumn<double>("notListed");
        QTest::addColumn<double>("listed");
        QTest::addColumn<int>("listedLines");
        // 60 soup + 25 ayran; 40 "Kola D" (listed product) + 10 "Su" (listed name).
        QTest::newRow("mixed table") << "1" << 85.0 << 50.0 << 2;
        QTest::newRow("free table") << "2" << 0.0 << 0.0 << 0;
        QTest::newRow("only listed lines") << "3" << 0.0 << 40.0 << 1;
    }

    // Q_master_detay_w_n gives one aggregate row per table, even one with no lines.
    // Q_master_detay_w_y gives one row per listed line, and those rows are summed here.
    void discountViewsSplitListedLines()
    {
        QFETCH(QString, masa);
        QFETCH(double, notListed);
        QFETCH(double, listed);
        QFETCH(int, listedLines);
        Database &db = views().db();
        Query n(db, "select * from Q_master_detay_w_n where hall_name = :h and masa = :m");
        // Exactly one row is expected, and its total must be a number, even 0, never NULL.
        QVERIFY2(n.bind("h", "SALON").bind("m", masa).exec().next(), "every table has its row");
        QVERIFY(!n.isNull("total"));
        QCOMPARE(n.num("total"), notListed);
        QVERIFY(!n.next());
        Query y(db, "select * from Q_master_detay_w_y where hall_name = :h and masa = :m");
        y.bind("h", "SALON").bind("m", masa).exec();
        double sum = 0;
        int lines = 0;
        while (y.next()) {
            sum += y.num("total");
            ++lines;
        }
        QCOMPARE(sum, listed);
        QCOMPARE(lines, listedLines);
    }

    // P1 has SATNO 0 and must not appear. DEPARTMENT comes from the group's hall menu row, not
    // from Q_ITEMS, where it is KDV20 or empty. The drinks group has two hall rows, yet each
    // product must still appear once.
    void fastSaleHasOneRowPerNumberedProduct()
    {
        Query q(views().db(), "select * from Q_FAST_SALE order by SATNO");
        q.exec();
        QStringList got;
        while (q.next())
            got << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(q.integer("SATNO"))
                       .arg(q.text("KODU"), q.text("ADI"), q.text("GRUP"), q.text("CATEGORY"), q.text("DEPARTMENT"))
                       .arg(q.num("SFIYAT"))
                       .arg(q.num("MALIYET"));
        // The drinks group is sold in two halls with different departments.
        QCOMPARE(got, (QStringList{"7 P2 Kola İçecekler İçecek BAR 40 12", "8 P3 Ayran İçecekler İçecek BAR 25 8"}));
        // SATNO is matched against a bound double, 8.0, and must still find P3 alone on both
        // engines.
        Query typed(views().db(), "select * from Q_FAST_SALE where SATNO = :sattim");
        QVERIFY(typed.bind("sattim", 8.0).exec().next());
        QCOMPARE(typed.text("KODU"), QStringLiteral("P3"));
        QVERIFY(!typed.next());
    }

    // SALON 1 is the table with all four line kinds. Rows are ordered by sira, so the detail lines
    // (sira 0) come before the header's charges.
    void fiscalRowsCarryTheRegisterDepartment()
    {
        Query q(views().db(), "select * from Q_YAZARKASA_POS where hall_name = :posadi and masa = :ms order by sira, QD_ID");
        q.bind("posadi", "SALON").bind("ms", "1").exec();
        QStringList got;
        while (q.next()) {
            // Every row must carry the same amount in toplam as in total.
            QCOMPARE(q.num("toplam"), q.num("total"));
            // Lines carry their bill number; the charges the header's.
            QCOMPARE(q.num("Adsno"), q.integer("sira") == 0 ? 7.0 : 0.0);
            // A NULL DEPARTMENT is printed as "NULL" so it cannot be confused with an empty one.
            // The fields are ReceteAdi, DEPARTMENT, KSM, KDV, total and adet.
            got << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(q.text("ReceteAdi"), q.isNull("DEPARTMENT") ? QStringLiteral("NULL") : q.text("DEPARTMENT"),
                            q.text("KSM"))
                       .arg(q.num("KDV"))
                       .arg(q.num("total"))
                       .arg(q.num("adet"));
        }
        // Duplicate register departments must not send a line twice; a product
        // without one (or a line without a product) gives NULL, which the
        // hand-off refuses. The header's payable beyond the lines (120 over
        // none counted on the header) is its service charge, in the
        // department of the lowest rate among the lines.
        QCOMPARE(got, (QStringList{"Mercimek Çorbası|KDV10|01|10|60|1", "Kola D|KDV20|02|20|40|1", "Su|NULL||0|10|1",
                                   "Ayran|NULL||20|25|1", "SERVIS|KDV10|01|10|120|1"}));
    }

    // Each case inserts into one source table and reads the row back through its view, locating it
    // by that view's text column. Well-formed times give that time on the date; "18:45" gets 0
    // seconds; an out-of-range hour, an unpadded hour or no time leave only the date at midnight.
    void zamanJoinsDateAndTime_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QTime>("expected");
        const QString ads = "insert into Q_adisyon (adisyon, tarih, saat, detay) values (1, :d, :t, :tag)";
        const QString kasa = "insert into Q_kasa_detay (Tarih, Saat, Detay, Alacak) values (:d, :t, :tag, 10)";
        const QString cust = "insert into Q_Customer_details (Tarih, Saat, Detay, Borc) values (:d, :t, :tag, 10)";
        const QString mov = "insert into Q_Items_mov (tarih, Saat, StokAdi, urun) values (:d, :t, :tag, 1)";
        QTest::newRow("bill register") << "Q_Ads" << ads << "detay" << "14:30:15" << QTime(14, 30, 15);
        QTest::newRow("cash book") << "Q_kasa_sorgu" << kasa << "Detay" << "09:05:00" << QTime(9, 5, 0);
        QTest::newRow("customer ledger") << "Q_CUSTOMER_MOVE" << cust << "Detay" << "23:59:59" << QTime(23, 59, 59);
        QTest::newRow("product movements") << "Q_ITEMS_MOVE_PRODUCT" << mov << "StokAdi" << "00:00:01" << QTime(0, 0, 1);
        QTest::newRow("time without seconds") << "Q_Ads" << ads << "detay" << "18:45" << QTime(18, 45, 0);
        QTest::newRow("hour out of range") << "Q_kasa_sorgu" << kasa << "Detay" << "24:10:00" << QTime(0, 0, 0);
        QTest::newRow("not zero-padded") << "Q_CUSTOMER_MOVE" << cust << "Detay" << "9:05:00" << QTime(0, 0, 0);
        QTest::newRow("no time") << "Q_ITEMS_MOVE_PRODUCT" << mov << "StokAdi" << "" << QTime(0, 0, 0);
    }

    // All cases share the views fixture and the same date. The row is told apart by writing the
    // data tag into its text column.
    void zamanJoinsDateAndTime()
    {
        QFETCH(QString, view);
        QFETCH(QString, insert);
        QFETCH(QString, tag);
        QFETCH(QString, time);
        QFETCH(QTime, expected);
        Database &db = views().db();
        const QString marker = QString::fromLatin1(QTest::currentDataTag());
        const QDate day(2024, 3, 5);
        Query(db, insert).bind("d", day).bind("t", time).bind("tag", marker).exec();

        // The view name and the tag column are formatted into the SQL. Only the marker is bound.
        Query q(db, QStringLiteral("select * from %1 where %2 = :tag").arg(view, tag));
        QVERIFY(q.bind("tag", marker).exec().next());
        // For example, "14:30:15" on the fixed date must read back as that date at 14:30:15, and
        // "24:10:00" as that date at 00:00:00.
        QCOMPARE(q.dateTime("zaman"), QDateTime(day, expected));
        QVERIFY(!q.next());

        // The reports select by range with bound date-times.
        const QString range = QStringLiteral("select count(*) as n from %1 where zaman between :Bastar and :BitTar and %2 = :tag")
                                  .arg(view, tag);
        const QDateTime at(day, expected);
        // Counts the tagged row between two bound date-times, returning -1 if the count query
        // returns no row.
        auto inRange = [&](const QDateTime &from, const QDateTime &to) {
            Query r(db, range);
            r.bind("Bastar", from).bind("BitTar", to).bind("tag", marker).exec();
            return r.next() ? r.integer("n") : -1;
        };
        // A two-second window around the value must contain it, and "between" must include both
        // ends, so a zero-width window counts it too. A window starting one second later, such as
        // 14:30:16 to 15:30:15, must miss it.
        QCOMPARE(inRange(at.addSecs(-1), at.addSecs(1)), 1);
        QCOMPARE(inRange(at, at), 1);
        QCOMPARE(inRange(at.addSecs(1), at.addSecs(3600)), 0);
    }

    // Both rows share adsno 41, which no other fixture row uses. The view must return only the one
    // with urun 1.
    void productMovementsLeaveOutRecipeRows()
    {
        Database &db = views().db();
        Query(db, "insert into Q_Items_mov (tarih, Saat, StokAdi, urun, adsno) values (:d, '12:00:00', 'Kıyma', 0, 41)")
            .bind("d", QDate(2024, 3, 6))
            .exec();
        Query(db, "insert into Q_Items_mov (tarih, Saat, StokAdi, urun, adsno) values (:d, '12:00:00', 'Adana Kebap', 1, 41)")
            .bind("d", QDate(2024, 3, 6))
            .exec();
        Query q(db, "select StokAdi from Q_ITEMS_MOVE_PRODUCT where adsno = 41");
        QVERIFY(q.exec().next());
        QCOMPARE(q.text("StokAdi"), QStringLiteral("Adana Kebap"));
        QVERIFY(!q.next());
    }

    void postgresOrdersTurkishNamesByTurkishRules()
    {
        if (DbFixture::engineUnderTest() != Engine::Postgres)
            QSKIP("ordering by Turkish rules is a property of the PostgreSQL database");
        Database &db = empty().db();
        const QStringList expected = {"Ayva",  "Cacık", "Çorba",       "Dolma",  "ılık",  "Irmak Helvası", "Ispanak", "İçli Köfte",
                                      "ilik",  "Otlu Peynir", "Ördek", "Sarma", "Şiş",   "Uskumru",       "Üzüm",    "Zeytin"};
        // The list is reversed and positions 2 and 9 are swapped, so neither insertion order nor
        // its reverse matches the expected order.
        QStringList shuffled = expected;
        std::reverse(shuffled.begin(), shuffled.end());
        std::swap(shuffled[2], shuffled[9]);
        int n = 0;
        for (const QString &name : std::as_const(shuffled))
            Query(db, "insert into Q_ITEMS (KODU, ADI) values (:k, :a)").bind("k", QStringLiteral("TR%1").arg(++n)).bind("a", name).exec();
        Query q(db, "select ADI from Q_ITEMS where KODU like 'TR%' order by ADI");
        q.exec();
        QStringList got;
        while (q.next())
            got << q.text("ADI");
        QCOMPARE(got, expected);
    }

    // Checks the seeded demo database as a whole rather than any single view.
    void demoDataSetHasWhatTheDemoNeeds()
    {
        DbFixture f{QStringLiteral("demo")};
        Database &db = f.db();

        // There must be exactly two halls, and none with masaac set.
        Query halls(db, "select hall_name, masaac from Q_Admin order by hall_name");
        halls.exec();
        QStringList hallNames;
        while (halls.next()) {
            hallNames << halls.text("hall_name");
            // A hall that opens its tables ad hoc deletes them after
            // payment: the map would move under the finger of seeded ones.
            QVERIFY2(!halls.flag("masaac"), qPrintable(hallNames.last()));
        }
        QCOMPARE(hallNames.size(), 2);
        // A customer's used credit is what the ledger owes: the limit
        // refuses no valid credit sale.
        QCOMPARE(countOf(db, "select count(*) as n from Q_Customer c where c.usedkredi <> (select coalesce(sum(d.Borc - "
                             "d.Alacak), 0) from Q_Customer_details d where d.HESNO = c.HESNO and d.Q_odemetipi = 'KREDI')"),
                 0);

        const QStringList departments = {"MUTFAK", "BAR", "TATLI"};
        QCOMPARE(countOf(db, "select count(*) as n from Q_department"), 3);
        // Per hall: 12 to 20 tables, all free, with distinct sira values. There must be one
        // printer path per department and one Kasa customer named after the hall, whose HESNO is
        // the hall name cut to 19 characters. Every non-stock group must have a menu row in the
        // hall.
        for (const QString &hall : std::as_const(hallNames)) {
            const QVariantMap p{{"h", hall}};
            const int tables = countOf(db, "select count(*) as n from Q_master_table where hall_name = :h", p);
            QVERIFY2(tables >= 12 && tables <= 20, qPrintable(hall));
            QCOMPARE(countOf(db, "select count(*) as n from Q_master_table where hall_name = :h and "
                                 "(waiter is null or waiter = '') and subtotal = 0 and total = 0 and pax = 0 and adisyaz = 0", p),
                     tables);
            QCOMPARE(countOf(db, "select count(distinct sira) as n from Q_master_table where hall_name = :h", p), tables);
            for (const QString &dep : departments) {
                QCOMPARE(countOf(db, "select count(*) as n from Q_Admin_Details where hall_name = :h and DEPARTMENT = :d "
                                     "and PRNT_PATH <> ''",
                                 {{"h", hall}, {"d", dep}}),
                         1);
            }
            // Walk-in payments are booked on the hall's own account.
            QCOMPARE(countOf(db, "select count(*) as n from Q_Customer where Grup = 'Kasa' and HESADI = :h and HESNO = :k",
                             {{"h", hall}, {"k", hall.left(19)}}),
                     1);
            // Order entry offers a product only through its group's row in the hall's menu.
            QCOMPARE(countOf(db, "select count(*) as n from Q_Grups g where g.STOK = 0 and not exists "
                                 "(select 1 from Q_Admin_Second s where s.GRUP = g.Grup and s.hall_name = :h)",
                             p),
                     0);
        }
        // No table code may exceed five characters or be '0'.
        QCOMPARE(countOf(db, "select count(*) as n from Q_master_table where length(Masa) > 5 or Masa = '0'"), 0);

        // There must be at least 30 priced sale products, each with an existing group and a
        // register department.
        QVERIFY(countOf(db, "select count(*) as n from Q_ITEMS where URUN = 1 and SFIYAT > 0") >= 30);
        QCOMPARE(countOf(db, "select count(*) as n from Q_ITEMS i where URUN = 1 and not exists "
                             "(select 1 from Q_Grups g where g.Grup = i.GRUP)"),
                 0);
        QCOMPARE(countOf(db, "select count(*) as n from Q_ITEMS i where URUN = 1 and not exists "
                             "(select 1 from Q_yazarkasa_dep y where y.DEPARTMENT = i.DEPARTMENT)"),
                 0);
        // Recipes consume stock items, and option groups have options.
        QVERIFY(countOf(db, "select count(*) as n from Q_ITEMS_DETAY") > 0);
        // Every recipe component must be a stock item that is not itself a sale product, and every
        // product with a receno must have its option rows.
        QCOMPARE(countOf(db, "select count(*) as n from Q_ITEMS_DETAY d where not exists "
                             "(select 1 from Q_ITEMS s where s.KODU = d.StokKodu and s.STOK = 1 and s.URUN = 0)"),
                 0);
        QCOMPARE(countOf(db, "select count(*) as n from Q_ITEMS i where i.receno <> '' and not exists "
                             "(select 1 from Q_ITEMS_DETAYX x where x.receno = i.receno)"),
                 0);
        QVERIFY(countOf(db, "select count(*) as n from Q_ITEMS_ORTAK") > 0);
        QVERIFY(countOf(db, "select count(*) as n from Q_Items_D_Urun") > 0);
        QVERIFY(countOf(db, "select count(*) as n from Q_FAST_SALE") > 0);
        // No SATNO may give more than one fast-sale row.
        QCOMPARE(countOf(db, "select count(*) as n from (select SATNO from Q_FAST_SALE group by SATNO having count(*) > 1) d"), 0);

        // The seeded users are one cashier, two waiters and one admin with all the rights listed.
        QCOMPARE(countOf(db, "select count(*) as n from Q_Userkontrol where bolum = 'Kasiyer' and username = 'Ayşe Kasiyer' and pwd = '1111'"), 1);
        QCOMPARE(countOf(db, "select count(*) as n from Q_Userkontrol where bolum = 'Garson' and pwd in ('2222', '3333')"), 2);
        QCOMPARE(countOf(db, "select count(*) as n from Q_Userkontrol where bolum = 'Admin' and pwd = '9999' and yonetim = 1 "
                             "and iade = 1 and htrans = 1 and uikram = 1 and fdegis = 1 and ind = 1 and servis = 1 "
                             "and hesap = 1 and cari = 1"),
                 1);
        // No two users share a password: the distinct count must equal the row count.
        QCOMPARE(countOf(db, "select count(distinct pwd) as n from Q_Userkontrol"),
                 countOf(db, "select count(*) as n from Q_Userkontrol"));

        // POS payment types must appear in SIRA order and be exactly these four.
        Query pay(db, "select odemetipi from Q_Odemetipi where POS = 1 order by SIRA");
        pay.exec();
        QStringList types;
        while (pay.next())
            types << pay.text("odemetipi");
        QCOMPARE(types, (QStringList{"NAKIT", "KREDI KARTI", "KREDI", "GENIUS"}));

        // Exactly one customer has ustlimit -1, and at least one customer outside the Kasa group
        // has a positive limit.
        QCOMPARE(countOf(db, "select count(*) as n from Q_Customer where ustlimit = -1"), 1);
        QVERIFY(countOf(db, "select count(*) as n from Q_Customer where ustlimit > 0 and Grup <> 'Kasa'") >= 1);

        // There must be a single terminal row. Its dpos must name one of the demo halls, and its
        // rights must all be set except kritik.
        Query term(db, "select * from Q_admin_c");
        QVERIFY(term.exec().next());
        QCOMPARE(term.text("clnum"), QStringLiteral("DEMO-TERMINAL"));
        QVERIFY(hallNames.contains(term.text("dpos")));
        QCOMPARE(term.num("kolon"), 6.0);
        for (const QString &right : {"yonetim", "urunikr", "iade", "ind", "cari", "transfer", "hizlisatis", "mixedmod"})
            QVERIFY2(term.flag(right), qPrintable(right));
        QVERIFY(!term.flag("kritik"));
        QVERIFY(!term.next());

        // The singleton settings tables each hold exactly one row with these seeded values.
        QCOMPARE(countOf(db, "select count(*) as n from Q_SETUP"), 1);
        QCOMPARE(countOf(db, "select count(*) as n from Q_CONSTANT where CONSTANT = 0"), 1);
        QCOMPARE(countOf(db, "select count(*) as n from Q_IBM_ENT where FK_IP_NUM = ''"), 1);
        QCOMPARE(countOf(db, "select count(*) as n from Q_Terazi_par where Baslama = 3 and stokkodu = 5 and kilo = 2 and gram = 3"), 1);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
