/*
 * Reads a table's header, order lines and kitchen-queue count, and turns them into what the
 * panel's working context holds. loadTable runs the three reads on one trimmed code, groups the
 * lines per product name, and derives the button states and the service amount. showTable then
 * fills the WorkingContext from that, clearPanel empties it, and masa_yenile chooses between the
 * two for the session's current table. tableHeaderFrom and orderLineFrom map the row a Query
 * stands on, so other reads can reuse them.
 */
#include "domain/table_load.h"

#include "core/db/query.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace jux {

TableHeader readTableHeader(Database &db, const QString &hall, const QString &table)
{
    // Ordered by Q_ID, so if several header rows share hall and code, the one with the lowest Q_ID
    // is taken and the rest are ignored.
    Query q(db, QStringLiteral("SELECT * FROM Q_master_table WHERE hall_name = :posadi AND Masa = :ms "
                               "ORDER BY Q_ID"));
    // The code is trimmed here, unlike in readTableLines and the queue count, which match it as
    // given.
    q.bind(QStringLiteral("posadi"), hall).bind(QStringLiteral("ms"), table.trimmed()).exec();
    if (!q.next())
        return TableHeader{};
    return tableHeaderFrom(q);
}

TableHeader tableHeaderFrom(const Query &q)
{
    TableHeader h;
    // loaded records only that a row existed, whatever its column values are.
    h.loaded = true;
    h.Q_ID = q.key(QStringLiteral("Q_ID"));
    h.hall_name = q.text(QStringLiteral("hall_name"));
    h.Masa = q.text(QStringLiteral("Masa"));
    h.masaadi = q.text(QStringLiteral("masaadi"));
    h.pax = q.num(QStringLiteral("pax"));
    h.adisyaz = q.flag(QStringLiteral("adisyaz"));
    h.Adsno = q.key(QStringLiteral("Adsno"));
    h.servpercent = q.num(QStringLiteral("servpercent"));
    h.servtotal = q.num(QStringLiteral("servtotal"));
    h.waiter = q.text(QStringLiteral("waiter"));
    h.waipwd = q.text(QStringLiteral("waipwd"));
    h.HESADI = q.text(QStringLiteral("HESADI"));
    h.indpercent = q.num(QStringLiteral("indpercent"));
    h.indtotal = q.num(QStringLiteral("indtotal"));
    h.gelissaat = q.text(QStringLiteral("gelissaat"));
    h.today = q.date(QStringLiteral("today"));
    h.total = q.num(QStringLiteral("total"));
    h.subtotal = q.num(QStringLiteral("subtotal"));
    h.RNK = q.text(QStringLiteral("RNK"));
    h.manser = q.num(QStringLiteral("manser"));
    h.manindyuz = q.num(QStringLiteral("manindyuz"));
    h.sira = q.integer(QStringLiteral("sira"));
    h.kuv_tut = q.num(QStringLiteral("kuv_tut"));
    h.ma_baslik = q.flag(QStringLiteral("ma_baslik"));
    h.on_odeme = q.num(QStringLiteral("on_odeme"));
    h.harici_kuv_tut = q.num(QStringLiteral("harici_kuv_tut"));
    return h;
}

// An order line from a row of Q_master_detay read with all its columns.
OrderLine orderLineFrom(const Query &q)
{
    OrderLine l;
    l.QD_ID = q.key(QStringLiteral("QD_ID"));
    l.ReceteKodu = q.text(QStringLiteral("ReceteKodu"));
    l.ReceteAdi = q.text(QStringLiteral("ReceteAdi"));
    l.ozellik = q.text(QStringLiteral("ozellik"));
    l.adet = q.num(QStringLiteral("adet"));
    l.bfiyat = q.num(QStringLiteral("bfiyat"));
    l.total = q.num(QStringLiteral("total"));
    l.mal = q.num(QStringLiteral("mal"));
    l.sip_time = q.text(QStringLiteral("sip_time"));
    l.yaz = q.flag(QStringLiteral("yaz"));
    l.waiter = q.text(QStringLiteral("waiter"));
    l.sil = q.key(QStringLiteral("sil"));
    l.department = q.text(QStringLiteral("department"));
    l.categori = q.text(QStringLiteral("categori"));
    l.fatura = q.text(QStringLiteral("fatura"));
    l.Adsno = q.key(QStringLiteral("Adsno"));
    return l;
}

QList<OrderLine> readTableLines(Database &db, const QString &hall, const QString &table)
{
    // The code is matched as given, untrimmed; loadTable trims it before calling.
    Query q(db, QStringLiteral("SELECT * FROM Q_master_detay WHERE hall_name = :hall AND masa = :masa "
                               "ORDER BY QD_ID"));
    q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table).exec();
    QList<OrderLine> lines;
    while (q.next())
        lines.append(orderLineFrom(q));
    return lines;
}

namespace {

qint64 countQueueRows(Database &db, const QString &hall, const QString &table)
{
    // Refund rows count too: they wait for their refund ticket.
    Query q(db, QStringLiteral("SELECT count(*) AS kuyruk FROM Q_master_delete "
                               "WHERE hall_name = :hall AND masa = :masa"));
    q.bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table).exec();
    // 0 when the count statement yields no row.
    return q.next() ? q.key(QStringLiteral("kuyruk")) : 0;
}

} // namespace

std::optional<OrderLine> readTableLine(Database &db, const QString &hall, const QString &table, qint64 qdId)
{
    // Matching hall and table as well means a QD_ID that belongs to another table reads nullopt
    // rather than that table's line.
    Query q(db, QStringLiteral("SELECT * FROM Q_master_detay WHERE QD_ID = :id AND hall_name = :hall AND masa = :masa"));
    q.bind(QStringLiteral("id"), qdId).bind(QStringLiteral("hall"), hall).bind(QStringLiteral("masa"), table).exec();
    if (!q.next())
        return std::nullopt;
    return orderLineFrom(q);
}

