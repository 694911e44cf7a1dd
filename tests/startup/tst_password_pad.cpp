// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "startup/password_pad_model.h"
#include "support/session_fixture.h"

#include <QtTest>
#include <memory>

using namespace jux;
using jux::test::SessionFixture;
using Outcome = PasswordPadModel::Outcome;
using Echo = PasswordPadModel::Echo;

// Registering Outcome and Echo as metatypes lets the data functions store them in QTest columns
// (held as QVariant) and lets QFETCH read them back; without this, addColumn<Outcome> and
// addColumn<Echo> would not compile.
Q_DECLARE_METATYPE(jux::PasswordPadModel::Outcome)
Q_DECLARE_METATYPE(jux::PasswordPadModel::Echo)

namespace jux {
// Readable outcomes in failure messages.
char *toString(PasswordPadModel::Outcome o)
{
    // QTest finds this overload by argument-dependent lookup and uses it to print both sides of a
    // failed QCOMPARE on an Outcome. The array is indexed by the enum's integer value, so its
    // order has to follow the order in which Outcome declares its values. qstrdup is needed
    // because QTest takes the returned string and frees it with delete[].
    static const char *names[] = {"Nothing", "Refused", "Unchanged", "Switched", "Accepted"};
    return qstrdup(names[int(o)]);
}
} // namespace jux

namespace {

// Runs a fixed statement with nothing bound and ignores any rows, for setup and reset SQL whose
// result no case reads.
void exec(Database &db, const QString &sql)
{
    Query(db, sql).exec();
}

// A user with at most one right; an empty role stays NULL.
void addUser(Database &db, const QString &name, const QString &pwd, const QString &bolum,
             const QString &right = {}, qint64 autoNo = 0)
{
    // A positive autoNo writes auto_no explicitly. This lets loadPadData store the pair that
    // shares code 7010 with 900 inserted before 800, so lookups have to order by number rather
    // than by insertion. The default of 0 leaves auto_no to the database.
    if (autoNo > 0) {
        Query q(db, QStringLiteral("INSERT INTO Q_Userkontrol (auto_no, username, pwd, bolum) VALUES (:n, :u, :p, :b)"));
        q.bind(QStringLiteral("n"), autoNo).bind(QStringLiteral("u"), name).bind(QStringLiteral("p"), pwd);
        q.bind(QStringLiteral("b"), bolum).exec();
    } else {
        Query q(db, QStringLiteral("INSERT INTO Q_Userkontrol (username, pwd, bolum) VALUES (:u, :p, :b)"));
        q.bind(QStringLiteral("u"), name).bind(QStringLiteral("p"), pwd);
        // NULL stands for an empty role only in this branch; "Rolsüz" (7006) goes through it, so
        // the "user without a role" rows read a NULL bolum.
        if (bolum.isEmpty())
            q.bindNull(QStringLiteral("b"));
        else
            q.bind(QStringLiteral("b"), bolum);
        q.exec();
    }
    // The right is pasted into the SQL as a column name, not bound, so it has to be one of the
    // right columns the pad checks (ind, servis, htrans, iade, uikram, fdegis, yonetim, hesap,
    // cari). One call sets at most one right to 1.
    if (!right.isEmpty()) {
        Query q(db, QStringLiteral("UPDATE Q_Userkontrol SET %1 = 1 WHERE username = :u").arg(right));
        q.bind(QStringLiteral("u"), name).exec();
    }
}

// kuversor decides whether an accepted 100 ends the pad or moves it on to the covers step. BAHÇE
// (true) gives Switched to 200, and TERAS (false) gives Accepted.
void addHall(Database &db, const QString &name, const QString &pwd, bool kuversor)
{
    Query q(db, QStringLiteral("INSERT INTO Q_Admin (hall_name, hall_pwd, kuversor) VALUES (:h, :p, :k)"));
    q.bind(QStringLiteral("h"), name).bind(QStringLiteral("p"), pwd).bind(QStringLiteral("k"), kuversor).exec();
}

// Every table gets sira 90; only hall and number matter here. Each case that reads a table uses
// number "7".
void addTable(Database &db, const QString &hall, const QString &masa)
{
    Query q(db, QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES (:h, :m, 90)"));
    q.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).exec();
}

// A missing row reads as "<no table>", which is different from the empty string of a NULL waiter.
// A lost row therefore cannot pass a check for "no waiter yet". The cases compare a NULL waiter
// with QString(), so text() is expected to read NULL as empty.
QString waiterOf(Database &db, const QString &hall, const QString &masa)
{
    Query q(db, QStringLiteral("SELECT waiter FROM Q_master_table WHERE hall_name = :h AND Masa = :m"));
    q.bind(QStringLiteral("h"), hall).bind(QStringLiteral("m"), masa).exec();
    return q.next() ? q.text(QStringLiteral("waiter")) : QStringLiteral("<no table>");
}

// The users and halls every case draws on. Codes 51xx hold exactly one
// right each and no role that any code asks for with that right.
void loadPadData(Database &db)
{
    // Codes 5101 to 5109 map one-to-one onto the nine right columns, in the same order as the uses
    // below: 5101 ind, 5102 servis, up to 5109 cari. Every one of them has the Garson role.
    addUser(db, QStringLiteral("Yetkili İndirim"), QStringLiteral("5101"), QStringLiteral("Garson"), QStringLiteral("ind"));
    addUser(db, QStringLiteral("Yetkili Servis"), QStringLiteral("5102"), QStringLiteral("Garson"), QStringLiteral("servis"));
    addUser(db, QStringLiteral("Yetkili Transfer"), QStringLiteral("5103"), QStringLiteral("Garson"), QStringLiteral("htrans"));
    addUser(db, QStringLiteral("Yetkili İade"), QStringLiteral("5104"), QStringLiteral("Garson"), QStringLiteral("iade"));
    addUser(db, QStringLiteral("Yetkili İkram"), QStringLiteral("5105"), QStringLiteral("Garson"), QStringLiteral("uikram"));
    addUser(db, QStringLiteral("Yetkili Fiyat"), QStringLiteral("5106"), QStringLiteral("Garson"), QStringLiteral("fdegis"));
    addUser(db, QStringLiteral("Yetkili Yönetim"), QStringLiteral("5107"), QStringLiteral("Garson"), QStringLiteral("yonetim"));
    addUser(db, QStringLiteral("Yetkili Hesap"), QStringLiteral("5108"), QStringLiteral("Garson"), QStringLiteral("hesap"));
    addUser(db, QStringLiteral("Yetkili Cari"), QStringLiteral("5109"), QStringLiteral("Garson"), QStringLiteral("cari"));
    // Codes 7001 to 7006 give one user per role. 7005's name holds an apostrophe, which the waiter
    // update has to store intact; 7006 has no role at all.
    addUser(db, QStringLiteral("Admin A"), QStringLiteral("7001"), QStringLiteral("Admin"));
    addUser(db, QStringLiteral("Kasa K"), QStringLiteral("7002"), QStringLiteral("Kasiyer"));
    addUser(db, QStringLiteral("Garson G"), QStringLiteral("7003"), QStringLiteral("Garson"));
    addUser(db, QStringLiteral("Ali'nin Garsonu"), QStringLiteral("7005"), QStringLiteral("Garson"));
    addUser(db, QStringLiteral("Rolsüz"), QStringLiteral("7006"), QString());
    // This 18-digit code is exactly the length at which the pad presses OK by itself. The "badge
    // code" row types it key by key under 9992.
    addUser(db, QStringLiteral("Kart"), QStringLiteral("123456789012345678"), QStringLiteral("Garson"));
    // Code "0" with every right and the administrator's role.
    addUser(db, QStringLiteral("Sıfır"), QStringLiteral("0"), QStringLiteral("Admin"));
    // The user with code "0" holds every right and the Admin role. A refusal of the entry "0" can
    // then come only from the code itself, never from a missing right or role.
    exec(db, QStringLiteral("UPDATE Q_Userkontrol SET ind = 1, servis = 1, htrans = 1, iade = 1, uikram = 1, "
                            "fdegis = 1, yonetim = 1, hesap = 1, cari = 1 WHERE pwd = '0'"));
    // Two users sharing a code, stored out of their numbering order; only the
    // later one has the discount right. New databases keep codes unique; one
    // made before that may still hold such a pair, and the pad must read it
    // the same way.
    db.execute(QStringLiteral("DROP INDEX ux_q_userkontrol_pwd"));
    // Sonra (auto_no 900) is stored first and Önce (800) second. A lookup that needs no right must
    // pick Önce, the lower number. A lookup that needs ind must pick Sonra, the only one of the
    // two holding it.
    addUser(db, QStringLiteral("Sonra"), QStringLiteral("7010"), QStringLiteral("Garson"), QStringLiteral("ind"), 900);
    addUser(db, QStringLiteral("Önce"), QStringLiteral("7010"), QStringLiteral("Garson"), QString(), 800);

    // BAHÇE has password 4321 and covers; TERAS has an empty password and no covers. A pos_ed of
    // "YOK" matches no hall row at all.
    addHall(db, QStringLiteral("BAHÇE"), QStringLiteral("4321"), true);
    addHall(db, QStringLiteral("TERAS"), QString(), false);
    // The same table number in both halls lets the 9993 cases check that the waiter goes only to
    // the row of the current hall.
    addTable(db, QStringLiteral("BAHÇE"), QStringLiteral("7"));
    addTable(db, QStringLiteral("TERAS"), QStringLiteral("7"));
}

// Builds a key sequence of n presses of the same caption; times(3, "1") gives {"1", "1", "1"}.
QStringList times(int n, const QString &key)
{
    QStringList keys;
    for (int i = 0; i < n; ++i)
        keys << key;
    return keys;
}

} // namespace

