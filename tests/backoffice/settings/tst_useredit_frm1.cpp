// JUX_DB_TEST: the users window on both engines, offscreen, through its
// fields, buttons and grids, over the demo data.
#include "backoffice/settings/useredit_frm1.h"
#include "core/db/query.h"
#include "widgets/data_grid.h"
#include "widgets/grid_filter_row.h"
#include "widgets/grid_panel.h"
#include "widgets/labeled_edit.h"
#include "startup/login.h"
#include "startup/password_pad_model.h"
#include "support/grid_edit.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

constexpr int kEvet = 6;

struct Window
{
    SessionFixture f{QStringLiteral("demo")};
    Tuseredit_frm1 w;

    Window()
    {
        w.setSession(&f.s);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    QStringList shownNames()
    {
        QStringList out;
        for (int r = 0; r < w.users()->rows(); ++r)
            out << w.users()->value(r, QStringLiteral("username")).toString();
        return out;
    }
    int rowOf(const QString &name) { return shownNames().indexOf(name); }

    void fill(const QString &name, const QString &code, const QString &role)
    {
        // QTest types ASCII only; the names are Turkish.
        w.username->edit()->setText(name);
        w.pwd->edit()->clear();
        QTest::keyClicks(w.pwd->edit(), code);
        w.bolum->setCurrentIndex(w.bolum->findText(role));
    }
    void click(QPushButton *b)
    {
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void doubleClick(int row)
    {
        const QModelIndex at = w.users()->cell(row, QStringLiteral("username"));
        w.users()->setCurrentIndex(at);
        // A double tap: the first touch, then the second.
        QTest::mouseClick(w.users()->viewport(), Qt::LeftButton, {}, w.users()->visualRect(at).center());
        QTest::mouseDClick(w.users()->viewport(), Qt::LeftButton, {}, w.users()->visualRect(at).center());
    }
    // Types into the editor of a cell of the users list and gives it.
    void typeInList(int row, const QString &field, const QString &text)
    {
        // The list reads its rows again after every saved value; a person
        // types no sooner than that.
        QCoreApplication::processEvents();
        DataGrid *g = w.users();
        const QModelIndex at = g->cell(row, field);
        QVERIFY(at.isValid());
        g->setCurrentIndex(at);
        g->edit(at);
        QLineEdit *line = nullptr;
        for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                line = e;
        QVERIFY2(line, qPrintable(field));
        QCOMPARE(line->echoMode(), QLineEdit::Password);
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        const QPointer<QLineEdit> open(line);
        QTRY_VERIFY(!open || !open->isVisible());
    }
    QString stored(const QString &name, const QString &field)
    {
        Query q(f.db(), QStringLiteral("SELECT %1 AS v FROM Q_Userkontrol WHERE username = :n").arg(field));
        return q.bind(QStringLiteral("n"), name).exec().next() ? q.text(QStringLiteral("v")) : QStringLiteral("<none>");
    }
    PasswordPadModel::Outcome pad(int mode, const QString &code)
    {
        PasswordPadModel p(&f.s);
        p.show(mode);
        p.setEntry(code);
        return p.ok();
    }
};

} // namespace

class TestUsereditFrm1 : public QObject
{
    Q_OBJECT

private slots:
    // On show: the users by name, the staff, empty fields, "&Kaydet" on and
    // "Çıkış" and "Kayıt &Sil" off; the window fits a touch screen.
    void showsUsersAndStaff()
    {
        Window t;
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Kullanıcı Tanımlama"));
        QCOMPARE(t.shownNames(), (QStringList{"Ayşe Kasiyer", "Mehmet Garson", "Yönetici", "Zeynep Garson"}));
        QCOMPARE(t.w.cxPageControl1->tabText(0), QStringLiteral("Liste"));
        QCOMPARE(t.w.cxPageControl1->tabText(1), QStringLiteral("Servis Personeli"));
        QCOMPARE(t.w.staff()->rows(), 2);
        QVERIFY(t.w.btnpost->isEnabled());
        QVERIFY(!t.w.btncancel->isEnabled());
        QVERIFY(!t.w.btndel->isEnabled());
        QVERIFY(t.w.username->text().isEmpty() && t.w.pwd->text().isEmpty());
        QCOMPARE(t.w.bolum->count(), 3);
        // The code shows as dots; name and role cannot be typed over.
        const QModelIndex code = t.w.users()->cell(0, QStringLiteral("pwd"));
        QVERIFY(!code.data().toString().contains(QStringLiteral("1111")));
        QVERIFY(!(t.w.users()->cell(0, QStringLiteral("username")).flags() & Qt::ItemIsEditable));
        QVERIFY(!(t.w.users()->cell(0, QStringLiteral("bolum")).flags() & Qt::ItemIsEditable));
        // The filter row keeps the rows showing what is typed.
        QVERIFY(t.w.cxGrid1->filterRow());
        QLineEdit *byName = t.w.cxGrid1->filterRow()->edit(t.w.users()->columnOf(QStringLiteral("username")));
        QVERIFY(byName);
        QTest::keyClicks(byName, QStringLiteral("Garson"));
        QTRY_COMPARE(t.shownNames(), (QStringList{"Mehmet Garson", "Zeynep Garson"}));
        QVERIFY2(jux::test::touchProblems(&t.w).isEmpty(), qPrintable(jux::test::touchProblems(&t.w).join(u'\n')));
        jux::test::saveScreenshot(&t.w, QStringLiteral("useredit_frm1"));
    }

