/*
 * Builds the map of one hall from one query. Its first row gives the hall's cell sizes, fonts and
 * alarm colour, and each row with a table gives one cell with its text, picture and colour. The
 * row count comes from the hall's table count and the column count, plus a row for the new-table
 * cell when the hall opens tables. TableMapView draws the result and reads each cell's code back
 * from the first five characters of its text.
 */
#include "mainscreen/table_map.h"

#include "core/db/query.h"
#include "core/text/formats.h"
#include "domain/settings_rows.h"

#include <cmath>

namespace jux {

namespace {
// A walk-in customer's name never replaces the waiter's in a cell.
const QString kWalkIn = QStringLiteral("Günlük Müsteri");
const int kSecondsPerDay = 24 * 60 * 60;
} // namespace

bool isBlocked(const QString &waiter)
{
    return waiter == QLatin1String("BLOKE");
}

QColor colourFromSetting(const QString &value)
{
    bool ok = false;
    const qlonglong v = value.trimmed().toLongLong(&ok);
    if (!ok || v == 0)
        return {};
    // The low byte is red: 255 (0x0000FF) gives pure red, and 0xFF0000 gives pure blue.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int minutesSince(const QString &sonsip, const QTime &now)
{
    const QTime last = QTime::fromString(sonsip.trimmed(), QStringLiteral("HH:mm:ss"));
    if (!last.isValid())
        return -1;
    int seconds = last.secsTo(now);
    // For example, last 23:50:00 and now 00:10:00: secsTo gives -85200, plus 86400 is 1200
    // seconds, so 20 minutes.
    if (seconds < 0)
        seconds += kSecondsPerDay;
    return seconds / 60;
}

TableMap sayfaModel(Database &db, const QString &hall, int columns, const QDateTime &now)
{
    TableMap map;
    // A zero or negative column count falls back to 6, so the division at the end never divides by
    // zero.
    map.columns = columns > 0 ? columns : 6;
    // One read: the hall's settings joined to every table of the hall with
    // whether it waits for the kitchen and the time of its last order; a
    // hall without tables still gives one row, its settings alone.
    Query q(db, QStringLiteral(
        "SELECT h.*, t.Masa AS map_masa, t.waiter AS map_waiter, t.HESADI AS map_hesadi, "
        "t.subtotal AS map_subtotal, t.adisyaz AS map_adisyaz, t.RNK AS map_rnk, "
        "(SELECT count(c.Masa) FROM Q_master_table c WHERE c.hall_name = :hall) AS map_hallrows, "
        "CASE WHEN EXISTS (SELECT 1 FROM Q_master_delete k WHERE k.hall_name = t.hall_name AND k.masa = t.Masa) "
        "THEN 1 ELSE 0 END AS map_kuyruk, "
        "(SELECT max(d.sip_time) FROM Q_master_detay d WHERE d.hall_name = t.hall_name AND d.masa = t.Masa) "
        "AS map_sonsip "
        "FROM (SELECT 1 AS map_one) o "
        "LEFT JOIN Q_Admin h ON h.hall_id = (SELECT min(x.hall_id) FROM Q_Admin x WHERE x.hall_name = :hall) "
        "LEFT JOIN Q_master_table t ON t.hall_name = :hall AND t.Masa <> '0' "
        "ORDER BY t.sira, t.Q_ID"));
    q.bind(QStringLiteral("hall"), hall).exec();
    HallSettings h;
    QColor alarmColour;
    bool first = true;
    qint64 hallRows = 0;
    while (q.next()) {
        // The hall's columns repeat on every row, so only the first row is read. A hall with no
        // Q_Admin row keeps default HallSettings and their zero sizes, which the view treats as
        // its defaults.
        if (first) {
            first = false;
            if (!q.isNull(QStringLiteral("hall_id")))
                h = hallSettingsAt(q);
            map.cellWidth = int(h.dcolumn);
            map.cellHeight = int(h.drow);
            map.fontSize = int(h.harffontsize);
            map.freeFontSize = int(h.harfsize);
            alarmColour = colourFromSetting(h.RNK);
        }
        // The single row of a hall without tables carries settings only.
        if (q.isNull(QStringLiteral("map_masa")))
            continue;
        hallRows = q.key(QStringLiteral("map_hallrows"));
        MapCell c;
        c.masa = q.text(QStringLiteral("map_masa")).trimmed();
        const QString waiter = q.text(QStringLiteral("map_waiter"));
        c.color = colourFromSetting(q.text(QStringLiteral("map_rnk")));
        if (!waiter.isEmpty()) {
            c.occupied = true;
            QString name = waiter;
            const QString customer = q.text(QStringLiteral("map_hesadi"));
            if (h.view_table && !customer.isEmpty() && customer != kWalkIn)
                name = customer;
            // Lines joined by '\r': the code padded by five spaces, the waiter or customer cut to
            // 9 characters, then the subtotal. The view takes the first five characters as the
            // table code.
            c.text = c.masa + QStringLiteral("     ") + u'\r' + name.left(9) + u'\r'
                     + Formats::money(q.num(QStringLiteral("map_subtotal")));
            c.picture = q.flag(QStringLiteral("map_adisyaz")) ? MapCell::BillPrinted : MapCell::Open;
            // Blocked outranks a printed bill.
            if (isBlocked(waiter))
                c.picture = MapCell::Blocked;
        } else {
            c.text = c.masa + QStringLiteral("     ");
        }
        // A kitchen queue outranks every other picture and applies to free tables too.
        if (q.flag(QStringLiteral("map_kuyruk")))
            c.picture = MapCell::Kitchen;
        if (h.sure != 0 && alarmColour.isValid()) {
            const int waited = minutesSince(q.text(QStringLiteral("map_sonsip")), now.time());
            // With sure 30, 31 minutes since the last order sets the alarm and exactly 30 does
            // not. An unreadable or missing time gives -1 and no alarm.
            if (waited >= 0 && waited > h.sure) {
                c.color = alarmColour;
                c.alarm = true;
            }
        }
        map.cells << c;
    }
    // Rounded up: 13 tables in 6 columns give 3 rows.
    map.rows = int((hallRows + map.columns - 1) / map.columns);
    // The new-table cell always adds a row, even when the last row has room.
    if (h.masaac) {
        ++map.rows;
        MapCell add;
        add.picture = MapCell::NewTable;
        map.cells << add;
    }
    return map;
}

} // namespace jux
