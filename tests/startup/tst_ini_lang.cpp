/*
 * Checks how language files rename the texts of a window's named components. buildWindow makes a
 * test window with Turkish texts, and snapshot reads every text it shows into a map. Each case
 * applies an INI text, either parsed by LangIni::parse and applied by ApplyLang or loaded from a
 * directory's lang.ini by applyLangFileTo. It then compares the snapshot with the one taken
 * before, plus only the changes the case names. Further cases cover file encodings, the loaded
 * file being dropped when a directory has none, the Custom.ini template from ExportLangTemplate
 * and its re-import, and the Caption/Hint/Text mapping behind HasStringProp, GetStringProp and
 * SetStringProp.
 */
#include "startup/ini_lang.h"
#include "support/test_data_dir.h"
#include "widgets/labeled_edit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace jux;

using Texts = QMap<QString, QString>;

namespace {

// Gives the path of a language fixture under the test data directory.
QString fixture(const QString &name)
{
    return testDataDir() + QStringLiteral("/startup/fixtures/lang/") + name;
}

// Returns an empty array when the file cannot be opened, so a missing file reads as empty text.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// True only when the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Creates a T owned by its parent and named for lookup. The tab pages are made with no parent, and
// addTab gives them one.
template<typename T>
T *named(QWidget *parent, const char *name)
{
    auto *o = new T(parent);
    o->setObjectName(QString::fromLatin1(name));
    return o;
}

// A window with one of every kind of component the language file reaches,
// some of them nested in a group box and on a tab page, built with its
// Turkish texts.
std::unique_ptr<QDialog> buildWindow()
{
    auto w = std::make_unique<QDialog>();
    // The object name deneme_frm is the section name and the key prefix the INI cases use.
    w->setObjectName(QStringLiteral("deneme_frm"));
    w->setWindowTitle(QStringLiteral("Deneme Penceresi"));

    auto *grp = named<QGroupBox>(w.get(), "grpAlt");
    grp->setTitle(QStringLiteral("Alt Bilgiler"));
    auto *btn = named<QPushButton>(grp, "btnKaydet");
    btn->setText(QStringLiteral("Kaydet"));
    btn->setToolTip(QStringLiteral("Kaydı saklar"));
    named<QLabel>(grp, "lblBaslik")->setText(QStringLiteral("Başlık"));

    // The text equals the object name, as does mmoNot's third line and the caption of ana_frm. The
    // exported template fixture fixes how such texts are written.
    named<QLabel>(w.get(), "lblAyni")->setText(QStringLiteral("lblAyni"));
    named<QLabel>(w.get(), "lblCokSatir")->setText(QStringLiteral("Satır 1\nSatır 2"));
    named<QLineEdit>(w.get(), "edtAd");
    auto *led = named<LabeledEdit>(w.get(), "ledTutar");
    led->EditLabel()->setText(QStringLiteral("Tutar"));
    led->setText(QStringLiteral("0,00"));

    // Four lines, indexed 0 to 3: "Birinci satır", an empty line, "mmoNot" and "sonraki satır".
    // Index 4 is already past the end.
    named<QPlainTextEdit>(w.get(), "mmoNot")->setPlainText(QStringLiteral("Birinci satır\n\nmmoNot\nsonraki satır"));
    named<QTextEdit>(w.get(), "mmoAciklama")->setPlainText(QStringLiteral("Açıklama 1\n  girintili satır  "));

    named<QComboBox>(w.get(), "cmbTur")->addItems({"Yemek", "İçecek", "Tatlı"});
    auto *arama = named<QComboBox>(w.get(), "cmbArama");
    // An editable combo with edit text and no items, so "cmbArama.count" in the snapshot is 0.
    arama->setEditable(true);
    arama->setEditText(QStringLiteral("serbest"));

    auto *grid = named<QTableWidget>(w.get(), "grdUrun");
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels({"Ürün", "Adet", "Fiyat"});

    auto *tabs = named<QTabWidget>(w.get(), "tabSayfa");
    tabs->addTab(named<QWidget>(nullptr, "tsGenel"), QStringLiteral("Genel"));
    auto *page = named<QWidget>(nullptr, "tsAyrinti");
    tabs->addTab(page, QStringLiteral("Ayrıntı"));
    named<QCheckBox>(page, "chkAktif")->setText(QStringLiteral("Etkin"));

    named<QListWidget>(w.get(), "lstMasa")->addItems({"Masa 1", "Masa 2"});

    // The valueList property marks this table as a value list. Its keys take strings[n] for the
    // key column and titleCaptions[n] for the titles, and not the items[n] a plain grid takes.
    auto *vle = named<QTableWidget>(w.get(), "vleAyar");
    vle->setProperty("valueList", true);
    vle->setRowCount(2);
    vle->setColumnCount(2);
    vle->setHorizontalHeaderLabels({"Anahtar", "Değer"});
    vle->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Yazıcı")));
    vle->setItem(0, 1, new QTableWidgetItem(QStringLiteral("LPT1")));
    vle->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Port")));
    vle->setItem(1, 1, new QTableWidgetItem(QStringLiteral("COM1")));

    named<QLabel>(w.get(), "outSomething")->setText(QStringLiteral("12,50"));
    // QAction's toolTip falls back to its text when none is set. Changing the caption therefore
    // also changes the ".hint" entry the snapshot reads.
    named<QAction>(w.get(), "actYazdir")->setText(QStringLiteral("Yazdır"));
    named<QAction>(w.get(), "actAyrac")->setText(QStringLiteral("-"));
    return w;
}

// A second window whose caption is its own name, and a data module: one
// window with a caption key of its own, one without, one without texts.
std::unique_ptr<QDialog> buildSecondWindow()
{
    auto w = std::make_unique<QDialog>();
    w->setObjectName(QStringLiteral("ana_frm"));
    w->setWindowTitle(QStringLiteral("ana_frm"));
    named<QPushButton>(w.get(), "btnTamam")->setText(QStringLiteral("Tamam"));
    return w;
}

// A data module is a plain QObject, not a widget, with one named child that has no text.
std::unique_ptr<QObject> buildDataModule()
{
    auto dm = std::make_unique<QObject>();
    dm->setObjectName(QStringLiteral("veri_dm"));
    (new QObject(dm.get()))->setObjectName(QStringLiteral("sorgu1"));
    return dm;
}

// Finds a named descendant of type T at any depth and asserts that it exists.
template<typename T>
T *part(QWidget *w, const char *name)
{
    T *o = w->findChild<T *>(QString::fromLatin1(name));
    Q_ASSERT(o);
    return o;
}

QString headerTexts(QTableWidget *t)
{
    QStringList s;
    for (int i = 0; i < t->columnCount(); ++i)
        s << (t->horizontalHeaderItem(i) ? t->horizontalHeaderItem(i)->text() : QStringLiteral("<none>"));
    return s.join(u'|');
}

QString columnTexts(QTableWidget *t, int column)
{
    QStringList s;
    for (int i = 0; i < t->rowCount(); ++i)
        s << (t->item(i, column) ? t->item(i, column)->text() : QStringLiteral("<none>"));
    return s.join(u'|');
}

// Every text the test window shows, read straight from the widgets, so a
// change anywhere (also where none was asked for) shows up as a difference.
Texts snapshot(QWidget *w)
{
    Texts t;
    t["window"] = w->windowTitle();
    t["grpAlt"] = part<QGroupBox>(w, "grpAlt")->title();
    for (const char *name : {"btnKaydet", "chkAktif"})
        t[name] = part<QAbstractButton>(w, name)->text();
    for (const char *name : {"lblBaslik", "lblAyni", "lblCokSatir", "outSomething"})
        t[name] = part<QLabel>(w, name)->text();
    t["edtAd"] = part<QLineEdit>(w, "edtAd")->text();
    t["ledTutar.label"] = part<LabeledEdit>(w, "ledTutar")->EditLabel()->text();
    t["ledTutar"] = part<LabeledEdit>(w, "ledTutar")->edit()->text();
    t["mmoNot"] = part<QPlainTextEdit>(w, "mmoNot")->toPlainText();
    t["mmoAciklama"] = part<QTextEdit>(w, "mmoAciklama")->toPlainText();
    auto *tur = part<QComboBox>(w, "cmbTur");
    QStringList items;
    for (int i = 0; i < tur->count(); ++i)
        items << tur->itemText(i);
    t["cmbTur.items"] = items.join(u'|');
    t["cmbTur.text"] = tur->currentText();
    t["cmbArama"] = part<QComboBox>(w, "cmbArama")->currentText();
    t["cmbArama.count"] = QString::number(part<QComboBox>(w, "cmbArama")->count());
    t["grdUrun.titles"] = headerTexts(part<QTableWidget>(w, "grdUrun"));
    auto *tabs = part<QTabWidget>(w, "tabSayfa");
    QStringList tabTexts;
    for (int i = 0; i < tabs->count(); ++i)
        tabTexts << tabs->tabText(i);
    t["tabSayfa"] = tabTexts.join(u'|');
    auto *list = part<QListWidget>(w, "lstMasa");
    QStringList listTexts;
    for (int i = 0; i < list->count(); ++i)
        listTexts << list->item(i)->text();
    t["lstMasa"] = listTexts.join(u'|');
    auto *vle = part<QTableWidget>(w, "vleAyar");
    t["vleAyar.rows"] = columnTexts(vle, 0);
    t["vleAyar.values"] = columnTexts(vle, 1);
    t["vleAyar.titles"] = headerTexts(vle);
    t["actYazdir"] = part<QAction>(w, "actYazdir")->text();
    t["actAyrac"] = part<QAction>(w, "actAyrac")->text();
    // Every named descendant adds its tool tip and status tip when they are not empty. A hint set
    // on any component, even one not listed above, then shows up as a new key.
    for (QObject *o : w->findChildren<QObject *>()) {
        if (o->objectName().isEmpty())
            continue;
        const QString tip = o->property("toolTip").toString();
        if (!tip.isEmpty())
            t[o->objectName() + ".hint"] = tip;
        const QString status = o->property("statusTip").toString();
        if (!status.isEmpty())
            t[o->objectName() + ".status"] = status;
    }
    return t;
}

// Overlays the expected changes on the earlier texts. A key that was missing before, such as
// "lblBaslik.hint", is added.
Texts withChanges(Texts texts, const Texts &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        texts[it.key()] = it.value();
    return texts;
}

// Puts the key lines under the test window's section header.
QByteArray section(const QByteArray &lines)
{
    return "[deneme_frm]\n" + lines;
}

} // namespace

