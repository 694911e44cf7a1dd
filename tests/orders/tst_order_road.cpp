// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// A waiter's whole road on the demo restaurant: a click on a free table of
// SALON, the waiter's code and the covers on the password pad, order entry
// with a product from a group tile, one by its quick-sale number, one from a
// scanned label and one with a note and a companion item from the options
// window, then "Gönder": the map, the queue, the sent marks and the kitchen
// printers' bytes against tickets written out by hand.
#include "core/db/query.h"
#include "mainscreen/kitchen_send.h"
#include "mainscreen/table_map.h"
#include "mainscreen/table_selection.h"
#include "orders/order_entry_model.h"
#include "orders/product_options.h"
#include "startup/password_pad_model.h"
#include "support/printout.h"
#include "support/session_fixture.h"
#include "support/test_data_dir.h"

#include <QFile>
#include <algorithm>
#include <QtTest>

using namespace jux;
using jux::test::ScriptedPrompts;
using jux::test::SessionFixture;
using jux::test::fileContents;

namespace {

const QString kHall = QStringLiteral("SALON");
const QString kTable = QStringLiteral("7");
// 64 characters: two pieces on the ticket, the first ending in a blank.
const QString kNote = QStringLiteral("az pişmiş olsun, soğansız; lavaş ve közlenmiş biber ayrı tabakta");

// The password pad as the person works it: each scripted answer is typed on
// the pad's keys and confirmed, so the pad's own rules run (the waiter
// becomes the active waiter, the covers step follows in halls that ask).
class PadPrompts : public ScriptedPrompts
{
public:
    explicit PadPrompts(Session *s) : m_session(s) {}

    QString passwordPad(int code) override
    {
        passwordCodes << code;
        PasswordPadModel pad(m_session);
        pad.show(code);
        while (pad.isOpen() && !passwordAnswers.isEmpty()) {
            for (const QChar ch : passwordAnswers.dequeue())
                pad.pressKey(QString(ch));
            pad.ok();
        }
        if (pad.isOpen())
            pad.close();
        return pad.entry();
    }

private:
    Session *m_session;
};

QByteArray expected(const QString &name)
{
    return fileContents(testDataDir() + QStringLiteral("/orders/expected/") + name);
}

// An empty file in the fixture's folder as the department's printer in SALON.
QString pointPrinterAtFile(SessionFixture &f, const QString &department, const QString &fileName)
{
    const QString path = f.dbf.path(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot create %s", qPrintable(path));
    Query(f.db(), QStringLiteral("UPDATE Q_Admin_Details SET PRNT_PATH = :path WHERE hall_name = :hall "
                                 "AND DEPARTMENT = :dep"))
        .bind(QStringLiteral("path"), path)
        .bind(QStringLiteral("hall"), kHall)
        .bind(QStringLiteral("dep"), department)
        .exec();
    return path;
}

ProductTile tileNamed(const OrderEntryModel &m, const QString &name)
{
    for (const ProductTile &t : m.products) {
        if (t.ADI == name)
            return t;
    }
    return {};
}

// Keys typed into the code field one by one, as the keyboard or a scanner
// sends them, then Enter. Returns whether Enter used the field up.
bool typeCode(OrderEntryModel &m, const QString &text)
{
    for (const QChar ch : text) {
        if (!m.h_kodKeyDown(false))
            m.h_kod += ch;
    }
    return m.h_kodKeyDown(true);
}

std::optional<MapCell> cellOf(const TableMap &map, const QString &masa)
{
    for (const MapCell &c : map.cells) {
        if (c.masa == masa)
            return c;
    }
    return std::nullopt;
}

struct LineRow
{
    QString ReceteAdi;
    double adet = 0;
    QString ozellik;
    QString department;
    bool yaz = false;
    bool operator==(const LineRow &o) const = default;
};

QList<LineRow> linesOfTable(Database &db)
{
    Query q(db, QStringLiteral("SELECT ReceteAdi, adet, ozellik, department, yaz FROM Q_master_detay "
                               "WHERE hall_name = :hall AND masa = :masa ORDER BY QD_ID"));
    q.bind(QStringLiteral("hall"), kHall).bind(QStringLiteral("masa"), kTable).exec();
    QList<LineRow> out;
    while (q.next())
        out << LineRow{q.text(QStringLiteral("ReceteAdi")), q.num(QStringLiteral("adet")),
                       q.text(QStringLiteral("ozellik")), q.text(QStringLiteral("department")),
                       q.flag(QStringLiteral("yaz"))};
    return out;
}

qint64 queueRowsOfTable(Database &db)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_delete WHERE hall_name = :hall AND masa = :masa"));
    q.bind(QStringLiteral("hall"), kHall).bind(QStringLiteral("masa"), kTable).exec().next();
    return q.key(QStringLiteral("n"));
}

} // namespace

