// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The customer picker and the new-customer window driven through their
// real widgets.
#include "core/db/query.h"
#include "customer_test_support.h"
#include "orders/carisec_frm.h"
#include "orders/yenimusteri_frm.h"
#include "widgets/touch_keyboard.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Test fixture that builds a session, the picker and the new-customer window, and links them.
// Because f is declared first, it is constructed before both windows and destroyed after them, so
// the &f.s they keep stays valid for their whole life.
struct Window
{
    SessionFixture f;
    Tcarisec_frm w;
    Tyenimusteri_frm yeni;
    Window()
    {
        // searchAndChoose expects a card named SALON to appear on the second showing, so this hall
        // name and that check must change together.
        f.s.ctx.pos_ed = QStringLiteral("SALON");
        f.s.ctx.masano = QStringLiteral("1");
        test::seedCustomers(f.db());
        // These are the two rack rows that roomChosen expects on the Rooms page, in this order,
        // with their four fields.
        Query(f.db(), QStringLiteral("INSERT INTO Q_Pda_Rack (odano, musteriadi, pansiyon, uyruk) VALUES "
                                     "('101', 'John Smith', 'HB', 'İngiltere'), ('204', 'Hans Müller', 'AI', 'Almanya')"))
            .exec();
        // The session and the new-customer window are wired in before any test calls run();
        // newCustomer relies on the picker opening this same yeni instance.
        w.setSession(&f.s);
        w.setNewCustomerWindow(&yeni);
        yeni.setSession(&f.s);
    }
    // A card's text holds several lines, for example "ilker Bey\nGrup: MUSTERI\n...", so section 0
    // keeps just the name as the tests compare it.
    QStringList cards()
    {
        QStringList names;
        for (int i = 0; i < w.kartlar->count(); ++i)
            names << w.kartlar->item(i)->text().section(u'\n', 0, 0);
        return names;
    }
    void tap(QListWidget *list, int row)
    {
        // The click goes to the viewport at the centre of the item's rectangle, so the row must
        // exist and be on screen.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void tapCard(const QString &name)
    {
        // indexOf gives -1 for a missing name. If QVERIFY2 fails it returns only from this helper;
        // the failure is still recorded and the caller carries on.
        const int row = int(cards().indexOf(name));
        QVERIFY2(row >= 0, qPrintable(name));
        tap(w.kartlar, row);
    }
    void typeOn(TouchKeyboard *keyboard, const QString &keys)
    {
        for (const QChar c : keys) {
            // A space is found on the key captioned "Boşluk" and every other character on the key
            // with its own text. A key that cannot be found fails with that character named.
            QPushButton *k = keyboard->key(c == u' ' ? QStringLiteral("Boşluk") : QString(c));
            QVERIFY2(k, qPrintable(QString(c)));
            QTest::mouseClick(k, Qt::LeftButton);
        }
    }
};

} // namespace

