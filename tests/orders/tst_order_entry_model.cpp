// JUX_DB_TEST: runs on SQLite and on PostgreSQL.
// Order entry's controls without the window: showing, tiles, the code
// field with quick numbers and labels, the scale, and the exits.
#include "core/db/query.h"
#include "order_test_support.h"
#include "orders/order_entry_model.h"
#include "orders/scale_reader.h"

#include <QQueue>
#include <QtTest>

using namespace jux;
using jux::test::OrderFixture;

namespace {

// Scale port fed from memory. reconnect records each port name it is given and reports success.
// read hands out at most maxBytes of data per call and removes what it returns, so an empty data
// buffer behaves like a scale that sends nothing.
class FedScalePort : public ScalePort
{
public:
    bool reconnect(const QString &portName) override
    {
        // ports lets a test check which configured port the model opened, for example "/dev/ttyS3"
        // in scaleReading.
        ports << portName;
        return true;
    }
    QByteArray read(int maxBytes, int) override
    {
        if (data.isEmpty())
            return {};
        // A reply longer than maxBytes is handed out over several reads, the rest staying in data
        // for the next call.
        const QByteArray c = data.left(maxBytes);
        data.remove(0, c.size());
        return c;
    }
    QString errorString() const override { return {}; }
    QByteArray data;
    QStringList ports;
};

// One order entry model bound to the fixture's session and to the fed scale. Each hook is replaced
// by a counter or recorder, so a test can see which exits the model took and how often.
struct Entry
{
    OrderFixture t;
    OrderEntryModel m;
    FedScalePort scale;
    int sends = 0;
    int maps = 0;
    int sendEnabled = 0;
    int padsClosed = 0;
    QList<bool> payment;
    QList<OptionsRequest> optionsShown;

    Entry()
    {
        // Session and scale port are set before any FormShow, since every test calls FormShow on
        // this model.
        m.setSession(&t.f.s);
        m.setScalePort(&scale);
        m.hooks.send = [this] { ++sends; };
        m.hooks.sayfa = [this] { ++maps; };
        m.hooks.paymentButtons = [this](bool on) { payment << on; };
        m.hooks.enableSend = [this] { ++sendEnabled; };
        m.hooks.closePasswordPad = [this] { ++padsClosed; };
        // showOptions only records the request and leaves the state untouched; tests that need the
        // real options rules assign their own function.
        m.showOptions = [this](const OptionsRequest &r, OptionsState &) { optionsShown << r; };
    }

    // Inserts one Q_Terazi_par row with the label layout. Going by codeField and oneLabelPairScan,
    // barkodsayisi is the length at which the code field acts without Enter (0 leaves it to
    // Enter), and ikid lets one scan hold two labels.
    void layout(int baslama, int stokkodu, int kilo, int gram, double barkodsayisi, bool ikid)
    {
        Query(t.db(), QStringLiteral("INSERT INTO Q_Terazi_par (Baslama, stokkodu, kilo, gram, barkodsayisi, ikidbarcode) "
                                     "VALUES (:b, :s, :k, :g, :n, :i)"))
            .bind(QStringLiteral("b"), baslama)
            .bind(QStringLiteral("s"), stokkodu)
            .bind(QStringLiteral("k"), kilo)
            .bind(QStringLiteral("g"), gram)
            .bind(QStringLiteral("n"), barkodsayisi)
            .bind(QStringLiteral("i"), ikid)
            .exec();
    }

    // Types `text` into the code field key by key, as a scanner does, then
    // Enter when asked; returns whether the last key was swallowed.
    bool type(const QString &text, bool enter)
    {
        bool used = false;
        for (QChar c : text) {
            // h_kodKeyDown runs before each character is appended, as a key-down comes before the
            // text changes; when it reports the field used, that character is dropped. Example:
            // with barkodsayisi 12, the 13th key of a 13-digit label finds 12 digits, the label is
            // booked, and the check digit never reaches h_kod.
            used = m.h_kodKeyDown(false);
            if (!used)
                m.h_kod += c;
        }
        if (enter)
            used = m.h_kodKeyDown(true);
        return used;
    }