QT_BEGIN_NAMESPACE
namespace QTest {
template<>
inline char *toString(const LineRow &r)
{
    return qstrdup(QStringLiteral("%1 x%2 [%3] %4 yaz=%5")
                       .arg(r.ReceteAdi)
                       .arg(r.adet)
                       .arg(r.ozellik, r.department)
                       .arg(int(r.yaz))
                       .toUtf8()
                       .constData());
}
} // namespace QTest
QT_END_NAMESPACE

class TestOrderRoad : public QObject
{
    Q_OBJECT

private slots:
    void freeTableToKitchenTickets();
};

void TestOrderRoad::freeTableToKitchenTickets()
{
    SessionFixture f(QStringLiteral("demo"));
    PadPrompts prompts(&f.s);
    f.s.prompts = &prompts;
    WorkingContext &c = f.s.ctx;
    c.pos_ed = kHall;
    c.lblpcadi = QStringLiteral("DEMO-TERMINAL");
    c.cash_ed = QStringLiteral("Ayşe Kasiyer");
    Database &db = f.db();

    const QString mutfak = pointPrinterAtFile(f, QStringLiteral("MUTFAK"), QStringLiteral("mutfak.prn"));
    const QString bar = pointPrinterAtFile(f, QStringLiteral("BAR"), QStringLiteral("bar.prn"));
    const QString tatli = pointPrinterAtFile(f, QStringLiteral("TATLI"), QStringLiteral("tatli.prn"));

    // Mehmet Garson's code; SALON asks for the covers next.
    prompts.passwordAnswers << QStringLiteral("2222") << QStringLiteral("2");

    OrderEntryModel m;
    m.setSession(&f.s);

    // The options window as the waiter works it: a note typed and the grill's
    // companion picked, nothing else ticked.
    QList<SubItem> companions;
    m.showOptions = [&](const OptionsRequest &request, OptionsState &state) {
        ProductOptions window;
        window.FormShow(f.s, request, state);
        companions = window.subItems();
        window.Tamam(kNote, {}, QStringLiteral("Pirinç Pilavı"), state);
    };

    std::optional<MapCell> beforeSend;
    QByteArray printedBeforeSend;
    KitchenSendResult sent;
    int sends = 0;
    std::optional<MapCell> afterLeaving;
    m.hooks.send = [&] {
        ++sends;
        beforeSend = cellOf(sayfaModel(db, kHall, 6, f.clock.now()), kTable);
        printedBeforeSend = fileContents(mutfak) + fileContents(bar) + fileContents(tatli);
        sent = btnGonderClick(f.s);
    };
    m.hooks.sayfa = [&] { afterLeaving = cellOf(sayfaModel(db, kHall, 6, f.clock.now()), kTable); };

    QList<AddOutcome> outcomes;
    bool quickNumberUsed = false;
    bool labelUsed = false;
    QString waiterInEntry;
    prompts.onOrderEntry = [&] {
        waiterInEntry = c.aktif_garson;
        m.FormShow();

        // A group tile, its product, two on the keypad.
        m.groupClick(QStringLiteral("Çorbalar"));
        m.productClick(tileNamed(m, QStringLiteral("Mercimek Çorbası")));
        m.keyClick(QStringLiteral("2"), false);
        outcomes << m.btnBtnEkleClick().outcome;

        // Quick-sale number 1 typed into the code field: one tea.
        quickNumberUsed = typeCode(m, QStringLiteral("1"));

        // A scanned label: code 00002 (quick-sale number 2, Ayran),
        // 02 kilograms and 000 grams, then the check digit.
        labelUsed = typeCode(m, QStringLiteral("2700002020005"));

        // "Extra" on a grill: the note and the companion item.
        m.groupClick(QStringLiteral("Izgaralar"));
        m.productClick(tileNamed(m, QStringLiteral("Adana Kebap")));
        outcomes << m.btn3Click().outcome;

        m.btnGonderClick();
    };

    QCOMPARE(gridClickCell(f.s, kTable + QStringLiteral("     ")), TableClick::OrderEntry);

    // The pad took the waiter's code, then the covers.
    QCOMPARE(prompts.passwordCodes, QList<int>{100});
    QVERIFY(prompts.passwordAnswers.isEmpty());
    QCOMPARE(prompts.orderEntries, 1);
    QCOMPARE(waiterInEntry, QStringLiteral("Mehmet Garson"));
    QCOMPARE(c.masano, kTable);
    QCOMPARE(c.masahar.pax, 2.0);

    // Every way in added its line.
    QCOMPARE(outcomes, (QList<AddOutcome>{AddOutcome::Added, AddOutcome::Added}));
    QVERIFY(quickNumberUsed);
    QVERIFY(labelUsed);
    QCOMPARE(m.h_kod, QString());
    QVERIFY(std::any_of(companions.cbegin(), companions.cend(),
                        [](const SubItem &s) { return s.ADI == QStringLiteral("Pirinç Pilavı"); }));

    // Before the send: occupied, waiting for the kitchen, nothing printed.
    QVERIFY(beforeSend);
    QVERIFY(beforeSend->occupied);
    QCOMPARE(beforeSend->picture, int(MapCell::Kitchen));
    QCOMPARE(printedBeforeSend, QByteArray());

    // One send (SALON does not print twice), every ticket through.
    QCOMPARE(sends, 1);
    QVERIFY(sent.ran);
    QVERIFY(!sent.discarded);
    QCOMPARE(sent.printed, (QStringList{QStringLiteral("BAR"), QStringLiteral("MUTFAK")}));
    QVERIFY(sent.failed.isEmpty());
    QVERIFY(sent.refundsPrinted.isEmpty());
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(c.aktif_garson, QString());

    // After it: still occupied, no longer waiting.
    QVERIFY(afterLeaving);
    QVERIFY(afterLeaving->occupied);
    QCOMPARE(afterLeaving->picture, int(MapCell::Open));
    QCOMPARE(queueRowsOfTable(db), 0);

    // The lines as added, all sent. The companion is a line of its own for
    // the bar, carrying the grill's name as its note.
    const QList<LineRow> want{
        {QStringLiteral("Mercimek Çorbası"), 2, QString(), QStringLiteral("MUTFAK"), true},
        {QStringLiteral("Çay"), 1, QString(), QStringLiteral("BAR"), true},
        {QStringLiteral("Ayran"), 2, QString(), QStringLiteral("BAR"), true},
        {QStringLiteral("Pirinç Pilavı"), 1, QStringLiteral("Adana Kebap"), QStringLiteral("BAR"), true},
        {QStringLiteral("Adana Kebap"), 1, kNote, QStringLiteral("MUTFAK"), true},
    };
    QCOMPARE(linesOfTable(db), want);

    // Each department's ticket on its own printer; the dessert printer got
    // nothing. The spool file keeps the last ticket printed.
    QCOMPARE(fileContents(bar), expected(QStringLiteral("road_bar.prn")));
    QCOMPARE(fileContents(mutfak), expected(QStringLiteral("road_mutfak.prn")));
    QCOMPARE(fileContents(tatli), QByteArray());
    QCOMPARE(fileContents(f.dbf.path(QStringLiteral("siparis.txt"))), expected(QStringLiteral("road_mutfak.prn")));
}

QTEST_GUILESS_MAIN(TestOrderRoad)
#include "tst_order_road.moc"
