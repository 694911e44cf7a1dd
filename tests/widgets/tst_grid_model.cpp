// A grid's columns over rows that name their fields: what each cell shows
// in the Turkish forms, and the form a typed value reaches the rows in.
#include "widgets/grid_column.h"
#include "widgets/grid_lookup.h"
#include "widgets/grid_model.h"
#include "startup/lang_ini.h"
#include "startup/ini_lang.h"
#include "widgets/data_grid.h"
#include "rows_in_memory.h"

#include <QtTest>

using namespace jux;
using jux::test::rowsInMemory;

namespace {

// Asks the model for a cell's display text the way a view would, through index() and DisplayRole;
// a cell with no display value comes back as an empty string, since toString() of an invalid
// QVariant is empty.
QString shown(const GridModel &m, int row, int column)
{
    return m.data(m.index(row, column), Qt::DisplayRole).toString();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table of rows for the
// slot of the same name, which reads each row's values with QFETCH by column name and type.
class TestGridModel : public QObject
{
    Q_OBJECT

private slots:
    // A stored value as a cell shows it.
    void cellTexts_data()
    {
        // QTest::addColumn needs GridColumn to be known to Qt's meta-type system. The names and
        // types here must match the QFETCH lines in cellTexts.
        QTest::addColumn<GridColumn>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // This number column has no format of its own, and the rows below show its default:
        // thousands grouped by a point, a comma before exactly two decimals. So 1234.5 shows as
        // "1.234,50" and -0.5 as "-0,50".
        const GridColumn money = GridColumn::number("t", "T");
        QTest::newRow("amount") << money << QVariant(1234.5) << "1.234,50";
        QTest::newRow("negative amount") << money << QVariant(-0.5) << "-0,50";
        // A stored text holding a decimal point is read as a number and shown in the column's
        // format, so "12.25" appears as "12,25".
        QTest::newRow("amount as text") << money << QVariant(QStringLiteral("12.25")) << "12,25";
        // The format "0" drops both the grouping and the decimals, so 1042 shows as "1042" with no
        // thousands point.
        QTest::newRow("whole number") << GridColumn::number("t", "T", "0") << QVariant(qint64(1042)) << "1042";
        // "#,##0.##" allows at most two decimals; the test expects 38.125 to round up to "38,13".
        QTest::newRow("rate") << GridColumn::number("t", "T", "#,##0.##") << QVariant(38.125) << "38,13";
        // An empty value shows nothing rather than "0,00".
        QTest::newRow("empty") << money << QVariant() << "";
        // A date stored as "yyyy-MM-dd hh:mm:ss" text shows as day.month.year, and its time part
        // is dropped.
        QTest::newRow("date as text") << GridColumn::date("d", "D") << QVariant(QStringLiteral("2026-12-09 00:00:00"))
                                      << "09.12.2026";
        // A QDateTime late in the day still shows only its own date, 02.01.2026.
        QTest::newRow("date and time") << GridColumn::date("d", "D")
                                       << QVariant(QDateTime(QDate(2026, 1, 2), QTime(23, 59))) << "02.01.2026";
        QTest::newRow("time") << GridColumn::time("s", "S") << QVariant(QTime(7, 5, 3)) << "07:05:03";
        QTest::newRow("time as text") << GridColumn::time("s", "S") << QVariant(QStringLiteral("21:30:05"))
                                      << "21:30:05";
        // A flag cell shows no text even when set; its tick goes through CheckStateRole instead
        // (see tickBoxStoresOneAndZero).
        QTest::newRow("flag") << GridColumn::flag("f", "F") << QVariant(1) << "";
        QTest::newRow("password") << GridColumn::password("p", "P") << QVariant(QStringLiteral("1111"))
                                  << "\u25CF\u25CF\u25CF\u25CF";
        // A column with fixed choices shows the stored choice unchanged.
        QTest::newRow("lookup")
            << GridColumn::text("b", "B").choices(GridLookup::fixed({QStringLiteral("A"), QStringLiteral("B")}))
            << QVariant(QStringLiteral("B")) << "B";
        QTest::newRow("text") << GridColumn::text("x", "X") << QVariant(QStringLiteral("Şöför İçin")) << "Şöför İçin";
    }
    // Calls gridText directly, with no model, so only the column's formatting is under test.
    void cellTexts()
    {
        QFETCH(GridColumn, column);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(gridText(column, value), text);
    }

    // Numbers typed into a column go through the number checker with the
    // column's range: by default an amount, never below 0; a column of
    // balances takes either sign; a column of whole numbers only whole ones.
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("balance");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        // Both a comma and a point are taken as the decimal separator.
        QTest::newRow("comma") << "12,5" << false << false << true << 12.5;
        QTest::newRow("keypad point") << "12.5" << false << false << true << 12.5;
        QTest::newRow("blanks") << " 7 " << false << false << true << 7.0;
        // Input with a grouping point and a decimal comma is refused, even though the same text is
        // what an amount cell displays.
        QTest::newRow("thousands and comma") << "1.234,50" << false << false << false << 0.0;
        QTest::newRow("negative amount") << "-3,25" << false << false << false << 0.0;
        QTest::newRow("negative balance") << "-3,25" << true << false << true << -3.25;
        QTest::newRow("two points") << "1.2.3" << false << false << false << 0.0;
        QTest::newRow("letters") << "on iki" << false << false << false << 0.0;
        // Infinity, NaN, an exponent and a 16-digit number are refused even in a balance column,
        // where the range is widest.
        QTest::newRow("inf") << "inf" << true << false << false << 0.0;
        QTest::newRow("nan") << "nan" << true << false << false << 0.0;
        QTest::newRow("exponent") << "1e308" << true << false << false << 0.0;
        QTest::newRow("16 digits") << "1234567890123456" << true << false << false << 0.0;
        QTest::newRow("whole") << "4" << false << true << true << 4.0;
        // When whole is set, a fraction is refused rather than rounded.
        QTest::newRow("fraction in whole") << "2,5" << false << true << false << 0.0;
    }
    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(bool, balance);
        QFETCH(bool, whole);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // A fresh column for each row. Only balance rows widen its range with signedAmounts(), so
        // every other row keeps the default range, which refuses "-3,25".
        GridColumn c = GridColumn::number("tutar", "Tutar");
        if (balance)
            c.within(signedAmounts());
        const TypedNumber n = typedGridNumber(c, typed, whole);
        QCOMPARE(n.ok(), ok);
        // The refusal text must be empty exactly when the number is accepted.
        QCOMPARE(n.refusal().isEmpty(), ok);
        // The value is compared only on success, so the 0.0 in refused rows is never checked.
        if (ok)
            QCOMPARE(n.value(), value);
    }

