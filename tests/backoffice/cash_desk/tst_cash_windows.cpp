// JUX_DB_TEST: the cash book, both cash entry windows and the handover
// window in one program, offscreen, through their widgets.
#include "backoffice/cash_desk/kasagiris1_frm.h"
#include "backoffice/cash_desk/kasagiris_frm.h"
#include "backoffice/cash_desk/kasaislem_frm.h"
#include "backoffice/cash_desk/kasiyerdevir_frm.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/formats.h"
#include "domain/listed_row.h"
#include "widgets/data_grid.h"
#include "widgets/grid_filter_model.h"
#include "widgets/grid_filter_row.h"
#include "widgets/grid_footer.h"
#include "widgets/grid_panel.h"
#include "support/grid_edit.h"
#include "support/row_texts.h"
#include "support/when_modal.h"
#include "support/window_checks.h"
#include "support/windowed_start.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

struct Desk
{
    // The demo restaurant, with a second cash box for the bar.
    DbFixture db{QStringLiteral("demo")};
    WindowedStart start{db};
    QTimer guard;

    Desk()
    {
        exec(QStringLiteral("INSERT INTO Q_Kasa (KASAADI, KASANO, ACIKLAMA) VALUES ('Bar Kasası', '2', 'Kasiyer')"));
        start.start(QStringLiteral("TEST-TERMINAL"), QStringLiteral("Ayşe Kasiyer"));
        closeModalsAfter(guard, 60000);
    }

    void exec(const QString &sql) { Query(db.db(), sql).exec(); }
    qint64 count(const QString &sql)
    {
        Query q(db.db(), sql);
        q.exec().next();
        return q.key(QStringLiteral("n"));
    }

    Tkasaislem_frm &book() { return *start.forms.window<Tkasaislem_frm>(QStringLiteral("kasaislem_frm")); }

    // Shows the cash book modally and runs `script` in it.
    void inBook(const std::function<void(Tkasaislem_frm &)> &script)
    {
        bool ran = false;
        whenModal(QStringLiteral("kasaislem_frm"), [&](QWidget *) {
            ran = true;
            script(book());
            book().reject();
        });
        book().exec();
        QVERIFY(ran);
    }

    static void chooseBox(Tkasaislem_frm &w, const QString &box)
    {
        DataGrid *g = w.kasalar->grid();
        for (int r = 0; r < g->rows(); ++r) {
            if (g->value(r, QStringLiteral("KASAADI")).toString() == box)
                g->setCurrentRow(r);
        }
        QCOMPARE(w.currentBox(), box);
    }

    // A double-click on a row of the collections or payments list, on its tab.
    static void doubleClick(Tkasaislem_frm &w, GridPanel *list, int row)
    {
        w.cxPageControl1->setCurrentWidget(list);
        QCoreApplication::processEvents();
        DataGrid *g = list->grid();
        g->setCurrentRow(row);
        const QModelIndex at = g->cell(row, QStringLiteral("Detay"));
        // A double tap is a tap followed by the second one.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
    }

    static void fill(CashFields &f, const QString &kasa, const QString &cari, const QString &amount)
    {
        f.kasa->setCurrentText(kasa);
        f.acari->setCurrentText(cari);
        f.odetip->setCurrentText(QStringLiteral("NAKIT"));
        f.borc->setText(amount);
    }
};

QString footerOf(GridPanel *p, const QString &field)
{
    return p->footer()->text(p->grid()->columnOf(field));
}

} // namespace

class TestCashWindows : public QObject
{
    Q_OBJECT

private slots:
    // The cash book's eight tabs; today's lists of the chosen box; the
    // window fits the touch screen.
    void cashBookShowsItsTabs()
    {
        Desk d;
        d.inBook([&](Tkasaislem_frm &w) {
            QStringList tabs;
            for (int i = 0; i < w.cxPageControl1->count(); ++i)
                tabs << w.cxPageControl1->tabText(i);
            QCOMPARE(tabs, (QStringList{"Kasalar", "Tahsilatlar", "Tediyeler", "Masraflar", "Kasalar Genel Durum",
                                        "Günlük Durum", "Kasa Sorgu", "Tarih"}));
            QCOMPARE(w.windowTitle(), QStringLiteral("Kasa Işlemleri Listesi"));
            QCOMPARE(w.kasalar->grid()->rows(), 2);
            // Sorted by name, last first.
            QCOMPARE(w.kasalar->grid()->value(0, QStringLiteral("KASAADI")).toString(), QStringLiteral("Bar Kasası"));
            QVERIFY2(touchProblems(&w).isEmpty(), qPrintable(touchProblems(&w).join(u'\n')));
            saveScreenshot(&w, QStringLiteral("kasaislem_frm"));
            // The collections list keeps today's rows in its filter row.
            QCOMPARE(w.detay->grid()->shownModel()->filterText(w.detay->grid()->columnOf(QStringLiteral("Tarih"))),
                     QStringLiteral("12.12.2026"));
            // "Kasa Raporları" shows the cash reports in front of the book.
            bool reports = false;
            whenModal(QStringLiteral("kasarapor_frm"), [&](QWidget *r) {
                reports = true;
                r->close();
            });
            press(&w, {"btnRapor"});
            QVERIFY(reports);
            QVERIFY(w.isVisible());
        });
    }

