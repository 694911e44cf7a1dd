#pragma once

// Screenshots of window tests, kept in build/tests/screenshots/ for people
// to look at.

#include "support/db_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QScreen>
#include <QWidget>
#include <QtTest>

namespace jux::test {

// Saves `w` as NAME_WIDTHxHEIGHT_ENGINE.png, the size being its screen's.
inline void saveScreenshot(QWidget *w, const QString &name, QScreen *screen, Engine e)
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    const QString path =
        QDir(dir).filePath(QStringLiteral("%1_%2x%3_%4.png")
                               .arg(name)
                               .arg(screen->geometry().width())
                               .arg(screen->geometry().height())
                               .arg(e == Engine::Sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres")));
    QVERIFY(w->grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

} // namespace jux::test
