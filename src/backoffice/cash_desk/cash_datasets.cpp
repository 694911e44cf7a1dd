#include "backoffice/cash_desk/cash_datasets.h"

#include "core/db/dialect.h"
#include "core/db/query.h"

namespace jux::CashDatasets {

namespace {

ReportDataset read(Database &db, const QString &sql, const ReportRange &range, const QString &name,
                   const QStringList &order, const QList<QPair<QString, QVariant>> &values = {})
{
    Query q(db, Dialect::render(sql, db.engine()));
    bindRange(q, range);
    for (const auto &v : values)
        q.bind(v.first, v.second);
    q.exec();
    ReportDataset d = readDataset(q, name);
    d.orderBy(order);
    return d;
}

const QStringList kBoxAndType = {QStringLiteral("HESADI"), QStringLiteral("Q_odemetipi")};

} // namespace

ReportDataset perBoxAndType(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT HESADI, Q_odemetipi, sum(Borc) AS Borc, sum(Alacak) AS Alacak, "
                               "sum(Alacak) - sum(Borc) AS Bakiye FROM Q_kasa_sorgu WHERE ")
                    + rangeCondition(range, QStringLiteral("Tarih"))
                    + QStringLiteral(" GROUP BY HESADI, Q_odemetipi ORDER BY HESADI, Q_odemetipi"),
                range, name, kBoxAndType);
}

ReportDataset perBoxAndListedType(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT k.HESADI, k.Q_odemetipi, sum(k.Borc) AS Borc, sum(k.Alacak) AS Alacak, "
                               "sum(k.Alacak) - sum(k.Borc) AS Bakiye, o.odemetipi FROM Q_kasa_sorgu k JOIN Q_Odemetipi o ON o.odemetipi = k.Q_odemetipi "
                               "WHERE o.FIS = 0 AND ")
                    + rangeCondition(range, QStringLiteral("k.Tarih"), QStringLiteral("k.zaman"))
                    + QStringLiteral(" GROUP BY k.HESADI, k.Q_odemetipi, o.odemetipi "
                                     "ORDER BY k.HESADI, k.Q_odemetipi"),
                range, name, kBoxAndType);
}

ReportDataset perBoxAndTypeWithoutCredit(Database &db, const ReportRange &range, const QString &name)
{
    // A row without a payment type is no credit sale and stays.
    return read(db,
                QStringLiteral("SELECT HESADI, Q_odemetipi, sum(Borc) AS Borc, sum(Alacak) AS Alacak, "
                               "sum(Alacak) - sum(Borc) AS Bakiye FROM Q_kasa_sorgu WHERE (Q_odemetipi IS NULL OR Q_odemetipi <> :kredi) AND ")
                    + rangeCondition(range, QStringLiteral("Tarih"))
                    + QStringLiteral(" GROUP BY HESADI, Q_odemetipi ORDER BY HESADI, Q_odemetipi"),
                range, name, kBoxAndType, {{QStringLiteral("kredi"), QStringLiteral("KREDI")}});
}

ReportDataset perType(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT Q_odemetipi, sum(Borc) AS Borc, sum(Alacak) AS Alacak, sum(Alacak) - sum(Borc) AS Bakiye "
                               "FROM Q_kasa_sorgu WHERE ")
                    + rangeCondition(range, QStringLiteral("Tarih"))
                    + QStringLiteral(" GROUP BY Q_odemetipi ORDER BY Q_odemetipi"),
                range, name, {QStringLiteral("Q_odemetipi")});
}

ReportDataset coversAndTotals(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT coalesce(sum(kuver), 0.0) AS kuver, coalesce(sum(pax), 0.0) AS pax, "
                               "coalesce(sum(ind), 0.0) AS ind, coalesce(sum(servis), 0.0) AS servis "
                               "FROM Q_Ads WHERE ")
                    + rangeCondition(range, QStringLiteral("tarih")),
                range, name, {});
}

ReportDataset serviceTotal(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT coalesce(sum(servis), 0.0) AS servis FROM Q_Ads WHERE ")
                    + rangeCondition(range, QStringLiteral("tarih")),
                range, name, {});
}

ReportDataset takingsPerHall(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT hall_name, sum(tutar) AS tutar FROM Q_Ads WHERE ") + rangeCondition(range, QStringLiteral("tarih"))
                    + QStringLiteral(" GROUP BY hall_name ORDER BY hall_name"),
                range, name, {QStringLiteral("hall_name")});
}

ReportDataset discountedBills(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT * FROM Q_Ads WHERE ind <> 0 AND ") + rangeCondition(range, QStringLiteral("tarih"))
                    + QStringLiteral(" ORDER BY kasiyer, islem, ADS_NO"),
                range, name, {QStringLiteral("kasiyer"), QStringLiteral("islem")});
}

ReportDataset bills(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT * FROM Q_Ads WHERE ") + rangeCondition(range, QStringLiteral("tarih"))
                    + QStringLiteral(" ORDER BY islem, kasiyer, adisyon, ADS_NO"),
                range, name, {QStringLiteral("islem"), QStringLiteral("kasiyer")});
}

