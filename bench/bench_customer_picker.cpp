// The customer picker over 1,000, 10,000 and 100,000 accounts, on SQLite
// and PostgreSQL: opening it (the accounts read once), each typed letter of
// a name search, clearing the search, and a letter of the letter bar
// (median ms). A letter builds the first page of matching cards only.
#include "bench_support.h"
#include "core/session/session.h"
#include "orders/carisec_frm.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace jux;

namespace {

// Fills Q_Customer in one statement: a recursive CTE counts 1..n and each i becomes account 'C' ||
// (100000 + i). The name's first letter is picked from the letter string by i % 23 and its vowel
// by i % 5, so a letter pair repeats every 115 accounts. For example, i = 1 gives "Belı Müşteri 1"
// and i = 70 gives "Balı Müşteri 70".
void fillAccounts(Database &db, int accounts)
{
    Query(db, QStringLiteral("INSERT INTO Q_Customer (HESNO, HESADI, Grup, ustlimit, muhasebekodu) "
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :n) "
                             "SELECT 'C' || CAST(100000 + i AS VARCHAR(10)), "
                             "substr('ABCDEFGHIJKLMNOPRSTUVYZ', 1 + i % 23, 1) || substr('aeiou', 1 + i % 5, 1) || "
                             "'lı Müşteri ' || CAST(i AS VARCHAR(10)), 'MUSTERI', 0, '120.' || CAST(i AS VARCHAR(10)) FROM n"))
        .bind(QStringLiteral("n"), accounts)
        .exec();
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, so the picker can be shown and its events processed
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Unbuffered, so each size's line appears as soon as it is printed.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::printf("Customer picker: a typed letter (median ms)\n");
    for (Engine e : bench::engines()) {
        for (int accounts : {1000, 10000, 100000}) {
            auto f = bench::fixtureFor(e);
            fillAccounts(f->db(), accounts);
            test::ScriptedPrompts prompts;
            Session s;
            s.data = &f->db();
            s.prompts = &prompts;
            Tcarisec_frm picker;
            picker.setSession(&s);
            // The open time covers show() and the events it leaves pending, which processEvents()
            // then handles.
            QElapsedTimer open;
            open.start();
            picker.show();
            QCoreApplication::processEvents();
            const double openMs = open.nsecsElapsed() / 1e6;
            // Types toward "bal" and erases back again; three rounds give 15 samples, each the
            // time to set the text and handle its events.
            const QStringList typed{QStringLiteral("b"), QStringLiteral("ba"), QStringLiteral("bal"),
                                    QStringLiteral("ba"), QStringLiteral("b")};
            QList<double> letters;
            for (int round = 0; round < 3; ++round) {
                for (const QString &text : typed) {
                    QElapsedTimer t;
                    t.start();
                    picker.Edit2->setText(text);
                    QCoreApplication::processEvents();
                    letters << t.nsecsElapsed() / 1e6;
                }
            }
            // Sorted so that index size / 2, here 7 of 15, is the median and the last entry is the
            // slowest.
            std::sort(letters.begin(), letters.end());
            // Each timed clear follows an untimed "k", so there is always a search to clear.
            const double clearMs = bench::medianMs(
                5, [&] { picker.Edit2->setText(QStringLiteral("k")); }, [&] {
                    picker.Edit2->clear();
                    QCoreApplication::processEvents();
                });
            // Finds the letter bar's button labelled "z" among the children of harfler.
            QPushButton *z = nullptr;
            for (QPushButton *b : picker.harfler->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("z"))
                    z = b;
            // Each press starts from an empty search field.
            const double barMs = bench::medianMs(5, [&] { picker.Edit2->clear(); }, [&] {
                z->click();
                QCoreApplication::processEvents();
            });
            std::printf("  %-10s %6d accounts: open %7.1f ms, typed letter %6.1f ms (slowest %6.1f), "
                        "cleared %6.1f ms, letter bar %6.1f ms; %lld accounts listed\n",
                        bench::engineName(e), accounts, openMs, letters.at(letters.size() / 2), letters.last(),
                        clearMs, barMs, static_cast<long long>(picker.matchCount()));
            picker.hide();
        }
    }
    return 0;
}