    // Returns the tile with that name from the current group, or a default tile if the group shows
    // none.
    ProductTile tile(const QString &name) const
    {
        for (const ProductTile &p : m.products) {
            if (p.ADI == name)
                return p;
        }
        return {};
    }

    // Reads every order line in insertion order as (name, quantity) pairs, the form the tests
    // compare against Lines.
    QList<QPair<QString, double>> lines()
    {
        QList<QPair<QString, double>> out;
        Query q(t.db(), QStringLiteral("SELECT ReceteAdi, adet FROM Q_master_detay ORDER BY QD_ID"));
        q.exec();
        while (q.next())
            out << qMakePair(q.text(QStringLiteral("ReceteAdi")), q.num(QStringLiteral("adet")));
        return out;
    }
};

using Lines = QList<QPair<QString, double>>;

} // namespace

class TestOrderEntryModel : public QObject
{
    Q_OBJECT

private slots:
    void showingAFreeTable();
    void showingAnOccupiedTable();
    void groupAndProductTiles();
    void anotherTableStartsAfresh();
    void oneClickMode();
    void addResetsTheEntry();
    void extraAndHeldLine();
    void extraShowsTheOptionsOnceAndKeepsThem();
    void codeField_data();
    void codeField();
    void oneLabelPairScan();
    void scaleReading();
    void exits_data();
    void exits();
    void takeBackRefreshesTheQueue();
};

// Table 1 of the fixture has no waiter, so the header takes waiter and password both from the
// session's waiter and the arrival time from the fixture clock. Values left from an earlier use
// (quantity 7, code 123, portion D) must be reset by FormShow.
void TestOrderEntryModel::showingAFreeTable()
{
    Entry e;
    e.t.f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(19, 5, 7)));
    e.m.pnlSonuc = QStringLiteral("7");
    e.m.h_kod = QStringLiteral("123");
    e.m.portion = Portion::D;
    e.m.FormShow();
    QCOMPARE(e.m.caption, QStringLiteral("Ürün Ekle Masa No:..1 Masa Adı:..  Garson:..Garson 1"));
    QCOMPARE(e.m.header.ekle_garson, QStringLiteral("Garson 1"));
    QCOMPARE(e.m.header.ekle_waipwd, QStringLiteral("Garson 1"));
    QCOMPARE(e.m.header.ekle_gelissaat, QStringLiteral("19:05:07"));
    QCOMPARE(e.m.tarih, QDate(2026, 12, 12));
    QCOMPARE(e.m.pnlSonuc, QStringLiteral("0"));
    QCOMPARE(e.m.h_kod, QString());
    QCOMPARE(e.m.portion, Portion::T);
    QStringList groups;
    for (const GroupTile &g : e.m.groups)
        groups << g.GRUP;
    QCOMPARE(groups, (QStringList{"Çorbalar", "Izgaralar", "İçecekler"}));
    // Three columns for the free table, while showingAnOccupiedTable with grupfont 0 gets
    // kDefaultColumns.
    QCOMPARE(e.m.groupColumns, 3);
    QVERIFY(!e.m.teraziaktf);
    QVERIFY(!e.m.tektek);
    // FormShow closes the password pad exactly once.
    QCOMPARE(e.padsClosed, 1);
}

// For a table that already has a waiter, the header copies waiter, password and arrival time from
// the table row, while the caption still names the session's waiter. A scale port turns teraziaktf
// on, tektiklama turns tektek on.
void TestOrderEntryModel::showingAnOccupiedTable()
{
    Entry e;
    e.t.exec(QStringLiteral("UPDATE Q_master_table SET waiter = 'Mehmet', waipwd = '2222', gelissaat = '10:00:00', "
                            "masaadi = 'Bahçe' WHERE Masa = '1'"));
    e.t.exec(QStringLiteral("UPDATE Q_admin_c SET teraziport = '/dev/ttyUSB0', tektiklama = 1, grupfont = 0"));
    // The line added beforehand must appear in eklenenler after FormShow.
    QCOMPARE(e.t.add(e.t.request(QStringLiteral("Izgaralar"), QStringLiteral("Köfte"), QStringLiteral("1"))).outcome,
             AddOutcome::Added);
    e.m.FormShow();
    QCOMPARE(e.m.caption, QStringLiteral("Ürün Ekle Masa No:..1 Masa Adı:..Bahçe  Garson:..Garson 1"));
    QCOMPARE(e.m.header.ekle_garson, QStringLiteral("Mehmet"));
    QCOMPARE(e.m.header.ekle_waipwd, QStringLiteral("2222"));
    QCOMPARE(e.m.header.ekle_gelissaat, QStringLiteral("10:00:00"));
    QCOMPARE(e.m.eklenenler.size(), 1);
    QCOMPARE(e.m.eklenenler.first().ReceteAdi, QStringLiteral("Köfte"));
    QVERIFY(e.m.teraziaktf);
    QVERIFY(e.m.tektek);
    QCOMPARE(e.m.groupColumns, OrderEntryModel::kDefaultColumns);
}

