// juxpos-db: creates a JuxPOS database, applies the schema of db/ and loads a
// data set, on SQLite or on a PostgreSQL server; or creates a Genius3
// stand-in (db/genius3) where Q_IBM_ENT.FK_IP_NUM would name it, and closes
// its checks as Genius3 does.
//
//   juxpos-db --sqlite FILE [--admin-code CODE] [--demo|--data NAME|--admin-user-code CODE]
//             [--printer-dir DIR] [--terminal ID] [--genius3-link FK_IP_NUM] [--recreate]
//   juxpos-db --pg HOST[:PORT] --database NAME [--user jux] [--admin-code CODE]
//             [--demo|--data NAME|--admin-user-code CODE] [--printer-dir DIR] [--terminal ID]
//             [--genius3-link FK_IP_NUM] [--recreate]
//   juxpos-db --sqlite FILE | --pg HOST[:PORT] --database NAME  --set-admin-code [--admin-code CODE]
//   juxpos-db --genius3 FK_IP_NUM [--user jux] [--demo] [--recreate]
//   juxpos-db --genius3 FK_IP_NUM [--user jux] --close-check ID
//   juxpos-db --sqlite FILE --demo-day
//   juxpos-db --pg HOST[:PORT] --database NAME [--user jux] --demo-day
//   juxpos-db --sqlite FILE --add-terminal ID|this --hall HALL [--like OTHER]
//   juxpos-db --pg HOST[:PORT] --database NAME [--user jux] --add-terminal ID|this --hall HALL [--like OTHER]

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/dialect.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/platform/disk_identity.h"
#include "core/platform/private_files.h"
#include "domain/admin_code.h"
#include "domain/genius_link.h"
#include "juxpos-db/genius3_standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <functional>
#include <stdexcept>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

using namespace jux;

namespace {

// A failure that ends the run with a message and a non-zero exit status.
struct Failure : std::runtime_error
{
    // The QString is kept beside the std::string that what() returns, so main can print f.message
    // as it was given.
    explicit Failure(const QString &m) : std::runtime_error(m.toStdString()), message(m) {}
    QString message;
};

QTextStream &out()
{
    // One stream serves all normal output and is created on first use. main flushes it before
    // writing to stderr so that the two come out in order.
    static QTextStream s(stdout);
    return s;
}

struct Options
{
    // parseArguments chooses the mode from the options given and run dispatches on it; Create
    // stays as set for the new-database case.
    enum class Mode { Create, Genius3Create, Genius3Close, DemoDay, AddTerminal, SetAdminCode };
    Mode mode = Mode::Create;
    // Where to connect: the engine, and either the absolute SQLite file or the PostgreSQL host,
    // port, database and user.
    ConnectionTarget target;
    // Empty for no data set. It is "demo" for --demo, with or without --genius3, and otherwise the
    // --data name checked against availableDataSets.
    QString dataSet;
    // Empty unless --printer-dir was given; then placePrinterFiles rewrites bare printer names
    // under it.
    QString printerDir;
    // In Create mode, the identifier nameTerminal gives the data set's terminal row; in
    // AddTerminal mode, the new row's clnum.
    QString terminal;
    QString geniusLink;      // written into the first Q_IBM_ENT row
    qint64 closeCheck = 0;   // the Genius3 check to close
    // Lets createSqlite and createPostgres remove an existing database before making the new one.
    bool recreate = false;
    QString hall;            // --add-terminal: the new terminal's hall
    QString like;            // --add-terminal: the terminal whose settings it copies
    QString adminCode;       // the installation's administrator access code
    QString adminUserCode;   // the code of the one user of a database without a data set
};

// Reads a code from the terminal without showing it, twice; empty when
// there is no terminal to ask on.
QString askOnTerminal(const QString &what, QString (*refusal)(const QString &))
{
    // Without a terminal on standard input nothing is read, and chosenCode turns the empty result
    // into an error that names the option.
    if (!::isatty(STDIN_FILENO))
        return QString();
    QTextStream err(stderr);
    // Echo is switched off only when tcgetattr succeeds. The saved settings are put back straight
    // after the read, before anything can throw.
    auto readHidden = [&err](const QString &prompt) {
        err << prompt << Qt::flush;
        termios saved {};
        const bool quiet = ::tcgetattr(STDIN_FILENO, &saved) == 0;
        if (quiet) {
            termios hidden = saved;
            hidden.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
        }
        // The buffer holds a line of at most 255 bytes. fgets keeps the newline, and trimmed()
        // removes it together with surrounding spaces.
        char line[256] = {};
        const bool got = std::fgets(line, sizeof line, stdin) != nullptr;
        if (quiet)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The newline the user typed was not echoed, so one is written to keep the next prompt on
        // its own line.
        err << Qt::endl;
        return got ? QString::fromLocal8Bit(line).trimmed() : QString();
    };
    // There are three tries in all. A refused code or a repeat that differs each uses one, and
    // after the third the run fails with Failure.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString code = readHidden(QStringLiteral("%1: ").arg(what));
        // refusal returns an empty string for an acceptable code and a reason otherwise; the
        // reason is shown and the code is asked again.
        if (const QString refused = refusal(code); !refused.isEmpty()) {
            err << refused << Qt::endl;
            continue;
        }
        // The repeat must equal the first entry exactly after trimming, since hidden input gives
        // no chance to see a typing slip.
        if (readHidden(QStringLiteral("%1 (again): ").arg(what)) != code) {
            err << "The two codes differ." << Qt::endl;
            continue;
        }
        return code;
    }
    throw Failure(QStringLiteral("no %1 chosen").arg(what));
}

// A code from its option, or asked on the terminal; never a default.
QString chosenCode(const QCommandLineParser &p, const QCommandLineOption &option, const QString &what,
                   QString (*refusal)(const QString &))
{
    // A code given on the command line is checked by the same refusal function as a typed one, but
    // a refusal ends the run instead of asking again.
    if (p.isSet(option)) {
        const QString code = p.value(option);
        if (const QString refused = refusal(code); !refused.isEmpty())
            throw Failure(QStringLiteral("--%1: %2").arg(option.names().first(), refused));
        return code;
    }
    const QString asked = askOnTerminal(what, refusal);
    if (asked.isEmpty())
        throw Failure(QStringLiteral("no terminal to ask the %1 on: give --%2 CODE").arg(what, option.names().first()));
    return asked;
}

