#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace jux {

class Database;

// The values a grid's statement takes, by the names of its parameters
// (":ta"), bound as Query binds them and never pasted into the text.
struct GridBind
{
    QString name;
    QVariant value;
};
using GridBinds = QList<GridBind>;

// A value in the form Query's typed binds store it, so that a grid reads
// and writes what the operations do: a date as yyyy-MM-dd, a date and time
// as yyyy-MM-dd HH:mm:ss, a time as HH:mm:ss, a flag as 0 or 1.
QVariant boundValue(const QVariant &value);

// Runs a read for a grid's model on the connection of `db`, its values
// bound. A statement that fails throws DbError (logged, with the person's
// text naming the server) and marks the connection for a check before the
// program's next statement.
QSqlQuery boundRead(Database &db, const QString &sql, const GridBinds &binds);

// After a grid's read failed outside the program's own statements (a Qt
// model's select): the program's next statement checks the connection and,
// found broken (the server restarted), opens it again. True when it did, so
// that the read may run once more; false when the connection was sound (the
// statement itself was refused) or a transaction is open. Throws the
// person's message while the server is away.
bool connectionRenewed(Database &db);

} // namespace jux
