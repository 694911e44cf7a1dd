// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// The quick-payment window driven through its real widgets, over a billed
// table whose register answers.
#include "core/db/query.h"
#include "orders/hizlihesap_frm.h"
#include "orders/tile_list.h"
#include "support/billed_table.h"
#include "support/window_checks.h"

#include <QPushButton>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

struct Window : BilledTable
{
    Thizlihesap_frm w;
    Window() { w.setSession(&f.s); }

    QStringList cards() const
    {
        QStringList captions;
        for (const TileButton *b : w.DBAdvCardList1->visibleTiles())
            captions << b->text();
        return captions;
    }
    void touch(const QString &caption)
    {
        for (TileButton *b : w.DBAdvCardList1->visibleTiles()) {
            if (b->text() == caption) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(caption));
    }
    qint64 paid() { return count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")); }
};

} // namespace

class TestHizlihesapFrm : public QObject
{
    Q_OBJECT

private slots:
    // A card per type the window offers; a touch pays and closes it.
    void oneTouchPays()
    {
        Window x;
        QStringList shown;
        QStringList problems;
        whenModal(QStringLiteral("hizlihesap_frm"), [&](QWidget *) {
            shown = x.cards();
            problems = touchProblems(&x.w);
            x.touch(QStringLiteral("KREDI KARTI"));
        });
        QCOMPARE(x.w.exec(), int(QDialog::Accepted));
        QCOMPARE(shown, (QStringList{"NAKIT", "KREDI KARTI"}));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        QCOMPARE(x.w.windowTitle(), QStringLiteral("Payment"));
        QCOMPARE(int(x.w.sonuc().outcome), int(CloseOutcome::Closed));
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay WHERE Q_odemetipi = 'KREDI KARTI' "
                                        "AND Alacak = 370")), 1);
        QVERIFY(x.f.s.ctx.masano.isEmpty());
    }

    // The register refuses: the person is told and the window stays for
    // another try, which the register then prints.
    void refusedByTheRegister()
    {
        Window x;
        x.clock.hatakodu = QStringLiteral("KAGIT YOK");
        bool stayed = false;
        CloseOutcome refused = CloseOutcome::Closed;
        whenModal(QStringLiteral("hizlihesap_frm"), [&](QWidget *) {
            x.touch(QStringLiteral("NAKIT"));
            stayed = x.w.isVisible();
            refused = x.w.sonuc().outcome;
            x.clock.hatakodu.clear();
            x.touch(QStringLiteral("NAKIT"));
        });
        QCOMPARE(x.w.exec(), int(QDialog::Accepted));
        QVERIFY(stayed);
        QCOMPARE(int(refused), int(CloseOutcome::RegisterRefused));
        QCOMPARE(x.f.prompts.messages, QStringList{QStringLiteral("KASA YAZDIRMA HATASI KAGIT YOK")});
        QCOMPARE(x.paid(), 1);
    }

    // "Kapat" leaves without paying.
    void closeWithoutPaying()
    {
        Window x;
        whenModal(QStringLiteral("hizlihesap_frm"), [&](QWidget *) { QTest::mouseClick(x.w.btnKapat, Qt::LeftButton); });
        QCOMPARE(x.w.exec(), int(QDialog::Rejected));
        QCOMPARE(x.paid(), 0);
        QCOMPARE(x.count(QStringLiteral("SELECT count(*) AS n FROM Q_Yazarkasa_total")), 0);
        QCOMPARE(x.f.s.ctx.masano, QStringLiteral("1"));
    }

    // Another terminal paid the table while the window stood open: a touch
    // says so and the window gives way to the main screen.
    void paidElsewhereMeanwhile()
    {
        Window x;
        whenModal(QStringLiteral("hizlihesap_frm"), [&](QWidget *) {
            x.run(QStringLiteral("UPDATE Q_adisyon SET islem = 'NAKIT' WHERE adisyon = 1"));
            x.touch(QStringLiteral("KREDI KARTI"));
        });
        QCOMPARE(x.w.exec(), int(QDialog::Rejected));
        QCOMPARE(int(x.w.sonuc().outcome), int(CloseOutcome::AlreadyClosed));
        QCOMPARE(x.f.prompts.taskDialogs.size(), 1);
        QCOMPARE(x.f.prompts.taskDialogs.first().instruction,
                 QStringLiteral("1 Nolu adisyon başka bir terminalde kapatılmış  !"));
        QCOMPARE(x.paid(), 0);
    }

    // In front of the window it was opened from, centred over it.
    void centredOverTheCaller()
    {
        Window x;
        const int off = offCentre(x.w);
        QVERIFY2(off >= 0 && off <= 4, qPrintable(QString::number(off)));
    }
};

QTEST_MAIN(TestHizlihesapFrm)
#include "tst_hizlihesap_frm.moc"
