#include "orders/course_firing.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/printing/spool_print.h"
#include "domain/order_rows.h"
#include "orders/fire_ticket.h"

#include <optional>

// Claiming a held item
// --------------------
// Two terminals may press "Marş" on the same item, and a printer may refuse
// the ticket. The item must reach the kitchen once and must not be lost, so
// no lock is held while printing: the press first marks the row in its YAZ
// column (which nothing else writes) with this terminal's claim, in one
// UPDATE that only a row without another terminal's claim passes; the
// terminal whose UPDATE touched the row prints. A printed row is deleted; a
// row that did not print gets its claim taken back and waits for the next
// press. A claim left by a terminal that stopped in between is that
// terminal's to pick up again; closing the table deletes it like any held
// item.

namespace jux {

namespace {

const QString kClaimPrefix = QStringLiteral("@");

QString claimMark(const Session &s)
{
    // Terminal identifiers have at most 20 characters; YAZ holds 50.
    return kClaimPrefix + s.ctx.lblpcadi;
}

// Rows that no other terminal has claimed.
const QString kFree = QStringLiteral("(YAZ IS NULL OR YAZ NOT LIKE :anyclaim OR YAZ = :claim)");

std::optional<HeldItem> claim(Session &s, qint64 id)
{
    Database &db = s.db();
    const QString mark = claimMark(s);
    Transaction tx(db);
    Query take(db, QStringLiteral("UPDATE Q_mars SET YAZ = :claim WHERE BQO_ID = :id AND ") + kFree);
    take.bind(QStringLiteral("claim"), mark)
        .bind(QStringLiteral("anyclaim"), kClaimPrefix + u'%')
        .bind(QStringLiteral("id"), id)
        .exec();
    if (take.rowsAffected() != 1)
        return std::nullopt;
    Query q(db, QStringLiteral("SELECT BQO_ID, MADI, hall_name, Masa, adet FROM Q_mars WHERE BQO_ID = :id"));
    q.bind(QStringLiteral("id"), id).exec();
    if (!q.next())
        return std::nullopt;
    HeldItem item{q.key(QStringLiteral("BQO_ID")), q.text(QStringLiteral("MADI")), q.text(QStringLiteral("hall_name")),
                  q.text(QStringLiteral("Masa")), q.num(QStringLiteral("adet"))};
    tx.commit();
    return item;
}

void settle(Session &s, qint64 id, bool printed)
{
    Database &db = s.db();
    Query q(db, printed ? QStringLiteral("DELETE FROM Q_mars WHERE BQO_ID = :id AND YAZ = :claim")
                        : QStringLiteral("UPDATE Q_mars SET YAZ = NULL WHERE BQO_ID = :id AND YAZ = :claim"));
    q.bind(QStringLiteral("id"), id).bind(QStringLiteral("claim"), claimMark(s)).exec();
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
    Query q(s.db(), QStringLiteral("SELECT BQO_ID, MADI, hall_name, Masa, adet FROM Q_mars "
                                   "WHERE Masa = :masa AND hall_name = :hall AND ") + kFree
                        + QStringLiteral(" ORDER BY BQO_ID"));
    q.bind(QStringLiteral("masa"), table)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("claim"), claimMark(s))
        .bind(QStringLiteral("anyclaim"), kClaimPrefix + u'%')
        .exec();
    QList<HeldItem> items;
    while (q.next())
        items.append({q.key(QStringLiteral("BQO_ID")), q.text(QStringLiteral("MADI")),
                      q.text(QStringLiteral("hall_name")), q.text(QStringLiteral("Masa")),
                      q.num(QStringLiteral("adet"))});
    return items;
}

FireOutcome fireHeldItem(Session &s, qint64 id)
{
    const std::optional<HeldItem> item = claim(s, id);
    if (!item) {
        s.prompts->message(QStringLiteral("Ürün marş listesinde yok: başka bir terminalden marşlanmış olabilir."));
        return FireOutcome::Gone;
    }
    Database &db = s.db();
    const QString department = departmentOf(db, *item);
    const QString path = department.isEmpty() ? QString() : printerOf(db, item->hall_name, department);
    if (path.isEmpty()) {
        settle(s, id, false);
        s.prompts->message(department.isEmpty()
                               ? QStringLiteral("%1 marşlanamadı: ürünün departmanı bulunamadı.").arg(item->MADI)
                               : QStringLiteral("%1 marşlanamadı: %2 departmanının yazıcısı tanımlı değil.")
                                     .arg(item->MADI, department));
        return FireOutcome::NoPrinter;
    }
    const FireTicketData ticket{item->hall_name, item->Masa, item->MADI, item->adet};
    const PrintResult r = SpoolPrint(FireTicket(ticket), QStringLiteral("marsla.txt"), path, s.devices.spoolDir);
    settle(s, id, r.printed);
    if (!r.printed) {
        s.prompts->message(QStringLiteral("%1 marşı %2 yazıcısına yazdırılamadı.").arg(item->MADI, department));
        return FireOutcome::DeviceFailed;
    }
    return FireOutcome::Printed;
}

} // namespace jux