// Each test registers a callback with whenModal before calling run(), because run() blocks until
// the window closes and the callback is what drives the widgets while it is shown.
class TestCarisecFrm : public QObject
{
    Q_OBJECT

private slots:
    // The search with Turkish letters on the touch keyboard, then "&Seç".
    void searchAndChoose()
    {
        Window x;
        QStringList before, afterIs, afterCode;
        QStringList problems;
        test::whenModal(QStringLiteral("carisec_frm"), [&](QWidget *) {
            before = x.cards();
            // The touch keyboard stays hidden until the name search field is tapped.
            QVERIFY(!x.w.otom->isVisible());
            QTest::mouseClick(x.w.Edit2, Qt::LeftButton);
            QVERIFY(x.w.otom->isVisible());
            // Touch-size problems are collected while the window is actually shown; they are
            // checked after run() returns.
            problems = test::touchProblems(&x.w);
            if (x.w.sayfalar->tabBar()->tabRect(1).height() < 40)
                problems << QStringLiteral("the Rooms tab is too low");
            // Typed through the keyboard, "IŞ" reaches Edit2 and narrows the list to "Işık Ltd."
            // alone, with Turkish case rules applied.
            x.typeOn(x.w.otom, QStringLiteral("IŞ"));
            QCOMPARE(x.w.Edit2->text(), QStringLiteral("IŞ"));
            afterIs = x.cards();
            // Edit2 is cleared first so that only the code field "120.i" narrows the list, leaving
            // the two cards checked in afterCode.
            x.w.Edit2->clear();
            QTest::keyClicks(x.w.edt1, QStringLiteral("120.i"));
            afterCode = x.cards();
            x.tapCard(QStringLiteral("İpek Yılmaz"));
            // "&Seç" on the tapped card closes the window, which lets run() return.
            QTest::mouseClick(x.w.btnSec, Qt::LeftButton);
        });
        x.w.run();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        // This expected list fixes the sort order, including where dotless ı and dotted İ fall.
        // SALON is not on the first showing.
        QCOMPARE(before, (QStringList{"Ahmet %50", "Ahmet Ağa", "Bileklikli Misafir", "ılgın Kafe", "Işık Ltd.",
                                      "ilker Bey", "İpek Yılmaz"}));
        QCOMPARE(afterIs, QStringList{QStringLiteral("Işık Ltd.")});
        QCOMPARE(afterCode, (QStringList{"ilker Bey", "İpek Yılmaz"}));
        // Choosing writes the account name into the table context, and sec() returns the account
        // itself, here with HESNO C2.
        QCOMPARE(x.f.s.ctx.cari_ed, QStringLiteral("İpek Yılmaz"));
        QVERIFY(x.w.sec());
        QCOMPARE(x.w.sec()->HESNO, QStringLiteral("C2"));
        QVERIFY(!x.w.otom->isVisible());

        // Shown again: empty fields, and the search made before keeps the
        // cash account on the list.
        QStringList again;
        // Second showing of the same window: both fields and the previous choice must be reset.
        test::whenModal(QStringLiteral("carisec_frm"), [&](QWidget *) {
            again = x.cards();
            QVERIFY(x.w.Edit2->text().isEmpty() && x.w.edt1->text().isEmpty());
            QVERIFY(!x.w.sec());
            x.w.btnKapat->click();
        });
        x.w.run();
        QVERIFY(again.contains(QStringLiteral("SALON")));
        // Eight cards: the seven seeded accounts plus SALON, which appears because of the earlier
        // search.
        QCOMPARE(again.size(), 8);
        // Closed without a choice: the table's customer stays.
        QCOMPARE(x.f.s.ctx.cari_ed, QStringLiteral("İpek Yılmaz"));
    }

    // Letter "b" makes the wristband customer current, but "&Seç" refuses it: a message is shown,
    // the window stays open and no customer is set.
    void letterBarAndWristband()
    {
        Window x;
        QString current;
        bool stayed = false;
        test::whenModal(QStringLiteral("carisec_frm"), [&](QWidget *) {
            for (QPushButton *b : x.w.harfler->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("b"))
                    QTest::mouseClick(b, Qt::LeftButton);
            // With no current item this yields an empty string, so the comparison fails instead of
            // crashing.
            current = x.w.kartlar->currentItem() ? x.w.kartlar->currentItem()->text().section(u'\n', 0, 0) : QString();
            QTest::mouseClick(x.w.btnSec, Qt::LeftButton);
            // The visibility is taken right after the refusal; the window then has to be closed
            // explicitly, or run() would never return.
            stayed = x.w.isVisible();
            x.w.btnKapat->click();
        });
        x.w.run();
        QCOMPARE(current, QStringLiteral("Bileklikli Misafir"));
        QVERIFY(stayed);
        QCOMPARE(x.f.prompts.messages,
                 QStringList{QStringLiteral("Bileklik Sistemine Kayıtlı Müşteriyi Burdan Seçemezsiniz")});
        QVERIFY(x.f.s.ctx.cari_ed.isEmpty());
    }

