// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Customer cards without a screen: the checks before an account is saved
// or deleted, the balance recompute, the monthly run, the lists of one
// account and the three statements rendered from their templates.
#include "backoffice/customers/customer_cards.h"
#include "backoffice/customers/customer_lists.h"
#include "backoffice/customers/monthly_run.h"
#include "core/db/query.h"
#include "core/report/report_render.h"
#include "domain/customer_balances.h"
#include "support/row_texts.h"
#include "support/session_fixture.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTextDocument>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// Inserts one Q_Customer row in group Müşteri, with Borc and Bakiye both set to bakiye and Alacak
// left to the table's default. A null ba binds SQL NULL while an empty string stays "", which lets
// monthlyRunTwiceInOneMonth tell account C3 from C4.
void account(Database &db, const QString &hesno, const QString &hesadi, int aktif, const QString &ba, double maas,
             double bakiye = 0)
{
    Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, aktif, borclandirma, maas, Borc, Bakiye) "
                             "VALUES (:no, :ad, :grup, :aktif, :ba, :maas, :borc, :bakiye)"))
        .bind(QStringLiteral("no"), hesno)
        .bind(QStringLiteral("ad"), hesadi)
        .bind(QStringLiteral("grup"), QStringLiteral("Müşteri"))
        .bind(QStringLiteral("aktif"), aktif)
        .bind(QStringLiteral("ba"), ba.isNull() ? QVariant() : QVariant(ba))
        .bind(QStringLiteral("maas"), maas)
        .bind(QStringLiteral("borc"), bakiye)
        .bind(QStringLiteral("bakiye"), bakiye)
        .exec();
}

// Inserts one Q_Customer_details row. HESADI is "Ad " plus hesno and Detay is tip plus " satırı",
// so expected texts can be built from the arguments. Saat is formatted HH:mm:ss, and a null islem
// is written as SQL NULL.
void ledger(Database &db, const QString &hesno, const QDateTime &when, const QString &tip, double borc,
            double alacak, const QString &islem = QString(), double ads = 0, double indirim = 0)
{
    Query(db, QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Grup, Saat, Tarih, Detay, Q_odemetipi, "
                             "Borc, Alacak, Islem, ads, indirim) VALUES (:no, :ad, :grup, :saat, :tarih, :detay, "
                             ":tip, :borc, :alacak, :islem, :ads, :ind)"))
        .bind(QStringLiteral("no"), hesno)
        .bind(QStringLiteral("ad"), QStringLiteral("Ad ") + hesno)
        .bind(QStringLiteral("grup"), QStringLiteral("Müşteri"))
        .bind(QStringLiteral("saat"), when.time().toString(QStringLiteral("HH:mm:ss")))
        .bind(QStringLiteral("tarih"), when.date())
        .bind(QStringLiteral("detay"), tip + QStringLiteral(" satırı"))
        .bind(QStringLiteral("tip"), tip)
        .bind(QStringLiteral("borc"), borc)
        .bind(QStringLiteral("alacak"), alacak)
        .bind(QStringLiteral("islem"), islem.isNull() ? QVariant() : QVariant(islem))
        .bind(QStringLiteral("ads"), ads)
        .bind(QStringLiteral("ind"), indirim)
        .exec();
}

// Returns -1 when no account has this HESNO. deletion relies on a negative result to see that the
// account is gone.
qint64 keyOf(Database &db, const QString &hesno)
{
    Query q(db, QStringLiteral("SELECT CARIHESAP_ID FROM Q_Customer WHERE HESNO = :no"));
    q.bind(QStringLiteral("no"), hesno).exec();
    return q.next() ? q.key(QStringLiteral("CARIHESAP_ID")) : -1;
}

// Loads the named template from the fixture's reports folder, renders it with data and returns the
// document's plain text. Any failure returns "FAILED: " followed by the error, so the QVERIFY2
// messages below print why a render broke.
QString plain(const QString &templateName, const ReportData &data)
{
    ReportTemplate t;
    QString html, error;
    if (!loadReportTemplate(SessionFixture::reportsDir(), templateName, &t, &error)
        || !renderReportHtml(t, data, &html, &error))
        return QStringLiteral("FAILED: ") + error;
    return reportDocument(html)->toPlainText();
}