    // Flags of older rows written as texts read ticked too.
    void flagsRead()
    {
        // Both the int 1 and the texts "True" and "1" count as ticked; 0, an empty value and
        // "False" do not.
        QVERIFY(gridFlag(1));
        QVERIFY(gridFlag(QStringLiteral("True")));
        QVERIFY(gridFlag(QStringLiteral("1")));
        QVERIFY(!gridFlag(0));
        QVERIFY(!gridFlag(QVariant()));
        QVERIFY(!gridFlag(QStringLiteral("False")));
    }

    // The columns pick their fields by name, in their own order, whatever
    // the rows' order and the fields' case; a field the rows lack stays empty.
    void columnsPickFieldsByName()
    {
        GridModel m;
        // "TUTAR" matches the source field "tutar", so field names are matched regardless of case.
        // "yok" names no field at all.
        m.setColumns({GridColumn::number("TUTAR", "Tutar"), GridColumn::text("islem", "Ödeme Tipi"),
                      GridColumn::text("yok", "Yok")});
        // The source lists its fields in a different order and has "adisyon", which no column
        // shows.
        m.setSourceModel(rowsInMemory({"islem", "tutar", "adisyon"}, {{"NAKIT", 10.0, 1}, {"KREDI KARTI", 2.5, 2}}, &m));
        // The column count comes from setColumns. The column with no matching field still counts.
        QCOMPARE(m.columnCount(), 3);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(shown(m, 0, 0), QStringLiteral("10,00"));
        QCOMPARE(shown(m, 1, 1), QStringLiteral("KREDI KARTI"));
        // The column with no field shows an empty string.
        QCOMPARE(shown(m, 1, 2), QString());
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ödeme Tipi"));
        // sourceValue reads any field of the source by name, also regardless of case, including
        // fields that have no column.
        QCOMPARE(m.sourceValue(1, QStringLiteral("ADISYON")).toInt(), 2);
        // Number columns align their text right and centre it vertically.
        QCOMPARE(m.data(m.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    // The language file replaces a grid's column captions by position.
    void captionsFromTheLanguageFile()
    {
        QWidget window;
        // The window's object name is both the ini section and the first part of each key.
        window.setObjectName(QStringLiteral("kapaliadisyon_frm"));
        auto *grid = new DataGrid(QStringLiteral("Genel"), &window);
        grid->setColumns({GridColumn::date("tarih", "Tarih"), GridColumn::text("saat", "Saat")});
        LangIni ini;
        // In "Genel.Items[1]", Genel is the grid's name and the index is zero-based, so this key
        // renames the second column.
        ini.setValue(QStringLiteral("kapaliadisyon_frm"), QStringLiteral("kapaliadisyon_frm.Genel.Items[1]"),
                     QStringLiteral("Time"));
        ApplyLang({&window}, ini);
        // Column 0 keeps its own caption because the ini has no Items[0] key.
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tarih"));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Time"));
        // The new caption is written into the column itself, not only into the header.
        QCOMPARE(grid->columns().at(1).caption, QStringLiteral("Time"));
    }

    // What a cell takes in, it hands on in the form the rows store.
    void typedValuesStored_data()
    {
        QTest::addColumn<GridColumn>("column");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<QVariant>("stored");
        // editing() lets the column take input. limit(5) cuts a longer text to its first five
        // characters.
        QTest::newRow("text cut to its limit") << GridColumn::text("a", "A").editing().limit(5)
                                               << QVariant(QStringLiteral("ABCDEFGH")) << QVariant(QStringLiteral("ABCDE"));
        // A NUL character is dropped from the text; the input is not refused.
        QTest::newRow("NUL removed") << GridColumn::text("a", "A").editing()
                                     << QVariant(QStringLiteral("A") + QChar(0) + QStringLiteral("B"))
                                     << QVariant(QStringLiteral("AB"));
        QTest::newRow("number typed with a comma") << GridColumn::number("n", "N").editing()
                                                   << QVariant(QStringLiteral("12,5")) << QVariant(12.5);
        // Input of only blanks is stored as an empty QVariant, not as 0, and is not refused.
        QTest::newRow("cleared number is empty") << GridColumn::number("n", "N").editing()
                                                 << QVariant(QStringLiteral(" ")) << QVariant();
        // Dates are stored as "yyyy-MM-dd" text, whether given as a QDate or typed day first:
        // "09.01.2027" becomes "2027-01-09".
        QTest::newRow("date") << GridColumn::date("d", "D").editing() << QVariant(QDate(2026, 12, 12))
                              << QVariant(QStringLiteral("2026-12-12"));
        QTest::newRow("date typed") << GridColumn::date("d", "D").editing() << QVariant(QStringLiteral("09.01.2027"))
                                    << QVariant(QStringLiteral("2027-01-09"));
        QTest::newRow("time") << GridColumn::time("s", "S").editing() << QVariant(QTime(9, 5, 0))
                              << QVariant(QStringLiteral("09:05:00"));
        // Flags are stored as the ints 1 and 0; the text "False" becomes 0.
        QTest::newRow("flag") << GridColumn::flag("f", "F").editing() << QVariant(true) << QVariant(1);
        QTest::newRow("flag cleared") << GridColumn::flag("f", "F").editing() << QVariant(QStringLiteral("False"))
                                      << QVariant(0);
    }
    // A number the checker refuses is told through refused() and never
    // reaches the writer.
    void refusedNumberNotWritten()
    {
        GridModel m;
        m.setColumns({GridColumn::number("n", "N").editing()});
        m.setSourceModel(rowsInMemory({"n"}, {{QVariant(3.0)}}, &m));
        bool written = false;
        // The assignment both sets the flag and returns true, so any call to the writer would show
        // up in written.
        m.setWriter([&](int, const QString &, const QVariant &) { return written = true; });
        QSignalSpy refused(&m, &GridModel::refused);
        // Refused inputs: a text with a unit after the number, the text "inf", an infinite double,
        // and a negative double that the default range forbids.
        for (const QVariant &typed : {QVariant(QStringLiteral("12,5 TL")), QVariant(QStringLiteral("inf")),
                                      QVariant(qInf()), QVariant(-2.0)})
            QVERIFY(!m.setData(m.index(0, 0), typed));
        QVERIFY(!written);
        // The model emits refused once for each refused value.
        QCOMPARE(refused.count(), 4);
        // The message is a fixed prefix followed by the text exactly as it was typed.
        QCOMPARE(refused.first().first().toString(), QStringLiteral("Girilen Değer Sayı Değil: 12,5 TL"));
    }

    void typedValuesStored()
    {
        QFETCH(GridColumn, column);
        QFETCH(QVariant, typed);
        QFETCH(QVariant, stored);
        GridModel m;
        // A marker value, so that a writer that is never called fails the comparison even when the
        // expected stored value is empty.
        QVariant written = QStringLiteral("nothing written");
        m.setColumns({column});
        // One empty row whose only field is the column's own.
        m.setSourceModel(rowsInMemory({column.field}, {{QVariant()}}, &m));
        int writtenRow = -1;
        QString writtenField;
        // The writer receives the source row, the field name and the converted value. Returning
        // true counts as saved.
        m.setWriter([&](int row, const QString &field, const QVariant &value) {
            writtenRow = row;
            writtenField = field;
            written = value;
            return true;
        });
        // The written signal must fire exactly once for a save that succeeds.
        QSignalSpy saved(&m, &GridModel::written);
        QVERIFY(m.setData(m.index(0, 0), typed));
        QCOMPARE(written, stored);
        QCOMPARE(writtenRow, 0);
        QCOMPARE(writtenField, column.field);
        QCOMPARE(saved.count(), 1);
    }

    // A tick box stores 1 and 0.
    void tickBoxStoresOneAndZero()
    {
        GridModel m;
        QList<QVariant> written;
        m.setColumns({GridColumn::flag("aktif", "Aktif").editing()});
        m.setSourceModel(rowsInMemory({"aktif"}, {{0}}, &m));
        m.setWriter([&](int, const QString &, const QVariant &v) {
            written << v;
            return true;
        });
        // A flag cell is checkable but not editable, so it changes through CheckStateRole and
        // never through an editor.
        QVERIFY(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
        // The stored 0 reads back as Unchecked.
        QCOMPARE(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(m.setData(m.index(0, 0), int(Qt::Checked), Qt::CheckStateRole));
        QVERIFY(m.setData(m.index(0, 0), int(Qt::Unchecked), Qt::CheckStateRole));
        // Checked is written as 1 and Unchecked as 0, in the order of the calls.
        QCOMPARE(written, (QList<QVariant>{1, 0}));
    }

    // Only listed columns take input, and nothing does in a grid that only
    // shows; a writer that does not save leaves the rows unread.
    void whatTakesInput()
    {
        GridModel m;
        m.setColumns({GridColumn::text("a", "A"), GridColumn::text("b", "B").editing()});
        m.setSourceModel(rowsInMemory({"a", "b"}, {{"x", "y"}}, &m));
        // Over rows that only show, without a writer, nothing is editable.
        QVERIFY(!(m.flags(m.index(0, 1)) & Qt::ItemIsEditable));
        // refuse decides, at the time of each call, whether the writer reports a save.
        bool refuse = false;
        m.setWriter([&](int, const QString &, const QVariant &) { return !refuse; });
        // Column a lacks editing(), so it stays non-editable even once a writer is set.
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
        QVERIFY(!m.setData(m.index(0, 0), QStringLiteral("z")));
        QSignalSpy saved(&m, &GridModel::written);
        refuse = true;
        // When the writer reports no save, setData returns false and the written signal is not
        // emitted.
        QVERIFY(!m.setData(m.index(0, 1), QStringLiteral("z")));
        QCOMPARE(saved.count(), 0);
        // setReadOnly overrides editing() on every column.
        m.setReadOnly(true);
        QVERIFY(!(m.flags(m.index(0, 1)) & Qt::ItemIsEditable));
    }

    // The new-row line stands first under its caption, ahead of the rows;
    // over rows that cannot grow it takes nothing.
    void newRowLine()
    {
        GridModel m;
        m.setColumns({GridColumn::text("kisa", "Döviz Adı").editing(), GridColumn::flag("f", "F").editing()});
        m.setSourceModel(rowsInMemory({"kisa", "f"}, {{"EUR", 0}}, &m));
        // The caption appears in the first column of an extra row 0.
        m.setNewRowLine(QStringLiteral("Ekle"));
        QCOMPARE(m.rowCount(), 2);
        QVERIFY(m.isNewRowLine(0));
        QCOMPARE(shown(m, 0, 0), QStringLiteral("Ekle"));
        QCOMPARE(shown(m, 1, 0), QStringLiteral("EUR"));
        // With the line shown, sourceRow maps view row 1 to source row 0, one less than the view
        // row.
        QCOMPARE(m.sourceRow(1), 0);
        QCOMPARE(m.headerData(0, Qt::Vertical).toString(), QStringLiteral("*"));
        QVERIFY(m.data(m.index(0, 0), GridModel::NewRowLineRole).toBool());
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));
        // setData on the line returns false, so typing there adds no row.
        QVERIFY(!m.setData(m.index(0, 0), QStringLiteral("USD")));
    }
};

QTEST_MAIN(TestGridModel)
#include "tst_grid_model.moc"