// D002 is stopped from sale (satis_dur 1), so İçecekler shows two tiles. hint is "True" only for
// D003, the scale product, once a scale port is set.
void TestOrderEntryModel::groupAndProductTiles()
{
    Entry e;
    e.t.exec(QStringLiteral("UPDATE Q_admin_c SET teraziport = 'COM9'"));
    e.t.exec(QStringLiteral("UPDATE Q_ITEMS SET terazi = 1 WHERE KODU = 'D003'"));
    e.t.exec(QStringLiteral("UPDATE Q_ITEMS SET satis_dur = 1 WHERE KODU = 'D002'"));
    e.t.exec(QStringLiteral("INSERT INTO Q_ITEMS_DETAYX (receno, DETAY, FIYAT, KODU) VALUES ('D001', 'Naneli', 1, 'H001')"));
    e.t.exec(QStringLiteral("INSERT INTO Q_ITEMS_ORTAK (OZELLIK, FIYAT, ADI) VALUES ('Buzlu', 0, 'İçecekler')"));
    e.m.FormShow();
    // A stale extra row placed before the group click shows that groupClick empties sannal.
    e.m.sannal << ExtraRow{};
    e.m.groupClick(QStringLiteral("İçecekler"));
    QCOMPARE(e.m.edt_grup, QStringLiteral("İçecekler"));
    QVERIFY(e.m.sannal.isEmpty());
    QCOMPARE(e.m.products.size(), 2);
    QCOMPARE(e.m.products.at(0).ADI, QStringLiteral("Ayran"));
    QCOMPARE(e.m.products.at(0).SFIYAT, QStringLiteral("25"));
    QCOMPARE(e.m.products.at(0).KODU, QStringLiteral("D001"));
    QCOMPARE(e.m.products.at(0).hint, QStringLiteral("False"));
    QCOMPARE(e.m.products.at(1).ADI, QStringLiteral("Su"));
    QCOMPARE(e.m.products.at(1).hint, QStringLiteral("True"));
    QCOMPARE(e.m.productColumns, 4);

    // A product click without one-click mode only chooses the product and loads its extras: the
    // product's own rows from Q_ITEMS_DETAYX, with their code, come before the group's shared rows
    // from Q_ITEMS_ORTAK, which carry no code; no line is written.
    e.m.productClick(e.m.products.at(0));
    QCOMPARE(e.m.edt_urun, QStringLiteral("Ayran"));
    QCOMPARE(e.m.caption, QStringLiteral("Ayran"));
    QCOMPARE(e.m.fiy, QStringLiteral("25"));
    QCOMPARE(e.m.KODU, QStringLiteral("D001"));
    QCOMPARE(e.m.sannal.size(), 2);
    QCOMPARE(e.m.sannal.at(0).detay, QStringLiteral("Naneli"));
    QCOMPARE(e.m.sannal.at(0).kodu, QStringLiteral("H001"));
    QCOMPARE(e.m.sannal.at(1).detay, QStringLiteral("Buzlu"));
    QCOMPARE(e.m.sannal.at(1).kodu, QString());
    QCOMPARE(e.m.panel, OrderEntryModel::Panel::UrunExtra);
    QVERIFY(e.lines().isEmpty());

    // An empty group shows no tiles.
    e.m.groupClick(QStringLiteral("Hiçbiri"));
    QVERIFY(e.m.products.isEmpty());
    // The empty group also sets the price back to "0".
    QCOMPARE(e.m.fiy, QStringLiteral("0"));
}

