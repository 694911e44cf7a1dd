// Every kind of field filled by touch alone through the one shared touch
// entry: a date by the calendar, a time by the time pad, text by the touch
// keyboard, a number or a code by the number pad, each writing what was
// chosen; the piece opens beside the field on the screen, never over it,
// and a person with a keyboard types on as before.
#include "backoffice/reports/report_range_fields.h"
#include "widgets/task_dialog_window.h"
#include "widgets/touch_entry.h"
#include "support/kiosk_screen.h"

#include <QDateEdit>
#include <QDialog>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace jux;

namespace {

// A window with one field of each kind, placed low on the screen so that
// the pieces must also open above a field.
struct Form
{
    QDialog window;
    QDateEdit *date = reportDateField(&window, "tarih");
    QTimeEdit *time = new QTimeEdit(&window);
    QLineEdit *text = new QLineEdit(&window);
    QPlainTextEdit *notes = new QPlainTextEdit(&window);
    QLineEdit *amount = new QLineEdit(&window);
    QLineEdit *code = new QLineEdit(&window);
    QSpinBox *count = new QSpinBox(&window);
    QLineEdit *typedDate = new QLineEdit(&window);
    QLineEdit *price = new QLineEdit(&window);

    Form()
    {
        window.setObjectName(QStringLiteral("form"));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        amount->setValidator(new QDoubleValidator(&window));
        code->setEchoMode(QLineEdit::Password);
        count->setRange(0, 500);
        setTouchKind(typedDate, TouchKind::Date);
        // As a grid's number cell has it.
        price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        auto *all = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{date, time, text, notes, amount, code, count, typedDate, price})
            all->addWidget(w);
        window.setGeometry(100, 60, 500, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    ~Form() { TouchEntry::instance()->close(); }
};

// A touch on a field: a press and a release on it.
void touch(QWidget *field)
{
    QWidget *target = field;
    if (auto *box = qobject_cast<QAbstractSpinBox *>(field))
        target = box->findChild<QLineEdit *>();
    if (auto *text = qobject_cast<QPlainTextEdit *>(field))
        target = text->viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(10, target->height() / 2));
}

QRect globalRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The piece is open for `field`, on the screen, clear of the field.
void checkOpenFor(QWidget *field)
{
    TouchEntry *entry = TouchEntry::instance();
    QVERIFY(entry->panel());
    QVERIFY(entry->panel()->isVisible());
    QCOMPARE(entry->field(), field);
    const QRect panel = entry->panel()->frameGeometry();
    QVERIFY2(field->screen()->geometry().contains(panel), "the piece runs past the screen");
    QVERIFY2(!panel.intersects(globalRect(field)), "the piece covers its field");
    QVERIFY(entry->closeButton()->height() >= 40);
}

void click(QPushButton *key)
{
    QVERIFY(key);
    QTest::mouseClick(key, Qt::LeftButton);
}

} // namespace

class TestTouchEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TouchEntry::install(); }

    void dateByCalendar()
    {
        Form f;
        ReportRangeFields::clearDate(f.date);
        touch(f.date);
        checkOpenFor(f.date);
        TouchCalendar *calendar = TouchEntry::instance()->calendar();
        QVERIFY(calendar);
        // An empty field opens on this month.
        QCOMPARE(calendar->shownMonth(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
        click(calendar->step(12));
        click(calendar->step(-1));
        const QDate month = calendar->shownMonth();
        QCOMPARE(month, QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(11));
        click(calendar->dayButton(5));
        QCOMPARE(fieldDate(f.date), QDate(month.year(), month.month(), 5));
        QVERIFY(!TouchEntry::instance()->panel());

        // "Bugün", on a line edit that holds a date.
        f.typedDate->setText(QStringLiteral("01.01.2020"));
        touch(f.typedDate);
        checkOpenFor(f.typedDate);
        QCOMPARE(TouchEntry::instance()->calendar()->shownMonth(), QDate(2020, 1, 1));
        click(TouchEntry::instance()->calendar()->todayButton());
        QCOMPARE(f.typedDate->text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    }

    void timeByPad_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QTime>("written");
        QTest::addColumn<QString>("told");
        QTest::newRow("hours and minutes") << "0915" << QTime(9, 15) << "";
        QTest::newRow("with seconds") << "235901" << QTime(23, 59, 1) << "";
        QTest::newRow("no hour of a day") << "259999" << QTime() << "Geçersiz Saat: 25:99:99";
        QTest::newRow("too few digits") << "091" << QTime() << "Geçersiz Saat: 09:1_:__";
    }

    void timeByPad()
    {
        QFETCH(QString, keys);
        QFETCH(QTime, written);
        QFETCH(QString, told);
        Form f;
        f.time->setTime(QTime(7, 0));
        touch(f.time);
        checkOpenFor(f.time);
        TouchTimePad *pad = TouchEntry::instance()->timePad();
        QVERIFY(pad);
        QCOMPARE(pad->shown(), QStringLiteral("07:00:00"));
        click(pad->digits()->key(QStringLiteral("Sil")));
        for (QChar k : keys)
            click(pad->digits()->key(QString(k)));
        click(pad->okButton());
        if (written.isValid()) {
            QCOMPARE(f.time->time(), written);
            QVERIFY(!TouchEntry::instance()->panel());
        } else {
            // Refused with its words; the field keeps its time.
            QCOMPARE(pad->refusal(), told);
            QCOMPARE(f.time->time(), QTime(7, 0));
            QVERIFY(TouchEntry::instance()->panel());
        }
    }

    void textByKeyboard()
    {
        Form f;
        for (QWidget *field : std::initializer_list<QWidget *>{f.text, f.notes}) {
            touch(field);
            checkOpenFor(field);
            TouchKeyboard *keyboard = TouchEntry::instance()->keyboard();
            QVERIFY(keyboard);
            for (const QString &k : {QStringLiteral("Ş"), QStringLiteral("İ"), QStringLiteral("Ş"), QStringLiteral("\u232B"),
                                     QStringLiteral("Boşluk"), QStringLiteral("1")})
                click(keyboard->key(k));
            click(TouchEntry::instance()->closeButton());
            QVERIFY(!TouchEntry::instance()->panel());
        }
        QCOMPARE(f.text->text(), QStringLiteral("Şİ 1"));
        QCOMPARE(f.notes->toPlainText(), QStringLiteral("Şİ 1"));

        // A statement typed by touch needs its signs.
        f.notes->clear();
        touch(f.notes);
        for (const QString &k : {QStringLiteral("*"), QStringLiteral("="), QStringLiteral("'"), QStringLiteral("("),
                                 QStringLiteral(")"), QStringLiteral(";")})
            click(TouchEntry::instance()->keyboard()->key(k));
        click(TouchEntry::instance()->closeButton());
        QCOMPARE(f.notes->toPlainText(), QStringLiteral("*='();"));
    }

    void numberByPad()
    {
        Form f;
        const QList<QPair<QWidget *, QString>> fields{
            {f.amount, "12.5"}, {f.code, "1234"}, {f.count, "42"}, {f.price, "7.25"}};
        for (const auto &[field, keys] : fields) {
            touch(field);
            checkOpenFor(field);
            TouchDigits *pad = TouchEntry::instance()->numberPad();
            QVERIFY(pad);
            for (QChar k : keys)
                click(pad->key(QString(k)));
            click(TouchEntry::instance()->closeButton());
        }
        QCOMPARE(f.amount->text(), QStringLiteral("12.5"));
        // A code types as any number and shows as dots.
        QCOMPARE(f.code->text(), QStringLiteral("1234"));
        QVERIFY(f.code->displayText() != f.code->text());
        QCOMPARE(f.count->value(), 42);
        QCOMPARE(f.price->text(), QStringLiteral("7.25"));
    }

    // The question that asks for a reason takes its answer by touch too,
    // the keyboard opening on the screen beside the input.
    void textQuestionByKeyboard()
    {
        TaskDialog ask;
        ask.title = QStringLiteral("Sebep");
        ask.content = QStringLiteral("İptal Sebebi ?");
        ask.buttons = {{QStringLiteral("Tamam"), 1}};
        TaskDialogWindow question(ask);
        QLineEdit *input = question.addInput();
        question.show();
        QVERIFY(QTest::qWaitForWindowExposed(&question));
        touch(input);
        checkOpenFor(input);
        for (const QString &k : {QStringLiteral("B"), QStringLiteral("O"), QStringLiteral("Z"), QStringLiteral("U"),
                                 QStringLiteral("K")})
            click(TouchEntry::instance()->keyboard()->key(k));
        QCOMPARE(input->text(), QStringLiteral("BOZUK"));
        question.hide();
        QVERIFY(!TouchEntry::instance()->panel());
    }

    // A grid cell's editor is a field like any other: the keys type into
    // it while it stays open, and what was typed goes into the cell when
    // the person moves on.
    void gridCellByKeyboard()
    {
        QTableWidget grid(2, 2);
        grid.setGeometry(100, 100, 400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setCurrentCell(0, 1);
        grid.editItem(grid.item(0, 1) ? grid.item(0, 1) : (grid.setItem(0, 1, new QTableWidgetItem), grid.item(0, 1)));
        auto *editor = grid.viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        touch(editor);
        checkOpenFor(editor);
        for (const QString &k : {QStringLiteral("Ç"), QStringLiteral("A"), QStringLiteral("Y")})
            click(TouchEntry::instance()->keyboard()->key(k));
        QVERIFY(grid.viewport()->findChild<QLineEdit *>() == editor);
        // Another cell touched: the editor gives its text to the cell.
        grid.setFocus();
        QCOMPARE(grid.item(0, 1)->text(), QStringLiteral("ÇAY"));
        QVERIFY(!TouchEntry::instance()->panel());
    }

    // A keyboard types on while the piece is open; Escape closes the piece
    // first and the window only after; Tab to another field closes it.
    void keyboardIsNotHindered()
    {
        Form f;
        f.text->setFocus();
        touch(f.text);
        QVERIFY(TouchEntry::instance()->panel());
        QTest::keyClicks(f.text, QStringLiteral("abc"));
        QCOMPARE(f.text->text(), QStringLiteral("abc"));
        QTest::keyClick(f.text, Qt::Key_Escape);
        QVERIFY(!TouchEntry::instance()->panel());
        QVERIFY(f.window.isVisible());
        touch(f.text);
        QVERIFY(TouchEntry::instance()->panel());
        f.amount->setFocus();
        QVERIFY(!TouchEntry::instance()->panel());
    }

    // A whole date typed into a date field is that date, whatever the
    // field showed before, also when it was empty.
    void typedWholeDate_data()
    {
        QTest::addColumn<QDate>("before");
        QTest::addColumn<bool>("touchedAtEnd");
        QTest::newRow("empty") << QDate() << false;
        QTest::newRow("another date, all selected") << QDate(2026, 12, 2) << false;
        QTest::newRow("another date, cursor in the year") << QDate(2026, 12, 2) << true;
    }

    void typedWholeDate()
    {
        QFETCH(QDate, before);
        QFETCH(bool, touchedAtEnd);
        Form f;
        if (before.isValid())
            f.date->setDate(before);
        else
            ReportRangeFields::clearDate(f.date);
        f.date->setFocus();
        f.date->selectAll();
        if (touchedAtEnd) {
            QLineEdit *inner = f.date->findChild<QLineEdit *>();
            QTest::mouseClick(inner, Qt::LeftButton, {}, QPoint(inner->width() - 8, inner->height() / 2));
            TouchEntry::instance()->close();
        }
        QTest::keyClicks(f.date, QStringLiteral("13.12.2026"));
        QCOMPARE(fieldDate(f.date), QDate(2026, 12, 13));
    }
};

JUX_KIOSK_TEST_MAIN(TestTouchEntry)
#include "tst_touch_entry.moc"