// Widths of the columns the tool writes; SQLite would store a longer text
// without complaint, so the tool checks them itself.
constexpr int kDevicePathWidth = 250;
// Checked by terminalIdentifierOf against the identifier after "this" is resolved.
constexpr int kTerminalWidth = 80;
// Checked against the trimmed --genius3-link value.
constexpr int kGeniusServerWidth = 50;
// Checked against the trimmed --hall value.
constexpr int kHallWidth = 50;

QStringList availableDataSets()
{
    QStringList names;
    // Data sets are the .sql files under the resource folder :/db/data, in name order.
    // completeBaseName drops only the last suffix, so demo.sql is listed as demo.
    const QStringList files = QDir(QStringLiteral(":/db/data")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        names << QFileInfo(f).completeBaseName();
    return names;
}

// The identifier an option names: "this" is the one this machine reads,
// the one the program itself looks its row up by.
QString terminalIdentifierOf(const QString &value, const QString &option)
{
    // Surrounding spaces are dropped before the comparison with "this" and before the width check.
    QString id = value.trimmed();
    if (id == QLatin1String("this")) {
        // The resolved identifier and its source are printed, since the command line only said
        // "this".
        const TerminalIdentity identity = readTerminalIdentity();
        if (identity.identifier.isEmpty())
            throw Failure(QStringLiteral("this machine has no terminal identifier (no disk serial, no machine id); "
                                         "give --%1 ID explicitly")
                              .arg(option));
        id = identity.identifier;
        out() << "This machine's terminal identifier is " << id << " (" << identity.sourceText() << ')' << Qt::endl;
    }
    if (id.isEmpty())
        throw Failure(QStringLiteral("--%1 needs a non-empty identifier").arg(option));
    // The limit applies to the resolved identifier, so a long identifier read from the machine is
    // refused as well.
    if (id.size() > kTerminalWidth)
        throw Failure(QStringLiteral("a terminal identifier has at most %1 characters").arg(kTerminalWidth));
    return id;
}

Options parseGenius3(const QCommandLineParser &p, const QCommandLineOption &genius3,
                     const QCommandLineOption &closeCheck, const QCommandLineOption &user,
                     const QList<QCommandLineOption> &foreign)
{
    // Any option of the JuxPOS modes fails the run instead of being ignored; --demo, --recreate
    // and --user are read below.
    for (const QCommandLineOption &o : foreign) {
        if (p.isSet(o))
            throw Failure(QStringLiteral("--%1 does not belong to --genius3").arg(o.names().first()));
    }
    Options o;
    const QString server = p.value(genius3).trimmed();
    if (server.isEmpty())
        throw Failure(QStringLiteral("--genius3 needs FK_IP_NUM: FILE.db or HOST[:PORT][/DATABASE]"));
    // geniusTarget turns the FK_IP_NUM text, in the same form that --genius3-link writes into
    // Q_IBM_ENT, into a target, and is given the current folder.
    o.target = geniusTarget(server, QDir::currentPath());
    // An SQLite path is made absolute so that the messages and the opened file name the same path.
    // A server target takes --user, which is jux by default.
    if (o.target.engine == Engine::Sqlite)
        o.target.sqliteFile = QFileInfo(o.target.sqliteFile).absoluteFilePath();
    else
        o.target.user = p.value(user);
    if (p.isSet(closeCheck)) {
        if (p.isSet(QStringLiteral("demo")) || p.isSet(QStringLiteral("recreate")))
            throw Failure(QStringLiteral("--close-check closes a check; it creates nothing"));
        bool ok = false;
        o.closeCheck = p.value(closeCheck).toLongLong(&ok);
        // toLongLong fails on text such as "12a", and 0 or -3 cannot be a check ID; both are
        // refused.
        if (!ok || o.closeCheck <= 0)
            throw Failure(QStringLiteral("--close-check needs a check ID, not \"%1\"").arg(p.value(closeCheck)));
        o.mode = Options::Mode::Genius3Close;
        return o;
    }
    o.mode = Options::Mode::Genius3Create;
    // Only --demo can pick a data set here, because --data was refused above.
    o.dataSet = p.isSet(QStringLiteral("demo")) ? QStringLiteral("demo") : QString();
    o.recreate = p.isSet(QStringLiteral("recreate"));
    return o;
}

Options parseArguments(const QCoreApplication &app)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Creates a JuxPOS database: applies the schema and loads a data set.\n"
        "SQLite:     juxpos-db --sqlite FILE [--demo|--data NAME] [--printer-dir DIR] [--terminal ID]\n"
        "                      [--genius3-link FK_IP_NUM] [--recreate]\n"
        "PostgreSQL: juxpos-db --pg HOST[:PORT] --database NAME [--user jux] [--demo|--data NAME]\n"
        "                      [--printer-dir DIR] [--terminal ID] [--genius3-link FK_IP_NUM] [--recreate]\n"
        "Genius3 stand-in, where FK_IP_NUM names it (FILE.db, or HOST[:PORT][/DATABASE], database Genius3\n"
        "by default):\n"
        "            juxpos-db --genius3 FK_IP_NUM [--user jux] [--demo] [--recreate]\n"
        "            juxpos-db --genius3 FK_IP_NUM [--user jux] --close-check ID\n"
        "A new database gets the administrator access code (--admin-code, else asked on the terminal); one\n"
        "without a data set gets one administrator user, its code from --admin-user-code or asked.\n"
        "A new administrator access code for an existing database:\n"
        "            juxpos-db --sqlite FILE | --pg HOST[:PORT] --database NAME  --set-admin-code [--admin-code CODE]\n"
        "Today in an existing demo database (the day's exchange rates, the Genius3 hand-over):\n"
        "            juxpos-db --sqlite FILE --demo-day\n"
        "            juxpos-db --pg HOST[:PORT] --database NAME [--user jux] --demo-day\n"
        "Another terminal in an existing database, with the demo terminal's settings or those of OTHER:\n"
        "            juxpos-db --sqlite FILE --add-terminal ID|this --hall HALL [--like OTHER]\n"
        "            juxpos-db --pg HOST[:PORT] --database NAME [--user jux] --add-terminal ID|this --hall HALL\n"
        "                      [--like OTHER]\n"
        "A PostgreSQL database that exists and holds no tables yet (made by scripts/pg-server-setup.sh) is\n"
        "filled in place."));
    p.addHelpOption();
    const QCommandLineOption sqlite(QStringLiteral("sqlite"), QStringLiteral("SQLite database file to create."), QStringLiteral("FILE"));
    const QCommandLineOption pg(QStringLiteral("pg"), QStringLiteral("PostgreSQL server."), QStringLiteral("HOST[:PORT]"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("PostgreSQL database to create."), QStringLiteral("NAME"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("PostgreSQL user (default jux); the password comes from ~/.pgpass or PGPASSWORD."),
                                  QStringLiteral("USER"), QStringLiteral("jux"));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Load the demo data set."));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Load the named data set (%1).").arg(availableDataSets().join(QStringLiteral(", "))),
                                  QStringLiteral("NAME"));
    const QCommandLineOption printerDir(QStringLiteral("printer-dir"),
                                        QStringLiteral("Turn the data set's bare printer file names into files under DIR."), QStringLiteral("DIR"));
    const QCommandLineOption terminal(QStringLiteral("terminal"),
                                      QStringLiteral("Give the data set's terminal row this identifier; \"this\" is this machine's own."),
                                      QStringLiteral("ID"));
    const QCommandLineOption recreate(QStringLiteral("recreate"), QStringLiteral("Replace an existing database."));
    const QCommandLineOption genius3(QStringLiteral("genius3"),
                                     QStringLiteral("The Genius3 stand-in that Q_IBM_ENT.FK_IP_NUM names: create it, or close one of its checks."),
                                     QStringLiteral("FK_IP_NUM"));
    const QCommandLineOption closeCheck(QStringLiteral("close-check"),
                                        QStringLiteral("Close the stand-in's open check ID as Genius3 does (sets FK_TRANSACTION_HEADER)."),
                                        QStringLiteral("ID"));
    const QCommandLineOption geniusLink(QStringLiteral("genius3-link"),
                                        QStringLiteral("Link the new database to the Genius3 database FK_IP_NUM names (Q_IBM_ENT)."),
                                        QStringLiteral("FK_IP_NUM"));
    const QCommandLineOption demoDay(QStringLiteral("demo-day"),
                                     QStringLiteral("Ready an existing demo database for today: the day's exchange rates "
                                                    "where it has none, and the Genius3 hand-over on where it is linked."));
    const QCommandLineOption addTerminal(QStringLiteral("add-terminal"),
                                         QStringLiteral("Register another terminal in an existing database; \"this\" is this machine's "
                                                        "identifier."),
                                         QStringLiteral("ID"));
    const QCommandLineOption hall(QStringLiteral("hall"), QStringLiteral("The hall the new terminal starts in."),
                                  QStringLiteral("HALL"));
    const QCommandLineOption like(QStringLiteral("like"),
                                  QStringLiteral("Copy the settings of this registered terminal instead of the demo terminal's."),
                                  QStringLiteral("OTHER"));
    const QCommandLineOption adminCode(QStringLiteral("admin-code"),
                                       QStringLiteral("The installation's administrator access code (%1 to %2 digits); "
                                                      "asked on the terminal when not given.")
                                           .arg(kAdminCodeMinLength)
                                           .arg(kAdminCodeMaxLength),
                                       QStringLiteral("CODE"));
    const QCommandLineOption adminUserCode(QStringLiteral("admin-user-code"),
                                           QStringLiteral("Without a data set: the code of the one administrator user "
                                                          "(\"%1\"); asked on the terminal when not given.")
                                               .arg(kAdministratorUserName),
                                           QStringLiteral("CODE"));
    const QCommandLineOption setAdminCodeOption(QStringLiteral("set-admin-code"),
                                                QStringLiteral("Give an existing database a new administrator access code."));
    p.addOptions({sqlite, pg, database, user, demo, data, printerDir, terminal, recreate, genius3, closeCheck, geniusLink,
                  demoDay, addTerminal, hall, like, adminCode, adminUserCode, setAdminCodeOption});

    // Parse errors, such as an unknown option or one missing its value, end the run through
    // Failure with Qt's message.
    if (!p.parse(app.arguments()))
        throw Failure(p.errorText());
    if (p.isSet(QStringLiteral("help"))) {
        out() << p.helpText();
        out().flush();
        ::exit(0);
    }
    if (!p.positionalArguments().isEmpty())
        throw Failure(QStringLiteral("unexpected argument %1").arg(p.positionalArguments().first()));

    Options o;
    // Each isSet counts as 0 or 1. So --sqlite together with --pg sums to 2 and is refused, and
    // giving none of the three is refused too.
    if (int(p.isSet(sqlite)) + int(p.isSet(pg)) + int(p.isSet(genius3)) != 1)
        throw Failure(QStringLiteral("give exactly one of --sqlite FILE, --pg HOST[:PORT] and --genius3 FK_IP_NUM"));
    // The --genius3 modes are settled entirely by parseGenius3, which refuses each option in this
    // list.
    if (p.isSet(genius3))
        return parseGenius3(p, genius3, closeCheck, user,
                            {database, data, printerDir, terminal, geniusLink, demoDay, addTerminal, hall, like, adminCode,
                             adminUserCode, setAdminCodeOption});
    if (p.isSet(closeCheck))
        throw Failure(QStringLiteral("--close-check belongs to --genius3"));
    if (p.isSet(sqlite)) {
        if (p.isSet(database))
            throw Failure(QStringLiteral("--database belongs to --pg; an SQLite database is named by its file"));
        o.target.engine = Engine::Sqlite;
        // Made absolute so that the messages, the companion files and the undo all name the same
        // full path.
        o.target.sqliteFile = QFileInfo(p.value(sqlite)).absoluteFilePath();
    } else {
        o.target.engine = Engine::Postgres;
        const QString server = p.value(pg);
        // The lazy host group gives way to an optional ":digits" tail. "db:5433" gives host db and
        // port 5433, and "db" gives host db with no port. "db:x" has no digit tail, so the whole
        // text becomes the host.
        static const QRegularExpression hostPort(QStringLiteral("^(.+?)(?::(\\d+))?$"));
        const auto m = hostPort.match(server);
        if (!m.hasMatch() || m.captured(1).isEmpty())
            throw Failure(QStringLiteral("--pg needs HOST or HOST:PORT, not \"%1\"").arg(server));
        o.target.host = m.captured(1);
        // Without a port, o.target.port keeps the value ConnectionTarget starts with.
        if (!m.captured(2).isEmpty()) {
            const int port = m.captured(2).toInt();
            // Only digits reach here. 0 and 99999 are refused, and so is a digit run too long for
            // an int, since toInt then gives 0.
            if (port <= 0 || port > 65535)
                throw Failure(QStringLiteral("port %1 is out of range").arg(m.captured(2)));
            o.target.port = port;
        }
        if (!p.isSet(database) || p.value(database).isEmpty())
            throw Failure(QStringLiteral("--pg needs --database NAME"));
        o.target.database = p.value(database);
        o.target.user = p.value(user);
    }

    // Each option that belongs to creating a database is refused here.
    if (p.isSet(addTerminal)) {
        for (const QCommandLineOption &other : {demo, data, printerDir, terminal, recreate, geniusLink, demoDay}) {
            if (p.isSet(other))
                throw Failure(QStringLiteral("--%1 does not belong to --add-terminal, which changes an existing database")
                                  .arg(other.names().first()));
        }
        o.mode = Options::Mode::AddTerminal;
        // The hall is checked for width now; addTerminal checks later that it exists in Q_Admin.
        o.hall = p.value(hall).trimmed();
        if (o.hall.isEmpty())
            throw Failure(QStringLiteral("--add-terminal needs --hall HALL, the hall the terminal starts in"));
        if (o.hall.size() > kHallWidth)
            throw Failure(QStringLiteral("a hall name has at most %1 characters").arg(kHallWidth));
        // Resolved during parsing, so "this" is turned into the machine's identifier and printed
        // before any connection is made.
        o.terminal = terminalIdentifierOf(p.value(addTerminal), QStringLiteral("add-terminal"));
        if (p.isSet(like)) {
            o.like = p.value(like).trimmed();
            if (o.like.isEmpty())
                throw Failure(QStringLiteral("--like needs the identifier of a registered terminal"));
        }
        return o;
    }
    // Outside --add-terminal these two options mean nothing, and they are refused instead of being
    // ignored.
    for (const QCommandLineOption &other : {hall, like}) {
        if (p.isSet(other))
            throw Failure(QStringLiteral("--%1 belongs to --add-terminal").arg(other.names().first()));
    }

    // This is tested only after the --add-terminal branch, which has already returned when that
    // option is set.
    if (p.isSet(setAdminCodeOption)) {
        for (const QCommandLineOption &other : {demo, data, printerDir, terminal, recreate, geniusLink, demoDay, adminUserCode}) {
            if (p.isSet(other))
                throw Failure(QStringLiteral("--%1 does not belong to --set-admin-code, which changes an existing database")
                                  .arg(other.names().first()));
        }
        o.mode = Options::Mode::SetAdminCode;
        // The code is chosen before any connection, so a refused or unconfirmed code leaves the
        // database untouched.
        o.adminCode = chosenCode(p, adminCode, QStringLiteral("administrator access code"), &adminCodeRefusal);
        return o;
    }
    if (p.isSet(demoDay)) {
        for (const QCommandLineOption &other : {demo, data, printerDir, terminal, recreate, geniusLink, adminCode, adminUserCode}) {
            if (p.isSet(other))
                throw Failure(QStringLiteral("--%1 does not belong to --demo-day, which changes an existing database")
                                  .arg(other.names().first()));
        }
        // No code is asked for in this mode; demoDay only adds the day's rows to the database.
        o.mode = Options::Mode::DemoDay;
        return o;
    }
    if (p.isSet(demo) && p.isSet(data))
        throw Failure(QStringLiteral("give either --demo or --data NAME, not both"));
    // With neither option the data set is empty, and the new database gets the schema, one
    // administrator user and the access code.
    o.dataSet = p.isSet(demo) ? QStringLiteral("demo") : p.value(data);
    // A name that is not among the built-in .sql files is refused, and the message lists the ones
    // that are.
    if (!o.dataSet.isEmpty() && !availableDataSets().contains(o.dataSet))
        throw Failure(QStringLiteral("no data set \"%1\"; available: %2")
                          .arg(o.dataSet, availableDataSets().join(QStringLiteral(", "))));

    o.printerDir = p.value(printerDir);
    // A data set is required because nameTerminal renames the data set's first Q_admin_c row;
    // without one there is no row to rename.
    if (p.isSet(terminal)) {
        o.terminal = terminalIdentifierOf(p.value(terminal), QStringLiteral("terminal"));
        if (o.dataSet.isEmpty())
            throw Failure(QStringLiteral("--terminal needs a data set with a terminal row (--demo or --data NAME)"));
    }
    if (p.isSet(geniusLink)) {
        o.geniusLink = p.value(geniusLink).trimmed();
        // An empty value after trimming is refused, and so is one longer than kGeniusServerWidth,
        // the width of the column that link writes.
        if (o.geniusLink.isEmpty() || o.geniusLink.size() > kGeniusServerWidth)
            throw Failure(QStringLiteral("--genius3-link needs FK_IP_NUM of 1 to %1 characters").arg(kGeniusServerWidth));
    }
    o.recreate = p.isSet(recreate);
    if (p.isSet(adminUserCode) && !o.dataSet.isEmpty())
        throw Failure(QStringLiteral("--admin-user-code belongs to a database without a data set, whose users are its own"));
    // Both codes are chosen before anything is made, never defaulted.
    o.adminCode = chosenCode(p, adminCode, QStringLiteral("administrator access code"), &adminCodeRefusal);
    // Only a database without a data set gets the administrator user; a loaded data set brings its
    // own users.
    if (o.dataSet.isEmpty())
        o.adminUserCode = chosenCode(p, adminUserCode, QStringLiteral("administrator user's code"), &adminUserCodeRefusal);
    return o;
}