// Shown again for the same table, order entry finds the group and the
// extras it left; shown for another table, it starts without them: they
// belong to the last table's order.
void TestOrderEntryModel::anotherTableStartsAfresh()
{
    Entry e;
    e.t.exec(QStringLiteral("INSERT INTO Q_ITEMS_ORTAK (OZELLIK, FIYAT, ADI) VALUES ('Buzlu', 0, 'İçecekler')"));
    e.m.FormShow();
    e.m.groupClick(QStringLiteral("İçecekler"));
    e.m.productClick(e.m.products.at(0));
    e.m.sannal[0].secc = true;
    const qsizetype products = e.m.products.size();
    QVERIFY(products > 0);
    e.m.FormShow();
    QCOMPARE(e.m.edt_grup, QStringLiteral("İçecekler"));
    QCOMPARE(e.m.products.size(), products);
    QCOMPARE(e.m.sannal.size(), 1);
    QVERIFY(e.m.sannal.at(0).secc);

    // Changing masano is what makes the next FormShow treat the entry as another table.
    e.t.f.s.ctx.masano = QStringLiteral("2");
    e.m.FormShow();
    QCOMPARE(e.m.edt_grup, QString());
    QVERIFY(e.m.products.isEmpty());
    QVERIFY(e.m.sannal.isEmpty());
    QCOMPARE(e.m.panel, OrderEntryModel::Panel::SonEklenenler);
}

// With tektiklama set, the group click already loads the shared extras and opens the extras panel,
// and each product click adds a line of 1 at once, so two clicks give two lines.
void TestOrderEntryModel::oneClickMode()
{
    Entry e;
    e.t.exec(QStringLiteral("UPDATE Q_admin_c SET tektiklama = 1"));
    e.t.exec(QStringLiteral("INSERT INTO Q_ITEMS_ORTAK (OZELLIK, FIYAT, ADI) VALUES ('Buzlu', 0, 'İçecekler')"));
    e.m.FormShow();
    e.m.groupClick(QStringLiteral("İçecekler"));
    QCOMPARE(e.m.sannal.size(), 1);
    QCOMPARE(e.m.panel, OrderEntryModel::Panel::UrunExtra);
    e.m.productClick(e.m.products.at(0));
    e.m.productClick(e.m.products.at(0));
    QCOMPARE(e.lines(), (Lines{{"Ayran", 1.0}, {"Ayran", 1.0}}));
}

void TestOrderEntryModel::addResetsTheEntry()
{
    Entry e;
    e.m.FormShow();
    e.m.groupClick(QStringLiteral("Izgaralar"));
    e.m.productClick(e.m.products.at(0));
    // Key "3" sets the quantity to 3 through the on-screen keypad path.
    for (const char *k : {"3"})
        e.m.keyClick(QString::fromLatin1(k), false);
    // Portion D ends up as a suffix of the line name, giving "Adana Kebap D".
    e.m.portion = Portion::D;
    e.m.sannal = {ExtraRow{QStringLiteral("Acılı"), 0, true}};
    e.m.options.mmo1 = QStringLiteral("not");
    e.m.options.pnldeger = QStringLiteral("not");
    QCOMPARE(e.m.btnBtnEkleClick().outcome, AddOutcome::Added);
    QCOMPARE(e.lines(), (Lines{{"Adana Kebap D", 3.0}}));
    QCOMPARE(e.m.edt_urun, QString());
    QCOMPARE(e.m.fiy, QStringLiteral("0"));
    QCOMPARE(e.m.pnlSonuc, QStringLiteral("0"));
    QCOMPARE(e.m.portion, Portion::T);
    QVERIFY(e.m.sannal.isEmpty());
    QCOMPARE(e.m.options.pnldeger, QStringLiteral("0"));
    QCOMPARE(e.m.options.mmo1, QString());
    // After an add the group stays open while product, price, quantity, portion, extras and
    // options return to their start values, and enableSend runs once.
    QCOMPARE(e.m.edt_grup, QStringLiteral("Izgaralar"));
    QCOMPARE(e.m.eklenenler.size(), 1);
    QCOMPARE(e.sendEnabled, 1);

    // Nothing chosen now: the quantity goes back to 0.
    e.m.pnlSonuc = QStringLiteral("2");
    QCOMPARE(e.m.btnBtnEkleClick().outcome, AddOutcome::NoProduct);
    QCOMPARE(e.m.pnlSonuc, QStringLiteral("0"));
    // A refused add resets the quantity but does not run enableSend again.
    QCOMPARE(e.sendEnabled, 1);
}