    // More rows than a page: after "Tümü" the payments show their first
    // page, the newest day first, and the footer the sum of every payment;
    // the collections, filtered on today, hold every row of today, and
    // cleared, the sum of every collection.
    void longListsReadPageByPage()
    {
        Desk d;
        for (const QDate &day : {QDate(2026, 12, 11), QDate(2026, 12, 12)}) {
            // Per day 300 rows: the even ones payments of i, the odd ones
            // collections of i.
            Query add(d.db.db(), QStringLiteral(
                                     "INSERT INTO Q_kasa_detay (HESADI, Tarih, Saat, Q_odemetipi, Borc, Alacak, AADI) "
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                     "SELECT :kasa, :gun, '10:00:00', 'NAKIT', CASE WHEN i % 2 = 0 THEN i ELSE 0 END, "
                                     "CASE WHEN i % 2 = 0 THEN 0 ELSE i END, 'Elif Kaya' FROM n"));
            add.bind(QStringLiteral("kasa"), QStringLiteral("Ayşe Kasiyer")).bind(QStringLiteral("gun"), day).exec();
        }
        const double paid = 2 * 22650;      // 2 + 4 + … + 300, twice
        const double collected = 2 * 22500; // 1 + 3 + … + 299, twice
        auto money = [](double v) { return Formats::picture(v, QStringLiteral("#,##0.00")); };
        d.inBook([&](Tkasaislem_frm &w) {
            Desk::chooseBox(w, QStringLiteral("Ayşe Kasiyer"));
            QCOMPARE(w.tediye->grid()->rows(), 150);
            QCOMPARE(footerOf(w.tediye, QStringLiteral("Borc")), money(paid / 2));
            press(&w, {"btnTumu"});
            QCOMPARE(w.tediye->grid()->rows(), 200);
            QCOMPARE(toDate(w.tediye->grid()->value(0, QStringLiteral("Tarih"))), QDate(2026, 12, 12));
            QCOMPARE(footerOf(w.tediye, QStringLiteral("Borc")), money(paid));
            QCOMPARE(w.detay->grid()->rows(), 150);
            QCOMPARE(footerOf(w.detay, QStringLiteral("Alacak")), money(collected / 2));
            w.detay->grid()->shownModel()->clearFilters();
            QCOMPARE(w.detay->grid()->rows(), 300);
            QCOMPARE(footerOf(w.detay, QStringLiteral("Alacak")), money(collected));
        });
    }

