#include "domain/bill_snapshot.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "domain/order_rows.h"
#include "domain/table_load.h"

#include <QHash>
#include <algorithm>

namespace jux {

namespace {

QList<VatGroup> readVatGroups(Database &db, const QString &hall, const QString &table)
{
    Query q(db, QStringLiteral("SELECT i.KDV AS kdv, d.fatura AS fatura, coalesce(sum(d.total), 0) AS netfiyat "
                               "FROM Q_master_detay d JOIN Q_ITEMS i ON i.KODU = d.ReceteKodu "
                               "WHERE d.hall_name = :pos AND d.masa = :masa GROUP BY i.KDV, d.fatura"));
    q.bind(QStringLiteral("pos"), hall).bind(QStringLiteral("masa"), table).exec();
    QList<VatGroup> groups;
    while (q.next())
        groups.append({q.num(QStringLiteral("kdv")), q.text(QStringLiteral("fatura")),
                       q.num(QStringLiteral("netfiyat"))});
    // Ordered here: the engines order texts differently, and every terminal
    // must print the same bill.
    std::sort(groups.begin(), groups.end(), [](const VatGroup &a, const VatGroup &b) {
        return a.KDV != b.KDV ? a.KDV < b.KDV : a.fatura < b.fatura;
    });
    return groups;
}

// The day's rates, matched by the day itself whatever time the rate was
// entered with. Where a day holds several rows of a currency, the one
// entered last counts: it is the correction.
QList<ExchangeRate> readRates(Database &db, const QDate &gun)
{
    Query q(db, QStringLiteral("SELECT kisa, tlsat FROM kur WHERE kurdate >= :gun AND kurdate < :ertesi "
                               "ORDER BY auto_no"));
    q.bind(QStringLiteral("gun"), gun).bind(QStringLiteral("ertesi"), gun.addDays(1)).exec();
    QHash<QString, double> latest;
    while (q.next())
        latest.insert(q.text(QStringLiteral("kisa")), q.num(QStringLiteral("tlsat")));
    QList<ExchangeRate> rates;
    for (const QString &kisa : billCurrencies()) {
        const double tlsat = latest.value(kisa, 0.0);
        // A rate of 0 would print an amount divided by nothing.
        if (tlsat > 0)
            rates.append({kisa, tlsat});
    }
    return rates;
}

QString readGeniusTable(Database &db)
{
    Query q(db, QStringLiteral("SELECT masa FROM Q_IBM_ENT ORDER BY Q_I"));
    q.exec();
    return q.next() ? q.text(QStringLiteral("masa")) : QString();
}

} // namespace

const QStringList &billCurrencies()
{
    static const QStringList codes{QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("GBP")};
    return codes;
}

QList<BillLineGroup> groupBillLines(const QList<OrderLine> &lines)
{
    QList<BillLineGroup> groups;
    for (const OrderLine &l : lines) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const BillLineGroup &g) {
            return g.ReceteAdi == l.ReceteAdi && g.bfiyat == l.bfiyat;
        });
        if (it == groups.end()) {
            groups.append({l.ReceteAdi, l.bfiyat, 0, 0, l.QD_ID});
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
    const bool sameFigures = was.loaded == header.loaded && was.Adsno == header.Adsno && was.total == header.total
        && was.subtotal == header.subtotal && was.indpercent == header.indpercent && was.indtotal == header.indtotal
        && was.manindyuz == header.manindyuz && was.servpercent == header.servpercent && was.manser == header.manser
        && was.kuv_tut == header.kuv_tut && was.pax == header.pax;
    const auto sameLine = [](const OrderLine &x, const OrderLine &y) {
        return x.QD_ID == y.QD_ID && x.ReceteKodu == y.ReceteKodu && x.ReceteAdi == y.ReceteAdi && x.adet == y.adet
            && x.bfiyat == y.bfiyat && x.total == y.total;
    };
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

    Transaction tx(db);
    // Lines are added under the same claim, so header and lines agree.
    claimTableHeader(db, hall, b.masano);
    b.masahar = readTableHeader(db, hall, b.masano);
    b.adisyon = b.masahar.Adsno;
    b.satirlar = readTableLines(db, hall, b.masano);
    b.urunler = groupBillLines(b.satirlar);
    b.kdvler = readVatGroups(db, hall, b.masano);
    tx.commit();

    if (const std::optional<HallSettings> salon = readHallSettings(db, hall)) {
        b.salonVar = true;
        b.salon = *salon;
    }
    b.terminal = readTerminalSettings(db, lblpcadi);
    b.ilkTerminal = readFirstTerminalSettings(db);
    b.cari = findCustomer(db, b.masahar.HESADI);
    b.kurlar = readRates(db, gun);
    b.ibmMasa = readGeniusTable(db);
    return b;
}

BillSnapshot readBillSnapshot(Session &s)
{
    return readBillSnapshot(s.db(), s.ctx.pos_ed, s.ctx.masano, s.ctx.lblpcadi, s.clock->today());
}

} // namespace jux
