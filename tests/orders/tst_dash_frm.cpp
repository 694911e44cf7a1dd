// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The reservation window on touch screens of 1024x768 (and 1280x1024): its pages and caption
// clock, what each calendar view shows, the resource pages, an event made
// through the editor, a resource added in "Tablo Ayarları", and the list's
// preview. Screenshots of the week view and the list preview go to
// build/tests/screenshots/.
#include "orders/dash_frm.h"
#include "orders/event_store.h"
#include "widgets/report_component.h"
#include "support/kiosk_screen.h"
#include "support/screenshots.h"
#include "support/session_fixture.h"
#include "support/when_modal.h"
#include "support/window_checks.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include "widgets/report_preview.h"
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Nine resources, events on Masa 1 and 2 on Tuesday 15.12.2026 and one on
// an unknown resource on Saturday; the clock on that Tuesday.
struct Window
{
    Window()
    {
        f.clock.set(QDateTime(QDate(2026, 12, 15), QTime(12, 0)));
        EventStore store(f.db());
        for (int i = 1; i <= 9; ++i) {
            CalendarResource r{0, QStringLiteral("Masa %1").arg(i), QString::number(i), {}};
            store.addResource(r);
        }
        for (auto [from, to, caption, res] : QList<std::tuple<const char *, const char *, QString, QStringList>>{
                 {"2026-12-15 19:00", "2026-12-15 21:00", "Yılmaz", {"1"}},
                 {"2026-12-16 20:00", "2026-12-16 22:00", "Kaya", {"2", "8"}},
                 {"2026-12-19 13:00", "2026-12-19 14:00", "Eski kayıt", {"55"}}}) {
            CalendarEvent e;
            e.start = at(from);
            e.finish = at(to);
            e.caption = caption;
            e.resources = res;
            store.create(e);
        }
        w.setSession(&f.s);
        w.setScreen(QGuiApplication::screens().first());
        w.show();
        QTest::qWait(20);
    }
    template <class T> T *child(const char *name) { return w.findChild<T *>(QString::fromLatin1(name)); }
    QTableWidget *calendar() { return child<QTableWidget>("takvim"); }
    QStringList headers()
    {
        QStringList out;
        for (int c = 0; c < calendar()->columnCount(); ++c)
            out << calendar()->horizontalHeaderItem(c)->text();
        return out;
    }

    SessionFixture f;
    Tdash_frm w;
};

} // namespace

class TestDashFrm : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheWeek();
    void views_data();
    void views();
    void resourcePages();
    void eventThroughTheEditor();
    void editOverAnotherTerminalsChange();
    void sharedCellAsksWhich();
    void listFilter();
    void resourceAddedInTheTable();
    void listPreview();
};

// Three pages, the caption's clock, the week of the clock's day with the
// first seven resources and the column of the unknown one.
void TestDashFrm::opensOnTheWeek()
{
    Window t;
    auto *pages = t.child<QTabWidget>("sayfalar");
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->tabText(0), QStringLiteral("Rezervasyon"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Liste"));
    QCOMPARE(pages->tabText(2), QStringLiteral("Tablo Ayarları"));
    QVERIFY(t.w.windowTitle().startsWith(QStringLiteral(" Rezervasyon   15 Aralık 2026 Salı  12:00:00")));
    QCOMPARE(int(t.w.view()), int(CalendarView::Week));
    QCOMPARE(t.child<QSpinBox>("kaynak")->value(), 7);
    QCOMPARE(t.headers(), (QStringList{"Masa 1", "Masa 2", "Masa 3", "Masa 4", "Masa 5", "Masa 6", "Masa 7",
                                       "Kaynaksız"}));
    QCOMPARE(t.calendar()->rowCount(), 6);
    QCOMPARE(t.calendar()->item(1, 0)->text(), QStringLiteral("19:00-21:00 Yılmaz"));
    QCOMPARE(t.calendar()->item(2, 1)->text(), QStringLiteral("20:00-22:00 Kaya"));
    QCOMPARE(t.child<QLabel>("kaynak_sayfa")->text(), QStringLiteral("1 / 2"));
    QCOMPARE(t.w.geometry(), QGuiApplication::screens().first()->availableGeometry());
    const QStringList problems = touchProblems(&t.w);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    saveScreenshot(&t.w, QStringLiteral("dash_frm_hafta"), QGuiApplication::screens().first(), t.f.dbf.engine());

    // On the larger terminal it covers that screen.
    QScreen *large = QGuiApplication::screens().at(1);
    t.w.hide();
    t.w.setScreen(large);
    t.w.move(large->geometry().topLeft());
    t.w.show();
    QTest::qWait(20);
    QCOMPARE(t.w.geometry(), large->availableGeometry());
    saveScreenshot(&t.w, QStringLiteral("dash_frm_hafta"), large, t.f.dbf.engine());
}

void TestDashFrm::views_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("marked");
    QTest::newRow("Gün") << "gorunum0" << "Gün" << 24 << 7 << "00:00" << "19,0";
    QTest::newRow("Gant") << "gorunum1" << "Gant" << 10 << 7 << "Masa 1" << "7,2";
    QTest::newRow("Zaman Aralık") << "gorunum2" << "Zaman Aralık" << 24 << 7 << "00:00" << "20,0";
    QTest::newRow("Hafta") << "gorunum3" << "Hafta" << 6 << 8 << "Pzt 14.12" << "2,1";
    QTest::newRow("Tüm Hafta") << "gorunum4" << "Tüm Hafta" << 7 << 8 << "Pzt 14.12" << "5,7";
    QTest::newRow("Yıl") << "gorunum5" << "Yıl" << 12 << 31 << "Ocak" << "11,15";
}

