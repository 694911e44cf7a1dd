// JUX_DB_TEST: the administration window on both engines, offscreen,
// through its editor and buttons, over a copy of the demo data.
#include "backoffice/administration/bexo_frm.h"
#include "backoffice/administration/data_reset.h"
#include "backoffice/administration/sql_editor.h"
#include "core/db/query.h"
#include "widgets/report_component.h"
#include "domain/admin_code.h"
#include "support/admin_code.h"
#include "support/cash_day.h"
#include "support/session_fixture.h"
#include "support/window_checks.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using namespace jux;
using jux::test::SessionFixture;

namespace {

constexpr int kEvet = 6;
constexpr int kHayir = 7;

struct Window
{
    SessionFixture f{QStringLiteral("demo")};
    Tbexo_frm w;
    int usersShown = 0;

    Window()
    {
        jux::test::giveAdminCode(f.db());
        w.setSession(&f.s);
        w.showUsers = [this] { ++usersShown; };
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }

    // "Evet" and the code, for the next confirmation.
    void confirmWith(const QString &code)
    {
        f.prompts.taskAnswers << kEvet;
        f.prompts.inputAnswers << code;
    }
    void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    int rows(const QString &table)
    {
        Query q(f.db(), QStringLiteral("SELECT count(*) AS n FROM %1").arg(table));
        return q.exec().next() ? q.integer(QStringLiteral("n")) : -1;
    }
};

const QString &kCode = jux::test::kTestAdminCode;

} // namespace

class TestBexoFrm : public QObject
{
    Q_OBJECT

private slots:
    // One page "SQL": the editor, the date label in the program's form, the
    // buttons with their captions; the shrink statement hidden.
    void showsItsPage()
    {
        Window t;
        QCOMPARE(t.w.windowTitle(), QStringLiteral("Admin"));
        QCOMPARE(t.w.cxPageControl1->count(), 1);
        QCOMPARE(t.w.cxPageControl1->tabText(0), QStringLiteral("SQL"));
        QCOMPARE(t.w.DateLabel1->text(), QStringLiteral("12.12.2026.12.00.00"));
        t.f.clock.set(QDateTime(QDate(2026, 12, 12), QTime(12, 1, 1)));
        QTRY_COMPARE_WITH_TIMEOUT(t.w.DateLabel1->text(), QStringLiteral("12.12.2026.12.01.01"), 3000);
        QVERIFY(!t.w.Edit1->isVisible());
        QCOMPARE(t.w.Edit1->text(), QStringLiteral("VACUUM"));
        QStringList captions;
        for (QPushButton *b : {t.w.btncalistir, t.w.btnbakim1, t.w.btnbakim2, t.w.btnbackup, t.w.btnrapor,
                               t.w.btnsatissil, t.w.btnyenikurulum, t.w.btnfixpda, t.w.btnsayac, t.w.btnyonetici})
            captions << b->text();
        QCOMPARE(captions, (QStringList{"ÇALIŞTI&R ", "BAKIM-1", "BAKIM-2", "DATABASE BACKUP", "Rapor Tasarım ",
                                        "Satışları Sil", "Yeni Kurulum", "Fix Pda", "Sayac Sıfırla", "Yönetici Kodu"}));
        QVERIFY2(jux::test::touchProblems(&t.w).isEmpty(), qPrintable(jux::test::touchProblems(&t.w).join(u'\n')));
    }

    // Two letters of a known word offer it; Enter takes it.
    void editorOffersItsWords()
    {
        Window t;
        t.w.mmo1->setFocus();
        QTest::keyClicks(t.w.mmo1, QStringLiteral("sel"));
        QAbstractItemView *popup = t.w.mmo1->completer()->popup();
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(t.w.mmo1->completer()->currentCompletion(), QStringLiteral("SELECT"));
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(t.w.mmo1->toPlainText(), QStringLiteral("SELECT"));
        QTest::keyClicks(t.w.mmo1, QStringLiteral(" * xy"));
        QVERIFY(!popup->isVisible());
        QCOMPARE(Tbexo_frm::completionWords().size(), 9);
    }

