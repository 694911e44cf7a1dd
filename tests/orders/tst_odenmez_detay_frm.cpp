// The reason dialog of a complimentary or non-payable close through its
// real widgets on a 1024x768 touch screen: typed on the on-screen keyboard,
// closed by Enter, by "Tamam" or by its close box, empty at every showing.
#include "orders/odenmez_detay_frm.h"
#include "widgets/touch_keyboard.h"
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
std::optional<QString> runWith(Todenmez_detay_frm &d, const std::function<void()> &script)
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
    const std::optional<QString> reason = runWith(d, [&] {
        problems = touchProblems(&d);
        caption = d.windowTitle();
        type(d, {"D", "O", "Ğ", "U", "M", "Boşluk", "G", "Ü", "N", "Ü"});
        QTest::keyClick(d.edt, Qt::Key_Return);
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QCOMPARE(caption, QStringLiteral("Ödenmez + İkram Detay"));
    QCOMPARE(reason, std::optional<QString>(QStringLiteral("DOĞUM GÜNÜ")));
    QVERIFY(!d.isVisible());
}

void TestOdenmezDetayFrm::emptyAtEveryShowing_data()
{
    QTest::addColumn<QString>("closeBy");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("Tamam") << "Tamam" << QStringList{"Y", "E", "N", "İ"} << true;
    QTest::newRow("Enter with nothing typed") << "Enter" << QStringList{} << true;
    QTest::newRow("the close box") << "close" << QStringList{"Y", "E", "N", "İ"} << false;
    QTest::newRow("Escape") << "Escape" << QStringList{"Y", "E", "N", "İ"} << false;
}

// What the last close left is gone at the next showing. A reason confirmed
// with "Tamam" or Enter, even empty, comes back; Escape and the close box
// call the close off.
void TestOdenmezDetayFrm::emptyAtEveryShowing()
{
    QFETCH(QString, closeBy);
    QFETCH(QStringList, keys);
    QFETCH(bool, confirmed);
    Todenmez_detay_frm d;
    runWith(d, [&] {
        type(d, {"E", "S", "K", "İ"});
        d.btnTamam->click();
    });
    QString atShowing = QStringLiteral("?");
    const std::optional<QString> reason = runWith(d, [&] {
        atShowing = d.edt->text();
        type(d, keys);
        if (closeBy == QLatin1String("close"))
            d.close();
        else if (closeBy == QLatin1String("Escape"))
            QTest::keyClick(d.edt, Qt::Key_Escape);
        else if (closeBy == QLatin1String("Enter"))
            QTest::keyClick(d.edt, Qt::Key_Return);
        else
            QTest::mouseClick(d.btnTamam, Qt::LeftButton);
    });
    QCOMPARE(atShowing, QString());
    QCOMPARE(reason.has_value(), confirmed);
    if (confirmed)
        QCOMPARE(*reason, keys.join(QString()));
}

JUX_KIOSK_TEST_MAIN(TestOdenmezDetayFrm)

#include "tst_odenmez_detay_frm.moc"
