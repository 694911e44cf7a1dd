#include "mainscreen/table_map.h"

#include "core/db/query.h"
#include "core/text/formats.h"
#include "domain/hall_settings.h"

#include <cmath>

namespace jux {

namespace {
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
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int minutesSince(const QString &sonsip, const QTime &now)
{
    const QTime last = QTime::fromString(sonsip.trimmed(), QStringLiteral("HH:mm:ss"));
    if (!last.isValid())
        return -1;
    int seconds = last.secsTo(now);
    if (seconds < 0)
        seconds += kSecondsPerDay;
    return seconds / 60;
}

TableMap sayfaModel(Database &db, const QString &hall, int columns, const QDateTime &now)
{
    TableMap map;
    map.columns = columns > 0 ? columns : 6;
    const std::optional<HallSettings> settings = readHallSettings(db, hall);
    const HallSettings h = settings.value_or(HallSettings{});
    map.cellWidth = int(h.dcolumn);
    map.cellHeight = int(h.drow);
    map.fontSize = int(h.harffontsize);
    map.freeFontSize = int(h.harfsize);
    const QColor alarmColour = colourFromSetting(h.RNK);

    // One read: every table of the hall with whether it waits for the
    // kitchen and the time of its last order.
    Query q(db, QStringLiteral(
        "SELECT t.Masa, t.waiter, t.HESADI, t.subtotal, t.adisyaz, t.RNK, "
        "(SELECT count(c.Masa) FROM Q_master_table c WHERE c.hall_name = :hall) AS hallrows, "
        "CASE WHEN EXISTS (SELECT 1 FROM Q_master_delete k WHERE k.hall_name = t.hall_name AND k.masa = t.Masa) "
        "THEN 1 ELSE 0 END AS kuyruk, "
        "(SELECT max(d.sip_time) FROM Q_master_detay d WHERE d.hall_name = t.hall_name AND d.masa = t.Masa) AS sonsip "
        "FROM Q_master_table t WHERE t.hall_name = :hall AND t.Masa <> '0' ORDER BY t.sira, t.Q_ID"));
    q.bind(QStringLiteral("hall"), hall).exec();
    qint64 hallRows = 0;
    while (q.next()) {
        hallRows = q.key(QStringLiteral("hallrows"));
        MapCell c;
        c.masa = q.text(QStringLiteral("Masa")).trimmed();
        const QString waiter = q.text(QStringLiteral("waiter"));
        c.color = colourFromSetting(q.text(QStringLiteral("RNK")));
        if (!waiter.isEmpty()) {
            c.occupied = true;
            QString name = waiter;
            const QString customer = q.text(QStringLiteral("HESADI"));
            if (h.view_table && !customer.isEmpty() && customer != kWalkIn)
                name = customer;
            c.text = c.masa + QStringLiteral("     ") + u'\r' + name.left(9) + u'\r'
                     + Formats::money(q.num(QStringLiteral("subtotal")));
            c.picture = q.flag(QStringLiteral("adisyaz")) ? MapCell::BillPrinted : MapCell::Open;
            if (isBlocked(waiter))
                c.picture = MapCell::Blocked;
        } else {
            c.text = c.masa + QStringLiteral("     ");
        }
        if (q.flag(QStringLiteral("kuyruk")))
            c.picture = MapCell::Kitchen;
        if (h.sure != 0 && alarmColour.isValid()) {
            const int waited = minutesSince(q.text(QStringLiteral("sonsip")), now.time());
            if (waited >= 0 && waited > h.sure) {
                c.color = alarmColour;
                c.alarm = true;
            }
        }
        map.cells << c;
    }
    map.rows = int((hallRows + map.columns - 1) / map.columns);
    if (h.masaac) {
        ++map.rows;
        MapCell add;
        add.picture = MapCell::NewTable;
        map.cells << add;
    }
    return map;
}

} // namespace jux
