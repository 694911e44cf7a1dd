// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Customer and room choice: the search, the wristband refusal, taking the
// customer off a table, the balance update and new customers.
#include "core/db/query.h"
#include "customer_test_support.h"
#include "orders/customer_choice.h"
#include "support/session_fixture.h"
#include "support/terminals.h"

#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Each test builds its own Fixture, so database changes never carry from one test or data row into
// another. The cariIptal test reads back hall 'SALON' and table '1', which are the two context
// values set here. The seeded accounts are the ones every search and letter-bar row expects.
struct Fixture
{
    SessionFixture f;
    Fixture()
    {
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.masano = QStringLiteral("1");
        test::seedCustomers(db());
    }
    Database &db() { return f.db(); }
    void exec(const QString &sql) { Query(db(), sql).exec(); }
    double num(const QString &sql)
    {
        Query q(db(), sql);
        q.exec();
        // The first column is read through its field name, so the SQL text alone picks the value.
        // With no row the result is -1. A count(*) query always yields a row and never reaches
        // that fallback.
        return q.next() ? q.num(q.fieldNames().value(0)) : -1;
    }
    QString text(const QString &sql)
    {
        Query q(db(), sql);
        q.exec();
        return q.next() ? q.text(q.fieldNames().value(0)) : QStringLiteral("<none>");
    }
    // The optional is dereferenced unchecked, so only account codes the seeding created may be
    // passed (C2 and C7 here).
    CustomerAccount account(const QString &hesno) { return *findCustomerByCode(db(), hesno); }
};

// The card order is kept, so comparing with an expected list checks the order as well as which
// accounts were found.
QStringList names(const QList<CustomerAccount> &cards)
{
    QStringList out;
    for (const CustomerAccount &c : cards)
        out << c.HESADI;
    return out;
}

} // namespace

class TestCustomerChoice : public QObject
{
    Q_OBJECT

private slots:
    void search_data()
    {
        QTest::addColumn<bool>("searched");
        QTest::addColumn<int>("field");   // 0 name, 1 accounting code
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("cards");
        // These map the readable row values onto the field column; search() turns 0 into
        // Field::Name and anything else into Field::Code.
        const int name = 0, code = 1;
        // In Turkish order; the hall's cash account "SALON" only after a search.
        QTest::newRow("before any search: no cash accounts")
            << false << name << QString()
            << QStringList{"Ahmet %50", "Ahmet Ağa", "Bileklikli Misafir", "ılgın Kafe", "Işık Ltd.", "ilker Bey",
                           "İpek Yılmaz"};
        // Typing an empty text still counts as a search: SALON, which the untouched search hides,
        // now appears after every other account.
        QTest::newRow("after a search the cleared field lists every account")
            << true << name << QString()
            << QStringList{"Ahmet %50", "Ahmet Ağa", "Bileklikli Misafir", "ılgın Kafe", "Işık Ltd.", "ilker Bey",
                           "İpek Yılmaz", "SALON"};
        QTest::newRow("cash accounts found by a search") << true << name << "sa" << QStringList{"SALON"};
        QTest::newRow("ah") << true << name << "ah" << QStringList{"Ahmet %50", "Ahmet Ağa"};
        QTest::newRow("I finds ı") << true << name << "I" << QStringList{"ılgın Kafe", "Işık Ltd."};
        QTest::newRow("ı finds I") << true << name << "ış" << QStringList{"Işık Ltd."};
        QTest::newRow("İ finds i") << true << name << "İ" << QStringList{"ilker Bey", "İpek Yılmaz"};
        QTest::newRow("i finds İ") << true << name << "ip" << QStringList{"İpek Yılmaz"};
        QTest::newRow("a typed % is a percent sign") << true << name << "Ahmet %" << QStringList{"Ahmet %50"};
        // "Kafe" ends "ılgın Kafe" yet finds nothing, so matching is anchored at the start of the
        // name.
        QTest::newRow("a prefix, not anywhere") << true << name << "Kafe" << QStringList{};
        QTest::newRow("code: I and ı") << true << code << "120.ı" << QStringList{"ılgın Kafe", "Işık Ltd."};
        // Ahmet Ağa's code begins "130.0" (see the next row), and an underscore acting as a
        // one-character wildcard would have matched its point. Only Ahmet %50 is expected.
        QTest::newRow("code: a typed _ is an underscore") << true << code << "130_" << QStringList{"Ahmet %50"};
        QTest::newRow("code: . is a point") << true << code << "130.0" << QStringList{"Ahmet Ağa"};
    }

