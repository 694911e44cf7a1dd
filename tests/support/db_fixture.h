#pragma once

#include "core/db/database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace jux::test {

// A fresh database for one test: SQLite in a temporary folder, or a new
// PostgreSQL database on the private test cluster, chosen by the variable
// JUXPOS_TEST_ENGINE ("sqlite" or "postgres"). The schema of db/ is applied
// and the named data set of db/data/ loaded ("" loads none).
class DbFixture
{
public:
    explicit DbFixture(const QString &dataSet = QStringLiteral("minimal"));
    // A fresh PostgreSQL database on the server that `admin` reaches (a
    // cluster of the test's own), whatever engine the run is testing.
    DbFixture(const QString &dataSet, const ConnectionTarget &admin);
    ~DbFixture();

    Database &db() { return *m_db; }
    Engine engine() const { return m_target.engine; }
    const ConnectionTarget &target() const { return m_target; }
    // A temporary working folder (spool files, device files, start-up file).
    QString dir() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Another connection to the same database, like a second terminal.
    std::unique_ptr<Database> openSecond() const;
    // Where the connections of this fixture log their failures.
    QString logFile() const { return path(QStringLiteral("juxpos.log")); }

    static Engine engineUnderTest();
    // Connection to the PostgreSQL test cluster's maintenance database.
    static ConnectionTarget postgresAdminTarget();

private:
    void create(const QString &dataSet, Engine engine, const ConnectionTarget &admin);

    QTemporaryDir m_dir;
    ConnectionTarget m_target;
    std::unique_ptr<Database> m_db;
    QString m_pgName;
    ConnectionTarget m_admin;
};

} // namespace jux::test