void TestOrderEntryModel::extraAndHeldLine()
{
    Entry e;
    e.m.FormShow();
    e.m.groupClick(QStringLiteral("Izgaralar"));
    e.m.productClick(e.m.products.at(1));
    // btn3Click is the extra button: it shows the options once with quantity "1", then adds Köfte
    // (I002).
    QCOMPARE(e.m.btn3Click().outcome, AddOutcome::Added);
    QCOMPARE(e.optionsShown.size(), 1);
    QCOMPARE(e.optionsShown.first().quantity, QStringLiteral("1"));
    QCOMPARE(e.optionsShown.first().urun, QStringLiteral("Köfte"));
    QCOMPARE(e.optionsShown.first().KODU, QStringLiteral("I002"));

    // "Marş" without a product.
    QCOMPARE(e.m.btn1Click().outcome, AddOutcome::NoProduct);
    // Without a product, a task dialog asks for one and no Q_mars row is written.
    QCOMPARE(e.t.f.prompts.taskDialogs.last().instruction, QStringLiteral("Ürün Seçiniz "));
    QCOMPARE(e.t.count(QStringLiteral("Q_mars")), qint64(0));

    e.m.productClick(e.m.products.at(0));
    // With a product, "Marş" writes a Q_mars row with quantity 1 and marks the new line's ozellik
    // "RESERVE".
    QCOMPARE(e.m.btn1Click().outcome, AddOutcome::Added);
    QCOMPARE(e.t.text(QStringLiteral("SELECT MADI FROM Q_mars")), QStringLiteral("Adana Kebap"));
    QCOMPARE(e.t.num(QStringLiteral("SELECT adet FROM Q_mars")), 1.0);
    QCOMPARE(e.t.text(QStringLiteral("SELECT ozellik FROM Q_master_detay ORDER BY QD_ID DESC")),
             QStringLiteral("RESERVE"));

    // A held line that is refused leaves no "RESERVE" for the next line.
    e.t.exec(QStringLiteral("UPDATE Q_Admin SET aqua = 1"));
    e.m.productClick(e.m.products.at(0));
    QCOMPARE(e.m.btn1Click().outcome, AddOutcome::NoCredit);
    QCOMPARE(e.m.options.pnldeger, QStringLiteral("0"));
    QCOMPARE(e.t.count(QStringLiteral("Q_mars")), qint64(1));
}

