// JUX_DB_TEST: the terminal settings window over Q_admin_c on both
// engines, offscreen, through its grid and navigator.
#include "backoffice/settings/clayar_frm.h"
#include "core/db/query.h"
#include "core/db/text_columns.h"
#include "support/grid_edit.h"
#include "support/kiosk_screen.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

// Terminal 0 is the fixture's own, terminal 1 the bar's.
struct Window
{
    SessionFixture f;
    Tclayar_frm w;

    Window()
    {
        Query(f.db(), QStringLiteral("INSERT INTO Q_admin_c (clnum, pcadi, kolon) VALUES ('BAR-TERMINAL', 'Bar', 4)")).exec();
        w.setSession(&f.s);
        w.show();
    }

    QModelIndex cell(int record, const QString &field) { return w.oku->cell(record, field); }
    void type(int record, const QString &field, const QString &text) { jux::test::typeInto(w.oku, record, field, text); }

    QString stored(const QString &clnum, const QString &expression)
    {
        Query q(f.db(), QStringLiteral("SELECT %1 AS v FROM Q_admin_c WHERE clnum = :c").arg(expression));
        return q.bind(QStringLiteral("c"), clnum).exec().next() ? q.text(QStringLiteral("v")) : QStringLiteral("<none>");
    }

    // The captions down the grid's side, in their order.
    QStringList captions()
    {
        QHeaderView *h = w.oku->verticalHeader();
        QStringList out;
        for (int v = 0; v < h->count(); ++v) {
            const int logical = h->logicalIndex(v);
            if (!h->isSectionHidden(logical))
                out << w.oku->model()->headerData(logical, Qt::Vertical).toString();
        }
        return out;
    }
};

} // namespace

class TestClayarFrm : public QObject
{
    Q_OBJECT

private slots:
    // Every terminal is a column, every setting a row with its caption; the
    // key stays hidden; the window fits a 1024x768 touch screen.
    void showsEveryTerminalOneSettingPerRow()
    {
        Window t;
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Client Setup"));
        QCOMPARE(t.w.oku->rows(), 2);
        const QStringList captions = t.captions();
        QCOMPARE(captions.size(), 35);
        QCOMPARE(captions.mid(0, 9), (QStringList{"Client No", "Pc Adı", "Default Pos", "Abiyer", "Ödeme Butonu", "Kolon",
                                                  "Kritik Seviye Uyarı", "Mixed Mod", "Yönetim"}));
        QCOMPARE(captions.mid(32), (QStringList{"IBM Entegrasyon", "Grup Sıra", "Ürün Sıra"}));
        QVERIFY(!t.cell(0, QStringLiteral("ID_MS")).isValid() || t.w.oku->isRowHidden(t.cell(0, QStringLiteral("ID_MS")).row()));
        QCOMPARE(t.cell(1, QStringLiteral("clnum")).data().toString(), QStringLiteral("BAR-TERMINAL"));
        QCOMPARE(t.w.oku->currentRow(), 0);
        QVERIFY2(jux::test::touchProblems(&t.w).isEmpty(), qPrintable(jux::test::touchProblems(&t.w).join(u'\n')));
        jux::test::saveScreenshot(&t.w, QStringLiteral("clayar_frm"));
        // The navigator and "Kapat" are all there is: no terminal is added here.
        QStringList buttons;
        for (QAbstractButton *b : t.w.findChildren<QAbstractButton *>())
            if (b->isVisible())
                buttons << b->text();
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Kapat", "Sil", "Son", "Sonraki", "Önceki", "İlk"}));
        // Closing the window closes its query.
        t.w.hide();
        QVERIFY(!t.w.oku->isOpen());
    }