    // A cashier typed in and saved shows in the list, has a cash box and
    // logs in at the login keypad; the fields are cleared for the next one.
    void cashierAddedLogsIn()
    {
        Window t;
        t.fill(QStringLiteral("Deniz'in Kasası"), QStringLiteral("4321"), QStringLiteral("Kasiyer"));
        t.click(t.w.btnpost);
        QVERIFY(t.f.prompts.messages.isEmpty());
        QVERIFY(t.shownNames().contains(QStringLiteral("Deniz'in Kasası")));
        QCOMPARE(cashierForCode(t.f.db(), QStringLiteral("4321")), std::optional<QString>(QStringLiteral("Deniz'in Kasası")));
        Query box(t.f.db(), QStringLiteral("SELECT ACIKLAMA FROM Q_Kasa WHERE KASAADI = :n"));
        QVERIFY(box.bind(QStringLiteral("n"), QStringLiteral("Deniz'in Kasası")).exec().next());
        QCOMPARE(box.text(QStringLiteral("ACIKLAMA")), QStringLiteral("Kasiyer"));
        QVERIFY(t.w.username->text().isEmpty() && t.w.pwd->text().isEmpty());
        QVERIFY(t.w.btnpost->isEnabled() && !t.w.btndel->isEnabled() && !t.w.btncancel->isEnabled());
    }

    // A refusal is told and sends the person back to the field; nothing is
    // written and the fields keep what was typed.
    void refusalSendsBackToTheField()
    {
        Window t;
        t.fill(QStringLiteral("Yeni Garson"), QStringLiteral("2222"), QStringLiteral("Garson"));
        t.click(t.w.btnpost);
        QCOMPARE(t.f.prompts.messages, QStringList{"Kullanıcı Kodu Zaten Mevcut (Mükerrer Kayıt)"});
        QVERIFY(t.w.pwd->edit()->hasFocus());
        QCOMPARE(t.stored(QStringLiteral("Yeni Garson"), QStringLiteral("pwd")), QStringLiteral("<none>"));
        QCOMPARE(t.w.username->text(), QStringLiteral("Yeni Garson"));
        t.fill(QString(), QString(), QStringLiteral("Garson"));
        t.click(t.w.btnpost);
        QCOMPARE(t.f.prompts.messages.last(), QStringLiteral("Lütfen Kullanıcı Adını Boş Bırakmayınız"));
        QVERIFY(t.w.username->edit()->hasFocus());
    }

