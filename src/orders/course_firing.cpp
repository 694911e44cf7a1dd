#include "orders/course_firing.h"

#include "core/db/query.h"
#include "core/db/dialect.h"
#include "domain/document_print.h"
#include "domain/kitchen_claim.h"
#include "domain/order_rows.h"
#include "orders/fire_ticket.h"

#include <optional>

// Claiming a held item
// --------------------
// Two terminals may press "Marş" on the same item, and a printer may refuse
// the ticket. The item must reach the kitchen once and must not be lost, so
// no lock is held while printing: the press first marks the row in its YAZ
// column (which nothing else writes) with this terminal's claim
// (domain/kitchen_claim.h), in one UPDATE that passes only while the column
// still holds what the press read there, so of two presses one wins. A row
// another terminal claimed is passed over until that claim is stale (its
// terminal stopped between claiming and settling). A printed row is
// deleted; a row that did not print gets its claim taken back and waits for
// the next press. A delete the database refuses after the ticket went out
// is tried again and then kept by the connection, and no press of this
// terminal claims anything before it has passed: the ticket is not printed
// twice. Closing the table deletes every held item, claimed or not.

namespace jux {

namespace {

struct Claim
{
    QString owner;      // this terminal's marks start so
    QDateTime serverNow;
    QString mark;       // the mark this press writes
};

Claim claimOf(Session &s)
{
    Claim c;
    c.owner = kitchenClaimOwner(s.ctx.lblpcadi);
    c.serverNow = Dialect::serverTime(s.db());
    c.mark = kitchenClaimMark(s.ctx.lblpcadi, c.serverNow);
    return c;
}

// Whether a row whose YAZ holds `yaz` may be fired by this terminal now.
bool takeable(const QString &yaz, const Claim &c)
{
    return !isKitchenClaim(yaz) || yaz.startsWith(c.owner) || kitchenClaimStale(yaz, c.serverNow);
}

HeldItem heldItem(const Query &q)
{
    return {q.key(QStringLiteral("BQO_ID")), q.text(QStringLiteral("MADI")), q.text(QStringLiteral("hall_name")),
            q.text(QStringLiteral("Masa")), q.num(QStringLiteral("adet"))};
}

std::optional<HeldItem> claim(Session &s, qint64 id, const Claim &c)
{
    // No transaction: the UPDATE alone decides, and on SQLite a transaction
    // that read first could not wait for another writer.
    Database &db = s.db();
    QString seen;
    HeldItem item;
    {
        // The read is over before the write: on SQLite a statement still
        // open keeps its shared lock, and two terminals each holding one
        // while they write would lock each other out.
        Query q(db, QStringLiteral("SELECT BQO_ID, MADI, hall_name, Masa, adet, YAZ FROM Q_mars WHERE BQO_ID = :id"));
        q.bind(QStringLiteral("id"), id).exec();
        if (!q.next())
            return std::nullopt;
        seen = q.text(QStringLiteral("YAZ"));
        if (!takeable(seen, c))
            return std::nullopt;
        item = heldItem(q);
    }
    // Passes only while YAZ still holds what was read: a press of another
    // terminal that claimed the row meanwhile wins.
    Query take(db, QStringLiteral("UPDATE Q_mars SET YAZ = :claim WHERE BQO_ID = :id AND ")
                       + (seen.isEmpty() ? QStringLiteral("coalesce(YAZ, '') = ''") : QStringLiteral("YAZ = :seen")));
    take.bind(QStringLiteral("claim"), c.mark).bind(QStringLiteral("id"), id);
    if (!seen.isEmpty())
        take.bind(QStringLiteral("seen"), seen);
    take.exec();
    if (take.rowsAffected() != 1)
        return std::nullopt;
    return item;
}

void settle(Database &db, qint64 id, const QString &mark, bool printed)
{
    Query q(db, printed ? QStringLiteral("DELETE FROM Q_mars WHERE BQO_ID = :id AND YAZ = :claim")
                        : QStringLiteral("UPDATE Q_mars SET YAZ = NULL WHERE BQO_ID = :id AND YAZ = :claim"));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("claim"), mark).exec();
}

// The department of the product's group in the hall; empty when the
// product or its group's row is missing.
QString departmentOf(Database &db, const HeldItem &item)
{
    Query urunler(db, QStringLiteral("SELECT GRUP FROM Q_ITEMS WHERE ADI = :adi ORDER BY URUN_ID"));
    urunler.bind(QStringLiteral("adi"), item.MADI).exec();
    if (!urunler.next())
        return QString();
    return readGroupPlacement(db, item.hall_name, urunler.text(QStringLiteral("GRUP"))).DEPARTMENT;
}

QString printerOf(Database &db, const QString &hall, const QString &department)
{
    Query yazici(db, QStringLiteral("SELECT PRNT_PATH FROM Q_Admin_Details WHERE hall_name = :hall "
                                    "AND DEPARTMENT = :dep ORDER BY ADMIN_ID"));
    yazici.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("dep"), department).exec();
    return yazici.next() ? yazici.text(QStringLiteral("PRNT_PATH")).trimmed() : QString();
}

} // namespace