// Creates the SQLite file; returns how to undo it when a later step fails.
std::function<void()> createSqlite(Database &db, const Options &o)
{
    const QString file = o.target.sqliteFile;
    // The write-ahead log, shared-memory and rollback journal files that SQLite keeps beside the
    // database are removed with it, so none of them is left beside the new file.
    const QStringList companions = {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm"),
                                    file + QStringLiteral("-journal")};
    // An existing file is replaced only with --recreate. A companion that cannot be removed stops
    // the run before anything is created.
    if (QFileInfo::exists(file)) {
        if (!o.recreate)
            throw Failure(QStringLiteral("%1 already exists; pass --recreate to replace it").arg(file));
        for (const QString &f : companions) {
            if (QFileInfo::exists(f) && !QFile::remove(f))
                throw Failure(QStringLiteral("cannot remove %1").arg(f));
        }
        out() << "Removed " << file << Qt::endl;
    }
    // Missing parent folders are created, so the file may be named in a folder that does not exist
    // yet.
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        throw Failure(QStringLiteral("cannot create the folder %1").arg(QFileInfo(file).absolutePath()));
    if (!db.openCreating(o.target))
        throw Failure(QStringLiteral("cannot create %1: %2").arg(file, db.lastError()));
    out() << "Created SQLite database " << file << Qt::endl;
    // The undo captures db by reference and is valid only while createAndFill's Database lives. It
    // closes the connection before removing the files.
    return [&db, companions] {
        db.close();
        for (const QString &f : companions)
            QFile::remove(f);
    };
}

