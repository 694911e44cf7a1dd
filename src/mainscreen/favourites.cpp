#include "mainscreen/favourites.h"

#include "core/db/query.h"
#include "domain/table_load.h"
#include "domain/entry_header.h"
#include "domain/order_rows.h"
#include "mainscreen/table_selection.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace jux {

QList<FavouriteProduct> readFavourites(Database &db)
{
    Query q(db, QStringLiteral("SELECT ADI, SFIYAT, grup, kodu, MALIYET FROM Q_Items WHERE ENHIT = :enhit"));
    q.bind(QStringLiteral("enhit"), 1).exec();
    QList<FavouriteProduct> cards;
    while (q.next())
        cards.append({q.text(QStringLiteral("ADI")), q.num(QStringLiteral("SFIYAT")), q.text(QStringLiteral("grup")),
                      q.text(QStringLiteral("kodu")), q.num(QStringLiteral("MALIYET"))});
    // Sorted here so that both engines show the cards in the same order.
    QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::stable_sort(cards.begin(), cards.end(), [&](const FavouriteProduct &a, const FavouriteProduct &b) {
        const int c = turkish.compare(a.ADI, b.ADI);
        return c != 0 ? c < 0 : a.kodu < b.kodu;
    });
    return cards;
}

ShortcutResult DBAdvCardList1Click(Session &s, const FavouriteProduct &card)
{
    const QString hall = s.ctx.pos_ed;
    const QString masa = s.ctx.masano.trimmed();
    if (masa.isEmpty() || card.kodu.isEmpty())
        return {};
    Database &db = s.db();

    ShortcutLine line;
    line.ReceteKodu = card.kodu;
    line.ReceteAdi = card.ADI;
    line.mal = card.MALIYET;
    line.bfiyat = card.SFIYAT;
    line.adet = 1;
    line.total = card.SFIYAT;
    const GroupPlacement group = readGroupPlacement(db, hall, card.grup);
    line.department = group.DEPARTMENT;
    line.categori = group.CATEGORY;
    line.fatura = group.fatura;

    // A free table is opened as a click on the map opens it, and gets its
    // waiter and arrival time with this line as with any other first line.
    TableHeader header = readTableHeader(db, hall, masa);
    if (header.waiter.isEmpty() && s.ctx.aktif_garson.isEmpty() && openTable(s) != TableOpening::Opened)
        return {};
    line.waiter = header.waiter.isEmpty() ? s.ctx.aktif_garson : header.waiter;
    const EntryHeaderValues opening = entryHeaderValues(header, s.ctx.aktif_garson, s.clock->time());
    const qint64 sil = writeShortcutLine(s, line, {}, opening);
    // The waiter was accepted for this table only.
    s.ctx.aktif_garson.clear();
    return finishShortcut(s, sil);
}

} // namespace jux
