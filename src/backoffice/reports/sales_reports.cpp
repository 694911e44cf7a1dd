/*
 * Holds the fixed table of the reports window's sales reports and turns one of them into report
 * data. Each report has a caption, an object name made as "rb" plus its template name, a range
 * kind and its datasets. Each dataset's SQL has an %ARALIK% marker that is replaced by a range
 * condition chosen by the report's range kind. salesReportData builds the header dataset, then
 * renders, binds and runs each dataset's statement. It applies Turkish ordering and grouping
 * afterwards. The table is built once, on the first call to salesReports.
 */
#include "backoffice/reports/sales_reports.h"

#include "core/db/dialect.h"
#include "core/db/query.h"
#include "core/text/formats.h"
#include "domain/booking.h"

namespace jux {

namespace {

using Values = QList<QPair<QString, QVariant>>;

// These local names refer to the shared stock operation constants and are bound as query values.
const QString &kSatis = kStockSale;
const QString &kIkram = kStockIkram;
const QString &kOdenmez = kStockOdenmez;

// The statements and names below, as QStrings.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The bill register's columns that its reports show: a month has tens of
// thousands of rows, and the terminals' audit columns or the date-time
// (the reports show the date and the time) would only be read and dropped.
const char *const kBillColumns = "adisyon, islem, tarih, saat, kasiyer, garson, cari, detay, tutar, ind, servis, "
                                 "hall_name, masa, kuver, pax";

// Closed bills of the register within the range.
SalesDataset bills(const QString &name, const QString &where, const QString &orderBy, const QStringList &groups,
                   const Values &values = {})
{
    // `where` has to be empty or end in "AND ", because the range marker follows it directly; for
    // example, "servis <> 0 AND " followed by the range condition. The same field list is used
    // both for the Turkish order and for the groups.
    return {name, s("SELECT %1 FROM Q_Ads WHERE ").arg(s(kBillColumns)) + where + s("%ARALIK% ORDER BY ") + orderBy,
            s("tarih"), values, groups, groups};
}

SalesDataset paidBills(const QString &name, const QString &orderBy, const QStringList &groups)
{
    // Leaves out unpaid and complimentary bills by binding the two operation names.
    return bills(name, s("islem <> :odenmez AND islem <> :ikram AND "), orderBy, groups,
                 {{s("odenmez"), kOdenmez}, {s("ikram"), kIkram}});
}

// Product rows of the sales within the range: what their lists show of a
// sale, not every column of the stock movements (a month has tens of
// thousands of lines).
SalesDataset soldProducts(const QString &name, const QString &orderBy, const QStringList &order,
                          const QStringList &groups)
{
    // Unlike bills, this keeps the Turkish order and the grouping as separate lists.
    return {name,
            s("SELECT zaman, adsno, StokKodu, StokAdi, Grup, Adet, Fiyat, Tutar, Maliyet FROM Q_ITEMS_MOVE_PRODUCT "
              "WHERE Islem = :satis AND %ARALIK% ORDER BY ")
                + orderBy,
            s("tarih"), {{s("satis"), kSatis}}, order, groups};
}

SalesDataset byGroup(const QString &name)
{
    // Within a group, rows are ordered by product name, with S_ID breaking ties. They are then
    // reordered in Turkish order by group and product, and grouped by group.
    return soldProducts(name, s("Grup, StokAdi, S_ID"), {s("Grup"), s("StokAdi")}, {s("Grup")});
}

SalesDataset bestSellers(const QString &name)
{
    // With empty order and groups, the ordering by quantity sold from the SQL is kept as it is.
    return soldProducts(name, s("Adet DESC, StokKodu, S_ID"), {}, {});
}

SalesDataset givenAway(const QString &islem)
{
    // The complimentary and unpaid reports share this statement and dataset name, and differ only
    // in the operation bound to :xx.
    return {s("odenmezrapor"), s("SELECT * FROM Q_Odenmez_ikramS WHERE Islem = :xx AND %ARALIK% ORDER BY HESADI, adsno, S_ID"),
            s("tarih"), {{s("xx"), islem}}, {s("HESADI")}, {s("HESADI")}};
}

SalesDataset wasteAndUse(const QString &name, const QString &column)
{
    // The column name is put into the SQL text, and the statement keeps only rows where that
    // column is non-zero.
    return {name, s("SELECT * FROM Q_zayi_tuketim WHERE %1 <> 0 AND %ARALIK% ORDER BY StokAdi, zaman, S_ID").arg(column),
            s("tarih"), {}, {s("StokAdi")}, {}};
}

QList<SalesReport> build()
{
    using R = SalesRange;
    QList<SalesReport> all;
    // For example, template "kuver" gives object name "rbkuver".
    auto add = [&](const char *caption, const char *templateName, R range, const QList<SalesDataset> &datasets) {
        all.append({s(caption), s("rb") + s(templateName), s(templateName), range, datasets});
    };
    // This report picks rows by dates alone on its zaman column, so the time fields are not used.
    add("Kuver Raporu", "kuver", R::Dates,
        {{s("kuverr"),
          s("SELECT CAST(sum(pax) AS INTEGER) AS kuver, sum(kuver) AS kuvertutar, count(DISTINCT adisyon) AS adisyonsayisi, "
            "Tarih, Salon FROM Q_kuver WHERE %ARALIK% GROUP BY Tarih, Salon ORDER BY Tarih, Salon"),
          s("zaman"), {},
          {s("Tarih"), s("Salon")}, {}}});
    // Q_odemetipleri_kdv's rows (without the key and the date-time, which
    // the list does not show), the range chosen on the bills before their
    // lines are joined, and each bill's total of its lines summed once from
    // its rates' sums rather than read again per rate.
    add("Günlük Kdv Tutarları", "odetip2", R::DateTime,
        {{s("odetiptops"),
          s("SELECT x.adisyon, x.tarih, x.saat, x.islem, x.kasiyer, x.hall_name, x.kdv, x.tutar, "
            "x.tutar / (1 + x.kdv / 100) AS matrah, x.tutar - x.tutar / (1 + x.kdv / 100) AS kdvtutari "
            "FROM (SELECT a.ADS_NO, a.adisyon, a.tarih, a.saat, a.islem, a.kasiyer, a.hall_name, m.Kdv AS kdv, "
            "a.tutar * sum(m.Tutar) / NULLIF(sum(sum(m.Tutar)) OVER (PARTITION BY a.ADS_NO), 0) AS tutar "
            "FROM Q_adisyon a JOIN Q_Items_mov m ON m.adsno = a.adisyon AND m.urun = 1 AND m.Islem = :satis "
            "WHERE a.islem IS NOT NULL AND %ARALIK% GROUP BY a.ADS_NO, m.Kdv) x "
            "WHERE x.tutar IS NOT NULL ORDER BY x.islem, x.tarih, x.adisyon, x.kdv, x.ADS_NO"),
          s("a.tarih"), {{s("satis"), kSatis}}, {s("islem")}, {s("islem")}, s("%ZAMAN(a.tarih, a.saat)%")}});
    // The sold lines' columns that the list shows.
    add("Ürün Satış Net Kdv Ayrımı", "kdvsizurunsatis", R::DateTime,
        {{s("kdvv"),
          s("SELECT zaman, Grup, Kategori, Urun, Adet, Tutar, Maliyet, Kdv, NETFIYAT, KDVSI FROM Q_URUN_SAT_KDV "
            "WHERE %ARALIK% ORDER BY Grup, Urun, S_ID"),
          s("tarih"), {},
          {s("Grup"), s("Urun")}, {s("Grup")}}});
    // This report and the next one share the same bill statement and differ only in their dataset
    // name and template.
    add("Adisyon Tutarları", "adisyontutar", R::DateTime, {bills(s("adsrap"), {}, s("ADS_NO"), {})});
    add("Adisyon Detayları", "adisyondetay", R::DateTime, {bills(s("adetay"), {}, s("ADS_NO"), {})});
    // This report has no %ARALIK% marker and binds no range, so it shows the open tables at the
    // moment it runs.
    add("Açık Masalar", "acikmasalar", R::None,
        {{s("ackmasa"), s("select * from Q_master_table where subtotal > 0 order by hall_name, Masa"), {}, {},
          {s("hall_name")}, {s("hall_name")}}});
    // The SQL orders products by revenue in descending order, and with no Turkish order set that
    // order is kept.
    add("Ürün Satış Miktarları", "urunsatisrap", R::DateTime,
        {{s("usatis"),
          s("SELECT StokKodu, StokAdi, Grup, sum(Adet) AS Adet, sum(Maliyet) AS Maliyet, sum(Tutar) AS Tutar "
            "FROM Q_ITEMS_MOVE_PRODUCT WHERE Islem = :satis AND %ARALIK% GROUP BY StokKodu, StokAdi, Grup "
            "ORDER BY sum(Tutar) DESC, StokKodu"),
          s("tarih"), {{s("satis"), kSatis}}, {}, {}}});
    add("Ürün Grubu Satış Raporu", "urungruprap", R::DateTime, {byGroup(s("ugrups"))});
    add("Ürün Satış Tutarları Average", "hitsatilan", R::DateTime, {bestSellers(s("hitsatis"))});
    // This report uses two datasets: the grouped product rows and one total per group.
    add("Ürün Grup Analiz", "urungruprap2", R::DateTime,
        {byGroup(s("ugrups")),
         {s("grptop2"),
          s("SELECT Grup, sum(Tutar) AS tutar FROM Q_ITEMS_MOVE_PRODUCT WHERE Islem = :satis AND %ARALIK% "
            "GROUP BY Grup ORDER BY Grup"),
          s("tarih"), {{s("satis"), kSatis}}, {s("Grup")}, {}}});
    // This uses the same statement as the previous best-seller report, under the dataset name its
    // template expects.
    add("En Hit Ürünler", "hitsatilan2", R::DateTime, {bestSellers(s("hitsatpercent"))});
    add("Pos Ayrıntılı Adisyonlar", "salongelir", R::DateTime,
        {paidBills(s("salgelir9998"), s("hall_name, ADS_NO"), {s("hall_name")})});
    // Rows with a zero amount are filtered out before they are summed per hall, operation and
    // date.
    add("Salonlara Göre Satış Tutarları", "reportpos1", R::DateTime,
        {{s("posi"),
          s("SELECT hall_name, islem, tarih, sum(tutar) AS tutar, sum(ind) AS ind, sum(servis) AS servis FROM Q_Ads "
            "WHERE tutar <> 0 AND %ARALIK% GROUP BY hall_name, islem, tarih ORDER BY hall_name, islem, tarih"),
          s("tarih"), {}, {s("hall_name"), s("islem")}, {s("hall_name")}}});
    add("Servis Eklenen Adisyonlar", "serviseklenen", R::DateTime,
        {bills(s("servi"), s("servis <> 0 AND "), s("kasiyer, islem, ADS_NO"), {s("kasiyer")})});
    add("Ikram Raporu", "ikramrap", R::DateTime, {givenAway(kIkram)});
    add("Ödenmez Raporu", "odenmezrap", R::DateTime, {givenAway(kOdenmez)});
    add("Yiyecek İçecek Gelir Ayrımı", "yiyecek_icecek_grup", R::DateTime,
        {{s("yice"),
          s("SELECT CATEGORY, GRUP, department, sum(Tutar) AS Tutar FROM Q_yiyecek_icecek_grup WHERE %ARALIK% "
            "GROUP BY CATEGORY, GRUP, department ORDER BY CATEGORY, GRUP, department"),
          s("tarih"), {}, {s("CATEGORY"), s("GRUP"), s("department")}, {s("CATEGORY")}}});
    // The comparison in rangeText with "gun" is case-sensitive, so this "GUN" date column is
    // paired with zaman.
    add("iadeler", "iadeler", R::DateTime,
        {{s("iade"), s("SELECT * FROM Q_iadeler WHERE %ARALIK% ORDER BY zaman, S_ID"), s("GUN"), {}, {}, {}}});
    add("Gün Bazında Garson Satışları", "bonraporu", R::DateTime,
        {{s("garsonodetp"), s("SELECT * FROM Q_Ads_wai_islem WHERE %ARALIK% ORDER BY garson, zaman, islem"), s("tarih"),
          {}, {s("garson")}, {s("garson")}}});
    // The cash operation name is bound as a literal value rather than taken from a shared
    // constant.
    add("Kasiyer Nakit Adisyonlar Raporu", "kasiyernakit", R::DateTime,
        {bills(s("kasi_nakt"), s("islem = :nakit AND "), s("kasiyer, ADS_NO"), {s("kasiyer")},
               {{s("nakit"), s("NAKIT")}})});
    add("Kasiyer Adisyon Raporu", "kasiyersade", R::DateTime,
        {paidBills(s("adis2"), s("kasiyer, islem, ADS_NO"), {s("kasiyer")})});
    add("Indirim Raporu", "indrapor", R::DateTime,
        {bills(s("indra"), s("ind <> 0 AND "), s("kasiyer, islem, ADS_NO"), {s("kasiyer")})});
    // Credit sales are the ledger rows of the payment type "KREDI"; the
    // hall's own account (group "Kasa") books the same sale paid.
    add("Cari Kredi Listesi", "carikredi", R::DateTime,
        {{s("kred"),
          s("SELECT * FROM Q_CUSTOMER_MOVE WHERE Q_odemetipi = :kredi AND coalesce(Grup, '') <> :kasa AND %ARALIK% "
            "ORDER BY HESADI, zaman, KAYIT_NO"),
          s("Tarih"), {{s("kredi"), kKrediPayment}, {s("kasa"), s("Kasa")}}, {s("HESADI")}, {s("HESADI")}}});
    // This report picks rows by its Tarih column only, over whole days.
    add("Satışa Göre Fiyat Ortalamaları", "report5", R::Dates,
        {{s("bexof10"), s("SELECT * FROM Q_cikan_urun_ort WHERE %ARALIK% ORDER BY Grup, StokAdi, Tarih"), s("Tarih"), {},
          {s("Grup"), s("StokAdi")}, {s("Grup")}}});
    // The waste and consumption reports read the same view and differ in which non-zero column
    // selects their rows.
    add("Stok Zayi Raporu", "zayiraporu", R::DateTime, {wasteAndUse(s("zayirapor"), s("Zayi"))});
    add("Tüketim Raporu", "tuketimrapor", R::DateTime, {wasteAndUse(s("tuketrapor"), s("Tuketim"))});
    add("Personel Tüketim", "personeltuketim", R::DateTime,
        {{s("perso"), s("SELECT * FROM Q_zayipersonel WHERE %ARALIK% ORDER BY personel, zaman, Z_ID"), s("tarih"), {},
          {s("personel")}, {s("personel")}}});
    // Q_urun_zayi's tarih is the booking's date and time; gun its date.
    add("Ürün Zayi Raporu", "urunzayi", R::DateTime,
        {{s("urunzayi"), s("SELECT * FROM Q_urun_zayi WHERE %ARALIK% ORDER BY tarih, Z_ID"), s("gun"), {}, {}, {}}});
    return all;
}

QString rangeText(const SalesReport &report, const SalesDataset &dataset, const ReportRange &range)
{
    // Turns the report's range kind into the SQL condition that replaces %ARALIK%.
    switch (report.range) {
    case SalesRange::DateTime:
        // The date-time column is zaman, except where the view's own name
        // for it is tarih.
        if (!dataset.zaman.isEmpty())
            return rangeCondition(range, dataset.dateColumn, dataset.zaman);
        // The date column "gun" is paired with tarih, which is the date-time in Q_urun_zayi; every
        // other date column is paired with zaman.
        return rangeCondition(range, dataset.dateColumn,
                              dataset.dateColumn == QLatin1String("gun") ? s("tarih") : s("zaman"));
    case SalesRange::Dates:
        // The end bound is exclusive against the day after the end date, so the last day counts in
        // full.
        return s("%1 >= :BasGun AND %1 < :BitSonrakiGun").arg(dataset.dateColumn);
    case SalesRange::None:
        break;
    }
    // A condition that is always true keeps the surrounding WHERE clause valid.
    return s("1 = 1");
}

} // namespace

const QList<SalesReport> &salesReports()
{
    // A function-local static is built once on first use. The pointers that findSalesReport
    // returns point into it and remain valid afterwards.
    static const QList<SalesReport> all = build();
    return all;
}

const SalesReport *findSalesReport(const QString &caption)
{
    // This is a linear search that returns the first report whose caption matches exactly, or
    // nullptr if none does.
    for (const SalesReport &r : salesReports())
        if (r.caption == caption)
            return &r;
    return nullptr;
}

QString salesStatement(const SalesReport &report, const SalesDataset &dataset, const ReportRange &range,
                       Engine engine)
{
    QString sql = dataset.sql;
    // The range condition is substituted before Dialect::render, so any dialect markers in that
    // condition, such as a dataset's %ZAMAN(...)% date-time expression passed to it, are rendered
    // together with the rest of the statement.
    sql.replace(s("%ARALIK%"), rangeText(report, dataset, range));
    return Dialect::render(sql, engine);
}

ReportDataset salesHeader(const SalesReport &report, const ReportRange &range)
{
    // Only the dates-only reports need their own header, because they ignore the time fields.
    if (report.range != SalesRange::Dates)
        return headerDataset(range);
    // The times are not used: the period is the two dates, both whole.
    ReportDataset xxx(s("xxx"), {s("bexotar1"), s("bexotar2")});
    xxx.appendRow({Formats::shortDate(range.startDate), Formats::shortDate(range.endDate)});
    return xxx;
}

ReportData salesReportData(Database &db, const SalesReport &report, const ReportRange &range)
{
    ReportData data;
    data.add(salesHeader(report, range));
    for (const SalesDataset &d : report.datasets) {
        Query q(db, salesStatement(report, d, range, db.engine()));
        // Reports with no range have no range parameters in their SQL, so nothing is bound for
        // them.
        if (report.range != SalesRange::None)
            bindRange(q, range);
        for (const auto &v : d.values)
            q.bind(v.first, v.second);
        q.exec();
        ReportDataset rows = readDataset(q, d.name);
        // Turkish ordering is applied on top of the SQL order, and the groups are passed on for
        // the template to use.
        rows.orderBy(d.order);
        rows.groupBy = d.groupBy;
        data.add(rows);
    }
    return data;
}

} // namespace jux