// Each radio button shows its view; `marked` is a cell holding an event.
void TestDashFrm::views()
{
    QFETCH(QString, radio);
    QFETCH(QString, caption);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, firstRow);
    QFETCH(QString, marked);
    Window t;
    auto *button = t.w.findChild<QRadioButton *>(radio);
    QCOMPARE(button->text(), caption);
    button->click();
    QCOMPARE(t.calendar()->rowCount(), rows);
    QCOMPARE(t.calendar()->columnCount(), columns);
    QCOMPARE(t.calendar()->verticalHeaderItem(0)->text(), firstRow);
    const QStringList rc = marked.split(u',');
    QVERIFY(!t.calendar()->item(rc[0].toInt(), rc[1].toInt())->text().isEmpty());
}

// "Kaynak" sets the resources of a page; the navigator walks the pages.
void TestDashFrm::resourcePages()
{
    Window t;
    t.child<QSpinBox>("kaynak")->setValue(4);
    QCOMPARE(t.headers(), (QStringList{"Masa 1", "Masa 2", "Masa 3", "Masa 4", "Kaynaksız"}));
    QCOMPARE(t.child<QLabel>("kaynak_sayfa")->text(), QStringLiteral("1 / 3"));
    t.child<QPushButton>("sonraki_kaynak")->click();
    t.child<QPushButton>("sonraki_kaynak")->click();
    t.child<QPushButton>("sonraki_kaynak")->click();
    QCOMPARE(t.headers(), (QStringList{"Masa 9", "Kaynaksız"}));
    t.child<QPushButton>("onceki_kaynak")->click();
    QCOMPARE(t.headers(), (QStringList{"Masa 5", "Masa 6", "Masa 7", "Masa 8", "Kaynaksız"}));
    QCOMPARE(t.calendar()->item(2, 3)->text(), QStringLiteral("20:00-22:00 Kaya"));
}

