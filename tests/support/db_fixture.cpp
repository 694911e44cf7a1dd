/*
 * Builds and removes a throwaway database for each test: a SQLite file in the fixture's temporary
 * folder, or a uniquely named PostgreSQL database created through an admin connection. Both
 * constructors go through create(), which sets the target, opens the test connection, applies the
 * schema and loads the data set. The destructor closes that connection and drops the PostgreSQL
 * database, swallowing any error, while openSecond() opens another connection to the same target.
 */
#include "db_fixture.h"

#include "core/db/dialect.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QtGlobal>

namespace jux::test {

namespace {
// Shared by all fixtures in the process, so two fixtures alive at once never get the same
// PostgreSQL database name.
QAtomicInt fixtureCounter;
}

Engine DbFixture::engineUnderTest()
{
    // An unset variable, or any value other than "postgres", selects SQLite.
    return qEnvironmentVariable("JUXPOS_TEST_ENGINE") == QLatin1String("postgres") ? Engine::Postgres
                                                                                  : Engine::Sqlite;
}

ConnectionTarget DbFixture::postgresAdminTarget()
{
    ConnectionTarget t;
    t.engine = Engine::Postgres;
    t.host = qEnvironmentVariable("JUXPOS_PG_HOST");
    t.port = qEnvironmentVariableIntValue("JUXPOS_PG_PORT");
    // An unset or non-numeric port reads as 0 and falls back to 5432.
    if (t.port == 0)
        t.port = 5432;
    t.database = QStringLiteral("postgres");
    t.user = QStringLiteral("jux");
    if (t.host.isEmpty())
        qFatal("PostgreSQL tests need JUXPOS_PG_HOST and JUXPOS_PG_PORT; "
               "run them through scripts/test.sh, which starts a private cluster");
    return t;
}

DbFixture::DbFixture(const QString &dataSet)
{
    const Engine engine = engineUnderTest();
    create(dataSet, engine, engine == Engine::Postgres ? postgresAdminTarget() : ConnectionTarget{});
}

DbFixture::DbFixture(const QString &dataSet, const ConnectionTarget &admin)
{
    create(dataSet, Engine::Postgres, admin);
}

void DbFixture::create(const QString &dataSet, Engine engine, const ConnectionTarget &admin)
{
    m_target.engine = engine;
    m_db = std::make_unique<Database>();
    m_db->setLogFile(logFile());
    if (m_target.engine == Engine::Sqlite) {
        m_target.sqliteFile = m_dir.filePath(QStringLiteral("test.db"));
        if (!m_db->openCreating(m_target))
            qFatal("cannot create the SQLite test database: %s", qPrintable(m_db->lastError()));
    } else {
        // Process id plus counter, e.g. pid 4711 and the third fixture give "t_4711_2".
        m_pgName = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(fixtureCounter.fetchAndAddRelaxed(1));
        m_admin = admin;
        Database adminDb;
        adminDb.setLogFile(logFile());
        if (!adminDb.open(admin))
            qFatal("cannot reach the PostgreSQL test cluster: %s", qPrintable(adminDb.lastError()));
        Dialect::dropPostgresDatabase(adminDb, m_pgName);
        Dialect::createPostgresDatabase(adminDb, m_pgName);
        // Starts from the admin target so host, port and user stay the cluster's; only the
        // database name changes.
        m_target = admin;
        m_target.database = m_pgName;
        if (!m_db->open(m_target))
            qFatal("cannot open the PostgreSQL test database: %s", qPrintable(m_db->lastError()));
    }
    Dialect::applySchema(*m_db);
    if (!dataSet.isEmpty())
        Dialect::loadDataSet(*m_db, dataSet);
}

DbFixture::~DbFixture()
{
    m_db->close();
    // m_pgName is set only on the PostgreSQL path, so a SQLite fixture skips the drop.
    if (!m_pgName.isEmpty()) {
        Database adminDb;
        adminDb.setLogFile(logFile());
        if (adminDb.open(m_admin)) {
            // Errors are swallowed because the drop runs in a destructor, which must not throw.
            try {
                Dialect::dropPostgresDatabase(adminDb, m_pgName);
            } catch (...) {
            }
        }
    }
}

std::unique_ptr<Database> DbFixture::openSecond() const
{
    auto second = std::make_unique<Database>();
    second->setLogFile(logFile());
    if (!second->open(m_target))
        qFatal("cannot open a second connection: %s", qPrintable(second->lastError()));
    return second;
}

} // namespace jux::test
