#pragma once

// Printers as files of the test's folder, so that a test reads what each
// printer was given.

#include "core/db/query.h"
#include "support/db_fixture.h"

#include <QFile>
#include <QStringList>

namespace jux::test {

// An empty file standing in for a printer.
inline QString printerFile(const DbFixture &db, const QString &name)
{
    const QString path = db.path(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot create %s", qPrintable(path));
    return path;
}

// Points the kitchen printers of `departments` at empty files of the
// test's folder, named after the department ("MUTFAK" prints to
// "mutfak.prn").
inline void departmentPrintersToFiles(DbFixture &db,
                                      const QStringList &departments = {QStringLiteral("MUTFAK"), QStringLiteral("BAR"),
                                                                        QStringLiteral("TATLI")})
{
    for (const QString &dept : departments)
        Query(db.db(), QStringLiteral("UPDATE Q_Admin_Details SET PRNT_PATH = :p WHERE DEPARTMENT = :d"))
            .bind(QStringLiteral("p"), printerFile(db, dept.toLower() + QStringLiteral(".prn")))
            .bind(QStringLiteral("d"), dept)
            .exec();
}

} // namespace jux::test
