// JUX_DB_TEST: adding, changing and deleting users on both engines, and
// what the login keypad and the password pad make of the result.
#include "backoffice/settings/user_accounts.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "startup/login.h"
#include "startup/password_pad_model.h"
#include "support/row_texts.h"
#include "support/failing_writes.h"
#include "support/session_fixture.h"

#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;
using jux::test::failEvery;
using Field = UserRefusal::Field;
using Outcome = PasswordPadModel::Outcome;

// Lets the two enums be used as QTest data columns and compared with QCOMPARE.
Q_DECLARE_METATYPE(jux::UserRefusal::Field)
Q_DECLARE_METATYPE(jux::PasswordPadModel::Outcome)

namespace {

// Binds :name only when a name is given; the default is a null string, so queries without that
// placeholder run unbound. Gives -1 when no row comes back.
int count(Database &db, const QString &sql, const QString &name = {})
{
    Query q(db, sql);
    if (!name.isNull())
        q.bind(QStringLiteral("name"), name);
    q.exec();
    return q.next() ? q.integer(QStringLiteral("n")) : -1;
}

int usersNamed(Database &db, const QString &name)
{
    return count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Userkontrol WHERE username = :name"), name);
}

int cashBoxesNamed(Database &db, const QString &name)
{
    return count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Kasa WHERE KASAADI = :name"), name);
}

// Gives -1 when no user has that name.
qint64 idOf(Database &db, const QString &name)
{
    Query q(db, QStringLiteral("SELECT auto_no FROM Q_Userkontrol WHERE username = :name"));
    return q.bind(QStringLiteral("name"), name).exec().next() ? q.key(QStringLiteral("auto_no")) : -1;
}

// A new pad is made for each call, so no entry or state carries over between checks.
Outcome padOutcome(Session &s, int mode, const QString &code)
{
    PasswordPadModel pad(&s);
    pad.show(mode);
    pad.setEntry(code);
    return pad.ok();
}

} // namespace

