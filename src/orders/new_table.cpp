#include "orders/new_table.h"

#include "domain/dikkat.h"
#include "domain/table_code.h"

#include "core/db/db_error.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/keypad/keypad_entry.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace jux {

namespace {

bool tableExists(Database &db, const QString &hall, const QString &code)
{
    Query q(db, QStringLiteral("SELECT Q_ID FROM Q_master_table WHERE hall_name = :hall AND Masa = :masa"));
    q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), code).exec();
    return q.next();
}

void warnInUse(Session &s)
{
    TaskDialog d = dikkat(TaskDialog::Icon::Warning, QStringLiteral("Masa Kodu Zaten Kullanılıyor"),
                          QStringLiteral("Masa Kodunu Kontrol Ediniz"), QStringLiteral("Masa Nosu Hatalı"));
    d.buttons = {{QStringLiteral("Yeni Masa Nosu Gir"), 1}};
    s.prompts->taskDialog(d);
}

// Inserts the row; false when the hall has the code already.
bool insertTable(Database &db, const QString &hall, const QString &code)
{
    Transaction tx(db);
    // The hall's settings row is taken first and held to the commit: a
    // second terminal creating a table in this hall waits here, and then
    // reads the positions and codes this one has written. On SQLite the
    // write also takes the database's write lock before anything is read.
    Query(db, QStringLiteral("UPDATE Q_Admin SET hall_name = hall_name WHERE hall_name = :hall"))
        .bind(QStringLiteral("hall"), hall)
        .exec();
    if (tableExists(db, hall, code))
        return false;
    Query last(db, QStringLiteral("SELECT coalesce(max(sira), 0) AS sira FROM Q_master_table WHERE hall_name = :hall"));
    last.bind(QStringLiteral("hall"), hall).exec();
    const int highest = last.next() ? last.integer(QStringLiteral("sira")) : 0;
    Query(db, QStringLiteral("INSERT INTO Q_master_table (hall_name, Masa, sira) VALUES (:hall, :masa, :sira)"))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), code)
        .bind(QStringLiteral("sira"), highest == 0 ? 1 : highest + 1)
        .exec();
    tx.commit();
    return true;
}

} // namespace

QString pressTableCodeKey(const QString &masa, const QString &caption)
{
    if (masa.size() >= kTableCodeWidth)
        return masa;
    return (masa == QLatin1String("0") ? QString() : masa) + caption;
}

QString tableCodeBackspace(const QString &masa)
{
    return KeypadEntry::backspace(masa);
}

QStringList usedTableCodes(Database &db)
{
    Query q(db, QStringLiteral("SELECT DISTINCT masa FROM Q_adisyon ORDER BY masa"));
    q.exec();
    QStringList codes;
    while (q.next()) {
        const QString code = q.text(QStringLiteral("masa")).trimmed();
        if (!code.isEmpty() && code != QLatin1String("0") && code.size() <= kTableCodeWidth && !codes.contains(code))
            codes << code;
    }
    QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    turkish.setNumericMode(true);
    std::sort(codes.begin(), codes.end(), [&](const QString &a, const QString &b) { return turkish.compare(a, b) < 0; });
    return codes;
}

NewTableResult createTable(Session &s, const QString &hall, const QString &typed)
{
    // Codes are stored and compared without blanks around them.
    const QString code = typed.trimmed();
    if (code.isEmpty() || code == QLatin1String("0"))
        return NewTableResult::Refused;
    if (const QString refusal = newTableCodeRefusal(code); !refusal.isEmpty()) {
        s.prompts->message(refusal);
        return NewTableResult::TooLong;
    }
    Database &db = s.db();
    bool created = false;
    try {
        created = insertTable(db, hall, code);
    } catch (const DbError &) {
        // A hall without a settings row has nothing to wait on; the unique
        // key on hall and code then refuses the second of two at once.
        if (!tableExists(db, hall, code))
            throw;
    }
    if (!created) {
        warnInUse(s);
        return NewTableResult::InUse;
    }
    return NewTableResult::Created;
}

} // namespace jux