// A report range runs from 00:00 of the first day to 23:59 of the last. rangeOf(d, d) covers one
// whole day.
ReportRange rangeOf(const QDate &from, const QDate &to)
{
    return {from, QTime(0, 0), to, QTime(23, 59)};
}

} // namespace

class TestCustomerAccounts : public QObject
{
    Q_OBJECT

private slots:
    void postChecks_data();
    void postChecks();
    void deletion_data();
    void deletion();
    void balanceUpdateKeepsAccountsWithoutLedger();
    void monthNames_data();
    void monthNames();
    void monthlyRunTwiceInOneMonth();
    void monthlyRunNeedsYes();
    void hubLists();
    void statementTemplates();
};

// The first four columns are QVariant so a case can leave a field invalid (null) or blank.
// limitAfter and aktifAfter are the values prepareRow leaves in the row: a limit of 0 or empty
// becomes -1, an empty aktif becomes 1, and an explicit 0 stays 0.
void TestCustomerAccounts::postChecks_data()
{
    QTest::addColumn<QVariant>("hesadi");
    QTest::addColumn<QVariant>("grup");
    QTest::addColumn<QVariant>("ustlimit");
    QTest::addColumn<QVariant>("aktif");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<double>("limitAfter");
    QTest::addColumn<int>("aktifAfter");

    QTest::newRow("limit 0 means none") << QVariant("Ali") << QVariant("Firma") << QVariant(0.0) << QVariant(0)
                                        << QString() << -1.0 << 0;
    QTest::newRow("empty limit and flag") << QVariant("Ali") << QVariant("Firma") << QVariant() << QVariant()
                                          << QString() << -1.0 << 1;
    QTest::newRow("limit kept") << QVariant("Ali") << QVariant("Firma") << QVariant(500.0) << QVariant(1)
                                << QString() << 500.0 << 1;
    // A name of spaces alone counts as empty. In the refused cases the limit and flag stay as
    // given, 5.0 and 1.
    QTest::newRow("no name") << QVariant("  ") << QVariant("Firma") << QVariant(5.0) << QVariant(1)
                             << QStringLiteral("Hesap Adı Boş Olamaz !!!") << 5.0 << 1;
    QTest::newRow("no group") << QVariant("Ali") << QVariant() << QVariant(5.0) << QVariant(1)
                              << QStringLiteral("Cari Grubu Boş Olamaz !!!") << 5.0 << 1;
    // With both name and group missing, only the name's refusal is shown, so the name is checked
    // first and the check stops there.
    QTest::newRow("neither: the name first") << QVariant("") << QVariant("") << QVariant(5.0) << QVariant(1)
                                             << QStringLiteral("Hesap Adı Boş Olamaz !!!") << 5.0 << 1;
}

void TestCustomerAccounts::postChecks()
{
    QFETCH(QVariant, hesadi);
    QFETCH(QVariant, grup);
    QFETCH(QVariant, ustlimit);
    QFETCH(QVariant, aktif);
    QFETCH(QString, refusal);
    QFETCH(double, limitAfter);
    QFETCH(int, aktifAfter);

    // Each field is typed as QVariant so the record carries the values exactly as given, including
    // invalid ones.
    QSqlRecord row;
    const QList<QPair<QString, QVariant>> values = {{QStringLiteral("HESADI"), hesadi},
                                                    {QStringLiteral("Grup"), grup},
                                                    {QStringLiteral("ustlimit"), ustlimit},
                                                    {QStringLiteral("aktif"), aktif}};
    for (const auto &v : values) {
        QSqlField f(v.first, QMetaType(QMetaType::QVariant));
        f.setValue(v.second);
        row.append(f);
    }
    ScriptedPrompts prompts;
    // prepareRow needs only the prompts and the record, no database. It returns true exactly when
    // no refusal is expected.
    QCOMPARE(CustomerCards::prepareRow(prompts, row), refusal.isEmpty());
    if (refusal.isEmpty()) {
        // A row that passes asks nothing; a refused row shows a single warning dialog carrying the
        // refusal text.
        QVERIFY(prompts.taskDialogs.isEmpty());
    } else {
        QCOMPARE(prompts.taskDialogs.size(), 1);
        QCOMPARE(prompts.taskDialogs.first().instruction, refusal);
        QCOMPARE(prompts.taskDialogs.first().title, QStringLiteral("D I K K A T ..."));
        QCOMPARE(prompts.taskDialogs.first().icon, TaskDialog::Icon::Warning);
    }
    QCOMPARE(row.value(QStringLiteral("ustlimit")).toDouble(), limitAfter);
    QCOMPARE(row.value(QStringLiteral("aktif")).toInt(), aktifAfter);
}