// "Extra" on a product whose options are mandatory shows the options
// window once: the note, the ticked options and the sub-item chosen there
// reach the line and its kitchen ticket, instead of being emptied by a
// second showing inside the add.
void TestOrderEntryModel::extraShowsTheOptionsOnceAndKeepsThem()
{
    Entry e;
    e.t.exec(QStringLiteral("UPDATE Q_ITEMS SET secenek = 1 WHERE KODU = 'I002'"));
    e.t.exec(QStringLiteral("INSERT INTO Q_Items_D_Urun (KODU, ADI, GRUP) VALUES ('D001', 'Ayran', 'Izgaralar')"));
    ProductOptions rules;
    int shown = 0;
    // Real ProductOptions rules answer the showing with note "az pismis", no ticked options and
    // sub-item Ayran, counting each showing.
    e.m.showOptions = [&](const OptionsRequest &r, OptionsState &state) {
        rules.FormShow(e.t.f.s, r, state);
        ++shown;
        rules.Tamam(QStringLiteral("az pismis"), {}, QStringLiteral("Ayran"), state);
    };
    e.m.FormShow();
    e.m.groupClick(QStringLiteral("Izgaralar"));
    e.m.productClick(e.m.products.at(1));
    const AddLineResult res = e.m.btn3Click();
    QCOMPARE(res.outcome, AddOutcome::Added);
    QCOMPARE(shown, 1);
    // A positive subItemSil shows the sub-item was written with its own key.
    QVERIFY(res.subItemSil > 0);
    QCOMPARE(e.t.text(QStringLiteral("SELECT ReceteAdi FROM Q_master_detay WHERE department = 'BAR'")),
             QStringLiteral("Ayran"));
    QCOMPARE(e.t.text(QStringLiteral("SELECT ozellik FROM Q_master_detay WHERE ReceteAdi = 'Köfte'")),
             QStringLiteral("az pismis"));
    QCOMPARE(e.t.text(QStringLiteral("SELECT ozellik FROM Q_master_delete WHERE ReceteAdi = 'Köfte'")),
             QStringLiteral("az pismis"));
    // Two queue rows: one for Köfte and one for its Ayran sub-item.
    QCOMPARE(e.t.count(QStringLiteral("Q_master_delete")), qint64(2));

    // The next product starts without it.
    e.m.productClick(e.m.products.at(1));
    shown = 5;
    e.m.showOptions = [&](const OptionsRequest &r, OptionsState &state) {
        rules.FormShow(e.t.f.s, r, state);
        // The second showing must start with no sub-item from the first.
        QVERIFY(!state.subItem);
        // menuSecim chooses no sub-item, so this add writes one line and one more queue row, three
        // in all.
        rules.Tamam(QString(), {}, ProductOptions::menuSecim(), state);
    };
    QCOMPARE(e.m.btnBtnEkleClick().outcome, AddOutcome::Added);
    QCOMPARE(e.t.count(QStringLiteral("Q_master_delete")), qint64(3));
}

void TestOrderEntryModel::codeField_data()
{
    // Each row sets the label length, types a text, optionally presses Enter, then checks the
    // lines written and the text left in the code field.
    QTest::addColumn<double>("barkodsayisi");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("left"); // h_kod afterwards

    // Labels: 2 digits prefix, 5 of code, 2 of kilograms, 3 of grams, 1 check.
    QTest::newRow("quick number and Enter") << 13.0 << "2" << true << Lines{{"Ayran", 1.0}} << "";
    QTest::newRow("quick number without Enter waits") << 13.0 << "2" << false << Lines{} << "2";
    // Trace of the weighed label: prefix "27", code "00003" is quick number 3 (Su), "01" kilograms
    // and "250" grams give 1.25, and the last digit is the check digit.
    QTest::newRow("weighed label") << 13.0 << "2700003012500" << true << Lines{{"Su", 1.25}} << "";
    QTest::newRow("label complete without Enter") << 12.0 << "2700003002500" << false << Lines{{"Su", 0.25}} << "";
    // A code that finds nothing leaves its text in the field after Enter, for numbers and letters
    // alike.
    QTest::newRow("unknown code") << 13.0 << "77" << true << Lines{} << "77";
    QTest::newRow("letters find nothing") << 13.0 << "AYRAN" << true << Lines{} << "AYRAN";
    QTest::newRow("no label length: Enter only") << 0.0 << "3" << false << Lines{} << "3";
    // With no label length, Enter takes the 13 digits as a quick number, matching T013 through its
    // SATNO.
    QTest::newRow("barcode-sized quick number") << 0.0 << "8690000000011" << true << Lines{{"Barkodlu", 1.0}} << "";
}

void TestOrderEntryModel::codeField()
{
    QFETCH(double, barkodsayisi);
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(Lines, lines);
    QFETCH(QString, left);
    Entry e;
    e.t.exec(QStringLiteral("INSERT INTO Q_ITEMS (KODU, ADI, GRUP, SFIYAT, URUN, SATNO) "
                            "VALUES ('T013', 'Barkodlu', 'İçecekler', 5, 1, 8690000000011)"));
    // Layout numbers 3, 5, 2, 3 with this row's label length; two labels per scan off.
    e.layout(3, 5, 2, 3, barkodsayisi, false);
    e.m.FormShow();
    e.type(typed, enter);
    QCOMPARE(e.lines(), lines);
    QCOMPARE(e.m.h_kod, left);
    // Every row leaves pnlSonuc at "1", including rows that add nothing.
    QCOMPARE(e.m.pnlSonuc, QStringLiteral("1"));
    if (!lines.isEmpty()) {
        QCOMPARE(e.m.h_adet, QStringLiteral("0"));
        // After an add the header total equals the sum of the lines and h_adet is back to "0".
        QCOMPARE(e.t.headerTotal(), e.t.lineSum());
        QCOMPARE(e.m.eklenenler.size(), int(lines.size()));
    }
}