    // The editor colours comments and texts as the database's engine reads
    // them: on PostgreSQL a /* */ comment nests, over lines too, and a
    // backslash in an E'' text takes the quote after it; on SQLite neither.
    // What shows as a comment or a text is what does not run.
    void editorColoursAsTheEngineReads()
    {
        Window t;
        const bool pg = t.f.db().engine() == Engine::Postgres;
        t.w.mmo1->setPlainText(QStringLiteral("/* a\n/* b */\nCOMMIT */ SELECT 1;\nSELECT E'\\'; ROLLBACK; --'"));
        QTextDocument *doc = t.w.mmo1->document();
        // The highlighter's format over `word` on line `line`.
        auto shownAs = [doc](int line, const QString &word) {
            const QTextBlock block = doc->findBlockByNumber(line);
            const int at = int(block.text().indexOf(word));
            for (const QTextLayout::FormatRange &r : block.layout()->formats()) {
                if (r.start <= at && at < r.start + r.length)
                    return r.format.fontItalic() ? QStringLiteral("comment")
                        : r.format.fontWeight() == QFont::Bold ? QStringLiteral("word")
                                                               : QStringLiteral("text");
            }
            return QStringLiteral("plain");
        };
        QCOMPARE(shownAs(2, QStringLiteral("COMMIT")), pg ? QStringLiteral("comment") : QStringLiteral("word"));
        QCOMPARE(shownAs(2, QStringLiteral("SELECT")), QStringLiteral("word"));
        QCOMPARE(shownAs(3, QStringLiteral("ROLLBACK")), pg ? QStringLiteral("text") : QStringLiteral("word"));
        // A comment opened above colours the lines below it anew.
        QTextCursor c(doc);
        c.insertText(QStringLiteral("/* "));
        QCOMPARE(shownAs(2, QStringLiteral("SELECT")), pg ? QStringLiteral("comment") : QStringLiteral("word"));
    }

    // Typed SQL runs after "Evet" and the code: "Tamamlandı"; an error
    // undoes every statement and shows "KODLAMA HATASI"; "Hayır" asks no
    // code and runs nothing.
    void typedSqlThroughTheWindow()
    {
        Window t;
        t.w.mmo1->setPlainText(QStringLiteral("UPDATE Q_Kasa SET ACIKLAMA = 'Gece';\nINSERT INTO Q_Kasa (KASAADI) VALUES ('Bar');"));
        t.confirmWith(kCode);
        t.click(t.w.btncalistir);
        QCOMPARE(t.f.prompts.messages, QStringList{"Tamamlandı"});
        QCOMPARE(t.rows(QStringLiteral("Q_Kasa")), 2);

        t.w.mmo1->setPlainText(QStringLiteral("DELETE FROM Q_Kasa; SELEC 1"));
        t.confirmWith(kCode);
        t.click(t.w.btncalistir);
        QCOMPARE(t.f.prompts.messages.last(), QStringLiteral("KODLAMA HATASI"));
        QCOMPARE(t.rows(QStringLiteral("Q_Kasa")), 2);

        // A transaction of its own would commit the first statement before
        // the error: refused before anything runs.
        t.w.mmo1->setPlainText(QStringLiteral("UPDATE Q_Kasa SET ACIKLAMA = 'Y'; COMMIT; SELEC 1"));
        t.confirmWith(kCode);
        t.click(t.w.btncalistir);
        QCOMPARE(t.f.prompts.messages.last(), QStringLiteral("KODLAMA HATASI"));
        QCOMPARE(t.rows(QStringLiteral("Q_Kasa WHERE ACIKLAMA = 'Y'")), 0);
        QVERIFY(!t.f.db().inTransaction());

        t.w.mmo1->setPlainText(QStringLiteral("DELETE FROM Q_Kasa"));
        t.f.prompts.taskAnswers << kHayir;
        const int boxes = t.f.prompts.inputDialogs.size();
        t.click(t.w.btncalistir);
        QCOMPARE(t.f.prompts.inputDialogs.size(), boxes);
        QCOMPARE(t.rows(QStringLiteral("Q_Kasa")), 2);
    }