void TestCustomerAccounts::deletion_data()
{
    QTest::addColumn<double>("bakiye");
    QTest::addColumn<bool>("withLedger");
    QTest::addColumn<bool>("deleted");

    // Deletion needs both a zero balance and no ledger rows. The 1e-9 case counts as zero, so
    // small floating-point residue from summed amounts does not block a delete.
    QTest::newRow("zero balance, no movements") << 0.0 << false << true;
    QTest::newRow("balance left") << 120.5 << false << false;
    QTest::newRow("credit balance") << -3.0 << false << false;
    QTest::newRow("zero balance with movements") << 0.0 << true << false;
    QTest::newRow("a zero the sums left behind") << 1e-9 << false << true;
}

void TestCustomerAccounts::deletion()
{
    QFETCH(double, bakiye);
    QFETCH(bool, withLedger);
    QFETCH(bool, deleted);

    SessionFixture f;
    account(f.db(), QStringLiteral("C9"), QStringLiteral("Silinecek"), 1, QStringLiteral("B"), 0, bakiye);
    if (withLedger) {
        ledger(f.db(), QStringLiteral("C9"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), QStringLiteral("NAKIT"), 50,
               0);
        ledger(f.db(), QStringLiteral("C9"), QDateTime(QDate(2026, 3, 2), QTime(10, 0)), QStringLiteral("NAKIT"), 0,
               50);
    }
    const qint64 key = keyOf(f.db(), QStringLiteral("C9"));
    // deleteAccount returns whether the account row went away, which the keyOf check on the next
    // line confirms.
    QCOMPARE(CustomerCards::deleteAccount(f.s, key), deleted);
    QCOMPARE(keyOf(f.db(), QStringLiteral("C9")) < 0, deleted);
    if (deleted) {
        QVERIFY(f.prompts.taskDialogs.isEmpty()); // no question either
    } else {
        QCOMPARE(f.prompts.taskDialogs.size(), 1);
        const TaskDialog &d = f.prompts.taskDialogs.first();
        // The same information message covers a remaining balance and existing movements.
        QCOMPARE(d.instruction, QStringLiteral("Cari Kaydın Hareketi \nBulundu Silemezsiniz!!!"));
        QCOMPARE(d.title, QStringLiteral("D I K K A T ..."));
        QCOMPARE(d.icon, TaskDialog::Icon::Information);
    }
    // The ledger is never touched.
    QCOMPARE(rowsOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details"), {QStringLiteral("n")}),
             QList<QStringList>{{withLedger ? QStringLiteral("n=2") : QStringLiteral("n=0")}});
}