void TestOrderEntryModel::oneLabelPairScan()
{
    Entry e;
    // Label layout as in codeField, no label length, two labels per scan allowed.
    e.layout(3, 5, 2, 3, 0, true);
    e.m.FormShow();
    // Two labels arrive as one scan; the field is used up at the 14th key.
    const QString scan = QStringLiteral("2700003012500") + QStringLiteral("2700001020000");
    e.m.h_kod = scan;
    QVERIFY(e.m.h_kodKeyDown(false));
    // Second label: code "00001" is Çay, "02" kilograms and "000" grams give 2.0.
    QCOMPARE(e.lines(), (Lines{{"Su", 1.25}, {"Çay", 2.0}}));
    QCOMPARE(e.m.h_kod, QString());
    QCOMPARE(e.m.pnlSonuc, QStringLiteral("0"));
    // Full adds: the group came from the quick-sale row.
    QCOMPARE(e.t.text(QStringLiteral("SELECT fatura FROM Q_master_detay ORDER BY QD_ID")), QStringLiteral("KDV20"));
    // Each label makes a full add, so each writes one journal row.
    QCOMPARE(e.t.count(QStringLiteral("Q_bugs")), qint64(2));

    // A label whose code is unknown is skipped; the field is used up anyway.
    e.m.h_kod = QStringLiteral("2799999012500");
    QVERIFY(e.m.h_kodKeyDown(false));
    // The unknown label adds nothing; the two earlier lines remain.
    QCOMPARE(e.lines().size(), 2);
    QCOMPARE(e.m.h_kod, QString());
}

void TestOrderEntryModel::scaleReading()
{
    // Scale port and D003's terazi flag make Su a weighed product for this table.
    Entry e;
    e.t.exec(QStringLiteral("UPDATE Q_admin_c SET teraziport = '/dev/ttyS3'"));
    e.t.exec(QStringLiteral("UPDATE Q_ITEMS SET terazi = 1 WHERE KODU = 'D003'"));
    e.m.FormShow();
    e.m.groupClick(QStringLiteral("İçecekler"));
    e.scale.data = "S 02.500 kg\r\n";
    e.m.productClick(e.tile(QStringLiteral("Su"))); // weighed
    // Choosing Su opens the configured port and reads "S 02.500 kg" as 2.5, adding the line at
    // once.
    QCOMPARE(e.scale.ports, QStringList{QStringLiteral("/dev/ttyS3")});
    QCOMPARE(e.lines(), (Lines{{"Su", 2.5}}));

    // The code field's click reads the scale for the product chosen.
    e.m.productClick(e.tile(QStringLiteral("Ayran")));
    QCOMPARE(e.lines().size(), 1); // not weighed: chosen only
    e.scale.data = "S 00.750 kg\r\n";
    // h_kodClick reads the scale for Ayran, the product chosen, and adds 0.75.
    e.m.h_kodClick();
    QCOMPARE(e.lines(), (Lines{{"Su", 2.5}, {"Ayran", 0.75}}));

    // A silent scale gives no quantity: nothing is added.
    e.m.productClick(e.tile(QStringLiteral("Su")));
    // The buffer was drained by the earlier reads, so the read returns nothing, a message asks for
    // a number and no line is written.
    QCOMPARE(e.lines().size(), 2);
    QCOMPARE(e.t.f.prompts.messages.last(), QStringLiteral("Miktar boş: bir sayı giriniz."));
}