    // A double-click loads the user; "&Kaydet" stays off until "Çıkış".
    // Deleted after "Evet", the user authorises nothing and its form
    // permissions go with it.
    void doubleClickLoadsThenDeletes()
    {
        Window t;
        t.doubleClick(t.rowOf(QStringLiteral("Yönetici")));
        QCOMPARE(t.w.username->text(), QStringLiteral("Yönetici"));
        QCOMPARE(t.w.pwd->text(), QStringLiteral("9999"));
        QCOMPARE(t.w.bolum->currentText(), QStringLiteral("Admin"));
        QVERIFY(!t.w.btnpost->isEnabled() && t.w.btncancel->isEnabled() && t.w.btndel->isEnabled());
        t.click(t.w.btncancel);
        QVERIFY(t.w.btnpost->isEnabled() && !t.w.btncancel->isEnabled() && !t.w.btndel->isEnabled());
        QVERIFY(t.w.username->text().isEmpty());

        QCOMPARE(t.pad(2155, QStringLiteral("9999")), PasswordPadModel::Outcome::Accepted);
        t.doubleClick(t.rowOf(QStringLiteral("Yönetici")));
        // "Hayır" keeps the user.
        t.click(t.w.btndel);
        QCOMPARE(t.f.prompts.taskDialogs.last().instruction,
                 QStringLiteral("Yönetici  :İsimli Kaydı Silmek İstediğinizden Emin misiniz?"));
        QCOMPARE(t.stored(QStringLiteral("Yönetici"), QStringLiteral("pwd")), QStringLiteral("9999"));
        t.f.prompts.taskAnswers << kEvet;
        t.click(t.w.btndel);
        QCOMPARE(t.f.prompts.taskDialogs.last().instruction, QStringLiteral("Kullanıcı Kayıtları Silindi !!!"));
        QVERIFY(!t.shownNames().contains(QStringLiteral("Yönetici")));
        QCOMPARE(t.pad(2155, QStringLiteral("9999")), PasswordPadModel::Outcome::Refused);
        QCOMPARE(t.pad(800, QStringLiteral("9999")), PasswordPadModel::Outcome::Refused);
        Query frm(t.f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_frm WHERE PR_INFO = 'Yönetici'"));
        QCOMPARE(frm.exec().next() ? frm.integer(QStringLiteral("n")) : -1, 0);
        QVERIFY(t.w.username->text().isEmpty() && t.w.btnpost->isEnabled() && !t.w.btndel->isEnabled());
    }

    // A right ticked in the list is saved at once and honoured by the
    // password pad; a code typed over is checked as the form checks it.
    void listEditsSaveAtOnce()
    {
        Window t;
        const int row = t.rowOf(QStringLiteral("Mehmet Garson"));
        QCOMPARE(t.pad(2155, QStringLiteral("2222")), PasswordPadModel::Outcome::Refused);
        const QModelIndex yonetim = t.w.users()->cell(row, QStringLiteral("yonetim"));
        QTest::mouseClick(t.w.users()->viewport(), Qt::LeftButton, {}, t.w.users()->visualRect(yonetim).center());
        QCOMPARE(t.stored(QStringLiteral("Mehmet Garson"), QStringLiteral("yonetim")), QStringLiteral("1"));
        QCOMPARE(t.pad(2155, QStringLiteral("2222")), PasswordPadModel::Outcome::Accepted);

        t.typeInList(row, QStringLiteral("pwd"), QStringLiteral("3333"));
        QCOMPARE(t.f.prompts.messages, QStringList{"Kullanıcı Kodu Zaten Mevcut (Mükerrer Kayıt)"});
        QCOMPARE(t.stored(QStringLiteral("Mehmet Garson"), QStringLiteral("pwd")), QStringLiteral("2222"));
        t.typeInList(t.rowOf(QStringLiteral("Mehmet Garson")), QStringLiteral("pwd"), QStringLiteral("2468"));
        QCOMPARE(t.f.prompts.messages.size(), 1);
        QCOMPARE(t.stored(QStringLiteral("Mehmet Garson"), QStringLiteral("pwd")), QStringLiteral("2468"));
        QCOMPARE(t.pad(2155, QStringLiteral("2468")), PasswordPadModel::Outcome::Accepted);
        QCOMPARE(t.pad(2155, QStringLiteral("2222")), PasswordPadModel::Outcome::Refused);
    }

    // Staff are added and renamed on their own page.
    void staffAddedOnTheirPage()
    {
        Window t;
        t.w.cxPageControl1->setCurrentIndex(1);
        auto *insert = t.w.findChild<QAbstractButton *>(QStringLiteral("nbInsert"));
        QVERIFY(insert && insert->isEnabled());
        QTest::mouseClick(insert, Qt::LeftButton);
        DataGrid *g = t.w.staff();
        const QModelIndex at = g->cell(g->currentRow(), QStringLiteral("ARACNO"));
        g->edit(at);
        QLineEdit *line = nullptr;
        for (QLineEdit *e : g->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                line = e;
        QVERIFY(line);
        line->setText(QStringLiteral("Şükrü Komi"));
        QTest::keyClick(line, Qt::Key_Return);
        QVERIFY(g->post());
        Query q(t.f.db(), QStringLiteral("SELECT count(*) AS n FROM Q_U_Arac WHERE ARACNO = 'Şükrü Komi'"));
        QCOMPARE(q.exec().next() ? q.integer(QStringLiteral("n")) : -1, 1);
        QCOMPARE(g->rows(), 3);
    }
};

QTEST_MAIN(TestUsereditFrm1)
#include "tst_useredit_frm1.moc"