void TestCustomerAccounts::balanceUpdateKeepsAccountsWithoutLedger()
{
    SessionFixture f;
    Database &db = f.db();
    // C1 starts with a stale 999 that the recompute must replace.
    account(db, QStringLiteral("C1"), QStringLiteral("Hareketli"), 1, QStringLiteral("B"), 0, 999);
    account(db, QStringLiteral("C2"), QStringLiteral("Elle Yazılmış"), 1, QStringLiteral("B"), 0, 0);
    // C2 gets hand-set totals and has no ledger rows, to show that the recompute keeps such
    // accounts as they are.
    Query(db, QStringLiteral("UPDATE Q_Customer SET Borc = 12, Alacak = 3, Bakiye = 9 WHERE HESNO = 'C2'")).exec();
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2026, 1, 5), QTime(9, 0)), QStringLiteral("KREDI"), 250.75, 0);
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2026, 2, 5), QTime(9, 0)), QStringLiteral("NAKIT"), 0, 100.25);
    // A ledger row of no account changes nothing.
    ledger(db, QStringLiteral("X0"), QDateTime(QDate(2026, 2, 5), QTime(9, 0)), QStringLiteral("NAKIT"), 7, 0);

    updateBalances(db);

    // C1 becomes Borc 250.75, Alacak 100.25 and Bakiye 250.75 - 100.25 = 150.5. C2 keeps 12, 3 and
    // 9, and the X0 row, which belongs to no account, changes neither.
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT HESNO, Borc, Alacak, Bakiye FROM Q_Customer WHERE HESNO IN ('C1', 'C2') "
                                       "ORDER BY HESNO"),
                    {QStringLiteral("HESNO"), QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("Bakiye")}),
             (QList<QStringList>{{"HESNO=C1", "Borc=250.75", "Alacak=100.25", "Bakiye=150.5"},
                                 {"HESNO=C2", "Borc=12", "Alacak=3", "Bakiye=9"}}));
}

void TestCustomerAccounts::monthNames_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("name");
    const QStringList names = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                               "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    for (int m = 1; m <= 12; ++m)
        QTest::addRow("%d", m) << m << names.at(m - 1);
}

void TestCustomerAccounts::monthNames()
{
    QFETCH(int, month);
    QFETCH(QString, name);
    // The machine's language does not matter.
    const QLocale before;
    // The default locale is switched to English (US) so ayAdi must return the Turkish name on its
    // own. It is put back before the run below.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(MonthlyRun::ayAdi(month), name);
    QLocale::setDefault(before);

    // The run of that month writes the name into its rows.
    SessionFixture f;
    // The clock is set to the 28th of the tested month at 15:30. An account with borclandirma "A"
    // and maas 40 then gets one Alacaklandırma row whose Islem is the month name.
    f.clock.set(QDateTime(QDate(2026, month, 28), QTime(15, 30)));
    account(f.db(), QStringLiteral("C1"), QStringLiteral("Aylıkçı"), 1, QStringLiteral("A"), 40);
    // One kEvet answers the run's confirmation, whose title is the month name.
    f.prompts.taskAnswers << MonthlyRun::kEvet;
    QVERIFY(MonthlyRun::aylikBorclandirma(f.s).ran);
    QCOMPARE(f.prompts.taskDialogs.first().title, name);
    QCOMPARE(rowsOf(f.db(), QStringLiteral("SELECT Islem, Detay FROM Q_Customer_details"),
                    {QStringLiteral("Islem"), QStringLiteral("Detay")}),
             (QList<QStringList>{{"Islem=" + name, "Detay=" + name + "..Alacaklandırma"}}));
}