    // The maintenance buttons show their statement and run it.
    void maintenanceButtons()
    {
        Window t;
        t.confirmWith(kCode);
        t.click(t.w.btnbakim1);
        QCOMPARE(t.w.mmo1->toPlainText(), t.f.db().engine() == Engine::Postgres ? QStringLiteral("CHECKPOINT")
                                                                               : QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        t.confirmWith(kCode);
        t.click(t.w.btnbakim2);
        QCOMPARE(t.w.mmo1->toPlainText(), QStringLiteral("VACUUM"));
        QCOMPARE(t.f.prompts.messages.size(), 2);
        // PostgreSQL's CHECKPOINT wants rights the program's role has not:
        // said so, not taken for a typing error.
        if (t.f.db().engine() == Engine::Postgres)
            QVERIFY2(t.f.prompts.messages.first().startsWith(QStringLiteral("Bu işlem sunucuda daha fazla yetki ister")),
                     qPrintable(t.f.prompts.messages.first()));
        else
            QCOMPARE(t.f.prompts.messages.first(), QStringLiteral("Tamamlandı"));
        QCOMPARE(t.f.prompts.messages.last(), QStringLiteral("Tamamlandı"));
    }

    // "DATABASE BACKUP" writes the copy into "yedek" of the working folder.
    void backupButton()
    {
        Window t;
        t.click(t.w.btnbackup);
        const QStringList files = QDir(t.f.dbf.path(QStringLiteral("yedek"))).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().contains(QStringLiteral("_20261212_120000.")));
        // The message says where the copy is: its folder and its name.
        QCOMPARE(t.f.prompts.messages,
                 QStringList{QStringLiteral("Yedekleme Tamamlandı\nKlasör: %1\nDosya: %2")
                                 .arg(QDir::toNativeSeparators(QFileInfo(t.f.dbf.path(QStringLiteral("yedek"))).absoluteFilePath()),
                                      files.first())});
    }

    // A wrong code deletes nothing; the right one empties the sales.
    void deleteSalesNeedsTheCode()
    {
        Window t;
        test::writeCashDayRows(t.f.db());
        const int bills = t.rows(QStringLiteral("Q_adisyon"));
        QVERIFY(bills > 0);
        t.confirmWith(QStringLiteral("1"));
        t.click(t.w.btnsatissil);
        QCOMPARE(t.f.prompts.taskDialogs.last().instruction, QStringLiteral("Hatalı Şifre ;"));
        QCOMPARE(t.rows(QStringLiteral("Q_adisyon")), bills);
        t.confirmWith(kCode);
        t.click(t.w.btnsatissil);
        QCOMPARE(t.rows(QStringLiteral("Q_adisyon")), 0);
        QVERIFY(t.rows(QStringLiteral("Q_ITEMS")) > 0);
        QVERIFY(t.f.prompts.messages.isEmpty());
    }

    // An open table stops "Satışları Sil": the person is told how many
    // tables are open, and nothing is deleted.
    void deleteSalesRefusedWhileATableIsOpen()
    {
        Window t;
        test::writeCashDayRows(t.f.db());
        Query(t.f.db(), QStringLiteral("INSERT INTO Q_master_detay (hall_name, masa, ReceteKodu, ReceteAdi, adet, total) "
                                       "VALUES ('SALON', '1', 'C001', 'Çorba', 1, 60)"))
            .exec();
        const int bills = t.rows(QStringLiteral("Q_adisyon"));
        t.confirmWith(kCode);
        t.click(t.w.btnsatissil);
        QCOMPARE(t.f.prompts.messages, QStringList{openTablesRefusal(1)});
        QCOMPARE(t.rows(QStringLiteral("Q_adisyon")), bills);
    }