// Whether the database holds no table of its own yet.
bool holdsNoTables(Database &db)
{
    // Counts the entries of the public schema. information_schema.tables lists views too, so a
    // database that holds only views does not count as empty.
    Query q(db, QStringLiteral("select count(*) as n from information_schema.tables where table_schema = 'public'"));
    // False when the query yields no row, so a count that could not be read never counts as empty.
    return q.exec().next() && q.key(QStringLiteral("n")) == 0;
}

std::function<void()> createPostgres(Database &db, const Options &o)
{
    // The database itself first: on a restaurant's server the program's
    // role reaches its own database only (pg_hba.conf, ~/.pgpass), and may
    // not create one.
    // A database that is not there yet is the usual case, no failure for
    // the log of the working folder.
    db.setLogFile(QStringLiteral("/dev/null"));
    // With --recreate no open is tried, so an existing database is never filled in place; it is
    // dropped below through the postgres database instead.
    const bool opened = !o.recreate && db.open(o.target);
    // Logging is restored right after the single attempt that is expected to fail.
    db.setLogFile(QString());
    if (opened) {
        // This is reachable only without --recreate, so a database that already holds tables is
        // refused rather than replaced.
        if (!holdsNoTables(db)) {
            db.close();
            throw Failure(QStringLiteral("database %1 already exists on %2:%3; pass --recreate to replace it")
                              .arg(o.target.database, o.target.host)
                              .arg(o.target.port));
        }
        // Made empty by the server's set-up script: filled where it stands.
        out() << "Filling the empty database " << o.target.database << " on " << o.target.host << ':'
              << o.target.port << Qt::endl;
        // The undo empties the schema instead of dropping the database, which the comment above
        // says this role may not be able to create again. DbError is swallowed so that the undo
        // never replaces the failure that triggered it.
        return [&db] {
            // Back to empty, so that the next run fills it again.
            try {
                db.execute(QStringLiteral("DROP SCHEMA public CASCADE"));
                db.execute(QStringLiteral("CREATE SCHEMA public"));
            } catch (const DbError &) {
            }
            db.close();
        };
    }
    // The failed connection is closed; from here the database is managed through the server's
    // postgres database.
    db.close();
    ConnectionTarget adminTarget = o.target;
    adminTarget.database = QStringLiteral("postgres");
    Database admin;
    if (!admin.open(adminTarget))
        throw Failure(QStringLiteral("cannot connect to %1: %2").arg(adminTarget.describe(), admin.lastError()));

    bool present = false;
    {
        // Asks pg_database, the server's catalog of databases, whether the name is taken. The
        // braces end the query before admin drops or creates anything.
        Query exists(admin, QStringLiteral("select 1 from pg_database where datname = :name"));
        present = exists.bind(QStringLiteral("name"), o.target.database).exec().next();
    }
    if (present) {
        if (!o.recreate)
            throw Failure(QStringLiteral("database %1 already exists on %2:%3; pass --recreate to replace it")
                              .arg(o.target.database, o.target.host)
                              .arg(o.target.port));
        // The drop happens only with --recreate and goes through the admin connection, because
        // PostgreSQL refuses to drop a database that has sessions of its own.
        Dialect::dropPostgresDatabase(admin, o.target.database);
        out() << "Dropped database " << o.target.database << Qt::endl;
    }
    Dialect::createPostgresDatabase(admin, o.target.database);
    out() << "Created PostgreSQL database " << o.target.database << " on " << o.target.host << ':'
          << o.target.port << " (Turkish ordering)" << Qt::endl;
    admin.close();

    const ConnectionTarget target = o.target;
    // The undo closes db first and then drops the new database through a fresh connection to
    // postgres, since a database cannot be dropped from a connection to itself. Errors in the drop
    // are ignored.
    auto undo = [&db, target, adminTarget] {
        db.close();
        Database again;
        if (again.open(adminTarget)) {
            try {
                Dialect::dropPostgresDatabase(again, target.database);
            } catch (const DbError &) {
            }
        }
    };
    // The error text is read before undo closes db, and the newly made database is dropped again
    // before the run fails.
    if (!db.open(o.target)) {
        const QString why = db.lastError();
        undo();
        throw Failure(QStringLiteral("cannot open the new database: %1").arg(why));
    }
    return undo;
}

