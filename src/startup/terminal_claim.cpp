/*
 * Keeps a terminal identifier to one running terminal on PostgreSQL through an advisory lock held
 * by the connection, and builds the login keypad's Turkish texts for an identifier in use or not
 * registered. Claiming takes the lock once and registers a hook that takes it again whenever the
 * connection is reopened, failing that reopening when another connection got it meanwhile. The
 * unregistered text spells out a ready command line with the connection target and the identifier,
 * quoted for a shell.
 */
#include "startup/terminal_claim.h"

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/db/reconnect_hooks.h"

#include <QRegularExpression>

namespace jux {

namespace {

// The advisory locks of this program carry this first key, so that the
// identifier's hash cannot meet a lock another program takes on the server.
constexpr int kTerminalLockClass = 0x4A5850;

// pg_try_advisory_lock does not wait: it answers false at once when another session holds the same
// two keys; no row read also counts as not held.
bool tryLock(Database &db, const QString &identifier)
{
    Query q(db, QStringLiteral("SELECT pg_try_advisory_lock(:class, hashtext(:id)) AS held"));
    q.bind(QStringLiteral("class"), kTerminalLockClass).bind(QStringLiteral("id"), identifier).exec();
    return q.next() && q.flag(QStringLiteral("held"));
}

} // namespace

bool claimTerminalIdentifier(Database &db, const QString &identifier)
{
    // SQLite, or an identifier that could not be read, has nothing to lock, so the claim counts as
    // held.
    if (db.engine() != Engine::Postgres || identifier.isEmpty())
        return true;
    if (!tryLock(db, identifier))
        return false;
    // The identifier is captured by value, so the hook keeps it for every later reopening of the
    // connection.
    whenReopened(db, [identifier](Database &again) {
        if (!tryLock(again, identifier))
            throw again.failure(QStringLiteral("terminal identifier %1 was taken by another connection while this "
                                               "one was away")
                                    .arg(identifier));
    });
    return true;
}

QString terminalInUseText(const QString &identifier)
{
    return QStringLiteral("Bu terminal kimliği başka bir terminalde kullanılıyor: %1\n"
                          "Her terminal kendi kimliğiyle çalışır (JUXPOS_TERMINAL).")
        .arg(identifier);
}

QString unregisteredTerminalText(const ConnectionTarget &target, const QString &identifier)
{
    if (identifier.isEmpty())
        return QStringLiteral("Bu terminalin kimliği okunamadı (disk seri numarası, makine kimliği yok). "
                              "JUXPOS_TERMINAL ile bir kimlik verip kaydediniz.");
    // E.g. host srv, port 5432, database pos gives "--pg srv:5432 --database pos".
    const QString database = target.engine == Engine::Postgres
        ? QStringLiteral("--pg %1:%2 --database %3").arg(target.host).arg(target.port).arg(target.database)
        : QStringLiteral("--sqlite %1").arg(target.sqliteFile);
    // As typed into a shell: quoted where it holds more than plain characters.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._:/-]+$"));
    QString typed = identifier;
    // Anything outside the plain set is single-quoted, each inner quote written as '\'': "it's"
    // becomes 'it'\''s', "a b" becomes 'a b'.
    if (!plain.match(identifier).hasMatch())
        typed = u'\'' + QString(identifier).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    return QStringLiteral("Bu terminal kayıtlı değil: %1\nKaydetmek için:\njuxpos-db %2 --add-terminal %3 --hall SALON")
        .arg(identifier, database, typed);
}

} // namespace jux
