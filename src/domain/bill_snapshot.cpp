/*
 * Builds a BillSnapshot, the single read of a table that a bill is printed from. It queues the
 * header, lines, VAT groups, hall and terminal settings, first terminal, the day's rates and the
 * transfer table in one pipelined transaction. Each result is parsed only after the commit, and
 * the customer is looked up afterwards. groupBillLines folds the lines into printed rows,
 * describesTable lets markBillPrinted check that the table still matches, and billCurrencies fixes
 * which rates a bill can show.
 */
#include "domain/bill_snapshot.h"
#include "domain/bill_close.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/order_rows.h"
#include "domain/settings_rows.h"
#include "domain/table_load.h"

#include <memory>
#include <optional>

#include <QHash>
#include <algorithm>

namespace jux {

namespace {

std::unique_ptr<Query> startVatGroups(Database &db, const QString &hall, const QString &table)
{
    // Sums the line totals per VAT rate and fatura value, joining each line's ReceteKodu to an
    // item's KODU. Lines whose code has no item drop out of the inner join.
    auto q = std::make_unique<Query>(db, QStringLiteral("SELECT i.KDV AS kdv, d.fatura AS fatura, coalesce(sum(d.total), 0) AS netfiyat "
                               "FROM Q_master_detay d JOIN Q_ITEMS i ON i.KODU = d.ReceteKodu "
                               "WHERE d.hall_name = :pos AND d.masa = :masa GROUP BY i.KDV, d.fatura"));
    q->bind(QStringLiteral("pos"), hall).bind(QStringLiteral("masa"), table).exec();
    // Returned executed but unread; vatGroupsFrom takes its rows after the transaction commits.
    return q;
}

QList<VatGroup> vatGroupsFrom(Query &q)
{
    QList<VatGroup> groups;
    while (q.next())
        groups.append({q.num(QStringLiteral("kdv")), q.text(QStringLiteral("fatura")),
                       q.num(QStringLiteral("netfiyat"))});
    // Ordered here: the engines order texts differently, and every terminal
    // must print the same bill.
    std::sort(groups.begin(), groups.end(), [](const VatGroup &a, const VatGroup &b) {
        // Example: the groups (8, "B") and (1, "A") sort to (1, "A") first. Equal rates fall back
        // to comparing the fatura text.
        return a.KDV != b.KDV ? a.KDV < b.KDV : a.fatura < b.fatura;
    });
    return groups;
}

// The day's rates, matched by the day itself whatever time the rate was
// entered with. Where a day holds several rows of a currency, the one
// entered last counts: it is the correction.
std::unique_ptr<Query> startRates(Database &db, const QDate &gun)
{
    auto q = std::make_unique<Query>(db, QStringLiteral("SELECT kisa, tlsat FROM kur WHERE kurdate >= :gun AND kurdate < :ertesi "
                               "ORDER BY auto_no"));
    // The half-open range from gun up to the next day catches a rate entered at any time of that
    // day.
    q->bind(QStringLiteral("gun"), gun).bind(QStringLiteral("ertesi"), gun.addDays(1)).exec();
    return q;
}

QList<ExchangeRate> ratesFrom(Query &q)
{
    QHash<QString, double> latest;
    while (q.next())
        latest.insert(q.text(QStringLiteral("kisa")), q.num(QStringLiteral("tlsat")));
    QList<ExchangeRate> rates;
    // The result follows billCurrencies' order rather than row order, and it never holds a code
    // outside that list.
    for (const QString &kisa : billCurrencies()) {
        const double tlsat = latest.value(kisa, 0.0);
        // A rate of 0 would print an amount divided by nothing.
        if (tlsat > 0)
            rates.append({kisa, tlsat});
    }
    return rates;
}



} // namespace

const QStringList &billCurrencies()
{
    // This order fixes the order of the rates on every bill.
    static const QStringList codes{QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("GBP")};
    return codes;
}

QList<BillLineGroup> groupBillLines(const QList<OrderLine> &lines)
{
    QList<BillLineGroup> groups;
    for (const OrderLine &l : lines) {
        // Lines with the same name and unit price merge, and the group keeps the QD_ID of the
        // first. Example: 2 Tea at 10 followed by 1 Tea at 10 give one row with Miktar 3 and Tutar
        // equal to both totals added.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const BillLineGroup &g) {
            return g.ReceteAdi == l.ReceteAdi && g.bfiyat == l.bfiyat;
        });
        if (it == groups.end()) {
            // A new group starts at zero quantity and amount; this line is added to it just below.
            groups.append({l.ReceteAdi, l.bfiyat, 0, 0, l.QD_ID});
            // append may reallocate the list, so the iterator is taken afresh from end() rather
            // than kept.
            it = groups.end() - 1;
        }
        it->Miktar += l.adet;
        it->Tutar += l.total;
    }
    return groups;
}