void TestCustomerAccounts::monthlyRunTwiceInOneMonth()
{
    SessionFixture f;
    Database &db = f.db();
    // Only C1 ("B", debited) and C2 ("A", credited) get rows. An empty direction, a NULL
    // direction, an inactive account and another letter are all skipped, which gives written == 2.
    account(db, QStringLiteral("C1"), QStringLiteral("Borçlu"), 1, QStringLiteral("B"), 100);
    account(db, QStringLiteral("C2"), QStringLiteral("Alacaklı"), 1, QStringLiteral("A"), 50.5);
    account(db, QStringLiteral("C3"), QStringLiteral("Yönsüz"), 1, QStringLiteral(""), 70);
    account(db, QStringLiteral("C4"), QStringLiteral("Tanımsız"), 1, QString(), 70);
    account(db, QStringLiteral("C5"), QStringLiteral("Pasif"), 0, QStringLiteral("B"), 30);
    account(db, QStringLiteral("C6"), QStringLiteral("Başka Harf"), 1, QStringLiteral("X"), 30);
    // The same month of last year, and another booking of this month, stay.
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2025, 12, 1), QTime(12, 0)), QStringLiteral("Borc"), 90, 0,
           QStringLiteral("Aralık"));
    // Last year's December row with Islem "Aralık" and this month's Tahsilat must both survive the
    // second run.
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2026, 12, 3), QTime(9, 0)), QStringLiteral("NAKIT"), 0, 20,
           QStringLiteral("Tahsilat"));

    // Two yes answers are queued, one for each run.
    f.prompts.taskAnswers << MonthlyRun::kEvet << MonthlyRun::kEvet;
    const MonthlyRun::Result first = MonthlyRun::aylikBorclandirma(f.s);
    QVERIFY(first.ran);
    QCOMPARE(first.written, 2);
    QCOMPARE(first.removed, 0);
    // The second run comes later in the month, after C1's maas is raised to 110. It removes the
    // first run's two rows (removed == 2) and writes fresh ones, so a month is booked once however
    // often it runs.
    f.clock.set(QDateTime(QDate(2026, 12, 20), QTime(8, 0)));
    Query(db, QStringLiteral("UPDATE Q_Customer SET maas = 110 WHERE HESNO = 'C1'")).exec();
    // statementCount before and after the run measures the statements the second run issues.
    const qint64 before = db.statementCount();
    const MonthlyRun::Result second = MonthlyRun::aylikBorclandirma(f.s);
    QCOMPARE(second.removed, 2);
    QCOMPARE(second.written, 2);
    // The same two statements however many accounts there are: the
    // removal and one insert for every account.
    QCOMPARE(db.statementCount() - before, qint64(2));

    // The first dialog is the first run's question. Its title is the month of the clock, December.
    const TaskDialog &asked = f.prompts.taskDialogs.first();
    QCOMPARE(asked.title, QStringLiteral("Aralık"));
    QCOMPARE(asked.instruction, QStringLiteral("Aylık Borçlandırma işlemi aktif olan tüm Cari Kartlara\nuygulanacaktır\nEminmisiniz ?"));
    QCOMPARE(asked.icon, TaskDialog::Icon::Question);

    const QStringList cols = {"HESNO", "HESADI", "Grup", "Saat", "Tarih", "Detay", "Q_odemetipi", "Borc", "Alacak", "Islem"};
    // Rows are ordered by Tarih, then HESNO. Older bookings come first and the run's rows follow,
    // C1 before C2.
    Query q(db, QStringLiteral("SELECT * FROM Q_Customer_details ORDER BY Tarih, HESNO"));
    q.exec();
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row = rowOf(q, cols);
        // Tarih is read back as a date and reformatted as dd.MM.yyyy, so the compared text does
        // not depend on how the engine returns dates.
        row[4] = QStringLiteral("Tarih=") + q.date(QStringLiteral("Tarih")).toString(QStringLiteral("dd.MM.yyyy"));
        rows << row;
    }
    // The run's rows carry the account's own name (Borçlu), not the "Ad C1" of the helper rows.
    // They have a fixed Saat of 12:00:00 although the clock said 08:00, the second run's date, and
    // the new maas 110.
    QCOMPARE(rows,
             (QList<QStringList>{
                 {"HESNO=C1", "HESADI=Ad C1", "Grup=Müşteri", "Saat=12:00:00", "Tarih=01.12.2025", "Detay=Borc satırı",
                  "Q_odemetipi=Borc", "Borc=90", "Alacak=0", "Islem=Aralık"},
                 {"HESNO=C1", "HESADI=Ad C1", "Grup=Müşteri", "Saat=09:00:00", "Tarih=03.12.2026", "Detay=NAKIT satırı",
                  "Q_odemetipi=NAKIT", "Borc=0", "Alacak=20", "Islem=Tahsilat"},
                 {"HESNO=C1", "HESADI=Borçlu", "Grup=Müşteri", "Saat=12:00:00", "Tarih=20.12.2026",
                  "Detay=Aralık..Borclandırma", "Q_odemetipi=Borc", "Borc=110", "Alacak=0", "Islem=Aralık"},
                 {"HESNO=C2", "HESADI=Alacaklı", "Grup=Müşteri", "Saat=12:00:00", "Tarih=20.12.2026",
                  "Detay=Aralık..Alacaklandırma", "Q_odemetipi=Alacak", "Borc=0", "Alacak=50.5", "Islem=Aralık"}}));
}

