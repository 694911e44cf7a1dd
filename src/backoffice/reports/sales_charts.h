#pragma once

#include "core/report/report_data.h"

#include <QDate>

namespace jux {

class Database;

// The rows behind the charts window's pages. Each page's statement takes
// its start date `bexo` and selects whole days up to and including its end
// date (start date <= tarih < the day after the end date, so that a row's
// time of day never matters). Rows come in Turkish order of their label,
// the same on both engines. A failing statement raises DbError.
namespace SalesCharts {

enum class Page {
    UrunGruplari,   // "Ürün Grupları": sales per product group (`grup`)
    Urunler,        // "Ürünler": sales per product (`stokadi`)
    OdemeTipleri,   // "Ödeme Tipleri": paid bills per payment type (`islem`)
};

// The field that names a row of `page`.
QString labelField(Page page);

// Per label: `tut` (the amount: price times quantity sold, or the paid
// amount) and `sayac` (how many movement or bill register rows).
ReportDataset rows(Database &db, Page page, const QDate &bexo, const QDate &sel);

// "Ay Ortalamaları": every month (`Q_ADSAY`: yil, gun = the month,
// indirim, servis, tutar, adstop) and every day (`Q_ADSGUN3`: gun = the
// date, yil, ...), in order of time; no range.
ReportDataset monthlyAverages(Database &db);
ReportDataset dailyAverages(Database &db);

} // namespace SalesCharts

} // namespace jux