class TestUserAccounts : public QObject
{
    Q_OBJECT

private slots:
    // The form's checks, in their order, against the minimal data's users
    // ("Kasiyer 1" 1111 with its cash box, "Garson 1" 2222, "Yönetici"
    // 9999) and a cash box "Eski Kasa" whose user is gone.
    void formChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<Field>("field");
        // The name is put in front of this text, so the full refusal reads the user's name
        // followed by the blanks and the message.
        const QString nameTaken = QStringLiteral("   İsimli Kullanıcı Zaten Mevcut (Mükerrer Kayıt)");
        const QString codeTaken = QStringLiteral("Kullanıcı Kodu Zaten Mevcut (Mükerrer Kayıt)");
        QTest::newRow("empty name") << "" << "4444" << "Garson" << "Lütfen Kullanıcı Adını Boş Bırakmayınız" << Field::Name;
        QTest::newRow("name of blanks") << "   " << "4444" << "Garson" << "Lütfen Kullanıcı Adını Boş Bırakmayınız"
                                        << Field::Name;
        QTest::newRow("ADMIN") << "ADMIN" << "4444" << "Admin" << "Kullanıcı Adı ADMIN OLAMAZ" << Field::Name;
        // The ADMIN check matches only the exact upper-case name; the lower-case one is taken as
        // an ordinary user.
        QTest::newRow("admin in lower case") << "admin" << "4444" << "Admin" << "" << Field::None;
        QTest::newRow("empty code") << "Yeni" << "" << "Garson" << "Lütfen Şifreyi Boş Bırakmayınız" << Field::Code;
        QTest::newRow("code of blanks") << "Yeni" << "  " << "Garson" << "Lütfen Şifreyi Boş Bırakmayınız" << Field::Code;
        // With both name and code empty the name's refusal wins, showing the checks run name
        // first.
        QTest::newRow("name before code") << "" << "" << "Garson" << "Lütfen Kullanıcı Adını Boş Bırakmayınız"
                                          << Field::Name;
        QTest::newRow("name taken") << "Garson 1" << "4444" << "Garson" << "Garson 1" + nameTaken << Field::Name;
        QTest::newRow("name taken before code") << "Garson 1" << "2222" << "Garson" << "Garson 1" + nameTaken
                                                << Field::Name;
        // The duplicate check compares names exactly: a different case or a trailing blank makes a
        // new name, although a name of blanks alone counts as empty.
        QTest::newRow("name in other case") << "garson 1" << "4444" << "Garson" << "" << Field::None;
        QTest::newRow("name with a trailing blank") << "Garson 1 " << "4444" << "Garson" << "" << Field::None;
        QTest::newRow("code taken") << "Yeni" << "2222" << "Garson" << codeTaken << Field::Code;
        QTest::newRow("code taken by a cashier") << "Yeni" << "1111" << "Kasiyer" << codeTaken << Field::Code;
        // Codes are compared exactly too: "2222 " does not clash with "2222".
        QTest::newRow("code with a trailing blank") << "Yeni" << "2222 " << "Garson" << "" << Field::None;
        // A name already used by a cash box is refused for any role, and the refusal points at no
        // field.
        QTest::newRow("cash box of the name") << "Eski Kasa" << "4444" << "Garson"
                                              << "Kasa İşlemleri İçin İsim Mükrerrer" << Field::None;
        QTest::newRow("cashier of a cash box's name") << "Eski Kasa" << "4444" << "Kasiyer"
                                                      << "Kasa İşlemleri İçin İsim Mükrerrer" << Field::None;
        // Apostrophes in name and code are stored as typed.
        QTest::newRow("name with an apostrophe") << "Ali'nin Kasası" << "4'44" << "Kasiyer" << "" << Field::None;
    }
    void formChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, role);
        QFETCH(QString, refusal);
        QFETCH(Field, field);
        SessionFixture f;
        Database &db = f.db();
        // A cash box whose user no longer exists, so its name clashes for a new user.
        Query(db, QStringLiteral("INSERT INTO Q_Kasa (KASAADI, ACIKLAMA) VALUES ('Eski Kasa', 'Kasiyer')")).exec();
        // The users as they were, to prove a refusal writes nothing.
        const auto before = test::rowsOf(db, QStringLiteral("SELECT username, pwd, bolum FROM Q_Userkontrol ORDER BY auto_no"),
                                         {"username", "pwd", "bolum"});
        const int boxes = count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Kasa"));

        const UserRefusal r = addUser(db, UserEntry{name, code, role});
        QCOMPARE(r.text, refusal);
        QCOMPARE(r.field, field);
        if (r.refused()) {
            QCOMPARE(test::rowsOf(db, QStringLiteral("SELECT username, pwd, bolum FROM Q_Userkontrol ORDER BY auto_no"),
                                  {"username", "pwd", "bolum"}),
                     before);
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Kasa")), boxes);
            return;
        }
        // Stored as typed, with no rights, and a cash box only for a cashier.
        Query q(db, QStringLiteral("SELECT * FROM Q_Userkontrol WHERE username = :name"));
        QVERIFY(q.bind(QStringLiteral("name"), name).exec().next());
        QCOMPARE(q.text(QStringLiteral("pwd")), code);
        QCOMPARE(q.text(QStringLiteral("bolum")), role);
        // Every right column listed here starts at zero for a new user.
        for (const char *right : {"yonetim", "iade", "htrans", "uikram", "fdegis", "ind", "servis", "hesap", "cari"})
            QCOMPARE(q.integer(QString::fromLatin1(right)), 0);
        // Exactly one row holds the name.
        QVERIFY(!q.next());
        // A cash box comes with the user only for the Kasiyer role, named after the user and
        // described as Kasiyer.
        QCOMPARE(cashBoxesNamed(db, name), role == QLatin1String("Kasiyer") ? 1 : 0);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Kasa")),
                 boxes + (role == QLatin1String("Kasiyer") ? 1 : 0));
        if (role == QLatin1String("Kasiyer"))
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Kasa WHERE KASAADI = :name AND ACIKLAMA = 'Kasiyer'"),
                           name),
                     1);
    }

    // A cashier added here logs in at the login keypad and has a cash box; a
    // waiter does not log in. Deleted, the cashier logs in no more, the cash
    // box stays, and its name cannot be given to a new cashier.
    void addedCashierLogsInUntilDeleted()
    {
        SessionFixture f;
        Database &db = f.db();
        // The cashier gets a cash box and logs in with 4321; the waiter's code gives no cashier at
        // the login keypad.
        QVERIFY(!addUser(db, UserEntry{QStringLiteral("Deniz"), QStringLiteral("4321"), QStringLiteral("Kasiyer")}).refused());
        QVERIFY(!addUser(db, UserEntry{QStringLiteral("Ege"), QStringLiteral("5432"), QStringLiteral("Garson")}).refused());
        QCOMPARE(cashierForCode(db, QStringLiteral("4321")), std::optional<QString>(QStringLiteral("Deniz")));
        QCOMPARE(cashierForCode(db, QStringLiteral("5432")), std::nullopt);
        QCOMPARE(cashBoxesNamed(db, QStringLiteral("Deniz")), 1);
        QCOMPARE(cashBoxesNamed(db, QStringLiteral("Ege")), 0);

        // Deleting removes the user but leaves the cash box, so the same name is refused when
        // added again and no user row is written.
        const UserDeletion done = deleteUser(db, QStringLiteral("Deniz"));
        QCOMPARE(done.users, 1);
        QCOMPARE(cashierForCode(db, QStringLiteral("4321")), std::nullopt);
        QCOMPARE(cashBoxesNamed(db, QStringLiteral("Deniz")), 1);
        const UserRefusal again = addUser(db, UserEntry{QStringLiteral("Deniz"), QStringLiteral("4321"), QStringLiteral("Kasiyer")});
        QCOMPARE(again.text, QStringLiteral("Kasa İşlemleri İçin İsim Mükrerrer"));
        QCOMPARE(usersNamed(db, QStringLiteral("Deniz")), 0);
    }

    // A right ticked in the list is what the password pad asks for; cleared
    // again, the pad refuses.
    void tickedRightIsHonouredByThePad_data()
    {
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("mode");
        QTest::addColumn<Outcome>("granted");
        // Each row pairs a right column with the pad mode the test expects to check it; the price
        // change mode answers Switched instead of Accepted.
        QTest::newRow("management") << "yonetim" << 2155 << Outcome::Accepted;
        QTest::newRow("complimentary") << "uikram" << 1111 << Outcome::Accepted;
        QTest::newRow("payment") << "hesap" << 4048 << Outcome::Accepted;
        QTest::newRow("customer accounts") << "cari" << 5858 << Outcome::Accepted;
        QTest::newRow("price change") << "fdegis" << 1200 << Outcome::Switched;
    }
    void tickedRightIsHonouredByThePad()
    {
        QFETCH(QString, right);
        QFETCH(int, mode);
        QFETCH(Outcome, granted);
        SessionFixture f;
        Database &db = f.db();
        const qint64 garson = idOf(db, QStringLiteral("Garson 1"));
        // The waiter is refused before the right is ticked and after it is cleared, so the outcome
        // follows the column alone.
        QCOMPARE(padOutcome(f.s, mode, QStringLiteral("2222")), Outcome::Refused);
        QVERIFY(!setUserField(db, garson, right, 1).refused());
        QCOMPARE(padOutcome(f.s, mode, QStringLiteral("2222")), granted);
        QVERIFY(!setUserField(db, garson, right, 0).refused());
        QCOMPARE(padOutcome(f.s, mode, QStringLiteral("2222")), Outcome::Refused);
        // The other users keep their rights.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Userkontrol WHERE %1 = 1").arg(right)),
                 right == QLatin1String("cari") || right == QLatin1String("hesap") ? 2 : 1);
    }

    // A code typed over in the list passes the form's checks: the new code
    // is what the pad takes; an empty or another user's code is refused and
    // leaves the old one.
    void codeChangedInTheList_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("new code") << "7777" << "";
        QTest::newRow("own code again") << "9999" << "";
        QTest::newRow("empty") << "" << "Lütfen Şifreyi Boş Bırakmayınız";
        QTest::newRow("blanks") << "   " << "Lütfen Şifreyi Boş Bırakmayınız";
        QTest::newRow("another user's") << "2222" << "Kullanıcı Kodu Zaten Mevcut (Mükerrer Kayıt)";
    }
    void codeChangedInTheList()
    {
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        SessionFixture f;
        Database &db = f.db();
        const qint64 admin = idOf(db, QStringLiteral("Yönetici"));
        const UserRefusal r = setUserField(db, admin, QStringLiteral("pwd"), code);
        QCOMPARE(r.text, refusal);
        // On refusal the stored code stays 9999, the one this user had before.
        const QString stored = refusal.isEmpty() ? code : QStringLiteral("9999");
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_Userkontrol WHERE username = 'Yönetici' AND pwd = :name"),
                       stored),
                 1);
        QCOMPARE(padOutcome(f.s, 2155, stored), Outcome::Accepted);
        // After a change the old code no longer opens the pad.
        if (stored != QLatin1String("9999"))
            QCOMPARE(padOutcome(f.s, 2155, QStringLiteral("9999")), Outcome::Refused);
    }

    // Only the list's fields can be written through it.
    void listWritesOnlyItsFields()
    {
        SessionFixture f;
        const qint64 admin = idOf(f.db(), QStringLiteral("Yönetici"));
        // A column name outside the list's fields, or one carrying more SQL, throws DbError and
        // leaves the user as it was.
        QVERIFY_THROWS_EXCEPTION(DbError, setUserField(f.db(), admin, QStringLiteral("username"), QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(DbError, setUserField(f.db(), admin, QStringLiteral("pwd = '1', bolum"), QStringLiteral("x")));
        QCOMPARE(usersNamed(f.db(), QStringLiteral("Yönetici")), 1);
    }

    // A deleted user authorises nothing, and the form permissions kept under
    // the name go with it; other users' stay.
    void deletedUserAuthorisesNothing()
    {
        SessionFixture f;
        Database &db = f.db();
        Query(db, QStringLiteral("INSERT INTO Q_frm (PR_ID, PR_PARENT, PR_NAME, PR_INFO, YAZ) VALUES "
                                 "(1, 0, 'Kasa', 'Yönetici', 1), (2, 1, 'Rapor', 'Yönetici', 0), "
                                 "(1, 0, 'Kasa', 'Kasiyer 1', 1)"))
            .exec();
        QCOMPARE(padOutcome(f.s, 2155, QStringLiteral("9999")), Outcome::Accepted);
        const UserDeletion done = deleteUser(db, QStringLiteral("Yönetici"));
        QCOMPARE(done.users, 1);
        QCOMPARE(done.formRows, 2);
        // None of the pad's modes accepts the deleted user's code any longer.
        for (int mode : {2155, 1111, 4048, 5858, 800})
            QCOMPARE(padOutcome(f.s, mode, QStringLiteral("9999")), Outcome::Refused);
        // Only the rows kept under the deleted name go; the two deleted rows are the Yönetici
        // ones, and the Kasiyer 1 row stays.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) AS n FROM Q_frm WHERE PR_INFO = :name"), QStringLiteral("Kasiyer 1")),
                 1);
        // A name nobody has deletes nothing.
        const UserDeletion none = deleteUser(db, QStringLiteral("Yok"));
        QCOMPARE(none.users, 0);
        QCOMPARE(none.formRows, 0);
    }

    // A user and its cash box are written together: when the cash box
    // cannot be written, neither is the user.
    void cashierWithoutItsCashBoxIsNotWritten()
    {
        SessionFixture f;
        Database &db = f.db();
        // Every insert into Q_Kasa now fails, so adding a cashier throws and the user row is not
        // kept either.
        failEvery(db, QStringLiteral("INSERT"), QStringLiteral("Q_Kasa"));
        QVERIFY_THROWS_EXCEPTION(DbError, addUser(db, UserEntry{QStringLiteral("Deniz"), QStringLiteral("4321"),
                                                                QStringLiteral("Kasiyer")}));
        QCOMPARE(usersNamed(db, QStringLiteral("Deniz")), 0);
        QCOMPARE(cashierForCode(db, QStringLiteral("4321")), std::nullopt);
        // A waiter needs no cash box.
        QVERIFY(!addUser(db, UserEntry{QStringLiteral("Ege"), QStringLiteral("5432"), QStringLiteral("Garson")}).refused());
    }

    // A user and its form permissions are deleted together.
    void userKeptWhenItsPermissionsCannotGo()
    {
        SessionFixture f;
        Database &db = f.db();
        Query(db, QStringLiteral("INSERT INTO Q_frm (PR_ID, PR_NAME, PR_INFO) VALUES (1, 'Kasa', 'Garson 1')")).exec();
        // Every delete from Q_frm now fails; deleteUser throws, and the user stays and still opens
        // the pad with its code.
        failEvery(db, QStringLiteral("DELETE"), QStringLiteral("Q_frm"));
        QVERIFY_THROWS_EXCEPTION(DbError, deleteUser(db, QStringLiteral("Garson 1")));
        QCOMPARE(usersNamed(db, QStringLiteral("Garson 1")), 1);
        QCOMPARE(padOutcome(f.s, 9992, QStringLiteral("2222")), Outcome::Accepted);
    }
};

QTEST_GUILESS_MAIN(TestUserAccounts)
#include "tst_user_accounts.moc"
