// JUX_DB_TEST: the expense window on both engines, offscreen on a 1024x768
// touch screen, through its real widgets: the touch keyboard, the place
// list, the day's list and its navigator.
#include "backoffice/cash_desk/harcama_frm.h"
#include "core/db/query.h"
#include "widgets/data_grid.h"
#include "widgets/grid_footer.h"
#include "widgets/grid_navigator.h"
#include "widgets/grid_panel.h"
#include "widgets/touch_button.h"
#include "widgets/touch_keyboard.h"
#include "support/grid_edit.h"
#include "support/kiosk_screen.h"
#include "support/row_texts.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"
#include "support/windowed_start.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace jux;
using jux::test::rowsOf;
using jux::test::SessionFixture;

namespace {

constexpr int kEvet = 100;   // the delete question's "Evet"

// Taps `keys` on the touch keyboard; "." is the window's own key.
void tapKeys(Tharcama_frm &w, const QString &keys)
{
    for (const QChar c : keys) {
        QPushButton *k = c == u'.' ? w.btnNokta : w.klavye->key(c == u' ' ? QStringLiteral("Boşluk") : QString(c));
        QVERIFY2(k, qPrintable(QString(c)));
        QTest::mouseClick(k, Qt::LeftButton);
    }
}

void tapPlace(Tharcama_frm &w, const QString &place)
{
    const auto items = w.lst->findItems(place, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QTest::mouseClick(w.lst->viewport(), Qt::LeftButton, {}, w.lst->visualItemRect(items.first()).center());
}

// Taps the place, the detail and the amount and saves.
void enter(Tharcama_frm &w, const QString &place, const QString &detail, const QString &amount)
{
    if (!place.isEmpty())
        tapPlace(w, place);
    QTest::mouseClick(w.ddd, Qt::LeftButton);
    tapKeys(w, detail);
    QTest::mouseClick(w.tut, Qt::LeftButton);
    tapKeys(w, amount);
    QTest::mouseClick(w.btnKaydet, Qt::LeftButton);
}

struct Window
{
    SessionFixture f{QStringLiteral("demo")};
    Tharcama_frm w;

    Window()
    {
        f.s.ctx.cash_ed = QStringLiteral("Ayşe Kasiyer");
        w.setSession(&f.s);
        w.show();
    }

    QList<QStringList> booked()
    {
        return rowsOf(f.db(), QStringLiteral("SELECT * FROM Q_kasa_detay ORDER BY KAYIT_NO"),
                      {"CARIHESAP_ID", "HESADI", "Detay", "Q_odemetipi", "Borc", "AADI"});
    }

    QString footerSum()
    {
        return w.cxGrid1->footer()->text(w.list()->columnOf(QStringLiteral("Borc")));
    }
};

} // namespace

class TestHarcamaFrm : public QObject
{
    Q_OBJECT

private slots:
    // Shown: maximised on the touch screen, empty fields, the places as
    // tiles, today's list of the cashier.
    void showsTheDay()
    {
        Window t;
        Query(t.f.db(), QStringLiteral("INSERT INTO Q_kasa_detay (CARIHESAP_ID, HESADI, Saat, Tarih, Detay, "
                                       "Q_odemetipi, Borc, AADI) VALUES (1, 'Ayşe Kasiyer', '08:15:00', :d, "
                                       "'sabah', 'NAKIT', 20, 'Su'), (1, 'Başka Kasa', '08:20:00', :d, 'x', "
                                       "'NAKIT', 7, 'Su')"))
            .bind(QStringLiteral("d"), QDate(2026, 12, 12)).exec();
        t.w.hide();
        t.w.msr->setText(QStringLiteral("eski"));
        t.w.show();
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Harcama Giriş"));
        QCOMPARE(t.w.geometry().size(), QSize(1024, 768));
        QCOMPARE(t.w.cxPageControl1->tabText(0), QStringLiteral("Masraf Giriş"));
        QCOMPARE(t.w.cxPageControl1->tabText(1), QStringLiteral("Masraflar Listesi"));
        QVERIFY(t.w.cxPageControl1->tabBar()->tabRect(1).height() >= 40);
        QVERIFY(t.w.msr->text().isEmpty() && t.w.ddd->text().isEmpty() && t.w.tut->text().isEmpty());
        QStringList places;
        for (int i = 0; i < t.w.lst->count(); ++i)
            places << t.w.lst->item(i)->text();
        QCOMPARE(places, (QStringList{"Elektrik", "Kira", "Mutfak Alışverişi", "Su", "Temizlik"}));
        QCOMPARE(t.w.list()->rows(), 1);
        QCOMPARE(t.w.list()->value(0, QStringLiteral("Detay")).toString(), QStringLiteral("sabah"));
        QCOMPARE(t.footerSum(), QStringLiteral("20,00"));
        QVERIFY2(jux::test::touchProblems(&t.w).isEmpty(), qPrintable(jux::test::touchProblems(&t.w).join(u'\n')));
        jux::test::saveScreenshot(&t.w, QStringLiteral("harcama_frm"));
        t.w.cxPageControl1->setCurrentIndex(1);
        QVERIFY2(jux::test::touchProblems(&t.w).isEmpty(), qPrintable(jux::test::touchProblems(&t.w).join(u'\n')));
        jux::test::saveScreenshot(&t.w, QStringLiteral("harcama_frm_list"));
    }

