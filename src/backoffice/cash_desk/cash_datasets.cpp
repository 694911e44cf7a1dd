/*
 * Builds the cash-desk reports' statements, each with its own bound values and the columns its
 * dataset is ordered by, and reads them into ReportDatasets. start renders a statement for the
 * database's engine, binds the report range and then the statement's values, and runs it; take
 * reads the rows and applies the order. readTogether runs a batch one query after another on
 * SQLite. On Postgres it sends every query inside one pipeline before reading any, and keeps the
 * results in the order of the statements. The range's binds reach every statement, including those
 * whose text uses only some of them.
 */
#include "backoffice/cash_desk/cash_datasets.h"

#include "core/db/dialect.h"
#include "core/db/query.h"

#include <memory>
#include <vector>

namespace jux::CashDatasets {

namespace {

using Values = QList<QPair<QString, QVariant>>;

// The query is returned by pointer so that readTogether can keep several running queries alive at
// once while a pipeline sends them.
std::unique_ptr<Query> start(Database &db, const Statement &st, const ReportRange &range)
{
    auto q = std::make_unique<Query>(db, Dialect::render(st.sql, db.engine()));
    // The range is bound before the statement's own values. refundsByDate, closedInvoices and
    // collectionsAndPayments name range binds in their text without passing them as their own
    // values.
    bindRange(*q, range);
    for (const auto &v : st.values)
        q->bind(v.first, v.second);
    q->exec();
    return q;
}

ReportDataset take(Query &q, const Statement &st, const QString &name)
{
    ReportDataset d = readDataset(q, name);
    // Each statement here gives as its order the leading columns of its ORDER BY, or none.
    d.orderBy(st.order);
    return d;
}

const QStringList kBoxAndType = {QStringLiteral("HESADI"), QStringLiteral("Q_odemetipi")};

} // namespace

ReportDataset readOne(Database &db, const ReportRange &range, const Statement &statement, const QString &name)
{
    // One statement in gives one dataset out, so first() always has a list of one to take.
    return readTogether(db, range, {{statement, name}}).first();
}

QList<ReportDataset> readTogether(Database &db, const ReportRange &range,
                                  const QList<QPair<Statement, QString>> &statements)
{
    QList<ReportDataset> out;
    if (db.engine() != Engine::Postgres) {
        // Each read ends before the next starts: an SQLite read left open
        // keeps its snapshot.
        for (const auto &[st, name] : statements) {
            // q is destroyed at the end of each pass, before the next statement starts.
            auto q = start(db, st, range);
            out << take(*q, st, name);
        }
        return out;
    }
    std::vector<std::unique_ptr<Query>> sent;
    // The pipeline lives until the function returns, so every statement is sent inside it before
    // the first result is read.
    Database::Pipeline pipeline(db);
    for (const auto &[st, name] : statements)
        sent.push_back(start(db, st, range));
    // Results are taken in the order the statements were sent, so out[i] belongs to statements[i]
    // on both paths. An empty list gives an empty result.
    for (qsizetype i = 0; i < statements.size(); ++i)
        out << take(*sent[size_t(i)], statements.at(i).first, statements.at(i).second);
    return out;
}

Statement perBoxAndType(const ReportRange &range)
{
    // sum has no coalesce here: a group whose Borc are all NULL gets NULL for both Borc and
    // Bakiye.
    return {QStringLiteral("SELECT HESADI, Q_odemetipi, sum(Borc) AS Borc, sum(Alacak) AS Alacak, "
                           "sum(Alacak) - sum(Borc) AS Bakiye FROM Q_kasa_sorgu WHERE ")
                + rangeCondition(range, QStringLiteral("Tarih"))
                + QStringLiteral(" GROUP BY HESADI, Q_odemetipi ORDER BY HESADI, Q_odemetipi"),
            {}, kBoxAndType};
}

Statement perBoxAndListedType(const ReportRange &range)
{
    // The inner join drops rows whose payment type is NULL or missing from Q_Odemetipi, and FIS =
    // 0 keeps only the listed types. o.odemetipi equals k.Q_odemetipi, so grouping by it adds no
    // rows and only lets it be selected.
    return {QStringLiteral("SELECT k.HESADI, k.Q_odemetipi, sum(k.Borc) AS Borc, sum(k.Alacak) AS Alacak, "
                           "sum(k.Alacak) - sum(k.Borc) AS Bakiye, o.odemetipi FROM Q_kasa_sorgu k JOIN Q_Odemetipi o ON o.odemetipi = k.Q_odemetipi "
                           "WHERE o.FIS = 0 AND ")
                + rangeCondition(range, QStringLiteral("k.Tarih"), QStringLiteral("k.zaman"))
                + QStringLiteral(" GROUP BY k.HESADI, k.Q_odemetipi, o.odemetipi "
                                 "ORDER BY k.HESADI, k.Q_odemetipi"),
            {}, kBoxAndType};
}

// Q_odemetipi <> :kredi on its own is NULL, not true, for a NULL type, and WHERE would drop that
// row; the IS NULL branch keeps it.
Statement perBoxAndTypeWithoutCredit(const ReportRange &range)
{
    // A row without a payment type is no credit sale and stays.
    return {QStringLiteral("SELECT HESADI, Q_odemetipi, sum(Borc) AS Borc, sum(Alacak) AS Alacak, "
                           "sum(Alacak) - sum(Borc) AS Bakiye FROM Q_kasa_sorgu WHERE (Q_odemetipi IS NULL OR Q_odemetipi <> :kredi) AND ")
                + rangeCondition(range, QStringLiteral("Tarih"))
                + QStringLiteral(" GROUP BY HESADI, Q_odemetipi ORDER BY HESADI, Q_odemetipi"),
            {{QStringLiteral("kredi"), QStringLiteral("KREDI")}}, kBoxAndType};
}

Statement perType(const ReportRange &range)
{
    return {QStringLiteral("SELECT Q_odemetipi, sum(Borc) AS Borc, sum(Alacak) AS Alacak, sum(Alacak) - sum(Borc) AS Bakiye "
                           "FROM Q_kasa_sorgu WHERE ")
                + rangeCondition(range, QStringLiteral("Tarih"))
                + QStringLiteral(" GROUP BY Q_odemetipi ORDER BY Q_odemetipi"),
            {}, {QStringLiteral("Q_odemetipi")}};
}

Statement coversAndTotals(const ReportRange &range)
{
    // With no GROUP BY, the statement always returns exactly one row, and coalesce makes each
    // total 0.0 when the range holds no bill.
    return {QStringLiteral("SELECT coalesce(sum(kuver), 0.0) AS kuver, coalesce(sum(pax), 0.0) AS pax, "
                           "coalesce(sum(ind), 0.0) AS ind, coalesce(sum(servis), 0.0) AS servis "
                           "FROM Q_Ads WHERE ")
                + rangeCondition(range, QStringLiteral("tarih")),
            {}, {}};
}

Statement serviceTotal(const ReportRange &range)
{
    // Always one row, with servis 0.0 on an empty range.
    return {QStringLiteral("SELECT coalesce(sum(servis), 0.0) AS servis FROM Q_Ads WHERE ")
                + rangeCondition(range, QStringLiteral("tarih")),
            {}, {}};
}

Statement takingsPerHall(const ReportRange &range)
{
    // Bills with a NULL hall_name are summed together in a group of their own.
    return {QStringLiteral("SELECT hall_name, sum(tutar) AS tutar FROM Q_Ads WHERE ") + rangeCondition(range, QStringLiteral("tarih"))
                + QStringLiteral(" GROUP BY hall_name ORDER BY hall_name"),
            {}, {QStringLiteral("hall_name")}};
}

// ind <> 0 leaves out both undiscounted bills and bills whose ind is NULL. ADS_NO last orders rows
// that share kasiyer and islem.
Statement discountedBills(const ReportRange &range)
{
    // The bill's own columns that a list of discounts shows, not every
    // column of the register: a long period has thousands of them.
    return {QStringLiteral("SELECT adisyon, islem, tarih, saat, kasiyer, tutar, ind, hall_name, masa FROM Q_Ads "
                           "WHERE ind <> 0 AND ")
                + rangeCondition(range, QStringLiteral("tarih")) + QStringLiteral(" ORDER BY kasiyer, islem, ADS_NO"),
            {}, {QStringLiteral("kasiyer"), QStringLiteral("islem")}};
}

Statement bills(const ReportRange &range)
{
    // ADS_NO last orders bills whose islem, kasiyer and adisyon are equal.
    return {QStringLiteral("SELECT * FROM Q_Ads WHERE ") + rangeCondition(range, QStringLiteral("tarih"))
                + QStringLiteral(" ORDER BY islem, kasiyer, adisyon, ADS_NO"),
            {}, {QStringLiteral("islem"), QStringLiteral("kasiyer")}};
}

Statement customerCredit(const ReportRange &range)
{
    return {QStringLiteral("SELECT HESADI, sum(Borc) AS Borc, sum(indirim) AS indirim, sum(Alacak) AS Alacak, "
                           "kasiyer FROM Q_Customer_Kredi WHERE ")
                + rangeCondition(range, QStringLiteral("Tarih"))
                + QStringLiteral(" GROUP BY kasiyer, HESADI ORDER BY kasiyer, HESADI"),
            {}, {QStringLiteral("kasiyer"), QStringLiteral("HESADI")}};
}

// :BasGun and :BitSonrakiGun are not among this statement's values. start binds them with the
// range, so the subquery's day bounds and rangeCondition come from the same range.
Statement collectionsAndPayments(const ReportRange &range)
{
    // Only ledger rows of a cash-desk entry (a CARIHESAP_ID) join a
    // cash-book row; they are few, and their own index by date finds them
    // without reading the rest of the ledger (on SQLite, too, whatever the
    // range). The days bound there are the range's whole days, the exact
    // range is the condition after.
    return {QStringLiteral("SELECT cari, HESADI, Q_odemetipi, sum(Borc) AS Borc, sum(Alacak) AS Alacak "
                           "FROM Q_Customer_tahted WHERE KAYIT_NO IN (SELECT x.KAYIT_NO FROM Q_Customer_details x "
                           "WHERE x.CARIHESAP_ID IS NOT NULL AND x.Tarih >= :BasGun AND x.Tarih < :BitSonrakiGun) AND ")
                + rangeCondition(range, QStringLiteral("Tarih"))
                + QStringLiteral(" GROUP BY cari, HESADI, Q_odemetipi ORDER BY HESADI, cari, Q_odemetipi"),
            {}, {QStringLiteral("HESADI"), QStringLiteral("cari"), QStringLiteral("Q_odemetipi")}};
}

namespace {
// view is pasted in as text and only receives the three fixed names below. KAYIT_NO after box and
// type fixes the order within each group.
Statement boxRows(const QString &view, const ReportRange &range)
{
    return {QStringLiteral("SELECT * FROM %1 WHERE ").arg(view) + rangeCondition(range, QStringLiteral("Tarih"))
                + QStringLiteral(" ORDER BY HESADI, Q_odemetipi, KAYIT_NO"),
            {}, kBoxAndType};
}
} // namespace

Statement expenses(const ReportRange &range)
{
    return boxRows(QStringLiteral("Q_Kasiyer_islem_MASRAF"), range);
}

Statement boxCollections(const ReportRange &range)
{
    return boxRows(QStringLiteral("Q_Kasiyer_islem_TAHSIL"), range);
}

Statement boxBalances(const ReportRange &range)
{
    return boxRows(QStringLiteral("Q_Kasiyer_bakiye"), range);
}

// Grouping by Fiyat as well splits a product sold at two prices: three sold at 10 and one at 12
// give two rows, with Tutarx 30 and 12 and Fiyat shown on each.
Statement productsSold(const ReportRange &range)
{
    return {QStringLiteral("SELECT StokKodu, StokAdi, Grup, sum(Adet) AS Adet, sum(Maliyet) AS Maliyet, "
                           "sum(Fiyat * Adet) AS Tutarx, Fiyat FROM Q_ITEMS_Move "
                           "WHERE Islem = :satis AND urun = 1 AND Tutar <> 0 AND ")
                + rangeCondition(range, QStringLiteral("tarih"))
                + QStringLiteral(" GROUP BY StokKodu, StokAdi, Grup, Fiyat ORDER BY Grup, StokAdi, StokKodu, Fiyat"),
            {{QStringLiteral("satis"), QStringLiteral("Satış")}},
            {QStringLiteral("Grup"), QStringLiteral("StokAdi")}};
}

Statement nonPayableLines(const ReportRange &range)
{
    // The movement's own columns that a list of lines shows, not every
    // column of the stock movements.
    return {QStringLiteral("SELECT tarih, Saat, Islem, adsno, StokKodu, StokAdi, Adet, Fiyat, Tutar FROM Q_Odenmez "
                           "WHERE urun = 1 AND ")
                + rangeCondition(range, QStringLiteral("tarih")) + QStringLiteral(" ORDER BY adsno, S_ID"),
            {}, {}};
}

namespace {
// The text ends in AND so that each caller appends its day condition; kRefundGroups starts with a
// space so it can follow.
const QString kRefundColumns = QStringLiteral(
    "SELECT garson, sum(ADET) AS adet, URUN_ADI, deta, sebep FROM Q_bugs WHERE sebep = :iade AND ");
const QString kRefundGroups = QStringLiteral(" GROUP BY garson, URUN_ADI, deta, sebep ORDER BY garson, URUN_ADI, deta");
const QStringList kRefundOrder = {QStringLiteral("garson"), QStringLiteral("URUN_ADI"), QStringLiteral("deta")};
// The one bind, iade, is shared by both refund statements.
const Values kIade = {{QStringLiteral("iade"), QStringLiteral("Iade")}};
} // namespace

// Same columns, groups and bind as refundsByDate; only the condition on GUN differs.
Statement refunds(const ReportRange &range)
{
    return {kRefundColumns + rangeCondition(range, QStringLiteral("GUN"), QStringLiteral("%ZAMAN(GUN, ZAMAN)%"))
                + kRefundGroups,
            kIade, kRefundOrder};
}

Statement refundsByDate(const ReportRange &)
{
    // The range is not read by name here, yet start still binds it, and that supplies :BasGun and
    // :BitSonrakiGun, whereas refunds goes through rangeCondition.
    return {kRefundColumns + QStringLiteral("GUN >= :BasGun AND GUN < :BitSonrakiGun") + kRefundGroups, kIade,
            kRefundOrder};
}

Statement billCancellations(const ReportRange &range)
{
    // S_ID after zaman orders cancellations made at the same moment.
    return {QStringLiteral("SELECT * FROM Q_ads_iptal WHERE ") + rangeCondition(range, QStringLiteral("GUN"))
                + QStringLiteral(" ORDER BY zaman, S_ID"),
            {}, {}};
}

Statement closedInvoices(const ReportRange &)
{
    // BETWEEN includes both ends. :Bastar and :BitTar come from the range binds that start adds,
    // since the range is not read by name here.
    return {QStringLiteral("SELECT * FROM Q_invoicev WHERE durum = :durum AND kayit_tar BETWEEN :Bastar AND :BitTar "
                           "ORDER BY kayit_tar, FAT_ID"),
            {{QStringLiteral("durum"), QStringLiteral("Kapalı")}}, {}};
}

} // namespace jux::CashDatasets