void TestOrderEntryModel::exits_data()
{
    // Each row picks an exit and a print setting, then checks sends, payment button calls, queue
    // rows left, the yaz flag of the line and the resettled header.
    QTest::addColumn<QString>("exit");
    QTest::addColumn<bool>("autoPrint");
    QTest::addColumn<int>("sends");
    QTest::addColumn<QList<bool>>("payment");
    QTest::addColumn<qint64>("queueLeft");
    QTest::addColumn<double>("yaz");

    QTest::newRow("Gönder") << "Gönder" << false << 1 << QList<bool>{false} << qint64(1) << 0.0;
    // With auto_print the send hook runs twice.
    QTest::newRow("Gönder, printing twice") << "Gönder" << true << 2 << QList<bool>{false} << qint64(1) << 0.0;
    // Kaydet sends nothing, leaves the payment buttons alone, empties the queue and marks the line
    // yaz 1.
    QTest::newRow("Kaydet") << "Kaydet" << true << 0 << QList<bool>{} << qint64(0) << 1.0;
    // Beklet keeps the queue row and the line unprinted.
    QTest::newRow("Beklet") << "Beklet" << true << 0 << QList<bool>{false} << qint64(1) << 0.0;
}

void TestOrderEntryModel::exits()
{
    QFETCH(QString, exit);
    QFETCH(bool, autoPrint);
    QFETCH(int, sends);
    QFETCH(QList<bool>, payment);
    QFETCH(qint64, queueLeft);
    QFETCH(double, yaz);
    Entry e;
    Query(e.t.db(), QStringLiteral("UPDATE Q_Admin SET auto_print = :a")).bind(QStringLiteral("a"), autoPrint).exec();
    e.m.FormShow();
    e.m.groupClick(QStringLiteral("Izgaralar"));
    e.m.productClick(e.m.products.at(0));
    QCOMPARE(e.m.btnBtnEkleClick().outcome, AddOutcome::Added);
    // Something left the header off its lines; every exit settles it.
    e.t.exec(QStringLiteral("UPDATE Q_master_table SET total = 1, subtotal = 1 WHERE Masa = '1'"));
    // pnldeger is set to "x" to see which exits reset it.
    e.m.options.pnldeger = QStringLiteral("x");

    if (exit == QStringLiteral("Gönder"))
        e.m.btnGonderClick();
    else if (exit == QStringLiteral("Kaydet"))
        e.m.btnKaydetClick();
    else
        e.m.btnBekletClick();

    QCOMPARE(e.sends, sends);
    QCOMPARE(e.payment, payment);
    // Every exit calls sayfa once and clears the active waiter.
    QCOMPARE(e.maps, 1);
    QCOMPARE(e.t.f.s.ctx.aktif_garson, QString());
    QCOMPARE(e.t.count(QStringLiteral("Q_master_delete")), queueLeft);
    QCOMPARE(e.t.num(QStringLiteral("SELECT yaz FROM Q_master_detay")), yaz);
    // Whatever the exit, the header is recomputed from its one 260 line.
    QCOMPARE(e.t.headerTotal(), 260.0);
    QCOMPARE(e.t.headerSubtotal(), 260.0);
    if (exit != QStringLiteral("Beklet"))
        QCOMPARE(e.m.options.pnldeger, QStringLiteral("0"));
}

void TestOrderEntryModel::takeBackRefreshesTheQueue()
{
    Entry e;
    e.m.FormShow();
    e.m.groupClick(QStringLiteral("Izgaralar"));
    // A double click adds a line of 1 straight away.
    e.m.productDoubleClick(e.m.products.at(0));
    QCOMPARE(e.lines(), (Lines{{"Adana Kebap", 1.0}}));
    QCOMPARE(e.m.eklenenler.size(), 1);
    // Taking back through the model deletes the line, refreshes eklenenler and brings the table
    // total in the session context back to 0.
    QVERIFY(e.m.cxGrid1DBTableView1DblClick(e.m.eklenenler.first().QT_ID));
    QVERIFY(e.m.eklenenler.isEmpty());
    QCOMPARE(e.t.f.s.ctx.masahar.total, 0.0);
}

QTEST_GUILESS_MAIN(TestOrderEntryModel)
#include "tst_order_entry_model.moc"
