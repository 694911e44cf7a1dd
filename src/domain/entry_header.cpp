/*
 * Fills the header values a new table line writes: an empty waiter or waiter code falls back to
 * the active waiter, and an unset arrival time becomes now.
 */
#include "domain/entry_header.h"

namespace jux {

EntryHeaderValues entryHeaderValues(const TableHeader &header, const QString &aktif_garson, const QTime &now)
{
    EntryHeaderValues v;
    v.ekle_garson = header.waiter.isEmpty() ? aktif_garson : header.waiter;
    v.ekle_waipwd = header.waipwd.isEmpty() ? aktif_garson : header.waipwd;
    const QString g = header.gelissaat.trimmed();
    // A blank, "0" or "00:00:00" arrival counts as unset, even with spaces around it.
    const bool noArrival = g.isEmpty() || g == QLatin1String("0") || g == QLatin1String("00:00:00");
    v.ekle_gelissaat = noArrival ? now.toString(QStringLiteral("HH:mm:ss")) : g;
    return v;
}

} // namespace jux
