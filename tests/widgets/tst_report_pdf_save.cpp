// "PDF Kaydet" in a report's preview: a touch terminal cannot type a path,
// so the file goes to the terminal's "rapor" folder under the report's
// title and the time, readable by the program's user alone, and the person
// is told where it is or why it could not be written.
#include "core/devices/clock.h"
#include "core/session/session.h"
#include "support/scripted_prompts.h"
#include "widgets/report_component.h"
#include "widgets/report_preview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace jux;

namespace {

const QDateTime kAt(QDate(2026, 12, 13), QTime(21, 5, 9));

// Runs the report's modal preview, pressing "PDF Kaydet" and then "Kapat".
void saveFromPreview(ReportComponent &component, const ReportData &data)
{
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *preview = qobject_cast<ReportPreview *>(w); preview && preview->isVisible()) {
                preview->findChild<QAction *>(QStringLiteral("pdfKaydet"))->trigger();
                preview->findChild<QAction *>(QStringLiteral("kapat"))->trigger();
                return;
            }
    });
    QVERIFY(component.ShowReport(data));
}

} // namespace

class TestReportPdfSave : public QObject
{
    Q_OBJECT

private slots:
    void fileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("Turkish title kept") << QStringLiteral("Ürün Grubu Satış Raporu")
                                            << QStringLiteral("Ürün Grubu Satış Raporu_20261213_210509.pdf");
        QTest::newRow("no way out of the folder") << QStringLiteral("../../etc/passwd")
                                                  << QStringLiteral("______etc_passwd_20261213_210509.pdf");
        QTest::newRow("signs of other systems") << QStringLiteral("Kasa: 1\\2 *?")
                                                << QStringLiteral("Kasa_ 1_2 ___20261213_210509.pdf");
        QTest::newRow("no title") << QStringLiteral("  ") << QStringLiteral("rapor_20261213_210509.pdf");
    }

    void fileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = reportPdfPath(dir.path(), title, kAt);
        QCOMPARE(QFileInfo(path).fileName(), name);
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(dir.path()).filePath(QStringLiteral("rapor")));
    }

    // Named after the report's heading; saved twice in the same second, the
    // second file does not overwrite the first.
    void savedFromThePreview()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("kisa.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<h1>Kasa Raporu</h1><table>{{#kasa}}<tr><td>{{hesadi}}</td></tr>{{/kasa}}</table>");
        file.close();
        SetClock clock(kAt);
        test::ScriptedPrompts prompts;
        Session session;
        session.clock = &clock;
        session.prompts = &prompts;
        session.devices.spoolDir = dir.filePath(QStringLiteral("terminal"));
        session.devices.reportsDir = dir.path();
        QWidget owner;
        ReportComponent component(&owner, QStringLiteral("bexo"));
        component.setSession(&session);
        QVERIFY(component.LoadFromFile(QStringLiteral("kisa")));
        ReportData data;
        data.add(ReportDataset(QStringLiteral("kasa"), {QStringLiteral("hesadi")})).appendRow({QStringLiteral("NAKIT")});

        const QString folder = QDir(session.devices.spoolDir).filePath(QStringLiteral("rapor"));
        for (const QString name : {QStringLiteral("Kasa Raporu_20261213_210509.pdf"), QStringLiteral("Kasa Raporu_20261213_210509_2.pdf")}) {
            prompts.messages.clear();
            saveFromPreview(component, data);
            QCOMPARE(prompts.messages,
                     QStringList{QStringLiteral("PDF Kaydedildi\nKlasör: %1\nDosya: %2").arg(QDir::toNativeSeparators(folder), name)});
            QFile pdf(QDir(folder).filePath(name));
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.read(5) == "%PDF-");
            QCOMPARE(pdf.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                     QFile::Permissions());
        }
        QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());

        // The terminal's folder is a file: nothing can be saved, and the
        // person is told so rather than that it was saved.
        QFile blocker(dir.filePath(QStringLiteral("dosya")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        session.devices.spoolDir = blocker.fileName();
        prompts.messages.clear();
        saveFromPreview(component, data);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY2(prompts.messages.first().startsWith(QStringLiteral("PDF dosyası yazılamadı: ")),
                 qPrintable(prompts.messages.first()));
    }
};

QTEST_MAIN(TestReportPdfSave)
#include "tst_report_pdf_save.moc"