// A printer setting that names a file without a folder ("mutfak.prn"). Paths,
// device nodes and host:port addresses are left as they are.
bool isBareFileName(const QString &value)
{
    return !value.isEmpty() && !value.contains(u'/') && !value.contains(u'\\') && !value.contains(u':')
        && value != QLatin1String(".") && value != QLatin1String("..");
}

// One printer column of a table, together with the key column used to write each row back.
struct PathColumn
{
    QString table;
    QString key;
    QString column;
};

void placePrinterFiles(Database &db, const QString &dirArg)
{
    const QString dir = QFileInfo(dirArg).absoluteFilePath();
    // The printers' files receive bills with customers' names: owner only.
    if (!makePrivateFolder(dir))
        throw Failure(QStringLiteral("cannot create the printer folder %1").arg(dir));

    // Each column here can name a printer, paired with the key of its row; warnAboutBareNames
    // reads the same four columns.
    const QList<PathColumn> columns = {
        {QStringLiteral("Q_Admin_Details"), QStringLiteral("ADMIN_ID"), QStringLiteral("PRNT_PATH")},
        {QStringLiteral("Q_Admin"), QStringLiteral("hall_id"), QStringLiteral("which_port")},
        {QStringLiteral("Q_Admin"), QStringLiteral("hall_id"), QStringLiteral("which_portad")},
        {QStringLiteral("Q_admin_c"), QStringLiteral("ID_MS"), QStringLiteral("abiyer")},
    };

    QStringList files;
    // All rewrites and the file creation share one transaction, which is committed only after
    // every file exists.
    Transaction tx(db);
    for (const PathColumn &c : columns) {
        // Rows are collected first and updated only after the select's Query is destroyed, so no
        // update runs while the select is still being read.
        QList<QPair<qint64, QString>> rewrites;
        {
            Query q(db, QStringLiteral("select %1, %2 from %3 order by %1").arg(c.key, c.column, c.table));
            q.exec();
            while (q.next()) {
                // The value is trimmed before the test, and the trimmed name is the one joined to
                // the folder.
                const QString value = q.text(c.column).trimmed();
                if (isBareFileName(value))
                    rewrites.append({q.key(c.key), value});
            }
        }
        for (const auto &[key, name] : rewrites) {
            // For example, folder /srv/prn and mutfak.prn give /srv/prn/mutfak.prn, which is then
            // checked against the 250-character column.
            const QString path = QDir(dir).filePath(name);
            if (path.size() > kDevicePathWidth)
                throw Failure(QStringLiteral("the printer path %1 is longer than %2 characters; choose a shorter folder")
                                  .arg(path)
                                  .arg(kDevicePathWidth));
            Query u(db, QStringLiteral("update %1 set %2 = :path where %3 = :key").arg(c.table, c.column, c.key));
            u.bind(QStringLiteral("path"), path).bind(QStringLiteral("key"), key).exec();
            // Rows that name the same file share one entry, so each file is created once and
            // listed once.
            if (!files.contains(path))
                files << path;
        }
    }
    for (const QString &path : std::as_const(files)) {
        // Existing files keep what was printed into them earlier.
        if (QFileInfo::exists(path))
            continue;
        QFile f(path);
        // The file is created empty through openPrivate, just as the folder was made with
        // makePrivateFolder.
        if (!openPrivate(f, QIODevice::WriteOnly))
            throw Failure(QStringLiteral("cannot create the printer file %1: %2").arg(path, f.errorString()));
    }
    tx.commit();

    if (files.isEmpty()) {
        out() << "No bare printer names to place under " << dir << Qt::endl;
        return;
    }
    out() << "Printer files under " << dir << ':' << Qt::endl;
    for (const QString &f : std::as_const(files))
        out() << "  " << f << Qt::endl;
}