bool describesTable(const BillSnapshot &bill, const TableHeader &header, const QList<OrderLine> &lines)
{
    const TableHeader &was = bill.masahar;
    // Compares, by exact equality, every header figure the bill is printed from, so any repricing
    // or cover change counts as a change.
    const bool sameFigures = was.loaded == header.loaded && was.Adsno == header.Adsno && was.total == header.total
        && was.subtotal == header.subtotal && was.indpercent == header.indpercent && was.indtotal == header.indtotal
        && was.manindyuz == header.manindyuz && was.servpercent == header.servpercent && was.manser == header.manser
        && was.kuv_tut == header.kuv_tut && was.pax == header.pax;
    const auto sameLine = [](const OrderLine &x, const OrderLine &y) {
        return x.QD_ID == y.QD_ID && x.ReceteKodu == y.ReceteKodu && x.ReceteAdi == y.ReceteAdi && x.adet == y.adet
            && x.bfiyat == y.bfiyat && x.total == y.total;
    };
    // Lines must match one to one, in QD_ID order. A line added or removed changes the length, and
    // the four-iterator std::equal then returns false.
    return sameFigures && std::equal(bill.satirlar.begin(), bill.satirlar.end(), lines.begin(), lines.end(), sameLine);
}

BillSnapshot readBillSnapshot(Database &db, const QString &hall, const QString &table, const QString &lblpcadi,
                              const QDate &gun)
{
    BillSnapshot b;
    b.pos_ed = hall;
    b.masano = table.trimmed();
    b.lblpcadi = lblpcadi;
    b.gun = gun;

    // Every read runs before any is looked at, and the transaction's end
    // sends them: in a pipeline the snapshot is one round trip.
    {
    Database::Pipeline pipeline(db);
    Transaction tx(db);
    // Lines are added under the same claim, so header and lines agree.
    Query claim(db, QStringLiteral("UPDATE Q_master_table SET Masa = Masa WHERE hall_name = :hall AND Masa = :masa"));
    claim.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), b.masano).exec();
    // Whether the bill has been closed comes with the header, the kinds a
    // close writes as billClosed() counts them.
    Query header(db, QStringLiteral(
        "SELECT t.*, (SELECT count(*) FROM Q_adisyon a WHERE a.adisyon = t.Adsno AND a.islem IS NOT NULL "
        "             AND a.islem <> '' AND a.islem <> :transfer) AS kapanan "
        "FROM Q_master_table t WHERE t.hall_name = :posadi AND t.Masa = :ms ORDER BY t.Q_ID"));
    // Register rows of the transfer kind are left out of the count, as are rows with a null or
    // empty islem.
    header.bind(QStringLiteral("transfer"), kTransferIslem)
        .bind(QStringLiteral("posadi"), hall)
        .bind(QStringLiteral("ms"), b.masano)
        .exec();
    Query lines(db, QStringLiteral("SELECT * FROM Q_master_detay WHERE hall_name = :hall AND masa = :masa ORDER BY QD_ID"));
    lines.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), b.masano).exec();
    const auto vat = startVatGroups(db, hall, b.masano);
    Query salon(db, QStringLiteral("SELECT * FROM Q_Admin WHERE hall_name = :posbak ORDER BY hall_id"));
    salon.bind(QStringLiteral("posbak"), hall).exec();
    std::optional<Query> terminal;
    // The terminal query runs only for a named terminal; otherwise b.terminal keeps its defaults.
    if (!lblpcadi.isEmpty()) {
        terminal.emplace(db, QStringLiteral("SELECT * FROM Q_admin_c WHERE clnum = :sivasl ORDER BY ID_MS"));
        terminal->bind(QStringLiteral("sivasl"), lblpcadi).exec();
    }
    // The first terminal by ID_MS is read whatever the current terminal is. Layouts check its link
    // flag.
    Query firstTerminal(db, QStringLiteral("SELECT * FROM Q_admin_c ORDER BY ID_MS LIMIT 1"));
    firstTerminal.exec();
    const auto rates = startRates(db, gun);
    // Only the masa of the first Q_IBM_ENT row by Q_I is kept.
    Query genius(db, QStringLiteral("SELECT masa FROM Q_IBM_ENT ORDER BY Q_I"));
    genius.exec();
    tx.commit();

    // Only the first header row by Q_ID is used. With none, masahar keeps its defaults.
    if (header.next()) {
        b.masahar = tableHeaderFrom(header);
        // closed needs a positive bill number and at least one counted register row for it.
        b.closed = b.masahar.Adsno > 0 && header.key(QStringLiteral("kapanan")) > 0;
    }
    b.adisyon = b.masahar.Adsno;
    while (lines.next())
        b.satirlar.append(orderLineFrom(lines));
    // Groups come out in the order of each group's first line, because the lines are read in QD_ID
    // order.
    b.urunler = groupBillLines(b.satirlar);
    b.kdvler = vatGroupsFrom(*vat);
    if (salon.next()) {
        b.salonVar = true;
        b.salon = hallSettingsAt(salon);
    }
    if (terminal && terminal->next())
        b.terminal = terminalSettingsAt(*terminal);
    if (firstTerminal.next())
        b.ilkTerminal = terminalSettingsAt(firstTerminal);
    b.kurlar = ratesFrom(*rates);
    b.ibmMasa = genius.next() ? genius.text(QStringLiteral("masa")) : QString();
    // The reads end here: an SQLite read left open keeps its snapshot.
    }
    // findCustomer runs after the scope ends, so it is outside the transaction and a separate
    // round trip.
    b.cari = findCustomer(db, b.masahar.HESADI);
    return b;
}

BillSnapshot readBillSnapshot(Session &s)
{
    // The day used for the rates is the session clock's today, and the terminal is the context's
    // lblpcadi.
    return readBillSnapshot(s.db(), s.ctx.pos_ed, s.ctx.masano, s.ctx.lblpcadi, s.clock->today());
}

} // namespace jux
