// The reason dialog of a complimentary or non-payable close through its
// real widgets on a 1024x768 touch screen: typed on the on-screen keyboard,
// closed by Enter, by "Tamam" or by its close box, empty at every showing.
#include "orders/odenmez_detay_frm.h"
#include "orders/touch_keyboard.h"
#include "support/kiosk_screen.h"
#include "support/window_checks.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace jux;
using namespace jux::test;

namespace {

// Shows the dialog and runs `script` in it; returns what run() gave.
QString runWith(Todenmez_detay_frm &d, const std::function<void()> &script)
{
    QTimer::singleShot(0, &d, script);
    QTimer::singleShot(5000, &d, [&d] {
        if (d.isVisible()) {
            QTest::qFail("the reason dialog stayed open", __FILE__, __LINE__);
            d.done(QDialog::Rejected);
        }
    });
    return d.run();
}

void type(Todenmez_detay_frm &d, const QStringList &keys)
{
    for (const QString &k : keys) {
        QPushButton *b = d.klavye->key(k);
        QVERIFY2(b, qPrintable(k));
        QTest::mouseClick(b, Qt::LeftButton);
    }
}

} // namespace

class TestOdenmezDetayFrm : public QObject
{
    Q_OBJECT

private slots:
    void typedOnTheKeyboardClosedByEnter();
    void emptyAtEveryShowing_data();
    void emptyAtEveryShowing();
};

void TestOdenmezDetayFrm::typedOnTheKeyboardClosedByEnter()
{
    Todenmez_detay_frm d;
    QStringList problems;
    QString caption;
    const QString reason = runWith(d, [&] {
        problems = touchProblems(&d);
        caption = d.windowTitle();
        type(d, {"D", "O", "Ğ", "U", "M", "Boşluk", "G", "Ü", "N", "Ü"});
        QTest::keyClick(d.edt, Qt::Key_Return);
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QCOMPARE(caption, QStringLiteral("Ödenmez + İkram Detay"));
    QCOMPARE(reason, QStringLiteral("DOĞUM GÜNÜ"));
    QVERIFY(!d.isVisible());
}

void TestOdenmezDetayFrm::emptyAtEveryShowing_data()
{
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("Tamam") << "Tamam";
    QTest::newRow("the close box") << "close";
}

// What the last close left is gone at the next showing; the close box
// keeps what was typed, as "Tamam" does.
void TestOdenmezDetayFrm::emptyAtEveryShowing()
{
    QFETCH(QString, closeBy);
    Todenmez_detay_frm d;
    runWith(d, [&] {
        type(d, {"E", "S", "K", "İ"});
        d.btnTamam->click();
    });
    QString atShowing = QStringLiteral("?");
    const QString reason = runWith(d, [&] {
        atShowing = d.edt->text();
        type(d, {"Y", "E", "N", "İ"});
        if (closeBy == QLatin1String("close"))
            d.close();
        else
            QTest::mouseClick(d.btnTamam, Qt::LeftButton);
    });
    QCOMPARE(atShowing, QString());
    QCOMPARE(reason, QStringLiteral("YENİ"));
}

JUX_KIOSK_TEST_MAIN(TestOdenmezDetayFrm)

#include "tst_odenmez_detay_frm.moc"