void nameTerminal(Database &db, const QString &id)
{
    qint64 key = 0;
    QString before;
    {
        // The row with the lowest ID_MS is taken as the data set's terminal row, and only that one
        // row is renamed.
        Query first(db, QStringLiteral("select ID_MS, clnum from Q_admin_c order by ID_MS"));
        if (!first.exec().next())
            throw Failure(QStringLiteral("the data set has no terminal row to name %1").arg(id));
        key = first.key(QStringLiteral("ID_MS"));
        // The old clnum is kept only for the message below.
        before = first.text(QStringLiteral("clnum"));
    }
    Query(db, QStringLiteral("update Q_admin_c set clnum = :id where ID_MS = :key"))
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("key"), key)
        .exec();
    out() << "Terminal row " << before << " is now " << id << Qt::endl;
}

void warnAboutBareNames(Database &db)
{
    // union all keeps every value, and the alias in the first select names the column for all four
    // parts.
    Query q(db, QStringLiteral("select PRNT_PATH as path from Q_Admin_Details union all select which_port from Q_Admin "
                               "union all select which_portad from Q_Admin union all select abiyer from Q_admin_c"));
    q.exec();
    while (q.next()) {
        // One note is enough, so the loop stops at the first bare name it finds.
        if (isBareFileName(q.text(QStringLiteral("path")).trimmed())) {
            out() << "Note: printer settings hold bare file names; --printer-dir DIR turns them into files" << Qt::endl;
            return;
        }
    }
}

// Creates the database `o` names and has `fill` fill it; a run that fails
// on the way leaves no database behind, which would only make the next run
// need --recreate.
int createAndFill(const Options &o, const std::function<void(Database &)> &fill)
{
    // The Database lives in this frame, so the undo closure that refers to it stays valid through
    // the catch block.
    Database db;
    // The engine's create step returns an undo that removes whatever that step made.
    std::function<void()> undo = o.target.engine == Engine::Sqlite ? createSqlite(db, o) : createPostgres(db, o);
    try {
        fill(db);
    } catch (...) {
        undo();
        throw;
    }
    db.close();
    out() << "Done: " << o.target.describe() << Qt::endl;
    return 0;
}

