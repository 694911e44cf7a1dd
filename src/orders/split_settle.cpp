#include "orders/split_settle.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/text/cents.h"
#include "core/text/formats.h"
#include "domain/bill_number.h"
#include "domain/booking.h"
#include "domain/dikkat.h"
#include "domain/fiscal_handoff.h"
#include "domain/gunluk.h"
#include "domain/payable_limits.h"
#include "domain/servis_auto.h"
#include "domain/table_load.h"
#include "domain/table_reset.h"
#include "domain/terminal_settings.h"
#include "orders/genius_export.h"
#include "orders/payment_close.h"
#include "orders/split_receipt.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace jux {

namespace {

const QString kSplitChangedText =
    QStringLiteral("Masadaki ürünler değişmiş, Lütfen bölünecek ürünleri tekrar seçiniz  !");

const OrderLine *lineOf(const QList<OrderLine> &lines, qint64 qdId)
{
    const auto it = std::find_if(lines.begin(), lines.end(), [qdId](const OrderLine &l) { return l.QD_ID == qdId; });
    return it == lines.end() ? nullptr : &*it;
}

// Whether the table's lines, as read now, still hold what the rows take:
// each row's line, of the same product and unit price, with at least the
// quantity taken.
bool rowsStillOnTable(const QList<SplitRow> &rows, const QList<OrderLine> &lines)
{
    return std::all_of(rows.begin(), rows.end(), [&](const SplitRow &row) {
        const OrderLine *line = lineOf(lines, row.id);
        return line && line->ReceteKodu == row.kodu && cents(line->bfiyat) == cents(row.fiyat)
            && thousandths(line->adet) >= thousandths(row.adet);
    });
}

// Whether the rows take every line of the table, as read now, whole: no
// rest is left to carry the table's discount. A line added meanwhile is
// found by the close, which then books nothing.
bool takesWholeTable(const QList<SplitRow> &rows, const QList<OrderLine> &lines)
{
    return std::all_of(lines.begin(), lines.end(), [&](const OrderLine &line) {
        return std::any_of(rows.begin(), rows.end(), [&](const SplitRow &row) {
            return row.id == line.QD_ID && thousandths(row.adet) >= thousandths(line.adet);
        });
    });
}

// What the booking of a settle left for the steps after the commit.
struct Booked
{
    qint64 adisyon = 0;
    bool freed = false;
};

// The discount's own journal row, written with the settle it was given on:
// who gave it, the payable in its service and quantity columns, the split's
// sum as the total.
void discountJournal(Database &db, const Booking &part, const SplitDiscount &d, double sum, double payable)
{
    Query(db, QStringLiteral(
              "INSERT INTO Q_bugs (GUN, ZAMAN, garson, sebep, servis, ADET, hall_name, masa, username, total, "
              "adisyon, item_trans, bill_trans, deta) "
              "VALUES (:gun, :zaman, :garson, :sebep, :servis, :adet, :hall, :masa, :username, :total, "
              ":adisyon, '', '', :deta)"))
        .bind(QStringLiteral("gun"), part.tarih)
        .bind(QStringLiteral("zaman"), part.saat)
        .bind(QStringLiteral("garson"), d.user)
        .bind(QStringLiteral("sebep"), QStringLiteral("Indirim Tut."))
        .bind(QStringLiteral("servis"), payable)
        .bind(QStringLiteral("adet"), payable)
        .bind(QStringLiteral("hall"), part.hall)
        .bind(QStringLiteral("masa"), part.table)
        .bind(QStringLiteral("username"), d.user)
        .bind(QStringLiteral("total"), sum)
        .bind(QStringLiteral("adisyon"), double(part.bill))
        .bind(QStringLiteral("deta"), QStringLiteral("Indirim Tut."))
        .exec();
}

// Takes the rows off the table's lines (`lines`, as the close read them in
// its transaction): a line taken whole goes, another keeps the rest of its
// quantity, amount and cost. The kitchen queue stays as it is.
void reduceLines(Database &db, const QString &hall, const QString &table, const QList<OrderLine> &lines,
                 const QList<SplitRow> &rows)
{
    // One statement for the lines taken whole and one for those that keep
    // a rest, whatever their number.
    QStringList gone;
    QList<qint64> goneIds;
    QStringList kept;
    QString mal, adet, total;
    QList<std::pair<QString, QVariant>> keptValues;
    for (const SplitRow &row : rows) {
        const OrderLine *line = lineOf(lines, row.id);
        if (!line)
            continue;
        if (thousandths(row.adet) >= thousandths(line->adet)) {
            gone << QStringLiteral(":id%1").arg(goneIds.size());
            goneIds << row.id;
            continue;
        }
        const QString n = QString::number(kept.size());
        kept << QStringLiteral(":id") + n;
        const QString cast = QStringLiteral(" WHEN :id%1 THEN CAST(:%2%1 AS DOUBLE PRECISION)");
        mal += cast.arg(n, QStringLiteral("mal"));
        adet += cast.arg(n, QStringLiteral("adet"));
        total += cast.arg(n, QStringLiteral("total"));
        keptValues << std::pair{QStringLiteral("id") + n, QVariant(row.id)}
                   << std::pair{QStringLiteral("mal") + n, QVariant(line->mal - row.mal)}
                   << std::pair{QStringLiteral("adet") + n, QVariant(line->adet - row.adet)}
                   << std::pair{QStringLiteral("total") + n, QVariant(line->total - row.toplam)};
    }
    if (!gone.isEmpty()) {
        Query q(db, QStringLiteral("DELETE FROM Q_master_detay WHERE hall_name = :hall AND masa = :masa AND QD_ID IN (%1)")
                        .arg(gone.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table);
        for (qsizetype i = 0; i < goneIds.size(); ++i)
            q.bind(QStringLiteral("id%1").arg(i), goneIds.at(i));
        q.exec();
    }
    if (!kept.isEmpty()) {
        Query q(db, QStringLiteral("UPDATE Q_master_detay SET mal = CASE QD_ID%1 END, adet = CASE QD_ID%2 END, "
                                   "total = CASE QD_ID%3 END WHERE hall_name = :hall AND masa = :masa AND QD_ID IN (%4)")
                        .arg(mal, adet, total, kept.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table);
        for (const auto &[name, value] : keptValues)
            q.bind(name, value);
        q.exec();
    }
}

void reduceLines(Database &db, const Booking &b, const QList<SplitRow> &rows)
{
    reduceLines(db, b.hall, b.table, b.lines, rows);
}

// Whether the rest of the table could still carry its discount once the
// rows are settled: the settle is tried on the table's lines and header
// and the totals recomputed as the booking will, then all of it undone.
// The refusal the number pad gives, when it could not.
std::optional<TaskDialog> restRefusal(Session &s, const BillSnapshot &bill, const QList<SplitRow> &rows)
{
    Database &db = s.db();
    Transaction tx(db);
    reduceLines(db, bill.pos_ed, bill.masano, bill.satirlar, rows);
    Query left(db, QStringLiteral("SELECT count(*) AS n FROM Q_master_detay WHERE hall_name = :hall AND masa = :masa"));
    left.bind(QStringLiteral("hall"), bill.pos_ed).bind(QStringLiteral("masa"), bill.masano).exec().next();
    std::optional<TaskDialog> refusal;
    if (left.key(QStringLiteral("n")) > 0) {
        const double sum = splitSum(rows);
        Query(db, QStringLiteral("UPDATE Q_master_table SET total = total - :sum, subtotal = subtotal - :sum "
                                 "WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("sum"), sum)
            .bind(QStringLiteral("hall"), bill.pos_ed)
            .bind(QStringLiteral("masa"), bill.masano)
            .exec();
        const ServisAutoResult rest = servis_auto(s);
        refusal = rest.refused ? std::optional<TaskDialog>(discountTooLargeWarning()) : payableRefusal(rest.subtotal);
    }
    tx.rollback();
    return refusal;
}

// What the booking of a settle checks before it writes: where the
// table's own receipt stands (its lines are the register's while it is
// there) and whether the settle's number is still reserved to the table.
// Started with the booking's first read of the table, looked at by
// bookSettle.
struct SettleReads
{
    SettleReads(Database &db, const BillSnapshot &bill, qint64 reserved)
        : tableReceipt(db, bill.adisyon > 0 ? bill.adisyon : 0)
    {
        if (reserved > 0) {
            stillReserved.emplace(db, QStringLiteral("SELECT count(*) AS n FROM Q_adisyon WHERE adisyon = :adisyon "
                                                     "AND hall_name = :hall AND masa = :masa AND islem IS NULL"));
            stillReserved->bind(QStringLiteral("adisyon"), double(reserved))
                .bind(QStringLiteral("hall"), bill.pos_ed)
                .bind(QStringLiteral("masa"), bill.masano.trimmed())
                .exec();
        }
    }
    RegisterStateRead tableReceipt;
    std::optional<Query> stillReserved;
};

// Every row of the settle, inside the close's transaction, which found the
// table still as `bill` read it (`b`).
Booked bookSettle(Session &s, const BillSnapshot &bill, const SplitSettle &split, const QString &kind,
                  qint64 reserved, SettleReads &reads, const Booking &b)
{
    Database &db = s.db();
    WorkingContext &c = s.ctx;
    Booked booked;
    // The table's own receipt went to the register meanwhile: its lines
    // are the register's.
    if (reads.tableReceipt.result().stage != RegisterState::Stage::None)
        throw DbError(QStringLiteral("split settle: the table's receipt is with the register"),
                      receiptWithRegisterText(bill.masano));
    std::optional<Query> &stillReserved = reads.stillReserved;
    const bool lostReservation = stillReserved && !(stillReserved->next() && stillReserved->key(QStringLiteral("n")) > 0);
    stillReserved.reset();
    if (lostReservation)
        throw DbError(QStringLiteral("split settle: bill number %1 is no longer reserved").arg(reserved),
                      changedMeanwhileText());
    booked.adisyon = reserved > 0 ? reserved : newBillNumber(db);

    const double sum = splitSum(split.rows);
    const double discount = split.discount ? split.discount->amount : 0.0;
    const double payable = sum - discount;

    // The part as a bill of its own: its number, its lines, its discount,
    // one cover and no cover charge or service; booked on the hall's account.
    Booking part = b;
    part.bill = booked.adisyon;
    part.buyer = findBuyer(db, QString(), b.hall);
    // A settle's goods go out on the hall's account by its name, not on
    // the walk-in customer's. (Its register row keeps kuver 0: a settle
    // charges no cover, and a 1 there would add a cover charge that no
    // one paid to "Kuver Tutar".)
    part.buyer.HESADI = b.hall;
    part.lines.clear();
    for (const SplitRow &row : split.rows) {
        OrderLine l;
        l.QD_ID = row.id;
        l.ReceteKodu = row.kodu;
        l.ReceteAdi = row.urun;
        l.adet = row.adet;
        l.bfiyat = row.fiyat;
        l.total = row.toplam;
        l.mal = row.mal;
        l.waiter = row.waiter;
        l.department = row.department;
        part.lines.append(l);
    }
    part.header.HESADI.clear();
    part.header.pax = 1;
    part.header.kuv_tut = 0;
    part.header.total = sum;
    part.header.subtotal = payable;
    part.header.indtotal = discount;
    part.header.indpercent = 0;
    part.header.manindyuz = 0;
    part.header.servpercent = 0;
    part.header.manser = 0;

    const PaidAmount paid{split.odemetipi, payable};
    RegisterEntry entry;
    entry.islem = split.odemetipi;
    entry.tutar = payable;
    entry.ind = discount;
    completeBillRegister(db, part, entry);
    bookCashBook(db, part, paid);
    bookHallLedger(db, part, paid, payable);

    if (split.discount)
        discountJournal(db, part, *split.discount, sum, payable);
    const qint64 tableBill = c.adi_ed;
    c.adi_ed = booked.adisyon;
    c.gun_sebep = QStringLiteral("HESAP BÖLME");
    c.gun_urun_adi = closeJournalItem(bill);
    c.gun_adet = 0;
    c.gun_deta = QStringLiteral("Toplam:") + Formats::fieldText(payable);
    gunluk(s);
    c.adi_ed = tableBill;

    StockRows stock;
    stock.Islem = kind;
    stok_yaz(db, part, stock);

    reduceLines(db, b, split.rows);
    // The lines as the close read them under the table's header row, which
    // every writer of the lines takes first: nothing is left when the rows
    // took each of them whole.
    if (takesWholeTable(split.rows, b.lines)) {
        // Nothing left to pay for: an open table without lines would keep
        // its discount and its waiter for the next guests.
        // The hall's settings as the settle read them.
        TableReset how;
        how.masaac = bill.salonVar && bill.salon.masaac;
        temizle(db, b.hall, b.table, how);
        booked.freed = true;
    } else {
        // The printed bill is the whole table's no more.
        Query(db, QStringLiteral("UPDATE Q_master_table SET adisyaz = 0, total = total - :sum, subtotal = subtotal - :sum "
                                 "WHERE hall_name = :hall AND Masa = :masa"))
            .bind(QStringLiteral("sum"), sum)
            .bind(QStringLiteral("hall"), b.hall)
            .bind(QStringLiteral("masa"), b.table)
            .exec();
        servis_auto(s);
    }
    return booked;
}

// The part of `bill` a settle takes, as Genius3's check of it: the split
// rows as lines, under the settle's number, for the payable.
BillSnapshot splitCheckBill(const BillSnapshot &bill, const SplitSettle &split, qint64 adisyon, double payable)
{
    BillSnapshot part = bill;
    part.adisyon = adisyon;
    part.masahar.Adsno = adisyon;
    part.masahar.subtotal = payable;
    part.masahar.indtotal = 0;
    part.satirlar.clear();
    for (const SplitRow &row : split.rows) {
        OrderLine line;
        line.QD_ID = row.id;
        line.ReceteKodu = row.kodu;
        line.ReceteAdi = row.urun;
        line.bfiyat = row.fiyat;
        line.adet = row.adet;
        line.total = row.toplam;
        part.satirlar << line;
    }
    return part;
}

} // namespace

SplitRow splitRowOf(const OrderLine &line, double quantity)
{
    SplitRow r;
    r.id = line.QD_ID;
    r.urun = line.ReceteAdi;
    r.adet = quantity;
    // A line of one is taken for what it costs on the table.
    const bool whole = thousandths(line.adet) == 1000 && thousandths(quantity) == 1000;
    r.toplam = whole ? line.total : line.bfiyat * quantity;
    r.fiyat = line.bfiyat;
    r.mal = line.adet != 0 ? line.mal * quantity / line.adet : 0.0;
    r.kodu = line.ReceteKodu;
    r.department = line.department;
    r.waiter = line.waiter;
    return r;
}

double splitSum(const QList<SplitRow> &rows)
{
    double sum = 0;
    for (const SplitRow &r : rows)
        sum += r.toplam;
    return sum;
}

double splitPayable(const SplitSettle &split)
{
    return splitSum(split.rows) - (split.discount ? split.discount->amount : 0.0);
}

namespace {

// The read of readSplitPaymentTypes, run now and looked at by
// splitPaymentTypesFrom, so that in a pipeline it travels with the reads
// beside it.
std::unique_ptr<Query> startSplitPaymentTypes(Database &db)
{
    auto q = std::make_unique<Query>(db, QStringLiteral("SELECT odemetipi, ask_pwd, kasasira FROM Q_Odemetipi "
                                                        "WHERE POS = 1 AND odemetipi <> :kredi AND odemetipi <> :otel "
                                                        "ORDER BY SIRA, auto_no"));
    q->bind(QStringLiteral("kredi"), kKrediPayment).bind(QStringLiteral("otel"), QStringLiteral("OTEL_KREDI")).exec();
    return q;
}

QList<PaymentType> splitPaymentTypesFrom(Query &q)
{
    QList<PaymentType> types;
    while (q.next())
        types.append({q.text(QStringLiteral("odemetipi")), q.text(QStringLiteral("ask_pwd")),
                      q.integer(QStringLiteral("kasasira"))});
    return types;
}

} // namespace

QList<PaymentType> readSplitPaymentTypes(Database &db)
{
    return splitPaymentTypesFrom(*startSplitPaymentTypes(db));
}

SplitSettleResult settleSplit(Session &s, const SplitSettle &split)
{
    SplitSettleResult r;
    WorkingContext &c = s.ctx;
    Database &db = s.db();
    // Few round trips for a terminal on Wi-Fi: reads run before they are
    // looked at travel together.
    Database::Pipeline pipeline(db);
    const auto stop = [&r](CloseOutcome outcome) {
        r.outcome = outcome;
        return r;
    };

    if (split.odemetipi.isEmpty()) {
        s.prompts->message(QStringLiteral("ödeme Tipi Seçiniz"));
        return stop(CloseOutcome::Stopped);
    }
    const double payable = splitPayable(split);
    if (split.rows.isEmpty() || cents(payable) == 0) {
        s.prompts->message(QStringLiteral("Tutar Sıfır"));
        return stop(CloseOutcome::Stopped);
    }
    // Rows dropped after the discount was given: it is more than they cost.
    if (cents(payable) < 0) {
        dikkat(s, QStringLiteral("İndirim tutarı seçilen ürünlerin toplamından büyük, Lütfen indirimi tekrar giriniz  !"));
        return stop(CloseOutcome::Stopped);
    }

    const CloseStart start = beginClose(s, CloseChecks{false});
    if (!start)
        return stop(start.stop);
    const BillSnapshot &bill = *start.bill;
    // Read together: the payment types offered now, where the table's
    // receipt stands and whether a register is configured.
    std::unique_ptr<Query> typesRead = startSplitPaymentTypes(db);
    RegisterStateRead tableReceipt(db, bill.adisyon > 0 ? bill.adisyon : 0);
    const bool withRegister = registerConfigured(db);
    // The card was read when the window opened.
    const QList<PaymentType> types = splitPaymentTypesFrom(*typesRead);
    // Let go at once: an SQLite read left open keeps its snapshot.
    typesRead.reset();
    const auto type = std::find_if(types.begin(), types.end(),
                                   [&](const PaymentType &t) { return t.odemetipi == split.odemetipi; });
    if (type == types.end()) {
        dikkat(s, QStringLiteral("%1 ödeme tipi hesap bölmede kullanılamaz  !").arg(split.odemetipi));
        return stop(CloseOutcome::Stopped);
    }
    const QString kind = split.odemetipi == kStockGenius ? kStockGenius : kStockSale;
    // Genius3's link as the snapshot read it from the first terminal's row.
    const bool toGenius = kind == kStockGenius && bill.ilkTerminal.ibmaktar;
    if (tableReceipt.result().stage != RegisterState::Stage::None) {
        dikkat(s, receiptWithRegisterText(bill.masano));
        return stop(CloseOutcome::BeingPaid);
    }
    if (!rowsStillOnTable(split.rows, bill.satirlar)) {
        dikkat(s, kSplitChangedText);
        return stop(CloseOutcome::ChangedMeanwhile);
    }

    // A rest that could no longer carry the table's discount would be left
    // with a payable no close takes: refused before the register gets
    // anything, as a refund is.
    if (const std::optional<TaskDialog> refusal = takesWholeTable(split.rows, bill.satirlar)
                                                       ? std::nullopt
                                                       : restRefusal(s, bill, split.rows)) {
        s.prompts->taskDialog(*refusal);
        return stop(CloseOutcome::Stopped);
    }

    // The register's receipt carries the settle's number, so the number
    // comes first where a register is configured.
    // So does Genius3's check, which goes before the booking.
    const qint64 reserved =
        withRegister || toGenius ? reserveBillNumber(db, bill.pos_ed, bill.masano) : 0;
    const double discount = split.discount ? split.discount->amount : 0.0;

    ClosePlan plan;
    plan.fiscal = FiscalInputs{type->ask_pwd, payable, type->kasasira};
    PartReceipt receipt;
    receipt.adsno = reserved;
    receipt.payable = payable;
    receipt.discount = discount;
    for (const SplitRow &row : split.rows)
        receipt.lines.append(PartLine{row.id, row.toplam});
    plan.partReceipt = receipt;
    // Everything the settle books is its own, on its own number.
    plan.stock.reset();
    plan.reset.reset();
    plan.registerEntries = [](const Booking &) { return QList<RegisterEntry>{}; };
    // A part paid "GENIUS" goes to Genius3 as a check of its own: the rows
    // taken, at their amounts, under the settle's number; the discount is
    // already out of the payable.
    auto exported = std::make_shared<std::optional<GeniusCheck>>();
    if (toGenius) {
        const CloseStep step = geniusExportStep(exported);
        const BillSnapshot part = splitCheckBill(bill, split, reserved, payable);
        plan.beforeBooking = CloseStep{[step, part](Session &session, const BillSnapshot &) { return step.run(session, part); },
                                       step.undo};
    }
    Booked booked;
    plan.ownReads = [&](Session &session) {
        auto reads = std::make_shared<SettleReads>(session.db(), bill, reserved);
        return [&, reads](Session &in, const Booking &b) { booked = bookSettle(in, bill, split, kind, reserved, *reads, b); };
    };
    const CloseResult closed = finishClose(s, bill, plan);
    r.outcome = closed.outcome;
    if (closed.outcome != CloseOutcome::Closed)
        return r;
    r.adisyon = booked.adisyon;
    r.freed = booked.freed;

    SplitReceiptData d;
    d.salon = bill.salon;
    d.hall = bill.pos_ed;
    d.masa = bill.masano;
    d.waiter = bill.masahar.waiter;
    d.pax = bill.masahar.pax;
    d.rows = split.rows;
    d.payable = payable;
    d.odemetipi = split.odemetipi;
    if (*exported)
        d.geniusMasa = QString::number((*exported)->TABLE_NUM);
    r.receipt = printDocument(s, SplitReceipt(d, s.clock->now()), QStringLiteral("hesbol.txt"), bill.salon.which_port,
                              QStringLiteral("Hesap bölme fişi"));
    if (!r.receipt->printed)
        dikkat(s, printerFailedText(*r.receipt));
    if (r.freed)
        c.masano.clear();
    masa_yenile(s);
    return r;
}

} // namespace jux