// All cases share one fixture and one load of pad data, made in initTestCase. init() puts the
// working context, the scripted prompts, the reload counter and the table-7 waiters back before
// every data row. A case that changes rows must therefore undo that itself, as
// emptyEntryIsNoUserCode does.
class TestPasswordPad : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionFixture> f;
    // Counts the calls to the session's masa_yenile hook, which init() points at this counter.
    // Only 500 and 5000 are expected to raise it, to 1.
    int reloads = 0;

    // Shorthand for the shared session's working context, the state that the pad's follow-up steps
    // write into.
    WorkingContext &ctx() { return f->s.ctx; }

    // Shows the pad for `code`, types `entry` and presses OK.
    Outcome enter(PasswordPadModel &pad, int code, const QString &entry)
    {
        // show() resets the entry to "0", and setEntry() replaces it as a whole. The returned
        // outcome is therefore that of ok() on exactly this text, whatever was on the pad before.
        pad.show(code);
        pad.setEntry(entry);
        return pad.ok();
    }

    // Checks that a case left behind only what init() set. islemyapan "1" and indt_pnlSonuc "0"
    // are the values of a fresh WorkingContext, since init() does not touch them. Every prompt
    // list must be empty and the reload hook must not have run.
    void verifyNoFollowUp()
    {
        QCOMPARE(ctx().islemyapan, QStringLiteral("1"));
        QCOMPARE(ctx().aktif_garson, QString());
        QCOMPARE(ctx().cash_ed, QStringLiteral("Önceki Kasiyer"));
        QCOMPARE(ctx().masano, QStringLiteral("7"));
        QCOMPARE(ctx().indt_pnlSonuc, QStringLiteral("0"));
        QVERIFY(f->prompts.numberModes.isEmpty());
        QVERIFY(f->prompts.closedBillsModes.isEmpty());
        QVERIFY(f->prompts.cashierReportModes.isEmpty());
        QCOMPARE(reloads, 0);
    }