    // "Yeni Kurulum" asks the code of the administrator it leaves, twice and
    // hidden, then resets and opens the users; a cancel, two different
    // codes or a weak one reset nothing.
    void newInstallationAsksTheAdministratorsCode_data()
    {
        QTest::addColumn<QStringList>("typed");   // after the administrator access code; null: cancelled
        QTest::addColumn<bool>("resets");
        QTest::addColumn<QString>("told");
        QTest::newRow("the same code twice") << QStringList{"48261", "48261"} << true << "";
        QTest::newRow("cancelled") << QStringList{QString()} << false << "";
        QTest::newRow("two different codes") << QStringList{"48261", "48262"} << false
                                             << "Yazılan iki kod aynı değil; kod değiştirilmedi.";
        QTest::newRow("a default-like code") << QStringList{"100"} << false << adminUserCodeRefusal("100");
    }
    void newInstallationAsksTheAdministratorsCode()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, resets);
        QFETCH(QString, told);
        Window t;
        const int users = t.rows(QStringLiteral("Q_Userkontrol"));
        t.confirmWith(kCode);
        t.f.prompts.inputAnswers << typed;
        t.click(t.w.btnyenikurulum);
        QCOMPARE(t.f.prompts.inputDialogs.size(), 1 + typed.size());
        for (const TaskDialog &asked : t.f.prompts.inputDialogs)
            QVERIFY(asked.secretInput);
        QCOMPARE(t.usersShown, resets ? 1 : 0);
        QCOMPARE(t.f.prompts.messages, told.isEmpty() ? QStringList{} : QStringList{told});
        if (!resets) {
            QCOMPARE(t.rows(QStringLiteral("Q_Userkontrol")), users);
            QVERIFY(t.rows(QStringLiteral("Q_ITEMS")) > 0);
            return;
        }
        QCOMPARE(t.rows(QStringLiteral("Q_Userkontrol")), 1);
        QCOMPARE(t.rows(QStringLiteral("Q_ITEMS")), 0);
        Query q(t.f.db(), QStringLiteral("SELECT username, pwd, bolum, yonetim FROM Q_Userkontrol"));
        QVERIFY(q.exec().next());
        QCOMPARE(q.text(QStringLiteral("username")), kAdministratorUserName);
        QCOMPARE(q.text(QStringLiteral("pwd")), QStringLiteral("48261"));
        QCOMPARE(q.text(QStringLiteral("bolum")), QStringLiteral("Admin"));
        QCOMPARE(q.integer(QStringLiteral("yonetim")), 1);
    }

    // "Yönetici Kodu": behind the current code, a new one typed twice; the
    // old one opens nothing afterwards.
    void changesTheAdministratorAccessCode()
    {
        Window t;
        const QString next = QStringLiteral("730194628");
        t.confirmWith(kCode);
        t.f.prompts.inputAnswers << next << next;
        t.click(t.w.btnyonetici);
        QCOMPARE(t.f.prompts.messages, QStringList{"Tamamlandı"});
        QVERIFY(checkAdminCode(t.f.db(), t.f.clock, next).accepted());
        QCOMPARE(checkAdminCode(t.f.db(), t.f.clock, kCode).result, AdminCodeCheck::Result::Wrong);

        // A wrong current code asks for no new one.
        t.confirmWith(kCode);
        const int boxes = t.f.prompts.inputDialogs.size();
        t.click(t.w.btnyonetici);
        QCOMPARE(t.f.prompts.inputDialogs.size(), boxes + 1);
        QCOMPARE(t.f.prompts.taskDialogs.last().instruction, QStringLiteral("Hatalı Şifre ;"));
        QVERIFY(checkAdminCode(t.f.db(), t.f.clock, next).accepted());
    }

    // The small buttons: the clean-ups tell which of their tables this
    // database does not have, the report
    // button names the template the main screen last loaded.
    void smallButtons()
    {
        Window t;
        t.click(t.w.btnfixpda);
        t.click(t.w.btnsayac);
        t.click(t.w.btnrapor);
        ReportComponent bexo(&t.w, QStringLiteral("bexo"));
        bexo.setSession(&t.f.s);
        QVERIFY(bexo.LoadFromFile(QStringLiteral("kasiyer")));
        t.w.setReportComponent(&bexo);
        t.click(t.w.btnrapor);
        QCOMPARE(t.f.prompts.messages.mid(0, 3),
                 (QStringList{"Q_pda_adisyon, Q_pda_process tabloları bulunamadı  !", "RACK_RENK tablosu bulunamadı  !",
                              "Henüz bir rapor şablonu yüklenmedi."}));
        QVERIFY(t.f.prompts.messages.at(3).endsWith(QStringLiteral("kasiyer.html")));
    }
};

QTEST_MAIN(TestBexoFrm)
#include "tst_bexo_frm.moc"