class TestIniLang : public QObject
{
    Q_OBJECT

private slots:
    void applyChangesOnlyWhatTheFileNames_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<Texts>("changes");

        QTest::newRow("window caption") << section("deneme_frm.Caption=Test Window") << Texts{{"window", "Test Window"}};
        // An empty value leaves a text as it is, for captions as for combo items. A memo line is
        // the one exception, and the line is emptied.
        QTest::newRow("empty window caption") << section("deneme_frm.Caption=") << Texts{};
        QTest::newRow("group box caption") << section("deneme_frm.grpAlt.Caption=Details") << Texts{{"grpAlt", "Details"}};
        QTest::newRow("button in a group box") << section("deneme_frm.btnKaydet.Caption=Save") << Texts{{"btnKaydet", "Save"}};
        QTest::newRow("empty caption leaves the text") << section("deneme_frm.btnKaydet.Caption=") << Texts{};
        QTest::newRow("hint") << section("deneme_frm.btnKaydet.Hint=Keeps it") << Texts{{"btnKaydet.hint", "Keeps it"}};
        QTest::newRow("hint on a label")
            << section("deneme_frm.lblBaslik.Hint=Title") << Texts{{"lblBaslik.hint", "Title"}};
        QTest::newRow("check box on a tab page") << section("deneme_frm.chkAktif.Caption=Active") << Texts{{"chkAktif", "Active"}};
        // Setting an action's caption also changes its hint, through QAction's tool-tip fallback
        // to its text.
        QTest::newRow("action") << section("deneme_frm.actYazdir.Caption=Print")
                                << Texts{{"actYazdir", "Print"}, {"actYazdir.hint", "Print"}};
        // Hint on an action goes to its status tip, while on a widget it goes to the tool tip.
        QTest::newRow("action hint")
            << section("deneme_frm.actYazdir.Hint=Prints the bill") << Texts{{"actYazdir.status", "Prints the bill"}};
        QTest::newRow("edit text") << section("deneme_frm.edtAd.Text=John") << Texts{{"edtAd", "John"}};
        // Keys are checked against the kind of component: Caption on a line edit, Text on a label
        // and EditLabel.Caption on a plain edit change nothing.
        QTest::newRow("caption key on an edit") << section("deneme_frm.edtAd.Caption=X") << Texts{};
        QTest::newRow("text key on a label") << section("deneme_frm.lblBaslik.Text=X") << Texts{};
        QTest::newRow("labelled edit label")
            << section("deneme_frm.ledTutar.EditLabel.Caption=Amount") << Texts{{"ledTutar.label", "Amount"}};
        QTest::newRow("labelled edit text") << section("deneme_frm.ledTutar.Text=1.00") << Texts{{"ledTutar", "1.00"}};
        QTest::newRow("edit label on a plain edit") << section("deneme_frm.edtAd.EditLabel.Caption=X") << Texts{};
        // The labelled edit's inner label cannot be named on its own, only through
        // ledTutar.EditLabel.
        QTest::newRow("labelled edit's label is not a component") << section("deneme_frm.EditLabel.Caption=X") << Texts{};
        QTest::newRow("memo line")
            << section("deneme_frm.mmoNot.lines[3]=next line")
            << Texts{{"mmoNot", "Birinci satır\n\nmmoNot\nnext line"}};
        QTest::newRow("memo line with an empty value is emptied")
            << section("deneme_frm.mmoNot.Lines[0]=") << Texts{{"mmoNot", "\n\nmmoNot\nsonraki satır"}};
        // The value fsdef leaves the memo line as it was.
        QTest::newRow("memo line fsdef keeps the line") << section("deneme_frm.mmoNot.lines[0]=fsdef") << Texts{};
        QTest::newRow("memo line beyond the count") << section("deneme_frm.mmoNot.lines[4]=X") << Texts{};
        QTest::newRow("rich memo line")
            << section("deneme_frm.mmoAciklama.Lines[1]=Note 2") << Texts{{"mmoAciklama", "Açıklama 1\nNote 2"}};
        QTest::newRow("combo item") << section("deneme_frm.cmbTur.items[1]=Drink") << Texts{{"cmbTur.items", "Yemek|Drink|Tatlı"}};
        QTest::newRow("combo item with an empty value") << section("deneme_frm.cmbTur.items[1]=") << Texts{};
        QTest::newRow("combo item beyond the count") << section("deneme_frm.cmbTur.items[5]=X") << Texts{};
        QTest::newRow("combo text chooses an item") << section("deneme_frm.cmbTur.Text=Tatlı") << Texts{{"cmbTur.text", "Tatlı"}};
        QTest::newRow("editable combo text") << section("deneme_frm.cmbArama.Text=free") << Texts{{"cmbArama", "free"}};
        // An editable combo with no items gains none from an items key.
        QTest::newRow("editable combo gets no item") << section("deneme_frm.cmbArama.Items[0]=X") << Texts{};
        QTest::newRow("grid column title") << section("deneme_frm.grdUrun.Items[1]=Qty") << Texts{{"grdUrun.titles", "Ürün|Qty|Fiyat"}};
        QTest::newRow("grid column beyond the count") << section("deneme_frm.grdUrun.items[3]=X") << Texts{};
        QTest::newRow("tab") << section("deneme_frm.tabSayfa.items[1]=Details") << Texts{{"tabSayfa", "Genel|Details"}};
        // QTabWidget's own tab bar child has an object name, but the language file cannot reach it
        // as a component.
        QTest::newRow("tab widget's own tab bar is not a component")
            << section("deneme_frm.qt_tabwidget_tabbar.items[0]=X") << Texts{};
        QTest::newRow("list box item") << section("deneme_frm.lstMasa.items[0]=Table 1") << Texts{{"lstMasa", "Table 1|Masa 2"}};
        QTest::newRow("list box item beyond the count") << section("deneme_frm.lstMasa.items[2]=X") << Texts{};
        QTest::newRow("value list row") << section("deneme_frm.vleAyar.strings[1]=Port name")
                                        << Texts{{"vleAyar.rows", "Yazıcı|Port name"}};
        QTest::newRow("value list title")
            << section("deneme_frm.vleAyar.titleCaptions[1]=Value") << Texts{{"vleAyar.titles", "Anahtar|Value"}};
        // On a value list an items key changes nothing, even though it would rename a grid column.
        QTest::newRow("value list is not a grid") << section("deneme_frm.vleAyar.items[0]=X") << Texts{};
        QTest::newRow("out component is applied")
            << section("deneme_frm.outSomething.Caption=X") << Texts{{"outSomething", "X"}};
        // Section names, window prefixes and property names all match in any case, and index keys
        // such as ITEMS[1] and LINES[3] do too.
        QTest::newRow("section and keys in another case")
            << QByteArray("[DENEME_FRM]\n"
                          "DENEME_FRM.BTNKAYDET.CAPTION=Save\n"
                          "Deneme_Frm.cmbTur.ITEMS[1]=Drink\n"
                          "deneme_frm.mmoNot.LINES[3]=x\n"
                          "DENEME_FRM.caption=Test")
            << Texts{{"btnKaydet", "Save"}, {"cmbTur.items", "Yemek|Drink|Tatlı"}, {"mmoNot", "Birinci satır\n\nmmoNot\nx"},
                     {"window", "Test"}};
        // When a key appears twice, even in different case, only its first value is applied.
        QTest::newRow("first of two equal keys counts")
            << section("deneme_frm.btnKaydet.Caption=Save\ndeneme_frm.btnKaydet.caption=Store")
            << Texts{{"btnKaydet", "Save"}};
        // CR-LF line ends and blanks around the section header and the key are stripped.
        QTest::newRow("windows line ends and blanks around the key")
            << QByteArray("  [deneme_frm]  \r\n  deneme_frm.btnKaydet.Caption=Save\r\n") << Texts{{"btnKaydet", "Save"}};
        QTest::newRow("comment line") << section("; deneme_frm.btnKaydet.Caption=X") << Texts{};
        // A key applies only in its window's own section and only with that window's name as
        // prefix. The next cases show that a key before any section, or one without the prefix, is
        // ignored.
        QTest::newRow("key of another window in this section") << section("ana_frm.btnKaydet.Caption=X") << Texts{};
        QTest::newRow("this window's key in another section")
            << QByteArray("[ana_frm]\ndeneme_frm.btnKaydet.Caption=X") << Texts{};
        QTest::newRow("key before any section") << QByteArray("deneme_frm.btnKaydet.Caption=X") << Texts{};
        QTest::newRow("key without the window's name") << section("btnKaydet.Caption=X") << Texts{};
        QTest::newRow("unknown component") << section("deneme_frm.yok.Caption=X") << Texts{};
    }

    void applyChangesOnlyWhatTheFileNames()
    {
        QFETCH(QByteArray, ini);
        QFETCH(Texts, changes);
        auto w = buildWindow();
        const Texts before = snapshot(w.get());
        ApplyLang({w.get()}, LangIni::parse(ini));
        // Comparing whole snapshots means any text that changed without being asked for fails the
        // case.
        QCOMPARE(snapshot(w.get()), withChanges(before, changes));
    }

    void fileEncodings_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("UTF-8") << "utf8.ini";
        QTest::newRow("UTF-8 with a byte-order mark") << "utf8_bom.ini";
        QTest::newRow("Windows-1254") << "windows1254.ini";
    }

    void fileEncodings()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        // Each encoding fixture is copied under the name lang.ini, which is the file
        // applyLangFileTo reads from the directory.
        QVERIFY(QFile::copy(fixture(file), dir.filePath(QStringLiteral("lang.ini"))));
        auto w = buildWindow();
        const Texts before = snapshot(w.get());
        applyLangFileTo(w.get(), dir.path());
        // After a successful load, LangIniFile() gives the file that was loaded.
        QVERIFY(LangIniFile());
        // All three encodings must decode to the same Turkish letters, curly quotes and euro sign.
        QCOMPARE(snapshot(w.get()), withChanges(before, {{"btnKaydet", "Kaydı Güncelle İĞÜŞÖÇ ığüşöç"},
                                                         {"lblBaslik", "“Başlık” €5"}}));
    }

    void withoutLangFileNothingChanges()
    {
        QTemporaryDir withFile;
        QVERIFY(QFile::copy(fixture(QStringLiteral("utf8.ini")), withFile.filePath(QStringLiteral("lang.ini"))));
        auto first = buildWindow();
        applyLangFileTo(first.get(), withFile.path());
        QVERIFY(LangIniFile());

        QTemporaryDir empty;
        // A directory without lang.ini loads nothing.
        QCOMPARE(LoadLangFile(empty.path(), QStringLiteral("lang.ini")), nullptr);
        auto w = buildWindow();
        const Texts before = snapshot(w.get());
        applyLangFileTo(w.get(), empty.path());
        // The next window's creation replaces the copy the last one loaded.
        QCOMPARE(LangIniFile(), nullptr);
        QCOMPARE(snapshot(w.get()), before);
    }

    void exportWritesTheTemplate()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Custom.ini"));
        // A Custom.ini with an old section already exists; the fixture decides what of it the
        // export leaves.
        QVERIFY(writeFile(path, "[old]\r\nold.key=left from before\r\n"));
        auto w = buildWindow();
        auto second = buildSecondWindow();
        auto dm = buildDataModule();
        // Exports a window, a data module and the second window, in that order, into the
        // directory's Custom.ini.
        QVERIFY(ExportLangTemplate(dir.path(), {w.get(), dm.get(), second.get()}));

        // Both texts drop CR before comparing, so line ends do not matter. The check that follows
        // makes sure a missing fixture, which reads as empty, cannot match an empty output.
        const QString written = QString::fromUtf8(readAll(path)).remove(u'\r');
        const QString expected = QString::fromUtf8(readAll(fixture(QStringLiteral("Custom.ini")))).remove(u'\r');
        QVERIFY(!expected.isEmpty());
        QCOMPARE(written, expected);
    }

    // The template, used as a language file, carries a window's texts to
    // another copy of it, and changes nothing on the window it came from.
    void exportedTemplateReimports()
    {
        auto source = buildWindow();
        source->setWindowTitle(QStringLiteral("Test Window"));
        part<QGroupBox>(source.get(), "grpAlt")->setTitle(QStringLiteral("Details"));
        part<QPushButton>(source.get(), "btnKaydet")->setText(QStringLiteral("Save"));
        part<QPushButton>(source.get(), "btnKaydet")->setToolTip(QStringLiteral("Keeps it"));
        part<QLabel>(source.get(), "lblBaslik")->setToolTip(QStringLiteral("Title"));
        part<QLineEdit>(source.get(), "edtAd")->setText(QStringLiteral("John"));
        part<LabeledEdit>(source.get(), "ledTutar")->EditLabel()->setText(QStringLiteral("Amount"));
        part<LabeledEdit>(source.get(), "ledTutar")->setText(QStringLiteral("1.00"));
        part<QPlainTextEdit>(source.get(), "mmoNot")->setPlainText(QStringLiteral("First line\n\nmmoNot\nsonraki satır"));
        part<QTextEdit>(source.get(), "mmoAciklama")->setPlainText(QStringLiteral("Note 1\n  indented  "));
        auto *tur = part<QComboBox>(source.get(), "cmbTur");
        tur->setItemText(0, QStringLiteral("Food"));
        tur->setItemText(1, QStringLiteral("Drink"));
        part<QComboBox>(source.get(), "cmbArama")->setEditText(QStringLiteral("free"));
        part<QTableWidget>(source.get(), "grdUrun")->setHorizontalHeaderLabels({"Product", "Qty", "Price"});
        part<QTabWidget>(source.get(), "tabSayfa")->setTabText(1, QStringLiteral("Details"));
        part<QCheckBox>(source.get(), "chkAktif")->setText(QStringLiteral("Active"));
        part<QListWidget>(source.get(), "lstMasa")->item(1)->setText(QStringLiteral("Table 2"));
        auto *vle = part<QTableWidget>(source.get(), "vleAyar");
        vle->item(0, 0)->setText(QStringLiteral("Printer"));
        vle->setHorizontalHeaderLabels({"Key", "Value"});
        part<QAction>(source.get(), "actYazdir")->setText(QStringLiteral("Print"));
        part<QAction>(source.get(), "actYazdir")->setStatusTip(QStringLiteral("Prints the bill"));
        // Every text the snapshot reads has been changed from the Turkish build. The exception is
        // mmoNot's last line, and some other lines and rows are left as well.
        const Texts sourceTexts = snapshot(source.get());

        QTemporaryDir dir;
        QVERIFY(ExportLangTemplate(dir.path(), {source.get()}));
        // The template is used as the language file by copying it under the name lang.ini.
        QVERIFY(QFile::copy(dir.filePath(QStringLiteral("Custom.ini")), dir.filePath(QStringLiteral("lang.ini"))));

        // Applying the window's own template back to it must change nothing.
        applyLangFileTo(source.get(), dir.path());
        QCOMPARE(snapshot(source.get()), sourceTexts);

        // A fresh window with the Turkish texts must end up with exactly the source's texts.
        auto copy = buildWindow();
        applyLangFileTo(copy.get(), dir.path());
        QCOMPARE(snapshot(copy.get()), sourceTexts);
    }

    void stringProps_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("property");
        QTest::addColumn<bool>("has");
        QTest::addColumn<QString>("value");
        // An empty component name means the window itself, and its Caption maps to the window
        // title.
        QTest::newRow("window caption is its title") << "" << "Caption" << true << "Deneme Penceresi";
        QTest::newRow("button caption, any case") << "btnKaydet" << "caption" << true << "Kaydet";
        QTest::newRow("group box caption is its title") << "grpAlt" << "Caption" << true << "Alt Bilgiler";
        QTest::newRow("hint is the tool tip") << "btnKaydet" << "Hint" << true << "Kaydı saklar";
        QTest::newRow("a button has no text") << "btnKaydet" << "Text" << false << "";
        QTest::newRow("labelled edit text") << "ledTutar" << "Text" << true << "0,00";
        QTest::newRow("combo box text") << "cmbArama" << "TEXT" << true << "serbest";
        QTest::newRow("an edit has no caption") << "edtAd" << "Caption" << false << "";
        QTest::newRow("a memo has no text") << "mmoNot" << "Text" << false << "";
        // Besides Caption, Hint and Text, any string Qt property can be named in any case. A
        // non-string property such as checkable does not count.
        QTest::newRow("Qt property by name") << "lblBaslik" << "objectname" << true << "lblBaslik";
        QTest::newRow("not a text property") << "btnKaydet" << "checkable" << false << "";
        QTest::newRow("no such property") << "btnKaydet" << "Foo" << false << "";
    }

    void stringProps()
    {
        QFETCH(QString, component);
        QFETCH(QString, property);
        QFETCH(bool, has);
        QFETCH(QString, value);
        auto w = buildWindow();
        // The lookup by name searches all descendants, so components inside the group box or on a
        // tab page are found.
        QObject *o = component.isEmpty() ? w.get() : w->findChild<QObject *>(component);
        QVERIFY(o);
        QCOMPARE(HasStringProp(o, property), has);
        QCOMPARE(GetStringProp(o, property), value);

        // Setting follows the same mapping; an empty value changes nothing.
        SetStringProp(o, property, QString());
        QCOMPARE(GetStringProp(o, property), value);
        SetStringProp(o, property, QStringLiteral("new"));
        // When the property is not there, GetStringProp still returns an empty string after the
        // set.
        QCOMPARE(GetStringProp(o, property), has ? QStringLiteral("new") : QString());
    }

    void unnamedComponentHasNoProperties()
    {
        // The button has no object name.
        QWidget window;
        auto *unnamed = new QPushButton(QStringLiteral("Tamam"), &window);
        QVERIFY(!HasStringProp(unnamed, QStringLiteral("Caption")));
        // HasStringProp needs a named component, while GetStringProp still reads the caption of an
        // unnamed one.
        QCOMPARE(GetStringProp(unnamed, QStringLiteral("Caption")), QStringLiteral("Tamam"));
    }
};

QTEST_MAIN(TestIniLang)
#include "tst_ini_lang.moc"