    // An edited setting is posted at once, as its column holds it.
    void editsArePostedAsTheColumnHoldsThem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << "pcadi" << "Bar Kasası" << "pcadi" << "Bar Kasası";
        QTest::newRow("text cut to its width") << "garsonkodu" << QString(60, u'7') << "length(garsonkodu)"
                                              << QString::number(columnWidth("Q_admin_c", "garsonkodu"));
        QTest::newRow("number with a comma") << "sorusure" << "7,5" << "sorusure * 2" << "15";
        QTest::newRow("number with a point") << "kolon" << "8.25" << "kolon * 4" << "33";
    }

    void editsArePostedAsTheColumnHoldsThem()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        Window t;
        const QString own = t.stored(QStringLiteral("TEST-TERMINAL"), QStringLiteral("pcadi"));
        t.type(1, field, typed);
        QCOMPARE(t.stored(QStringLiteral("BAR-TERMINAL"), expression), expected);
        QVERIFY(t.f.prompts.messages.isEmpty());
        // The other terminal keeps its settings, and the grid its place.
        QCOMPARE(t.stored(QStringLiteral("TEST-TERMINAL"), QStringLiteral("pcadi")), own);
        QCOMPARE(t.w.oku->currentRow(), 1);
    }

    // A flag is ticked and unticked with one touch on its cell.
    void flagTicksWithOneTouch()
    {
        Window t;
        const QModelIndex at = t.cell(1, QStringLiteral("ibmaktar"));
        t.w.oku->scrollTo(at);
        const QPoint centre = t.w.oku->visualRect(at).center();
        QTest::mouseClick(t.w.oku->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(t.stored(QStringLiteral("BAR-TERMINAL"), QStringLiteral("ibmaktar")), QStringLiteral("1"));
        QTest::mouseClick(t.w.oku->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(t.stored(QStringLiteral("BAR-TERMINAL"), QStringLiteral("ibmaktar")), QStringLiteral("0"));
        QCOMPARE(t.stored(QStringLiteral("TEST-TERMINAL"), QStringLiteral("ibmaktar")), QStringLiteral("0"));
    }

    // A post the database refuses (a second terminal with the first's
    // identifier) is told, and the grid shows what is stored.
    void refusedPostIsToldAndUndone()
    {
        Window t;
        t.type(1, QStringLiteral("clnum"), QStringLiteral("TEST-TERMINAL"));
        QCOMPARE(t.f.prompts.messages.size(), 1);
        QVERIFY2(t.f.prompts.messages.first().startsWith(QStringLiteral("Veritabanı Hatası")),
                 qPrintable(t.f.prompts.messages.first()));
        QCOMPARE(t.stored(QStringLiteral("BAR-TERMINAL"), QStringLiteral("pcadi")), QStringLiteral("Bar"));
        QCOMPARE(t.cell(1, QStringLiteral("clnum")).data().toString(), QStringLiteral("BAR-TERMINAL"));
        // The grid works on.
        t.type(1, QStringLiteral("pcadi"), QStringLiteral("Bar 2"));
        QCOMPARE(t.stored(QStringLiteral("BAR-TERMINAL"), QStringLiteral("pcadi")), QStringLiteral("Bar 2"));
    }

    // The navigator moves between terminals and stops at either end.
    void navigatorMovesBetweenTerminals()
    {
        Window t;
        const QList<std::pair<QPushButton *, int>> steps = {
            {t.w.nbNext, 1}, {t.w.nbNext, 1}, {t.w.nbPrior, 0}, {t.w.nbPrior, 0}, {t.w.nbLast, 1}, {t.w.nbFirst, 0}};
        for (const auto &[button, record] : steps) {
            button->click();
            QCOMPARE(t.w.oku->currentRow(), record);
        }
    }

    // "Sil" deletes the terminal the grid is on, after asking.
    void deleteAsksFirst()
    {
        Window t;
        t.w.nbLast->click();
        t.f.prompts.taskAnswers << 0 << 1;
        t.w.nbDelete->click();
        QCOMPARE(t.stored(QStringLiteral("BAR-TERMINAL"), QStringLiteral("pcadi")), QStringLiteral("Bar"));
        QCOMPARE(t.f.prompts.taskDialogs.last().content, QStringLiteral("BAR-TERMINAL"));
        t.w.nbDelete->click();
        QCOMPARE(t.stored(QStringLiteral("BAR-TERMINAL"), QStringLiteral("pcadi")), QStringLiteral("<none>"));
        QCOMPARE(t.stored(QStringLiteral("TEST-TERMINAL"), QStringLiteral("clnum")), QStringLiteral("TEST-TERMINAL"));
        QCOMPARE(t.w.oku->rows(), 1);
        QCOMPARE(t.w.oku->currentRow(), 0);
    }
};

JUX_KIOSK_TEST_MAIN(TestClayarFrm)
#include "tst_clayar_frm.moc"
