/*
 * Turns a typed quick-sale code into one product row and adds that product to the current table as
 * an order line. findFastSale converts the code to a number and reads the matching Q_FAST_SALE
 * row. h_adetClick first checks the typed quantity and the line total without touching the
 * database. It then claims the table, reads its header and writes the queue row, order line,
 * header totals and journal row inside one transaction. One line id, sil, ties the queue row to
 * the order line and comes back in the result.
 */
#include "orders/quick_sale.h"

#include "core/db/counters.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/order_rows.h"
#include "domain/payable_limits.h"
#include "domain/table_load.h"
#include "orders/quantity_keypad.h"
#include "orders/weighed_label.h"

namespace jux {

std::optional<FastSaleRow> findFastSale(Database &db, const QString &code)
{
    // A code that yields no number ends the lookup before any query runs.
    const std::optional<double> satno = quickSaleNumber(code);
    if (!satno)
        return std::nullopt;
    Query q(db, QStringLiteral("SELECT KODU, ADI, GRUP, CATEGORY, DEPARTMENT, SFIYAT, MALIYET, SATNO FROM Q_FAST_SALE "
                               "WHERE SATNO = :sattim ORDER BY KODU"));
    q.bind(QStringLiteral("sattim"), *satno).exec();
    // Several products may share one number; ORDER BY KODU makes the one with the smallest code
    // the one returned.
    if (!q.next())
        return std::nullopt;
    FastSaleRow r;
    r.KODU = q.text(QStringLiteral("KODU"));
    r.ADI = q.text(QStringLiteral("ADI"));
    r.GRUP = q.text(QStringLiteral("GRUP"));
    r.CATEGORY = q.text(QStringLiteral("CATEGORY"));
    r.DEPARTMENT = q.text(QStringLiteral("DEPARTMENT"));
    r.SFIYAT = q.num(QStringLiteral("SFIYAT"));
    r.MALIYET = q.num(QStringLiteral("MALIYET"));
    r.SATNO = q.num(QStringLiteral("SATNO"));
    return r;
}

AddLineResult h_adetClick(Session &s, const FastSaleRow &row, const QString &h_adet,
                          const std::optional<EntryHeaderValues> &header, const QDate &tarih)
{
    Database &db = s.db();
    const WorkingContext &c = s.ctx;
    const QString hall = c.pos_ed;
    const QString table = c.masano.trimmed();
    AddLineResult result;

    // A text that is no number and a number outside addedQuantityRange are kept apart. The first
    // gets a message naming the field "Miktar" and echoing the typed text; the second gets the
    // reader's own refusal text.
    const TypedNumber typed = TypedNumber::read(h_adet, addedQuantityRange());
    if (typed.fault() == TypedNumber::Fault::NotANumber) {
        s.prompts->message(notANumberMessage(QStringLiteral("Miktar"), h_adet));
        result.outcome = AddOutcome::NotANumber;
        return result;
    }
    if (!typed) {
        s.prompts->message(typed.refusal());
        result.outcome = AddOutcome::OutOfRange;
        return result;
    }
    const std::optional<double> quantity = typed.value();
    // The total is the unit list price times the quantity, e.g. 12.5 × 3 = 37.5. It is checked
    // before the transaction opens, so a refused amount writes nothing.
    const double lineTotal = row.SFIYAT * *quantity;
    if (amountBeyondRange(lineTotal)) {
        s.prompts->taskDialog(amountTooLargeWarning());
        result.outcome = AddOutcome::OutOfRange;
        return result;
    }
    // One "HH:mm:ss" time serves both the order line and the journal row. An invalid tarih falls
    // back to the clock's date.
    const QDateTime now = s.clock->now();
    const QString saat = now.time().toString(QStringLiteral("HH:mm:ss"));
    const QDate day = tarih.isValid() ? tarih : now.date();

    Transaction tx(db);
    // The table is claimed before its header is read, so the fallback waiter and header values are
    // those seen after the claim.
    claimTableForChange(db, hall, table);
    const TableHeader current = readTableHeader(db, hall, table);
    // The active waiter takes the line when one is set; otherwise the table header's waiter does.
    const QString lineWaiter = c.aktif_garson.isEmpty() ? current.waiter : c.aktif_garson;
    // Department and category as the quick-sale row gives them; print order
    // and invoice group from the hall's menu.
    GroupPlacement group = readGroupPlacement(db, hall, row.GRUP);
    group.DEPARTMENT = row.DEPARTMENT;
    group.CATEGORY = row.CATEGORY;

    // The same sil goes on the queue row, the order line and the result.
    const qint64 sil = nextLineId(db);
    QueueRowInsert queue;
    queue.sil = sil;
    queue.hall = hall;
    queue.masa = table;
    queue.ReceteKodu = row.KODU;
    queue.ReceteAdi = row.ADI;
    queue.adet = *quantity;
    queue.category = group.CATEGORY;
    queue.department = group.DEPARTMENT;
    queue.articel_id = group.articel_id;
    queue.total = lineTotal;
    insertQueueRow(db, queue);

    OrderLineRow line;
    line.sil = sil;
    line.hall = hall;
    line.masa = table;
    line.ReceteKodu = row.KODU;
    line.ReceteAdi = row.ADI;
    line.categori = group.CATEGORY;
    line.department = group.DEPARTMENT;
    // Cost is scaled by quantity while bfiyat stays the unit price, e.g. MALIYET 4 at quantity 2.5
    // gives mal 10.
    line.mal = row.MALIYET * *quantity;
    line.bfiyat = row.SFIYAT;
    line.adet = *quantity;
    line.total = lineTotal;
    line.sip_time = saat;
    line.fatura = group.fatura;
    line.waiter = lineWaiter;
    insertOrderLine(db, line);

    // Header values given by the caller win; otherwise they come from the current header, the
    // active waiter and the present time.
    addToHeader(db, hall, table, lineTotal, false,
                header ? *header : entryHeaderValues(current, c.aktif_garson, now.time()), day);

    AddJournalRow journal;
    journal.tarih = day;
    journal.zaman = saat;
    journal.waiter = lineWaiter;
    journal.urun = row.ADI;
    journal.adet = *quantity;
    journal.hall = hall;
    journal.masa = table;
    journal.total = lineTotal;
    journal.adisyon = c.adi_ed;
    insertAddJournal(db, journal);
    // The commit comes only after the journal row, the last of the four writes.
    tx.commit();

    result.outcome = AddOutcome::Added;
    result.sil = sil;
    result.ReceteAdi = row.ADI;
    result.adet = *quantity;
    result.bfiyat = row.SFIYAT;
    result.total = lineTotal;
    return result;
}

} // namespace jux