    // A default CustomerSearch stands for no search yet. typed() switches it to the searched state
    // for one field, and customerCards filters and orders what readCustomers loaded.
    void search()
    {
        QFETCH(bool, searched);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, cards);
        Fixture x;
        CustomerSearch s;
        if (searched)
            s.typed(field == 0 ? CustomerSearch::Field::Name : CustomerSearch::Field::Code, text);
        QCOMPARE(names(customerCards(readCustomers(x.db()), s)), cards);
    }

    // Indexes are positions in the unsearched list of the first search row. "a" is 0 (Ahmet %50)
    // and "b" is 2 (Bileklikli Misafir). "i" is 5 (ilker Bey), since ılgın and Işık at 3 and 4 do
    // not count as i.
    void letterBar_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("index");
        QTest::newRow("a") << "a" << 0;
        QTest::newRow("b") << "b" << 2;
        QTest::newRow("i: the dotted İ and i") << "i" << 5;
        QTest::newRow("nothing under z") << "z" << -1;
    }

    void letterBar()
    {
        QFETCH(QString, letter);
        QFETCH(int, index);
        Fixture x;
        // The empty braces give a default CustomerSearch, so SALON is absent. The cast puts the
        // same type on both sides of QCOMPARE.
        QCOMPARE(firstCardWithInitial(customerCards(readCustomers(x.db()), {}), letter), qsizetype(index));
    }

    void chooseCustomerOrRoom()
    {
        Fixture x;
        // An ordinary account is accepted and its name goes into cari_ed.
        QVERIFY(chooseCustomer(x.f.s, x.account(QStringLiteral("C2"))));
        QCOMPARE(x.f.s.ctx.cari_ed, QStringLiteral("İpek Yılmaz"));

        // Wristband accounts are charged by their own system.
        QVERIFY(!chooseCustomer(x.f.s, x.account(QStringLiteral("C7"))));
        QCOMPARE(x.f.prompts.messages,
                 QStringList{QStringLiteral("Bileklik Sistemine Kayıtlı Müşteriyi Burdan Seçemezsiniz")});
        QCOMPARE(x.f.s.ctx.cari_ed, QStringLiteral("İpek Yılmaz"));

        // Rooms are inserted out of order. readRooms returns 101, 204, 1012, a numeric order,
        // where text order would have put "1012" before "204".
        x.exec(QStringLiteral("INSERT INTO Q_Pda_Rack (odano, musteriadi, pansiyon, uyruk) VALUES "
                              "('204', 'Hans Müller', 'AI', 'Almanya'), ('1012', 'Ana Lima', 'BB', 'Brezilya'), "
                              "('101', 'John Smith', 'HB', 'İngiltere')"));
        const QList<Room> rooms = readRooms(x.db());
        QCOMPARE(rooms.size(), 3);
        QCOMPARE(rooms.at(2).odano, QStringLiteral("1012"));
        QCOMPARE(rooms.first().odano, QStringLiteral("101"));
        QCOMPARE(rooms.first().musteriadi, QStringLiteral("John Smith"));
        QCOMPARE(rooms.first().pansiyon, QStringLiteral("HB"));
        QCOMPARE(rooms.first().uyruk, QStringLiteral("İngiltere"));
        // Choosing a room puts its number, not the guest's name, into cari_ed.
        chooseRoom(x.f.s, rooms.at(1));
        QCOMPARE(x.f.s.ctx.cari_ed, QStringLiteral("204"));
    }

    // The customer, its discount and the service leave the table; what is
    // payable goes back to the lines' total as stored now, not as the panel
    // last showed it.
    void cariIptal()
    {
        Fixture x;
        x.exec(QStringLiteral("UPDATE Q_master_table SET HESADI = 'ılgın Kafe', waiter = 'Garson 1', total = 100, "
                              "subtotal = 99, indpercent = 10, indtotal = 10, servpercent = 9, servtotal = 9 "
                              "WHERE Masa = '1'"));
        // The one line totals 100, unlike the stored subtotal 99 and the loaded total 60. An
        // expected 100 can only come from the lines themselves.
        x.exec(QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteAdi, adet, bfiyat, total) "
                              "VALUES ('SALON', '1', 'Köfte', 1, 100, 100)"));
        x.f.s.ctx.cari_ed = QStringLiteral("ılgın Kafe");
        x.f.s.ctx.masahar.total = 60; // an older load
        // With a table chosen it returns true and clears cari_ed as well as the header row.
        QVERIFY(jux::cariIptal(x.f.s));
        QCOMPARE(x.f.s.ctx.cari_ed, QString());
        const QString h = QStringLiteral("FROM Q_master_table WHERE hall_name = 'SALON' AND Masa = '1'");
        QCOMPARE(x.text(QStringLiteral("SELECT HESADI ") + h), QString());
        QCOMPARE(x.num(QStringLiteral("SELECT subtotal ") + h), 100.0);
        QCOMPARE(x.num(QStringLiteral("SELECT total ") + h), 100.0);
        for (const char *zero : {"indpercent", "indtotal", "servpercent", "servtotal"})
            QVERIFY2(x.num(QStringLiteral("SELECT %1 ").arg(QLatin1String(zero)) + h) == 0, zero);
        // Another table is untouched.
        QCOMPARE(x.num(QStringLiteral("SELECT count(*) FROM Q_master_table WHERE indpercent <> 0")), 0.0);

        // With no table chosen only the field is emptied.
        x.f.s.ctx.masano.clear();
        x.f.s.ctx.cari_ed = QStringLiteral("x");
        // It returns false when masano is empty, yet cari_ed is still emptied.
        QVERIFY(!jux::cariIptal(x.f.s));
        QCOMPARE(x.f.s.ctx.cari_ed, QString());
    }

    // The row named Evet queues 6 and expects the update to run; Hayır queues 7 and expects the
    // card values to stay.
    void balanceUpdate_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("updated");
        QTest::newRow("Evet") << 6 << true;
        QTest::newRow("Hayır") << 7 << false;
    }

    // Accounts with ledger rows get the ledger's sums; an account without
    // keeps the balance typed on its card.
    void balanceUpdate()
    {
        QFETCH(int, answer);
        QFETCH(bool, updated);
        Fixture x;
        // Every account starts at 5, 6 and 7, so any account whose values changed was touched by
        // updateBalances.
        x.exec(QStringLiteral("UPDATE Q_Customer SET Borc = 5, Alacak = 6, Bakiye = 7"));
        // C1's two rows sum to Borc 300 and Alacak 120.5, giving Bakiye 300 - 120.5 = 179.5. C2
        // has only Alacak 50, so Bakiye = 0 - 50 = -50. C3 has no rows and X9 has no card.
        x.exec(QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Borc, Alacak) VALUES "
                              "('C1', 'Işık Ltd.', 300, 0), ('C1', 'Işık Ltd.', 0, 120.5), ('C2', 'İpek Yılmaz', 0, 50), "
                              "('X9', 'Silinmiş', 70, 0)"));
        x.f.prompts.taskAnswers.enqueue(answer);
        // The dialog is shown once whatever the answer, and updateBalances runs only when
        // askBalanceUpdate returns true.
        if (askBalanceUpdate(x.f.s))
            updateBalances(x.db());
        QCOMPARE(x.f.prompts.taskDialogs.size(), 1);
        const TaskDialog &d = x.f.prompts.taskDialogs.first();
        QCOMPARE(d.title, QStringLiteral("ATTENTION ...."));
        QCOMPARE(d.instruction, QStringLiteral("Borç Alacak Güncelleme Yapılsın mı? Do you want to update records ?"));
        auto balance = [&](const char *hesno) {
            // Format 'g' with 15 digits prints 300 and 120.5 without trailing zeros, so the
            // doubles compare as plain strings.
            return QStringList{QString::number(x.num(QStringLiteral("SELECT Borc FROM Q_Customer WHERE HESNO = '%1'").arg(QLatin1String(hesno))), 'g', 15),
                               QString::number(x.num(QStringLiteral("SELECT Alacak FROM Q_Customer WHERE HESNO = '%1'").arg(QLatin1String(hesno))), 'g', 15),
                               QString::number(x.num(QStringLiteral("SELECT Bakiye FROM Q_Customer WHERE HESNO = '%1'").arg(QLatin1String(hesno))), 'g', 15)};
        };
        if (updated) {
            QCOMPARE(balance("C1"), (QStringList{"300", "120.5", "179.5"}));
            QCOMPARE(balance("C2"), (QStringList{"0", "50", "-50"}));
        } else {
            QCOMPARE(balance("C1"), (QStringList{"5", "6", "7"}));
            QCOMPARE(balance("C2"), (QStringList{"5", "6", "7"}));
        }
        QCOMPARE(balance("C3"), (QStringList{"5", "6", "7"}));
        // X9 has ledger rows but no card, and updating must not create an account for it.
        QCOMPARE(x.num(QStringLiteral("SELECT count(*) FROM Q_Customer WHERE HESNO = 'X9'")), 0.0);
    }

    void newCustomerRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("messages");
        // Blank names, names already in use and the walk-in name are refused without a message. A
        // missing phone or taken phone shows the listed text.
        QTest::newRow("no name") << "  " << "05321112233" << int(NewCustomerResult::NameMissing) << QStringList{};
        QTest::newRow("no phone") << "Yeni Kişi" << "" << int(NewCustomerResult::PhoneMissing)
                                  << QStringList{"Telefon veya Kod Yazınız "};
        QTest::newRow("a name in use") << "Işık Ltd." << "05321112233" << int(NewCustomerResult::NameTaken)
                                       << QStringList{};
        QTest::newRow("the walk-in customer's name") << "Günlük Müsteri" << "05321112233"
                                                     << int(NewCustomerResult::NameTaken) << QStringList{};
        // C3 is an account number, not a phone, so a new phone is checked against HESNO values
        // too.
        QTest::newRow("a phone that is an account number") << "Yeni Kişi" << "C3"
                                                           << int(NewCustomerResult::PhoneTaken)
                                                           << QStringList{"Telefon veya Kod Zaten Kayıtlı"};
    }

    void newCustomerRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(int, result);
        QFETCH(QStringList, messages);
        Fixture x;
        const double before = x.num(QStringLiteral("SELECT count(*) FROM Q_Customer"));
        NewCustomer c;
        c.unv = name;
        c.tel = phone;
        QCOMPARE(int(addNewCustomer(x.f.s, c)), result);
        QCOMPARE(x.f.prompts.messages, messages);
        // The row count is unchanged, so a refused customer writes nothing.
        QCOMPARE(x.num(QStringLiteral("SELECT count(*) FROM Q_Customer")), before);
    }

    void newCustomerAdded_data()
    {
        QTest::addColumn<bool>("cariKodu");
        QTest::addColumn<QString>("muhasebekodu");
        // With cariKodu set the phone is copied into muhasebekodu; without it muhasebekodu stays
        // empty.
        QTest::newRow("phone as accounting code") << true << "05321112233";
        QTest::newRow("no accounting code") << false << "";
    }

    void newCustomerAdded()
    {
        QFETCH(bool, cariKodu);
        QFETCH(QString, muhasebekodu);
        Fixture x;
        NewCustomer c;
        // The trailing space is there on purpose: the lookup below uses the name without it and
        // must still find the account.
        c.unv = QStringLiteral("Şükrü Öztürk ");
        c.tel = QStringLiteral("05321112233");
        c.ad1 = QStringLiteral("Moda Cad. 5");
        c.verd = QStringLiteral("Kadıköy");
        c.vno = QStringLiteral("1234567890");
        c.cariKodu = cariKodu;
        QCOMPARE(addNewCustomer(x.f.s, c), NewCustomerResult::Added);
        const std::optional<CustomerAccount> a = findCustomer(x.db(), QStringLiteral("Şükrü Öztürk"));
        QVERIFY(a);
        // The phone becomes the account number as well as Telefon. ustlimit -1 and Grup MUSTERI
        // are filled in, since the test never sets them.
        QCOMPARE(a->HESNO, QStringLiteral("05321112233"));
        QCOMPARE(a->Telefon, QStringLiteral("05321112233"));
        QCOMPARE(a->muhasebekodu, muhasebekodu);
        QCOMPARE(a->ustlimit, -1.0);
        QCOMPARE(a->Grup, QStringLiteral("MUSTERI"));
        QCOMPARE(a->Adres, QStringLiteral("Moda Cad. 5"));
        QCOMPARE(a->Verda, QStringLiteral("Kadıköy"));
        QCOMPARE(a->Verno, QStringLiteral("1234567890"));
        QVERIFY(x.f.prompts.messages.isEmpty());
    }

    // Two terminals saving the same phone at once: one account, and the
    // other terminal is told.
    void sameNewPhoneOnTwoTerminals()
    {
        Fixture x;
        QList<NewCustomerResult> results(2);
        // runTerminals gives each callback its own Session and an index t of 0 or 1, so each slot
        // of results is written by one terminal. The names differ, so only the phone clashes.
        const test::TerminalRun run = test::runTerminals(x.f.dbf, 2, [&](Session &s, int t) {
            NewCustomer c;
            c.unv = QStringLiteral("Müşteri %1").arg(t);
            c.tel = QStringLiteral("05001234567");
            results[t] = addNewCustomer(s, c);
        });
        // Failures inside the terminal runs are gathered in run.errors and shown one per line.
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'\n')));
        QCOMPARE(results.count(NewCustomerResult::Added), 1);
        QCOMPARE(results.count(NewCustomerResult::PhoneTaken), 1);
        // Exactly one account holds the shared phone as its HESNO.
        QCOMPARE(x.num(QStringLiteral("SELECT count(*) FROM Q_Customer WHERE HESNO = '05001234567'")), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestCustomerChoice)
#include "tst_customer_choice.moc"