QList<HeldItem> readHeldItems(Session &s, const QString &hall, const QString &table)
{
    Database &db = s.db();
    // An earlier press whose delete is still kept: until it has passed, the
    // item it printed would show as this terminal's own to fire again.
    db.flushDeferred();
    const Claim c = claimOf(s);
    Query q(db, QStringLiteral("SELECT BQO_ID, MADI, hall_name, Masa, adet, YAZ FROM Q_mars "
                               "WHERE Masa = :masa AND hall_name = :hall ORDER BY BQO_ID"));
    q.bind(QStringLiteral("masa"), table).bind(QStringLiteral("hall"), hall).exec();
    QList<HeldItem> items;
    while (q.next()) {
        if (takeable(q.text(QStringLiteral("YAZ")), c))
            items.append(heldItem(q));
    }
    return items;
}

FireOutcome fireHeldItem(Session &s, qint64 id)
{
    Database &db = s.db();
    db.flushDeferred();
    const Claim c = claimOf(s);
    const std::optional<HeldItem> item = claim(s, id, c);
    if (!item) {
        s.prompts->message(QStringLiteral("Ürün marş listesinde yok: başka bir terminalden marşlanmış olabilir."));
        return FireOutcome::Gone;
    }
    const QString department = departmentOf(db, *item);
    const QString path = department.isEmpty() ? QString() : printerOf(db, item->hall_name, department);
    if (path.isEmpty()) {
        settleKitchenClaim(s, [id, mark = c.mark](Database &d) { settle(d, id, mark, false); });
        s.prompts->message(department.isEmpty()
                               ? QStringLiteral("%1 marşlanamadı: ürünün departmanı bulunamadı.").arg(item->MADI)
                               : QStringLiteral("%1 marşlanamadı: %2 departmanının yazıcısı tanımlı değil.")
                                     .arg(item->MADI, department));
        return FireOutcome::NoPrinter;
    }
    const FireTicketData ticket{item->hall_name, item->Masa, item->MADI, item->adet};
    const DocumentPrint p = printDocument(s, FireTicket(ticket), QStringLiteral("marsla.txt"), path,
                                          QStringLiteral("%1 marşı (%2)").arg(item->MADI, department));
    const bool printed = p.printed;
    const bool settled =
        settleKitchenClaim(s, [id, mark = c.mark, printed](Database &d) { settle(d, id, mark, printed); });
    QStringList told;
    if (const QString problems = printProblemText(p); !problems.isEmpty())
        told << problems;
    if (printed && !settled)
        told << unsettledPrintText(QStringLiteral("%1 marşı").arg(item->MADI));
    if (!told.isEmpty())
        s.prompts->message(told.join(u'\n'));
    return printed ? FireOutcome::Printed : FireOutcome::DeviceFailed;
}

} // namespace jux
