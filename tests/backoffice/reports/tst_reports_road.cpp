// JUX_DB_TEST: the demo data set on both engines, through the real windows.
// A day of sales on the main screen (a waiter's order on table 3 of SALON,
// its bill, "Hızlı Hesap" with "KREDI KARTI"), then every report of the
// program's own reports window over that day: each previews from its
// template, with the sale where the report lists sales.
#include "backoffice/reports/raporlar_frm.h"
#include "backoffice/reports/report_range_fields.h"
#include "orders/hizlihesap_frm.h"
#include "orders/tile_list.h"
#include "widgets/report_component.h"
#include "support/demo_restaurant.h"
#include "support/scripted_prompts.h"

#include <QRadioButton>
#include <QTextDocument>
#include <QtTest>

using namespace jux;
using namespace jux::test;

class TestReportsRoad : public QObject
{
    Q_OBJECT

private slots:
    void dayOfSalesThenEveryReport()
    {
        Restaurant r;
        r.pickTable();
        r.click("btnFis");
        whenModal(QStringLiteral("hizlihesap_frm"), [&](QWidget *w) {
            for (TileButton *card : static_cast<Thizlihesap_frm *>(w)->DBAdvCardList1->visibleTiles()) {
                if (card->text() == QLatin1String("KREDI KARTI"))
                    QTest::mouseClick(card, Qt::LeftButton);
            }
        });
        r.click("btncokhizli");
        r.checkPaid(QStringLiteral("KREDI KARTI"), 340);
        r.guard.stop();

        // The reports as the program created them, telling into a script.
        ScriptedPrompts told;
        r.session.prompts = &told;
        Traporlar_frm &w = *r.forms.window<Traporlar_frm>(QStringLiteral("raporlar_frm"));
        QStringList previews;
        w.report->previewed = [&](QTextDocument &doc) { previews << doc.toPlainText(); };
        w.show();
        QCOMPARE(w.tarihler->range().Bastar(), QDateTime(QDate(2026, 12, 12), QTime(7, 0)));
        QCOMPARE(w.raporlar.size(), 28);
        // The reports that list what was sold show the sale: the bill's 340
        // or its soup.
        const QStringList sales = {"Günlük Kdv Tutarları", "Ürün Satış Net Kdv Ayrımı", "Adisyon Tutarları",
                                   "Adisyon Detayları", "Ürün Satış Miktarları", "Ürün Grubu Satış Raporu",
                                   "Ürün Satış Tutarları Average", "Ürün Grup Analiz", "En Hit Ürünler",
                                   "Pos Ayrıntılı Adisyonlar", "Salonlara Göre Satış Tutarları",
                                   "Gün Bazında Garson Satışları", "Kasiyer Adisyon Raporu",
                                   "Satışa Göre Fiyat Ortalamaları"};
        for (QRadioButton *rb : w.raporlar) {
            rb->click();
            const qsizetype before = previews.size();
            w.btnListele->click();
            QVERIFY2(told.messages.isEmpty(), qPrintable(rb->text() + u'\n' + told.messages.join(u'\n')));
            QCOMPARE(previews.size(), before + 1);
            const QString text = previews.last();
            QVERIFY2(text.startsWith(rb->text() == QLatin1String("iadeler") ? QStringLiteral("İadeler") : rb->text()),
                     qPrintable(text));
            if (sales.contains(rb->text()))
                QVERIFY2(text.contains(QStringLiteral("340,00")) || text.contains(QStringLiteral("Mercimek Çorbası")),
                         qPrintable(text));
        }
        w.hide();
    }
};

QTEST_MAIN(TestReportsRoad)
#include "tst_reports_road.moc"
