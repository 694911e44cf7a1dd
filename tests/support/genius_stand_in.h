#pragma once

#include "core/db/dialect.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/session/session.h"
#include "juxpos-db/genius3_standin.h"
#include "support/db_fixture.h"

#include <QAtomicInt>
#include <QCoreApplication>

namespace jux::test {

// A Genius3 stand-in beside a test's database, on the engine under test:
// the file "genius3.db" in the fixture's folder (Q_IBM_ENT names it
// without a folder, as the demo does), or a fresh PostgreSQL database on
// the test cluster, named "HOST:PORT/NAME". `db()` is Genius3's own side;
// a session without a link gets `link` as its ibmdata.
class GeniusStandIn
{
public:
    explicit GeniusStandIn(DbFixture &main, Session *session = nullptr, bool demo = false)
        : m_main(main), m_session(session)
    {
        ConnectionTarget t;
        if (DbFixture::engineUnderTest() == Engine::Sqlite) {
            t.engine = Engine::Sqlite;
            t.sqliteFile = main.path(QStringLiteral("genius3.db"));
            m_fkIpNum = QStringLiteral("genius3.db");
            if (!m_db.openCreating(t))
                qFatal("cannot create the Genius3 stand-in: %s", qPrintable(m_db.lastError()));
        } else {
            static QAtomicInt counter;
            m_admin = DbFixture::postgresAdminTarget();
            m_pgName = QStringLiteral("g3_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter.fetchAndAddRelaxed(1));
            Database admin;
            admin.setLogFile(main.logFile());
            if (!admin.open(m_admin))
                qFatal("cannot reach the PostgreSQL test cluster: %s", qPrintable(admin.lastError()));
            Dialect::dropPostgresDatabase(admin, m_pgName);
            Dialect::createPostgresDatabase(admin, m_pgName);
            t = m_admin;
            t.database = m_pgName;
            m_fkIpNum = QStringLiteral("%1:%2/%3").arg(m_admin.host).arg(m_admin.port).arg(m_pgName);
            if (!m_db.open(t))
                qFatal("cannot open the Genius3 stand-in: %s", qPrintable(m_db.lastError()));
        }
        m_db.setLogFile(main.logFile());
        link.setLogFile(main.logFile());
        genius3::createStandIn(m_db, demo);
        if (m_session && !m_session->ibmdata)
            m_session->ibmdata = &link;
    }

    ~GeniusStandIn()
    {
        if (m_session && m_session->ibmdata == &link)
            m_session->ibmdata = nullptr;
        link.close();
        m_db.close();
        if (!m_pgName.isEmpty()) {
            Database admin;
            admin.setLogFile(m_main.logFile());
            if (admin.open(m_admin)) {
                try {
                    Dialect::dropPostgresDatabase(admin, m_pgName);
                } catch (...) {
                }
            }
        }
    }

    GeniusStandIn(const GeniusStandIn &) = delete;
    GeniusStandIn &operator=(const GeniusStandIn &) = delete;

    // Genius3's own side of the stand-in.
    Database &db() { return m_db; }
    // What Q_IBM_ENT.FK_IP_NUM holds to name it.
    QString fkIpNum() const { return m_fkIpNum; }

    // Names the stand-in in the first Q_IBM_ENT row of the program's
    // database, as an administrator does in the central parameters.
    void linkFrom(Database &main) { genius3::link(main, m_fkIpNum); }

    // `count` generated cards from key `firstId` on, each with a VAT of its
    // own number (1 or 2), one price, one barcode and an extension row.
    void addCards(int count, qint64 firstId = 1)
    {
        Transaction tx(m_db);
        Query card(m_db, QStringLiteral("INSERT INTO STOCK_CARD (ID, CODE, DESCRIPTION, UNIT_DIVISOR, FK_DEPARTMENT_VAT) "
                                        "VALUES (:id, :code, :d, 1, :vat)"));
        Query price(m_db, QStringLiteral("INSERT INTO STOCK_PRICE (ID, FK_STOCK_CARD, NUM, UNIT_PRICE) VALUES (:id, :id, 1, :p)"));
        Query barcode(m_db, QStringLiteral("INSERT INTO STOCK_BARCODE (ID, FK_STOCK_CARD, BARCODE, CK_STOCK_PRICE_NO) "
                                           "VALUES (:id, :id, :b, 1)"));
        Query extension(m_db, QStringLiteral("INSERT INTO STOCK_CARD_EXTENSION (FK_STOCK_CARD, ACTIVE) VALUES (:id, :a)"));
        for (qint64 id = firstId; id < firstId + count; ++id) {
            card.bind(QStringLiteral("id"), id)
                .bind(QStringLiteral("code"), QStringLiteral("G%1").arg(id, 6, 10, QLatin1Char('0')))
                .bind(QStringLiteral("d"), QStringLiteral("Genius Ürün %1").arg(id))
                .bind(QStringLiteral("vat"), qint64(id % 2 + 1))
                .exec();
            price.bind(QStringLiteral("id"), id).bind(QStringLiteral("p"), double(id % 500) + 0.5).exec();
            barcode.bind(QStringLiteral("id"), id).bind(QStringLiteral("b"), QStringLiteral("869%1").arg(id, 10, 10, QLatin1Char('0'))).exec();
            extension.bind(QStringLiteral("id"), id).bind(QStringLiteral("a"), int(id % 7 != 0)).exec();
        }
        tx.commit();
    }

    // The VAT rows the generated cards name.
    void addVatRows()
    {
        Query(m_db, QStringLiteral("INSERT INTO VAT (NUM, PERCENTAGE) VALUES (1, 10), (2, 20)")).exec();
    }

    // The session's link to the stand-in, where the session has none.
    Database link;

private:
    DbFixture &m_main;
    Session *m_session;
    Database m_db;
    ConnectionTarget m_admin;
    QString m_pgName;
    QString m_fkIpNum;
};

} // namespace jux::test