void TestCustomerAccounts::monthlyRunNeedsYes()
{
    SessionFixture f;
    account(f.db(), QStringLiteral("C1"), QStringLiteral("Borçlu"), 1, QStringLiteral("B"), 100);
    ledger(f.db(), QStringLiteral("C1"), QDateTime(QDate(2026, 12, 1), QTime(12, 0)), QStringLiteral("Borc"), 100, 0,
           QStringLiteral("Aralık"));
    // An explicit No first, then an empty answer queue that falls back to No. Neither run does
    // anything.
    f.prompts.taskAnswers << MonthlyRun::kHayir;
    QVERIFY(!MonthlyRun::aylikBorclandirma(f.s).ran);
    QVERIFY(!MonthlyRun::aylikBorclandirma(f.s).ran); // unanswered: the default, No
    // The count stays 1: a declined run does not even remove this month's existing "Aralık" row.
    QCOMPARE(rowsOf(f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details"), {QStringLiteral("n")}),
             QList<QStringList>{{QStringLiteral("n=1")}});
}

void TestCustomerAccounts::hubLists()
{
    SessionFixture f;
    Database &db = f.db();
    account(db, QStringLiteral("C1"), QStringLiteral("Ahmet"), 1, QStringLiteral("B"), 0);
    // C1's movements: 300 on credit in November 2025 (ads 41, discount 10), a cash payment of 200,
    // a complimentary IKRAM row and a non-payable ODENMEZ of 80 in February 2026, and 55.5 on
    // credit in October. The C2 row must never appear.
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2025, 11, 3), QTime(20, 0)), QStringLiteral("KREDI"), 300, 0,
           QString(), 41, 10);
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2026, 2, 1), QTime(9, 0)), QStringLiteral("NAKIT"), 0, 200);
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2026, 2, 14), QTime(21, 0)), QStringLiteral("IKRAM"), 0, 0,
           QString(), 42);
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2026, 2, 15), QTime(21, 0)), QStringLiteral("ODENMEZ"), 80, 0,
           QString(), 43);
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2026, 10, 2), QTime(9, 0)), QStringLiteral("KREDI"), 55.5, 0);
    ledger(db, QStringLiteral("C2"), QDateTime(QDate(2026, 2, 1), QTime(9, 0)), QStringLiteral("KREDI"), 999, 0);
    // Invoices: an open 400 and a 100 with NULL durum in February, a closed 700, an open 50 in
    // December 2025, and another customer's. AcikFatura expects February at 400 + 100 = 500, so
    // NULL counts as open and Kapalı is left out.
    Query(db, QStringLiteral("INSERT INTO Q_invoice (HESNO, HESADI, tutar, durum, kayit_tar) VALUES "
                             "('C1', 'Ahmet', 400, 'Açık', '2026-02-03 10:00:00'), "
                             "('C1', 'Ahmet', 100, NULL, '2026-02-20 10:00:00'), "
                             "('C1', 'Ahmet', 700, 'Kapalı', '2026-02-21 10:00:00'), "
                             "('C1', 'Ahmet', 50, 'Açık', '2025-12-31 23:00:00'), "
                             "('C2', 'Başka', 10, 'Açık', '2026-02-03 10:00:00')"))
        .exec();

    using CustomerLists::Tab;
    // Reads one tab for account C1, passing "x" as the fourth argument unchanged, and flattens
    // each dataset row into "column=text" strings in the order of cols.
    auto texts = [&](Tab tab, const QStringList &cols) {
        const ReportDataset d = CustomerLists::read(db, tab, QStringLiteral("C1"), QStringLiteral("x"));
        QList<QStringList> out;
        for (int r = 0; r < d.rowCount(); ++r) {
            QStringList row;
            for (const QString &c : cols)
                row << c + u'=' + d.text(r, c);
            out << row;
        }
        return out;
    };
    // "Genel" shows complimentary and non-payable bookings, in date order.
    QCOMPARE(texts(Tab::Genel, {"Q_odemetipi", "Borc", "Alacak"}),
             (QList<QStringList>{{"Q_odemetipi=KREDI", "Borc=300", "Alacak=0"},
                                 {"Q_odemetipi=NAKIT", "Borc=0", "Alacak=200"},
                                 {"Q_odemetipi=IKRAM", "Borc=0", "Alacak=0"},
                                 {"Q_odemetipi=ODENMEZ", "Borc=80", "Alacak=0"},
                                 {"Q_odemetipi=KREDI", "Borc=55.5", "Alacak=0"}}));
    // Months in their order, October after February.
    QCOMPARE(texts(Tab::Ay, {"Yil", "Ay", "HESADI", "Borc", "Alacak", "indirim", "Bakiye"}),
             (QList<QStringList>{{"Yil=2025", "Ay=11", "HESADI=Ad C1", "Borc=300", "Alacak=0", "indirim=10", "Bakiye=300"},
                                 {"Yil=2026", "Ay=02", "HESADI=Ad C1", "Borc=80", "Alacak=200", "indirim=0", "Bakiye=-120"},
                                 {"Yil=2026", "Ay=10", "HESADI=Ad C1", "Borc=55.5", "Alacak=0", "indirim=0", "Bakiye=55.5"}}));
    QCOMPARE(texts(Tab::AcikFatura, {"Yil", "Ay", "HESNO", "HESADI", "Borc"}),
             (QList<QStringList>{{"Yil=2025", "Ay=12", "HESNO=C1", "HESADI=Ahmet", "Borc=50"},
                                 {"Yil=2026", "Ay=02", "HESNO=C1", "HESADI=Ahmet", "Borc=500"}}));
    // The yearly totals leave out "IKRAM" and "ODENMEZ".
    QCOMPARE(texts(Tab::Toplam, {"yil", "HESNO", "Borc", "Alacak", "indirim", "Bakiye"}),
             (QList<QStringList>{{"yil=2025", "HESNO=C1", "Borc=300", "Alacak=0", "indirim=10", "Bakiye=300"},
                                 {"yil=2026", "HESNO=C1", "Borc=55.5", "Alacak=200", "indirim=0", "Bakiye=-144.5"}}));
    // A customer without rows has empty lists.
    QCOMPARE(CustomerLists::read(db, Tab::Toplam, QStringLiteral("C9"), QStringLiteral("x")).rowCount(), 0);
}