private slots:
    // Builds the shared fixture without a name. The data loaded here includes dropping the unique
    // index on codes, so it happens once per run, not once per case.
    void initTestCase()
    {
        f = std::make_unique<SessionFixture>();
        loadPadData(f->db());
    }

    // Drops the fixture and its database before the test application ends.
    void cleanupTestCase() { f.reset(); }

    // Runs before each data row of every case, so rows of one case cannot see one another's
    // context or answers.
    void init()
    {
        ctx() = WorkingContext{};
        ctx().cash_ed = QStringLiteral("Önceki Kasiyer");
        ctx().masano = QStringLiteral("7");
        ctx().pos_ed = QStringLiteral("TERAS");
        // 42 only marks the mode; the acceptance rows that open the number pad expect numberModes
        // to be {42}, which shows the pad passes the context's indt_modu through unchanged.
        ctx().indt_modu = 42;
        f->prompts = jux::test::ScriptedPrompts{};
        // The scripted number pad answers "15", and the acceptance rows expect that text to land
        // in indt_pnlSonuc when the pad is opened.
        f->prompts.numberAnswers << QStringLiteral("15");
        reloads = 0;
        // Replaced before every row, because reloadWithoutMainScreen sets the hook to nullptr.
        f->s.masa_yenile = [this] { ++reloads; };
        // 9993 rows write a waiter to table 7, and the refusal rows expect BAHÇE's table 7 to have
        // none. Clearing it here keeps the order of the rows from mattering.
        exec(f->db(), QStringLiteral("UPDATE Q_master_table SET waiter = NULL WHERE Masa = '7'"));
    }

    // Holds the caption and the echo mode for every code the pad knows. Codes outside this list
    // are covered by the next case.
    void showSetsCaptionAndEcho_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Echo>("echo");
        const QString master = QStringLiteral("Master Password ");
        const QString garson = QStringLiteral("Garson Kodu ");
        // Names each row by its code, such as "300".
        auto row = [](int code, const QString &caption, Echo echo) {
            QTest::addRow("%d", code) << code << caption << echo;
        };
        row(100, garson, Echo::Password);
        row(101, garson, Echo::Normal);
        row(102, garson, Echo::Password);
        row(200, QStringLiteral("Kuver Sayısı "), Echo::Normal);
        row(300, master, Echo::Password);
        row(3001, master, Echo::Password);
        row(400, master, Echo::Password);
        row(401, master, Echo::Password);
        row(500, master, Echo::Password);
        row(501, QStringLiteral("Ürün Fiyatı "), Echo::Normal);
        row(600, master, Echo::Password);
        row(601, QStringLiteral("iade Miktarı "), Echo::Normal);
        row(700, master, Echo::Password);
        row(701, QStringLiteral("Silinecek Miktar"), Echo::Normal);
        row(800, master, Echo::Password);
        row(900, QStringLiteral("Masa No "), Echo::Normal);
        row(998, QStringLiteral("P.O.S Şifresi "), Echo::Password);
        row(999, garson, Echo::Normal);
        row(1111, master, Echo::Password);
        row(1200, master, Echo::Password);
        row(1201, QStringLiteral("Yeni Fiyat "), Echo::Normal);
        row(2155, master, Echo::Password);
        row(3456, master, Echo::Password);
        row(4048, master, Echo::Password);
        row(4447, master, Echo::Password);
        row(4448, master, Echo::Password);
        row(5000, QStringLiteral("Cashier "), Echo::Password);
        row(5858, master, Echo::Password);
        row(9990, master, Echo::Password);
        row(9991, QStringLiteral("Kuver Fiyatı "), Echo::Normal);
        row(9992, QStringLiteral("Garson Kodu"), Echo::Password);
        row(9993, QStringLiteral("Garson Kodu"), Echo::Normal);
        row(67826, master, Echo::Password);
    }

    void showSetsCaptionAndEcho()
    {
        QFETCH(int, code);
        QFETCH(QString, caption);
        QFETCH(Echo, echo);
        PasswordPadModel pad(&f->s);
        // Leave an earlier use behind: another caption, the other echo, an answer.
        pad.show(code == 9991 ? 100 : 9991);
        pad.setEntry(QStringLiteral("123"));
        pad.show(code);
        QCOMPARE(pad.tag(), code);
        QCOMPARE(pad.caption(), caption);
        QCOMPARE(pad.echo(), echo);
        // Every showing starts from "0", whichever code was on the pad before.
        QCOMPARE(pad.entry(), QStringLiteral("0"));
        QVERIFY(pad.isOpen());
    }

    // Neither 850 nor 12345 is in the list above. Showing them keeps the caption of the earlier
    // code (300, "Master Password "). 12345 also keeps its echo, while 850 switches to clear text.
    void codesOutsideTheTableKeepCaptionAndEcho_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Echo>("echo");
        // 850 keeps its caption but shows the entry in clear.
        QTest::newRow("850") << 850 << QStringLiteral("Master Password ") << Echo::Normal;
        QTest::newRow("12345") << 12345 << QStringLiteral("Master Password ") << Echo::Password;
    }

    void codesOutsideTheTableKeepCaptionAndEcho()
    {
        QFETCH(int, code);
        QFETCH(QString, caption);
        QFETCH(Echo, echo);
        PasswordPadModel pad(&f->s);
        // A pad that has not been shown yet carries the caption "Kod".
        QCOMPARE(pad.caption(), QStringLiteral("Kod"));
        pad.show(300);
        pad.setEntry(QStringLiteral("55"));
        pad.show(code);
        QCOMPARE(pad.caption(), caption);
        QCOMPARE(pad.echo(), echo);
        QCOMPARE(pad.entry(), QStringLiteral("0"));
        // For a code the pad has no check for, OK does nothing and leaves the pad open.
        QCOMPARE(pad.ok(), Outcome::Nothing);
        QVERIFY(pad.isOpen());
    }

    // Each row names the code, the hall in pos_ed and the entry, followed by every trace that an
    // accepted code may leave. An empty string or 0 in a column means the pad must leave that item
    // untouched.
    void acceptedCodeRunsItsFollowUp_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("posEd");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("bul");          // user row found; empty: none
        QTest::addColumn<QString>("islemyapan");
        QTest::addColumn<QString>("aktifGarson");
        QTest::addColumn<QString>("cashEd");
        QTest::addColumn<bool>("numberPad");
        QTest::addColumn<int>("closedBills");      // 0: not shown
        QTest::addColumn<int>("cashierReport");    // 0: not shown
        QTest::addColumn<int>("reloads");

        // "1" is the value islemyapan keeps when no code records an authoriser in it.
        const QString none = QStringLiteral("1");
        const QString cashier = QStringLiteral("Önceki Kasiyer");
        const QString teras = QStringLiteral("TERAS");
        const QString bahce = QStringLiteral("BAHÇE");
        auto row = [&](const char *name, int code, const QString &pos, const QString &entry, Outcome o,
                       const QString &bul, const QString &islem, const QString &aktif, const QString &cash,
                       bool numberPad, int closed, int report, int reloads) {
            QTest::newRow(name) << code << pos << entry << o << bul << islem << aktif << cash << numberPad << closed
                                << report << reloads;
        };
        // Short names keep each row on one line: A is accepted, S switched to a second step, N
        // nothing happened.
        const Outcome A = Outcome::Accepted;
        const Outcome S = Outcome::Switched;
        const Outcome N = Outcome::Nothing;

        // Under 100, a waiter, an administrator or a user with no role is accepted as the active
        // waiter. The cashier is refused, as a row in the refusal table shows. A hall with covers
        // (BAHÇE) switches the pad instead of closing it.
        row("100 waiter, hall without covers", 100, teras, "7003", A, "Garson G", none, "Garson G", cashier, false, 0, 0, 0);
        row("100 administrator is no cashier", 100, teras, "7001", A, "Admin A", none, "Admin A", cashier, false, 0, 0, 0);
        row("100 user without a role", 100, teras, "7006", A, "Rolsüz", none, "Rolsüz", cashier, false, 0, 0, 0);
        row("100 hall without a settings row", 100, "YOK", "7003", A, "Garson G", none, "Garson G", cashier, false, 0, 0, 0);
        row("100 hall with covers", 100, bahce, "7003", S, "Garson G", none, "Garson G", cashier, false, 0, 0, 0);
        // 101, 102 and 999 accept any known user but record nobody in the context; only bul()
        // shows who was found.
        row("101 any user", 101, teras, "7002", A, "Kasa K", none, "", cashier, false, 0, 0, 0);
        row("102 any user", 102, teras, "7002", A, "Kasa K", none, "", cashier, false, 0, 0, 0);
        row("200 covers", 200, teras, "3", A, "", none, "", cashier, false, 0, 0, 0);
        // 300, 3001 and 400 record the authoriser in islemyapan and then open the number pad. With
        // the scripted answer, indt_pnlSonuc becomes "15". 401 and 1111 record the authoriser
        // without opening the pad.
        row("300 discount right", 300, teras, "5101", A, "Yetkili İndirim", "Yetkili İndirim", "", cashier, true, 0, 0, 0);
        row("3001 administrator", 3001, teras, "7001", A, "Admin A", "Admin A", "", cashier, true, 0, 0, 0);
        row("400 service right", 400, teras, "5102", A, "Yetkili Servis", "Yetkili Servis", "", cashier, true, 0, 0, 0);
        row("401 transfer right", 401, teras, "5103", A, "Yetkili Transfer", "Yetkili Transfer", "", cashier, false, 0, 0, 0);
        // 500 and 5000 are the only codes that call the reload hook. 5000 also puts the cashier's
        // name into cash_ed.
        row("500 administrator", 500, teras, "7001", A, "Admin A", "Admin A", "", cashier, false, 0, 0, 1);
        row("501 price", 501, teras, "12.5", A, "", none, "", cashier, false, 0, 0, 0);
        row("600 refund right", 600, teras, "5104", S, "Yetkili İade", "Yetkili İade", "", cashier, false, 0, 0, 0);
        row("601 quantity", 601, teras, "1", A, "", none, "", cashier, false, 0, 0, 0);
        // 700 switches to the quantity step but records no authoriser, unlike 600 and 1200.
        row("700 administrator", 700, teras, "7001", S, "Admin A", none, "", cashier, false, 0, 0, 0);
        row("701 any text", 701, teras, "3", A, "", none, "", cashier, false, 0, 0, 0);
        row("800 administrator", 800, teras, "7001", A, "Admin A", none, "", cashier, false, 0, 0, 0);
        row("850 does nothing", 850, teras, "5", N, "", none, "", cashier, false, 0, 0, 0);
        row("900 table number", 900, teras, "12", A, "", none, "", cashier, false, 0, 0, 0);
        row("998 hall password", 998, bahce, "4321", A, "", none, "", cashier, false, 0, 0, 0);
        row("999 any user", 999, teras, "7002", A, "Kasa K", none, "", cashier, false, 0, 0, 0);
        row("1111 complimentary right", 1111, teras, "5105", A, "Yetkili İkram", "Yetkili İkram", "", cashier, false, 0, 0, 0);
        row("1200 price-change right", 1200, teras, "5106", S, "Yetkili Fiyat", "Yetkili Fiyat", "", cashier, false, 0, 0, 0);
        row("1201 new price", 1201, teras, "99.9", A, "", none, "", cashier, false, 0, 0, 0);
        row("2155 management right", 2155, teras, "5107", A, "Yetkili Yönetim", none, "", cashier, false, 0, 0, 0);
        // 3456 accepts any entry except "0", even one that no user has.
        row("3456 any code but 0", 3456, teras, "1234567890", A, "", none, "", cashier, false, 0, 0, 0);
        row("4048 bill right", 4048, teras, "5108", A, "Yetkili Hesap", none, "", cashier, false, 0, 0, 0);
        // 4447 opens the closed-bills list with mode 11 for an administrator and 12 for a cashier.
        // 67826 does the same with the cashier report. Both write the mode into the context as
        // well.
        row("4447 administrator", 4447, teras, "7001", A, "Admin A", none, "", cashier, false, 11, 0, 0);
        row("4447 cashier", 4447, teras, "7002", A, "Kasa K", none, "", cashier, false, 12, 0, 0);
        row("4448 does nothing", 4448, teras, "7001", N, "", none, "", cashier, false, 0, 0, 0);
        row("5000 cashier", 5000, teras, "7002", A, "Kasa K", none, "", "Kasa K", false, 0, 0, 1);
        row("5858 account right", 5858, teras, "5109", A, "Yetkili Cari", none, "", cashier, false, 0, 0, 0);
        row("9990 administrator", 9990, teras, "7001", A, "Admin A", none, "", cashier, false, 0, 0, 0);
        row("9991 a price", 9991, teras, "25", A, "", none, "", cashier, false, 0, 0, 0);
        // 9992 makes the user the active waiter; 9993 writes the waiter onto the table row instead
        // and leaves aktif_garson empty.
        row("9992 any user", 9992, teras, "7002", A, "Kasa K", none, "Kasa K", cashier, false, 0, 0, 0);
        row("9993 waiter to the table", 9993, bahce, "7003", A, "Garson G", none, "", cashier, false, 0, 0, 0);
        row("67826 administrator", 67826, teras, "7001", A, "Admin A", none, "", cashier, false, 0, 11, 0);
        row("67826 cashier", 67826, teras, "7002", A, "Kasa K", none, "", cashier, false, 0, 12, 0);
    }

    // Runs one acceptance row on a fresh pad and compares every trace in the context and the
    // prompts with the row.
    void acceptedCodeRunsItsFollowUp()
    {
        QFETCH(int, code);
        QFETCH(QString, posEd);
        QFETCH(QString, entry);
        QFETCH(Outcome, outcome);
        QFETCH(QString, bul);
        QFETCH(QString, islemyapan);
        QFETCH(QString, aktifGarson);
        QFETCH(QString, cashEd);
        QFETCH(bool, numberPad);
        QFETCH(int, closedBills);
        QFETCH(int, cashierReport);
        QFETCH(int, reloads);

        // Set before the pad is made, because the hall checks (covers, hall password) read pos_ed
        // from the context.
        ctx().pos_ed = posEd;
        PasswordPadModel pad(&f->s);
        QCOMPARE(enter(pad, code, entry), outcome);
        // Only Accepted closes the pad. Switched keeps it open for the second step, and Nothing
        // leaves it as it was.
        QCOMPARE(pad.isOpen(), outcome != Outcome::Accepted);
        // The answer is the text typed; a second step starts again from "0".
        QCOMPARE(pad.entry(), outcome == Outcome::Switched ? QStringLiteral("0") : entry);
        // bul() points at the user row the check found, or is null when the code needs no user.
        QCOMPARE(pad.bul() ? pad.bul()->username : QString(), bul);
        QCOMPARE(ctx().islemyapan, islemyapan);
        QCOMPARE(ctx().aktif_garson, aktifGarson);
        QCOMPARE(ctx().cash_ed, cashEd);
        // No accepted code may change the selected table.
        QCOMPARE(ctx().masano, QStringLiteral("7"));
        QCOMPARE(f->prompts.numberModes, numberPad ? QList<int>{42} : QList<int>{});
        QCOMPARE(ctx().indt_pnlSonuc, numberPad ? QStringLiteral("15") : QStringLiteral("0"));
        QCOMPARE(f->prompts.closedBillsModes, closedBills ? QList<int>{closedBills} : QList<int>{});
        // kapaliadisyon_modu and reeel_modu mirror the mode given to their prompt, and stay 0 when
        // that prompt was not shown.
        QCOMPARE(ctx().kapaliadisyon_modu, closedBills);
        QCOMPARE(f->prompts.cashierReportModes, cashierReport ? QList<int>{cashierReport} : QList<int>{});
        QCOMPARE(ctx().reeel_modu, cashierReport);
        QCOMPARE(this->reloads, reloads);
    }

    // Refused and Unchanged both keep the pad open and change nothing. They differ in the entry:
    // Refused clears it to "0", while Unchanged keeps the text as typed.
    void refusedCodeLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("posEd");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Outcome>("outcome");
        const Outcome R = Outcome::Refused;
        const Outcome U = Outcome::Unchanged;
        auto row = [](const char *name, int code, const QString &pos, const QString &entry, Outcome o) {
            QTest::newRow(name) << code << pos << entry << o;
        };
        row("100 cashier", 100, "TERAS", "7002", R);
        row("100 unknown code", 100, "TERAS", "4444", R);
        row("101 unknown code", 101, "TERAS", "4444", R);
        row("102 unknown code", 102, "TERAS", "4444", R);
        row("300 administrator without the right", 300, "TERAS", "7001", R);
        row("300 another right", 300, "TERAS", "5102", R);
        row("3001 right but no administrator", 3001, "TERAS", "5101", R);
        row("400 another right", 400, "TERAS", "5101", R);
        row("401 another right", 401, "TERAS", "5102", R);
        row("500 cashier", 500, "TERAS", "7002", R);
        row("600 another right", 600, "TERAS", "5103", R);
        row("700 waiter", 700, "TERAS", "7003", R);
        row("800 cashier", 800, "TERAS", "7002", R);
        row("998 wrong password", 998, "BAHÇE", "1234", R);
        row("999 unknown code", 999, "TERAS", "4444", R);
        row("1111 another right", 1111, "TERAS", "5104", R);
        row("1200 another right", 1200, "TERAS", "5105", R);
        row("2155 another right", 2155, "TERAS", "5106", R);
        // 3456 answers the entry "0" with Unchanged, not Refused, so the "0" stays on the pad.
        row("3456 the entry 0", 3456, "TERAS", "0", U);
        row("4048 another right", 4048, "TERAS", "5107", R);
        // 4447 and 67826 keep a waiter's or an unknown code on the pad (Unchanged), while the
        // other user codes clear it.
        row("4447 waiter", 4447, "TERAS", "7003", U);
        row("4447 unknown code", 4447, "TERAS", "4444", U);
        row("5000 administrator", 5000, "TERAS", "7001", R);
        row("5858 another right", 5858, "TERAS", "5108", R);
        row("9990 cashier", 9990, "TERAS", "7002", R);
        row("9992 unknown code", 9992, "TERAS", "4444", R);
        // A code is matched exactly: "7003 " with a trailing blank finds no user.
        row("9992 code with a trailing blank", 9992, "TERAS", "7003 ", R);
        row("9993 cashier", 9993, "BAHÇE", "7002", R);
        row("67826 waiter", 67826, "TERAS", "7003", U);
        row("67826 unknown code", 67826, "TERAS", "4444", U);
    }

    // Runs one refusal row and checks that nothing around the pad moved. The pad keeps its tag and
    // has no found user.
    void refusedCodeLeavesEverythingAsItWas()
    {
        QFETCH(int, code);
        QFETCH(QString, posEd);
        QFETCH(QString, entry);
        QFETCH(Outcome, outcome);
        ctx().pos_ed = posEd;
        PasswordPadModel pad(&f->s);
        QCOMPARE(enter(pad, code, entry), outcome);
        QVERIFY(pad.isOpen());
        QCOMPARE(pad.tag(), code);
        // Refused puts "0" back; Unchanged leaves the text as typed.
        QCOMPARE(pad.entry(), outcome == Outcome::Refused ? QStringLiteral("0") : entry);
        QVERIFY(!pad.bul());
        verifyNoFollowUp();
        // The 9993 row here must not write its waiter, even though the code "7002" belongs to a
        // real user.
        QCOMPARE(waiterOf(f->db(), QStringLiteral("BAHÇE"), QStringLiteral("7")), QString());
    }

    // The number codes: an entry the code cannot take keeps the pad open
    // with the entry as typed and says why; nothing else happens.
    void numberChecks_data()
    {
        // An empty "told" means the entry passes. Otherwise it holds the exact Turkish message
        // that the pad shows once and keeps as its refusal.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("told"); // empty: accepted
        auto row = [](int code, const QString &entry, const QString &told) {
            QTest::addRow("%d \"%s\"", code, qPrintable(entry)) << code << entry << told;
        };
        const QString notANumber = QStringLiteral("Girilen Değer Sayı Değil: %1");
        const QString notWhole = QStringLiteral("Girilen Değer Tam Sayı Değil: %1");
        const QString atMost = QStringLiteral("Girilen Değer En Fazla %1 Olabilir: %2");
        const QString notNegative = QStringLiteral("Girilen Değer Sıfırdan Küçük Olamaz: %1");
        const QString aboveZero = QStringLiteral("Girilen Değer Sıfırdan Büyük Olmalı: %1");
        // 200, the covers, takes a whole number from 1 up to 9.999. Zero, a negative number, a
        // fraction and a trailing point are each refused with their own message.
        row(200, "1", {});
        row(200, "2", {});
        row(200, "0", QStringLiteral("Girilen Değer En Az 1 Olabilir: 0"));
        row(200, "-3", QStringLiteral("Girilen Değer En Az 1 Olabilir: -3"));
        row(200, "2.5", notWhole.arg("2.5"));
        row(200, "2.", notWhole.arg("2."));
        row(200, "", notANumber.arg(""));
        row(200, "iki", notANumber.arg("iki"));
        row(200, "99999999999", atMost.arg("9.999", "99999999999")); // no count of people
        row(200, "99999999999999", atMost.arg("9.999", "99999999999999"));
        // 501, a product price, takes 0 up to exactly 5 000 000 000. One cent more is refused.
        row(501, "0", {});
        row(501, "12.50", {});
        row(501, "5000000000", {});
        row(501, "5000000000.01", atMost.arg("5.000.000.000", "5000000000.01"));
        // The point key may be captioned "," and a keyboard's decimal key
        // gives one: either is the decimal point, never a thousands mark, so
        // "1,500" is one and a half, not fifteen hundred.
        row(501, "1,5", {});
        row(501, "1,500", {});
        // Negatives, a bare point, two points and exponent notation ("1e9") are refused. The last
        // two are "not a number", not "too large".
        row(501, "-5", notNegative.arg("-5"));
        row(501, ".", notANumber.arg("."));
        row(501, "1.2.3", notANumber.arg("1.2.3"));
        row(501, "1e9", notANumber.arg("1e9"));
        // 601, a refund quantity, must be above zero. "0.", "0.0001" and "-1" all get the
        // above-zero message. inf, nan and 1e308 count as not a number.
        row(601, "0.5", {});
        row(601, "3", {});
        row(601, "0", aboveZero.arg("0"));
        row(601, "0.", aboveZero.arg("0."));
        row(601, "0.0001", aboveZero.arg("0.0001"));
        row(601, "-1", aboveZero.arg("-1"));
        row(601, "x", notANumber.arg("x"));
        row(601, "inf", notANumber.arg("inf"));
        row(601, "nan", notANumber.arg("nan"));
        row(601, "1e308", notANumber.arg("1e308"));
        row(601, "9999999999999999", atMost.arg("999.999,999", "9999999999999999"));
        // 900, a table number, goes up to 50 and may not be empty.
        row(900, "50", {});
        row(900, "7", {});
        row(900, "50.1", atMost.arg("50", "50.1"));
        row(900, "", notANumber.arg(""));
        // 1201, a new price, goes up to 50 000, and "2,000" passes as two, by the decimal-comma
        // rule above.
        row(1201, "49999.99", {});
        row(1201, "50000", {});
        row(1201, "50000.5", atMost.arg("50.000", "50000.5"));
        row(1201, "nan", notANumber.arg("nan"));
        row(1201, "2,000", {});
        // The cover price goes into the table's charge as typed: it too must
        // be an amount.
        row(9991, "0", {});
        // 9991, a cover price, takes 0 and decimal commas; it refuses negatives and anything of 1
        // 000 000 000 000 or more.
        row(9991, "25", {});
        row(9991, "12,75", {});
        row(9991, "-25", notNegative.arg("-25"));
        row(9991, "1e308", notANumber.arg("1e308"));
        row(9991, "1000000000000", atMost.arg("999.999.999.999,99", "1000000000000"));
    }

    // An entry that passes closes the pad. One that fails gives Unchanged, keeps the typed text,
    // shows exactly one message and stores the same text in refusal(). Either way, no other
    // follow-up may run.
    void numberChecks()
    {
        QFETCH(int, code);
        QFETCH(QString, entry);
        QFETCH(QString, told);
        PasswordPadModel pad(&f->s);
        QCOMPARE(enter(pad, code, entry), told.isEmpty() ? Outcome::Accepted : Outcome::Unchanged);
        QCOMPARE(pad.isOpen(), !told.isEmpty());
        QCOMPARE(pad.entry(), entry);
        QCOMPARE(pad.refusal(), told);
        QCOMPARE(f->prompts.messages, told.isEmpty() ? QStringList{} : QStringList{told});
        verifyNoFollowUp();
    }

    // Each row gives the first code, the hall, the user code that passes step one, and the second
    // step's tag and caption. It also gives an entry the second step refuses and one it accepts.
    // The captions are compared as given, spacing included.
    void twoStepCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("posEd");
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("bad");   // empty: the second step has no check
        QTest::addColumn<QString>("good");
        // The refused entries trace the limits above: "0" covers is below 1, "0" quantity is not
        // above zero, and 50001 exceeds the 50 000 price limit. 701 has no check, so its row gives
        // no refused entry.
        QTest::newRow("100 to covers") << 100 << "BAHÇE" << "7003" << 200 << "Kuver  " << "0" << "2";
        QTest::newRow("600 to quantity") << 600 << "TERAS" << "5104" << 601 << "İade Miktarı" << "0" << "1.5";
        QTest::newRow("700 to quantity") << 700 << "TERAS" << "7001" << 701 << "Silinecek Miktar" << "" << "4";
        QTest::newRow("1200 to price") << 1200 << "TERAS" << "5106" << 1201 << "Yeni Fiyatı Giriniz" << "50001" << "75.5";
    }

    void twoStepCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, posEd);
        QFETCH(QString, userCode);
        QFETCH(int, second);
        QFETCH(QString, caption);
        QFETCH(QString, bad);
        QFETCH(QString, good);
        ctx().pos_ed = posEd;
        PasswordPadModel pad(&f->s);
        // Step one answers Switched: the pad stays open under the second tag with clear echo and a
        // fresh "0".
        QCOMPARE(enter(pad, code, userCode), Outcome::Switched);
        QCOMPARE(pad.tag(), second);
        QCOMPARE(pad.caption(), caption);
        QCOMPARE(pad.echo(), Echo::Normal);
        QCOMPARE(pad.entry(), QStringLiteral("0"));
        QVERIFY(pad.isOpen());

        // A refused second-step entry stays typed, and the pad stays on the second step.
        if (!bad.isEmpty()) {
            pad.setEntry(bad);
            QCOMPARE(pad.ok(), Outcome::Unchanged);
            QCOMPARE(pad.entry(), bad);
            QCOMPARE(pad.tag(), second);
            QVERIFY(pad.isOpen());
        }
        pad.setEntry(good);
        QCOMPARE(pad.ok(), Outcome::Accepted);
        QCOMPARE(pad.entry(), good);
        QVERIFY(!pad.isOpen());
        // The second step is a plain number: it asks nothing more.
        QVERIFY(f->prompts.numberModes.isEmpty());
    }

    // Pressing close with "12" typed: 500 and 5000 refuse to close. 100 also empties masano, while
    // every other code keeps table "7".
    void closeButton_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("masano");
        QTest::newRow("100 forgets the table") << 100 << true << "";
        QTest::newRow("102") << 102 << true << "7";
        QTest::newRow("200") << 200 << true << "7";
        QTest::newRow("500 cannot be left") << 500 << false << "7";
        QTest::newRow("998") << 998 << true << "7";
        QTest::newRow("5000 cannot be left") << 5000 << false << "7";
        QTest::newRow("9993") << 9993 << true << "7";
        QTest::newRow("outside the table") << 12345 << true << "7";
    }

    // close() returns whether the pad closed. A closed pad goes back to "0", and a pad that stays
    // open keeps "12".
    void closeButton()
    {
        QFETCH(int, code);
        QFETCH(bool, closes);
        QFETCH(QString, masano);
        PasswordPadModel pad(&f->s);
        pad.show(code);
        pad.setEntry(QStringLiteral("12"));
        QCOMPARE(pad.close(), closes);
        QCOMPARE(pad.isOpen(), !closes);
        QCOMPARE(pad.entry(), closes ? QStringLiteral("0") : QStringLiteral("12"));
        QCOMPARE(ctx().masano, masano);
    }

    // Closing at the second step keeps what the first step recorded: 100 keeps the active waiter,
    // and 600 and 1200 keep the authoriser in islemyapan.
    void closeAtTheSecondStepKeepsTheFirstStepsWork_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("aktifGarson");
        QTest::addColumn<QString>("islemyapan");
        QTest::newRow("100 keeps the waiter and the table") << 100 << "7003" << "Garson G" << "1";
        QTest::newRow("600 keeps the authoriser") << 600 << "5104" << "" << "Yetkili İade";
        QTest::newRow("1200 keeps the authoriser") << 1200 << "5106" << "" << "Yetkili Fiyat";
    }

    // BAHÇE has covers, so 100 switches to the covers step here, which it would not do in TERAS.
    void closeAtTheSecondStepKeepsTheFirstStepsWork()
    {
        QFETCH(int, code);
        QFETCH(QString, userCode);
        QFETCH(QString, aktifGarson);
        QFETCH(QString, islemyapan);
        ctx().pos_ed = QStringLiteral("BAHÇE");
        PasswordPadModel pad(&f->s);
        QCOMPARE(enter(pad, code, userCode), Outcome::Switched);
        pad.setEntry(QStringLiteral("3"));
        // Closing at the second step is allowed for all three codes and leaves table "7" selected.
        QVERIFY(pad.close());
        QCOMPARE(pad.entry(), QStringLiteral("0"));
        QCOMPARE(ctx().aktif_garson, aktifGarson);
        QCOMPARE(ctx().islemyapan, islemyapan);
        QCOMPARE(ctx().masano, QStringLiteral("7"));
    }

    // Keys go through pressKey by caption, except "<" (backspace) and "C" (clear). "last" is the
    // outcome of the final key alone, not of the whole sequence.
    void entryOf18CharactersPressesOk_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("keys");   // captions; "<" backspace, "C" clear
        QTest::addColumn<Outcome>("last");       // outcome of the last key
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("aktifGarson");

        // 18 ones is the length that presses OK. The nineteen-character string is 17 ones followed
        // by "00", one past that length.
        const QString eighteen = QStringLiteral("111111111111111111");
        const QString nineteen = QStringLiteral("1111111111111111100");
        // The 18th digit presses OK on its own, so 3456 accepts and closes the pad. 17 digits wait
        // for OK.
        QTest::newRow("18th key accepts") << 3456 << times(18, "1") << Outcome::Accepted << false << eighteen << "";
        QTest::newRow("17 keys wait for OK") << 3456 << times(17, "1") << Outcome::Nothing << true << eighteen.left(17) << "";
        // "00" at 17 characters jumps to 19 and skips 18, so no OK is pressed. Backspace then
        // brings the entry to exactly 18 characters, and that press accepts.
        QTest::newRow("00 at 17 gives 19 and waits")
            << 3456 << times(17, "1") + QStringList{"00"} << Outcome::Nothing << true << nineteen << "";
        QTest::newRow("backspace from 19 to 18 presses OK")
            << 3456 << times(17, "1") + QStringList{"00", "<"} << Outcome::Accepted << false << eighteen.left(17) + "0" << "";
        QTest::newRow("badge code") << 9992
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2", "3", "4", "5", "6", "7", "8"}
            << Outcome::Accepted << false << "123456789012345678" << "Kart";
        // An unknown 18-digit code under 102 is refused at the 18th key, and the entry goes back
        // to "0".
        QTest::newRow("unknown 18-character code is refused")
            << 102 << times(18, "3") << Outcome::Refused << true << "0" << "";
        // 18 nines as covers exceed the limit (Unchanged) and the pad stays open. A further key is
        // then ignored, since an entry of 18 characters takes no more.
        QTest::newRow("18 digits are too many covers")
            << 200 << times(18, "9") << Outcome::Unchanged << true << QString(18, u'9') << "";
        QTest::newRow("a full entry takes no more keys")
            << 200 << times(18, "9") + QStringList{"1"} << Outcome::Nothing << true << QString(18, u'9') << "";
        // "0" then "." then "5" gives "0.5": the leading zero is kept when a point follows it.
        QTest::newRow("0 then point then digits")
            << 601 << QStringList{"0", ".", "5"} << Outcome::Nothing << true << "0.5" << "";
        QTest::newRow("clear") << 601 << QStringList{"4", "2", "C"} << Outcome::Nothing << true << "0" << "";
    }

    // Feeds the keys one at a time. Only the last key's outcome is compared, while the state
    // checks cover the result of the whole sequence.
    void entryOf18CharactersPressesOk()
    {
        QFETCH(int, code);
        QFETCH(QStringList, keys);
        QFETCH(Outcome, last);
        QFETCH(bool, open);
        QFETCH(QString, entry);
        QFETCH(QString, aktifGarson);
        PasswordPadModel pad(&f->s);
        pad.show(code);
        Outcome o = Outcome::Nothing;
        for (const QString &k : keys) {
            // Stops the row if an earlier key already closed the pad. Otherwise a later key would
            // run on a closed pad and could hide that early close.
            QVERIFY2(pad.isOpen(), "the pad closed before the last key");
            if (k == QLatin1String("<"))
                o = pad.backspace();
            else if (k == QLatin1String("C"))
                o = pad.clear();
            else
                o = pad.pressKey(k);
        }
        QCOMPARE(o, last);
        QCOMPARE(pad.isOpen(), open);
        QCOMPARE(pad.entry(), entry);
        QCOMPARE(ctx().aktif_garson, aktifGarson);
    }

    // The automatic OK at 18 characters applies only while the pad is open. A pad never shown, or
    // one shown and then closed, takes an 18-character entry with Nothing and stays closed.
    void hiddenPadDoesNotPressOk()
    {
        // Callers preset the answer of a pad that is not on screen.
        PasswordPadModel pad(&f->s);
        pad.setTag(3456);
        QCOMPARE(pad.setEntry(QString(18, u'5')), Outcome::Nothing);
        QVERIFY(!pad.isOpen());
        pad.show(3456);
        QVERIFY(pad.close());
        QCOMPARE(pad.setEntry(QString(18, u'6')), Outcome::Nothing);
        QVERIFY(!pad.isOpen());
    }

    // The entry "0" is what every showing starts with, so ok() without typing tries the user whose
    // code is "0". That user holds every right and the Admin role, yet is refused. 4447 and 67826
    // answer Unchanged, as they do for any user they do not take.
    void userWithCodeZeroIsNeverAccepted_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("9992") << 9992 << Outcome::Refused;
        QTest::newRow("100") << 100 << Outcome::Refused;
        QTest::newRow("300") << 300 << Outcome::Refused;
        QTest::newRow("3001") << 3001 << Outcome::Refused;
        QTest::newRow("500") << 500 << Outcome::Refused;
        QTest::newRow("600") << 600 << Outcome::Refused;
        QTest::newRow("9993") << 9993 << Outcome::Refused;
        QTest::newRow("4447") << 4447 << Outcome::Unchanged;
        QTest::newRow("67826") << 67826 << Outcome::Unchanged;
    }

    void userWithCodeZeroIsNeverAccepted()
    {
        QFETCH(int, code);
        QFETCH(Outcome, outcome);
        // BAHÇE has covers and a table row, so an accepted 100 or 9993 would leave a visible trace
        // for verifyNoFollowUp to catch.
        ctx().pos_ed = QStringLiteral("BAHÇE");
        PasswordPadModel pad(&f->s);
        pad.show(code);
        QCOMPARE(pad.ok(), outcome);
        QVERIFY(pad.isOpen());
        QCOMPARE(pad.entry(), QStringLiteral("0"));
        QVERIFY(!pad.bul());
        verifyNoFollowUp();
    }

    // A user whose code is the empty string must not match an empty entry, even with the Admin
    // role that 9990 asks for.
    void emptyEntryIsNoUserCode()
    {
        exec(f->db(), QStringLiteral("INSERT INTO Q_Userkontrol (username, pwd, bolum) VALUES ('Boş Kod', '', 'Admin')"));
        PasswordPadModel pad(&f->s);
        QCOMPARE(enter(pad, 9990, QString()), Outcome::Refused);
        QVERIFY(pad.isOpen());
        QCOMPARE(pad.entry(), QStringLiteral("0"));
        // The row is deleted again because the fixture is shared, and later cases must not find a
        // user with an empty code.
        exec(f->db(), QStringLiteral("DELETE FROM Q_Userkontrol WHERE username = 'Boş Kod'"));
    }

    // Both users have code 7010. 9992 accepts any user and so takes Önce (auto_no 800, the lower
    // number), even though it was stored second. 300 needs ind, which only Sonra (900) holds.
    void sharedCodeCountsTheOldestRowThatPasses_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("user");
        QTest::addColumn<qint64>("autoNo");
        QTest::newRow("any user: the oldest") << 9992 << "Önce" << qint64(800);
        QTest::newRow("a right only the newer holds") << 300 << "Sonra" << qint64(900);
    }

    void sharedCodeCountsTheOldestRowThatPasses()
    {
        QFETCH(int, code);
        QFETCH(QString, user);
        QFETCH(qint64, autoNo);
        PasswordPadModel pad(&f->s);
        QCOMPARE(enter(pad, code, QStringLiteral("7010")), Outcome::Accepted);
        QVERIFY(pad.bul());
        QCOMPARE(pad.bul()->username, user);
        QCOMPARE(pad.bul()->auto_no, autoNo);
        QCOMPARE(pad.bul()->pwd, QStringLiteral("7010"));
        // 300 records its user as the authoriser in islemyapan; 9992 records its user as the
        // active waiter.
        QCOMPARE(code == 300 ? ctx().islemyapan : ctx().aktif_garson, user);
    }

    // Without a selected table, 9993 cannot place the waiter and answers Unchanged.
    void waiterForTheTable_data()
    {
        QTest::addColumn<QString>("masano");
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("waiter");
        QTest::newRow("table selected") << "7" << "7003" << Outcome::Accepted << "Garson G";
        QTest::newRow("apostrophe in the name") << "7" << "7005" << Outcome::Accepted << "Ali'nin Garsonu";
        QTest::newRow("no table selected") << "" << "7003" << Outcome::Unchanged << "";
    }

    void waiterForTheTable()
    {
        QFETCH(QString, masano);
        QFETCH(QString, userCode);
        QFETCH(Outcome, outcome);
        QFETCH(QString, waiter);
        ctx().pos_ed = QStringLiteral("BAHÇE");
        ctx().masano = masano;
        PasswordPadModel pad(&f->s);
        QCOMPARE(enter(pad, 9993, userCode), outcome);
        QCOMPARE(pad.isOpen(), outcome != Outcome::Accepted);
        // 9993 keeps the typed code on the pad in both outcomes.
        QCOMPARE(pad.entry(), userCode);
        QCOMPARE(waiterOf(f->db(), QStringLiteral("BAHÇE"), QStringLiteral("7")), waiter);
        // The same table number in another hall keeps its waiter.
        QCOMPARE(waiterOf(f->db(), QStringLiteral("TERAS"), QStringLiteral("7")), QString());
        // 9993 writes only the table row; the active waiter stays empty.
        QCOMPARE(ctx().aktif_garson, QString());
    }

    // The hall password is checked against the hall in pos_ed. The rows expect leading blanks in
    // pos_ed to be ignored and a trailing blank not to be. Another hall's password, or a hall with
    // no row, is refused.
    void hallPassword_data()
    {
        QTest::addColumn<QString>("posEd");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password") << "BAHÇE" << "4321" << true;
        QTest::newRow("wrong password") << "BAHÇE" << "1234" << false;
        QTest::newRow("leading blanks in the hall") << "  BAHÇE" << "4321" << true;
        QTest::newRow("trailing blank in the hall") << "BAHÇE " << "4321" << false;
        QTest::newRow("another hall's password") << "TERAS" << "4321" << false;
        QTest::newRow("unknown hall") << "YOK" << "4321" << false;
    }

    void hallPassword()
    {
        QFETCH(QString, posEd);
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        ctx().pos_ed = posEd;
        PasswordPadModel pad(&f->s);
        QCOMPARE(enter(pad, 998, entry), accepted ? Outcome::Accepted : Outcome::Refused);
        QCOMPARE(pad.isOpen(), !accepted);
        QCOMPARE(pad.entry(), accepted ? entry : QStringLiteral("0"));
        // The check does not rewrite pos_ed, blanks included.
        QCOMPARE(ctx().pos_ed, posEd);
    }

    // With no reload hook set, 500 and 5000 must still accept without calling it. The second call
    // reuses the same pad after the first one closed it.
    void reloadWithoutMainScreen()
    {
        f->s.masa_yenile = nullptr;
        PasswordPadModel pad(&f->s);
        QCOMPARE(enter(pad, 500, QStringLiteral("7001")), Outcome::Accepted);
        QCOMPARE(enter(pad, 5000, QStringLiteral("7002")), Outcome::Accepted);
    }

    // Each row renames the one table its code reads or writes, so the query at the heart of that
    // check fails.
    void databaseErrorEndsTheCheck_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("entry");
        QTest::newRow("user lookup") << 102 << "Q_Userkontrol" << "7003";
        QTest::newRow("hall password") << 998 << "Q_Admin" << "4321";
        QTest::newRow("waiter update") << 9993 << "Q_master_table" << "7003";
    }

    void databaseErrorEndsTheCheck()
    {
        QFETCH(int, code);
        QFETCH(QString, table);
        QFETCH(QString, entry);
        // A separate fixture of its own keeps the renamed table out of the shared database that
        // every other case uses.
        SessionFixture broken;
        loadPadData(broken.db());
        broken.s.ctx.pos_ed = QStringLiteral("BAHÇE");
        broken.s.ctx.masano = QStringLiteral("7");
        broken.db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO pad_gone").arg(table));
        PasswordPadModel pad(&broken.s);
        pad.show(code);
        pad.setEntry(entry);
        // The database error leaves ok() as a DbError and is not turned into a refusal. The pad
        // stays open with its tag and the typed entry.
        QVERIFY_THROWS_EXCEPTION(DbError, pad.ok());
        QVERIFY(pad.isOpen());
        QCOMPARE(pad.tag(), code);
        QCOMPARE(pad.entry(), entry);
    }
};

// The pad is exercised as a model without widgets, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TestPasswordPad)
#include "tst_password_pad.moc"