// A double tap on an empty cell opens the editor on its day and resource;
// a finish before the start keeps it open; the saved event is a row that
// another connection reads, and the calendar and the list show it.
void TestDashFrm::eventThroughTheEditor()
{
    Window t;
    bool edited = false;
    whenModal(QStringLiteral("olay_frm"), [&](QWidget *dialog) {
        edited = true;
        QCOMPARE(dialog->findChild<QDateTimeEdit *>(QStringLiteral("Start"))->dateTime(), at("2026-12-17 19:00"));
        dialog->findChild<QLineEdit *>(QStringLiteral("Caption"))->setText(QStringLiteral("Demir 3 kişi"));
        auto *finish = dialog->findChild<QDateTimeEdit *>(QStringLiteral("Finish"));
        finish->setDateTime(at("2026-12-17 18:00"));
        dialog->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("hata"))->text(),
                 QStringLiteral("Bitiş zamanı başlangıçtan sonra olmalı."));
        finish->setDateTime(at("2026-12-17 20:30"));
        dialog->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    });
    emit t.calendar()->cellDoubleClicked(3, 2);
    QVERIFY(edited);
    QCOMPARE(t.calendar()->item(3, 2)->text(), QStringLiteral("19:00-20:30 Demir 3 kişi"));
    QCOMPARE(t.child<QLabel>("kayit_sayisi")->text(), QStringLiteral("Kayıt Sayısı: 4"));

    auto second = t.f.dbf.openSecond();
    const QList<CalendarEvent> rows = EventStore(*second).eventsBetween(at("2026-12-17 00:00"), at("2026-12-18 00:00"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].caption, QStringLiteral("Demir 3 kişi"));
    QCOMPARE(rows[0].resources, QStringList{"3"});
    QCOMPARE(rows[0].finish, at("2026-12-17 20:30"));

    // Opening the event again and moving it a day on.
    edited = false;
    whenModal(QStringLiteral("olay_frm"), [&](QWidget *dialog) {
        edited = true;
        dialog->findChild<QDateTimeEdit *>(QStringLiteral("Start"))->setDateTime(at("2026-12-18 19:00"));
        dialog->findChild<QDateTimeEdit *>(QStringLiteral("Finish"))->setDateTime(at("2026-12-18 20:30"));
        dialog->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    });
    emit t.calendar()->cellDoubleClicked(3, 2);
    QVERIFY(edited);
    QVERIFY(t.calendar()->item(3, 2)->text().isEmpty());
    QCOMPARE(t.calendar()->item(4, 2)->text(), QStringLiteral("19:00-20:30 Demir 3 kişi"));
    QCOMPARE(EventStore(*second).eventsBetween(at("2026-12-18 00:00"), at("2026-12-19 00:00")).first().version,
             qint64(1));
}

// Another terminal changes the event while the editor is open: the save is
// refused with a message and the calendar shows the other terminal's text.
void TestDashFrm::editOverAnotherTerminalsChange()
{
    Window t;
    auto second = t.f.dbf.openSecond();
    whenModal(QStringLiteral("olay_frm"), [&](QWidget *dialog) {
        EventStore theirs(*second);
        CalendarEvent e = theirs.eventsBetween(at("2026-12-15 00:00"), at("2026-12-16 00:00")).first();
        e.caption = QStringLiteral("Yılmaz 6 kişi");
        QCOMPARE(int(theirs.update(e)), int(EventOutcome::Saved));
        dialog->findChild<QLineEdit *>(QStringLiteral("Caption"))->setText(QStringLiteral("İptal"));
        dialog->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    });
    emit t.calendar()->cellDoubleClicked(1, 0);
    QCOMPARE(t.f.prompts.messages,
             QStringList{"Rezervasyon başka bir terminalde değiştirilmiş. Güncel hali gösteriliyor."});
    QCOMPARE(t.calendar()->item(1, 0)->text(), QStringLiteral("19:00-21:00 Yılmaz 6 kişi"));
}

// Two events in one cell: the person picks the one to open.
void TestDashFrm::sharedCellAsksWhich()
{
    Window t;
    CalendarEvent late;
    late.start = at("2026-12-15 22:00");
    late.finish = at("2026-12-15 23:30");
    late.caption = QStringLiteral("Şahin");
    late.resources = {"1"};
    EventStore(t.f.db()).create(late);
    t.w.hide();
    t.w.show();
    QCOMPARE(t.calendar()->item(1, 0)->text(), QStringLiteral("19:00-21:00 Yılmaz\n22:00-23:30 Şahin"));
    QString opened;
    whenModal(QStringLiteral("olay_sec"), [&](QWidget *pick) {
        QCOMPARE(pick->findChild<QPushButton *>(QStringLiteral("olay1"))->text(), QStringLiteral("15.12 22:00-23:30 Şahin"));
        whenModal(QStringLiteral("olay_frm"), [&](QWidget *editor) {
            opened = editor->findChild<QLineEdit *>(QStringLiteral("Caption"))->text();
            editor->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
        });
        pick->findChild<QPushButton *>(QStringLiteral("olay1"))->click();
    });
    emit t.calendar()->cellDoubleClicked(1, 0);
    QCOMPARE(opened, QStringLiteral("Şahin"));
}