    // "Kasa Sorgu" and "Tarih" over more rows than a page: the first page
    // shown, the footers and the totals per box and per day those of every
    // row (groups in the order they first appear, per box, and by date, per
    // day), today's rows alone until "Tümü"; a filter on the list narrows
    // the totals per box to what it keeps.
    void queryAndDateTabsReadPageByPage()
    {
        Desk d;
        constexpr int days = 250;
        {
            // Newest day first; each day the bar's payment of d + 1, then
            // the cashier's collection of 100 + d.
            Transaction t(d.db.db());
            Query add(d.db.db(), QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Tarih, Saat, Q_odemetipi, Borc, Alacak, AADI) "
                                                "VALUES (:kasa, :gun, '10:00:00', :tip, :borc, :alacak, 'Elif Kaya')"));
            for (int day = 0; day < days; ++day) {
                const QDate on = QDate(2026, 12, 12).addDays(-day);
                add.bind(QStringLiteral("kasa"), QStringLiteral("Bar Kasası")).bind(QStringLiteral("gun"), on)
                    .bind(QStringLiteral("tip"), QStringLiteral("KREDI KARTI")).bind(QStringLiteral("borc"), double(day + 1))
                    .bind(QStringLiteral("alacak"), 0.0).exec();
                add.bind(QStringLiteral("kasa"), QStringLiteral("Ayşe Kasiyer")).bind(QStringLiteral("gun"), on)
                    .bind(QStringLiteral("tip"), QStringLiteral("NAKIT")).bind(QStringLiteral("borc"), 0.0)
                    .bind(QStringLiteral("alacak"), double(100 + day)).exec();
            }
            t.commit();
        }
        const double paid = days * (days + 1) / 2;              // 1 + 2 + … + 250
        const double collected = 100.0 * days + days * (days - 1) / 2; // 100 + 101 + … + 349
        auto money = [](double v) { return Formats::picture(v, QStringLiteral("#,##0.00")); };
        // A grid of group totals as rows of texts: group, count, sums.
        auto totals = [](GridPanel *p, const QStringList &fields) {
            QList<QStringList> out;
            for (int r = 0; r < p->grid()->rows(); ++r) {
                QStringList row;
                for (const QString &f : fields) {
                    const QVariant v = p->grid()->value(r, f);
                    row << (f == QLatin1String("Tarih") ? toDate(v).toString(Qt::ISODate) : QString::number(v.toDouble()));
                }
                if (fields.first() == QLatin1String("HESADI"))
                    row.first() = p->grid()->value(r, fields.first()).toString();
                out << row;
            }
            return out;
        };
        const QStringList boxFields{"HESADI", "sayac", "Borc", "Alacak"};
        const QStringList dayFields{"Tarih", "sayac", "Borc", "Alacak", "Bakiye"};
        d.inBook([&](Tkasaislem_frm &w) {
            // Today's rows of every box.
            QCOMPARE(w.sorgu->grid()->rows(), 2);
            QCOMPARE(totals(w.sorguGrup, boxFields),
                     (QList<QStringList>{{"Bar Kasası", "1", "1", "0"}, {"Ayşe Kasiyer", "1", "0", "100"}}));

            press(&w, {"btnTumu"});
            QCOMPARE(w.sorgu->grid()->rows(), 200);
            QCOMPARE(footerOf(w.sorgu, QStringLiteral("KAYIT_NO")), QString::number(2 * days));
            QCOMPARE(footerOf(w.sorgu, QStringLiteral("Borc")), money(paid));
            QCOMPARE(footerOf(w.sorgu, QStringLiteral("Alacak")), money(collected));
            const QList<QStringList> perBox{{"Bar Kasası", QString::number(days), QString::number(paid), "0"},
                                            {"Ayşe Kasiyer", QString::number(days), "0", QString::number(collected)}};
            QCOMPARE(totals(w.sorguGrup, boxFields), perBox);

            // "Tarih": a row per day and payment type, the oldest day first.
            QCOMPARE(w.tarih->grid()->rows(), 200);
            QCOMPARE(toDate(w.tarih->grid()->value(0, QStringLiteral("Tarih"))), QDate(2026, 12, 12).addDays(1 - days));
            QCOMPARE(footerOf(w.tarih, QStringLiteral("Bakiye")), money(collected - paid));
            const QList<QStringList> perDay = totals(w.tarihGrup, dayFields);
            QCOMPARE(perDay.size(), days);
            QCOMPARE(perDay.first(), (QStringList{QDate(2026, 12, 12).addDays(1 - days).toString(Qt::ISODate), "2",
                                                  QString::number(days), QString::number(100 + days - 1), "99"}));
            QCOMPARE(perDay.last(), (QStringList{"2026-12-12", "2", "1", "100", "99"}));

            // Scrolled to the end, the list holds every row in the order
            // written; the totals stay.
            DataGrid *g = w.sorgu->grid();
            w.cxPageControl1->setCurrentIndex(6);
            for (int turn = 0; turn < 10 && g->rows() < 2 * days; ++turn) {
                g->scrollToBottom();
                QCoreApplication::processEvents();
            }
            QCOMPARE(g->rows(), 2 * days);
            QVERIFY(g->value(0, QStringLiteral("KAYIT_NO")).toLongLong() < g->value(1, QStringLiteral("KAYIT_NO")).toLongLong());
            QCOMPARE(totals(w.sorguGrup, boxFields), perBox);

            // A filter keeps one box: its totals alone, of every row.
            g->shownModel()->setFilterText(g->columnOf(QStringLiteral("HESADI")), QStringLiteral("bar"));
            QCOMPARE(g->rows(), days);
            QCOMPARE(totals(w.sorguGrup, boxFields), perBox.mid(0, 1));
            QCOMPARE(footerOf(w.sorgu, QStringLiteral("Alacak")), money(0));
            g->shownModel()->clearFilters();
            QCOMPARE(totals(w.sorguGrup, boxFields), perBox);
        });
    }

    // "Tümü" shows every day's payments and expenses, while the collections
    // keep today's filter until it is cleared; another day reloads the box's
    // lists, "Kasa Sorgu" keeps its rows.
    void everyDayAndAnotherDay()
    {
        Desk d;
        for (const char *day : {"2026-12-11", "2026-12-12"}) {
            d.exec(QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Tarih, Saat, Q_odemetipi, Borc, Alacak, AADI) "
                                  "VALUES ('Ayşe Kasiyer', '%1', '10:00:00', 'NAKIT', 0, 100, 'Elif Kaya')").arg(QLatin1String(day)));
            d.exec(QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Tarih, Saat, Q_odemetipi, Borc, Alacak, AADI) "
                                  "VALUES ('Ayşe Kasiyer', '%1', '11:00:00', 'NAKIT', 40, 0, 'Elif Kaya')").arg(QLatin1String(day)));
            d.exec(QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Tarih, Saat, Q_odemetipi, Borc, Alacak, AADI, CARIHESAP_ID) "
                                  "VALUES ('Ayşe Kasiyer', '%1', '12:00:00', 'NAKIT', 7, 0, 'Temizlik', 0)").arg(QLatin1String(day)));
        }
        d.inBook([&](Tkasaislem_frm &w) {
            Desk::chooseBox(w, QStringLiteral("Ayşe Kasiyer"));
            QCOMPARE(w.detay->grid()->rows(), 1);
            QCOMPARE(w.tediye->grid()->rows(), 1);
            QCOMPARE(w.masraf->grid()->rows(), 1);
            QCOMPARE(w.sorgu->grid()->rows(), 3);
            QCOMPARE(w.tarih->grid()->rows(), 0);
            // A touch on a box names it in the caption.
            QTest::mouseClick(w.kasalar->grid()->viewport(), Qt::LeftButton, {},
                              w.kasalar->grid()->visualRect(w.kasalar->grid()->cell(1, QStringLiteral("KASAADI"))).center());
            QCOMPARE(w.windowTitle(), QStringLiteral("Ayşe Kasiyer"));

            press(&w, {"btnTumu"});
            QCOMPARE(w.detay->grid()->rows(), 1);
            QCOMPARE(w.tediye->grid()->rows(), 2);
            QCOMPARE(w.masraf->grid()->rows(), 2);
            QCOMPARE(w.sorgu->grid()->rows(), 6);
            QCOMPARE(w.tarih->grid()->rows(), 2);
            QCOMPARE(footerOf(w.tarih, QStringLiteral("Bakiye")), QStringLiteral("106,00"));
            QCOMPARE(w.tarihGrup->grid()->rows(), 2);
            QCOMPARE(w.sorguGrup->grid()->rows(), 1);
            w.detay->filterRow()->clear();
            QCOMPARE(w.detay->grid()->rows(), 2);
            QCOMPARE(footerOf(w.detay, QStringLiteral("Alacak")), QStringLiteral("200,00"));

            w.tah_tar->setDate(QDate(2026, 12, 11));
            QCOMPARE(w.detay->grid()->rows(), 1);
            QCOMPARE(w.tediye->grid()->rows(), 1);
            QCOMPARE(w.masraf->grid()->rows(), 1);
            QCOMPARE(w.sorgu->grid()->rows(), 6);
            QCOMPARE(w.genel->grid()->value(0, QStringLiteral("Bakiye")).toDouble(), 106.0);
            QCOMPARE(w.gunluk->grid()->value(0, QStringLiteral("Bakiye")).toDouble(), 53.0);
        });
        // The next showing starts on today again, with the filter back.
        d.inBook([&](Tkasaislem_frm &w) {
            Desk::chooseBox(w, QStringLiteral("Ayşe Kasiyer"));
            QCOMPARE(w.tediye->grid()->rows(), 1);
            QCOMPARE(w.tah_tar->date(), QDate(2026, 12, 12));
        });
    }

    // A collection entered through the entry window, changed into a payment
    // from the collections list, then deleted from the payments list.
    void collectionChangedIntoPaymentThenDeleted()
    {
        Desk d;
        Tkasagiris1_frm &entry = *d.start.forms.window<Tkasagiris1_frm>(QStringLiteral("kasagiris1_frm"));
        d.inBook([&](Tkasaislem_frm &w) {
            Desk::chooseBox(w, QStringLiteral("Ayşe Kasiyer"));
            QString kid;
            whenModal(QStringLiteral("kasagiris1_frm"), [&](QWidget *) {
                kid = entry.f.K_ID->text();
                Desk::fill(entry.f, QStringLiteral("Ayşe Kasiyer"), QStringLiteral("Elif Kaya"), QStringLiteral("150"));
                entry.rbTahsilat->setChecked(true);
                press(&entry, {"btnKaydet"});
                // The window stays open, emptied, for the next movement.
                QCOMPARE(entry.f.acari->currentText(), QString());
                QCOMPARE(entry.f.borc->text(), QStringLiteral("0"));
                press(&entry, {"btnKapat"});
            });
            press(&w, {"btnEkle"});
            QCOMPARE(kid, QStringLiteral("yeni"));
            QCOMPARE(w.detay->grid()->rows(), 1);
            QCOMPARE(footerOf(w.detay, QStringLiteral("Alacak")), QStringLiteral("150,00"));

            const qint64 first = w.detay->grid()->value(0, QStringLiteral("KAYIT_NO")).toLongLong();
            QString shownAmount;
            whenModal(QStringLiteral("kasagiris1_frm"), [&](QWidget *) {
                QCOMPARE(entry.f.mode(), QStringLiteral("Tahsilat"));
                QCOMPARE(entry.f.K_ID->text(), QString::number(first));
                QCOMPARE(entry.f.kasa->currentText(), QStringLiteral("Ayşe Kasiyer"));
                QCOMPARE(entry.f.acari->currentText(), QStringLiteral("Elif Kaya"));
                QVERIFY(entry.rbTahsilat->isChecked());
                shownAmount = entry.f.borc->text();
                entry.rbTediye->setChecked(true);
                press(&entry, {"btnKaydet"});
                press(&entry, {"btnKapat"});
            });
            Desk::doubleClick(w, w.detay, 0);
            QCOMPARE(shownAmount, QStringLiteral("150.00"));
            QCOMPARE(w.detay->grid()->rows(), 0);
            QCOMPARE(w.tediye->grid()->rows(), 1);
            QVERIFY(w.tediye->grid()->value(0, QStringLiteral("KAYIT_NO")).toLongLong() > first);
            QCOMPARE(footerOf(w.tediye, QStringLiteral("Borc")), QStringLiteral("150,00"));

            whenModal(QStringLiteral("kasagiris1_frm"), [&](QWidget *) {
                QCOMPARE(entry.f.mode(), QStringLiteral("Tediye"));
                whenModal(QStringLiteral("TaskDialog1"), [](QWidget *ask) {
                    QCOMPARE(ask->findChild<QLabel *>(QStringLiteral("instruction"))->text(),
                             QStringLiteral("Seçili Kasa Hareketi Silinsinmi ?"));
                    press(ask, {"command1"});
                });
                press(&entry, {"btnSil"});
            });
            Desk::doubleClick(w, w.tediye, 0);
            QVERIFY(!entry.isVisible());
            QCOMPARE(w.tediye->grid()->rows(), 0);
        });
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_Customer_details")), 0);
        QCOMPARE(rowsOf(d.db.db(), QStringLiteral("SELECT * FROM Q_bugs"), {"sebep", "username", "total", "URUN_ADI"}),
                 (QList<QStringList>{{"sebep=Ayşe Kasiyer DAN Silindi", "username=Ayşe Kasiyer", "total=150", "URUN_ADI=Elif Kaya  Tediye"}}));
    }

    // A listed movement that another terminal deletes while it is open
    // here: "&Kaydet" and "Sil" write nothing, say so, close the window,
    // and the cash book reads its lists again.
    void listedMovementGoneWhileOpen()
    {
        Desk d;
        Tkasagiris1_frm &entry = *d.start.forms.window<Tkasagiris1_frm>(QStringLiteral("kasagiris1_frm"));
        for (const char *amount : {"10", "20"})
            d.exec(QStringLiteral("INSERT INTO Q_kasa_detay (HESADI, Saat, Tarih, Detay, Q_odemetipi, Borc, Alacak, AHESAP, AADI, "
                                  "AGRUP) VALUES ('Ayşe Kasiyer', '10:00:00', '2026-12-12', 'x', 'NAKIT', 0, %1, 'C1', "
                                  "'Elif Kaya', 'Firma')").arg(QLatin1String(amount)));
        auto elsewhere = [&](qint64 kayit) {
            d.exec(QStringLiteral("DELETE FROM Q_kasa_detay WHERE KAYIT_NO = %1").arg(kayit));
        };
        QStringList told;
        auto read = [&](QWidget *box) {
            told << box->findChild<QLabel *>(QStringLiteral("instruction"))->text();
            press(box, {"command1"});
        };
        d.inBook([&](Tkasaislem_frm &w) {
            Desk::chooseBox(w, QStringLiteral("Ayşe Kasiyer"));
            QCOMPARE(w.detay->grid()->rows(), 2);
            whenModal(QStringLiteral("kasagiris1_frm"), [&](QWidget *) {
                elsewhere(entry.f.K_ID->text().toLongLong());
                entry.rbTediye->setChecked(true);
                whenModal(QStringLiteral("TaskDialog1"), read);
                press(&entry, {"btnKaydet"});
            });
            Desk::doubleClick(w, w.detay, 0);
            QVERIFY(!entry.isVisible());
            QCOMPARE(w.detay->grid()->rows(), 1);
            QCOMPARE(w.tediye->grid()->rows(), 0);

            whenModal(QStringLiteral("kasagiris1_frm"), [&](QWidget *) {
                elsewhere(entry.f.K_ID->text().toLongLong());
                whenModal(QStringLiteral("TaskDialog1"), [&](QWidget *ask) {
                    press(ask, {"command1"});
                    whenModal(QStringLiteral("TaskDialog1"), read);
                });
                press(&entry, {"btnSil"});
            });
            Desk::doubleClick(w, w.detay, 0);
            QVERIFY(!entry.isVisible());
            QCOMPARE(w.detay->grid()->rows(), 0);
        });
        QCOMPARE(told, QStringList(2, listedRowGoneText()));
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), 0);
    }

    // The entry window tells what is missing; "Sil" on a new movement asks
    // nothing.
    void entryRefusals()
    {
        Desk d;
        Tkasagiris1_frm &entry = *d.start.forms.window<Tkasagiris1_frm>(QStringLiteral("kasagiris1_frm"));
        entry.setListed(QStringLiteral("yeni"));
        QStringList told;
        whenModal(QStringLiteral("kasagiris1_frm"), [&](QWidget *) {
            auto read = [&](QWidget *box) {
                told << box->windowTitle() + QStringLiteral(": ") + box->findChild<QLabel *>(QStringLiteral("instruction"))->text();
                press(box, {"command1"});
            };
            whenModal(QStringLiteral("TaskDialog1"), read);
            Desk::fill(entry.f, QStringLiteral("Ayşe Kasiyer"), QStringLiteral("Elif Kaya"), QStringLiteral("on beş"));
            press(&entry, {"btnKaydet"});
            entry.f.borc->setText(QStringLiteral("15"));
            // A fresh window has neither kind chosen.
            QVERIFY(!entry.rbTahsilat->isChecked() && !entry.rbTediye->isChecked());
            whenModal(QStringLiteral("TaskDialog1"), read);
            press(&entry, {"btnKaydet"});
            press(&entry, {"btnSil"});
            QVERIFY(entry.isVisible());
            QVERIFY2(touchProblems(&entry).isEmpty(), qPrintable(touchProblems(&entry).join(u'\n')));
            saveScreenshot(&entry, QStringLiteral("kasagiris1_frm"));
            press(&entry, {"btnKapat"});
        });
        entry.exec();
        QCOMPARE(told, (QStringList{"D I K K A T ...: Girilen Değer Sayı Değil: on beş",
                                    "D I K K A T ...: Tahsilat yada Tediye Seçilmedi"}));
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
    }

    // A handover started from the cash book beside it, shown from either
    // row, and deleted; afterwards a new handover has no pair to delete.
    void handoverFromTheCashBook()
    {
        Desk d;
        Tkasiyerdevir_frm &devir = *d.start.forms.window<Tkasiyerdevir_frm>(QStringLiteral("kasiyerdevir_frm"));
        d.inBook([&](Tkasaislem_frm &w) {
            Desk::chooseBox(w, QStringLiteral("Ayşe Kasiyer"));
            press(&w, {"btnDevir"});
            QVERIFY(devir.isVisible());
            QCOMPARE(devir.parentWidget(), &w);
            QVERIFY(devir.btnKaydet->isEnabled());
            QVERIFY2(touchProblems(&devir).isEmpty(), qPrintable(touchProblems(&devir).join(u'\n')));
            saveScreenshot(&devir, QStringLiteral("kasiyerdevir_frm"));
            devir.f.kasa->setCurrentText(QStringLiteral("Bar Kasası"));
            devir.f.acari->setCurrentText(QStringLiteral("Ayşe Kasiyer"));
            devir.f.borc->setText(QStringLiteral("300"));
            press(&devir, {"btnKaydet"});
            QCOMPARE(devir.f.borc->text(), QStringLiteral("0"));
            QVERIFY(devir.isVisible());
            press(&devir, {"btnKapat"});
            // Closing the handover window reads the cash book's lists again.
            QCOMPARE(w.tediye->grid()->rows(), 1);

            QString from, to, link;
            bool saveEnabled = true;
            auto look = [&](QWidget *) {
                from = devir.f.acari->currentText();
                to = devir.f.kasa->currentText();
                link = devir.f.K_ID->text();
                saveEnabled = devir.btnKaydet->isEnabled();
                press(&devir, {"btnKapat"});
            };
            whenModal(QStringLiteral("kasiyerdevir_frm"), look);
            Desk::doubleClick(w, w.tediye, 0);
            QCOMPARE(from, QStringLiteral("Ayşe Kasiyer"));
            QCOMPARE(to, QStringLiteral("Bar Kasası"));
            QVERIFY(!saveEnabled);
            const QString fromPayment = link;

            Desk::chooseBox(w, QStringLiteral("Bar Kasası"));
            QCOMPARE(w.detay->grid()->rows(), 1);
            whenModal(QStringLiteral("kasiyerdevir_frm"), [&](QWidget *) {
                QCOMPARE(devir.f.acari->currentText(), QStringLiteral("Ayşe Kasiyer"));
                QCOMPARE(devir.f.kasa->currentText(), QStringLiteral("Bar Kasası"));
                QCOMPARE(devir.f.K_ID->text(), fromPayment);
                whenModal(QStringLiteral("TaskDialog1"), [](QWidget *ask) {
                    QCOMPARE(ask->windowTitle(), QStringLiteral("D I K K A T !!!"));
                    press(ask, {"command1"});
                });
                press(&devir, {"btnSil"});
            });
            Desk::doubleClick(w, w.detay, 0);
            QCOMPARE(w.detay->grid()->rows(), 0);

            // A new handover after a pair was shown: nothing to delete.
            press(&w, {"btnDevir"});
            QCOMPARE(devir.f.K_ID->text(), QString());
            press(&devir, {"btnSil"});
            QVERIFY(devir.isVisible());
            press(&devir, {"btnKapat"});
        });
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), 0);
    }

    // The quick entry starts on the cashier's box, refuses an incomplete
    // entry silently, offers accounts added since its last showing, and
    // closes once saved; the cash book then lists the movement.
    void quickEntryBesideTheCashBook()
    {
        Desk d;
        Tkasagiris_frm &quick = *d.start.forms.window<Tkasagiris_frm>(QStringLiteral("kasagiris_frm"));
        quick.show();
        QCOMPARE(quick.f.kasa->currentText(), QStringLiteral("Ayşe Kasiyer"));
        quick.rbTahsilat->setChecked(true);
        quick.f.borc->setText(QStringLiteral("20"));
        press(&quick, {"btnKaydet"});
        QVERIFY(quick.isVisible());
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
        press(&quick, {"btnKapat"});

        d.exec(QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, aktif) VALUES ('C002', 'Yeni Firma', 'Firma', 1)"));
        quick.show();
        QVERIFY(quick.f.acari->findText(QStringLiteral("Yeni Firma")) > 0);
        Desk::fill(quick.f, QStringLiteral("Ayşe Kasiyer"), QStringLiteral("Yeni Firma"), QStringLiteral("20.5"));
        quick.rbTahsilat->setChecked(true);
        press(&quick, {"btnKaydet"});
        QVERIFY(!quick.isVisible());

        d.inBook([&](Tkasaislem_frm &w) {
            Desk::chooseBox(w, QStringLiteral("Ayşe Kasiyer"));
            QCOMPARE(w.detay->grid()->rows(), 1);
            QCOMPARE(w.detay->grid()->value(0, QStringLiteral("AADI")).toString(), QStringLiteral("Yeni Firma"));
            QCOMPARE(footerOf(w.detay, QStringLiteral("Alacak")), QStringLiteral("20,50"));
        });
    }

    // An expense typed into the grid is posted only with its payment type,
    // amount and place, and is booked on the chosen box at the clock's time.
    void expenseGrid()
    {
        Desk d;
        d.inBook([&](Tkasaislem_frm &w) {
            Desk::chooseBox(w, QStringLiteral("Bar Kasası"));
            w.cxPageControl1->setCurrentIndex(3);
            DataGrid *g = w.masraf->grid();
            QVERIFY(g->insertRow());
            const int row = g->currentRow();
            auto put = [&](const QString &field, const QVariant &v) {
                QVERIFY(g->model()->setData(g->cell(row, field), v));
            };
            put(QStringLiteral("AADI"), QStringLiteral("Temizlik"));
            put(QStringLiteral("Borc"), QStringLiteral("35,5"));
            put(QStringLiteral("Detay"), QStringLiteral("Deterjan"));
            QVERIFY(!g->post());
            QVERIFY(g->isEditing());
            QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
            put(QStringLiteral("Q_odemetipi"), QStringLiteral("NAKIT"));
            // An amount that is no number is told and never reaches the row,
            // which keeps the amount it had.
            QString told;
            whenModal(QStringLiteral("messageBox"), [&](QWidget *box) {
                told = box->findChild<QLabel *>(QStringLiteral("content"))->text();
                press(box, {"command1"});
            });
            QVERIFY(!g->model()->setData(g->cell(row, QStringLiteral("Borc")), QStringLiteral("otuz")));
            QCOMPARE(told, QStringLiteral("Girilen Değer Sayı Değil: otuz"));
            QVERIFY(g->post());
            QCOMPARE(g->rows(), 1);
            QVERIFY(g->value(0, QStringLiteral("KAYIT_NO")).toLongLong() > 0);
            QCOMPARE(footerOf(w.masraf, QStringLiteral("Borc")), QStringLiteral("35,50"));
            Query first(d.db.db(), QStringLiteral("SELECT Saat FROM Q_kasa_detay"));
            QVERIFY(first.exec().next());
            QCOMPARE(first.text(QStringLiteral("Saat")), QStringLiteral("12:00:00"));

            // Editing it later takes the clock's time again.
            d.start.clock.wait(60 * 1000);
            QVERIFY(g->model()->setData(g->cell(0, QStringLiteral("Detay")), QStringLiteral("Sabun")));
            QVERIFY(g->post());
        });
        QCOMPARE(rowsOf(d.db.db(), QStringLiteral("SELECT * FROM Q_kasa_detay"),
                        {"HESADI", "Saat", "Detay", "AADI", "Q_odemetipi", "Borc", "Alacak", "CARIHESAP_ID"}),
                 (QList<QStringList>{{"HESADI=Bar Kasası", "Saat=12:01:00", "Detay=Sabun",
                                      "AADI=Temizlik", "Q_odemetipi=NAKIT", "Borc=35.5", "Alacak=0", "CARIHESAP_ID=0"}}));
        {
            // A read left open would keep this connection on its snapshot.
            Query day(d.db.db(), QStringLiteral("SELECT Tarih FROM Q_kasa_detay"));
            QVERIFY(day.exec().next());
            QCOMPARE(day.date(QStringLiteral("Tarih")), QDate(2026, 12, 12));
        }

        // The navigator's delete takes the row without a journal row.
        d.inBook([&](Tkasaislem_frm &w) {
            Desk::chooseBox(w, QStringLiteral("Bar Kasası"));
            DataGrid *g = w.masraf->grid();
            QCOMPARE(g->rows(), 1);
            g->setCurrentRow(0);
            QVERIFY(g->deleteCurrentRow(false));
            QCOMPARE(g->rows(), 0);
        });
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_kasa_detay")), 0);
        QCOMPARE(d.count(QStringLiteral("SELECT count(*) AS n FROM Q_bugs")), 0);
    }
};

QTEST_MAIN(TestCashWindows)
#include "tst_cash_windows.moc"