// The hash maps a name to its index in groups, so groups keep the order in which names were first
// seen until the sort.
QList<OrderLineGroup> groupLinesByName(const QList<OrderLine> &lines)
{
    QList<OrderLineGroup> groups;
    QHash<QString, qsizetype> at;
    for (const OrderLine &l : lines) {
        auto it = at.constFind(l.ReceteAdi);
        if (it == at.constEnd()) {
            // The index is taken before the append, so it points at the group appended on the next
            // line.
            it = at.insert(l.ReceteAdi, groups.size());
            groups.append(OrderLineGroup{l.ReceteAdi, 0, 0, 0});
        }
        OrderLineGroup &g = groups[*it];
        // For example, two Çay lines with adet 2 and 1 and totals 20 and 10 give one Çay group
        // with adet 3 and total 30.
        g.adet += l.adet;
        g.total += l.total;
        g.mal += l.mal;
    }
    // Sorted here rather than by the database: SQLite orders bytes, and the
    // page must list "Çay" before "Dondurma" on every terminal.
    QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::stable_sort(groups.begin(), groups.end(), [&](const OrderLineGroup &a, const OrderLineGroup &b) {
        const int c = turkish.compare(a.ReceteAdi, b.ReceteAdi);
        // Names the collator calls equal fall back to QString's code-unit order, so the order is
        // total and comes out the same on every terminal.
        return c != 0 ? c < 0 : a.ReceteAdi < b.ReceteAdi;
    });
    return groups;
}

TableLoad loadTable(Database &db, const QString &hall, const QString &table)
{
    // Trimmed once, so all three reads match the same code.
    const QString masa = table.trimmed();
    TableLoad t;
    t.masahar = readTableHeader(db, hall, masa);
    t.masadetay = readTableLines(db, hall, masa);
    t.kuyruk = countQueueRows(db, hall, masa);
    // Grouped from the lines just read, so that the two pages never disagree.
    t.detaytop = groupLinesByName(t.masadetay);

    // Send is enabled only while queue rows wait, and the slip button only when none do; payment
    // follows the header's printed flag.
    t.butonlar.btnGonder = t.kuyruk > 0;
    t.butonlar.btnFis = t.kuyruk == 0;
    t.butonlar.odeme = t.masahar.adisyaz;

    // Worked out from the lines just read rather than from the stored servtotal; for example,
    // lines of 40 and 60 at 10% give 100 / 100 * 10 = 10.
    if (t.masahar.servpercent > 0) {
        double sum = 0;
        for (const OrderLine &l : t.masadetay)
            sum += l.total;
        t.servis_yuz = sum / 100 * t.masahar.servpercent;
    }
    return t;
}

void clearPanel(WorkingContext &ctx)
{
    ctx.masahar = TableHeader{};
    ctx.masadetay.clear();
    ctx.detaytop.clear();
    // The fields below mirror those showTable sets, with the extra scratch fields onizlebl and
    // oyunekle also zeroed.
    ctx.adi_ed = 0;
    ctx.cari_ed.clear();
    ctx.toplam_ed = 0;
    ctx.kuv_ed = 0;
    ctx.ind_ed = 0;
    ctx.indoran_ed = 0;
    ctx.servis_ed = 0;
    ctx.servis_yuz = 0;
    ctx.ser_man = 0;
    ctx.ktp = 0;
    ctx.kuvtut_ed = 0;
    ctx.garson.clear();
    ctx.garsoncuk.clear();
    ctx.saat.clear();
    ctx.zaman.clear();
    ctx.onizlebl = 0;
    ctx.oyunekle = 0;
}

void showTable(WorkingContext &ctx, const TableLoad &load)
{
    const TableHeader &h = load.masahar;
    ctx.masahar = h;
    ctx.masadetay = load.masadetay;
    ctx.detaytop = load.detaytop;
    ctx.butonlar = load.butonlar;
    ctx.adi_ed = h.Adsno;
    ctx.cari_ed = h.HESADI;
    // The panel's total is the stored subtotal, the payable, not the line sum.
    ctx.toplam_ed = h.subtotal;
    ctx.servis_yuz = load.servis_yuz;
    // kuv_ed receives pax, while ktp and kuvtut_ed both receive the cover charge.
    ctx.kuv_ed = h.pax;
    ctx.ind_ed = h.indtotal;
    ctx.indoran_ed = h.indpercent;
    ctx.servis_ed = h.servpercent;
    ctx.ser_man = h.manser;
    ctx.ktp = h.kuv_tut;
    ctx.kuvtut_ed = h.kuv_tut;
    ctx.garson = h.waiter;
    ctx.garsoncuk = h.waiter;
    ctx.saat = h.gelissaat;
}

void masa_yenile(Session &s)
{
    WorkingContext &c = s.ctx;
    // A code of spaces only empties the panel instead of querying a table.
    if (c.masano.trimmed().isEmpty()) {
        clearPanel(c);
        c.butonlar.reset();
        return;
    }
    // loadTable trims the code, so masano is passed as it stands.
    showTable(c, loadTable(s.db(), c.pos_ed, c.masano));
}

void reloadCurrentTable(Session &s)
{
    // When the session holds a masa_yenile callback, that callback is called instead, and the
    // context-only reload does not run.
    if (s.masa_yenile)
        s.masa_yenile();
    else
        masa_yenile(s);
}

} // namespace jux
