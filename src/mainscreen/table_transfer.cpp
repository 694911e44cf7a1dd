/*
 * Completes a pending table transfer. masatransfer refuses a target equal to the source, checks
 * that the target is not blocked and asks for confirmation, then calls transfer, which does every
 * write in one transaction and reports a Written outcome that masatransfer turns into a
 * TransferOutcome and a message. The source stays in edtsalon/edtmasa while the transfer is
 * pending. It is cleared on Done, NoSource and the refusals, and kept on Blocked, BeingSent and
 * NoTarget, so a later click on a target can finish the same transfer.
 */
#include "mainscreen/table_transfer.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/formats.h"
#include "domain/bill_close.h"
#include "domain/gunluk.h"
#include "domain/hall_settings.h"
#include "domain/servis_auto.h"
#include "domain/table_load.h"
#include "domain/table_reset.h"
#include "mainscreen/adjustment_support.h"
#include "mainscreen/table_map.h"
#include "mainscreen/table_selection.h"

namespace jux {

namespace {

// What transfer managed. Only Done means rows were changed and committed; every other value
// returns before tx.commit().
enum class Written { Done, NoSource, NoTarget, Blocked, BeingSent };

// Counts the source's order lines so that a table with nothing left to move can be refused; the
// count is read as a key (qint64).
qint64 lineCount(Database &db, const QString &hall, const QString &table)
{
    Query q(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE hall_name = :hall AND masa = :masa"));
    q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table).exec().next();
    return q.key(QStringLiteral("n"));
}

// Moves the rows of a table that have no keys of their own to keep.
void moveRows(Database &db, const QString &tableName, const QString &from, const QString &fromTable,
              const QString &to, const QString &toTable)
{
    // tableName goes into the statement text through arg, not as a bound value, so only the
    // literal table names written in this file are passed to it.
    Query(db, QStringLiteral("UPDATE %1 SET hall_name = :to, masa = :totable "
                             "WHERE hall_name = :from AND masa = :fromtable").arg(tableName))
        .bind(QStringLiteral("to"), to)
        .bind(QStringLiteral("totable"), toTable)
        .bind(QStringLiteral("from"), from)
        .bind(QStringLiteral("fromtable"), fromTable)
        .exec();
}

// The source comes from the pending pair edtsalon/edtmasa and the target from pos_ed and the
// trimmed masano; all checks run after the claims, inside the transaction.
Written transfer(Session &s)
{
    Database &db = s.db();
    WorkingContext &c = s.ctx;
    const QString sourceHall = c.edtsalon;
    const QString sourceTable = c.edtmasa;
    const QString hall = c.pos_ed;
    const QString table = c.masano.trimmed();

    // Every write below belongs to this transaction, and a return before commit leaves none of
    // them committed.
    Transaction tx(db);
    // claimBothHeaders always makes both claims and orders them by (hall, table), so two terminals
    // moving tables towards each other claim in the same order. On failure the target is read
    // again to tell the cases apart: no target row gives NoTarget, any other failure NoSource.
    if (!claimBothHeaders(db, sourceHall, sourceTable, hall, table)) {
        if (!readTableHeader(db, hall, table).loaded)
            return Written::NoTarget;
        return Written::NoSource;
    }
    // Read after the claim, so the amounts added to the target are the ones held now, not those
    // seen before the confirmation dialog.
    const TableHeader source = readTableHeader(db, sourceHall, sourceTable);
    // The target as it was before: the journal row names it so.
    const TableHeader target = claimCurrentHeader(s);
    // The target's block is checked again here because the confirmation dialog waits for an
    // answer, and the table may have been blocked meanwhile.
    if (isBlocked(target.waiter))
        return Written::Blocked;
    // A source whose lines went away while the dialog was open ends as NoSource, which disarms the
    // transfer with a message.
    if (lineCount(db, sourceHall, sourceTable) == 0)
        return Written::NoSource;
    // Any queue row that a kitchen send has already claimed stops the transfer before anything is
    // written; the transfer stays pending so that a later touch can retry it.
    if (takeQueueRows(db, sourceHall, sourceTable) > 0)
        return Written::BeingSent;

    // Only a source with a bill number has a register row to mark. For target table "12", detay
    // becomes "12 Transfer ". In the header update below, an Adsno of 0 on the source leaves the
    // target's own bill number in place.
    if (source.Adsno > 0) {
        Query(db, QStringLiteral("UPDATE Q_adisyon SET detay = :detay, islem = :islem WHERE adisyon = :ads"))
            .bind(QStringLiteral("islem"), kTransferIslem)
            .bind(QStringLiteral("detay"), table + QStringLiteral(" Transfer "))
            .bind(QStringLiteral("ads"), double(source.Adsno))
            .exec();
    }

    // The target hall's forced service percentage applies to the merged bill.
    const double forcedService = readHallSettings(db, hall).value_or(HallSettings{}).add_service_percent;
    // Amounts add to what the target holds at this moment; who serves, the
    // customer, the discount and the manual amounts are the source's.
    Query(db, QStringLiteral(
              "UPDATE Q_master_table SET pax = pax + :pax, kuv_tut = kuv_tut + :kuv, indtotal = indtotal + :ind, "
              "total = total + :total, subtotal = subtotal + :subtotal, indpercent = :indpercent, "
              "gelissaat = :gelis, on_odeme = :onodeme, harici_kuv_tut = :harici, manindyuz = :manind, "
              "manser = :manser, waiter = :waiter, waipwd = :waipwd, HESADI = :hesadi, servpercent = :serv, "
              "Adsno = CASE WHEN :ads <> 0 THEN :ads ELSE Adsno END, adisyaz = 0 "
              "WHERE hall_name = :hall AND Masa = :masa"))
        .bind(QStringLiteral("pax"), source.pax)
        .bind(QStringLiteral("kuv"), source.kuv_tut)
        .bind(QStringLiteral("ind"), source.indtotal)
        .bind(QStringLiteral("total"), source.total)
        .bind(QStringLiteral("subtotal"), source.subtotal)
        .bind(QStringLiteral("indpercent"), source.indpercent)
        .bind(QStringLiteral("gelis"), source.gelissaat)
        .bind(QStringLiteral("onodeme"), source.on_odeme)
        .bind(QStringLiteral("harici"), source.harici_kuv_tut)
        .bind(QStringLiteral("manind"), source.manindyuz)
        .bind(QStringLiteral("manser"), source.manser)
        .bind(QStringLiteral("waiter"), source.waiter)
        .bind(QStringLiteral("waipwd"), source.waipwd)
        .bind(QStringLiteral("hesadi"), source.HESADI)
        .bind(QStringLiteral("serv"), forcedService)
        .bind(QStringLiteral("ads"), double(source.Adsno))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .exec();

    // The lines are copied with their line ids; they come after the target's
    // own lines and wait for the target's bill to carry its number.
    Query(db, QStringLiteral(
              "INSERT INTO Q_master_detay (sip_time, sil, hall_name, masa, ozellik, ReceteKodu, ReceteAdi, categori, "
              "department, mal, bfiyat, adet, total, yaz, fatura, waiter) "
              "SELECT sip_time, sil, :hall, :masa, ozellik, ReceteKodu, ReceteAdi, categori, department, mal, bfiyat, "
              "adet, total, yaz, fatura, waiter FROM Q_master_detay "
              "WHERE hall_name = :fromhall AND masa = :frommasa ORDER BY QD_ID"))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .bind(QStringLiteral("fromhall"), sourceHall)
        .bind(QStringLiteral("frommasa"), sourceTable)
        .exec();
    // Queue rows keep their print order; they print at the target's next send.
    Query(db, QStringLiteral("UPDATE Q_master_delete SET hall_name = :hall, masa = :masa, gndr = :gonder, "
                             "iade = CASE WHEN iade = 0 THEN 0 ELSE 1 END "
                             "WHERE hall_name = :fromhall AND masa = :frommasa"))
        .bind(QStringLiteral("hall"), hall)
        .bind(QStringLiteral("masa"), table)
        .bind(QStringLiteral("gonder"), QStringLiteral("gonder"))
        .bind(QStringLiteral("fromhall"), sourceHall)
        .bind(QStringLiteral("frommasa"), sourceTable)
        .exec();
    // These rows are moved, while the order lines above are copied. The source's own copies of the
    // lines are left to the reset below.
    moveRows(db, QStringLiteral("Q_master_detay_MA"), sourceHall, sourceTable, hall, table);
    moveRows(db, QStringLiteral("Q_mars"), sourceHall, sourceTable, hall, table);
    // The merged bill carries the source's discount: its authoriser comes along.
    Query marker(db, QStringLiteral("SELECT count(*) AS n FROM Q_disc_bqo WHERE hall_name = :hall AND masa = :masa"));
    // Checks whether the source carries a discount marker.
    marker.bind(QStringLiteral("hall"), sourceHall).bind(QStringLiteral("masa"), sourceTable).exec().next();
    // The target's marker is replaced only when the source has one. A source without a marker
    // leaves the target's marker as it was.
    if (marker.key(QStringLiteral("n")) > 0) {
        Query(db, QStringLiteral("DELETE FROM Q_disc_bqo WHERE hall_name = :hall AND masa = :masa"))
            .bind(QStringLiteral("hall"), hall)
            .bind(QStringLiteral("masa"), table)
            .exec();
        // After the delete, the target holds only the markers moved from the source.
        moveRows(db, QStringLiteral("Q_disc_bqo"), sourceHall, sourceTable, hall, table);
    }
    // Nothing is left on the source but its emptied header.
    temizle(db, sourceHall, sourceTable, TableReset{.keepKitchenQueue = false, .keepHeaderRow = true});

    // The journal fields describe the target as claimed before the merge: gun_adet is its old
    // total, not the merged one. gun_deta names the source, for example "Salon 4 Tutar <subtotal>
    // Ads:57".
    c.gun_sebep = QStringLiteral("H.Trans");
    c.gun_urun_adi = target.hall_name + QStringLiteral(" ") + target.Masa;
    c.gun_adet = target.total;
    c.gun_deta = sourceHall + QStringLiteral(" ") + sourceTable + QStringLiteral(" Tutar ")
                 + Formats::fieldText(source.subtotal) + QStringLiteral(" Ads:") + QString::number(source.Adsno);
    gunluk(s);
    // The totals are recomputed before the commit, so the merged header and its new totals are
    // committed together.
    servis_auto(s);
    tx.commit();
    return Written::Done;
}

} // namespace

// Returns Pending where the source stays armed for another touch and Refused where the transfer is
// given up and cleared.
TransferOutcome masatransfer(Session &s)
{
    WorkingContext &c = s.ctx;
    const QString sourceHall = c.edtsalon;
    const QString sourceTable = c.edtmasa;
    // edtmasa was stored trimmed when the transfer was armed, so masano is trimmed before the
    // comparison. The same hall and table is refused and the transfer disarmed.
    if (c.masano.trimmed() == sourceTable && c.pos_ed == sourceHall) {
        transferWarning(s, QStringLiteral("Masa Transferinde Aynı Masa Olamaz"), QStringLiteral("Aynı Masa Seçildi"),
                        QStringLiteral("Hedef Masa Hatalı"));
        clearTableTransfer(c);
        return TransferOutcome::Refused;
    }
    // transferTarget has already shown "Blokeli Masa". The pending source is kept so that another
    // target can be touched.
    if (!transferTarget(s))
        return TransferOutcome::Blocked;
    // True only for a touch on "Devam Et Onaylıyorum". Cancelling disarms the transfer.
    if (!confirmTransfer(s, QStringLiteral("MASA TRANSFER"), sourceTable,
                         QStringLiteral("Hesap Transfer Etmek istiyormusunuz?"))) {
        clearTableTransfer(c);
        return TransferOutcome::Refused;
    }

    switch (transfer(s)) {
    case Written::Done:
        clearTableTransfer(c);
        return TransferOutcome::Done;
    // A target blocked between the dialog and the claim keeps the transfer pending, as before the
    // dialog.
    case Written::Blocked:
        showBlockedTable(s);
        return TransferOutcome::Blocked;
    // Both messages keep the source armed: the print may finish, or the touch may simply be
    // repeated.
    case Written::BeingSent:
        s.prompts->message(queueBeingSentText(sourceHall, sourceTable));
        return TransferOutcome::Pending;
    case Written::NoTarget:
        s.prompts->message(targetGoneText(c.pos_ed, c.masano));
        return TransferOutcome::Pending;
    // Falls out of the switch to the "nothing left to move" message below, which disarms the
    // transfer.
    case Written::NoSource:
        break;
    }
    s.prompts->message(QStringLiteral("%1 salonu %2 masasında aktarılacak ürün kalmadı; masa transferi yapılmadı.")
                           .arg(sourceHall, sourceTable));
    clearTableTransfer(c);
    return TransferOutcome::Refused;
}

} // namespace jux