    // An expense typed on the touch keyboard: the place from its tile, the
    // detail and the amount with the "." key; the place stays for the next.
    void entersOnTheTouchScreen()
    {
        Window t;
        enter(t.w, QStringLiteral("Temizlik"), QStringLiteral("ÇAMAŞIR SUYU"), QStringLiteral("12.50"));
        QVERIFY(t.f.prompts.messages.isEmpty());
        QCOMPARE(t.booked(), (QList<QStringList>{{"CARIHESAP_ID=1", "HESADI=Ayşe Kasiyer", "Detay=ÇAMAŞIR SUYU",
                                                  "Q_odemetipi=NAKIT", "Borc=12.5", "AADI=Temizlik"}}));
        QCOMPARE(t.w.msr->text(), QStringLiteral("Temizlik"));
        QVERIFY(t.w.ddd->text().isEmpty() && t.w.tut->text().isEmpty());
        // The same place again, without a detail.
        enter(t.w, QString(), QString(), QStringLiteral("7"));
        QCOMPARE(t.booked().last(), (QStringList{"CARIHESAP_ID=1", "HESADI=Ayşe Kasiyer", "Detay=POS ODEME",
                                                 "Q_odemetipi=NAKIT", "Borc=7", "AADI=Temizlik"}));
        QCOMPARE(t.w.list()->rows(), 2);
        QCOMPARE(t.footerSum(), QStringLiteral("19,50"));
    }

    // What the fields take: letters never reach the amount, the "." key
    // stops at the field's length, and the refusals are told.
    void refusesWhatIsNoExpense()
    {
        Window t;
        QTest::mouseClick(t.w.tut, Qt::LeftButton);
        tapKeys(t.w, QStringLiteral("1A2,"));
        QTest::keyClicks(t.w.tut, QStringLiteral("x3"));
        QCOMPARE(t.w.tut->text(), QStringLiteral("123"));
        tapKeys(t.w, QStringLiteral("......."));
        QCOMPARE(t.w.tut->text(), QStringLiteral("123......."));
        tapKeys(t.w, QStringLiteral("."));
        QCOMPARE(t.w.tut->text().size(), 10);
        // The place field is chosen, never typed.
        QTest::keyClicks(t.w.msr, QStringLiteral("Kira"));
        QVERIFY(t.w.msr->text().isEmpty());

        t.w.tut->clear();
        QTest::mouseClick(t.w.btnKaydet, Qt::LeftButton);
        enter(t.w, QStringLiteral("Su"), QString(), QStringLiteral("0"));
        t.w.tut->clear();
        enter(t.w, QString(), QString(), QStringLiteral("1.2.3"));
        t.w.tut->clear();
        enter(t.w, QString(), QString(), QStringLiteral("0.00"));
        QCOMPARE(t.f.prompts.messages, (QStringList{"Eksiksiz Bilgi Girişi Yapınız ", "Tutar Sıfır ve Boş Olamaz",
                                                   "Girilen Değer Sayı Değil: 1.2.3"}));
        QCOMPARE(t.booked(), (QList<QStringList>{{"CARIHESAP_ID=1", "HESADI=Ayşe Kasiyer", "Detay=POS ODEME",
                                                  "Q_odemetipi=NAKIT", "Borc=0", "AADI=Su"}}));
    }

