/*
 * Moves one order line, whole or in part, from a source table to the current table (ctx.pos_ed,
 * ctx.masano). uruntransfer reads and checks the line, asks for a waiter code when the target has
 * no waiter and for a quantity when more than one is on the line. transfer then checks everything
 * again inside one transaction before it rewrites Q_master_detay, the line's kitchen-queue rows in
 * Q_master_delete and the totals of both table headers. A Refused outcome clears the pending
 * transfer; a Pending one keeps it, so the next touch on the map tries again.
 */
#include "mainscreen/line_transfer.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/cents.h"
#include "domain/gunluk.h"
#include "domain/pad_answer.h"
#include "domain/servis_auto.h"
#include "domain/table_load.h"
#include "mainscreen/adjustment_support.h"
#include "mainscreen/table_map.h"
#include "mainscreen/table_selection.h"

#include <QScopeGuard>

namespace jux {

namespace {

// The line being moved, taken from edtpos, edtumasa and edturun: its hall, its table and its
// Q_master_detay id.
struct Source
{
    QString hall;
    QString table;
    qint64 QD_ID = 0;
};

std::optional<OrderLine> readLine(Database &db, const Source &from)
{
    return readTableLine(db, from.hall, from.table, from.QD_ID);
}

QString lineGoneText(const Source &from)
{
    return QStringLiteral("%1 salonu %2 masasındaki ürün değişti ya da kalmadı; ürün transferi yapılmadı.")
        .arg(from.hall, from.table);
}

QString lineTooLargeText(const Source &from)
{
    return QStringLiteral("Ürünün tutarı %1 salonu %2 masasının ödenecek tutarından büyük; ürün transferi yapılmadı.")
        .arg(from.hall, from.table);
}

// The waiter who takes over a free target.
struct Waiter
{
    QString username;
    QString pwd;
};

// A code that matches no user gives nullopt, which leaves the transfer pending.
std::optional<Waiter> waiterForCode(Database &db, const QString &pwd)
{
    const std::optional<QString> username = userForCode(db, pwd);
    if (!username)
        return std::nullopt;
    return Waiter{*username, pwd};
}

// The number pad checks the quantity against the panel's current line: the
// line being moved, as just read.
std::optional<double> askQuantity(Session &s, const OrderLine &line)
{
    WorkingContext &c = s.ctx;
    const QList<OrderLine> lines = c.masadetay;
    const int row = c.masadetay_row;
    // The guard puts the table's own lines and row back on every return, a cancelled pad included.
    const auto restore = qScopeGuard([&] {
        c.masadetay = lines;
        c.masadetay_row = row;
    });
    c.masadetay = {line};
    c.masadetay_row = 0;
    // No answer, zero and a negative answer all count as cancelled.
    const std::optional<double> n = padAnswer(s, s.prompts->numberPad(14), NumberKind::Quantity);
    if (!n || *n <= 0)
        return std::nullopt;
    return n;
}

// What transfer found; uruntransfer turns each value into its message and outcome.
enum class Written { Done, LineGone, TooLarge, NoTarget, Blocked, TargetFreed, BeingSent };

// Splits the line's unsent kitchen-queue rows: `quantity` of them goes to
// the target, the rest stays.
void splitQueueRows(Database &db, const Source &from, qint64 sil, double quantity, const QString &hall,
                    const QString &table)
{
    // Only rows that are not refunds (iade = 0) of the line's sil are split, oldest QT_ID first.
    Query rows(db, QStringLiteral("SELECT QT_ID, adet FROM Q_master_delete WHERE hall_name = :hall AND masa = :masa "
                                  "AND sil = :sil AND iade = 0 ORDER BY QT_ID"));
    rows.bind(QStringLiteral("hall"), from.hall)
        .bind(QStringLiteral("masa"), from.table)
        .bind(QStringLiteral("sil"), double(sil))
        .exec();
    QList<QPair<qint64, double>> queued;
    while (rows.next())
        queued.append({rows.key(QStringLiteral("QT_ID")), rows.num(QStringLiteral("adet"))});
    // Whole rows that fit are moved to the target and marked "gonder" (waiting, unclaimed); the
    // first row larger than what is left is split. Example: rows of 2 and 3, quantity 4: the first
    // row moves (left 2), the second gets a copy of 2 with total * 2 / 3 on the target and keeps
    // 1.
    double left = quantity;
    for (const auto &[id, adet] : queued) {
        // Compared in thousandths, so float residue of the subtraction does not split a further
        // row.
        if (thousandths(left) <= 0)
            break;
        if (thousandths(adet) <= thousandths(left)) {
            Query(db, QStringLiteral("UPDATE Q_master_delete SET hall_name = :hall, masa = :masa, gndr = :gonder "
                                     "WHERE QT_ID = :id"))
                .bind(QStringLiteral("hall"), hall)
                .bind(QStringLiteral("masa"), table)
                .bind(QStringLiteral("gonder"), QStringLiteral("gonder"))
                .bind(QStringLiteral("id"), id)
                .exec();
            left -= adet;
            continue;
        }
        Query(db, QStringLiteral("INSERT INTO Q_master_delete (sil, gndr, ozellik, iade, hall_name, masa, ReceteKodu, "
                                 "ReceteAdi, adet, category, department, articel_id, total) "
                                 "SELECT sil, :gonder, ozellik, 0, :hall, :masa, ReceteKodu, ReceteAdi, :adet, category, "
                                 "department, articel_id, total * :adet / adet FROM Q_master_delete WHERE QT_ID = :id"))
            .bind(QStringLiteral("gonder"), QStringLiteral("gonder"))
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), table)
            .bind(QStringLiteral("adet"), left)
            .bind(QStringLiteral("id"), id)
            .exec();
        // total is set before adet, so its share is taken from the row's quantity before it
        // shrinks.
        Query(db, QStringLiteral("UPDATE Q_master_delete SET total = total - total * :adet / adet, adet = adet - :adet "
                                 "WHERE QT_ID = :id"))
            .bind(QStringLiteral("adet"), left)
            .bind(QStringLiteral("id"), id)
            .exec();
        left = 0;
    }
}