int closeGenius3Check(const Options &o)
{
    Database db;
    if (!db.open(o.target))
        throw Failure(QStringLiteral("cannot open %1: %2").arg(o.target.describe(), db.lastError()));
    // 0 means no open check with that ID, whether the check is missing or already closed.
    const qint64 transaction = genius3::closeCheck(db, o.closeCheck);
    if (transaction == 0)
        throw Failure(QStringLiteral("no open check %1 in %2").arg(o.closeCheck).arg(o.target.describe()));
    out() << "Closed check " << o.closeCheck << " with transaction " << transaction << Qt::endl;
    return 0;
}

// The demo's selling and buying rates, given to a day that has none.
struct DemoRate
{
    const char *kisa;
    double tlsat;
    double tlal;
};
// Fixed example rates, written only for currencies that have no rate for today.
constexpr DemoRate kDemoRates[] = {{"USD", 34.50, 34.20}, {"EUR", 37.25, 36.90}, {"GBP", 43.80, 43.40}};

// What trying the demo on a day needs that a data set cannot hold: the
// day's rates for the currency exchange and the bills' currency lines,
// and, once the database names a Genius3 database, the check export
// switched on in the first terminal row.
int demoDay(const Options &o)
{
    Database db;
    if (!db.open(o.target))
        throw Failure(QStringLiteral("cannot open %1: %2").arg(o.target.describe(), db.lastError()));
    // One date is read for the whole run, so every range check and every inserted rate uses the
    // same day.
    const QDate today = QDate::currentDate();
    Transaction tx(db);
    for (const DemoRate &r : kDemoRates) {
        const QString kisa = QString::fromLatin1(r.kisa);
        // The half-open range from today to tomorrow matches today's rows whatever time of day
        // kurdate holds.
        Query has(db, QStringLiteral("select count(*) as n from kur where kisa = :k and kurdate >= :d and kurdate < :e"));
        has.bind(QStringLiteral("k"), kisa).bind(QStringLiteral("d"), today).bind(QStringLiteral("e"), today.addDays(1)).exec().next();
        // A currency that already has a rate for today keeps it, so running --demo-day twice adds
        // nothing the second time.
        if (has.key(QStringLiteral("n")) > 0)
            continue;
        // Only the currencies the cash desk changes.
        Query name(db, QStringLiteral("select ad from kurtanim where kisa = :k order by ad"));
        // A currency without a kurtanim row is skipped; when there are several rows, the first ad
        // in order is used.
        if (!name.bind(QStringLiteral("k"), kisa).exec().next())
            continue;
        Query(db, QStringLiteral("insert into kur (kurdate, kisa, ad, tlsat, tlal) values (:d, :k, :ad, :sat, :al)"))
            .bind(QStringLiteral("d"), today)
            .bind(QStringLiteral("k"), kisa)
            .bind(QStringLiteral("ad"), name.text(QStringLiteral("ad")))
            .bind(QStringLiteral("sat"), r.tlsat)
            .bind(QStringLiteral("al"), r.tlal)
            .exec();
        out() << "Rate of " << kisa << " for " << today.toString(Qt::ISODate) << ": " << r.tlsat << Qt::endl;
    }
    // Reads the first Q_IBM_ENT row by Q_I, the row that link writes. A missing row or a blank
    // FK_IP_NUM leaves ibmaktar unchanged.
    Query link(db, QStringLiteral("select FK_IP_NUM from Q_IBM_ENT order by Q_I"));
    if (link.exec().next() && !link.text(QStringLiteral("FK_IP_NUM")).trimmed().isEmpty()) {
        // Only the row with the lowest ID_MS gets ibmaktar set.
        Query(db, QStringLiteral("update Q_admin_c set ibmaktar = 1 where ID_MS = (select min(ID_MS) from Q_admin_c)")).exec();
        out() << "GENIUS payments go to the Genius3 database " << link.text(QStringLiteral("FK_IP_NUM")) << Qt::endl;
    }
    tx.commit();
    return 0;
}

// The columns of a terminal row that a new terminal copies from another;
// its identifier and hall are its own.
const char *const kCopiedTerminalColumns =
    "pcadi, abiyer, grupfont, urunfont, odemebutonu, kolon, paket, kritik, mixedmod, yonetim, urunikr, iade, ind, "
    "cari, transfer, ismemasa, hizlisatis, selfservis, callerid, sipyazfont, adsyazfont, iadenot, masayanot, "
    "ortakdepo, zayi, sorusure, teraziport, sifreliodeme, tektiklama, servisgoster, garsonkodu, ibmaktar, selfmantik";

