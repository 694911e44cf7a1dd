#pragma once

// A window test on touch screens with no window manager: the offscreen
// platform gets the screens before the application starts.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace jux::test {

// Runs `Test` on the screens `screens` describes (the offscreen platform's
// "screens" list, in JSON), undecorated.
template <class Test>
int runOnScreens(int argc, char *argv[], const QByteArray &screens)
{
    QTemporaryDir config;
    const QString path = config.filePath(QStringLiteral("screens.json"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(R"({"windowFrameMargins": false, "screens": )" + screens + '}');
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + path.toLocal8Bit());
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// Runs `Test` on one touch screen of 1024x768.
template <class Test>
int runOnKioskScreen(int argc, char *argv[])
{
    return runOnScreens<Test>(argc, argv, R"([
            {"name": "kiosk-1024", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}])");
}

// Runs `Test` on two screens side by side, as two terminals of the sizes
// the screens are made for, 1024x768 and 1280x1024.
template <class Test>
int runOnTerminalScreens(int argc, char *argv[])
{
    return runOnScreens<Test>(argc, argv, R"([
            {"name": "kiosk-1024", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "kiosk-1280", "x": 1024, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}])");
}

} // namespace jux::test

#define JUX_KIOSK_TEST_MAIN(TestClass)                                                                      \
    int main(int argc, char *argv[])                                                                        \
    {                                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                          \
        return jux::test::runOnKioskScreen<TestClass>(argc, argv);                                          \
    }