// "Liste" narrows to the rows holding the typed text, in either case.
void TestDashFrm::listFilter()
{
    Window t;
    auto *list = t.child<QTableWidget>("gorevci");
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->item(1, 0)->text(), QStringLiteral("2,8"));
    QCOMPARE(list->item(1, 1)->text(), QStringLiteral("16.12.2026 20:00"));
    t.child<QLineEdit>("filtre")->setText(QStringLiteral("YILMAZ"));
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->item(0, 3)->text(), QStringLiteral("Yılmaz"));
    QCOMPARE(t.child<QLabel>("kayit_sayisi")->text(), QStringLiteral("Kayıt Sayısı: 1"));
    t.child<QLineEdit>("filtre")->clear();
    QCOMPARE(t.child<QLabel>("kayit_sayisi")->text(), QStringLiteral("Kayıt Sayısı: 3"));
}

// A resource added on the last line of "Tablo Ayarları" is a row another
// connection reads; a taken ResourceID is refused with a message.
void TestDashFrm::resourceAddedInTheTable()
{
    Window t;
    t.child<QSpinBox>("kaynak")->setValue(20);
    auto *rezda = t.child<QTableWidget>("rezda");
    QCOMPARE(rezda->rowCount(), 9);
    t.child<QLineEdit>("yeni_caption")->setText(QStringLiteral("Teras"));
    t.child<QLineEdit>("yeni_resourceid")->setText(QStringLiteral("T1"));
    t.child<QPushButton>("ekle")->click();
    QCOMPARE(rezda->rowCount(), 10);
    QCOMPARE(rezda->item(9, 0)->text(), QStringLiteral("Teras"));
    QCOMPARE(t.headers().at(9), QStringLiteral("Teras"));

    t.child<QLineEdit>("yeni_caption")->setText(QStringLiteral("Teras 2"));
    t.child<QLineEdit>("yeni_resourceid")->setText(QStringLiteral("T1"));
    t.child<QPushButton>("ekle")->click();
    QCOMPARE(t.f.prompts.messages, QStringList{"Bu ResourceID başka bir kaynakta var."});
    QCOMPARE(rezda->rowCount(), 10);

    rezda->item(0, 0)->setText(QStringLiteral("Cam Kenarı"));
    const QList<CalendarResource> seen = EventStore(*t.f.dbf.openSecond()).resources();
    QCOMPARE(seen.size(), 10);
    QCOMPARE(seen.first().caption, QStringLiteral("Cam Kenarı"));
    QCOMPARE(seen.last().resourceId, QStringLiteral("T1"));
}

// "Liste" previews every reservation on A4 over the whole screen; "Yazdır"
// the calendar's events of the view.
void TestDashFrm::listPreview()
{
    Window t;
    QString text;
    t.w.report()->previewed = [&](QTextDocument &d) { text = d.toPlainText(); };
    t.child<QPushButton>("yazdir")->click();
    QVERIFY2(text.contains(QStringLiteral("Yılmaz")) && text.contains(QStringLiteral("Kaya")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Kaynaksız")));
    t.w.report()->previewed = nullptr;

    bool previewed = false;
    whenModal(ReportComponent::previewName(), [&](QWidget *dialog) {
        previewed = true;
        QTest::qWait(300);
        QCOMPARE(dialog->geometry(), QGuiApplication::screens().first()->availableGeometry());
        auto *pages = dialog->findChild<ReportPageView *>();
        QVERIFY(pages && pages->pageCount() >= 1);
        saveScreenshot(dialog, QStringLiteral("dash_frm_liste"), QGuiApplication::screens().first(),
                       t.f.dbf.engine());
        dialog->findChild<QAction *>(QStringLiteral("kapat"))->trigger();
    });
    t.child<QPushButton>("liste_yazdir")->click();
    QVERIFY(previewed);
    QVERIFY(t.f.prompts.messages.isEmpty());
}

int main(int argc, char *argv[])
{
    QTEST_SET_MAIN_SOURCE_PATH
    return runOnTerminalScreens<TestDashFrm>(argc, argv);
}
#include "tst_dash_frm.moc"