// Registers another terminal: a row of Q_admin_c under its identifier,
// starting in the given hall, with the demo terminal's settings (the
// buttons and rights a till needs) or those of a registered terminal.
int addTerminal(const Options &o)
{
    Database db;
    if (!db.open(o.target))
        throw Failure(QStringLiteral("cannot open %1: %2").arg(o.target.describe(), db.lastError()));
    Transaction tx(db);
    {
        // The hall must exist in Q_Admin; otherwise the error lists the halls there are, or says
        // none.
        Query hall(db, QStringLiteral("select hall_name from Q_Admin where hall_name = :hall"));
        if (!hall.bind(QStringLiteral("hall"), o.hall).exec().next()) {
            QStringList halls;
            Query all(db, QStringLiteral("select hall_name from Q_Admin order by hall_name"));
            all.exec();
            while (all.next())
                halls << all.text(QStringLiteral("hall_name"));
            throw Failure(QStringLiteral("no hall \"%1\" in %2; halls: %3")
                              .arg(o.hall, o.target.describe(), halls.isEmpty() ? QStringLiteral("none") : halls.join(QStringLiteral(", "))));
        }
    }
    {
        // An identifier that is already in Q_admin_c fails the run, and the message names the hall
        // of the row found.
        Query known(db, QStringLiteral("select dpos from Q_admin_c where clnum = :id"));
        if (known.bind(QStringLiteral("id"), o.terminal).exec().next())
            throw Failure(QStringLiteral("terminal %1 is registered already (hall %2); change it in \"Client Setup\"")
                              .arg(o.terminal, known.text(QStringLiteral("dpos"))));
    }
    if (!o.like.isEmpty()) {
        // The INSERT ... SELECT copies the listed columns from the --like row and puts the new
        // identifier and hall in place of that row's own.
        Query copy(db, QStringLiteral("insert into Q_admin_c (clnum, dpos, %1) select :id, :hall, %1 from Q_admin_c "
                                      "where clnum = :like")
                           .arg(QLatin1String(kCopiedTerminalColumns)));
        copy.bind(QStringLiteral("id"), o.terminal).bind(QStringLiteral("hall"), o.hall).bind(QStringLiteral("like"), o.like).exec();
        // An INSERT ... SELECT that matches nothing raises no error, so the row count is what
        // shows that no terminal has clnum OTHER.
        if (copy.rowsAffected() != 1)
            throw Failure(QStringLiteral("no terminal %1 to copy the settings of").arg(o.like));
    } else {
        // The demo data set's terminal row (db/data/demo.sql), bill printer
        // left empty: each terminal names its own in "Client Setup".
        Query(db, QStringLiteral("insert into Q_admin_c (clnum, dpos, pcadi, abiyer, grupfont, urunfont, odemebutonu, kolon, "
                                 "kritik, mixedmod, yonetim, urunikr, iade, ind, cari, transfer, hizlisatis, iadenot, zayi, "
                                 "sorusure, teraziport, sifreliodeme, tektiklama, servisgoster, garsonkodu, ibmaktar) values "
                                 "(:id, :hall, :pcadi, '', 3, 4, 'NAKIT', 6, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, '', 0, 0, 1, "
                                 "'', 0)"))
            .bind(QStringLiteral("id"), o.terminal)
            .bind(QStringLiteral("hall"), o.hall)
            .bind(QStringLiteral("pcadi"), o.terminal.left(50))
            .exec();
    }
    tx.commit();
    out() << "Registered terminal " << o.terminal << " in hall " << o.hall
          << (o.like.isEmpty() ? QStringLiteral(" with the demo terminal's settings")
                               : QStringLiteral(" with the settings of %1").arg(o.like))
          << " in " << o.target.describe() << Qt::endl;
    return 0;
}
// Declared ahead of run, which calls it, and defined after run.
int setAdminCodeOf(const Options &o);

// Each mode that changes an existing database opens the database itself; only the two creating
// modes go through createAndFill and its undo.
int run(const Options &o)
{
    if (o.mode == Options::Mode::AddTerminal)
        return addTerminal(o);
    if (o.mode == Options::Mode::DemoDay)
        return demoDay(o);
    if (o.mode == Options::Mode::SetAdminCode)
        return setAdminCodeOf(o);
    if (o.mode == Options::Mode::Genius3Close)
        return closeGenius3Check(o);
    if (o.mode == Options::Mode::Genius3Create) {
        // createStandIn loads the demo only when --demo was given together with --genius3.
        return createAndFill(o, [&o](Database &db) {
            genius3::createStandIn(db, o.dataSet == QLatin1String("demo"));
            out() << "Created the Genius3 tables" << (o.dataSet.isEmpty() ? "" : " with the demo stock cards") << Qt::endl;
        });
    }
    return createAndFill(o, [&o](Database &db) {
        // The fill runs in this order: schema, data set, printer paths, terminal name, Genius3
        // link, administrator user, access code. The printer and terminal steps rewrite rows that
        // the data set loaded, so they must come after it.
        Dialect::applySchema(db);
        out() << "Applied the schema: " << Dialect::tableNames().size() << " tables and their views" << Qt::endl;
        if (!o.dataSet.isEmpty()) {
            Dialect::loadDataSet(db, o.dataSet);
            out() << "Loaded the data set " << o.dataSet << Qt::endl;
        }
        // Without --printer-dir, a loaded data set is only checked for bare printer names, and a
        // note is printed if one is found.
        if (!o.printerDir.isEmpty())
            placePrinterFiles(db, o.printerDir);
        else if (!o.dataSet.isEmpty())
            warnAboutBareNames(db);
        if (!o.terminal.isEmpty())
            nameTerminal(db, o.terminal);
        // link writes FK_IP_NUM into the first Q_IBM_ENT row and adds that row when there is none.
        if (!o.geniusLink.isEmpty()) {
            genius3::link(db, o.geniusLink);
            out() << "Linked to the Genius3 database " << o.geniusLink << Qt::endl;
        }
        if (!o.adminUserCode.isEmpty()) {
            addAdministratorUser(db, o.adminUserCode);
            out() << "Added the administrator user \"" << kAdministratorUserName << "\" with the code chosen" << Qt::endl;
        }
        // The access code is set last, for every new database, with or without a data set.
        setAdminCode(db, o.adminCode);
        out() << "Set the administrator access code" << Qt::endl;
    });
}

int setAdminCodeOf(const Options &o)
{
    Database db;
    if (!db.open(o.target))
        throw Failure(QStringLiteral("cannot open %1: %2").arg(o.target.describe(), db.lastError()));
    setAdminCode(db, o.adminCode);
    out() << "Set the administrator access code of " << o.target.describe() << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("juxpos-db"));
    try {
        // parseArguments runs before any connection, so option errors and code prompts never leave
        // a half-made database.
        return run(parseArguments(app));
    } catch (const Failure &f) {
        // Normal output is flushed first so that the error message follows the progress lines
        // printed before it.
        out().flush();
        QTextStream(stderr) << "juxpos-db: " << f.message << Qt::endl;
    } catch (const DbError &e) {
        out().flush();
        QTextStream(stderr) << "juxpos-db: database error: " << e.detail() << Qt::endl;
    }
    // A Failure or a DbError ends the run with status 1; other exceptions are not caught here.
    return 1;
}
