/*
 * Builds and runs the statements behind the charts window. rows totals either product sales or
 * paid bills per label within a date range, where the label field depends on the page.
 * monthlyAverages and dailyAverages read their views whole and take no range.
 */
#include "backoffice/reports/sales_charts.h"

#include "core/db/query.h"

namespace jux::SalesCharts {

namespace {

const QString kSale = QStringLiteral("Satış");

// Sales of products (not of their components) per `field`.
QString salesPer(const QString &field)
{
    // The label field is used in the select, the group and the order. Only figures from rows with
    // urun = 1 are counted.
    return QStringLiteral("SELECT %1, coalesce(sum(Fiyat * Cikan), 0) AS tut, count(*) AS sayac FROM Q_Items_mov "
                          "WHERE Islem = :islem AND urun = 1 AND tarih >= :bexo AND tarih < :sel "
                          "GROUP BY %1 ORDER BY %1")
        .arg(field);
}

// Bills without a payment type are not paid yet: they belong to no type.
const QString kPerPaymentType = QStringLiteral(
    "SELECT islem, coalesce(sum(tutar), 0) AS tut, count(*) AS sayac FROM Q_adisyon "
    "WHERE islem IS NOT NULL AND tarih >= :bexo AND tarih < :sel GROUP BY islem ORDER BY islem");

ReportDataset readAll(Database &db, const QString &sql, const QString &name)
{
    Query q(db, sql);
    q.exec();
    return readDataset(q, name);
}

} // namespace

QString labelField(Page page)
{
    switch (page) {
    case Page::UrunGruplari:
        return QStringLiteral("grup");
    case Page::Urunler:
        return QStringLiteral("stokadi");
    case Page::OdemeTipleri:
        break;
    }
    // The payment type page, and any value not listed above, is labelled by islem.
    return QStringLiteral("islem");
}

ReportDataset rows(Database &db, Page page, const QDate &bexo, const QDate &sel)
{
    const QString field = labelField(page);
    // The payment type statement has no :islem parameter, so a value is bound to it only for the
    // sales statement.
    Query q(db, page == Page::OdemeTipleri ? kPerPaymentType : salesPer(field));
    if (page != Page::OdemeTipleri)
        q.bind(QStringLiteral("islem"), kSale);
    // The end date is moved one day forward so that `tarih < :sel` takes in the whole last day;
    // for example, an end date of the 31st binds the 1st of the next month.
    q.bind(QStringLiteral("bexo"), bexo).bind(QStringLiteral("sel"), sel.addDays(1)).exec();
    ReportDataset d = readDataset(q, field);
    // This Turkish reordering comes after the SQL ORDER BY, so both engines return the labels in
    // the same order.
    d.orderBy({field});
    return d;
}

ReportDataset monthlyAverages(Database &db)
{
    return readAll(db, QStringLiteral("SELECT * FROM Q_ADSAY ORDER BY yil, Gun"), QStringLiteral("Q_ADSAY"));
}

ReportDataset dailyAverages(Database &db)
{
    return readAll(db, QStringLiteral("SELECT * FROM Q_ADSGUN3 ORDER BY Gun"), QStringLiteral("Q_ADSGUN3"));
}

} // namespace jux::SalesCharts