void TestCustomerAccounts::statementTemplates()
{
    SessionFixture f;
    Database &db = f.db();
    account(db, QStringLiteral("C1"), QStringLiteral("Ahmet Yılmaz"), 1, QStringLiteral("B"), 0);
    // C1 has a 1234.5 credit sale (ads 41) on 10 December, a cash payment of 1000 on the 11th and
    // a credit sale of 10 on 1 November. The out-of-order insert checks the statement's date sort.
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2026, 12, 10), QTime(20, 0)), QStringLiteral("KREDI"), 1234.5, 0,
           QString(), 41);
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2026, 12, 11), QTime(9, 0)), QStringLiteral("NAKIT"), 0, 1000);
    ledger(db, QStringLiteral("C1"), QDateTime(QDate(2026, 11, 1), QTime(9, 0)), QStringLiteral("KREDI"), 10, 0);
    // Two bills of the customer on the 10th, one of someone else.
    Query(db, QStringLiteral("INSERT INTO Q_adisyon (adisyon, islem, tarih, saat, kasiyer, garson, cari, tutar, "
                             "hall_name, masa) VALUES "
                             "(41, 'KREDI', '2026-12-10', '20:00:00', 'Kasiyer 1', 'Garson 1', 'Ahmet Yılmaz', 1234.5, 'SALON', '5'), "
                             "(44, 'NAKIT', '2026-12-10', '22:00:00', 'Kasiyer 1', 'Garson 1', 'Ahmet Yılmaz', 60, 'SALON', '6'), "
                             "(45, 'NAKIT', '2026-12-10', '22:00:00', 'Kasiyer 1', 'Garson 1', 'Başka', 70, 'SALON', '7')"))
        .exec();
    // Bill 41 has two product lines and a component line (urun 0, Kıyma) that must not print.
    // Ayran belongs to bill 44, and Künefe to the other customer's bill 45.
    Query(db, QStringLiteral("INSERT INTO Q_Items_mov (tarih, Saat, StokAdi, Adet, Fiyat, Tutar, urun, adsno) VALUES "
                             "('2026-12-10', '20:00:00', 'Mercimek Çorbası', 2, 85, 170, 1, 41), "
                             "('2026-12-10', '20:00:00', 'Adana Kebap', 3, 354.83, 1064.5, 1, 41), "
                             "('2026-12-10', '20:00:00', 'Kıyma', 0.2, 450, 90, 0, 41), "
                             "('2026-12-10', '22:00:00', 'Ayran', 2, 30, 60, 1, 44), "
                             "('2026-12-10', '22:00:00', 'Künefe', 1, 70, 70, 1, 45)"))
        .exec();

    const QString hub = plain(QStringLiteral("carihesapdetay"), CustomerLists::borcBakiye(db, QStringLiteral("C1")));
    QVERIFY2(hub.contains(QStringLiteral("Hesap: C1 - Ahmet Yılmaz")), qPrintable(hub));
    // Rows by date, each with the balance it leaves.
    QVERIFY2(hub.contains(QRegularExpression(QStringLiteral("01.11.2026\\s+09:00:00\\s+0\\s+KREDI satırı\\s+KREDI\\s+10,00\\s+0,00\\s+10,00"))), qPrintable(hub));
    QVERIFY2(hub.contains(QRegularExpression(QStringLiteral("10.12.2026\\s+20:00:00\\s+41\\s+KREDI satırı\\s+KREDI\\s+1.234,50\\s+0,00\\s+1.244,50"))), qPrintable(hub));
    // Totals: Borc 1244.5, Alacak 1000, balance 1244.5 - 1000 = 244.5.
    QVERIFY2(hub.contains(QRegularExpression(QStringLiteral("Toplam\\s+1.244,50\\s+1.000,00\\s+244,50"))), qPrintable(hub));

    // A single-day range from 10.12.2026 00:00 to 23:59, whose start the report prints below.
    const ReportRange day = rangeOf(QDate(2026, 12, 10), QDate(2026, 12, 10));
    const QString bills = plain(QStringLiteral("adisyondoksorgu"),
                                CustomerLists::adisyonlar(db, day, QStringLiteral("Ahmet Yılmaz")));
    const int b41 = bills.indexOf(QStringLiteral("Adisyon 41"));
    const int b44 = bills.indexOf(QStringLiteral("Adisyon 44"));
    // Bills print in number order, 41 before 44.
    QVERIFY2(b41 >= 0 && b44 > b41, qPrintable(bills));
    // Each bill's product lines under it; component lines and other bills' not.
    QVERIFY(bills.indexOf(QStringLiteral("Adana Kebap")) > b41 && bills.indexOf(QStringLiteral("Adana Kebap")) < b44);
    QVERIFY(bills.indexOf(QStringLiteral("Ayran")) > b44);
    QVERIFY(!bills.contains(QStringLiteral("Kıyma")));
    QVERIFY(!bills.contains(QStringLiteral("Künefe")));
    // Only the customer's two bills are summed: 1234.5 + 60 = 1294.5. The other customer's 70
    // stays out.
    QVERIFY2(bills.contains(QRegularExpression(QStringLiteral("2 Adisyon\\s+1.294,50"))), qPrintable(bills));
    QVERIFY(bills.contains(QStringLiteral("Başlangıç: 10.12.2026 00:00:00")));

    // A statement from the 1st to the 10th of December.
    const QString extre = plain(QStringLiteral("carihesapdetay8"),
                                CustomerLists::extre(db, rangeOf(QDate(2026, 12, 1), QDate(2026, 12, 10)),
                                                     QStringLiteral("C1")));
    // The period's rows (the 11th is outside), and the all-time totals.
    QVERIFY2(extre.contains(QRegularExpression(QStringLiteral("Dönem Toplamı\\s+1.234,50\\s+0,00"))), qPrintable(extre));
    QVERIFY(!extre.contains(QStringLiteral("11.12.2026")));
    QVERIFY2(extre.contains(QRegularExpression(QStringLiteral("1.244,50\\s+1.000,00\\s+244,50"))), qPrintable(extre));
}

QTEST_GUILESS_MAIN(TestCustomerAccounts)
#include "tst_customer_accounts.moc"
