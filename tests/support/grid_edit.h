#pragma once

// Driving the grids (widgets/data_grid.h) as a person does, and keeping
// pictures of windows.

#include "widgets/data_grid.h"
#include "support/data_grid_edit.h"
#include "support/db_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace jux::test {

// Types `text` into the editor of `field` of `record` and gives it with Enter.
inline void typeInto(DataGrid *grid, int record, const QString &field, const QString &text)
{
    const QModelIndex at = grid->cell(record, field);
    QVERIFY2(at.isValid(), qPrintable(field));
    grid->setCurrentIndex(at);
    grid->edit(at);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY2(editor, qPrintable(field));
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor gives its text on the next turn of the event loop; the
    // closed editor goes then, so that the next edit finds its own.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Keeps a picture of `w` in build/tests/screenshots/, named after the
// engine under test.
inline void saveScreenshot(QWidget *w, const QString &name)
{
    const QString dir = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    const QString engine = DbFixture::engineUnderTest() == Engine::Sqlite ? QStringLiteral("sqlite")
                                                                         : QStringLiteral("postgres");
    QVERIFY(w->grab().save(QDir(dir).filePath(QStringLiteral("%1_%2.png").arg(name, engine))));
}

} // namespace jux::test