    // Many accounts: a page of cards is built at a time; scrolling to the
    // end adds the next page, a letter whose first card is not on show
    // shows the cards from it, and "&Seç" takes the card as shown.
    void manyAccountsShownPageByPage()
    {
        Window x;
        // Two full pages plus 50, so scrolling can add only one more page and the "Zeki" rows
        // still lie beyond it.
        const int many = 2 * Tcarisec_frm::kShownCards + 50;
        // The rows with i > n-5 are named "Zeki", which makes five of them. For example, with n =
        // many they run from Zeki 1000+many-4 to Zeki 1000+many; the letter check expects the
        // first of these.
        Query(x.f.db(), QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, ustlimit) "
                                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :n) "
                                       "SELECT 'M' || CAST(1000 + i AS VARCHAR(10)), "
                                       "CASE WHEN i > :n - 5 THEN 'Zeki ' ELSE 'Aa Müşteri ' END || CAST(1000 + i AS VARCHAR(10)), "
                                       "'MUSTERI', 0 FROM n"))
            .bind(QStringLiteral("n"), many)
            .exec();
        int shownFirst = 0, shownAfterScroll = 0, shownAfterLetter = 0, matches = 0, typedShown = 0;
        QString firstCard, letterCard, chosen;
        test::whenModal(QStringLiteral("carisec_frm"), [&](QWidget *) {
            // matchCount counts every match, not just the cards built so far.
            matches = int(x.w.matchCount());
            shownFirst = x.w.kartlar->count();
            firstCard = x.cards().value(0);
            QScrollBar *bar = x.w.kartlar->verticalScrollBar();
            // The wait lets the layout give the scroll bar a range before the test scrolls to its
            // end.
            QTRY_VERIFY(bar->maximum() > 0);
            bar->setValue(bar->maximum());
            shownAfterScroll = x.w.kartlar->count();
            // No "Zeki" card is among the two pages shown, so the letter replaces the list with
            // the five cards starting from the first Zeki.
            for (QPushButton *b : x.w.harfler->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("z"))
                    QTest::mouseClick(b, Qt::LeftButton);
            shownAfterLetter = x.w.kartlar->count();
            letterCard = x.w.kartlar->currentItem() ? x.w.kartlar->currentItem()->text().section(u'\n', 0, 0) : QString();
            // setText fires the filter without the keyboard; the lower-case text still matches one
            // card.
            x.w.Edit2->setText(QStringLiteral("aa müşteri 1002"));
            typedShown = x.w.kartlar->count();
            x.tapCard(QStringLiteral("Aa Müşteri 1002"));
            QTest::mouseClick(x.w.btnSec, Qt::LeftButton);
            chosen = x.f.s.ctx.cari_ed;
            // The picker may already have closed on the choice, so it is closed here only if it is
            // still open.
            if (x.w.isVisible())
                x.w.btnKapat->click();
        });
        x.w.run();
        // Seven seeded accounts plus the generated ones; the hall's cash account is not counted as
        // a match.
        QCOMPARE(matches, many + 7);   // and the seeded accounts, the hall's cash account not
        QCOMPARE(shownFirst, Tcarisec_frm::kShownCards);
        QCOMPARE(firstCard, QStringLiteral("Aa Müşteri 1001"));
        QCOMPARE(shownAfterScroll, 2 * Tcarisec_frm::kShownCards);
        // The five "Zeki" cards lie past what was on show.
        QCOMPARE(letterCard, QStringLiteral("Zeki %1").arg(1000 + many - 4));
        QCOMPARE(shownAfterLetter, 5);
        QCOMPARE(typedShown, 1);
        QCOMPARE(chosen, QStringLiteral("Aa Müşteri 1002"));
    }

    // The two ways of taking a room must give the same result.
    void roomChosen_data()
    {
        QTest::addColumn<bool>("doubleTap");
        QTest::newRow("double tap on the card") << true;
        QTest::newRow("&Seç on the Rooms page") << false;
    }

    void roomChosen()
    {
        QFETCH(bool, doubleTap);
        Window x;
        QStringList rooms;
        test::whenModal(QStringLiteral("carisec_frm"), [&](QWidget *) {
            x.w.sayfalar->setCurrentWidget(x.w.odalar);
            for (int i = 0; i < x.w.odalar->count(); ++i)
                rooms << x.w.odalar->item(i)->text().replace(u'\n', u'|');
            // The single tap first selects row 1 (room 204); the double tap or "&Seç" then
            // confirms that row.
            x.tap(x.w.odalar, 1);
            if (doubleTap) {
                const QRect r = x.w.odalar->visualItemRect(x.w.odalar->item(1));
                QTest::mouseDClick(x.w.odalar->viewport(), Qt::LeftButton, {}, r.center());
            } else {
                QTest::mouseClick(x.w.btnSec, Qt::LeftButton);
            }
        });
        x.w.run();
        QCOMPARE(rooms, (QStringList{"101|John Smith|HB|İngiltere", "204|Hans Müller|AI|Almanya"}));
        // A chosen room sets its room number, not a guest name, as the table's customer.
        QCOMPARE(x.f.s.ctx.cari_ed, QStringLiteral("204"));
    }

    void cariIptal()
    {
        Window x;
        // The table starts with a 10% discount: subtotal 72 = total 80 minus indtotal 8.
        Query(x.f.db(), QStringLiteral("UPDATE Q_master_table SET HESADI = 'ılgın Kafe', waiter = 'Garson 1', total = 80, "
                                       "subtotal = 72, indpercent = 10, indtotal = 8 WHERE Masa = '1'"))
            .exec();
        // The context is set to match the table row, so the cancel has a customer to clear from
        // both.
        x.f.s.ctx.cari_ed = QStringLiteral("ılgın Kafe");
        test::whenModal(QStringLiteral("carisec_frm"),
                        [&](QWidget *) { QTest::mouseClick(x.w.btnCariIptal, Qt::LeftButton); });
        x.w.run();
        QVERIFY(x.f.s.ctx.cari_ed.isEmpty());
        Query q(x.f.db(), QStringLiteral("SELECT HESADI, subtotal, indtotal FROM Q_master_table WHERE Masa = '1'"));
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.text(QStringLiteral("HESADI")), QString());
        QCOMPARE(q.num(QStringLiteral("subtotal")), 80.0);
        // After the cancel the discount is gone: subtotal returns to the full 80 and indtotal to
        // 0.
        QCOMPARE(q.num(QStringLiteral("indtotal")), 0.0);
    }

    // The new-customer window starts empty every time (the tax office and
    // number too), saves with the touch keyboard, and the picker shows the
    // new account at once.
    void newCustomer()
    {
        Window x;
        // Values are left in the tax-office fields while the window is hidden; the next opening
        // must still show all five fields empty.
        x.yeni.show();
        x.yeni.verd->setText(QStringLiteral("Eski Vergi Dairesi"));
        x.yeni.vno->setText(QStringLiteral("999"));
        x.yeni.hide();
        QStringList fieldsAtShow;
        QStringList problems;
        QStringList cardsAfter;
        test::whenModal(QStringLiteral("carisec_frm"), [&](QWidget *) {
            // The inner callback is registered before btnYeniMusteri is clicked, and it runs while
            // the outer picker callback is still waiting on that click.
            test::whenModal(QStringLiteral("yenimusteri_frm"), [&](QWidget *) {
                for (QLineEdit *e : {x.yeni.unv, x.yeni.tel, x.yeni.ad1, x.yeni.verd, x.yeni.vno})
                    fieldsAtShow << e->text();
                problems = test::touchProblems(&x.yeni);
                QVERIFY(x.yeni.chk1->isChecked());
                x.typeOn(x.yeni.klavye, QStringLiteral("ŞÜKRÜ ÖZ"));
                // The first "Ekle" has no phone, so it is refused with the message checked later
                // and the window stays open.
                QTest::mouseClick(x.yeni.btnEkle, Qt::LeftButton);
                // No phone yet: told, and nothing saved.
                QVERIFY(x.yeni.isVisible());
                // Tapping the phone field makes it the keyboard's target for the digits.
                QTest::mouseClick(x.yeni.tel, Qt::LeftButton);
                x.typeOn(x.yeni.klavye, QStringLiteral("05321112233"));
                QTest::mouseClick(x.yeni.btnEkle, Qt::LeftButton);
            });
            QTest::mouseClick(x.w.btnYeniMusteri, Qt::LeftButton);
            // The cards are read as soon as the new-customer window returns, so the new account
            // must already be listed.
            cardsAfter = x.cards();
            x.w.btnKapat->click();
        });
        x.w.run();
        QCOMPARE(fieldsAtShow, QStringList(5, QString()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QCOMPARE(x.f.prompts.messages, QStringList{QStringLiteral("Telefon veya Kod Yazınız ")});
        QVERIFY(cardsAfter.contains(QStringLiteral("ŞÜKRÜ ÖZ")));
        // The phone becomes the account's muhasebekodu and finds it. The empty Verda shows that
        // the earlier tax office was not saved.
        const std::optional<CustomerAccount> a = findCustomerByCode(x.f.db(), QStringLiteral("05321112233"));
        QVERIFY(a);
        QCOMPARE(a->HESADI, QStringLiteral("ŞÜKRÜ ÖZ"));
        QCOMPARE(a->muhasebekodu, QStringLiteral("05321112233"));
        QCOMPARE(a->Verda, QString());
    }

    void balanceUpdate()
    {
        Window x;
        Query(x.f.db(), QStringLiteral("INSERT INTO Q_Customer_details (HESNO, HESADI, Borc, Alacak) "
                                       "VALUES ('C4', 'ilker Bey', 250, 0)"))
            .exec();
        // The queued value is what the scripted prompts return to the task dialog that the balance
        // button raises.
        x.f.prompts.taskAnswers.enqueue(6);
        QString card;
        test::whenModal(QStringLiteral("carisec_frm"), [&](QWidget *) {
            QTest::mouseClick(x.w.btnBAGuncelle, Qt::LeftButton);
            card = x.w.kartlar->item(int(x.cards().indexOf(QStringLiteral("ilker Bey"))))->text();
            x.w.btnKapat->click();
        });
        x.w.run();
        // The balance is Borc 250 minus Alacak 0, written with a decimal comma as 250,00.
        QCOMPARE(card, QStringLiteral("ilker Bey\nGrup: MUSTERI\nA.İnd.: 0,00\nÜst Limit: 0,00\nBakiye: 250,00"));
    }
};

// QTEST_MAIN creates the application object that the widget tests need and runs every private slot
// above in order.
QTEST_MAIN(TestCarisecFrm)
#include "tst_carisec_frm.moc"
