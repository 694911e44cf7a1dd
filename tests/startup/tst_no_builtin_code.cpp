// The built program and juxpos-db hold no administrator code: neither the
// demo's nor the tests', nor the name of the former build setting. Each is
// looked for as the program would keep it: as bytes (UTF-8) and as UTF-16
// (Qt's string literals, what `strings -el` finds). The former default,
// 1234567890, is also the touch keyboard's row of digits and so cannot be
// looked for here; tst_admin_code shows that it opens nothing.
#include "support/admin_code.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The demo's administrator access code, as scripts/demo.sh sets it.
QString demoAdminCode()
{
    QFile script(QStringLiteral(JUXPOS_SOURCE_DIR "/scripts/demo.sh"));
    if (!script.open(QIODevice::ReadOnly))
        return QString();
    static const QRegularExpression code(QStringLiteral("demo_admin_code=\\$\\{JUXPOS_DEMO_ADMIN_CODE:-(\\d+)\\}"));
    return code.match(QString::fromUtf8(script.readAll())).captured(1);
}

QByteArray utf16(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

} // namespace

class TestNoBuiltinCode : public QObject
{
    Q_OBJECT

private slots:
    void binariesHoldNoCode_data()
    {
        QTest::addColumn<QString>("binary");
        QTest::addColumn<QString>("code");
        const QString demo = demoAdminCode();
        QVERIFY2(demo.size() >= 6, "scripts/demo.sh sets no demo_admin_code");
        for (const char *binary : {JUXPOS_PROGRAM, JUXPOS_DB_TOOL}) {
            const QString name = QFileInfo(QString::fromLocal8Bit(binary)).fileName();
            QTest::addRow("%s: the demo's", qPrintable(name)) << QString::fromLocal8Bit(binary) << demo;
            QTest::addRow("%s: the tests'", qPrintable(name)) << QString::fromLocal8Bit(binary)
                                                             << jux::test::kTestAdminCode;
            QTest::addRow("%s: the build setting's name", qPrintable(name)) << QString::fromLocal8Bit(binary)
                                                                           << "JUXPOS_ADMIN_CODE";
        }
    }
    void binariesHoldNoCode()
    {
        QFETCH(QString, binary);
        QFETCH(QString, code);
        QFile file(binary);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(binary));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.size() > 100000);
        QVERIFY2(!bytes.contains(code.toUtf8()), qPrintable(code));
        QVERIFY2(!bytes.contains(utf16(code)), qPrintable(code));
    }
};

QTEST_MAIN(TestNoBuiltinCode)
#include "tst_no_builtin_code.moc"