// Everything read before the prompts may have changed meanwhile, so each check is made again here;
// nothing is committed on an early return.
Written transfer(Session &s, const Source &from, double quantity, const std::optional<Waiter> &waiter)
{
    Database &db = s.db();
    WorkingContext &c = s.ctx;
    const QString hall = c.pos_ed;
    const QString table = c.masano.trimmed();

    Transaction tx(db);
    // When claimBothHeaders fails, a target header that still loads means the source side is gone
    // (LineGone); otherwise the target is gone.
    if (!claimBothHeaders(db, from.hall, from.table, hall, table))
        return readTableHeader(db, hall, table).loaded ? Written::LineGone : Written::NoTarget;
    // The target as it was before: the journal row names it so.
    const TableHeader target = claimCurrentHeader(s);
    if (isBlocked(target.waiter))
        return Written::Blocked;
    // Cleared since the waiter was (not) asked: the next touch asks again.
    if (target.waiter.isEmpty() && !waiter)
        return Written::TargetFreed;
    const std::optional<OrderLine> line = readLine(db, from);
    // A line that is missing or now holds less than the chosen quantity counts as gone.
    if (!line || thousandths(line->adet) < thousandths(quantity))
        return Written::LineGone;
    if (cents(line->total) > cents(readTableHeader(db, from.hall, from.table).subtotal))
        return Written::TooLarge;
    // A positive count means queue rows of this line are held by a send, so nothing moves until it
    // settles.
    if (takeQueueRows(db, from.hall, from.table, line->sil) > 0)
        return Written::BeingSent;

    // A whole move keeps the line's total; a part is priced at bfiyat times quantity, e.g. 2 of a
    // line of 3 at 10 moves 20.
    const bool whole = thousandths(line->adet) == thousandths(quantity);
    const double moved = whole ? line->total : line->bfiyat * quantity;

    // Journal row for the move, written by gunluk: reason "U.Trans", the moved name and quantity,
    // and the source hall and table.
    c.gun_sebep = QStringLiteral("U.Trans");
    c.gun_urun_adi = line->ReceteAdi;
    c.gun_adet = quantity;
    c.gun_deta = QStringLiteral("POS: ") + from.hall + QStringLiteral(":Masa ") + from.table;
    gunluk(s);

    // Same line id; the cost goes in proportion to the quantity.
    Query(db, QStringLiteral(
              "INSERT INTO Q_master_detay (sip_time, sil, hall_name, masa, ozellik, ReceteKodu, ReceteAdi, categori, "
              "department, mal, bfiyat, adet, total, yaz, fatura, waiter) "
              "SELECT sip_time, sil, :hall, :masa, ozellik, ReceteKodu, ReceteAdi, categori, department, %1, bfiyat, "
              ":adet, :total, yaz, fatura, waiter FROM Q_master_detay WHERE QD_ID = :id")
              .arg(whole ? QStringLiteral("mal") : QStringLiteral("mal * :adet / adet")))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .bind(QStringLiteral("adet"), whole ? line->adet : quantity)
        .bind(QStringLiteral("total"), moved)
        .bind(QStringLiteral("id"), from.QD_ID)
        .exec();
    // A whole move deletes the source line and hands all its unrefunded queue rows to the target,
    // marked waiting.
    if (whole) {
        Query(db, QStringLiteral("DELETE FROM Q_master_detay WHERE QD_ID = :id"))
            .bind(QStringLiteral("id"), from.QD_ID)
            .exec();
        Query(db, QStringLiteral("UPDATE Q_master_delete SET hall_name = :hall, masa = :masa, gndr = :gonder "
                                 "WHERE hall_name = :fromhall AND masa = :frommasa AND sil = :sil AND iade = 0"))
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), table)
            .bind(QStringLiteral("gonder"), QStringLiteral("gonder"))
            .bind(QStringLiteral("fromhall"), from.hall)
            .bind(QStringLiteral("frommasa"), from.table)
            .bind(QStringLiteral("sil"), double(line->sil))
            .exec();
    } else {
        // Every right-hand side reads the row as it was before the statement.
        Query(db, QStringLiteral("UPDATE Q_master_detay SET mal = mal - mal * :adet / adet, adet = adet - :adet, "
                                 "total = total - :total WHERE QD_ID = :id"))
            .bind(QStringLiteral("adet"), quantity)
            .bind(QStringLiteral("total"), moved)
            .bind(QStringLiteral("id"), from.QD_ID)
            .exec();
        // A partial move splits the queue rows by the same quantity the line was split by.
        splitQueueRows(db, from, line->sil, quantity, hall, table);
    }

    // The source header loses the moved amount from total and subtotal and its adisyaz goes back
    // to 0; servis_auto2 then runs for the source table.
    Query(db, QStringLiteral("UPDATE Q_master_table SET adisyaz = 0, total = total - :moved, "
                             "subtotal = subtotal - :moved WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("moved"), moved)
        .bind(QStringLiteral("hall"), from.hall)
        .bind(QStringLiteral("masa"), from.table)
        .exec();
    servis_auto2(s, from.hall, from.table);

    const QDateTime now = s.clock->now();
    // waiter is always set here: a free target without one returned TargetFreed above. The target
    // takes that waiter, with arrival time and date of now.
    if (target.waiter.isEmpty()) {
        c.tarih = now.date();
        Query(db, QStringLiteral("UPDATE Q_master_table SET waiter = :waiter, waipwd = :pwd, gelissaat = :gelis, "
                                 "today = :today WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("waiter"), waiter->username)
            .bind(QStringLiteral("pwd"), waiter->pwd)
            .bind(QStringLiteral("gelis"), now.time())
            .bind(QStringLiteral("today"), now.date())
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), table)
            .exec();
    }
    // The target gains the moved amount, servis_auto runs for the current table, and only then is
    // the transaction committed.
    Query(db, QStringLiteral("UPDATE Q_master_table SET adisyaz = 0, subtotal = subtotal + :moved, "
                             "total = total + :moved WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("moved"), moved)
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .exec();
    servis_auto(s);
    tx.commit();
    return Written::Done;
}

} // namespace

// refuse shows the text and clears the pending transfer.
TransferOutcome uruntransfer(Session &s)
{
    WorkingContext &c = s.ctx;
    const Source from{c.edtpos, c.edtumasa, c.edturun};
    auto refuse = [&](const QString &text) {
        s.prompts->message(text);
        clearLineTransfer(c);
        return TransferOutcome::Refused;
    };

    const std::optional<OrderLine> line = readLine(s.db(), from);
    if (!line)
        return refuse(lineGoneText(from));
    // A zero quantity ends the transfer rather than leave it pending.
    if (thousandths(line->adet) == 0) {
        transferWarning(s, QStringLiteral("Adet Sıfır Olamaz"), QStringLiteral("Ürün Transferi İçin Adet Belirtilmedi"),
                        QStringLiteral("İşlem İptal Edilecek"));
        // Left pending, it would take every later touch on the map.
        clearLineTransfer(c);
        return TransferOutcome::Refused;
    }
    // Hall and table both equal to the source mean the same table; this is refused.
    if (c.masano.trimmed() == from.table && c.pos_ed == from.hall) {
        transferWarning(s, QStringLiteral("Transfer Edilecek Masa Aynı Olamaz"),
                        QStringLiteral("Ürün Transferi İçin Farklı Masa Belirtilmeli"), QStringLiteral("İşlem İptal Edilecek"));
        clearLineTransfer(c);
        return TransferOutcome::Refused;
    }
    // No usable target: the transfer is kept, unlike a refusal.
    const std::optional<TableHeader> target = transferTarget(s);
    if (!target)
        return TransferOutcome::Blocked;
    if (!confirmTransfer(s, QStringLiteral("URUN TRANSFER"), from.table,
                         line->ReceteAdi + QStringLiteral("... İsimli Ürünü Transfer Etmek istiyormusunuz?"))) {
        clearLineTransfer(c);
        return TransferOutcome::Refused;
    }
    // Checked before any waiter or quantity is asked for; transfer checks it again under the
    // transaction.
    if (cents(line->total) > cents(readTableHeader(s.db(), from.hall, from.table).subtotal))
        return refuse(lineTooLargeText(from));

    std::optional<Waiter> waiter;
    if (target->waiter.isEmpty()) {
        // Typing "0" or an unknown code leaves the transfer pending.
        const QString code = s.prompts->passwordPad(102);
        if (code == QLatin1String("0"))
            return TransferOutcome::Pending;
        waiter = waiterForCode(s.db(), code);
        if (!waiter)
            return TransferOutcome::Pending;
    }
    double quantity = line->adet;
    // A quantity is asked for only when the line holds more than 1; otherwise the whole line
    // moves.
    if (thousandths(line->adet) > thousandths(1)) {
        const std::optional<double> typed = askQuantity(s, *line);
        if (!typed)
            return TransferOutcome::Pending;
        quantity = *typed;
    }

    switch (transfer(s, from, quantity, waiter)) {
    case Written::Done:
        clearLineTransfer(c);
        return TransferOutcome::Done;
    case Written::LineGone:
        return refuse(lineGoneText(from));
    case Written::TooLarge:
        return refuse(lineTooLargeText(from));
    case Written::Blocked:
        showBlockedTable(s);
        return TransferOutcome::Blocked;
    // Pending, so the next touch on the table asks for a waiter code.
    case Written::TargetFreed:
        s.prompts->message(QStringLiteral("%1 masası bu arada kapandı; garson kodu için masaya yeniden dokununuz.")
                               .arg(c.masano));
        return TransferOutcome::Pending;
    case Written::NoTarget:
        s.prompts->message(targetGoneText(c.pos_ed, c.masano));
        return TransferOutcome::Pending;
    case Written::BeingSent:
        s.prompts->message(queueBeingSentText(from.hall, from.table));
        return TransferOutcome::Pending;
    }
    // Reached only if transfer returns a value that no case above handles.
    return TransferOutcome::Pending;
}

} // namespace jux