    // With an amount but no place, "&Kaydet" does nothing and says nothing.
    void amountWithoutPlaceIsSilent()
    {
        Window t;
        enter(t.w, QString(), QStringLiteral("KIRA"), QStringLiteral("500"));
        QVERIFY(t.f.prompts.messages.isEmpty());
        QCOMPARE(t.booked().size(), 0);
        QCOMPARE(t.w.tut->text(), QStringLiteral("500"));
    }

    // The list's "Sil" asks, and a yes removes the expense from the cash
    // book, without a journal row; a no keeps it.
    void deletesFromTheList()
    {
        Window t;
        enter(t.w, QStringLiteral("Su"), QString(), QStringLiteral("10"));
        enter(t.w, QStringLiteral("Kira"), QString(), QStringLiteral("300"));
        t.w.cxPageControl1->setCurrentIndex(1);
        DataGrid *g = t.w.list();
        GridNavigator *nav = t.w.cxGrid1->navigator();
        QVERIFY(!nav->button(GridNavigator::Insert) && !nav->button(GridNavigator::Post));
        g->setCurrentRow(0);
        QVERIFY(nav->button(GridNavigator::Delete)->isEnabled());
        QTest::mouseClick(nav->button(GridNavigator::Delete), Qt::LeftButton);   // unanswered: no
        QCOMPARE(t.booked().size(), 2);
        t.f.prompts.taskAnswers.enqueue(kEvet);
        QTest::mouseClick(nav->button(GridNavigator::Delete), Qt::LeftButton);
        QCOMPARE(t.f.prompts.taskDialogs.size(), 2);
        QCOMPARE(t.f.prompts.taskDialogs.last().instruction, QStringLiteral("Kayıt silinsin mi ?"));
        QCOMPARE(t.booked(), (QList<QStringList>{{"CARIHESAP_ID=1", "HESADI=Ayşe Kasiyer", "Detay=POS ODEME",
                                                  "Q_odemetipi=NAKIT", "Borc=300", "AADI=Kira"}}));
        QCOMPARE(g->rows(), 1);
        QCOMPARE(t.footerSum(), QStringLiteral("300,00"));
        Query journal(t.f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_bugs"));
        QVERIFY(journal.exec().next());
        QCOMPARE(journal.key(QStringLiteral("n")), 0);

        // "Yenile" reads rows another terminal wrote.
        Query(t.f.db(), QStringLiteral("INSERT INTO Q_kasa_detay (CARIHESAP_ID, HESADI, Saat, Tarih, Borc, AADI) "
                                       "VALUES (1, 'Ayşe Kasiyer', '13:00:00', :d, 5, 'Su')"))
            .bind(QStringLiteral("d"), QDate(2026, 12, 12)).exec();
        QTest::mouseClick(nav->button(GridNavigator::Refresh), Qt::LeftButton);
        QCOMPARE(g->rows(), 2);
        QCOMPARE(t.footerSum(), QStringLiteral("305,00"));
    }

    // The program's own window, as the start creates it, over the demo
    // database: an expense entered and the window closed with "Ka&pat".
    void throughTheProgramsWindows()
    {
        jux::test::DbFixture db{QStringLiteral("demo")};
        jux::test::WindowedStart windows{db};
        windows.start(QStringLiteral("DEMO-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        Tharcama_frm &w = *windows.forms.window<Tharcama_frm>(QStringLiteral("harcama_frm"));
        int listed = -1;
        jux::test::whenModal(QStringLiteral("harcama_frm"), [&](QWidget *) {
            enter(w, QStringLiteral("Mutfak Alışverişi"), QStringLiteral("SOĞAN"), QStringLiteral("45.75"));
            listed = w.list()->rows();
            QTest::mouseClick(w.btnKapat, Qt::LeftButton);
        });
        w.exec();
        QCOMPARE(listed, 1);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.lst->count(), 0);
        QCOMPARE(rowsOf(db.db(), QStringLiteral("SELECT * FROM Q_Masraf_graf"),
                        {"HESADI", "Saat", "Detay", "Q_odemetipi", "Borc", "AADI", "Gun"}),
                 (QList<QStringList>{{"HESADI=Ayşe Kasiyer", "Saat=12:00:00", "Detay=SOĞAN", "Q_odemetipi=NAKIT",
                                      "Borc=45.75", "AADI=Mutfak Alışverişi", "Gun=2026-12-12"}}));
    }
};

JUX_KIOSK_TEST_MAIN(TestHarcamaFrm)
#include "tst_harcama_frm.moc"