ReportDataset customerCredit(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT HESADI, sum(Borc) AS Borc, sum(indirim) AS indirim, sum(Alacak) AS Alacak, "
                               "kasiyer FROM Q_Customer_Kredi WHERE ")
                    + rangeCondition(range, QStringLiteral("Tarih"))
                    + QStringLiteral(" GROUP BY kasiyer, HESADI ORDER BY kasiyer, HESADI"),
                range, name, {QStringLiteral("kasiyer"), QStringLiteral("HESADI")});
}

ReportDataset collectionsAndPayments(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT cari, HESADI, Q_odemetipi, sum(Borc) AS Borc, sum(Alacak) AS Alacak "
                               "FROM Q_Customer_tahted WHERE ")
                    + rangeCondition(range, QStringLiteral("Tarih"))
                    + QStringLiteral(" GROUP BY cari, HESADI, Q_odemetipi ORDER BY HESADI, cari, Q_odemetipi"),
                range, name, {QStringLiteral("HESADI"), QStringLiteral("cari"), QStringLiteral("Q_odemetipi")});
}

namespace {
ReportDataset boxRows(Database &db, const QString &view, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT * FROM %1 WHERE ").arg(view) + rangeCondition(range, QStringLiteral("Tarih"))
                    + QStringLiteral(" ORDER BY HESADI, Q_odemetipi, KAYIT_NO"),
                range, name, kBoxAndType);
}
} // namespace

ReportDataset expenses(Database &db, const ReportRange &range, const QString &name)
{
    return boxRows(db, QStringLiteral("Q_Kasiyer_islem_MASRAF"), range, name);
}

ReportDataset boxCollections(Database &db, const ReportRange &range, const QString &name)
{
    return boxRows(db, QStringLiteral("Q_Kasiyer_islem_TAHSIL"), range, name);
}

ReportDataset boxBalances(Database &db, const ReportRange &range, const QString &name)
{
    return boxRows(db, QStringLiteral("Q_Kasiyer_bakiye"), range, name);
}

ReportDataset productsSold(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT StokKodu, StokAdi, Grup, sum(Adet) AS Adet, sum(Maliyet) AS Maliyet, "
                               "sum(Fiyat * Adet) AS Tutarx, Fiyat FROM Q_ITEMS_Move "
                               "WHERE Islem = :satis AND urun = 1 AND Tutar <> 0 AND ")
                    + rangeCondition(range, QStringLiteral("tarih"))
                    + QStringLiteral(" GROUP BY StokKodu, StokAdi, Grup, Fiyat ORDER BY Grup, StokAdi, StokKodu, Fiyat"),
                range, name, {QStringLiteral("Grup"), QStringLiteral("StokAdi")},
                {{QStringLiteral("satis"), QStringLiteral("Satış")}});
}

ReportDataset nonPayableLines(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT * FROM Q_Odenmez WHERE urun = 1 AND ") + rangeCondition(range, QStringLiteral("tarih"))
                    + QStringLiteral(" ORDER BY adsno, S_ID"),
                range, name, {});
}

namespace {
const QString kRefundColumns = QStringLiteral(
    "SELECT garson, sum(ADET) AS adet, URUN_ADI, deta, sebep FROM Q_bugs WHERE sebep = :iade AND ");
const QString kRefundGroups = QStringLiteral(" GROUP BY garson, URUN_ADI, deta, sebep ORDER BY garson, URUN_ADI, deta");
const QStringList kRefundOrder = {QStringLiteral("garson"), QStringLiteral("URUN_ADI"), QStringLiteral("deta")};
} // namespace

ReportDataset refunds(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                kRefundColumns
                    + rangeCondition(range, QStringLiteral("GUN"), QStringLiteral("%ZAMAN(GUN, ZAMAN)%"))
                    + kRefundGroups,
                range, name, kRefundOrder, {{QStringLiteral("iade"), QStringLiteral("Iade")}});
}

ReportDataset refundsByDate(Database &db, const ReportRange &range, const QString &name)
{
    return read(db, kRefundColumns + QStringLiteral("GUN >= :BasGun AND GUN < :BitSonrakiGun") + kRefundGroups, range,
                name, kRefundOrder, {{QStringLiteral("iade"), QStringLiteral("Iade")}});
}

ReportDataset billCancellations(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT * FROM Q_ads_iptal WHERE ") + rangeCondition(range, QStringLiteral("GUN"))
                    + QStringLiteral(" ORDER BY zaman, S_ID"),
                range, name, {});
}

ReportDataset closedInvoices(Database &db, const ReportRange &range, const QString &name)
{
    return read(db,
                QStringLiteral("SELECT * FROM Q_invoicev WHERE durum = :durum AND kayit_tar BETWEEN :Bastar AND :BitTar "
                               "ORDER BY kayit_tar, FAT_ID"),
                range, name, {}, {{QStringLiteral("durum"), QStringLiteral("Kapalı")}});
}

} // namespace jux::CashDatasets
